/*
 * Gives event tests a whole preparation controller that runs without a display, on a clock the
 * test moves and a storage in its own folder. The free functions build balances and
 * configurations; the fixture wires the framework's sub-controllers, the storage and the
 * controller together. A test normally calls Start, then SetEvents, and moves time with Step. File
 * work runs on workers and its results wait in a manual queue until Drain runs them, while Restart
 * saves everything and reads it back through a new storage.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Debug.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/testing/ScratchProfile.hpp"
#include "modules/core/Utils/QTime.hpp"
#include "modules/event_preparation/EventPreparationController.hpp"
#include "modules/event_preparation/tests/TrackedWorkers.hpp"
#include "modules/events_core/Core/_SubControllers/Awards/SubControllerAwards.hpp"
#include "modules/events_core/Core/_SubControllers/Client/SubControllerClient.hpp"
#include "modules/events_core/tests/EventsCoreTestSupport.hpp"
#include "modules/serializer/GeneratedCode.hpp"
#include "modules/wrappers/Testing/FakeConfigController.hpp"
#include "modules/wrappers/Testing/FakeZellUtils.hpp"

namespace event_preparation::testing {

using namespace std::chrono_literals;
using core::QTime;

// 2026-05-10 09:00 on the app clock (the zone offset is 0, so local and UTC agree).
inline constexpr QTime::UtcTime kPreparationStart{std::chrono::sys_days{std::chrono::year(2026) / 5 / 10} + 9h};

// Reads the app clock, so within the fixture it follows the test clock and not the machine's time.
inline std::uint32_t NowSec() { return events_core::DateTimeExt::ToUnixTimestamp(QTime::Now()); }

// A levels adapter that answers the segment the test sets.
class PreparationSegmentAdapter final : public events_core::IEventsAdapterLevels {
public:
    // Set this before the code under test asks for the segment; GetSegment returns whatever it
    // holds at that moment.
    int segment = 0;
    std::uint32_t CompletedLevelsCount() const override { return 0; }
    int GetSegment() override { return segment; }
    int GetSegmentationParameter(std::uint32_t) override { return 0; }
    void RequestLevelStart(const events_core::EventPlayRequest&) override {}
};

// A segment of `count` levels "L1".."Ln"; the levels in `rewards` (1-based) close a reward group,
// and the last level always does.
inline SegmentBalance MakeSegment(int count, std::vector<int> rewards = {}, bool withIds = true) {
    // For example, MakeSegment(5, {2}) gives L1 to L5 with "item2" on the second level and "item5"
    // on the last. A count of 0 gives a list that is present but empty, and withIds = false leaves
    // levelId at its default.
    SegmentBalance segment;
    segment.balance = std::vector<LevelBalance>{};
    for (int i = 1; i <= count; ++i) {
        LevelBalance level;
        if (withIds) level.levelId = "L" + std::to_string(i);
        level.difficulty = static_cast<std::uint32_t>(i);
        if (i == count || std::find(rewards.begin(), rewards.end(), i) != rewards.end())
            level.showItemIds = ItemIds(std::vector<std::optional<std::string>>{"item" + std::to_string(i)});
        segment.balance->push_back(level);
    }
    return segment;
}

// Sets just the two modes; the rest of the balance keeps its defaults.
inline EventBalance MakeBalance(std::uint8_t levelsMode = 0, std::uint8_t finishMode = 0) {
    EventBalance balance;
    balance.levelsMode = levelsMode;
    balance.finishEventMode = finishMode;
    return balance;
}

// A configured event of type 101: three packages, awards, a specific configuration.
inline events_core::MasterConfigEvent MakeConfig(std::uint32_t id, std::uint32_t durationSec = 7 * 86400,
                                                 std::optional<std::map<std::uint32_t, std::uint32_t>> conditions = {},
                                                 std::vector<std::pair<std::uint32_t, std::uint32_t>> awards = {
                                                     {9001, 1}}) {
    events_core::MasterConfigEvent config;
    config.Meta.EventType = 101;
    config.Meta.EventId = id;
    config.Meta.UpdatedAtUnix = 1;
    config.Meta.AnalyticsId = "holiday_" + std::to_string(id);
    config.Meta.DurationSec = durationSec;
    config.Meta.StartConditions = std::move(conditions);
    config.Packages = std::vector<events_core::MasterConfigEventPackage>{};
    // Types 1, 2 and 4 are made and 3 is skipped. Event 7 gets packages 71, 72 and 74; as the type
    // stays below 10, ids of different events do not collide.
    for (std::uint32_t type = 1; type <= 4; ++type) {
        if (type == 3) continue;
        events_core::MasterConfigEventPackage package;
        package.PackageType = type;
        package.PackageId = id * 10 + type;
        package.UpdatedAtUnix = 1;
        package.Url = "preparation/" + std::to_string(package.PackageId);
        config.Packages->push_back(package);
    }
    config.Awards = std::vector<events_core::MasterConfigEventAward>{};
    for (const auto& [award, value] : awards) config.Awards->push_back({award, value});
    // The specific part travels as serialized bytes, so a default one is packed here in the
    // container format.
    PreparationEventSpecificConfig specific;
    config.SpecificConfigData =
        serializer::GeneratedContainerV1<PreparationEventSpecificConfig>::SerializeContainer(specific);
    return config;
}

// A controller over a profile of this test, a headless engine with the timer host, the test
// clock, the framework's start conditions and client, and captured analytics.
class PreparationEventTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Name is virtual, and SetUp runs after construction, so a derived fixture's name picks
        // the folder. Removing it first keeps records of an earlier run out of this one.
        profile_ = engine::testing::TestFolderPath("event-preparation-" + std::string(Name()));
        std::filesystem::remove_all(profile_);
        engine::Application::SetProfileDirectory(profile_);
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        // Silences the log during the test; the earlier sink is kept and put back in TearDown.
        previousSink_ = engine::Debug::SetSink([](engine::LogType, std::string_view) {});
        engine::SceneManager::Register("Main", [] {});
        engine::SceneManager::LoadScene("Main");
        engine::Engine::Frame(1.0f / 60.0f);
        NewStorage();
        // These live in core_ and are handed to each controller that Start makes without its own
        // data, so they outlast a Restart.
        core_.StartConditions = std::make_shared<events_core::SubControllerStartConditions>();
        core_.StartConditions->Initialize(app, nullptr, segments);
        core_.Client = std::make_shared<events_core::SubControllerClient>();
        core_.Client->Initialize(segments);
        core_.Awards = std::make_shared<events_core::SubControllerAwards>();
    }
    void TearDown() override {
        // The controller goes first, then the cached data controllers, and only then is the queue
        // drained, so that file work they leave behind ends before the folder is deleted.
        controller.reset();
        ResetEventPreparationDataControllersForTests();
        SetEventPreparationAppController(nullptr);
        Drain();
        engine::Engine::Reset();
        engine::Engine::SetRunning(false);
        engine::Debug::SetSink(std::move(previousSink_));
        // Deleting can fail while a file is still held, so it is tried up to 100 times, 10 ms
        // apart. The error_code form does not throw on file system errors; a folder that remains
        // is removed by the next SetUp with the same name.
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::error_code error;
            std::filesystem::remove_all(profile_, error);
            if (!error && !std::filesystem::exists(profile_)) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    virtual const char* Name() const { return "event"; }

    void NewStorage() {
        // The queue, the workers and the path are the same for each storage, so Drain also covers
        // work begun by an earlier one, and a new storage finds the files it wrote.
        localdatastorage::LocalStorageEnvironment environment;
        environment.mainThreadScheduler = mainQueue;
        environment.workers = workers;
        environment.persistentDataPath = profile_.string();
        storage = std::make_shared<localdatastorage::LocalStorage>(localdatastorage::LocalStorageConfig::Create(2),
                                                                   std::make_shared<wrappers::testing::FakeZellUtils>(),
                                                                   std::move(environment));
    }
    // Runs the main queue until the storage's file work and what it handed back are all done.
    // The bound only keeps a stuck write from hanging the run.
    void Drain() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        for (;;) {
            // Results run here may start more file work, so the loop ends only when workers and
            // queue are both empty. The workers are asked first: a result posted just before they
            // went idle still shows in the count.
            mainQueue->RunPending();
            if (workers->Idle() && mainQueue->PendingCount() == 0) return;
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "the storage's file work did not finish";
                return;
            }
            (void)workers->WaitIdle(std::chrono::milliseconds(5));
        }
    }
    // A started controller; the earlier one (if any) is gone first, as at an app restart.
    EventPreparationController& Start(events_core::EventInitializationData core = {}) {
        controller.reset();
        EventPreparationControllerInitializationData data;
        data.AppController = app;
        data.ConfigController = remoteConfig;
        data.LocalStorage = storage;
        data.GameModes = {0, 2};
        data.GameModesForDefaultWidget = {{0, {0}}, {1, {0}}};
        data.GameModesForPromoWidget = {{0, {0, 2}}, {1, {2}}};
        controller = CreateEventPreparationController(std::move(data));
        bool needClear = false;
        // StartConditions alone decides: if it is empty, the whole argument is replaced by core_,
        // including any other field the caller filled in.
        if (!core.StartConditions) core = core_;
        controller->Initialize(core, needClear);
        // The reference is good until the next Start, Restart or TearDown, which drop the
        // controller.
        return *controller;
    }
    // A full restart: the records are read again from disk.
    EventPreparationController& Restart() {
        // Every record written at once, as at a stop, so the next start reads what this one left.
        if (controller) {
            for (const auto& ev : controller->Events()) {
                ev->EventData().Save();
                ev->Packages().Data().Save();
                EventConfigDataController::GetOrCreateController(*storage, ev->EventId())->Save();
            }
            controller->Processor()->Data()->Save();
        }
        // The writes must finish before the new storage is made, and the cached data controllers
        // must be gone, or the next start would reuse memory instead of reading the disk. The
        // clock, the captured analytics and the app stay as they were, and SetEvents is not called
        // again.
        controller.reset();
        Drain();
        ResetEventPreparationDataControllersForTests();
        NewStorage();
        return Start();
    }
    // Needs a controller, so Start must come first; the same holds for Event and Cached.
    void SetEvents(std::vector<events_core::MasterConfigEvent> events) { controller->SetEvents(std::move(events)); }
    PreparationEvent* Event(std::uint32_t id) const { return controller->Processor()->GetEvent(id); }
    // Gives the event a balance as the Levels package would.
    void GiveBalance(PreparationEvent& ev, SegmentBalance segment, EventBalance balance = MakeBalance()) {
        // The balance goes in before the two strategy calls, so it is already in place when they
        // run.
        ev.Packages().Data().SetBalance(std::move(balance), std::move(segment));
        ev.SetFinishEventStrategy();
        ev.SetLevelsStrategy();
    }
    // Moves the clock and lets the timer host see it.
    void Step(std::chrono::seconds by) {
        // Time jumps in one go: a step of an hour gives one timer pass, not 3600. The pass runs
        // after the clock has moved, and is left out when no timer host exists yet. The engine
        // frame is 1/60 s however long the step is.
        clock.Step(std::chrono::duration_cast<QTime::Ticks>(by));
        if (auto* host = events_core::EventsTimerBehaviour::Existing()) host->UpdatePass();
        engine::Engine::Frame(1.0f / 60.0f);
    }
    // Reads the processor's stored record, not the live event. An event with no record also
    // answers New, so New alone does not prove that a record exists.
    PreparationEventState Cached(std::uint32_t id) {
        const auto cached = controller->Processor()->Data()->GetEvent(id);
        return cached ? static_cast<PreparationEventState>(cached->state) : PreparationEventState::New;
    }
    // Collects the state of each captured "lo_state" event; one without the parameter gives "?",
    // so the list still has one entry per event sent.
    std::vector<std::string> States() const {
        std::vector<std::string> states;
        for (const auto& sent : analytics.capture->Named("lo_state")) {
            const auto found = sent.params.find("state");
            states.push_back(found == sent.params.end() ? "?" : found->get<std::string>());
        }
        return states;
    }

    // Declared first, so it is built before the other members and destroyed after them; they can
    // rely on test time all their life.
    QTime::ScopedTestClock clock{kPreparationStart};
    events_core::livetest::LiveScopedAnalytics analytics;
    std::shared_ptr<events_core::livetest::LiveAppController> app =
        std::make_shared<events_core::livetest::LiveAppController>();
    std::shared_ptr<wrappers::testing::FakeConfigController> remoteConfig =
        std::make_shared<wrappers::testing::FakeConfigController>();
    std::shared_ptr<PreparationSegmentAdapter> segments = std::make_shared<PreparationSegmentAdapter>();
    // In this fixture only Drain runs this queue, so what the storage hands back to the main
    // thread waits until a test calls Drain or Restart.
    std::shared_ptr<base::ManualScheduler> mainQueue = std::make_shared<base::ManualScheduler>();
    std::shared_ptr<TrackedWorkers> workers = std::make_shared<TrackedWorkers>();
    std::shared_ptr<localdatastorage::LocalStorage> storage;
    std::shared_ptr<EventPreparationController> controller;

private:
    events_core::EventInitializationData core_;
    std::filesystem::path profile_;
    engine::Debug::Sink previousSink_;
};

}  // namespace event_preparation::testing
