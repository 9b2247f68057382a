/*
 * Runs a map event controller against a test clock, a scratch profile folder and doubles that
 * record what they are asked. SetUp prepares the engine and a scene, then Restart builds the
 * storage, the controller and the framework data around the fixture's members. Tests feed it
 * events made by Config, register packages directly with balances made by Balance, move time with
 * Step, and read the outcome from the doubles or the captured analytics. The doubles, the clock
 * and the profile folder outlive a Restart, while the storage and controller are replaced, so
 * Flush has to write the records before the old controller goes.
 */
#pragma once

// A map event type started in a test project context: real framework sub-controllers where the
// lifecycle needs them (start conditions, awards, rewards, client), the test clock, a fresh
// profile, and doubles of the screens the map event will open.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/Task.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/testing/ScratchProfile.hpp"
#include "modules/core/Utils/QTime.hpp"
#include "modules/events_core/Core/Extensions/DateTimeExt.hpp"
#include "modules/events_core/Core/_Controller/EventInitializationData.hpp"
#include "modules/events_core/Core/_SubControllers/Awards/SubControllerAwards.hpp"
#include "modules/events_core/Core/_SubControllers/Client/SubControllerClient.hpp"
#include "modules/events_core/Core/_SubControllers/Localization/SubControllerLocalization.hpp"
#include "modules/events_core/Core/_SubControllers/Packages/SubControllerPackages.hpp"
#include "modules/events_core/Core/_SubControllers/Rewards/SubControllerRewards.hpp"
#include "modules/events_core/Core/_SubControllers/Themes/SubControllerThemes.hpp"
#include "modules/events_core/Ui/Common/SubControllerUi.hpp"
#include "modules/events_core/tests/EventsCoreTestSupport.hpp"
#include "modules/events_map/MapSimple/Controller/SubControllerCommonData.hpp"
#include "modules/events_map/MapSimple/Event/MapSimpleEvent.hpp"
#include "modules/events_map/MapSimple/Levels/SubControllerLevels.hpp"
#include "modules/events_map/MapSimpleController.hpp"
#include "modules/wrappers/Testing/FakeZellUtils.hpp"

namespace events_map::maptest {

using namespace std::chrono_literals;
using core::QTime;

// Draws nothing and keeps the requests in call order, so the first entry of a list is the first
// request made.
class MapTestBanner final : public IMapSimpleBannerController {
public:
    struct Show {
        std::uint32_t EventId, StartDate;
    };
    std::vector<Show> shows;
    std::vector<std::uint32_t> hides;
    void RequestShow(std::uint32_t eventId, std::uint32_t startDate,
                     const std::shared_ptr<events_core::PackageTemplate>&) override {
        // Only the two numbers are kept; the package template is dropped, so this double does not
        // prolong its life.
        shows.push_back({eventId, startDate});
    }
    void RequestHide(std::uint32_t eventId) override { hides.push_back(eventId); }
};

// Stands in for the screens: the result flags script its answers, and the lists record the calls
// it accepted.
class MapTestUi final : public IMapSimpleUiController {
public:
    std::vector<std::uint32_t> popupRequests, opened, terminated;
    // Shared by the event screen and the finish popup, so entries of both kinds stand here in one
    // call order.
    std::vector<std::string> placements;
    // Set one to false to script a refusal. The refused call returns before recording anything, so
    // the lists hold accepted calls only.
    bool openResult = true, finishPopupResult = true;
    bool lastWin = false;
    // The finish popup's callbacks are stored and not run; a test calls them itself to play the
    // moments the popup opens and closes.
    std::function<void()> onOpen, onClosed;

