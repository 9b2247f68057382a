// What the map event reports, and the texts it builds for its reports.
#include <gtest/gtest.h>

#include "modules/events_core/tests/EventsCoreTestSupport.hpp"
#include "modules/events_map/MapSimple/Analytics/MapSimpleAnalytics.hpp"

namespace events_map {
namespace {

using A = MapSimpleAnalytics;
using Kind = A::PackageKind;

// A stored event with small round numbers, so that the expected texts can be worked out by hand:
// its id 31 reappears as uid and inside package object names, and a report made at 1100 lies 100
// seconds after its start at 1000.
MapSimpleEventMetaData StoredEvent() {
    MapSimpleEventMetaData meta;
    meta.EventId = 31;
    meta.StartDate = 1000;
    meta.Segment = 2;
    meta.AnalyticsId = "map_spring";
    return meta;
}

TEST(MapAnalytics, TheWaitingMessageListsWhatTheEventHasInItsOrder) {
    // A state is a conditions flag followed by two groups of four flags, downloaded and then
    // valid, each in the order banner, resources, levels, localization. In "some of each" the
    // second group has flags 2 and 4 set, which gives "res_valid,loc_valid". A group with all four
    // set shrinks to one word, such as "all_downloaded".
    struct Case {
        const char* name;
        A::WaitingState state;
        std::string message;
    };
    const Case cases[] = {
        {"nothing yet", {}, ""},
        {"conditions and all downloaded", {true, {true, true, true, true}, {}}, "conditions_passed,all_downloaded"},
        {"some of each",
         {false, {true, false, true, false}, {false, true, false, true}},
         "banner_downloaded,levels_downloaded,res_valid,loc_valid"},
        {"everything",
         {true, {true, true, true, true}, {true, true, true, true}},
         "conditions_passed,all_downloaded,all_valid"},
        {"localization only", {false, {false, false, false, true}, {}}, "loc_downloaded"},
    };
    for (const Case& c : cases) EXPECT_EQ(A::WaitingMessage(c.state), c.message) << c.name;
}

TEST(MapAnalytics, ReportsCarryTheMapsIdentityAndTheirSubjects) {
    events_core::livetest::LiveScopedAnalytics analytics;
    // A reference to the live list, so it grows with each report below. The size is asserted
    // before an index is used, because reading past the end would be undefined.
    const auto& sent = analytics.capture->sent;

    // Without an event the report still goes out, with an empty id and uid 0.
    A::Deeplink(nullptr, "app://events/none", false);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, "lo_deeplink");
    // The fallback passed to value() differs from the expected value, so a missing key fails the
    // check instead of looking like an empty or zero one.
    EXPECT_EQ(sent[0].params.value("id", "-"), "");
    EXPECT_EQ(sent[0].params.value("uid", -1), 0);
    EXPECT_EQ(sent[0].params.value("lo_type", ""), "map");
    EXPECT_EQ(sent[0].params.value("result", -1), 0);
    EXPECT_EQ(sent[0].params.value("module_ver", ""), "1.2.2");

    MapSimpleEventMetaData noId = StoredEvent();
    noId.AnalyticsId.reset();
    // The invalid-package report names its object by kind and package number, while the exception
    // report further down puts the event id in front: "package_levels_17" against
    // "ev_31_resources_4".
    A::PackageInvalid(noId, Kind::Levels, 17, "stage without levels");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].id, "lo_validation_error");
    EXPECT_EQ(sent[1].params.value("object", ""), "package_levels_17");
    EXPECT_EQ(sent[1].params.value("id", "-"), "") << "an absent analytics id is sent empty";
    EXPECT_EQ(sent[1].params.value("uid", 0), 31);

    A::PackageException(StoredEvent(), Kind::Resources, 4, "unreadable", A::Reason::parse_error);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2].params.value("module", ""), "map");
    EXPECT_EQ(sent[2].params.value("source", ""), "packages");
    EXPECT_EQ(sent[2].params.value("object", ""), "ev_31_resources_4");

    A::StateWait(StoredEvent(), {true, {true, true, true, true}, {}});
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[3].id, "lo_state");
    EXPECT_EQ(sent[3].params.value("message", ""), "conditions_passed,all_downloaded");
}

TEST(MapAnalytics, ARewardClaimAddsRewardsOfOneTypeAndSendsNothingForAnEmptyClaim) {
    events_core::livetest::LiveScopedAnalytics analytics;
    using Type = events_core::EventsRewardType;
    // With neither an award nor a reward there is nothing to tell, so no report is sent.
    A::RewardsClaim(StoredEvent(), 1100, std::nullopt, {});
    EXPECT_TRUE(analytics.capture->sent.empty());

    // The award is an optional holding 0, which must not be taken for an absent one. The two Hints
    // entries, 2 and 3, are added to 5 and stand where Hints first appears, before Coins.
    A::RewardsClaim(StoredEvent(), 1100, 0u,
                    {{Type::Hints, 2, std::nullopt}, {Type::Coins, 5, std::nullopt}, {Type::Hints, 3, std::nullopt}});
    const auto claims = analytics.capture->Named("lo_reward_claim");
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].params.value("message", ""), "award:0,Hints:5,Coins:5")
        << "an award id of 0 is still reported, and one entry per reward type";
    EXPECT_EQ(claims[0].params.value("time_1s", -1), 100) << "seconds since the event's start";
}

}  // namespace
}  // namespace events_map
