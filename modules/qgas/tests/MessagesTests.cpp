/*
 * Checks the small data pieces of the module: binary containers and their class descriptions,
 * request headers, the server link asset and analytics events. Containers go through QGASFacade in
 * both directions, while descriptions are compared with literal numbers, so a changed field order
 * or type shows up even when a round trip still succeeds. Headers are tested with a fake provider
 * first and then through the default one, which reads live sources. Only the analytics test uses
 * the engine fixture, since its events reach the host while frames are stepped.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Screen.hpp"
#include "modules/qgas/Constants.hpp"
#include "modules/qgas/Data/QGASData.hpp"
#include "modules/qgas/Network/DefaultRequestsHeadersProvider.hpp"
#include "modules/qgas/Network/QGASServerLink.hpp"
#include "modules/qgas/QGASFacade.hpp"
#include "modules/qgas/tests/QGASTestKit.hpp"
#include "modules/wrappers/Testing/FakeConfigController.hpp"
#include "modules/wrappers/Testing/FakeZellAppController.hpp"

namespace qgas {
namespace {

using testing::Bytes;

// Writes a record and reads it back. A function that returns a value cannot use ASSERT, so a
// failure is recorded and an empty T comes back; T must be default-constructible. The caller's
// comparison then normally fails as well.
template <class T>
T RoundTrip(const T& record) {
    Bytes bytes;
    std::optional<base::Error> error;
    EXPECT_TRUE(QGASFacade().TrySerialize(record, bytes, error)) << (error ? error->message : "");
    std::optional<T> back;
    EXPECT_TRUE(QGASFacade().TryDeserialize(bytes, back, error)) << (error ? error->message : "");
    return back.value_or(T{});
}

TEST(QGASMessages, EveryContainerRoundTrips) {
    // 0xDEADBEEF is above the int32 maximum, so it comes back intact only if the last field is
    // handled as unsigned.
    CachedResourceMetaV2 meta{"etag-1", 60, "01/02/2025 03:04:05", 0xDEADBEEF};
    EXPECT_EQ(RoundTrip(meta), meta);

    CoordResponseModelV2 coord;
    coord.Errors = std::vector<std::string>{"e"};
    coord.Success = true;
    coord.Content.Cdns = std::vector<std::string>{"https://a.example", "https://b.example"};
    EXPECT_EQ(RoundTrip(coord), coord);
    // The content is also tested on its own because the cache stores it without the surrounding
    // answer.
    EXPECT_EQ(RoundTrip(coord.Content), coord.Content);

    ResourcesResponseModelV2 resources;
    // The second entry has no etag at all, and the absent value has to stay absent instead of
    // turning into an empty string.
    resources.Value = std::vector<ResourceResponseModel>{{"fonts/latin", "e1", "fonts/latin.qvr", 3600, 42u},
                                                         {"rate_us_loc", std::nullopt, "r.qvr", 0, 0u}};
    EXPECT_EQ(RoundTrip(resources), resources);

    ResourcesRequest request;
    request.Resources = std::map<std::string, std::string>{{"cached", "etag-1"}, {"fresh", ""}};
    EXPECT_EQ(RoundTrip(request), request);
}

// The class descriptions carry the wire's type ids: 200 bool, 204 int32, 205 uint32, 208 string,
// 209 array, 211 dictionary; below 200 a class id.
TEST(QGASMessages, DescriptionsNameTheWireTypes) {
    using serializer::detail::ClassDescriptionBytes;
    // Widens the bytes to int so that they compare with the int lists below and print as numbers
    // on failure.
    const auto asVector = [](const auto& bytes) { return std::vector<int>(bytes.begin(), bytes.end()); };
    // A description starts with the class id and the number of fields, followed by a field number
    // and type for each field. Here that is class 1 with four fields: 1 string, 2 int32, 3 string,
    // 4 uint32.
    EXPECT_EQ(asVector(ClassDescriptionBytes<CachedResourceMetaV2>),
              (std::vector<int>{1, 4, 1, 208, 2, 204, 3, 208, 4, 205}));
    // An array is followed by its element type, and a class id can stand as a field's type. Class
    // 2 has three fields: 1 an array (209) of strings (208), 2 a bool (200), 3 a nested class 3,
    // which is the content record described next.
    EXPECT_EQ(asVector(ClassDescriptionBytes<CoordResponseModelV2>),
              (std::vector<int>{2, 3, 1, 209, 208, 2, 200, 3, 3}));
    EXPECT_EQ(asVector(ClassDescriptionBytes<CoordContentResponseModelV2>), (std::vector<int>{3, 1, 1, 209, 208}));
    EXPECT_EQ(asVector(ClassDescriptionBytes<ResourcesResponseModelV2>), (std::vector<int>{4, 1, 1, 209, 5}));
    EXPECT_EQ(asVector(ClassDescriptionBytes<ResourceResponseModel>),
              (std::vector<int>{5, 5, 1, 208, 2, 208, 3, 208, 4, 204, 5, 205}));
    // A dictionary takes two further numbers, the key type and the value type, here both strings.
    EXPECT_EQ(asVector(ClassDescriptionBytes<ResourcesRequest>), (std::vector<int>{6, 1, 1, 211, 208, 208}));

    EXPECT_EQ(CachedResourceMetaV2GeneratedContainer::ContainerId, Constants::SerializerContainer::CachedResourceMeta);
    EXPECT_EQ(CoordResponseModelV2GeneratedContainer::ContainerId, Constants::SerializerContainer::CoordResponseModel);
    EXPECT_EQ(CoordContentResponseModelV2GeneratedContainer::ContainerId,
              Constants::SerializerContainer::CoordContentResponseModel);
    EXPECT_EQ(ResourcesResponseModelV2GeneratedContainer::ContainerId,
              Constants::SerializerContainer::ResourcesResponseModel);
    EXPECT_EQ(ResourcesRequestGeneratedContainer::ContainerId, Constants::SerializerContainer::ResourcesRequest);
    // This model is an array element of the resources answer and not a container, so its id is a
    // ClassId and is compared with the class constants.
    EXPECT_EQ(ResourceResponseModelGeneratedClass::ClassId, Constants::SerializerClass::ResourceResponseModel);
}

TEST(QGASMessages, FacadeListsItsContainersAndRefusesOthers) {
    EXPECT_EQ(QGASFacade::SupportedTypes(), CodeGen::GetContainers());
    EXPECT_EQ(CodeGen::GetClasses().size(), 6u);
    // Index 4 holds the class with wire id 5, one position lower because the list counts from
    // zero. It is listed as a class yet refused as a top-level type.
    EXPECT_EQ(CodeGen::GetClasses()[4], std::type_index(typeid(ResourceResponseModel)));
    EXPECT_FALSE(QGASFacade::IsTypeSupportedStatic(typeid(ResourceResponseModel)));

    // Filled beforehand so the test can see that a refused call empties the output instead of
    // leaving old bytes in it.
    Bytes bytes{1, 2, 3};
    std::optional<base::Error> error;
    EXPECT_FALSE(QGASFacade::TrySerializeGenericStatic(ResourceResponseModel{}, bytes, error));
    EXPECT_TRUE(bytes.empty());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message, "Type 'ResourceResponseModel' is not supported by 'QGASFacade' facade");

    std::optional<CachedResourceMetaV2> meta;
    const CachedResourceMetaV2* none = nullptr;
    // A null record is answered with false, not with a crash or an exception. The next call does
    // the same for bytes that do not parse and leaves the output unset.
    EXPECT_FALSE(QGASFacade().TrySerialize(none, bytes, error));
    EXPECT_FALSE(QGASFacade().TryDeserialize(Bytes{1, 0, 9}, meta, error));
    EXPECT_FALSE(meta);
}

TEST(QGASHeaders, CoordinatorSetIsAlwaysFourHeadersInOrder) {
    testing::FakeHeadersProvider provider;
    // Locale and memory are blanked because they may leave headers out of the resource set; here
    // they must change nothing. The user agent joins the fake's qaid and app version with a slash.
    provider.locale.clear();
    provider.ram = 0;
    const Headers::List expected{{"keep-alive", "timeout=600, max=1000"},
                                 {"connection", "keep-alive"},
                                 {"user-agent", "qaid-1/1.0.0"},
                                 {"Content-Type", "application/octet-stream"}};
    EXPECT_EQ(Headers::CreateForCoord(provider), expected);
}

TEST(QGASHeaders, ResourceSetLeavesOutEmptyValuesAndNoMemory) {
    struct Case {
        const char* name;
        std::int32_t ram;
        std::string locale;
        std::string quid;
        std::vector<std::string> keys;
    };
    // The full set has twelve headers in a fixed order. Blank locale, blank quid and zero memory
    // each remove one, which leaves nine; negative memory counts as none, so the last case has
    // eleven. The order of the remaining headers does not change.
    const std::vector<Case> cases{
        {"everything",
         4096,
         "en",
         "quid-1",
         {"keep-alive", "connection", "x-zell-ram", "x-zell-qaid", "x-zell-quid", "x-zell-platform",
          "x-zell-app-version", "x-zell-screen-resolution", "x-zell-locale", "x-zell-status", "user-agent",
          "Content-Type"}},
        {"no locale, no memory, no quid",
         0,
         "",
         "",
         {"keep-alive", "connection", "x-zell-qaid", "x-zell-platform", "x-zell-app-version",
          "x-zell-screen-resolution", "x-zell-status", "user-agent", "Content-Type"}},
        {"negative memory",
         -5,
         "ar",
         "q",
         {"keep-alive", "connection", "x-zell-qaid", "x-zell-quid", "x-zell-platform", "x-zell-app-version",
          "x-zell-screen-resolution", "x-zell-locale", "x-zell-status", "user-agent", "Content-Type"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::FakeHeadersProvider provider;
        provider.ram = c.ram;
        provider.locale = c.locale;
        provider.quid = c.quid;
        const auto headers = Headers::CreateForResource(provider);
        std::vector<std::string> keys;
        for (const auto& [key, value] : headers) {
            keys.push_back(key);
            EXPECT_FALSE(value.empty()) << key;
        }
        EXPECT_EQ(keys, c.keys);
        // The memory header is third only when it is present; without it that position holds
        // x-zell-qaid.
        if (c.ram > 0) { EXPECT_EQ(headers[2].second, std::to_string(c.ram)); }
    }
}

// Returns whatever code the test has put in it, so the language can change while the provider is
// in use.
struct FixedListener final : ui::ILocalizationListener {
    std::string code;
    std::string GetLanguageCode() override { return code; }
    std::string GetDefaultLanguageCode() override { return "en"; }
    bool IsArabic() override { return false; }
};

TEST(QGASHeaders, DefaultProviderReadsItsSourcesAtEveryCall) {
    auto app = std::make_shared<wrappers::testing::FakeZellAppController>();
    auto listener = std::make_shared<FixedListener>();
    listener->code = "de";
    DefaultRequestsHeadersProvider provider(app, listener);
    engine::Screen::SetResolution(720, 1280);
    EXPECT_EQ(provider.Platform(), "android");
    EXPECT_EQ(provider.Status(), "published");
    EXPECT_EQ(provider.ScreenResolution(), "720x1280");
    EXPECT_EQ(provider.Locale(), "de");
    EXPECT_EQ(provider.QAID(), app->Qaid());
    // The amount depends on the machine running the test, so only its sign is checked.
    EXPECT_GE(provider.RAM(), 0);
    // The provider is kept while its sources change, so a value remembered from construction or
    // from the first reads would show up below. A blank language code stays blank and does not
    // fall back to the listener's default, "en".
    listener->code.clear();
    app->SetQuid("quid-later");
    engine::Screen::SetResolution(1080, 1920);
    EXPECT_EQ(provider.Locale(), "");
    EXPECT_EQ(provider.QUID(), "quid-later");
    EXPECT_EQ(provider.ScreenResolution(), "1080x1920");
    EXPECT_THROW(DefaultRequestsHeadersProvider(nullptr, listener), base::ArgumentNullException);
}

TEST(QGASServerLinkAsset, ParsesAndChecksItsValues) {
    // For rows with ok set to false the delays and timeout are placeholders: the loop checks the
    // error message and moves on.
    struct Case {
        const char* text;
        bool ok;
        std::vector<std::int32_t> delays;
        std::int32_t timeout;
    };
    const std::vector<std::int32_t> defaults{30, 60, 120, 240, 300};
    // A missing or empty delay list gives the defaults, and a missing timeout gives 30. Wrong
    // types, fractions, negative delays and numbers outside int32 are refused instead of being
    // converted. For example, 4294967297 is 2^32 + 1 and would become a plausible delay of 1 if it
    // were cut to 32 bits.
    const std::vector<Case> cases{
        {R"({"_link":"https://x.example/","_timeOut":12,"_requestDelays":[1,2]})", true, {1, 2}, 12},
        {R"({"_requestDelays":[]})", true, defaults, 30},
        {R"({})", true, defaults, 30},
        {R"({"_requestDelays":[5,-1]})", false, {}, 0},
        {R"({"_requestDelays":"30"})", false, {}, 0},
        {R"({"_timeOut":"ten"})", false, {}, 0},
        {R"({"_timeOut":18446744073709551615})", false, {}, 0},  // -1 when compared as JSON
        {R"({"_timeOut":2147483648})", false, {}, 0},
        {R"({"_timeOut":8.9e89})", false, {}, 0},
        {R"({"_timeOut":12.5})", false, {}, 0},
        {R"({"_requestDelays":[5,4294967297]})", false, {}, 0},
        {R"({"_link":3})", false, {}, 0},
        {R"([1,2])", false, {}, 0},
        {"not json", false, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto link = QGASServerLink::Parse(c.text);
        ASSERT_EQ(link.has_value(), c.ok);
        if (!c.ok) {
            EXPECT_FALSE(link.error().message.empty());
            continue;
        }
        EXPECT_EQ(link->GetRequestDelays(), c.delays);
        EXPECT_EQ(link->GetTimeout(), c.timeout);
        EXPECT_EQ(link->ModuleName(), "QGAS");
    }
}

TEST(QGASServerLinkAsset, ShippedAssetLoadsAndFollowsTheServerFlag) {
    const auto link = QGASServerLink::Load(engine::Application::ContentPath());
    ASSERT_TRUE(link) << link.error().message;
    EXPECT_EQ(link->GetRequestDelays(), (std::vector<std::int32_t>{30, 60, 120, 240, 300}));
    EXPECT_GT(link->GetTimeout(), 0);
    engine::Application::SetServerUrl(std::nullopt);
    EXPECT_EQ(link->GetLink(), "https://qgas.quorvanta.example/api/v2/");
    // The same link object changes its answer, so the flag is read at each GetLink call. With a
    // server set, the module's path is appended to that URL and the asset's own link is ignored.
    engine::Application::SetServerUrl("http://127.0.0.1:9000");
    EXPECT_EQ(link->GetLink(), "http://127.0.0.1:9000/qgas/api/v2/");
    // The server URL belongs to the application, not to this link, so it is cleared for the tests
    // that run afterwards.
    engine::Application::SetServerUrl(std::nullopt);
}

class QGASAnalyticsTest : public testing::EngineTest {};

TEST_F(QGASAnalyticsTest, ResourceStatesFollowTheRemoteKeyAndReportsAlwaysGo) {
    auto config = std::make_shared<wrappers::testing::FakeConfigController>();
    Analytics::Init(config);
    // Not loaded yet: the flag stays off.
    EXPECT_FALSE(Analytics::SendingResourceState());
    Analytics::SendResourceStateChanged("a", ResourceState::downloaded);
    // Setting an unrelated key covers the state where values exist but the flag does not; "b" must
    // be held back like "a".
    config->SetValue("other", 1);
    Analytics::SendResourceStateChanged("b", ResourceState::downloaded);
    config->SetValue("qgas_dev_analytics_enabled", 1);
    EXPECT_TRUE(Analytics::SendingResourceState());
    Analytics::SendResourceStateChanged("c", ResourceState::updated);
    // Turned off before any frame has run since "c" was sent. That event still arrives, so the
    // flag counts at the moment of sending and not at delivery.
    config->SetValue("qgas_dev_analytics_enabled", 0);
    Analytics::SendResourceStateChanged("d", ResourceState::invalidated);
    Analytics::SendGameHandledExceptionMainTread("QGAS", GameHandledException::no_data, std::nullopt, std::nullopt);
    Analytics::SendGameHandledExceptionMainTread("QGAS", GameHandledException::migration_exeption, "obj", "msg");
    Settle();

    const auto states = EventsNamed("qgas_resource_state");
    ASSERT_EQ(states.size(), 1u);
    // Compared as text, so the order of the keys matters as well as their values.
    EXPECT_EQ(states[0].dump(), R"({"module_ver":"1.7.0","version":")" + engine::Application::Version() +
                                    R"(","object":"c","state":"updated"})");
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 2u);
    // An absent object and message are left out of the JSON entirely; they do not appear as null
    // or as empty strings.
    EXPECT_EQ(reports[0].dump(), R"({"module":"QGAS","version":"1.7.0","source":"QGAS","reason":"no_data"})");
    // The spelling is part of the value that is sent, so it has to match the enum name exactly.
    EXPECT_EQ(reports[1].value("reason", ""), "migration_exeption");
    EXPECT_EQ(reports[1].value("object", ""), "obj");
    EXPECT_EQ(reports[1].value("message", ""), "msg");
    for (const auto& event : engine::android::DesktopAnalyticsHost::Events())
        EXPECT_FALSE(event.withConsentParams) << event.eventId;
}

}  // namespace
}  // namespace qgas
