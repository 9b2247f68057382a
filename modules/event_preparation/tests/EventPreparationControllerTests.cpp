// The event type as the framework starts it: the remote switch, the version check that asks the
// framework to drop its cached configuration, and the cached events it announces.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <limits>
#include <thread>

#include "engine/core/Application.hpp"
#include "engine/testing/ScratchProfile.hpp"
#include "modules/event_preparation/EventPreparationController.hpp"
#include "modules/events_core/tests/EventsCoreTestSupport.hpp"
#include "modules/wrappers/Testing/FakeConfigController.hpp"
#include "modules/wrappers/Testing/FakeZellUtils.hpp"

namespace event_preparation {
namespace {

namespace fs = std::filesystem;

// A write still queued on a worker may land while the folder goes: try again until it is gone.
void RemoveProfile(const fs::path& profile) {
    // Failures go into `error` instead of being thrown, so a file that cannot be removed yet costs
    // one more round. After 100 rounds with 10 ms between them the function returns without a
    // report.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::error_code error;
        fs::remove_all(profile, error);
        if (!error && !fs::exists(profile)) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Each test gets one app, one configuration fake and one main queue. `Restart` replaces the
// storage and drops the opened record controllers but leaves the files under `profile_`, so a
// later `Start` sees what an earlier one saved.
class PreparationController : public ::testing::Test {
protected:
    // Waits for a write while running the main queue, where its completion may be posted: waiting
    // on the result alone can block the one thread that would deliver it.
    template <class T>
    void Await(const base::Task<T>& task) {
        // There is no time limit: a task that never completes hangs the test here.
        while (!task.IsCompleted()) {
            mainQueue->RunPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    void SetUp() override {
        profile_ = engine::testing::TestFolderPath("event-preparation-controller");
        RemoveProfile(profile_);
        engine::Application::SetProfileDirectory(profile_);
        Restart();
    }
    void TearDown() override {
        // The folder goes last, after the queue has run what was still posted to it. The app
        // controller is held outside the fixture, so it is cleared here.
        ResetEventPreparationDataControllersForTests();
        SetEventPreparationAppController(nullptr);
        mainQueue->RunPending();
        RemoveProfile(profile_);
    }
    void Restart() {
        // Drops the opened controllers before their storage is replaced, so the next ones read
        // their records from disk.
        ResetEventPreparationDataControllersForTests();
        localdatastorage::LocalStorageEnvironment environment;
        environment.mainThreadScheduler = mainQueue;
        environment.persistentDataPath = profile_.string();
        storage = std::make_shared<localdatastorage::LocalStorage>(localdatastorage::LocalStorageConfig::Create(2),
                                                                   std::make_shared<wrappers::testing::FakeZellUtils>(),
                                                                   std::move(environment));
    }
    std::shared_ptr<EventPreparationController> Make() {
        EventPreparationControllerInitializationData data;
        data.AppController = app;
        data.ConfigController = config;
        data.LocalStorage = storage;
        data.GameModes = {0, 5};
        return CreateEventPreparationController(std::move(data));
    }
    // Initializes a new controller; true when it asks to clear the cached configuration.
    bool Start(const std::shared_ptr<EventPreparationController>& controller) {
        // Begins as true, so a false result can only have been written by `Initialize`.
        bool needClearConfig = true;
        controller->Initialize(events_core::EventInitializationData{}, needClearConfig);
        return needClearConfig;
    }
    // Writes a record with this version, waits for it and restarts. The wait must come first, as
    // `Restart` replaces the storage; after it the next controller finds the version on disk, not
    // in memory.
    void StoreVersion(const std::string& version) {
        EventsPersistantData record;
        record.version = version;
        auto common = EventsDataController::GetOrCreateController(*storage);
        common->SetNewData(record);
        Await(common->SaveAsync());
        Restart();
    }

    events_core::livetest::LiveScopedAnalytics analytics;
    std::shared_ptr<events_core::livetest::LiveAppController> app =
        std::make_shared<events_core::livetest::LiveAppController>();
    std::shared_ptr<wrappers::testing::FakeConfigController> config =
        std::make_shared<wrappers::testing::FakeConfigController>();
    std::shared_ptr<base::ManualScheduler> mainQueue = std::make_shared<base::ManualScheduler>();
    std::shared_ptr<localdatastorage::LocalStorage> storage;
    fs::path profile_;
};

// The switch is no plain truth test: the number 2 turns the module off as 0 does, while the number
// 1, the text "1" and a missing key turn it on. When it is off, `GetFeature` returns null for each
// feature asked for here.
TEST_F(PreparationController, TheRemoteSwitchDecides) {
    struct Case {
        std::optional<nlohmann::json> value;
        bool enabled;
    };
    // Keep the disabled cases ahead of the enabled ones: `Restart` leaves the files in place, so a
    // folder written by an enabled start would fail the check that a disabled one writes nothing.
    for (const Case& c : {Case{0, false}, Case{2, false}, Case{"1", true}, Case{1, true}, Case{std::nullopt, true}}) {
        const std::string name = c.value ? c.value->dump() : "absent";
        config->SetConfigJson(c.value ? nlohmann::json{{"events_preparation_enabled", *c.value}}.dump() : "{}");
        auto controller = Make();
        EXPECT_EQ(EventPreparationController::Instance(), controller);
        const bool needClearConfig = Start(controller);
        EXPECT_EQ(controller->IsEnabled(), c.enabled) << name;
        EXPECT_EQ(controller->GetFeature<events_core::IEventTypeFeatureAnyLevels>() != nullptr, c.enabled) << name;
        EXPECT_EQ(controller->GetFeature<events_core::IEventTypeFeatureWinScreenWidgets>() != nullptr, c.enabled)
            << name;
        EXPECT_EQ(controller->GetFeature<events_core::IEventTypeFeatureNotifications>() != nullptr, c.enabled) << name;
        EXPECT_EQ(controller->GetFeature<events_core::IEventTypeFeatureDeeplink>() != nullptr, c.enabled) << name;
        if (!c.enabled) {
            // No version is saved at this point, which makes an enabled module ask for clearing; a
            // disabled one does not ask.
            EXPECT_FALSE(needClearConfig) << name;
            mainQueue->RunPending();
            EXPECT_FALSE(fs::exists(EventPreparationFiles::Folder())) << name << ": a disabled module writes nothing";
        }
        Restart();
    }
}

TEST_F(PreparationController, TheSavedVersionDecidesWhetherToClear) {
    EXPECT_TRUE(Start(Make())) << "a fresh install";
    Await(EventsDataController::GetOrCreateController(*storage)->SaveAsync());
    Restart();
    struct Case {
        const char* saved;
        bool needClear;
    };
    for (const Case& c :
         {Case{"2.2.0", false}, Case{"2.1.0", false}, Case{"2.1", true}, Case{"2.0.9", true}, Case{"1.0.0", true},
          Case{"3.0.0", false}, Case{"2.1.0.1", false}, Case{"x.y", true}, Case{"2..1", true}}) {
        StoreVersion(c.saved);
        EXPECT_EQ(Start(Make()), c.needClear) << c.saved;
        // The start does not raise the record to the current version: after a start with "2.0.9"
        // it still reads "2.0.9".
        EXPECT_EQ(EventsDataController::GetOrCreateController(*storage)->Version(), c.saved) << "kept";
        Restart();
    }
}

TEST_F(PreparationController, VersionsCompareNumberByNumber) {
    struct Case {
        const char *a, *b;
        int order;
    };
    // 10 is greater than 9 as a number, though "2.10.0" sorts before "2.9.0" as text. When all
    // shared numbers match, the longer version is greater. The unreadable "bad" ranks below "0.0",
    // and two unreadable texts are equal.
    for (const Case& c :
         {Case{"2.1.0", "2.1.0", 0}, Case{"2.10.0", "2.9.0", 1}, Case{"2.1", "2.1.0", -1}, Case{"2.1.0.0", "2.1.0", 1},
          Case{"bad", "0.0", -1}, Case{"1.-1", "1.0", -1}, Case{"bad", "worse", 0}})
        EXPECT_EQ(Versions::Compare(c.a, c.b), c.order) << c.a << " vs " << c.b;
    EXPECT_EQ(Versions::MinCompatible().at("2.2.0"), "2.1.0");
}

TEST_F(PreparationController, CachedEventsListsActiveOnes) {
    auto controller = Make();
    Start(controller);
    EXPECT_EQ(controller->GetCachedEvents(), std::vector<std::uint32_t>{});
    auto common = EventsDataController::GetOrCreateController(*storage);
    const std::pair<std::uint32_t, PreparationEventState> cached[] = {
        {1, PreparationEventState::Wait},        {2, PreparationEventState::Active},
        {3, PreparationEventState::Completed},   {4, PreparationEventState::Finished},
        {5, PreparationEventState::Disappeared}, {6, PreparationEventState::Active}};
    // Of the five states stored here only `Active` is listed: ids 2 and 6 out of six.
    for (const auto& [id, state] : cached) common->CreateOrUpdateCachedEvent(id, state);
    EXPECT_EQ(controller->GetCachedEvents(), (std::vector<std::uint32_t>{2, 6}));
    EXPECT_EQ(controller->EventTypeId(), 101u);
    EXPECT_EQ(controller->EventTypeName(), "holiday");
    EXPECT_EQ(controller->Version(), "2.2.0");
    EXPECT_EQ(controller->ModuleDirectory(), "com.quorvanta.event.preparation");
    EXPECT_TRUE(controller->ProviderBanner()->GetVisibleBanners().empty());
    EXPECT_FALSE(controller->ProviderEventsStates()->GetEventsInfos());
}

TEST(PreparationSettings, OverrideClickSoundNeedsAnId) {
    struct Case {
        nlohmann::json data;
        std::optional<std::string> error;
    };
    // The id is checked only while its flag is true. A missing id, an empty one and the number 5
    // then give the same message; with the flag false an empty id passes, and an array, which
    // holds no named settings, passes too.
    const std::vector<Case> cases = {
        {nlohmann::json::object(), std::nullopt},
        {{{"IsOverrideClickSoundId", true}, {"OverrideClickSoundId", ""}}, "OverrideClickSoundId is null or empty"},
        {{{"IsOverrideClickSoundId", true}}, "OverrideClickSoundId is null or empty"},
        {{{"IsOverrideClickSoundId", true}, {"OverrideClickSoundId", 5}}, "OverrideClickSoundId is null or empty"},
        {{{"IsOverrideClickSoundId", false}, {"OverrideClickSoundId", ""}}, std::nullopt},
        {{{"IsOverrideClickSoundId", true}, {"OverrideClickSoundId", "click_2"}}, std::nullopt},
        {nlohmann::json::array(), std::nullopt},
    };
    for (const Case& c : cases) {
        EventPreparationSettings settings{c.data};
        std::optional<std::string> error;
        const bool valid = settings.IsDataValid(error);
        EXPECT_EQ(valid, !c.error) << c.data.dump();
        EXPECT_EQ(error, c.error) << c.data.dump();
    }
    // 40 fits and comes back unchanged. In the loop below, 2147483648 is one more than a 32-bit
    // int holds and 2.5 is not whole; both read as 0.
    EventPreparationSettings sorting{{{"IsOverridePopupsSorting", true}, {"PopupsSortingIndex", 40}}};
    EXPECT_TRUE(sorting.IsOverridePopupsSorting());
    EXPECT_EQ(sorting.PopupsSortingIndex(), 40);
    // A number an int cannot hold reads as absent, as a text does.
    for (const nlohmann::json& index :
         {nlohmann::json(std::numeric_limits<std::uint64_t>::max()), nlohmann::json(2147483648), nlohmann::json(8.9e89),
          nlohmann::json(2.5), nlohmann::json("40")})
        EXPECT_EQ((EventPreparationSettings{{{"PopupsSortingIndex", index}}}.PopupsSortingIndex()), 0) << index.dump();
}

}  // namespace
}  // namespace event_preparation
