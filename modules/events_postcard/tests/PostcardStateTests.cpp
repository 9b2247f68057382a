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
#include "modules/wrappers/Testing/FakeZellUtils.hpp"

namespace events_postcard {
namespace {

namespace fs = std::filesystem;
using State = PostcardGeneralState;
using Reason = PostcardFinishReason;

constexpr std::uint32_t kDay = 86400;
constexpr std::uint32_t kGrace = 172800;

events_core::MasterConfigEvent StateConfig(std::uint32_t id, std::uint32_t duration) {
    events_core::MasterConfigEvent config;
    config.Meta.EventType = 107;
    config.Meta.EventId = id;
    config.Meta.AnalyticsId = "s" + std::to_string(id);
    config.Meta.DurationSec = duration;
    config.Awards = std::vector<events_core::MasterConfigEventAward>{{5, 1}};
    config.Packages.emplace();
    for (std::uint32_t type = 1; type <= 4; ++type) config.Packages->push_back({type, type, 1, 1, "p", 0});
    return config;
}

class PostcardStates : public ::testing::Test {
protected:
    void SetUp() override {
        static int serial = 0;
        profile_ = fs::temp_directory_path() /
                   ("events-postcard-states-" + std::to_string(getpid()) + "-" + std::to_string(++serial));
        engine::Application::SetProfileDirectory(profile_);
        ResetPostcardProvidersForTests();
        localdatastorage::LocalStorageEnvironment environment;
        environment.mainThreadScheduler = mainQueue;
        environment.persistentDataPath = profile_.string();
        storage = std::make_shared<localdatastorage::LocalStorage>(localdatastorage::LocalStorageConfig::Create(2),
                                                                   std::make_shared<wrappers::testing::FakeZellUtils>(),
                                                                   std::move(environment));
        PostcardControllerInitializationData data;
        data.AppController = app;
        data.LocalStorage = storage;
        controller = std::make_shared<PostcardController>(std::move(data), [this] { return now; });
        bool clear = false;
        controller->Initialize(events_core::EventInitializationData{}, clear);
    }
    void TearDown() override {
        controller.reset();
        ResetPostcardProvidersForTests();
        storage.reset();
        mainQueue->RunPending();
        std::error_code error;
        for (int quiet = 0, attempt = 0; quiet < 3 && attempt < 100; ++attempt) {
            quiet = fs::exists(profile_, error) ? 0 : quiet + 1;
            fs::remove_all(profile_, error);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // A stored record of event `id` as an earlier session left it, then the configuration.
    std::shared_ptr<PostcardEvent> Stored(std::uint32_t id, std::uint8_t state, std::uint32_t start,
                                          std::uint32_t duration, std::uint64_t flags) {
        PostcardEventMetaData meta;
        meta.EventId = id;
        meta.AnalyticsId = "s" + std::to_string(id);
        meta.GeneralState = state;
        meta.StartDate = start;
        meta.Duration = duration;
        meta.Flags = flags;
        meta.PackagesData.emplace();
        controller->CommonData().GetCachedEvents().push_back(meta);
        return Configure(id, duration);
    }
    std::shared_ptr<PostcardEvent> Configure(std::uint32_t id, std::uint32_t duration) {
        controller->SetEvents(std::vector<events_core::MasterConfigEvent>{StateConfig(id, duration)});
        return controller->Processor().GetEvent(id);
    }
    const PostcardEventMetaData& Record(std::uint32_t id) { return *controller->CommonData().FindMeta(id); }
    bool InFinished(std::uint32_t id) {
        for (const auto& m : *controller->CommonData().FinishData().FinishedEvents)
            if (m.EventId == id) return true;
        return false;
    }

    std::uint32_t now = 1'700'000'000;
    events_core::livetest::LiveScopedAnalytics analytics;
    std::shared_ptr<base::ManualScheduler> mainQueue = std::make_shared<base::ManualScheduler>();
    std::shared_ptr<localdatastorage::LocalStorage> storage;
    std::shared_ptr<events_core::livetest::LiveAppController> app =
        std::make_shared<events_core::livetest::LiveAppController>();
    std::shared_ptr<PostcardController> controller;

private:
    fs::path profile_;
};

TEST_F(PostcardStates, RowsOfTheStateTable) {
    // Idle, conditions reached, finish ahead: dated and armed, still Idle.
    auto ev = Configure(1, kDay);
    ASSERT_TRUE(ev);
    auto& sc = ev->StateController();
    sc.OnConditionsReached();
    EXPECT_TRUE(Record(1).HasFlag(PostcardEventFlags::ConditionsPassed));
    EXPECT_EQ(Record(1).StartDate, now);
    EXPECT_TRUE(sc.IsTimeoutArmed());
    EXPECT_EQ(Record(1).GeneralStateEnum(), State::Idle);
    // The banner registers: Active; all four: full UI.
    sc.TryLaunch(true, false);
    EXPECT_EQ(Record(1).GeneralStateEnum(), State::Active);
    EXPECT_TRUE(ev->IsCanShowBanner());
    EXPECT_FALSE(ev->IsCanShowFullUi());
    sc.TryLaunch(true, true);
    EXPECT_TRUE(ev->IsCanShowFullUi());
    sc.OnBannerShown();
    // Timeout, then the last level completed: the event ends won.
    now += kDay;
    sc.CheckTimers();
    EXPECT_EQ(Record(1).GeneralStateEnum(), State::Finished);
    EXPECT_EQ(Record(1).FinishReasonEnum(), Reason::Timeout);
    EXPECT_FALSE(sc.IsTerminated());
    sc.OnFinishReached(Reason::Complete);
    EXPECT_EQ(Record(1).FinishReasonEnum(), Reason::Complete);
    // The finish popup pre-removes it; its banner shown afterwards tears it down.
    sc.OnFinishPopupOpen();
    EXPECT_TRUE(controller->CommonData().CommonData().CachedEvents->empty());
    sc.OnBannerShown();
    EXPECT_TRUE(sc.IsTerminated());
    EXPECT_TRUE(InFinished(1));

    // Conditions reached with no time left and a banner never shown: gone without appearing.
    auto late = Configure(2, 0);
    late->StateController().OnConditionsReached();
    EXPECT_TRUE(late->StateController().IsTerminated());
    EXPECT_TRUE(InFinished(2));
    EXPECT_EQ(Record(2).GeneralStateEnum(), State::Finished);

    // Active and complete: Finished / Complete.
    auto won = Stored(3, 1, now - 10, kDay, PostcardEventFlags::ConditionsPassed | PostcardEventFlags::BannerShown);
    won->StateController().OnFinishReached(Reason::Complete);
    EXPECT_EQ(Record(3).FinishReasonEnum(), Reason::Complete);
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
    };
    std::uint32_t id = 100;
    for (const Case& c : cases) {
        ++id;
        const std::uint32_t duration = kDay;
        const auto start = static_cast<std::uint32_t>(static_cast<std::int64_t>(now) - c.sinceFinish - duration);
        auto ev = Stored(id, c.state, start, duration, c.flags);
        ASSERT_TRUE(ev) << c.name;
        const PostcardEventMetaData& record = Record(id);
        EXPECT_EQ(record.GeneralStateEnum(), c.after) << c.name;
        EXPECT_EQ(record.HasFlag(PostcardEventFlags::Terminated), c.terminatedFlag) << c.name;
        EXPECT_EQ(ev->StateController().IsTerminated(), c.tornDown) << c.name;
        EXPECT_EQ(InFinished(id), c.tornDown) << c.name;
    }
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
    now = UINT32_MAX - 5;
    auto high = Stored(7, 1, UINT32_MAX - 10, 100, PostcardEventFlags::ConditionsPassed);
    EXPECT_EQ(Record(7).GeneralStateEnum(), State::Active);
    EXPECT_TRUE(high->StateController().IsTimeoutArmed());

    // The clock goes back a day: still running, still armed; its time comes later.
    now = 1'700'000'000;
    auto ev = Stored(8, 1, now - 100, 1000, PostcardEventFlags::ConditionsPassed | PostcardEventFlags::BannerShown);
    now -= kDay;
    ev->StateController().CheckTimers();
    EXPECT_EQ(Record(8).GeneralStateEnum(), State::Active);
    EXPECT_TRUE(ev->StateController().IsTimeoutArmed());
    now += kDay + 900;
    ev->StateController().CheckTimers();
    EXPECT_EQ(Record(8).GeneralStateEnum(), State::Finished);
    EXPECT_EQ(Record(8).FinishReasonEnum(), Reason::Timeout);
}

}  // namespace
}  // namespace events_postcard
