/*
 * Runs a real PostcardController over real storage while fakes stand in for an event's packages,
 * progress and screens. SetUp hands the controller factories that build the fakes for each event
 * and note them by event id, so a test can reach the ones in use. A test brings an event in with
 * Configure or Stored, drives it with Register, Finish, Close and the clock, and reads the outcome
 * from the logs, the list of UI calls and the stored record. The fakes call back into the event
 * directly, so results can be checked right after each step. Call logs are shared and outlive the
 * event, whereas the pointers to its fakes do not.
 */
#pragma once

// A headless engine and a test clock for the framework's timer host, and stand-ins for the parts
// an event is equipped with, recording what the event asks of them.
#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>
#include "engine/core/Application.hpp"
#include "engine/core/Debug.hpp"
#include "engine/core/Engine.hpp"
#include "modules/core/Utils/QTime.hpp"

#include <filesystem>
#include <map>
#include <thread>

#include "modules/events_core/Core/_CommonSubmodules/StartConditions/EventStartConditions.hpp"
#include "modules/events_core/Core/_SubControllers/Rewards/SubControllerRewards.hpp"
#include "modules/events_core/tests/EventsCoreTestSupport.hpp"
#include "modules/events_postcard/Data/SubControllerCommonData.hpp"
#include "modules/events_postcard/Event/PostcardEvent.hpp"
#include "modules/events_postcard/Event/PostcardEventParts.hpp"
#include "modules/events_postcard/PostcardController.hpp"
#include "modules/wrappers/Testing/FakeZellUtils.hpp"

namespace events_postcard::testing {

// Local time equals UTC here, so local-clock seconds read as the clock's seconds.
class PostcardClockAndEngine {
public:
    // The clock is set in the initializer list, so the engine is already on test time when it is
    // reset. The replaced log sink is kept for the destructor, and the new one swallows the
    // engine's output.
    explicit PostcardClockAndEngine(std::uint32_t now) : clock_(At(now)) {
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        previousSink_ = engine::Debug::SetSink([](engine::LogType, std::string_view) {});
    }
    // Puts the process-wide engine and log sink back for the next test. The test clock is a
    // member, so it is released after this body has run.
    ~PostcardClockAndEngine() {
        engine::Engine::Reset();
        engine::Engine::SetRunning(false);
        engine::Debug::SetSink(std::move(previousSink_));
    }
    // A copy would restore the log sink a second time.
    PostcardClockAndEngine(const PostcardClockAndEngine&) = delete;
    PostcardClockAndEngine& operator=(const PostcardClockAndEngine&) = delete;

    // Moves the clock while the app is away; its timers are checked when it comes back.
    void Set(std::uint32_t now) { clock_.Set(At(now)); }
    // The app loses focus and regains it: the timer host checks every timer at each change.
    static void ComeBack() {
        engine::Application::RaiseFocusChanged(false);
        engine::Application::RaiseFocusChanged(true);
    }

private:
    // Reads the value as whole seconds since the epoch and converts it to the clock's tick unit.
    static core::QTime::UtcTime At(std::uint32_t seconds) {
        return core::QTime::UtcTime{std::chrono::duration_cast<core::QTime::Ticks>(std::chrono::seconds{seconds})};
    }
    core::QTime::ScopedTestClock clock_;
    engine::Debug::Sink previousSink_;
};

// Four packages whose downloads and registrations a test drives.
class PostcardFakePackages final : public IPostcardEventPackages {
public:
    // Counts of the event's calls, kept apart from the packages so that a test can still read them
    // after the event and its packages are gone, for example to check that a teardown stopped the
    // downloads once.
    struct Log {
        int started = 0;
        int stopped = 0;
        int allowed = 0;
        int unregistered = 0;
        int updated = 0;
    };
    explicit PostcardFakePackages(std::shared_ptr<Log> log) : log_(std::move(log)) {}

