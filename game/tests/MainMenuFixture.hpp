/*
 * Opens the real main menu window over recording doubles, so that a test can tap it and read back
 * what it asked for. OpenMenuWorld gathers the fixture's doubles into MenuDoubles and hands them
 * to MenuFeaturesContext, which binds them for the menu; OpenMenu then opens the window. A start
 * runs from the game-mode controller through RecordingModeProvider to MenuRecordingStrategy, which
 * writes to the fixture's `starts` through a pointer. Doubles are shared between fixture and
 * context, so a test can change one while the menu is open. The order is SetUp, changes to the
 * doubles, OpenMenuWorld, then OpenMenu.
 */
#pragma once

// The main menu opened as the menu scene opens it: over the settings-window world (windows
// manager, English texts, sound, support desk), with the game's save service, its analytics,
// a game-mode controller whose strategy records the starts, and feature doubles for the daily
// challenge and awards bound where the menu looks for them.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/android/JavaBridge.hpp"
#include "game/Analytics/PendraAnalytics.hpp"
#include "game/Game/Save/GameInProgress/DefaultStorage.hpp"
#include "game/GameMode/GameModeController.hpp"
#include "game/ModulesImplementation/Awards/IAwardsInitializer.hpp"
#include "game/ModulesImplementation/DailyChallenge/IDailyChallengeFacade.hpp"
#include "game/ModulesImplementation/EventsCore/IEventsCoreFacade.hpp"
#include "game/ModulesImplementation/Tournaments/ITournamentsFacade.hpp"
#include "game/UI/Banners/BannersProviderController.hpp"
#include "game/UI/Banners/IBannersControllerProvider.hpp"
#include "game/UI/Windows/MainMenuWindow/MainMenuWindowController.hpp"
#include "game/UI/Windows/MainMenuWindow/MainMenuWindowTemplates.hpp"
#include "game/tests/CommandsFixture.hpp"
#include "game/tests/SaveTestSupport.hpp"
#include "modules/zellbanners/ActivityAdapter/SimpleBannerActivityAdapter.hpp"

namespace gametest {

// Every event with its parameters.
class ParamsAnalytics final : public wrappers::IAnalytics {
public:
    struct Sent {
        std::string id;
        nlohmann::json params;
    };
    std::vector<Sent> sent;

    void SetCommonParam(std::string_view, std::string_view) override {}
    void RemoveCommonParam(std::string_view) override {}
    // The views are copied and parsed at once, so nothing depends on the caller's buffers
    // afterwards. Empty parameters are kept as a null json value, and text that is not JSON throws
    // out of the send.
    void SendEvent(std::string_view eventId, std::string_view json, bool) override {
        sent.push_back({std::string(eventId), json.empty() ? nlohmann::json{} : nlohmann::json::parse(json)});
    }
    void LogToFirebase(std::string_view) override {}
    void SetFirebaseCustomValue(std::string_view, std::string_view) override {}

    // Returns copies in the order of sending, so a result taken before a tap does not grow with
    // later events.
    std::vector<Sent> Of(const std::string& id) const {
        std::vector<Sent> found;
        for (const auto& event : sent)
            if (event.id == id) found.push_back(event);
        return found;
    }
    // The actions of "g_screen_action" as "screen/action".
    std::vector<std::string> ScreenActions() const {
        std::vector<std::string> actions;
        // An absent parameter becomes an empty string, so an event with only an action "back"
        // would read "/back". An event sent with no parameters at all is null json, on which
        // value() throws.
        for (const auto& event : Of("g_screen_action"))
            actions.push_back(event.params.value("screen", "") + "/" + event.params.value("action", ""));
        return actions;
    }
};

// The default mode's strategy: records each start; a start can be told to fail.
class MenuRecordingStrategy final : public game::BaseGameModeStrategy {
public:
    // A start that got through; a failing one leaves no entry.
    struct Start {
        bool tryContinue;
        std::string placement;
    };
    // The list and the flag are kept as pointers and must outlive the strategy. The flag is read
    // at the moment of a start, so a test can still change it after the strategy was made.
    MenuRecordingStrategy(game::GameModeServices services, game::GameModeController& controller,
                          std::vector<Start>& starts, const bool& fail)
        : BaseGameModeStrategy(std::move(services), controller), starts_(&starts), fail_(&fail) {}

