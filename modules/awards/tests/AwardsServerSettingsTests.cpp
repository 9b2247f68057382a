/*
 * Checks how the awards server addresses are read from JSON, completed with their paths, and
 * replaced when the application is given a server URL of its own. The tests use the shipped asset,
 * literal JSON texts and a path that does not exist.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.hpp"
#include "modules/awards/Backend/AwardsServerSettings.hpp"

namespace awards {
namespace {

class AwardsServerSettingsTest : public ::testing::Test {
protected:
    // The override is set on the application and not on this fixture, so it is cleared here to
    // keep it from reaching the next test.
    void TearDown() override { engine::Application::SetServerUrl(std::nullopt); }
};

TEST_F(AwardsServerSettingsTest, TheShippedAssetNamesBothServersAndServerRewritesThem) {
    const auto shipped = AwardsServerSettings::Load(engine::Application::ContentPath() / "settings" /
                                                    std::string(AwardsServerSettings::AssetName));
    ASSERT_TRUE(shipped) << shipped.error().message;
    EXPECT_EQ(shipped->UpServerUrl, "https://profile.quorvanta.example/api/v2/awards");
    EXPECT_EQ(shipped->AwardsServerUrl, "https://awards.quorvanta.example/api/v1/");
    // Without an override, Default gives the same profile address as the asset.
    EXPECT_EQ(AwardsServerSettings::Default().UpServerUrl, shipped->UpServerUrl);

    // One base now serves both back-ends, told apart by the added /profile and /awards prefixes.
    engine::Application::SetServerUrl("http://127.0.0.1:8080");
    const auto local = AwardsServerSettings::Default();
    EXPECT_EQ(local.UpServerUrl, "http://127.0.0.1:8080/profile/api/v2/awards");
    EXPECT_EQ(local.AwardsServerUrl, "http://127.0.0.1:8080/awards/api/v1/");
}

// A missing or null entry falls back to the shipped address, while a wrong type or an empty string
// is an error. A trailing slash on the given host is not doubled when the path is added.
TEST_F(AwardsServerSettingsTest, AddressesReadOrFailClearly) {
    struct Case {
        const char* json;
        bool ok;
        // Compared only when parsing succeeds; the failing cases leave it empty.
        const char* up;
    };
    const std::vector<Case> cases = {
        {R"({})", true, "https://profile.quorvanta.example/api/v2/awards"},
        {R"({"ProfileServer": "https://p.example/"})", true, "https://p.example/api/v2/awards"},
        {R"({"ProfileServer": null})", true, "https://profile.quorvanta.example/api/v2/awards"},
        {R"({"ProfileServer": 5})", false, ""},
        {R"({"AwardsServer": ""})", false, ""},
        {R"([1])", false, ""},
        {R"({"AwardsServer": )", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto parsed = AwardsServerSettings::Parse(c.json, "asset.json");
        ASSERT_EQ(parsed.has_value(), c.ok);
        // rfind with position 0 tests for a prefix: the message has to start with the name passed
        // to Parse.
        if (parsed) EXPECT_EQ(parsed->UpServerUrl, c.up);
        else EXPECT_EQ(parsed.error().message.rfind("asset.json", 0), 0u);
    }
    EXPECT_FALSE(AwardsServerSettings::Load("/nonexistent/AwardsServerSettings.json"));
}

}  // namespace
}  // namespace awards
