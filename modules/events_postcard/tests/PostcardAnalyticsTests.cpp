// What the postcard event reports, key by key.
#include <gtest/gtest.h>

#include <functional>

#include "modules/events_core/tests/EventsCoreTestSupport.hpp"
#include "modules/events_postcard/Analytics/PostcardAnalytics.hpp"

namespace events_postcard {
namespace {

using A = PostcardAnalytics;
using Keys = std::vector<std::string>;

// The one event the rows below report on. Its numbers come back in the expected values: id 31 as
// "uid", "pc_31" as "id", segment 2 as "segment_id", and start 1000 as the base for elapsed times.
// PackagesData is present but holds defaults.
PostcardEventMetaData Meta() {
    PostcardEventMetaData meta;
    meta.EventId = 31;
    meta.AnalyticsId = "pc_31";
    meta.Segment = 2;
    meta.StartDate = 1000;
    meta.PackagesData.emplace();
    return meta;
}

// Runs a table of senders against the same meta data and checks that each one sends exactly one
// event with the expected name, keys and values.
TEST(PostcardAnalyticsEvents, EachEventCarriesItsKeysInOrder) {
    struct Case {
        const char* event;
        // Takes the meta data as const, so a sender cannot change it. The Deeplink row ignores it
        // and passes null instead.
        std::function<void(const PostcardEventMetaData&)> send;
        // The full key list in the order sent. An empty list skips this check, which is how a
        // second row for the same event avoids repeating the keys.
        Keys keys;
        // A subset of the parameters to compare. The json type lets strings and numbers share one
        // column, and a number does not equal its text form.
        std::vector<std::pair<std::string, nlohmann::json>> values;
    };
    // Shared by the lo_state rows, which differ in their values and not in their keys.
    const Keys state{"state", "id", "uid", "lo_type", "segment_id", "message", "module_ver"};
    // The stage is reported one higher than the index passed in: 2 gives 3, and 0 gives 1. An
    // absent or empty banner type is reported as "standard". A null meta data pointer still sends
    // a deeplink, with an empty id and uid 0.
    const std::vector<Case> cases{
        {"lo_state", [](auto& m) { A::StateNew(m); }, state, {{"state", "new"}, {"message", ""}, {"uid", 31}}},
        {"lo_state", [](auto& m) { A::StateActive(m); }, state, {{"state", "active"}, {"lo_type", "postcard"}}},
        {"lo_state", [](auto& m) { A::StateTimeout(m); }, state, {{"state", "time_out"}, {"module_ver", "1.2.0"}}},
        {"lo_state", [](auto& m) { A::StateCompleted(m); }, state, {{"state", "completed"}}},
        {"lo_state", [](auto& m) { A::StateTerminated(m); }, state, {{"state", "terminated"}}},
        {"lo_state", [](auto& m) { A::StateRemoved(m); }, state, {{"state", "disappeared"}, {"segment_id", 2}}},
        {"lo_state", [](auto& m) { A::StateWait(m, {}); }, state, {{"state", "wait"}, {"message", ""}}},
        {"lo_start",
         [](auto& m) { A::EventStart(m); },
         {"id", "uid", "lo_type", "segment_id", "module_ver"},
         {{"id", "pc_31"}}},
        {"lo_finish",
         [](auto& m) { A::EventFinish(m, false, 2); },
         {"id", "uid", "lo_type", "reason", "stage", "segment_id", "module_ver"},
         {{"reason", "time"}, {"stage", 3}}},
        {"lo_finish", [](auto& m) { A::EventFinish(m, true, 0); }, {}, {{"reason", "win"}, {"stage", 1}}},
        {"lo_show_banner",
         [](auto& m) { A::OnBannerShown(m, std::nullopt, false); },
         {"id", "uid", "lo_type", "segment_id", "state", "type", "module_ver"},
         {{"state", "loading"}, {"type", "standard"}}},
        {"lo_show_banner",
         [](auto& m) { A::OnBannerShown(m, "big", true); },
         {},
         {{"state", "ready"}, {"type", "big"}}},
        {"lo_banner_click",
         [](auto& m) { A::OnBannerClick(m, ""); },
         {"id", "uid", "lo_type", "segment_id", "state", "type", "module_ver"},
         {{"state", "ready"}, {"type", "standard"}}},
        {"lo_screen",
         [](auto& m) { A::OnScreenShow(m, A::ScreenType::ge_screen, "g_startscreen"); },
         {},
         {{"type", "ge_screen"}, {"placement", "g_startscreen"}}},
        {"lo_screen_action",
         [](auto& m) {
             A::OnScreenAction(m, A::ScreenType::ge_screen, events_core::EventsCoreAnalytics::ScreenActionType::back);
         },
         {},
         {{"type", "ge_screen"}, {"action", "back"}}},
        {"lo_reward_claim",
         [](auto& m) {
             // Claimed at 1050 by an event that started at 1000, hence time_1s 50. The next claim
             // row uses time 10, before the start, and expects 0 rather than a negative or wrapped
             // number.
             A::RewardsClaim(m, 1050, 17u, {{events_core::EventsRewardType::Coins, 50, std::nullopt}}, std::nullopt);
         },
         {"id", "uid", "lo_type", "time_1s", "segment_id", "message", "module_ver"},
         {{"message", "award:17,Coins:50"}, {"time_1s", 50}}},
        {"lo_reward_claim",
         [](auto& m) { A::RewardsClaim(m, 10, 0u, {}, std::nullopt); },
         {},
         {{"message", "award:0"}, {"time_1s", 0}}},
        {"lo_deeplink",
         [](auto&) { A::Deeplink(nullptr, "q://postcard", false); },
         {"id", "uid", "lo_type", "url", "result", "module_ver"},
         {{"id", ""}, {"uid", 0}, {"result", 0}}},
        {"lo_validation_error",
         [](auto& m) { A::PackageInvalid(m, A::PackageKind::Levels, 3, "bad"); },
         {},
         {{"object", "package_levels_3"}, {"message", "bad"}}},
        {"game_handled_exception",
         [](auto& m) { A::PackageException(m, A::PackageKind::Levels, 3, "cant", A::Reason::parse_error); },
         {"module", "version", "source", "reason", "object", "message"},
         {{"module", "postcard"}, {"source", "packages"}, {"object", "ev_31_levels_3"}, {"reason", "parse_error"}}},
        {"game_handled_exception",
         [](auto& m) { A::WinScreenDataError(m, 8, "no colours"); },
         {},
         {{"object", "ev_31_resources_8"}, {"reason", "no_data"}}},
    };
    for (const Case& c : cases) {
        // Created anew in each pass, so the count below covers this row's event alone.
        events_core::livetest::LiveScopedAnalytics analytics;
        c.send(Meta());
        // Has to be an ASSERT, because the next line reads element 0 and would go out of range if
        // nothing had been sent.
        ASSERT_EQ(analytics.capture->sent.size(), 1u) << c.event;
        const auto& sent = analytics.capture->sent[0];
        EXPECT_EQ(sent.id, c.event);
        if (!c.keys.empty()) { EXPECT_EQ(sent.Keys(), c.keys) << c.event; }
        // Using at() makes a missing key an exception that fails the test, and the key is printed
        // to tell which value of the row was wrong.
        for (const auto& [key, value] : c.values) EXPECT_EQ(sent.params.at(key), value) << c.event << " " << key;
    }
}

// With neither an award id nor rewards there is no event at all. An award id of 0 is different:
// the table above expects "award:0" for it, so what counts is whether the id is present, not its
// value.
TEST(PostcardAnalyticsEvents, NothingToClaimSendsNothing) {
    events_core::livetest::LiveScopedAnalytics analytics;
    A::RewardsClaim(Meta(), 2000, std::nullopt, {}, std::nullopt);
    EXPECT_TRUE(analytics.capture->sent.empty());
}

// The message is a comma-separated list in fixed order: the conditions flag, then the downloads,
// then the validations.
TEST(PostcardAnalyticsEvents, WaitMessageIsBuiltFromItsParts) {
    PostcardEventMetaData meta = Meta();
    // No flag and a default state give an empty text, which matches the empty message in the
    // lo_state "wait" row above.
    EXPECT_EQ(A::WaitingMessage(meta, {}), "");
    meta.SetFlag(PostcardEventFlags::ConditionsPassed);
    A::WaitingState state;
    // One slot per package. The first two being true give banner_downloaded and res_downloaded,
    // and a false slot adds nothing to the text.
    state.Downloaded = {true, true, false, false};
    state.Valid = {true, false, false, false};
    EXPECT_EQ(A::WaitingMessage(meta, state), "conditions_passed,banner_downloaded,res_downloaded,banner_valid");
    // Once the four slots are true, the single word all_downloaded replaces the separate names.
    // The Valid slots collapse to all_valid in the same way.
    state.Downloaded = {true, true, true, true};
    state.Valid = {true, true, true, true};
    EXPECT_EQ(A::WaitingMessage(meta, state), "conditions_passed,all_downloaded,all_valid");
}

}  // namespace
}  // namespace events_postcard
