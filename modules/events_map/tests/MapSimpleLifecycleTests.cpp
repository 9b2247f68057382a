// A map event's road from a configuration entry to its end: waiting, launch by its packages,
// finish by time-out or completion, the finish popup and termination, and the module lists.
#include <thread>

#include "modules/events_map/tests/MapSimpleTestFixture.hpp"

namespace events_map::maptest {
namespace {

namespace F = MapSimpleEventFlags;

class MapLifecycle : public MapEventFixture {};

TEST_F(MapLifecycle, WaitsThenLaunchesWithTheBannerAndOpensFullUiWithAllFourPackages) {
    // Config without a length gives seven days, which the finish date at the end of this test
    // relies on.
    controller->SetEvents(std::vector{Config(42)});
    auto ev = Event(42);
    ASSERT_NE(ev, nullptr);
    EXPECT_EQ(ev->GeneralState(), MapSimpleGeneralState::Idle);
    EXPECT_EQ(ev->StartDate(), Unix(kStart)) << "no start condition: reached at once, at now";
    EXPECT_TRUE(ev->MetaData().HasFlag(F::ConditionsPassed));
    EXPECT_EQ(States(), (std::vector<std::string>{"new", "wait", "wait"}));

    int launched = 0;
    // The connection is declared after the counter that its handler writes to, so it is destroyed
    // first and the handler can't outlive the counter. The condition adds 1 only for this type and
    // this id.
    base::ScopedConnection onLaunch = controller->Processor().EventLaunched.Connect(
        [&](std::uint32_t type, std::uint32_t id, std::uint32_t) { launched += type == 108 && id == 42; });
    int fullUi = 0;
    base::ScopedConnection onFull = ev->CanShowFullUi.Connect([&] { ++fullUi; });

    // The banner package alone is enough to make the event Active and announce it. The full UI has
    // to wait for the other three.
    RegisterBanner(*ev);
    EXPECT_EQ(ev->GeneralState(), MapSimpleGeneralState::Active);
    EXPECT_TRUE(ev->IsCanShowBanner());
    EXPECT_FALSE(ev->IsCanShowFullUi());
    EXPECT_EQ(analytics.capture->Named("lo_start").size(), 1u);
    ASSERT_EQ(banner->shows.size(), 1u);
    EXPECT_EQ(banner->shows[0].EventId, 42u);
    EXPECT_EQ(banner->shows[0].StartDate, Unix(kStart));
    EXPECT_EQ(launched, 1);

    // An empty bundle and null handles are accepted as a registration here. What counts for the
    // full UI is that each of the four packages has been registered, not what it holds.
    ev->PackagesRegistrar().RegisterResources(MapSimpleEventBundleData{}, nullptr, nullptr, nullptr);
    ev->PackagesRegistrar().RegisterLocalization(nullptr);
    EXPECT_EQ(fullUi, 0);
    // The fourth package completes the set, whichever it is. From here CanShowFullUi fires, the
    // state "active" is reported and the launch is announced a second time, but lo_start stays a
    // single report for the whole life of the event.
    ev->PackagesRegistrar().RegisterLevels(Balance({3, 2}), false, 0);
    EXPECT_EQ(fullUi, 1);
    EXPECT_TRUE(ev->IsCanShowFullUi());
    EXPECT_EQ(States().back(), "active");
    EXPECT_EQ(banner->shows.size(), 2u) << "announced again with the full UI";
    EXPECT_EQ(launched, 2);
    EXPECT_EQ(analytics.capture->Named("lo_start").size(), 1u) << "started once";

    // A repeated registration does not raise the full UI again.
    ev->PackagesRegistrar().RegisterLocalization(nullptr);
    EXPECT_EQ(fullUi, 1);

    const auto infos = controller->Processor().GetEventsInfos();
    ASSERT_TRUE(infos && infos->size() == 1);
    EXPECT_EQ((*infos)[0].EventTypeId, 108u);
    // An event's end is its start plus its length, here seven days of 86400 seconds.
    EXPECT_EQ((*infos)[0].FinishDateUnixSec, Unix(kStart) + 7 * 86400);
}

TEST_F(MapLifecycle, TimeOutWithTheBannerSeenRequestsTheLosePopupThenTerminatesAfterTheBannerHides) {
    controller->SetEvents(std::vector{Config(42, 3600)});
    auto ev = Event(42);
    RegisterAll(*ev);
    // The banner is seen while all packages are registered, so both flags are set. A seen banner
    // is what later earns the event a finish popup instead of a silent removal.
    ev->OnBannerShown("standard");
    EXPECT_TRUE(ev->MetaData().HasFlag(F::BannerShown | F::BannerShownWithReadyResources));

    // One second past the length of 3600, so the event is over whether or not the end itself still
    // belongs to the run.
    Step(3601s);
    EXPECT_EQ(ev->GeneralState(), MapSimpleGeneralState::Finished);
    EXPECT_EQ(ev->MetaData().FinishReasonEnum(), MapSimpleFinishReason::Timeout);
    EXPECT_EQ(Finishes(), (std::vector<std::string>{"time"}));
    EXPECT_EQ(States().back(), "time_out");
    EXPECT_EQ(ui->popupRequests, (std::vector<std::uint32_t>{42}));
    EXPECT_FALSE(controller->Processor().GetEventsInfos()->size()) << "a finished event offers no play info";

    ASSERT_TRUE(ev->TryShowFinishPopupFromStartScreen({}));
    EXPECT_FALSE(ui->lastWin);
    // The test plays the screen's part. TryShowFinishPopupFromStartScreen only hands over the
    // callbacks, and the popup counts as shown once onOpen has run. At that moment the event also
    // enters the pre-removed list, before the player has closed anything.
    ui->onOpen();
    EXPECT_TRUE(ev->MetaData().HasFlag(F::FinishPopupShown));
    EXPECT_EQ(controller->CommonData().CommonData().PreRemovedEvents->size(), 1u);
    EXPECT_FALSE(ev->TryShowFinishPopupFromStartScreen({})) << "shown once";
    // Closing the popup asks the banner to hide but does not end the event yet. Termination waits
    // for OnBannerHide, so the event stays in the processor until then.
    ui->onClosed();
    EXPECT_EQ(banner->hides, (std::vector<std::uint32_t>{42}));

    int finished = 0;
    // Connected only now, so the count covers the termination alone and nothing announced at the
    // time-out.
    base::ScopedConnection onFinished =
        controller->Processor().EventFinished.Connect([&](std::uint32_t, std::uint32_t, std::uint32_t) { ++finished; });
    ev->OnBannerHide();
    EXPECT_EQ(finished, 1);
    // The test's own shared pointer keeps the object alive, so it can still be asked after the
    // processor has let it go.
    EXPECT_TRUE(ev->IsTerminated());
    EXPECT_EQ(Event(42), nullptr) << "left the processor";
    const auto& done = *controller->CommonData().FinishData().FinishedEvents;
    ASSERT_EQ(done.size(), 1u);
    EXPECT_TRUE(done[0].HasFlag(F::BannerDisappearShown));
    // Termination moves the event from the pre-removed list to the finished one, so it is not left
    // in both.
    EXPECT_TRUE(controller->CommonData().CommonData().PreRemovedEvents->empty());
}

TEST_F(MapLifecycle, CompletingTheLastLevelWinsAndOverridesAnEarlierTimeOut) {
    controller->SetEvents(std::vector{Config(42, 3600)});
    auto ev = Event(42);
    // One stage of two levels, so the first late win leaves the time-out in place and only the
    // second changes the outcome.
    RegisterAll(*ev, Balance({2}));
    ev->OnBannerShown(std::nullopt);
    Step(3601s);
    ASSERT_EQ(ev->MetaData().FinishReasonEnum(), MapSimpleFinishReason::Timeout);

    // The level the player was in when the time ran out still counts.
    events_core::EventPlayRequest request;
    request.EventType = 108;
    request.EventId = 42;
    controller->Levels().EventLevelCompleted(request, 30, std::nullopt);
    EXPECT_EQ(ev->MetaData().FinishReasonEnum(), MapSimpleFinishReason::Timeout) << "one level of two";
    controller->Levels().EventLevelCompleted(request, 30, std::nullopt);
    EXPECT_EQ(ev->MetaData().FinishReasonEnum(), MapSimpleFinishReason::Complete);
    // The win does not replace the earlier finish report. Both are sent, in the order they
    // happened.
    EXPECT_EQ(Finishes(), (std::vector<std::string>{"time", "win"}));
    EXPECT_EQ(States().back(), "completed");
    ASSERT_TRUE(ev->TryShowFinishPopupFromStartScreen({}));
    EXPECT_TRUE(ui->lastWin) << "the win popup";
}

TEST_F(MapLifecycle, AnEventOverWhileClosedAndNeverSeenIsDroppedAtStart) {
    controller->SetEvents(std::vector{Config(42, 3600)});
    RegisterAll(*Event(42));
    // No banner was shown before the restart, and that is the difference from the next test: an
    // event nobody has seen needs no popup and goes straight to the finished list.
    Restart();
    clock.Step(2h);
    // Cleared after the restart, so the lists below hold only what the new start reports.
    analytics.capture->sent.clear();
    controller->SetEvents(std::vector{Config(42, 3600)});
    EXPECT_EQ(Event(42), nullptr);
    EXPECT_TRUE(ui->popupRequests.empty());
    EXPECT_EQ(Finishes(), (std::vector<std::string>{"time"}));
    EXPECT_EQ(States(), (std::vector<std::string>{"time_out"}));
    ASSERT_EQ(controller->CommonData().FinishData().FinishedEvents->size(), 1u);
    EXPECT_TRUE(controller->CommonData().GetCachedEvents().empty());
}

TEST_F(MapLifecycle, MoreThanTwoDaysAfterTheFinishTheEventIsTerminatedAtStart) {
    controller->SetEvents(std::vector{Config(42, 3600)});
    auto ev = Event(42);
    RegisterAll(*ev);
    ev->OnBannerShown(std::nullopt);
    Restart();
    // The first 3600 seconds bring the event to its end and 172801 is two days plus one second,
    // just over the limit after which it is terminated instead of waiting for its popup.
    clock.Step(3600s + 172801s);
    analytics.capture->sent.clear();
    controller->SetEvents(std::vector{Config(42, 3600)});
    EXPECT_EQ(Event(42), nullptr);
    // The order is part of the check: the termination is reported before the time-out that is
    // found at the same start.
    EXPECT_EQ(States(), (std::vector<std::string>{"terminated", "time_out"}));
    EXPECT_EQ(Finishes(), (std::vector<std::string>{"time"}));
    const auto& done = *controller->CommonData().FinishData().FinishedEvents;
    ASSERT_EQ(done.size(), 1u);
    EXPECT_TRUE(done[0].HasFlag(F::Terminated));
}

TEST_F(MapLifecycle, ADateLocalStartMakesThatDateTheStartEvenWhenReachedLater) {
    auto config = Config(42, 86400);
    // One hour before the present. The start is set to this moment and not to now, so 23 of the 24
    // hours remain.
    const std::uint32_t startAt = Unix(kStart) - 3600;
    config.Meta.StartConditions = std::map<std::uint32_t, std::uint32_t>{{1, startAt}};
    controller->SetEvents(std::vector{config});
    auto ev = Event(42);
    EXPECT_EQ(ev->StartDate(), startAt);
    EXPECT_EQ(ev->FinishDate(), std::uint64_t{startAt} + 86400) << "the visible run is shorter";
}

TEST_F(MapLifecycle, ADurationChangeAppliesWhileIdleButNotOnceActive) {
    auto config = Config(42, 86400);
    // Keeps event 42 Idle, the one state in this test in which a new length is still taken over.
    config.Meta.StartConditions = std::map<std::uint32_t, std::uint32_t>{{100, 0}};  // never reached
    controller->SetEvents(std::vector{config});
    config.Meta.DurationSec = 2 * 86400;
    controller->SetEvents(std::vector{config});
    EXPECT_EQ(Event(42)->MetaData().Duration, 2u * 86400);

    auto other = Config(43, 86400);
    // Both entries are sent, since leaving 42 out would mark it as vanished.
    controller->SetEvents(std::vector{config, other});
    // The banner makes 43 Active and so fixes its length: the five days sent next are ignored and
    // it stays at 86400 seconds.
    RegisterBanner(*Event(43));
    other.Meta.DurationSec = 5 * 86400;
    controller->SetEvents(std::vector{config, other});
    EXPECT_EQ(Event(43)->MetaData().Duration, 86400u);
}

TEST_F(MapLifecycle, ADisappearedEntryIsPreRemovedDeletedAtTheNextStartOrRestoredWithItsProgress) {
    controller->SetEvents(std::vector{Config(42), Config(43)});
    auto ev = Event(42);
    RegisterAll(*ev);
    events_core::EventPlayRequest request;
    request.EventType = 108;
    request.EventId = 42;
    controller->Levels().EventLevelCompleted(request, 20, std::nullopt);

    analytics.capture->sent.clear();
    // The new configuration no longer names 42. The event is marked and put on the pre-removed
    // list, but its object stays until the next start, so the player isn't thrown out of a running
    // event.
    controller->SetEvents(std::vector{Config(43)});
    EXPECT_EQ(States(), (std::vector<std::string>{"disappeared"}));
    const auto& pre = *controller->CommonData().CommonData().PreRemovedEvents;
    ASSERT_EQ(pre.size(), 1u);
    EXPECT_EQ(pre[0].EventId, 42u);
    EXPECT_TRUE(pre[0].HasFlag(F::RemovedFromConfig));
    EXPECT_NE(Event(42), nullptr) << "it keeps running in this run";

    // It comes back before the next start: restored, with its progress.
    controller->SetEvents(std::vector{Config(42), Config(43)});
    EXPECT_TRUE(controller->CommonData().CommonData().PreRemovedEvents->empty());
    EXPECT_FALSE(controller->CommonData().GetCachedEvents()[1].HasFlag(F::RemovedFromConfig));
    Restart();
    controller->SetEvents(std::vector{Config(42), Config(43)});
    // The level won before the entry vanished is still counted, so neither the removal nor the
    // return has reset the stored position.
    EXPECT_EQ(Event(42)->Progress().CurrentLevelIndexGlobal(), 1u);

    // It vanishes again and the app restarts: finished for good.
    controller->SetEvents(std::vector{Config(43)});
    // The restart is what makes the removal final. The entry leaves the pre-removed list and joins
    // the finished events before any new configuration arrives.
    Restart();
    EXPECT_TRUE(controller->CommonData().CommonData().PreRemovedEvents->empty());
    ASSERT_EQ(controller->CommonData().FinishData().FinishedEvents->size(), 1u);
    EXPECT_EQ(controller->CommonData().GetFinishedCount(false), 1u);
    // With true only won events are counted, so one that ended by removal is in the first count
    // and not in this one.
    EXPECT_EQ(controller->CommonData().GetFinishedCount(true), 0u);
    controller->SetEvents(std::vector{Config(42), Config(43)});
    EXPECT_NE(Event(42), nullptr) << "a returning entry finished by removal is restored";
}

TEST_F(MapLifecycle, TheFinishedCountNamesAnIdOnce) {
    controller->SetEvents(std::vector{Config(42, 3600)});
    auto ev = Event(42);
    // A single level, so one win completes the event and its finish counts as a win.
    RegisterAll(*ev, Balance({1}));
    ev->OnBannerShown(std::nullopt);
    events_core::EventPlayRequest request;
    request.EventType = 108;
    request.EventId = 42;
    controller->Levels().EventLevelCompleted(request, 5, std::nullopt);
    ASSERT_TRUE(ev->TryShowFinishPopupFromStartScreen({}));
    ui->onOpen();
    // The same id terminated a second time must not be listed twice.
    MapSimpleEventMetaData copy = ev->MetaData();
    controller->TerminateEvent(copy);
    controller->TerminateEvent(copy);
    EXPECT_EQ(controller->CommonData().FinishData().FinishedEvents->size(), 1u);
    EXPECT_EQ(controller->CommonData().GetFinishedCount(true), 1u);
    EXPECT_EQ(controller->Processor().GetFinishedEventsCount(events_core::EventFinishFilter::Win), 1u);
}

TEST_F(MapLifecycle, AFinishedEventWithoutItsPackagesAtStartIsDroppedWithoutPopup) {
    controller->SetEvents(std::vector{Config(42, 3600)});
    auto ev = Event(42);
    RegisterAll(*ev);
    ev->OnBannerShown(std::nullopt);
    Step(3601s);
    ASSERT_EQ(ev->GeneralState(), MapSimpleGeneralState::Finished);
    Restart();
    // The time-out before the restart already asked for a popup. Without clearing, that old
    // request would hide whether the new start asks for one.
    ui->popupRequests.clear();
    // No package set without the framework's package store: nothing is downloaded.
    controller->SetEvents(std::vector{Config(42, 3600)});
    EXPECT_EQ(Event(42), nullptr);
    EXPECT_TRUE(ui->popupRequests.empty());
}

TEST_F(MapLifecycle, SegmentsOutsideAByteCountAsTheUniversalBalance) {
    struct Case {
        int game;
        std::uint8_t stored;
    };
    // -1 and 1000 tell a range check from a plain cast to a byte, which would turn them into 255
    // and 232. 256 gives 0 either way, and 255 is the largest value kept as it is.
    for (const Case c : {Case{3, 3}, Case{255, 255}, Case{256, 0}, Case{-1, 0}, Case{1000, 0}}) {
        levels->segment = c.game;
        EXPECT_EQ(controller->GetSegment(), c.stored) << c.game;
    }
}

}  // namespace
}  // namespace events_map::maptest