    void AddSceneSettings(std::uint32_t, const MapSimpleAsset&) override {}
    void RemoveSceneSettings(std::uint32_t) override {}
    bool TryOpenEventScreen(MapSimpleEvent& ev, bool, const std::string& placement) override {
        if (!openResult) return false;
        opened.push_back(ev.EventId());
        placements.push_back(placement);
        return true;
    }
    void RequestShowPopup(MapSimpleEvent& ev) override { popupRequests.push_back(ev.EventId()); }
    bool ShowFinishPopup(MapSimpleEvent&, bool isWin, const std::string& placement, std::function<void()> open,
                         std::function<void()> closed, bool) override {
        // A refusal leaves the last result, the placements and the callbacks of an earlier popup
        // as they were.
        if (!finishPopupResult) return false;
        lastWin = isWin;
        placements.push_back(placement);
        // A second accepted popup replaces the callbacks of the first, so a test has to run those
        // it needs before then.
        onOpen = std::move(open);
        onClosed = std::move(closed);
        return true;
    }
    void CloseFinishPopup(MapSimpleEvent&) override {}
    void CloseEventScreen(MapSimpleEvent&) override {}
    void OpenStartScreen() override {}
    // Claims success but never runs the callback it is given, so whatever waits for that callback
    // does not go on.
    bool ShowRewardsPopup(MapSimpleEvent&, const std::string&, std::optional<std::uint32_t>,
                          const std::vector<events_core::EventsReward>&, std::function<void()>, bool,
                          std::uint32_t) override {
        return true;
    }
    void OnEventTerminated(std::uint32_t eventId) override { terminated.push_back(eventId); }
};

// Accepts every reward type and appends each claim to one flat list, so two claims of one reward
// look the same as one claim of two.
class MapTestRewards final : public events_core::IEventsAdapterRewards {
public:
    std::vector<events_core::EventsReward> claimed;
    bool CanShowReward(events_core::EventsRewardType) override { return true; }
    void ClaimRewards(const std::vector<events_core::EventsReward>& rewards) override {
        claimed.insert(claimed.end(), rewards.begin(), rewards.end());
    }
};

// Answers both segment questions with the same number, whatever parameter is asked for, reports no
// completed levels and ignores requests to start one.
class MapTestLevels final : public events_core::IEventsAdapterLevels {
public:
    // Read again at each call, so a test can change it at any time and the next question gets the
    // new value.
    int segment = 0;
    std::uint32_t CompletedLevelsCount() const override { return 0; }
    int GetSegment() override { return segment; }
    int GetSegmentationParameter(std::uint32_t) override { return segment; }
    void RequestLevelStart(const events_core::EventPlayRequest&) override {}
};

// A balance of stages with these level counts, awards at each stage's end (values 1, 2, ...).
inline std::shared_ptr<MapSimpleEventBalanceData> Balance(std::vector<std::uint32_t> stages,
                                                          std::vector<MapSimpleEventBalanceReward> rewards = {}) {
    auto balance = std::make_shared<MapSimpleEventBalanceData>();
    // Both lists are made present but empty, so even a call with no stages gives empty lists and
    // not missing ones.
    balance->Stages.emplace();
    balance->Awards.emplace();
    std::uint32_t total = 0;
    for (std::size_t s = 0; s < stages.size(); ++s) {
        MapSimpleEventBalanceStage stage;
        stage.Levels.emplace();
        // Levels are numbered across stages, not within them. For {3, 2} the first stage holds
        // level_1 to level_3 with the values 10 to 12, and the second level_4 and level_5 with 13
        // and 14.
        for (std::uint32_t l = 0; l < stages[s]; ++l)
            stage.Levels->push_back({"level_" + std::to_string(total + l + 1), 10 + total + l});
        // Raised after the stage's levels are named and before its award is added, since both read
        // it. For {3, 2} the awards become {1, 3} and {2, 5}: the stage number and the levels
        // passed by its end.
        total += stages[s];
        balance->Stages->push_back(std::move(stage));
        balance->Awards->push_back({static_cast<std::uint32_t>(s + 1), total});
    }
    // With no rewards given the field keeps its default instead of receiving an empty list.
    if (!rewards.empty()) balance->Rewards = std::move(rewards);
    return balance;
}

// The update time is fixed, so configurations built twice for the same event describe the same
// packages.
inline events_core::MasterConfigEventPackage Pack(events_core::EventPackageType type, std::uint32_t id) {
    events_core::MasterConfigEventPackage package;
    package.PackageType = static_cast<std::uint32_t>(type);
    package.PackageId = id;
    package.UpdatedAtUnix = 1;
    return package;
}

// No start conditions are set here, and the default duration is seven days, 604800 seconds, so a
// test that needs the event to end soon passes a shorter one.
inline events_core::MasterConfigEvent Config(std::uint32_t id, std::uint32_t duration = 7 * 86400) {
    using T = events_core::EventPackageType;
    events_core::MasterConfigEvent config;
    config.Meta.EventType = 108;
    config.Meta.EventId = id;
    config.Meta.AnalyticsId = "an" + std::to_string(id);
    config.Meta.DurationSec = duration;
    // Package ids are the event id followed by one digit: event 42 gets 421 for the banner, 422
    // for the resources, 423 for the texts and 424 for the levels. Tests that check reports rely
    // on these numbers.
    config.Packages = {Pack(T::Banner, id * 10 + 1), Pack(T::Resources, id * 10 + 2),
                       Pack(T::Localization, id * 10 + 3), Pack(T::Levels, id * 10 + 4)};
    config.Awards = {{501, 1}, {502, 2}, {503, 3}};
    return config;
}

// 2026-03-10 09:00, local time equal to UTC.
inline constexpr QTime::UtcTime kStart{std::chrono::sys_days{std::chrono::year(2026) / 3 / 10} + 9h};

// Drops any part of a second and narrows to the 32 bits that the event configurations use for
// their times.
inline std::uint32_t Unix(QTime::UtcTime time) {
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count());
}

