// The postcard event's states on a test clock: launches, finishes, teardown and time boundaries.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/core/Application.hpp"
#include "modules/events_core/tests/EventsCoreTestSupport.hpp"
#include "modules/events_postcard/Data/SubControllerCommonData.hpp"
#include "modules/events_postcard/Event/PostcardEvent.hpp"
#include "modules/events_postcard/PostcardController.hpp"
#include "modules/events_postcard/tests/PostcardTestSupport.hpp"
#include "modules/wrappers/Testing/FakeZellUtils.hpp"

namespace events_postcard {
namespace {

namespace fs = std::filesystem;
using State = PostcardGeneralState;
using Reason = PostcardFinishReason;

constexpr std::uint32_t kDay = 86400;
constexpr std::uint32_t kGrace = 172800;

class PostcardStates : public testing::PostcardEventFixture {};

TEST_F(PostcardStates, RowsOfTheStateTable) {
    // Idle until its start date: waiting, no start date fixed.
    auto config = testing::PostcardTestConfig(1, kDay);
    config.Meta.StartConditions = std::map<std::uint32_t, std::uint32_t>{{1, now + 100}};
    auto ev = Configure(config);
    ASSERT_TRUE(ev);
    EXPECT_FALSE(Record(1).HasFlag(PostcardEventFlags::ConditionsPassed));
    EXPECT_EQ(packageLogs[1]->started, 1) << "downloads start with the event";
    EXPECT_EQ(packageLogs[1]->allowed, 0);
    // The start date comes while the app is away: dated from the condition, armed, still Idle.
    Later(150);
    EXPECT_TRUE(Record(1).HasFlag(PostcardEventFlags::ConditionsPassed));
    EXPECT_EQ(Record(1).StartDate, now - 50);
    EXPECT_TRUE(ev->StateController().IsTimeoutArmed());
    EXPECT_EQ(Record(1).GeneralStateEnum(), State::Idle);
    EXPECT_EQ(packageLogs[1]->allowed, 1);
    // The banner registers: Active, launched, banner asked for; all four: full UI.
    std::vector<std::uint32_t> launched;
    base::ScopedConnection launches = controller->Processor().EventLaunched.Connect(
        [&](std::uint32_t, std::uint32_t id, std::uint32_t) { launched.push_back(id); });
    packagesOf[1]->Register(0);
    EXPECT_EQ(Record(1).GeneralStateEnum(), State::Active);
    EXPECT_TRUE(ev->IsCanShowBanner());
    EXPECT_FALSE(ev->IsCanShowFullUi());
    EXPECT_EQ(launched, std::vector<std::uint32_t>{1});
    EXPECT_EQ(ui->Count("show banner 1 at " + std::to_string(now - 50) + " with view"), 1u);
    int fullUi = 0;
    base::ScopedConnection full = ev->CanShowFullUi.Connect([&] { ++fullUi; });
    for (int kind = 1; kind < 4; ++kind) packagesOf[1]->Register(kind);
    EXPECT_TRUE(ev->IsCanShowFullUi());
    EXPECT_EQ(fullUi, 1);
    ev->OnBannerShown(std::nullopt);
    // Timeout on the host's timer, then the last level completed: the event ends won.
    Later(kDay);
    EXPECT_EQ(Record(1).GeneralStateEnum(), State::Finished);
    EXPECT_EQ(Record(1).FinishReasonEnum(), Reason::Timeout);
    EXPECT_FALSE(ev->IsTerminated());
    EXPECT_EQ(ui->Count("pending popup"), 1u);
    progressOf[1]->Finish();
    EXPECT_EQ(Record(1).FinishReasonEnum(), Reason::Complete);
    // The finish popup pre-removes it; closing it hides the banner, whose hide tears it down.
    ASSERT_TRUE(ev->TryShowFinishPopupFromStartScreen({}));
    EXPECT_EQ(ui->calls.back(), "win g_startscreen");
    EXPECT_TRUE(controller->CommonData().CommonData().CachedEvents->empty());
    EXPECT_FALSE(ev->TryShowFinishPopupFromStartScreen({})) << "shown once";
    ui->Close();
    EXPECT_EQ(ui->calls.back(), "hide banner 1");
    EXPECT_FALSE(ev->IsTerminated());
    std::vector<std::uint32_t> finished;
    base::ScopedConnection finishes = controller->Processor().EventFinished.Connect(
        [&](std::uint32_t, std::uint32_t id, std::uint32_t) { finished.push_back(id); });
    ev->OnBannerHide();
    EXPECT_TRUE(ev->IsTerminated());
    EXPECT_TRUE(InFinished(1));
    EXPECT_FALSE(Held(1)) << "the processor lets go of a torn-down event";
    EXPECT_EQ(finished, std::vector<std::uint32_t>{1});
    EXPECT_EQ(packageLogs[1]->stopped, 1);
    EXPECT_EQ(packageLogs[1]->unregistered, 1);
    EXPECT_FALSE(ev->IsCanShowBanner());

    // Conditions reached with no time left and a banner never shown: gone without appearing.
    EXPECT_EQ(Configure(2, 0), nullptr) << "dropped inside its own initialization";
    EXPECT_TRUE(InFinished(2));
    EXPECT_EQ(Record(2).GeneralStateEnum(), State::Finished);

    // Active and complete: Finished / Complete.
    auto won = Stored(3, 1, now - 10, kDay, PostcardEventFlags::ConditionsPassed | PostcardEventFlags::BannerShown);
    packagesOf[3]->RegisterAll();
    progressOf[3]->Finish();
    EXPECT_EQ(Record(3).GeneralStateEnum(), State::Finished);
    EXPECT_EQ(Record(3).FinishReasonEnum(), Reason::Complete);

    // A banner shown once the finish popup was opened tears the event down.
    downloaded = true;
    auto popped = Stored(
        4, 2, now - kDay - 10, kDay,
        PostcardEventFlags::ConditionsPassed | PostcardEventFlags::BannerShown | PostcardEventFlags::FinishPopupShown);
    ASSERT_TRUE(popped);
    EXPECT_FALSE(popped->IsTerminated()) << "its packages are downloaded";
    popped->OnBannerShown(std::string("standard"));
    EXPECT_TRUE(popped->IsTerminated());
    EXPECT_FALSE(Held(4));
}

TEST_F(PostcardStates, TornDownEventsStayDroppedAndIgnoreLateCalls) {
    auto ev = Stored(5, 1, now - 10, 100, PostcardEventFlags::ConditionsPassed);
    auto weak = std::weak_ptr<PostcardEvent>(ev);
    ev.reset();
    // The timeout fires with the banner never shown: torn down and no longer held by anyone.
    Later(100);
    EXPECT_TRUE(InFinished(5));
    EXPECT_FALSE(Held(5));
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(controller->Processor().Events().size(), 0u);
    // The same configuration again creates no new object for a fully finished event.
    Configure(5, 100);
    EXPECT_FALSE(Held(5));
    EXPECT_EQ(events_core::EventsTimerBehaviour::Instance()->TimersCount(), 0u) << "no timer left behind";

    // A damaged running record with neither start nor duration is over for good.
    EXPECT_EQ(Stored(6, 1, 0, 0, PostcardEventFlags::ConditionsPassed | PostcardEventFlags::BannerShown), nullptr);
    EXPECT_TRUE(InFinished(6));
    EXPECT_TRUE(Record(6).HasFlag(PostcardEventFlags::Terminated));
}

TEST_F(PostcardStates, CachedEventsStartFromTheirStoredStateAndTimes) {
    const std::uint64_t shown = PostcardEventFlags::ConditionsPassed | PostcardEventFlags::BannerShown;
    struct Case {
        const char* name;
        std::uint8_t state;
        std::int64_t sinceFinish;  // now minus the finish date
        std::uint64_t flags;
        State after;
        bool terminatedFlag;
        bool tornDown;
    };
    const std::vector<Case> cases{
        {"running", 1, -100, shown, State::Active, false, false},
        {"past finish by less than 48h", 1, kGrace - 1, shown, State::Finished, false, true},
        {"past finish by 48h", 1, kGrace, shown, State::Finished, true, true},
        {"past finish by more than 48h", 1, kGrace + 100, shown, State::Finished, true, true},
        {"banner never shown", 1, 5, PostcardEventFlags::ConditionsPassed, State::Finished, false, true},
        {"finished long ago", 2, kGrace + 1, shown, State::Finished, true, true},
        {"finished lately without packages", 2, 10, shown, State::Finished, false, true},
        {"stored 5 reads as Idle", 5, -100, 0, State::Idle, false, false},
        {"finished lately with packages", 2, 10, shown, State::Finished, false, false},
        {"past finish by less than 48h with packages", 1, kGrace - 1, shown, State::Finished, false, false},
    };
    std::uint32_t id = 100;
    for (const Case& c : cases) {
        ++id;
        downloaded = std::string(c.name).ends_with("with packages");
        const std::uint32_t duration = kDay;
        const auto start = static_cast<std::uint32_t>(static_cast<std::int64_t>(now) - c.sinceFinish - duration);
        // A torn-down event is dropped inside its own initialization.
        const auto ev = Stored(id, c.state, start, duration, c.flags);
        EXPECT_EQ(ev == nullptr, c.tornDown) << c.name;
        const PostcardEventMetaData& record = Record(id);
        EXPECT_EQ(record.GeneralStateEnum(), c.after) << c.name;
        EXPECT_EQ(record.HasFlag(PostcardEventFlags::Terminated), c.terminatedFlag) << c.name;
        EXPECT_EQ(InFinished(id), c.tornDown) << c.name;
        if (c.tornDown) {
            EXPECT_EQ(packageLogs[id]->stopped, 1) << c.name << ": downloads it had started are stopped";
        } else if (c.after == State::Finished) {
            // It stays to show its finish popup once its packages are registered.
            EXPECT_EQ(packageLogs[id]->allowed, 1) << c.name;
        }
    }
    // A stored 5 is corrected on disk too.
    EXPECT_EQ(Record(108).GeneralState, 0);
}

TEST_F(PostcardStates, TimesNeverWrapAndAClockSetBackKeepsTheEventRunning) {
    struct Case {
        const char* name;
        std::uint32_t start;
        std::uint32_t duration;
        std::uint64_t finish;
    };
    const std::vector<Case> cases{
        {"across a month end", 1706659200 /* 2024-01-31 00:00 */, kDay, 1706745600 /* 2024-02-01 */},
        {"into 2024-02-29", 1709078400 /* 2024-02-28 */, kDay, 1709164800},
        {"past 2024-02-29", 1709164800 /* 2024-02-29 */, kDay, 1709251200 /* 2024-03-01 */},
        {"at the top of the range", UINT32_MAX - 10, 100, std::uint64_t{UINT32_MAX} + 90},
    };
    for (const Case& c : cases) {
        PostcardEventMetaData meta;
        meta.StartDate = c.start;
        meta.Duration = c.duration;
        EXPECT_EQ(PostcardEventTimes::FinishDate(meta), c.finish) << c.name;
        EXPECT_EQ(PostcardEventTimes::TerminationTime(meta), c.finish + kGrace) << c.name;
        EXPECT_GT(PostcardEventTimes::TerminationTime(meta), c.start) << c.name;
    }
    PostcardEventMetaData top;
    top.StartDate = UINT32_MAX;
    top.Duration = UINT32_MAX;
    EXPECT_EQ(PostcardEventTimes::ToU32(PostcardEventTimes::TerminationTime(top)), UINT32_MAX);

    // An event near the top of the range is not taken as long over.
    SetNow(UINT32_MAX - 5);
    auto high = Stored(7, 1, UINT32_MAX - 10, 100, PostcardEventFlags::ConditionsPassed);
    EXPECT_EQ(Record(7).GeneralStateEnum(), State::Active);
    EXPECT_TRUE(high->StateController().IsTimeoutArmed());

    // The clock goes back a day: still running, still armed; its time comes later.
    SetNow(1'700'000'000);
    auto ev = Stored(8, 1, now - 100, 1000, PostcardEventFlags::ConditionsPassed | PostcardEventFlags::BannerShown);
    SetNow(now - kDay);
    testing::PostcardClockAndEngine::ComeBack();
    EXPECT_EQ(Record(8).GeneralStateEnum(), State::Active);
    EXPECT_TRUE(ev->StateController().IsTimeoutArmed());
    Later(kDay + 899);
    EXPECT_EQ(Record(8).GeneralStateEnum(), State::Active) << "a second before its finish";
    Later(1);
    EXPECT_EQ(Record(8).GeneralStateEnum(), State::Finished);
    EXPECT_EQ(Record(8).FinishReasonEnum(), Reason::Timeout);
}

}  // namespace
}  // namespace events_postcard