    game::GameMode GameMode() const override { return game::GameMode::Default; }
    game::RateUsPlacement GetPlacement() const override { return game::RateUsPlacement::core; }
    void StartGame(bool tryContinueGame, const std::string& gameStartPlacement) override {
        // Thrown before the start is recorded, so a test of a failing start can also expect an
        // empty list.
        if (*fail_) throw std::runtime_error("the level could not be read");
        starts_->push_back({tryContinueGame, gameStartPlacement});
    }
    void ClearGameInstanceData() override {}
    void OpenWinScreen(game::IWindowsManager*) override {}

private:
    std::vector<Start>* starts_;
    const bool* fail_;
};

// Makes a new strategy at each request, with all of them writing to the one list and reading the
// one flag. Starts therefore add up across strategies.
class RecordingModeProvider final : public game::GameModeProviderBase {
public:
    RecordingModeProvider(game::GameModeServices services, game::GameModeController& controller,
                          std::vector<MenuRecordingStrategy::Start>& starts, const bool& fail)
        : services_(std::move(services)), controller_(&controller), starts_(&starts), fail_(&fail) {}
    std::unique_ptr<game::BaseGameModeStrategy> ProvideMode() override {
        return std::make_unique<MenuRecordingStrategy>(services_, *controller_, *starts_, *fail_);
    }

private:
    game::GameModeServices services_;
    game::GameModeController* controller_;
    std::vector<MenuRecordingStrategy::Start>* starts_;
    const bool* fail_;
};

// A popup provider of a feature: shows a popup (the something-went-wrong notice stands in) while
// one is pending, and records what the menu asks.
class RecordingPopUpProvider final : public game::IPopUpProvider {
public:
    // Popups still to be shown. With 2, two asks answer true and the third answers false.
    int pending = 0;
    int subscribes = 0;
    int unsubscribes = 0;
    // Counts the asks that find nothing as well as those that show a popup.
    int walks = 0;
    // Follows the last call, while the two counters above only grow.
    bool subscribed = false;
    // May be left empty: a pending ask then still answers true, with nothing opened.
    std::function<void()> show;

    bool TryShowPopUp() override {
        ++walks;
        if (pending == 0) return false;
        // Lowered before the popup is opened, so an ask made from inside `show` already sees the
        // smaller count.
        --pending;
        if (show) show();
        return true;
    }
    void Unsubscribe() override {
        ++unsubscribes;
        subscribed = false;
    }
    void Subscribe() override {
        ++subscribes;
        subscribed = true;
    }
};

// Answers the menu's questions about the daily challenge without a controller, state sender or
// config behind it. Those getters return null.
class DailyChallengeDouble final : public game::IDailyChallengeFacade {
public:
    bool enabled = true;
    std::vector<game::ShowCalendarPlacement> calendars;
    std::shared_ptr<RecordingPopUpProvider> popups;
    int resets = 0;

    bool IsEnabled() const override { return enabled; }
    game::ActiveOptions AwardsOption() const override { return game::ActiveOptions::None; }
    std::shared_ptr<game::DailyChallengeController> DailyChallengeController() const override { return nullptr; }
    std::shared_ptr<game::DailyChallengeAppStateSender> DailyChallengeAppStateSender() const override {
        return nullptr;
    }
    std::shared_ptr<game::DailyChallengeFeatureConfig> FeatureConfig() const override { return nullptr; }
    void OpenCalendar(game::ShowCalendarPlacement placement) override { calendars.push_back(placement); }
    // Recorded like the overload without a date; the date itself is dropped.
    void OpenCalendar(game::ShowCalendarPlacement placement, core::DateTime) override {
        calendars.push_back(placement);
    }
    bool OpenCalendar(int, int) override { return false; }
    // Null `popups`, the default, means that the feature offers no popup provider and the answer
    // is false. A test that wants popups sets the member before the menu asks.
    bool TryCreatePopUpProvider(std::shared_ptr<game::IPopUpProvider>& provider) override {
        provider = popups;
        return popups != nullptr;
    }
    void ResetPopUpProvider() override { ++resets; }
};

class AwardsDouble final : public game::IAwardsInitializer {
public:
    bool enabled = true;
    int unwatched = 0;
    std::vector<std::shared_ptr<std::function<void()>>> handlers;

    bool IsAwardsFeatureEnabled() const override { return enabled; }
    std::shared_ptr<game::AwardsManager> AwardsManager() const override { return nullptr; }
    void Subscribe(std::shared_ptr<std::function<void()>> handler) override {
        // Handlers are compared as pointers, so the same one subscribed twice is kept once and a
        // single Unsubscribe removes it.
        if (std::find(handlers.begin(), handlers.end(), handler) == handlers.end()) handlers.push_back(handler);
    }
    void Unsubscribe(std::shared_ptr<std::function<void()>> handler) override { std::erase(handlers, handler); }
    int GetTotalUnwatched() const override { return unwatched; }
    void AddFeatureOptions(const game::IAwardsFeature&) override {}
    void Change(int count) {
        unwatched = count;
        // Walks a copy of the list, so a handler may subscribe or unsubscribe while it runs
        // without breaking the loop. The new count is set first, because handlers read it back
        // through GetTotalUnwatched.
        for (const auto& handler : std::vector(handlers)) (*handler)();
    }
};

// A feature's banner: records the menu's calls as "show animated", "show still", "hide still", ...
class RecordingBanner final : public game::BannersControllerBase {
public:
    // Also the name under which OpenMenuWorld registers the banner's object; both must use this
    // constant.
    static constexpr const char* Template = "MenuTest.Banner";
    explicit RecordingBanner(std::vector<std::string>& calls) : BannersControllerBase(Template), calls_(&calls) {}

