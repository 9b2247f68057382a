// The module's events and their cache across lists and restarts: what is refused, what comes back,
// what is cleaned up on the first list of a run, and what the framework is told.
#include <gtest/gtest.h>

#include "modules/event_preparation/tests/PreparationEventFixture.hpp"

namespace event_preparation::testing {
namespace {

using State = PreparationEventState;

class PreparationProcessor : public PreparationEventTest {
protected:
    const char* Name() const override { return "processor"; }
    // Messages in the order they were sent; a report without one gives an empty string, so it
    // still shows up in a comparison.
    std::vector<std::string> Handled() const {
        std::vector<std::string> messages;
        for (const auto& sent : analytics.capture->Named("game_handled_exception"))
            messages.push_back(sent.params.value("message", std::string()));
        return messages;
    }
    // Asks the same storage the module writes to. Saves may still be pending, so drain them before
    // expecting a new file.
    bool ConfigOnDisk(std::uint32_t id) {
        return EventConfigDataController::GetOrCreateController(*storage, id)->IsExistsOnDisk();
    }
    void StoreCache(std::vector<std::pair<std::uint32_t, State>> cached) {
        for (const auto& [id, state] : cached) controller->Processor()->Data()->CreateOrUpdateCachedEvent(id, state);
    }
};

TEST_F(PreparationProcessor, InvalidConfigurationsAreDroppedWithTheirReports) {
    // `change` spoils one part of an otherwise valid configuration, and `messages` is the complete
    // list of reports this must cause.
    struct Case {
        const char* name;
        std::function<void(events_core::MasterConfigEvent&)> change;
        std::vector<std::string> messages;
    };
    // The returned function holds `types` by value because it is called long after this one has
    // returned; the inner lambda can use a reference, since it ends with erase_if.
    const auto withoutPackage = [](std::vector<std::uint32_t> types) {
        return [types](events_core::MasterConfigEvent& c) {
            std::erase_if(*c.Packages, [&](const auto& p) {
                return std::find(types.begin(), types.end(), p.PackageType) != types.end();
            });
        };
    };
    // Null and empty have separate messages for packages and awards but share one for the specific
    // config. In the last row both missing packages are reported, so the check does not stop at
    // the first.
    const std::vector<Case> cases = {
        {"no specific config",
         [](auto& c) { c.SpecificConfigData.reset(); },
         {"Specific config data is null or empty. EventId: 5"}},
        {"empty specific config",
         [](auto& c) { c.SpecificConfigData = std::vector<std::uint8_t>{}; },
         {"Specific config data is null or empty. EventId: 5"}},
        {"no packages", [](auto& c) { c.Packages.reset(); }, {"Packages are null. EventId: 5"}},
        {"empty packages", [](auto& c) { c.Packages->clear(); }, {"Packages are empty. EventId: 5"}},
        {"no awards", [](auto& c) { c.Awards.reset(); }, {"Awards are null. EventId: 5"}},
        {"empty awards", [](auto& c) { c.Awards->clear(); }, {"Awards are empty. EventId: 5"}},
        {"no banner, no levels",
         withoutPackage({1, 4}),
         {"event_id:5 package:Banner - package is null", "event_id:5 package:Levels - package is null"}},
    };
    Start();
    for (const auto& c : cases) {
        analytics.capture->sent.clear();
        // Built anew for each row, so the damage done by one row does not reach the next.
        auto config = MakeConfig(5);
        c.change(config);
        SetEvents({config});
        EXPECT_EQ(Event(5), nullptr) << c.name;
        EXPECT_EQ(Handled(), c.messages) << c.name;
    }
    // A source names the missing package.
    const auto sent = analytics.capture->Named("game_handled_exception");
    // The reports are cleared at the start of each row, so these two belong to the last one:
    // Banner first, then Levels at index 1.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].params["source"], "package_Levels");
    EXPECT_EQ(sent[1].params["object"], "MasterConfigEventPackage");
}

TEST_F(PreparationProcessor, AnUnreadableSpecificConfigIsReportedAndTheEventStillRuns) {
    Start();
    auto config = MakeConfig(6);
    // Three bytes are neither null nor empty, so the configuration passes that check and fails
    // only when it is deserialized. The event then runs without a specific config.
    config.SpecificConfigData = std::vector<std::uint8_t>{1, 2, 3};
    SetEvents({config});
    ASSERT_NE(Event(6), nullptr);
    EXPECT_FALSE(Event(6)->SpecificConfig());
    EXPECT_EQ(Event(6)->State(), State::Active);
    const auto handled = Handled();
    // Searched for and not compared as a whole list, so other reports may stand beside it.
    EXPECT_NE(std::find(handled.begin(), handled.end(), "Cant deserialize SpecificConfigData. EventId: 6"),
              handled.end());
}

TEST_F(PreparationProcessor, ANewEventIsCachedAndItsConfigurationSavedOnItsFirstList) {
    Start();
    // With the time in the map 600 seconds ahead the event is in Wait, so it is cached before it
    // has ever been active.
    SetEvents({MakeConfig(1, 86400, std::map<std::uint32_t, std::uint32_t>{{1, NowSec() + 600}})});
    EXPECT_EQ(Cached(1), State::Wait);
    // Lets the pending save finish; the file is expected on disk after this.
    Drain();
    EXPECT_TRUE(ConfigOnDisk(1));
    // Gone before the next list, it is still found and cleaned up at the next start.
    Restart();
    // The event is known only from the cache now. Its entry stays, with the state
    // DisappearedFromConfig, while its saved configuration is deleted.
    SetEvents({MakeConfig(2)});
    EXPECT_EQ(Cached(1), State::DisappearedFromConfig);
    EXPECT_FALSE(ConfigOnDisk(1));
}

TEST_F(PreparationProcessor, TheFirstListOfARunCleansUpWhatVanishedWhileClosed) {
    Start();
    // Events 1 and 2 last one day and event 3 ten days. After one day and one second the first is
    // Finished and the third still Active, so both ways of vanishing are covered.
    SetEvents({MakeConfig(1, 86400), MakeConfig(2, 86400), MakeConfig(3, 10 * 86400)});
    Step(86400s + 1s);
    ASSERT_EQ(Event(1)->State(), State::Finished);
    ASSERT_EQ(Event(3)->State(), State::Active);
    Restart();
    // Reports sent before the restart are dropped, so the ones counted below come from the first
    // list of the new run.
    analytics.capture->sent.clear();
    SetEvents({MakeConfig(2, 86400)});
    // The last known state decides: Finished becomes Disappeared, and Active becomes
    // DisappearedFromConfig.
    EXPECT_EQ(Cached(1), State::Disappeared);
    EXPECT_EQ(Cached(3), State::DisappearedFromConfig);
    // One "disappeared" report, none for the Finished one.
    const auto states = analytics.capture->Named("lo_state");
    std::vector<std::uint32_t> reported;
    for (const auto& sent : states)
        if (sent.params["state"] == "disappeared") reported.push_back(sent.params["uid"]);
    // Event 1 had already come to its end, so its leaving is not news; event 3 was cut off while
    // active and is reported once.
    EXPECT_EQ(reported, std::vector<std::uint32_t>{3});
    EXPECT_FALSE(ConfigOnDisk(1));
    EXPECT_FALSE(ConfigOnDisk(3));
    // The event's own data goes together with its configuration.
    EXPECT_FALSE(EventDataController::GetOrCreateController(*storage, 3)->IsExistsOnDisk());
    // The second list of the run cleans up nothing more.
    SetEvents({MakeConfig(2, 86400)});
    EXPECT_EQ(Cached(3), State::DisappearedFromConfig);
}

TEST_F(PreparationProcessor, OnlyAVersionThatAskedForClearingIsRewrittenOnTheFirstList) {
    struct Case {
        const char* saved;
        bool needClear;
        const char* stored;
    };
    // Saved versions 1.0.0 and 2.0.0 ask for clearing and 2.1.0 does not. Where clearing was asked
    // for, the first list stores 2.2.0; otherwise the saved version stays as it was.
    for (const Case& c : {Case{"2.0.0", true, "2.2.0"}, Case{"1.0.0", true, "2.2.0"}, Case{"2.1.0", false, "2.1.0"}}) {
        Start();
        controller->Processor()->Data()->SetVersion(c.saved);
        // Written out before the restart, because the new run reads the version from storage.
        controller->Processor()->Data()->Save();
        Restart();
        EXPECT_EQ(controller->Processor()->NeedClearResources(), c.needClear) << c.saved;
        SetEvents({MakeConfig(1)});
        EXPECT_EQ(controller->Processor()->Data()->Version(), c.stored) << c.saved;
        EXPECT_FALSE(controller->Processor()->NeedClearResources()) << c.saved;
        // A second restart shows that the request was settled on disk and not just in memory;
        // otherwise each start would clear the resources again.
        Restart();
        EXPECT_FALSE(controller->Processor()->NeedClearResources()) << c.saved;
        EXPECT_EQ(controller->Processor()->Data()->Version(), c.stored) << c.saved << ": kept across a restart";
    }
}

TEST_F(PreparationProcessor, ANewSessionReportsTheFocusedBannerAgain) {
    Start();
    SetEvents({MakeConfig(1), MakeConfig(2)});
    ASSERT_NE(Event(1), nullptr);
    ASSERT_NE(Event(2), nullptr);
    // Counts all banner reports since the start, of both events, so the expected numbers only
    // grow.
    const auto shows = [&] { return analytics.capture->Named("lo_show_banner").size(); };
    auto& focused = Event(1)->BannerAnalytics();
    focused.OnFocusChanged(true);
    ASSERT_EQ(shows(), 1u);
    focused.OnFocusChanged(false);
    focused.OnFocusChanged(true);
    EXPECT_EQ(shows(), 1u) << "once per session";
    controller->OnSessionStateChanged(wrappers::ZellSessionState::merged);
    EXPECT_EQ(shows(), 1u) << "a merged session is the same session";
    // A started session forgets what was reported. The banner still has the focus and no focus
    // change will come, so the report has to be sent from here.
    controller->OnSessionStateChanged(wrappers::ZellSessionState::started);
    EXPECT_EQ(shows(), 2u) << "the banner in focus is reported for the new session at once";
    focused.OnFocusChanged(false);
    focused.OnFocusChanged(true);
    EXPECT_EQ(shows(), 2u);
    // The limit of one report a session holds for each banner separately: the first focus of event
    // 2 counts although event 1 was reported.
    Event(2)->BannerAnalytics().OnFocusChanged(true);
    EXPECT_EQ(shows(), 3u);
}

TEST_F(PreparationProcessor, TheFrameworkHearsOfLaunchesAndEndsAndCountsFinishedEvents) {
    Start();
    std::vector<std::string> heard;
    // Both signals are connected before the first list, which is what launches the events.
    auto launched =
        controller->Processor()->EventLaunched.Connect([&](std::uint32_t type, std::uint32_t id, std::uint32_t) {
            EXPECT_EQ(type, 101u);
            heard.push_back("launched " + std::to_string(id));
        });
    auto finished = controller->Processor()->EventFinished.Connect(
        [&](std::uint32_t, std::uint32_t id, std::uint32_t) { heard.push_back("finished " + std::to_string(id)); });
    SetEvents({MakeConfig(1, 86400), MakeConfig(2, 5 * 86400), MakeConfig(3, 86400)});
    // Events 1 and 3 run out after a day, and event 2, with its five days, stays active.
    Step(86400s + 1s);
    // With a balance of a single level, completing that level completes the whole event.
    GiveBalance(*Event(2), MakeSegment(1));
    Event(2)->LevelsStrategy().EventLevelCompleted();
    Event(3)->HideEvent(false);
    SetEvents({MakeConfig(1, 86400), MakeConfig(2, 5 * 86400)});
    // One end is heard: that of event 3, which was hidden and then left the list. Events 1 and 2
    // have ended as well but are still configured, so nothing is announced for them.
    EXPECT_EQ(heard, (std::vector<std::string>{"launched 1", "launched 2", "launched 3", "finished 3"}));
    // Finished 1, Completed 2, Disappeared 3.
    EXPECT_EQ(controller->Processor()->GetFinishedEventsCount(events_core::EventFinishFilter::All), 3u);
    // Event 2 is Completed, yet the Win filter does not count it.
    EXPECT_EQ(controller->Processor()->GetFinishedEventsCount(events_core::EventFinishFilter::Win), 0u);
    // An empty list removes the last two events, and the count then comes from the cache alone.
    SetEvents({});
    // Finished 1 is Disappeared now, Completed 2 left the configuration.
    EXPECT_EQ(controller->Processor()->GetFinishedEventsCount(events_core::EventFinishFilter::All), 2u);
    // The list of cached events is present but empty, whereas GetEventsInfos gives no value at all
    // when there are no events.
    EXPECT_EQ(controller->GetCachedEvents(), std::optional<std::vector<std::uint32_t>>(std::vector<std::uint32_t>{}));
    EXPECT_FALSE(controller->Processor()->GetEventsInfos());
}

}  // namespace
}  // namespace event_preparation::testing
