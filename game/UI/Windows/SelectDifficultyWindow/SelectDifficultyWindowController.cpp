/*
 * Connects the popup's view to the levels, the sound and the window manager. OnInit makes the
 * buttons, OnSubscribe attaches the handlers to them and to the cancel buttons, and the view's
 * OnUnsubscribe takes them off again.
 */
#include "game/UI/Windows/SelectDifficultyWindow/SelectDifficultyWindowController.hpp"

#include "engine/ui/LayoutRebuilder.hpp"
#include "game/Game/Levels/LevelsProviders.hpp"
#include "game/ModulesImplementation/Sound/SoundManager.hpp"
#include "game/UI/CommandsProvider/Commands.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"

namespace game {

// UnsubscribeAll removes whatever actions the cancel buttons hold, not just the controller's.
void SelectDifficultyWindowView::OnUnsubscribe() {
    if (auto* list = content.Get()) list->Unsubscribe();
    for (auto& button : _cancelButtons)
        if (button) button->UnsubscribeAll();
}

SelectDifficultyWindowController::SelectDifficultyWindowController()
    : _levelsProvider(core::ProjectContext::FindInstance<ILevelsProvider>()),
      _soundManager(core::ProjectContext::FindInstance<SoundManager>()) {}

void SelectDifficultyWindowController::Open(SelectDifficultySettings settings) {
    // The view reads this anchor in ShowLogic, so it has to be set before the show; a phone does
    // not use it.
    if (auto* view = View()) view->TargetRect = settings.TargetRect;
}

void SelectDifficultyWindowController::OnInit() {
    AbstractWindowController::OnInit();
    _commandsProvider.AddCommand(SelectDifficultyCommandType::StartGame, std::make_shared<StartGameCommand>());
    _commandsProvider.AddCommand(SelectDifficultyCommandType::SmthWrongPopUp,
                                 std::make_shared<OpenSmthWrongPopUpCommand>(Manager()));
    auto* view = View();
    if (!view) return;
    if (auto* list = view->content.Get()) {
        static const std::vector<LevelDifficulty> kNone;
        list->CreateButtons(_levelsProvider ? _levelsProvider->Difficulties() : kNone);
    }
    // The new buttons change the content's height. Laying it out now gives HiddenPosition the real
    // height on the first show instead of the template's 400.
    if (auto* sized = view->_contentSizeProviderTransform.Get())
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(sized);
}

void SelectDifficultyWindowController::OnSubscribe() {
    auto* view = View();
    if (!view) return;
    if (auto* list = view->content.Get())
        list->Subscribe([this](LevelDifficulty difficulty) { OnDifficultySelected(difficulty); });
    // Kept as a member, so a later subscription reuses the same action.
    if (!cancelAction_) cancelAction_ = MakeButtonAction([this] { OnCancel(); });
    for (auto& button : view->_cancelButtons)
        if (button) button->Subscribe(cancelAction_);
}

void SelectDifficultyWindowController::PlayClick() {
    if (_soundManager) _soundManager->PlayButtonClick();
}

void SelectDifficultyWindowController::OnDifficultySelected(LevelDifficulty) { PlayClick(); }

void SelectDifficultyWindowController::OnCancel() {
    PlayClick();
    if (auto* manager = Manager()) manager->Back(nullptr);
}

}  // namespace game
