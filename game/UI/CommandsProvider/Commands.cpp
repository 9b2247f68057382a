/*
 * Carries out the menu commands: opening windows and asking for a match. The base classes' Execute
 * runs first and turns away missing data or, for the window commands, a missing windows manager.
 * Each ExecuteInternal then clears the error, checks what else it needs, acts and returns true.
 */
#include "game/UI/CommandsProvider/Commands.hpp"

#include "game/GameMode/GameModeController.hpp"
#include "game/ModulesImplementation/Awards/AwardsScreen.hpp"
#include "game/UI/Windows/SelectDifficultyWindow/SelectDifficultyWindowController.hpp"
#include "game/UI/Windows/SettingsWindow/MenuWindowTransitions.hpp"
#include "game/UI/Windows/SettingsWindow/SettingsWindow.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/uielements/UI/Windows/Popup/ZellPopup.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"

namespace game {

bool OpenActionSheetCommand::ExecuteInternal(const OpenActionSheetCommandData& data, CommandError& error) {
    // Clears an error left by an earlier command, since an empty one means success.
    error.reset();
    // The windows manager arrives with the data here, so the check in UiCommandBase does not cover
    // it.
    if (!data.WindowsManager) {
        error.emplace(CommandErrorReason::NoParameter, "missing windows manager");
        return false;
    }
    SelectDifficultySettings settings(data.ButtonTransform);
    if (core::ScreenUtils::IsTablet()) {
        // Only the tablet popup needs a rect to anchor to. With none, a tablet fails with
        // NoParameter, while a phone opens the window without settings.
        if (!settings.TargetRect) {
            error.emplace(CommandErrorReason::NoParameter, "missing rect transform for tablet");
            return false;
        }
        data.WindowsManager->Open<SelectDifficultyWindowController, SelectDifficultySettings>(std::move(settings),
                                                                                              true);
    } else {
        data.WindowsManager->Open<SelectDifficultyWindowController>(true);
    }
    return true;
}

// The utilities may be null; the window then still opens and the status bar is left alone.
OpenAwardsCommand::OpenAwardsCommand(ui::IWindowsManager* wm)
    : OpenAwardsCommand(wm, core::ProjectContext::FindInstance<wrappers::IZellUtils>()) {}

bool OpenAwardsCommand::ExecuteInternal(CommandError& error) {
    error.reset();
    // _wm is used unchecked because UiCommandBase::Execute has already failed on a null one.
    _wm->Open<AwardsScreenVc, AwardsScreenData>(AwardsScreenData(), MenuWindowTransitions::PageSlideUp(),
                                                core::ScreenUtils::IsTablet());
    // Only a light bar changes; the default and a dark one stay.
    if (_zellUtils && _zellUtils->StatusBar() == wrappers::StatusBarStyle::Light)
        _zellUtils->SetStatusBar(wrappers::StatusBarStyle::Dark);
    return true;
}

bool OpenSettingsCommand::ExecuteInternal(CommandError& error) {
    error.reset();
    // The click is sent before the window is opened.
    wrappers::QuorvantaAnalytics::Create("app_settings_click").Send(true, "OpenSettingsCommand");
    SettingsWindowController::OpenWindow(*_wm);
    return true;
}

bool OpenSmthWrongPopUpCommand::ExecuteInternal(CommandError& error) {
    error.reset();
    // The button's callback can run after this command is gone, so it captures a copy of the
    // pointer, not this. The windows manager must outlive the popup.
    ui::IWindowsManager* wm = _wm;
    uielements::ZellPopupData data("um_smth_wrong_popup_title", "um_smth_wrong_popup_text", "smth_wrong_popup",
                                   uielements::ZellPopupButtonData{"common_ok", [wm] { wm->Back(nullptr); }},
                                   std::nullopt);
    _wm->Open<uielements::ZellPopupController, uielements::ZellPopupData>(std::move(data), true);
    return true;
}

StartGameCommand::StartGameCommand() : StartGameCommand(core::ProjectContext::FindInstance<GameModeController>()) {}

bool StartGameCommand::ExecuteInternal(const StartGameCommandData& data, CommandError& error) {
    error.reset();
    // The controller comes from the project context or the caller and may be null, which is
    // reported as NoParameter.
    if (!_gameModeController) {
        error.emplace(CommandErrorReason::NoParameter, "missing game mode controller");
        return false;
    }
    _gameModeController->RequestGameStart(data.GameMode, data.TryContinueGame, "main_screen");
    // True means the request was made; it says nothing about how the match start went.
    return true;
}

}  // namespace game