    void Init(engine::GameObject*) override { calls_->push_back("init"); }
    void Subscribe() override { calls_->push_back("subscribe"); }
    void Unsubscribe() override { calls_->push_back("unsubscribe"); }
    void Show(std::optional<bool> withAnimation) override { calls_->push_back("show " + Kind(withAnimation)); }
    void Hide(std::optional<bool> withAnimation) override { calls_->push_back("hide " + Kind(withAnimation)); }

private:
    // Keeps an absent choice apart from an explicit false: no value gives "default", true gives
    // "animated", false gives "still".
    static std::string Kind(std::optional<bool> animated) {
        return !animated ? "default" : *animated ? "animated" : "still";
    }
    std::vector<std::string>* calls_;
};

class RecordingBannerProvider final : public game::IBannersControllerProvider {
public:
    explicit RecordingBannerProvider(std::vector<std::string>& calls) : calls_(&calls) {}
    // A new banner per request, but one shared list of calls, so the calls of a later menu's
    // banner follow those of the earlier one.
    std::shared_ptr<game::BannersControllerBase> ProvideBannersController() override {
        return std::make_shared<RecordingBanner>(*calls_);
    }

private:
    std::vector<std::string>* calls_;
};

// What the context needs, gathered first so that it can be moved into the context in one piece.
struct MenuDoubles {
    // Not owned; it must stay alive as long as the context may hand it out.
    ui::WindowsManager* manager = nullptr;
    std::shared_ptr<game::SaveDataManager> saves;
    std::shared_ptr<game::GameModeController> modes;  // null: none bound
    std::shared_ptr<DailyChallengeDouble> dailyChallenge;
    std::shared_ptr<AwardsDouble> awards;
    std::shared_ptr<game::BannersProviderController> banners;
    // The carousel's observer, as the menu scene binds it; none when null.
    std::shared_ptr<zellbanners::SimpleBannersActivityObserver> observer;
};

class MenuFeaturesContext final : public core::AssetContext {
public:
    explicit MenuFeaturesContext(MenuDoubles doubles) : doubles_(std::move(doubles)) {}

protected:
    void InitContainer() override {
        // The manager is a scene component: the context refers to it, never owns it.
        Bind<ui::WindowsManager>(std::shared_ptr<ui::WindowsManager>(std::shared_ptr<void>(), doubles_.manager));
        Bind<game::SaveDataManager>(doubles_.saves);
        Bind<game::PendraAnalytics>(std::make_shared<game::PendraAnalytics>(doubles_.saves));
        // A null controller is not bound at all, so the menu meets a missing service and not a
        // bound null. That is the case behind the "missing game mode controller" report.
        if (doubles_.modes) Bind<game::GameModeController>(doubles_.modes);
        Bind<game::IDailyChallengeFacade>(doubles_.dailyChallenge);
        Bind<game::IAwardsInitializer>(doubles_.awards);
        Bind<game::ITournamentsFacade>(std::make_shared<game::DummyTournamentsFacade>());
        Bind<game::IEventsCoreFacade>(std::make_shared<game::DummyEventsCoreFacade>());
        Bind<game::BannersProviderController>(doubles_.banners);
        if (doubles_.observer) Bind<zellbanners::SimpleBannersActivityObserver>(doubles_.observer);
    }

private:
    MenuDoubles doubles_;
};

// Tests with several cases call TearDown and SetUp themselves between cases, so both must be fit
// to run more than once on the same object.
class MainMenuTest : public CommandsTest {
protected:
    // Clears by hand what outlives a repeated SetUp. The daily challenge, the awards and the
    // observer are not renewed here: values set on them stay until the test changes them.
    void SetUp() override {
        CommandsTest::SetUp();
        starts.clear();
        failStart = false;
        bannerCalls.clear();
        banners = std::make_shared<game::BannersProviderController>();
        // Whether a menu was shown before is kept for the whole process and decides if the banners
        // animate. Without the reset, a test's result would depend on the tests run before it.
        game::MainMenuWindowView::ResetWasShownBefore();
        engine::android::JavaHosts::Reset();
        savesFixture = std::make_unique<SavesFixture>();
        events = std::make_shared<ParamsAnalytics>();
        // The analytics implementation is global; the fixture keeps its own pointer to read the
        // events back.
        wrappers::QuorvantaAnalytics::SetImplementation(events);
    }
    void TearDown() override {
        // Let go before the base fixture is taken down, because the context refers to the windows
        // manager by a pointer that does not keep it alive.
        features.reset();
        modes.reset();
        savesFixture.reset();
        CommandsTest::TearDown();
        engine::android::JavaHosts::Reset();
    }

