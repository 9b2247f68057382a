/*
 * Checks how the back-end server settings are loaded, looked up and redirected. An asset holding a
 * list of links is handed to ServerSettings::Init, after which the static lookups answer by module
 * name; before that they throw. Parsing reports failure through its result, with a message that
 * names the file and the fault. The last test covers address resolution by itself, the rule that
 * moves a shipped address under another server base. Settings and server URL are process-wide, so
 * the fixture clears both around each of its tests.
 */
#include "modules/backend/ServerLinks/ServerSettings.hpp"

#include <gtest/gtest.h>

#include "engine/core/Application.hpp"
#include "modules/backend/ServerLinks/ServerAddress.hpp"
#include "modules/backend/ServerLinks/TournamentsServerLink.hpp"

namespace backend {
namespace {

// A link of another module, to tell link types apart.
class OtherLink final : public BaseServerLink {
public:
    OtherLink(std::string name, std::string link) : name_(std::move(name)), link_(std::move(link)) {}
    std::string ModuleName() const override { return name_; }
    std::string GetLink() const override { return link_; }
    std::int32_t GetTimeout() const override { return 30; }
    std::optional<std::vector<std::int32_t>> GetRequestDelays() const override {
        return std::vector<std::int32_t>{30, 60};
    }

private:
    std::string name_, link_;
};

// Clears before the test as well as after it, so a test does not depend on what ran earlier in the
// process. A leftover server URL would change the addresses GetLink returns.
class ServerSettingsTest : public testing::Test {
protected:
    void SetUp() override {
        ServerSettings::Reset();
        engine::Application::SetServerUrl(std::nullopt);
    }
    void TearDown() override {
        ServerSettings::Reset();
        engine::Application::SetServerUrl(std::nullopt);
    }
};

TEST_F(ServerSettingsTest, LookupsFindTheFirstLinkOfAName) {
    // Two links share a name and differ in address, so the result shows which one wins. The
    // Tournaments link gets a timeout of 7 rather than the default 5, to show that the lookup
    // reads the link's own value.
    ServerSettings::Init(std::make_shared<ServerSettingsAsset>(std::vector<std::shared_ptr<BaseServerLink>>{
        std::make_shared<OtherLink>("QGAS", "https://first.example"),
        std::make_shared<OtherLink>("QGAS", "https://second.example"),
        std::make_shared<TournamentsServerLink>("https://tournaments.quorvanta.example/", 7),
    }));
    struct Case {
        const char* name;
        std::optional<std::string> link;
        std::int32_t timeout;
        std::optional<std::vector<std::int32_t>> delays;
    };
    // Names match by exact case, so "tournaments" finds nothing. A name that is not found gives no
    // address, no delays and a timeout of -1. Absent delays alone do not mean an unknown name: the
    // Tournaments link has none either.
    const Case cases[] = {
        {"QGAS", "https://first.example", 30, std::vector<std::int32_t>{30, 60}},
        {"Tournaments", "https://tournaments.quorvanta.example/", 7, std::nullopt},
        {"tournaments", std::nullopt, -1, std::nullopt},
        {"", std::nullopt, -1, std::nullopt},
        {"Unknown", std::nullopt, -1, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ServerSettings::GetLink(c.name), c.link);
        EXPECT_EQ(ServerSettings::GetTimeout(c.name), c.timeout);
        EXPECT_EQ(ServerSettings::GetRequestDelays(c.name), c.delays);
    }
    EXPECT_NE(ServerSettings::GetLinkObject<TournamentsServerLink>("Tournaments"), nullptr);
    EXPECT_EQ(ServerSettings::GetLinkObject<TournamentsServerLink>("Unknown"), nullptr);
    // A name that is not found gives null, but a link found under the name with another type is an
    // error, so a caller can tell the two apart.
    EXPECT_THROW((void)ServerSettings::GetLinkObject<TournamentsServerLink>("QGAS"), base::InvalidCastException);

    // A second Init replaces the asset.
    ServerSettings::Init(std::make_shared<ServerSettingsAsset>());
    EXPECT_EQ(ServerSettings::GetTimeout("QGAS"), -1);
}

// Relies on the fixture's reset: with an asset from an earlier test still set, these lookups would
// answer instead of throwing.
TEST_F(ServerSettingsTest, LookupsBeforeInitAreProgrammingErrors) {
    EXPECT_THROW((void)ServerSettings::GetLink("Tournaments"), base::InvalidOperationException);
    EXPECT_THROW((void)ServerSettings::GetTimeout("Tournaments"), base::InvalidOperationException);
    EXPECT_THROW((void)ServerSettings::GetRequestDelays("Tournaments"), base::InvalidOperationException);
    EXPECT_THROW((void)ServerSettings::GetLinkObject<TournamentsServerLink>("Tournaments"),
                 base::InvalidOperationException);
}

TEST_F(ServerSettingsTest, TheShippedAssetHasTheTournamentsLink) {
    auto asset = ServerSettingsAsset::Load();
    // The message is read only when the assertion fails, which is the one case where the result
    // holds an error.
    ASSERT_TRUE(asset) << asset.error().message;
    ServerSettings::Init(std::make_shared<ServerSettingsAsset>(std::move(*asset)));
    EXPECT_EQ(ServerSettings::GetTimeout("Tournaments"), 5);
    EXPECT_EQ(ServerSettings::GetLink("Tournaments"), "https://tournaments.quorvanta.example/");
    // Set after Init and after a first lookup on purpose: the address has to be worked out at each
    // lookup, so a changed server URL takes effect without loading the asset again.
    engine::Application::SetServerUrl("http://127.0.0.1:8080");
    EXPECT_EQ(ServerSettings::GetLink("Tournaments"), "http://127.0.0.1:8080/tournaments/");
}

TEST_F(ServerSettingsTest, BadAssetsFailClearly) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The rows go from the outside in: the whole text, the list, an entry, its type, then its
    // fields. The timeout must be a whole number that is not negative and fits 32 bits, so -1, 1.5
    // and 99999999999 (above 2147483647) are all refused.
    const Case cases[] = {
        {"", "not a JSON object"},
        {"[1]", "not a JSON object"},
        {R"({"_links": 3})", "\"_links\" is not a list"},
        {R"({"_links": [3]})", "link 0: not a JSON object"},
        {R"({"_links": [{"Link": "x"}]})", "link 0: \"type\" is not a text"},
        {R"({"_links": [{"type": "Nope"}]})", "unknown link type 'Nope'"},
        {R"({"_links": [{"type": "TournamentsServerLink"}]})", "\"Link\" is not a text"},
        {R"({"_links": [{"type": "TournamentsServerLink", "Link": "x", "Timeout": -1}]})", "\"Timeout\""},
        {R"({"_links": [{"type": "TournamentsServerLink", "Link": "x", "Timeout": 1.5}]})", "\"Timeout\""},
        {R"({"_links": [{"type": "TournamentsServerLink", "Link": "x", "Timeout": 99999999999}]})", "\"Timeout\""},
    };
    for (const auto& c : cases) {
        const auto asset = ServerSettingsAsset::Parse(c.text, "Servers.json");
        // Ends the test if a bad text is accepted, because the next lines read the error of a
        // failed result.
        ASSERT_FALSE(asset) << c.text;
        EXPECT_NE(asset.error().message.find("Servers.json"), std::string::npos);
        EXPECT_NE(asset.error().message.find(c.message), std::string::npos) << asset.error().message;
    }
    // An object without "_links" is valid and gives an empty list, unlike one whose "_links" has
    // the wrong type.
    const auto empty = ServerSettingsAsset::Parse(R"({})", "Servers.json");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->links().empty());
    // Leaving out "Timeout" is allowed and gives 5, while a bad one is an error as above.
    const auto defaults =
        ServerSettingsAsset::Parse(R"({"_links": [{"type": "TournamentsServerLink", "Link": "x"}]})", "Servers.json");
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->GetTimeout("Tournaments"), 5);
    // A directory that does not exist comes back as a failed result, not as an exception.
    EXPECT_FALSE(ServerSettingsAsset::Load("/nonexistent-content"));
}

