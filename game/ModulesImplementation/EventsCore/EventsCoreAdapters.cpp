/*
 * Implements the app's side of the live events: navigation, level starts, the completed-level
 * count, rewards and tutorial state. A play request is translated to a game mode, handed to that
 * mode's providers and then started; an unknown event type ends in a popup and a report.
 * Save-backed adapters share the save manager and read it only once it is initialized. The windows
 * manager is looked up for each action and not kept.
 */
#include "game/ModulesImplementation/EventsCore/EventsCoreAdapters.hpp"

#include "game/ModulesImplementation/EventsCore/EventsCoreGameMode.hpp"

#include <algorithm>
#include <exception>
#include <string>

#include "base/Exceptions.hpp"
#include "engine/core/SceneManager.hpp"
#include "game/Game/Save/SaveDataManager.hpp"
#include "game/GameMode/GameModeController.hpp"
#include "game/ModulesImplementation/EventsCore/CoreEventType.hpp"
#include "game/ModulesImplementation/Features/FeaturePlayRequest.hpp"
#include "game/UI/CommandsProvider/Commands.hpp"
#include "game/UI/CommandsProvider/CommandsData.hpp"
#include "game/UI/CommandsProvider/CommandsProvider.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"

namespace game {

std::string_view ToString(EventsLevelsCommandType type) noexcept {
    switch (type) {
        case EventsLevelsCommandType::StartGame: return "StartGame";
        case EventsLevelsCommandType::SmthWrongPopUp: return "SmthWrongPopUp";
    }
    return "Unknown";
}

std::shared_ptr<ui::IWindowsManager> CurrentWindowsManager() {
    const std::shared_ptr<core::IContext> context = core::ProjectContext::GetGlobalContext();
    if (!context) return nullptr;
    base::ObjectPtr found;
    if (!context->TryGetInstanceOfType(base::TypeKey::Of<ui::IWindowsManager>(), found)) return nullptr;
    // Null as well when the bound object is not a windows manager.
    return std::dynamic_pointer_cast<ui::IWindowsManager>(found);
}

// --- EventsAdapterUi ---

std::shared_ptr<ui::IWindowsManager> EventsAdapterUi::GetWindowsManager() {
    // Calling an empty std::function would throw, so it counts as no manager.
    return windowsManager_ ? windowsManager_() : nullptr;
}

namespace {

// The framework calls the adapters from its own screens: a failure to navigate is reported and
// the player stays where they are.
template <class F>
void Navigate(std::string_view action, F&& navigate) noexcept {
    try {
        navigate();
    } catch (const std::exception& e) {
        // The report can throw too, and an exception leaving this noexcept function would end the
        // program.
        try {
            wrappers::QuorvantaAnalytics::GameHandledException("EventsAdapterUi", "invalid_value", std::string(action),
                                                               e.what());
        } catch (...) {
            // Nothing is left to tell.
        }
    } catch (...) {}
}

}  // namespace

void EventsAdapterUi::OpenStartScreen() {
    Navigate("OpenStartScreen", [this] { OpenStartScreenInternal(); });
}

void EventsAdapterUi::ReturnToWinScreen() {
    Navigate("ReturnToWinScreen", [this] {
        if (const auto windowsManager = GetWindowsManager()) {
            // List order decides, not window order: if both the first and second listed screens
            // are open, the first is brought back.
            for (const base::TypeKey& screen : screens_.WinScreens) {
                if (!windowsManager->IsOpened(screen)) continue;
                windowsManager->BackToSelectWindow(screen, nullptr);
                return;
            }
        }
        OpenStartScreenInternal();
    });
}

void EventsAdapterUi::OpenStartScreenInternal() {
    // Outside the menu scene only the scene load is asked for; no window is opened in the scene
    // being left.
    if (engine::SceneManager::GetActiveScene().name() != MenuSceneName) {
        if (scenes_) scenes_->LoadScene(ProjectScenes::Menu);
        // Loading an unknown scene is the engine's error; an app without a menu scene stays put.
        else if (engine::SceneManager::IsRegistered(MenuSceneName)) engine::SceneManager::LoadScene(MenuSceneName);
        return;
    }
    const auto windowsManager = GetWindowsManager();
    if (!windowsManager || !screens_.MainMenu) return;
    // The type check also accepts windows derived from the main menu's type, so a second menu is
    // not opened over the first.
    if (const ui::IWindowController* top = windowsManager->GetTop();
        top && ui::WindowTypes::IsA(base::TypeKey::OfObject(*top), *screens_.MainMenu))
        return;
    windowsManager->Open(*screens_.MainMenu, nullptr, false, {});
}

// --- Levels ---

LevelsAccountant::LevelsAccountant(std::shared_ptr<game::SaveDataManager> saveDataManager)
    : _saveDataManager(std::move(saveDataManager)) {
    // Sets the baseline for later comparisons. If the saves have not started it is 0, so the first
    // recalculation that finds 12 completions reports a change.
    _completedLevelsCount = Count();
}

std::uint32_t LevelsAccountant::Count() const {
    // The saves are read only once their service has started.
    if (!_saveDataManager || !_saveDataManager->IsInitialized()) return 0;
    // Clamped before the cast, since -1 would otherwise become 4294967295.
    return static_cast<std::uint32_t>(std::max(0, _saveDataManager->LevelsProgress().GetTotalCompletionsCount()));
}

bool LevelsAccountant::RecalculateCompletedLevelsCount() {
    const std::uint32_t count = Count();
    if (count == _completedLevelsCount) return false;
    _completedLevelsCount = count;
    return true;
}

void EventsAdapterLevels::RecalculateCompletedLevelsCount() {
    // The accountant has already stored the new count, so a handler that reads
    // CompletedLevelsCount sees the same value as the event's argument.
    if (_accountant.RecalculateCompletedLevelsCount()) CompletedLevelsCountChanged.Raise(CompletedLevelsCount());
}

void DummyGameStartRequestHandler::HandleEventPlayRequest(const events_core::EventPlayRequest& request) {
    const auto windowsManager = windowsManager_ ? windowsManager_() : nullptr;
    GameMode mode = GameMode::Default;
    try {
        // The cast accepts any number the request carries; ToGameMode does the checking and throws
        // for a value such as 105.
        mode = CoreEventTypeUtils::ToGameMode(static_cast<CoreEventType>(request.EventType));
    } catch (const base::ArgumentOutOfRangeException& e) {
        // An event type this app does not build (the server names it): the same road as a
        // failed start, so the framework never sees the error.
        wrappers::QuorvantaAnalytics::GameHandledException(
            Source, "invalid_value", std::to_string(request.EventType),
            std::string("Issue with event type ") + std::to_string(request.EventType) + ": " + e.what());
        ShowSmthWrongPopUp(windowsManager);
        return;
    }
    // Tested after the mode lookup, so an any-level request with an unknown event type still ends
    // in the popup.
    if (request.UseAnyLevel()) {
        // The preparation event's any-level requests: an ordinary game, whose result reaches the
        // event through the any-level reports.
        (void)FeaturePlayRequest(Source, _gameModeController.lock(), windowsManager.get())
            .Start(GameMode::Default, false);
        return;
    }
    bool pending = false;
    // Expired providers are skipped, and each live one of this mode gets the request. This must
    // come before the mode update below, so that a rebuilt strategy can find the new request.
    for (const auto& weak : providers_)
        if (auto provider = weak.lock(); provider && provider->Mode() == mode) {
            provider->SetPendingRequest(request);
            pending = true;
        }
    // A strategy of the same mode may still hold the previous request: it is built afresh.
    const auto gameModeController = _gameModeController.lock();
    // Skipped when no live provider took the request; the start is attempted in either case.
    if (pending && gameModeController) gameModeController->TryUpdateGameMode(mode, true);
    (void)FeaturePlayRequest(Source, gameModeController, windowsManager.get()).Start(mode, false);
}

void DummyGameStartRequestHandler::AddGameModeProvider(std::shared_ptr<EventsCoreGameModeProviderBase> provider) {
    // Only a weak reference is stored, so the caller must keep the provider alive elsewhere.
    if (provider) providers_.push_back(std::move(provider));
}

void DummyGameStartRequestHandler::ShowSmthWrongPopUp(const std::shared_ptr<ui::IWindowsManager>& windowsManager) {
    CommandsProvider<EventsLevelsCommandType> commands;
    commands.AddCommand(EventsLevelsCommandType::SmthWrongPopUp,
                        std::make_shared<OpenSmthWrongPopUpCommand>(
                            windowsManager ? windowsManager.get() : FeaturePlayRequest::CurrentWindowsManager()));
    CommandError error;
    if (commands.Execute(EventsLevelsCommandType::SmthWrongPopUp, error)) return;
    // A failed run that left no error object is treated as an exception.
    const CommandErrorReason reason = error ? error->ErrorReason() : CommandErrorReason::Exception;
    // Exceptions and reasons numbered above 3 are reported as "invalid_value", the remaining ones
    // as "no_data".
    const bool invalid = reason == CommandErrorReason::Exception || static_cast<std::int32_t>(reason) > 3;
    wrappers::QuorvantaAnalytics::GameHandledException(
        Source, invalid ? "invalid_value" : "no_data", std::nullopt,
        "Issue with commandSmthWrongPopUp: " + std::string(ToString(reason)) +
            ". Msg: " + (error ? error->ErrorMsg() : std::string()));
}

// --- Rewards ---

void EventsAdapterRewards::ClaimRewards(const std::vector<events_core::EventsReward>& rewards) {
    if (!_saveDataManager || !_saveDataManager->IsInitialized()) return;
    // Summed in 64 bits, so the total can pass the one-byte limit and the excess can be measured
    // below.
    std::uint64_t hints = _saveDataManager->ConsumableItems().Hints();
    bool changed = false;
    for (const events_core::EventsReward& reward : rewards) {
        // Other reward types and zero amounts are passed over; if nothing remains, the stock is
        // neither written nor saved.
        if (reward.RewardType != events_core::EventsRewardType::Hints || reward.Amount == 0) continue;
        hints += reward.Amount;
        changed = true;
    }
    if (!changed) return;
    // The stock is one byte: a reward beyond it fills it up, and what did not fit is reported.
    constexpr std::uint64_t most = 255;
    // With 250 hints in stock and 10 claimed, the sum is 260: 5 are reported as not given and 255
    // is stored.
    if (hints > most)
        wrappers::QuorvantaAnalytics::GameHandledException(
            "EventsAdapterRewards", "invalid_value", "ConsumableItems",
            "Hints stock is full: " + std::to_string(hints - most) + " of the claimed hints were not given");
    _saveDataManager->ConsumableItems().SetHints(static_cast<std::uint8_t>(std::min(hints, most)));
    _saveDataManager->ConsumableItems().Save(false);
}

// --- Tutorial ---

EventsAdapterTutorial::EventsAdapterTutorial(std::shared_ptr<game::SaveDataManager> saveDataManager)
    : _saveDataManager(std::move(saveDataManager)) {
    // The saves must be initialized before this adapter is built for the completion event to be
    // forwarded. The handler captures `this`; the scoped connection member ends it with the
    // adapter.
    if (_saveDataManager && _saveDataManager->IsInitialized())
        tutorialCompleted_ =
            _saveDataManager->TutorialProgress().OnTutorialCompleted.Connect([this] { TutorialCompleted.Raise(); });
}

bool EventsAdapterTutorial::IsTutorialCompleted() const {
    // Answers false until the saves have started, whatever progress they hold.
    return _saveDataManager && _saveDataManager->IsInitialized() &&
           _saveDataManager->TutorialProgress().WasTutorialCompleted();
}

}  // namespace game