// The members exist before SetUp runs, so a derived fixture can change them in its constructor and
// have the first controller built with them.
class MapEventFixture : public ::testing::Test {
protected:
    void SetUp() override {
        profile_ = engine::testing::TestFolderPath("events-map-life");
        // A run that ended before its TearDown may have left records here, and they would be
        // loaded as if this test had saved them.
        std::filesystem::remove_all(profile_);
        engine::Application::SetProfileDirectory(profile_);
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        engine::SceneManager::Register("Main", [] {});
        engine::SceneManager::LoadScene("Main");
        // One frame passes before the controller exists, so that work the scene load leaves for
        // the next frame is not mixed with the event's own.
        engine::Engine::Frame(1.0f / 60.0f);
        Restart();
    }
    // The order matters: the records are written while the controller and storage still exist, the
    // controller goes before the shared providers, and the folder is removed last, when nothing
    // here writes to it any more.
    void TearDown() override {
        Flush();
        controller.reset();
        ResetMapSimpleProvidersForTests();
        // Runs what the steps above may have queued, before the engine is reset.
        mainQueue->RunPending();
        engine::Engine::Reset();
        engine::Engine::SetRunning(false);
        // With an error code the removal reports a failure instead of throwing out of the
        // teardown.
        std::error_code error;
        std::filesystem::remove_all(profile_, error);
    }

    // Saves the records, then a new controller over a new storage, as after the app restarted.
    void Restart() {
        // On the first call, from SetUp, there is no controller yet, so this and the reset below
        // do nothing.
        Flush();
        controller.reset();
        // The providers are fetched through GetOrCreate and so can outlast a controller. Without
        // this reset the new one could be given records still tied to the old storage.
        ResetMapSimpleProvidersForTests();
        localdatastorage::LocalStorageEnvironment environment;
        // Work the storage sends to the main thread waits in this queue until RunPending is
        // called, so a test decides when it happens.
        environment.mainThreadScheduler = mainQueue;
        environment.persistentDataPath = profile_.string();
        // A new storage over the same folder: only what reached the disk carries over, as it would
        // after a real restart.
        storage = std::make_shared<localdatastorage::LocalStorage>(localdatastorage::LocalStorageConfig::Create(2),
                                                                   std::make_shared<wrappers::testing::FakeZellUtils>(),
                                                                   std::move(environment));
        controller = std::make_shared<MapSimpleController>(
            MapSimpleControllerInitializationData{mapSettings, nullptr, app, storage, true});
        // Given before Initialize, so the controller starts with them. The doubles are not
        // renewed, so their lists run on across a restart.
        if (withUiDoubles) {
            controller->SetBanner(banner);
            controller->SetUi(ui);
        }
        // The start conditions, awards, rewards and client parts are new at each restart, while
        // the adapters behind them stay the fixture's own.
        events_core::EventInitializationData data;
        data.StartConditions = std::make_shared<events_core::SubControllerStartConditions>();
        data.StartConditions->Initialize(app, nullptr, nullptr);
        data.Awards = std::make_shared<events_core::SubControllerAwards>();
        data.Rewards = std::make_shared<events_core::SubControllerRewards>();
        data.Rewards->Initialize(rewards);
        data.Client = std::make_shared<events_core::SubControllerClient>();
        data.Client->Initialize(levels);
        // These four may be null. They are read only here, so one assigned after SetUp takes
        // effect at the next Restart.
        data.Packages = packages;
        data.Themes = eventThemes;
        data.Ui = coreUi;
        data.Localization = coreTexts;
        bool needClear = true;
        controller->Initialize(data, needClear);
    }