TEST(ServerAddressTest, ShippedAddressesMoveUnderTheServerBase) {
    struct Case {
        std::string_view shipped;
        std::optional<std::string> base;
        std::string resolved;
    };
    const Case cases[] = {
        {"https://tournaments.quorvanta.example/", std::nullopt, "https://tournaments.quorvanta.example/"},
        {"https://tournaments.quorvanta.example/", "http://127.0.0.1:9", "http://127.0.0.1:9/tournaments/"},
        {"https://awards.quorvanta.example/api/v1/", "https://dev.example/base/",
         "https://dev.example/base/awards/api/v1/"},
        {"https://cdn.quorvanta.example", "http://127.0.0.1:9", "http://127.0.0.1:9/cdn/"},
        {"https://other.example/x", "http://127.0.0.1:9", "https://other.example/x"},
        {"http://awards.quorvanta.example/x", "http://127.0.0.1:9", "http://awards.quorvanta.example/x"},
        {"https://a.b.quorvanta.example/x", "http://127.0.0.1:9", "https://a.b.quorvanta.example/x"},
        {"https://quorvanta.example/x", "http://127.0.0.1:9", "https://quorvanta.example/x"},
        {"https://evilquorvanta.example/x", "http://127.0.0.1:9", "https://evilquorvanta.example/x"},
    };
    for (const auto& c : cases) EXPECT_EQ(ServerAddress::Resolve(c.shipped, c.base), c.resolved) << c.shipped;
}

}  // namespace
}  // namespace backend