    // Until the callbacks are wired, Register and UnregisterAll change the flags and call nobody.
    void Wire(PostcardRegistrarCallbacks callbacks) override { callbacks_ = std::move(callbacks); }
    void StartDownload() override { ++log_->started; }
    void StopDownload() override { ++log_->stopped; }
    void AllowValidations() override { ++log_->allowed; }
    // The flags are cleared before the callback, so a listener already sees nothing registered.
    // The registrar in PostcardSubControllersTests.cpp behaves differently and keeps its flags
    // after unregistering.
    void UnregisterAll() override {
        ++log_->unregistered;
        registered_ = {};
        if (callbacks_.Unregistered) callbacks_.Unregistered();
    }
    void UpdatePackages(const events_core::MasterConfigEvent&) override { ++log_->updated; }
    bool IsBannerRegistered() const override { return registered_[0]; }
    bool IsAllRegistered() const override {
        return registered_[0] && registered_[1] && registered_[2] && registered_[3];
    }
    // One switch answers for all four packages and is independent of registration, so an event can
    // be downloaded but not registered, or the reverse.
    bool IsAllDownloaded() const override { return downloaded; }
    std::array<bool, 4> Downloaded() const override { return {downloaded, downloaded, downloaded, downloaded}; }
    std::array<bool, 4> Valid() const override { return registered_; }
    std::optional<std::vector<PostcardQualityAward>> LoadPostcardSprites() override { return sprites; }

    // Registers the package of `kind` (banner 0, resources 1, levels 2, localization 3).
    void Register(int kind) {
        // The flag is set first, then the banner is handed over, and Registered comes last, so a
        // listener that asks for the state finds both in place. The kind must be 0 to 3, as it
        // indexes the array directly.
        registered_[static_cast<std::size_t>(kind)] = true;
        if (kind == 0 && callbacks_.SetBanner) callbacks_.SetBanner(banner);
        if (callbacks_.Registered) callbacks_.Registered();
    }
    // Registers the banner first and raises Registered four times; IsAllRegistered becomes true
    // just before the last one.
    void RegisterAll() {
        for (int kind = 0; kind < 4; ++kind) Register(kind);
    }
    const PostcardRegistrarCallbacks& Callbacks() const { return callbacks_; }

    bool downloaded = false;
    std::optional<std::vector<PostcardQualityAward>> sprites;
    // Not null by default, so a banner request is recorded as "with view".
    std::shared_ptr<base::Object> banner = std::make_shared<base::Object>();

private:
    std::shared_ptr<Log> log_;
    PostcardRegistrarCallbacks callbacks_;
    std::array<bool, 4> registered_{};
};

// A progress whose unwatched step and completion a test sets.
class PostcardFakeProgress final : public IPostcardEventProgress {
public:
    bool IsComplete() const override { return complete; }
    // Counts the call and raises the signal without touching `complete`, so IsComplete keeps its
    // value. Finish is the way to make both agree.
    void CompleteCall() override {
        ++completeCalls;
        Complete.Raise();
    }
    std::uint32_t OpenStageIndex() const override { return openStage; }
    std::vector<events_core::EventsReward> GetUnwatchedRewards() override { return rewards; }
    std::optional<std::uint32_t> GetUnwatchedAwardId() override { return awardId; }
    std::optional<std::uint32_t> GetUnwatchedAvatarId() override { return avatarId; }
    // Empties all that the three unwatched getters return, so asking again after a watched step
    // gives nothing until the test sets new values.
    void ApplyWatchedStep() override {
        ++watched;
        rewards.clear();
        awardId.reset();
        avatarId.reset();
    }
    // Looks at the global index alone and ignores stage and local index. With the default 4
    // levels, index 3 gives LevelNum 4 and index 4 gives nothing. The other fields keep their
    // defaults.
    std::optional<events_core::EventPlayRequest> GetPlayRequest(std::uint32_t globalIndex, std::uint32_t,
                                                                std::uint32_t) override {
        if (globalIndex >= levels) return std::nullopt;
        events_core::EventPlayRequest request;
        request.LevelNum = globalIndex + 1;
        return request;
    }
    // Keeps the number of stages only; a balance without stages counts as 0.
    void SetBalance(const PostcardEventBalanceData& balance) override {
        stagesSet = balance.Stages ? balance.Stages->size() : 0;
    }
    // The last level completes.
    void Finish() {
        // Set before the signal, so that a handler asking IsComplete gets true.
        complete = true;
        Complete.Raise();
    }

