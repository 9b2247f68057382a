/*
 * Lets a test run the events shell without the live modules and then read back what the shell did.
 * EventModules supplies the factories the shell calls; they store the data they receive and return
 * a FakeEventsController or a NamedEventType. The shell then starts that controller, which keeps
 * the managers it is given and exposes the levels, events and UI fakes through its public API.
 * Behaviour is chosen by setting public fields before the shell acts, and results are read from
 * the recorded ones afterwards. The awards and analytics doubles stand apart and are passed in as
 * services.
 */
#pragma once

// Stand-ins for the live events' modules: a framework controller whose flags the test sets, its
// public API recording what the game hands it, and event-type controllers that know their kind.

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/ModulesImplementation/Awards/IAwardsInitializer.hpp"
#include "game/ModulesImplementation/EventsCore/EventsCoreFacade.hpp"
#include "modules/events_core/EventsController.hpp"
#include "modules/wrappers/Analytics/IAnalytics.hpp"

namespace eventstest {

class FakeLevelsApi final : public events_core::EventsPublicApiLevels {
public:
    // One line of text for each call, in call order. A start without an id in mode 2 at difficulty
    // 1 reads "started - 2 1", and its completion without data reads "completed - 2 1 -".
    std::vector<std::string> calls;

    void AnyLevelStarted(const std::optional<std::string>& id, int mode, int difficulty) override {
        calls.push_back("started " + Text(id) + " " + std::to_string(mode) + " " + std::to_string(difficulty));
    }
    void AnyLevelCompleted(const std::optional<std::string>& id, int mode, int difficulty,
                           const std::optional<std::string>& data) override {
        calls.push_back("completed " + Text(id) + " " + std::to_string(mode) + " " + std::to_string(difficulty) + " " +
                        Text(data));
    }
    void AnyLevelLose(const std::optional<std::string>& id, int mode, int difficulty,
                      const std::optional<std::string>& data) override {
        calls.push_back("lose " + Text(id) + " " + std::to_string(mode) + " " + std::to_string(difficulty) + " " +
                        Text(data));
    }
    // The event calls record just the level id. A missing id becomes empty text here, not "-", so
    // the entry ends in a space: "event started ". The remaining arguments are dropped.
    void EventLevelStarted(const events_core::EventPlayRequest& r) override {
        calls.push_back("event started " + r.LevelId.value_or(""));
    }
    void EventLevelCompleted(const events_core::EventPlayRequest& r, std::uint32_t,
                             const std::optional<std::map<std::string, std::string>>&, const std::any&) override {
        calls.push_back("event completed " + r.LevelId.value_or(""));
    }
    void EventLevelLose(const events_core::EventPlayRequest& r, std::uint32_t, const std::any&) override {
        calls.push_back("event lose " + r.LevelId.value_or(""));
    }
    void EventsLevelProgressChanged(const events_core::EventPlayRequest& r, float) override {
        calls.push_back("event progress " + r.LevelId.value_or(""));
    }

private:
    static std::string Text(const std::optional<std::string>& value) { return value ? *value : "-"; }
};

class FakeEventsApi final : public events_core::EventsPublicApiEvents {
public:
    // Returned as it stands. Unset means that no answer is available, which a caller can tell from
    // an empty list.
    std::optional<std::vector<events_core::EventNotificationData>> notifications;
    bool opens = true;
    std::vector<std::string> links;

    std::optional<std::vector<events_core::EventNotificationData>> GetNotifications() override { return notifications; }
    bool TryOpenByDeeplink(const std::string& deeplink) override {
        // The link is recorded before the answer is given, so refused links appear in the list
        // too.
        links.push_back(deeplink);
        return opens;
    }
};

class FakeUiApi final : public events_core::EventsPublicApiUi {
public:
    std::optional<std::vector<events_core::EventWinScreenWidgetPair>> widgets;
    std::vector<int> askedModes;

    // Both popup calls refuse and drop their callback without running it, so a caller must not
    // wait for it.
    bool TryShowPopup(std::function<void()>) override { return false; }
    bool TryShowPopupOnWinScreen(std::function<void()>) override { return false; }
    std::optional<std::vector<events_core::EventWinScreenWidgetPair>> GetWinScreenWidgets(int gameMode) override {
        askedModes.push_back(gameMode);
        return widgets;
    }
};

// The framework: enabled and initialized by its start unless the test says otherwise.
class FakeEventsController final : public events_core::EventsController {
public:
    // The members below are initialized before this body runs, so the three pointers are already
    // set. The api holds copies of them: assigning a new object to levels, events or ui later
    // would not change what PublicApi() returns.
    FakeEventsController() {
        api.Levels = levels;
        api.Events = events;
        api.Ui = ui;
    }

    std::shared_ptr<FakeLevelsApi> levels = std::make_shared<FakeLevelsApi>();
    std::shared_ptr<FakeEventsApi> events = std::make_shared<FakeEventsApi>();
    std::shared_ptr<FakeUiApi> ui = std::make_shared<FakeUiApi>();
    events_core::SubControllerPublicApi api;
    bool enabled = false;
    bool initialized = false;
    // If this is false, Initialize still stores the managers but leaves enabled and initialized as
    // the test set them.
    bool enableOnInitialize = true;
    bool throwOnInitialize = false;
    // Empty until Initialize succeeds, so it also tells whether the framework was started.
    std::optional<events_core::EventsControllerInitializationManagers> managers;

