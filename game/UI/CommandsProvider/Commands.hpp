#pragma once

#include <memory>

#include "game/UI/CommandsProvider/CommandBase.hpp"
#include "game/UI/CommandsProvider/CommandsData.hpp"
#include "modules/wrappers/ZellUtils/IZellUtils.hpp"

namespace game {

class GameModeController;

// Opens the difficulty popup: anchored to the button on a tablet, as a bottom sheet on a phone.
class OpenActionSheetCommand final : public CommandWithDataBase<OpenActionSheetCommandData> {
protected:
    using CommandWithDataBase<OpenActionSheetCommandData>::ExecuteInternal;
    bool ExecuteInternal(const OpenActionSheetCommandData& data, CommandError& error) override;
};

// Opens the awards screen: a popup on a tablet, a page on a phone.
class OpenAwardsCommand final : public UiCommandBase {
public:
    // Takes the app's utilities from the project context.
    explicit OpenAwardsCommand(ui::IWindowsManager* wm);
    OpenAwardsCommand(ui::IWindowsManager* wm, std::shared_ptr<wrappers::IZellUtils> zellUtils)
        : UiCommandBase(wm), _zellUtils(std::move(zellUtils)) {}

protected:
    bool ExecuteInternal(CommandError& error) override;

private:
    std::shared_ptr<wrappers::IZellUtils> _zellUtils;
};

// Opens the settings window: a popup on a tablet, a page on a phone.
class OpenSettingsCommand final : public UiCommandBase {
public:
    explicit OpenSettingsCommand(ui::IWindowsManager* wm) : UiCommandBase(wm) {}

protected:
    bool ExecuteInternal(CommandError& error) override;
};

// Opens the "smth_wrong_popup", whose one button goes back.
class OpenSmthWrongPopUpCommand final : public UiCommandBase {
public:
    explicit OpenSmthWrongPopUpCommand(ui::IWindowsManager* wm) : UiCommandBase(wm) {}

protected:
    bool ExecuteInternal(CommandError& error) override;
};

// Asks for a match of the given mode, placed as "main_screen" whichever screen asks.
class StartGameCommand final : public CommandWithDataBase<StartGameCommandData> {
public:
    // Takes the game mode controller from the project context.
    StartGameCommand();
    explicit StartGameCommand(std::shared_ptr<GameModeController> gameModeController)
        : _gameModeController(std::move(gameModeController)) {}

protected:
    using CommandWithDataBase<StartGameCommandData>::ExecuteInternal;
    bool ExecuteInternal(const StartGameCommandData& data, CommandError& error) override;

private:
    std::shared_ptr<GameModeController> _gameModeController;
};

}  // namespace game
