/*
 * Fakes and a fixture for tests that drive the feature facades. The module fakes keep the data
 * handed to them and log requests, and they answer from public fields that a test sets beforehand.
 * FeatureIntegrationsTest replaces the analytics implementation, builds a saves world and a mode
 * controller on top of it, and lets a test bind further objects through contexts made from a
 * lambda. Match starts travel from the controller through RecordingDefaultMode to a
 * RecordingMatchStrategy, which appends them to the fixture's matchStarts. Teardown releases
 * contexts, then modes, then saves, before the base teardown.
 */
#pragma once

// The feature facades over doubles of their modules, in the menu's world: a windows manager bound
// where the facades look for it, the common popups, analytics recorded with their contents, and a
// game mode controller whose ordinary matches are only recorded.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/GameMode/GameModeController.hpp"
#include "game/ModulesImplementation/Awards/AwardsModuleTypes.hpp"
#include "game/ModulesImplementation/DailyChallenge/DailyChallengeModuleTypes.hpp"
#include "game/ModulesImplementation/Tournaments/TournamentsModuleTypes.hpp"
#include "game/tests/CommandsFixture.hpp"
#include "game/tests/SaveTestSupport.hpp"
#include "modules/core/Contexts/AssetContext.hpp"
#include "modules/wrappers/Analytics/IAnalytics.hpp"

namespace gametest {

// Every event with its parameters.
class ContentAnalytics final : public wrappers::IAnalytics {
public:
    struct Sent {
        std::string id;
        nlohmann::json params;
        bool withConsent;
    };
    std::vector<Sent> sent;

    void SetCommonParam(std::string_view, std::string_view) override {}
    void RemoveCommonParam(std::string_view) override {}
    void SendEvent(std::string_view eventId, std::string_view json, bool withConsentParams) override {
        // The last argument turns off parse exceptions, so a malformed event is still recorded,
        // with a discarded JSON value as its params, instead of throwing into the sender.
        sent.push_back({std::string(eventId), nlohmann::json::parse(json, nullptr, false), withConsentParams});
    }
    void LogToFirebase(std::string_view) override {}
    void SetFirebaseCustomValue(std::string_view, std::string_view) override {}

    // Returns copies in sending order, so the result stays valid while sent grows; it is empty
    // when nothing matches.
    std::vector<Sent> Named(const std::string& id) const {
        std::vector<Sent> found;
        for (const Sent& event : sent)
            if (event.id == id) found.push_back(event);
        return found;
    }
};

class FakeAwardsManager final : public game::AwardsManager {
public:
    game::ActiveOptions options = game::ActiveOptions::None;
    int unwatched = 0;
    // A list rather than one value, so repeated Init calls can be counted.
    std::vector<game::AwardsManagerSetup> inits;

    void Init(game::AwardsManagerSetup setup, const game::AwardsManagerSettings&) override {
        inits.push_back(std::move(setup));
    }
    game::ActiveOptions GetOptions() const override { return options; }
    void SetOptions(game::ActiveOptions value) override { options = value; }
    int GetTotalUnwatched() const override { return unwatched; }
};

class FakeDailyChallengeModule final : public game::DailyChallengeController {
public:
    struct Calendar {
        game::ShowCalendarPlacement placement;
        std::optional<core::DateTime> openMonth;
        bool resetSelectedMonth;
        bool autoClickPlay;
    };
    // Empty until Initialize is called; a second call replaces the first data.
    std::optional<game::DailyChallengeInitializationData> data;
    std::vector<Calendar> calendars;
    // Month pack key to its text.
    std::map<std::string, std::string> resources;

    void Initialize(game::DailyChallengeInitializationData initData) override { data = std::move(initData); }
    void OpenCalendar(game::ShowCalendarPlacement placement, std::optional<std::array<engine::Vector3, 4>>,
                      std::optional<core::DateTime> openMonth, bool resetSelectedMonth, bool autoClickPlay) override {
        calendars.push_back({placement, openMonth, resetSelectedMonth, autoClickPlay});
    }
    // The date is ignored: only the asset name selects the text, and an unknown name gives an
    // empty string.
    std::string GetResourceString(core::DateTime, const std::string& assetName) override {
        auto it = resources.find(assetName);
        return it == resources.end() ? std::string() : it->second;
    }
};

class FakeTournamentEvents final : public game::ITournamentsEventController {
public:
    bool active = true;
    bool HasActiveAndVisibleTournament() const override { return active; }
};

class FakeTournamentsModule final : public game::TournamentsController {
public:
    std::optional<game::TournamentsInitializationData> data;
    std::shared_ptr<game::ITournamentsEventController> events;
    std::vector<std::string> openable;
    std::vector<std::string> asked;