    bool complete = false;
    std::uint32_t openStage = 0;
    std::uint32_t levels = 4;
    std::vector<events_core::EventsReward> rewards;
    std::optional<std::uint32_t> awardId;
    std::optional<std::uint32_t> avatarId;
    int watched = 0;
    int completeCalls = 0;
    std::size_t stagesSet = 0;
};

// The type's screens, banners and level requests, as calls in order.
class PostcardFakeUi final : public IPostcardUi, public IPostcardBanners, public IPostcardLevels {
public:
    // The call is recorded even when the popup refuses to open. On success only the closing
    // callback is kept, for Close to run later; the other callback is not used.
    bool ShowRewardPopup(PostcardEvent&, const std::string& placement, std::optional<std::uint32_t> awardId,
                         const std::vector<events_core::EventsReward>& rewards, std::function<void()>,
                         std::function<void()> onClosed, bool, std::uint32_t) override {
        calls.push_back("reward " + placement + " award " + (awardId ? std::to_string(*awardId) : "-") + " rewards " +
                        std::to_string(rewards.size()));
        if (!opens) return false;
        pendingClose = std::move(onClosed);
        return true;
    }
    // Recorded first, as above. If the popup opens, onOpen runs at once, before onClosed is
    // stored, and the closing callback waits for Close. A refusal runs neither of them.
    bool ShowFinishPopup(PostcardEvent&, bool isWin, const std::string& placement, std::function<void()> onOpen,
                         std::function<void()> onClosed, bool) override {
        calls.push_back(std::string(isWin ? "win " : "lose ") + placement);
        if (!opens) return false;
        if (onOpen) onOpen();
        pendingClose = std::move(onClosed);
        return true;
    }
    void RequestShowPopup() override { calls.push_back("pending popup"); }
    void CloseFinishPopup(PostcardEvent&) override { calls.push_back("close finish popup"); }
    void CloseEventScreen(PostcardEvent&) override { calls.push_back("close screen"); }
    // Tests compare the whole text, so its format matters: event 1 started at 1700000100 gives
    // "show banner 1 at 1700000100 with view".
    void RequestShowBanner(std::uint32_t eventId, std::uint32_t startDate,
                           const std::shared_ptr<base::Object>& banner) override {
        calls.push_back("show banner " + std::to_string(eventId) + " at " + std::to_string(startDate) +
                        (banner ? " with view" : " without view"));
    }
    // Just records the request. The banner does not hide by itself; a test calls the event's
    // OnBannerHide when it wants that.
    void RequestHideBanner(std::uint32_t eventId) override {
        calls.push_back("hide banner " + std::to_string(eventId));
    }
    void InvokeRequestLevelStart(PostcardEvent&, events_core::EventPlayRequest request) override {
        calls.push_back("play " + std::to_string(request.LevelNum) + (request.PlayButton ? " from button" : ""));
    }
    // The open popup closes.
    void Close() {
        // The callback is taken out and the slot emptied before it runs, so a popup opened from
        // inside it can store its own callback without losing it. A second Close with nothing open
        // does nothing.
        auto close = std::move(pendingClose);
        pendingClose = {};
        if (close) close();
    }
    // Counts exact matches of the whole text, not of a part of it.
    std::size_t Count(const std::string& call) const {
        std::size_t n = 0;
        for (const auto& c : calls) n += c == call;
        return n;
    }

