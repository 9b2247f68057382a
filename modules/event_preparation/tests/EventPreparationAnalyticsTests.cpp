// The preparation event's analytics: which state report an event sends, and each event's keys
// in the order they are sent.
#include <gtest/gtest.h>

#include "modules/event_preparation/Analytics/EventPreparationAnalytics.hpp"
#include "modules/events_core/tests/EventsCoreTestSupport.hpp"

namespace event_preparation {
namespace {

using Analytics = EventPreparationAnalytics;
using S = PreparationEventState;

// Checks the mapping from saved state to report without sending anything. The reported state can
// differ from the saved one: an active event whose levels are not downloaded is reported as
// "wait".
TEST(PreparationAnalytics, StateReportFollowsTheSavedState) {
    struct Case {
        const char* name;
        // Filled by position: the state, whether it was skipped, the downloads in the order
        // banner, packs, levels, and whether the event disappeared at its finish time. Flags left
        // out are false.
        Analytics::StateInfo info;
        // Holds the expected state and message; nullopt means that no report may be sent at all.
        std::optional<std::pair<std::string, std::string>> report;
    };
    // A waiting event lists "wait_condition" first and then each missing download, while an active
    // one lists just the downloads. Being skipped silences an active event but only adds a message
    // to a finished one.
    const std::vector<Case> cases = {
        {"new", {S::New}, {{"new", ""}}},
        {"wait, nothing downloaded",
         {S::Wait},
         {{"wait", "wait_condition,download_banner,download_packs,download_levels"}}},
        {"wait, all downloaded", {S::Wait, false, {true, true, true}}, {{"wait", "wait_condition"}}},
        {"active, levels missing", {S::Active, false, {true, true, false}}, {{"wait", "download_levels"}}},
        {"active", {S::Active, false, {true, true, true}}, {{"active", ""}}},
        {"active, skipped", {S::Active, true, {true, true, true}}, std::nullopt},
        {"completed", {S::Completed}, {{"completed", ""}}},
        {"finished, skipped", {S::Finished, true}, {{"finished", "skipped"}}},
        {"finished", {S::Finished}, {{"finished", ""}}},
        {"disappeared by popup", {S::Disappeared}, std::nullopt},
        {"disappeared at its finish time", {S::Disappeared, false, {}, true}, {{"finished", ""}}},
        {"gone from the configuration", {S::DisappearedFromConfig}, {{"disappeared", ""}}},
    };
    for (const Case& c : cases) {
        const auto report = Analytics::StateReportOf(c.info);
        // Fatal on purpose: the lines below dereference both optionals, which must therefore agree
        // on being set.
        ASSERT_EQ(report.has_value(), c.report.has_value()) << c.name;
        if (!report) continue;
        EXPECT_EQ(report->State, c.report->first) << c.name;
        EXPECT_EQ(report->Message, c.report->second) << c.name;
    }
}

// Sends each event through the real analytics calls and inspects what was captured. Key order is
// part of the expectation, so reordering parameters in a sender fails here even when the values
// are right.
TEST(PreparationAnalytics, EventsCarryTheirKeysInOrder) {
    // Must live for the whole test, since its capture receives what the senders below emit.
    events_core::livetest::LiveScopedAnalytics analytics;
    const auto meta = Analytics::Meta(std::string("holiday_7"), 7);
    // Type 4 and id 12 give the expected source "package_4_12".
    events_core::MasterConfigEventPackage package;
    package.PackageType = 4;
    package.PackageId = 12;
    struct Case {
        const char* event;
        std::function<void()> send;
        // An empty list means the key order is not checked for this case; the values still are.
        std::vector<std::string> keys;
        std::vector<std::pair<std::string, nlohmann::ordered_json>> values;
    };
    // The lambdas capture by reference and run later in the loop, so meta and package must be
    // declared before this table and outlive it. The deeplink case passes a null meta and expects
    // an empty id and a uid of 0, not a missing key.
    const std::vector<Case> cases = {
        {"game_handled_exception",
         [&] { Analytics::GameHandledException(package, Analytics::Reason::parse_error, "balance", "bad"); },
         {"module", "version", "source", "reason", "object", "message"},
         {{"module", "holiday"}, {"version", "2.2.0"}, {"source", "package_4_12"}, {"reason", "parse_error"}}},
        {"game_handled_exception",
         [&] {
             // With only a package type the source uses its name, "package_Levels". The absent
             // object and message drop their keys altogether, leaving four instead of six.
             Analytics::GameHandledException(events_core::EventPackageType::Levels, Analytics::Reason::no_data,
                                             std::nullopt, std::nullopt);
         },
         {"module", "version", "source", "reason"},
         {{"source", "package_Levels"}}},
        {"lo_state",
         [&] {
             // The middle flag is false, so the packs are missing: the active event goes out as
             // "wait" with the message "download_packs".
             Analytics::EventStateChanged(meta, 3, {S::Active, false, {true, false, true}});
         },
         {"state", "id", "uid", "lo_type", "segment_id", "message", "module_ver"},
         {{"state", "wait"}, {"message", "download_packs"}, {"uid", 7}, {"lo_type", "holiday"}}},
        {"lo_banner_click",
         [&] { Analytics::OnBannerClick(meta, 3, std::string()); },
         {},
         {{"type", "standard"}, {"state", "ready"}}},
        {"lo_deeplink",
         [&] { Analytics::Deeplink(nullptr, std::string("q://preparation"), false); },
         {},
         {{"id", ""}, {"uid", 0}, {"result", 0}}},
        {"lo_stage_finish",
         [&] { Analytics::StageFinish(meta, 3, 2, 9, 60); },
         {"id", "uid", "lo_type", "time_1s", "segment_id", "stage", "module_ver", "level_num"},
         {{"level_num", 9}}},
        {"lo_widget",
         [&] { Analytics::WidgetShow(meta, 4, Analytics::MemberName(S::Completed)); },
         {"id", "uid", "lo_type", "module_ver", "progress", "state"},
         {{"state", "Completed"}, {"progress", 4}}},
        {"lo_widget_action",
         [&] { Analytics::WidgetAction(meta, 4); },
         {"id", "uid", "lo_type", "action", "module_ver", "progress"},
         {{"action", "to_event"}}},
        {"lo_widget_action",
         [&] { Analytics::PromoWidgetAction(meta); },
         {"id", "uid", "lo_type", "action", "module_ver", "type"},
         {{"action", "play"}, {"type", "g_event_winscreen"}}},
    };
    for (const Case& c : cases) {
        // Drops what earlier cases sent, so that the count below concerns this case alone.
        analytics.capture->sent.clear();
        c.send();
        // Fatal because front() on an empty list is undefined. It also catches a sender that emits
        // twice.
        ASSERT_EQ(analytics.capture->sent.size(), 1u) << c.event;
        const auto& sent = analytics.capture->sent.front();
        EXPECT_EQ(sent.id, c.event);
        if (!c.keys.empty()) { EXPECT_EQ(sent.Keys(), c.keys) << c.event; }
        // A missing key reads as a null JSON value and fails the comparison with the key's name in
        // the output, where a plain lookup could throw.
        for (const auto& [key, value] : c.values)
            EXPECT_EQ(sent.params.value(key, nlohmann::ordered_json()), value) << c.event << " " << key;
    }
}

}  // namespace
}  // namespace event_preparation