    // The world with the menu's services; `withModes` false leaves no game-mode controller bound.
    void OpenMenuWorld(bool tablet, bool withModes = true) {
        game::MainMenuWindowTemplates::Register(settings);
        OpenWorld(tablet);
        MenuDoubles doubles;
        // Taken after OpenWorld, since the manager belongs to the world just opened.
        doubles.manager = ui.Manager();
        doubles.saves = savesFixture->saves;
        if (withModes) {
            game::GameModeServices modeServices;
            modeServices.SaveDataManager = savesFixture->saves;
            modes = std::make_shared<game::GameModeController>(modeServices);
            // The controller has to exist first, as the provider refers back to it. That reference
            // is a plain pointer: a shared one would make controller and provider keep each other
            // alive.
            modes->RegisterGameModeProvider(game::GameMode::Default, std::make_shared<RecordingModeProvider>(
                                                                         modeServices, *modes, starts, failStart));
            doubles.modes = modes;
        }
        // The pointers are copied here. Later changes inside a double reach the menu, but putting
        // a new object into the fixture's member does not.
        doubles.dailyChallenge = dailyChallenge;
        doubles.awards = awards;
        doubles.banners = banners;
        doubles.observer = observer;
        // Gives the recording banner a plain 600 by 300 object to stand on, so no real banner
        // layout is needed.
        engine::Resources::RegisterTemplate(RecordingBanner::Template, [] {
            auto* object = engine::GameObject::Create(RecordingBanner::Template);
            object->AddComponent<engine::RectTransform>()->SetSizeDelta({600, 300});
            return object;
        });
        features = core::AssetContext::Create<MenuFeaturesContext>(std::move(doubles));
        features->Initialize();
    }

    // Returns null when the opened window is not the main menu, hence the ASSERT_NE in the tests.
    // Settle lets the opening finish; a test of the moments before that must call OpenWindow
    // itself.
    game::MainMenuWindowController* OpenMenu() {
        auto* menu =
            dynamic_cast<game::MainMenuWindowController*>(game::MainMenuWindowController::OpenWindow(*ui.Manager()));
        Settle();
        return menu;
    }

    // A saved match of the default mode, as a played move leaves it.
    void SaveMatch() { savesFixture->saves->GamesInProgress().Default().Data().LevelKey.IdInStorage = 7; }

    // Looks the view up at each call, so it is the one to use after a turn of the screen or a
    // reopened menu.
    game::MainMenuWindowView* MenuView() { return ui.Manager()->GetView<game::MainMenuWindowView>(); }
    // A null reference counts as not active, so false means either hidden or absent. A hidden
    // parent also makes it false.
    static bool Active(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }
    template <class T>
    static bool Active(const engine::Ref<T>& component) {
        return component && component->gameObject()->activeInHierarchy();
    }
    // Empty when no window is open, so a comparison fails cleanly instead of reading through null.
    std::string TopScreen() { return Top() ? Top()->ScreenId() : std::string(); }

    std::shared_ptr<ParamsAnalytics> events;
    std::unique_ptr<SavesFixture> savesFixture;
    // Stays null when the world is opened without modes.
    std::shared_ptr<game::GameModeController> modes;
    std::vector<MenuRecordingStrategy::Start> starts;
    // Strategies hold the address of this flag. SetUp sets it back to false, so a test sets it
    // afterwards.
    bool failStart = false;
    std::shared_ptr<DailyChallengeDouble> dailyChallenge = std::make_shared<DailyChallengeDouble>();
    std::shared_ptr<AwardsDouble> awards = std::make_shared<AwardsDouble>();
    // Replaced in SetUp, so banner providers are registered after it and before the menu is
    // opened.
    std::shared_ptr<game::BannersProviderController> banners = std::make_shared<game::BannersProviderController>();
    std::vector<std::string> bannerCalls;
    std::shared_ptr<zellbanners::SimpleBannersActivityObserver> observer;
    std::shared_ptr<MenuFeaturesContext> features;
};

}  // namespace gametest