    // Set to false to make both popups refuse to open.
    bool opens = true;
    std::vector<std::string> calls;
    std::function<void()> pendingClose;
};

// Rewards of every type but Custom can be shown.
class PostcardFakeRewards final : public events_core::IEventsAdapterRewards {
public:
    bool CanShowReward(events_core::EventsRewardType type) override {
        return type != events_core::EventsRewardType::Custom;
    }
    void ClaimRewards(const std::vector<events_core::EventsReward>&) override {}
};

// The configuration shared by the tests. Its analytics id, "s" and the event id, is built the same
// way in Stored, so a stored record and the configuration that follows it agree.
inline events_core::MasterConfigEvent PostcardTestConfig(std::uint32_t id, std::uint32_t duration) {
    events_core::MasterConfigEvent config;
    config.Meta.EventType = 107;
    config.Meta.EventId = id;
    config.Meta.AnalyticsId = "s" + std::to_string(id);
    config.Meta.DurationSec = duration;
    config.Awards = std::vector<events_core::MasterConfigEventAward>{{5, 1}};
    // The list is optional and must exist before the loop can add the four packages to it.
    config.Packages.emplace();
    for (std::uint32_t type = 1; type <= 4; ++type) config.Packages->push_back({type, type, 1, 1, "p", 0});
    return config;
}

// A controller over a real storage in a folder of its own, on the test clock and the engine's
// timer host, with every event equipped with fake packages and progress and the fake screens.
class PostcardEventFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Together with the process id this gives each test its own folder, even when several test
        // processes run at once: the first test's name ends in "-1", the second's in "-2".
        static int serial = 0;
        profile_ = std::filesystem::temp_directory_path() /
                   ("events-postcard-events-" + std::to_string(getpid()) + "-" + std::to_string(++serial));
        engine::Application::SetProfileDirectory(profile_);
        // Clears provider state left by an earlier test in the same process, before anything here
        // can use it.
        ResetPostcardProvidersForTests();
        localdatastorage::LocalStorageEnvironment environment;
        // Work for the main thread waits in this queue until RunPending is called, which TearDown
        // does.
        environment.mainThreadScheduler = mainQueue;
        environment.persistentDataPath = profile_.string();
        storage = std::make_shared<localdatastorage::LocalStorage>(localdatastorage::LocalStorageConfig::Create(2),
                                                                   std::make_shared<wrappers::testing::FakeZellUtils>(),
                                                                   std::move(environment));
        PostcardControllerInitializationData data;
        data.AppController = app;
        data.LocalStorage = storage;
        controller = std::make_shared<PostcardController>(std::move(data));
        PostcardEventParts parts;
        parts.CreatePackages = [this](PostcardEvent& ev) {
            // Creating an event again under the same id replaces its log, so the counts start from
            // zero.
            auto packages = std::make_unique<PostcardFakePackages>(packageLogs[ev.EventId()] =
                                                                       std::make_shared<PostcardFakePackages::Log>());
            // Copied when the event is created, so a test must set `downloaded` before Configure
            // or Stored. Changing it later does not reach packages that already exist.
            packages->downloaded = downloaded;
            // Only observed here; ownership leaves with the returned pointer.
            packagesOf[ev.EventId()] = packages.get();
            return packages;
        };
        parts.CreateProgress = [this](PostcardEvent& ev) {
            auto progress = std::make_unique<PostcardFakeProgress>();
            progressOf[ev.EventId()] = progress.get();
            return progress;
        };
        // One object plays all three roles, so popups, banners and level starts land in a single
        // list and their relative order can be checked.
        parts.Ui = ui;
        parts.Banners = ui;
        parts.Levels = ui;
        // Set before Initialize and before any configuration arrives, so that events are built
        // with the fakes.
        controller->SetEventParts(std::move(parts));
        auto conditions = std::make_shared<events_core::SubControllerStartConditions>();
        conditions->Initialize(app, nullptr, nullptr);
        events_core::EventInitializationData core;
        core.StartConditions = conditions;
        core.Rewards = std::make_shared<events_core::SubControllerRewards>();
        core.Rewards->Initialize(std::make_shared<PostcardFakeRewards>());
        bool clear = false;
        controller->Initialize(core, clear);
    }
    void TearDown() override {
        // The controller goes before the storage it uses. Pending main thread work runs after both
        // are released, so what their closing queued is carried out before the folder is deleted.
        controller.reset();
        ResetPostcardProvidersForTests();
        storage.reset();
        mainQueue->RunPending();
        std::error_code error;
        // The folder may be written again after it is deleted, so the loop ends after three checks
        // in a row that do not find it. If the first removal works, that is four passes: found,
        // then absent three times. It gives up after 100 passes, about half a second of waiting,
        // and the error code keeps a failed removal from throwing.
        for (int quiet = 0, attempt = 0; quiet < 3 && attempt < 100; ++attempt) {
            quiet = std::filesystem::exists(profile_, error) ? 0 : quiet + 1;
            std::filesystem::remove_all(profile_, error);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // Keeps `now` and the test clock equal. No timers are checked here; that takes ComeBack or
    // Later.
    void SetNow(std::uint32_t value) {
        now = value;
        world.Set(value);
    }
    // The clock moves while the app is away, then the app comes back.
    void Later(std::uint32_t seconds) {
        SetNow(now + seconds);
        PostcardClockAndEngine::ComeBack();
    }
    // A stored record of event `id` as an earlier session left it, then the configuration.
    std::shared_ptr<PostcardEvent> Stored(std::uint32_t id, std::uint8_t state, std::uint32_t start,
                                          std::uint32_t duration, std::uint64_t flags) {
        // The record has to be in the cache before the configuration arrives, so that the event
        // resumes from it instead of starting fresh. The result is null if the event ends during
        // its own initialization, as one long past its finish does.
        PostcardEventMetaData meta;
        meta.EventId = id;
        meta.AnalyticsId = "s" + std::to_string(id);
        meta.GeneralState = state;
        meta.StartDate = start;
        meta.Duration = duration;
        meta.Flags = flags;
        meta.PackagesData.emplace();
        controller->CommonData().GetCachedEvents().push_back(meta);
        return Configure(PostcardTestConfig(id, duration));
    }
    // Null when the processor does not hold the event after the update, for instance because it
    // was dropped while initializing.
    std::shared_ptr<PostcardEvent> Configure(const events_core::MasterConfigEvent& config) {
        controller->SetEvents(std::vector<events_core::MasterConfigEvent>{config});
        return controller->Processor().GetEvent(config.Meta.EventId);
    }
    std::shared_ptr<PostcardEvent> Configure(std::uint32_t id, std::uint32_t duration) {
        return Configure(PostcardTestConfig(id, duration));
    }
    // The event must already have a record, as the result is dereferenced unchecked. Finished
    // events can be read this way too.
    const PostcardEventMetaData& Record(std::uint32_t id) { return *controller->CommonData().FindMeta(id); }
    bool InFinished(std::uint32_t id) {
        for (const auto& m : *controller->CommonData().FinishData().FinishedEvents)
            if (m.EventId == id) return true;
        return false;
    }
    // The processor still holds the event.
    bool Held(std::uint32_t id) { return controller->Processor().GetEvent(id) != nullptr; }

    // Must stay above `world`, which is built from it.
    std::uint32_t now = 1'700'000'000;
    // Declared ahead of the storage, app and controller, so the engine and the clock are set up
    // before them and outlive them.
    PostcardClockAndEngine world{now};
    bool downloaded = false;
    events_core::livetest::LiveScopedAnalytics analytics;
    std::shared_ptr<base::ManualScheduler> mainQueue = std::make_shared<base::ManualScheduler>();
    std::shared_ptr<localdatastorage::LocalStorage> storage;
    std::shared_ptr<events_core::livetest::LiveAppController> app =
        std::make_shared<events_core::livetest::LiveAppController>();
    std::shared_ptr<PostcardFakeUi> ui = std::make_shared<PostcardFakeUi>();
    // Valid only while the event that owns the fakes is alive. After a teardown use packageLogs,
    // which shares ownership of its counts.
    std::map<std::uint32_t, PostcardFakePackages*> packagesOf;
    std::map<std::uint32_t, std::shared_ptr<PostcardFakePackages::Log>> packageLogs;
    std::map<std::uint32_t, PostcardFakeProgress*> progressOf;
    std::shared_ptr<PostcardController> controller;

private:
    std::filesystem::path profile_;
};

}  // namespace events_postcard::testing