    const events_core::SubControllerPublicApi& PublicApi() const override { return api; }
    bool IsEnabled() const override { return enabled; }
    bool IsInitialized() const override { return initialized; }
    void Initialize(events_core::EventsControllerInitializationManagers m) override {
        // Thrown before anything is stored, so after a failed start managers is still empty and
        // both flags are unchanged.
        if (throwOnInitialize) throw std::runtime_error("remote settings unreadable");
        managers = std::move(m);
        if (enableOnInitialize) enabled = initialized = true;
    }
};

// Only the name carries information. The type is disabled, has id 0 and offers no providers, so
// code that uses a provider has to cope with null.
class NamedEventType final : public events_core::IEventTypeController {
public:
    explicit NamedEventType(std::string kind) : name(std::move(kind)) {}
    std::string name;

    std::optional<std::string> EventTypeName() const override { return name; }
    std::uint32_t EventTypeId() const override { return 0; }
    std::optional<std::string> Version() const override { return "0"; }
    bool IsEnabled() const override { return false; }
    std::shared_ptr<events_core::IEventTypeProviderBanner> ProviderBanner() const override { return nullptr; }
    std::shared_ptr<events_core::IEventTypeProviderUi> ProviderUi() const override { return nullptr; }
    std::shared_ptr<events_core::IEventTypeProviderLevels> ProviderLevels() const override { return nullptr; }
    std::shared_ptr<events_core::IEventTypeProviderEventsStates> ProviderEventsStates() const override {
        return nullptr;
    }
    void Initialize(const events_core::EventInitializationData&, bool& needClearConfig) override {
        // The flag is written even though there is nothing to clear, which overrides any value the
        // caller had left in it.
        needClearConfig = false;
    }
    void SetEvents(const std::optional<std::vector<events_core::MasterConfigEvent>>&) override {}
    std::optional<std::vector<std::uint32_t>> GetCachedEvents() override { return std::nullopt; }
};

// The module constructors, keeping what each was given.
struct EventModules {
    // Created with the struct and returned by each call of CreateEventsController, so a test can
    // set its flags before the shell starts it.
    std::shared_ptr<FakeEventsController> controller = std::make_shared<FakeEventsController>();
    // These three stay empty until their factory is called, which separates a type that was never
    // built from one built with default data.
    std::optional<event_preparation::EventPreparationControllerInitializationData> preparation;
    std::optional<events_postcard::PostcardControllerInitializationData> postcard;
    std::optional<events_map::MapSimpleControllerInitializationData> map;

    // The lambdas capture this, so the struct must stay in place and outlive whoever holds the
    // result. A new set is returned on each call, and a test may replace single entries before
    // passing it on.
    game::EventsCoreModules Constructors() {
        return {.CreateEventsController = [this] { return controller; },
                .CreatePreparationController =
                    [this](event_preparation::EventPreparationControllerInitializationData data) {
                        preparation = std::move(data);
                        return std::make_shared<NamedEventType>("preparation");
                    },
                .CreatePostcardController =
                    [this](events_postcard::PostcardControllerInitializationData data) {
                        postcard = std::move(data);
                        return std::make_shared<NamedEventType>("postcard");
                    },
                .CreateMapSimpleController =
                    [this](events_map::MapSimpleControllerInitializationData data) {
                        map = std::move(data);
                        return std::make_shared<NamedEventType>("map");
                    }};
    }
};

// Inert: options that are set are forgotten, so GetOptions answers None whatever came before.
class FakeAwardsManager final : public game::AwardsManager {
public:
    void Init(game::AwardsManagerSetup, const game::AwardsManagerSettings&) override {}
    game::ActiveOptions GetOptions() const override { return game::ActiveOptions::None; }
    void SetOptions(game::ActiveOptions) override {}
    int GetTotalUnwatched() const override { return 0; }
};

class RecordingAwardsInitializer final : public game::IAwardsInitializer {
public:
    // The option of each added feature, in call order and with repeats kept, so adding a feature
    // twice shows up as two entries.
    std::vector<game::ActiveOptions> options;

    bool IsAwardsFeatureEnabled() const override { return true; }
    std::shared_ptr<game::AwardsManager> AwardsManager() const override { return manager; }
    // Subscribers are not stored, so their callbacks are never run from here.
    void Subscribe(std::shared_ptr<std::function<void()>>) override {}
    void Unsubscribe(std::shared_ptr<std::function<void()>>) override {}
    int GetTotalUnwatched() const override { return 0; }
    void AddFeatureOptions(const game::IAwardsFeature& feature) override { options.push_back(feature.AwardsOption()); }

    std::shared_ptr<game::AwardsManager> manager = std::make_shared<FakeAwardsManager>();
};

// Every sent event with its parameters.
class JsonAnalytics final : public wrappers::IAnalytics {
public:
    struct Sent {
        std::string id;
        nlohmann::json params;
    };
    std::vector<Sent> sent;

    void SetCommonParam(std::string_view, std::string_view) override {}
    void RemoveCommonParam(std::string_view) override {}
    void SendEvent(std::string_view eventId, std::string_view json, bool) override {
        // An empty payload becomes a JSON null, because parsing empty text would throw. Text that
        // is not valid JSON does throw, which makes a malformed event fail the test that sent it.
        sent.push_back({std::string(eventId), json.empty() ? nlohmann::json{} : nlohmann::json::parse(json)});
    }
    void LogToFirebase(std::string_view) override {}
    void SetFirebaseCustomValue(std::string_view, std::string_view) override {}

    // Picks out the reports of handled exceptions by event id, in the order they were sent. They
    // are copies, so the result stays usable while further events arrive.
    std::vector<Sent> Handled() const {
        std::vector<Sent> result;
        for (const auto& event : sent)
            if (event.id == "game_handled_exception") result.push_back(event);
        return result;
    }
};

}  // namespace eventstest