    // Waits for the records' writes.
    void Flush() {
        // Without a controller there may be no storage either, and the lines below dereference it.
        if (!controller) return;
        (void)MapSimpleCommonDataProvider::GetOrCreate(*storage, app)->WriteAsync().Result();
        (void)MapSimpleFinishDataProvider::GetOrCreate(*storage, app)->WriteAsync().Result();
        // Each write is waited for before the next begins, so a storage opened afterwards does not
        // read a half-finished record.
        for (const auto& ev : controller->Processor().Events()) (void)ev->DataProvider().WriteAsync().Result();
        // The writes may leave follow-up work on the manual queue, which would otherwise stay
        // there unrun.
        mainQueue->RunPending();
    }
    std::shared_ptr<MapSimpleEvent> Event(std::uint32_t id) { return controller->Processor().GetEvent(id); }
    // The four packages registered as their validators would after a successful check.
    void RegisterAll(MapSimpleEvent& ev, std::shared_ptr<MapSimpleEventBalanceData> balance = Balance({3, 2})) {
        // The levels are registered last, so the set of four is complete only at the final call.
        // The default balance has five levels in two stages.
        RegisterBanner(ev);
        ev.PackagesRegistrar().RegisterResources(MapSimpleEventBundleData{}, nullptr, nullptr, nullptr);
        ev.PackagesRegistrar().RegisterLocalization(nullptr);
        ev.PackagesRegistrar().RegisterLevels(std::move(balance), false, 0);
    }
    // Used alone it leaves the other three packages unregistered, the condition in which an event
    // has a banner but is still loading.
    static void RegisterBanner(MapSimpleEvent& ev) { ev.PackagesRegistrar().RegisterBanner(nullptr, nullptr, nullptr); }
    void Step(QTime::Ticks by) {
        // The clock moves before the timers are checked; the other way round they would compare
        // against the old time and miss an end just passed.
        clock.Step(by);
        // As at a return to the app: the timer host checks its timers against the clock.
        if (auto* host = events_core::EventsTimerBehaviour::Existing()) host->UpdatePass();
        // Several frames are run, so a reaction that itself waits for a following frame is also
        // finished when Step returns.
        for (int i = 0; i < 3; ++i) engine::Engine::Frame(1.0f / 60.0f);
    }
    // Lists the states in the order they were sent, so the last entry is the latest. A report
    // without the parameter gives an empty string and is not skipped, which keeps the count equal
    // to the reports sent.
    std::vector<std::string> States() const {
        std::vector<std::string> states;
        for (const auto& sent : analytics.capture->Named("lo_state")) states.push_back(sent.params.value("state", ""));
        return states;
    }
    // Works like States, for the reasons given when events finish; an event finishing twice would
    // show as two entries.
    std::vector<std::string> Finishes() const {
        std::vector<std::string> reasons;
        for (const auto& sent : analytics.capture->Named("lo_finish"))
            reasons.push_back(sent.params.value("reason", ""));
        return reasons;
    }

    // Declared first, so it is constructed before the other members and destroyed after them: none
    // of them lives outside the test time.
    QTime::ScopedTestClock clock{kStart};
    events_core::livetest::LiveScopedAnalytics analytics;
    std::shared_ptr<events_core::livetest::LiveAppController> app =
        std::make_shared<events_core::livetest::LiveAppController>();
    // Nothing queued here runs on its own; Flush and TearDown empty it.
    std::shared_ptr<base::ManualScheduler> mainQueue = std::make_shared<base::ManualScheduler>();
    std::shared_ptr<localdatastorage::LocalStorage> storage;
    std::shared_ptr<MapTestBanner> banner = std::make_shared<MapTestBanner>();
    std::shared_ptr<MapTestUi> ui = std::make_shared<MapTestUi>();
    std::shared_ptr<MapTestRewards> rewards = std::make_shared<MapTestRewards>();
    std::shared_ptr<MapTestLevels> levels = std::make_shared<MapTestLevels>();
    std::shared_ptr<MapSimpleController> controller;
    // False: the map's own banner and screens instead of the doubles above.
    bool withUiDoubles = true;
    // Null unless a derived fixture fills it before the controller is built.
    std::shared_ptr<events_core::SubControllerThemes> eventThemes;
    // The module's shipped settings; the code's defaults unless a test sets them.
    MapSimpleSettingsAsset mapSettings;
    // The framework's windows and texts; none unless a test opens the map's windows.
    std::shared_ptr<events_core::SubControllerUi> coreUi;
    std::shared_ptr<events_core::SubControllerLocalization> coreTexts;
    // The framework's package service; none unless a test downloads packages.
    std::shared_ptr<events_core::SubControllerPackages> packages;

private:
    // Chosen once in SetUp and kept through every Restart, which is what lets saved records be
    // found again.
    std::filesystem::path profile_;
};

}  // namespace events_map::maptest
