/*
 * Runs the four-button difficulty popup: the view supplies the buttons and the rect that moves,
 * and the controller gives each button an action. The controller subscribes the buttons, but the
 * view releases them, so the two button lists must be kept in step. Cancel is the one action that
 * goes back; the difficulty buttons just play the click.
 */
#include "game/UI/Windows/ActionSheetWindow/ActionSheetWindowController.hpp"

#include "game/ModulesImplementation/Sound/SoundManager.hpp"
#include "game/UI/CommandsProvider/Commands.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"

namespace game {

void ActionSheetWindowView::Init() {
    // One rect plays both parts before the shared set-up reads them.
    if (_content) {
        // With no content rect set, both base fields keep whatever the template gave them.
        _animatedContentTransform = _content;
        _contentSizeProviderTransform = _content;
    }
    DifficultySheetView::Init();
}

void ActionSheetWindowView::OnUnsubscribe() {
    for (auto* button : {_easyButton.Get(), _mediumButton.Get(), _hardButton.Get(), _expertButton.Get()})
        if (button) button->UnsubscribeAll();
    for (auto& button : _cancelButtons)
        if (button) button->UnsubscribeAll();
}

ActionSheetWindowController::ActionSheetWindowController() {
    // The context is tested first, so the controller can also be built without one; the sound
    // manager then stays null and PlayClick is silent.
    if (core::ProjectContext::IsProjectContext()) (void)core::ProjectContext::TryGetInstance(_soundManager);
}

void ActionSheetWindowController::Open(ActionSheetSettings settings) {
    // The rect is stored on the view, so a call made while there is no view has no effect.
    if (auto* view = View()) view->TargetRect = settings.TargetRect;
}

void ActionSheetWindowController::OnInit() {
    AbstractWindowController::OnInit();
    _commandsProvider.AddCommand(ActionSheetCommandType::StartGame, std::make_shared<StartGameCommand>());
    _commandsProvider.AddCommand(ActionSheetCommandType::SmthWrongPopUp,
                                 std::make_shared<OpenSmthWrongPopUpCommand>(Manager()));
}

void ActionSheetWindowController::OnSubscribe() {
    auto* view = View();
    if (!view) return;
    // cancel_ is assigned last and stands for all five actions. They are made on the first
    // subscribe and reused at later openings, and they capture this controller, so they must not
    // outlive it.
    if (!cancel_) {
        easy_ = MakeButtonAction([this] { OnEasy(); });
        medium_ = MakeButtonAction([this] { OnMedium(); });
        hard_ = MakeButtonAction([this] { OnHard(); });
        expert_ = MakeButtonAction([this] { OnExpert(); });
        cancel_ = MakeButtonAction([this] { OnCancel(); });
    }
    // Pairs hold pointers to the member actions, so building the table copies no action. A button
    // missing from the template is skipped.
    const std::pair<ZellButton*, const ButtonAction*> buttons[] = {{view->_easyButton.Get(), &easy_},
                                                                   {view->_mediumButton.Get(), &medium_},
                                                                   {view->_hardButton.Get(), &hard_},
                                                                   {view->_expertButton.Get(), &expert_}};
    for (const auto& [button, action] : buttons)
        if (button) button->Subscribe(*action);
    for (auto& button : view->_cancelButtons)
        if (button) button->Subscribe(cancel_);
}

void ActionSheetWindowController::PlayClick() {
    if (_soundManager) _soundManager->PlayButtonClick();
}

void ActionSheetWindowController::OnCancel() {
    PlayClick();
    if (auto* manager = Manager()) manager->Back(nullptr);
}

}  // namespace game