    void Initialize(game::TournamentsInitializationData initData, const game::TournamentsSettings&) override {
        data = std::move(initData);
    }
    // Needs both a controller and its yes: with events null it is false, and with a fresh
    // FakeTournamentEvents it is true.
    bool HasActiveAndVisibleTournament() const override { return events && events->HasActiveAndVisibleTournament(); }
    bool OpenTournamentsScreenFromDeeplink(const std::string& deeplink) override {
        // Logged before the lookup, so refused links are recorded too. With openable holding only
        // "a", asking for "b" returns false and still adds "b" to asked.
        asked.push_back(deeplink);
        return std::find(openable.begin(), openable.end(), deeplink) != openable.end();
    }
    // Never shows anything, and the callback is dropped without being called.
    bool TryShowPendingPopUp(std::function<void()>) override { return false; }
};

// A match start as the ordinary mode receives it.
struct MatchStart {
    bool tryContinueGame;
    std::string placement;
    // Lets a test compare a whole vector of starts with ==.
    friend bool operator==(const MatchStart&, const MatchStart&) = default;
};

class RecordingMatchStrategy final : public game::BaseGameModeStrategy {
public:
    RecordingMatchStrategy(game::GameModeServices services, game::GameModeController& controller,
                           std::vector<MatchStart>& starts)
        : BaseGameModeStrategy(std::move(services), controller), starts_(starts) {}
    game::GameMode GameMode() const override { return game::GameMode::Default; }
    game::RateUsPlacement GetPlacement() const override { return {}; }
    void StartGame(bool tryContinueGame, const std::string& placement) override {
        starts_.push_back({tryContinueGame, placement});
    }
    void ClearGameInstanceData() override {}
    void OpenWinScreen(game::IWindowsManager*) override {}

private:
    // Refers to the fixture's vector, which must outlive the strategy; starts made by successive
    // strategies land in one list.
    std::vector<MatchStart>& starts_;
};

class RecordingDefaultMode final : public game::GameModeProviderBase {
public:
    RecordingDefaultMode(game::GameModeServices services, game::GameModeController& controller,
                         std::vector<MatchStart>& starts)
        : services_(std::move(services)), controller_(controller), starts_(starts) {}
    std::unique_ptr<game::BaseGameModeStrategy> ProvideMode() override {
        // Each call builds a new strategy and passes the services as a copy, so the provider can
        // be asked again.
        return std::make_unique<RecordingMatchStrategy>(services_, controller_, starts_);
    }

private:
    game::GameModeServices services_;
    game::GameModeController& controller_;
    std::vector<MatchStart>& starts_;
};

// Binds what a test hands it, in order, under the given types.
class BindingsContext final : public core::AssetContext {
public:
    using Binder = std::function<void(BindingsContext&)>;
    // Only stores the binder; it runs when InitContainer is called.
    explicit BindingsContext(Binder binder) : binder_(std::move(binder)) {}
    template <class T, class U>
    void Put(const std::shared_ptr<U>& object) {
        Bind<T>(object);
    }

protected:
    void InitContainer() override { binder_(*this); }

private:
    Binder binder_;
};

class FeatureIntegrationsTest : public CommandsTest {
protected:
    void SetUp() override {
        CommandsTest::SetUp();
        contentAnalytics = std::make_shared<ContentAnalytics>();
        // Set after the base SetUp, so the recording implementation is the one in force when the
        // test body starts.
        wrappers::QuorvantaAnalytics::SetImplementation(contentAnalytics);
        // A strategy needs the saves even when it only records its starts.
        game::GameModeServices modeServices;
        savesWorld = std::make_unique<SavesFixture>();
        // Filled in before the controller and the mode provider receive the services, since the
        // provider keeps its own copy.
        modeServices.SaveDataManager = savesWorld->saves;
        modes = std::make_shared<game::GameModeController>(modeServices);
        modes->RegisterGameModeProvider(game::GameMode::Default,
                                        std::make_shared<RecordingDefaultMode>(modeServices, *modes, matchStarts));
    }
    void TearDown() override {
        // Contexts go first, while what their bindings point to still exists; the windows manager
        // is bound without ownership.
        contexts.clear();
        modes.reset();
        // Released after the modes, whose services refer to these saves.
        savesWorld.reset();
        CommandsTest::TearDown();
    }

    // The phone's world, with the windows manager where the features look for it.
    void OpenPhone() {
        OpenWorld(false);
        BindInContext([this](BindingsContext& c) {
            // An aliasing shared_ptr with an empty owner: it carries the manager's address but
            // never deletes it. The manager belongs to ui, so the context must be gone before ui
            // is.
            c.Put<ui::WindowsManager>(std::shared_ptr<ui::WindowsManager>(std::shared_ptr<void>(), ui.Manager()));
        });
    }

    void BindInContext(BindingsContext::Binder binder) {
        auto context = core::AssetContext::Create<BindingsContext>(std::move(binder));
        context->Initialize();
        // Keeps the context, and with it its bindings, alive until TearDown.
        contexts.push_back(context);
    }

    std::vector<ContentAnalytics::Sent> Handled() const { return contentAnalytics->Named("game_handled_exception"); }
    // Returns an empty string when no window is open.
    std::string TopScreen() {
        ui::IWindowController* top = Top();
        return top ? top->ScreenId() : std::string();
    }

    std::shared_ptr<ContentAnalytics> contentAnalytics;
    std::vector<MatchStart> matchStarts;
    std::unique_ptr<SavesFixture> savesWorld;
    std::shared_ptr<game::GameModeController> modes;
    std::vector<std::shared_ptr<BindingsContext>> contexts;
};

}  // namespace gametest
