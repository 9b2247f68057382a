/*
 * Argument bundles for two commands: a caller fills one and passes it to
 * CommandsProvider::Execute, which hands it on as a const ICommandData pointer, so an ICommand<>
 * that needs the fields has to cast back to the concrete class.
 */
#pragma once

#include "engine/core/Ref.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/GameMode/GameMode.hpp"
#include "game/UI/CommandsProvider/ICommand.hpp"
#include "modules/ui/ZellUI/IWindowsManager.hpp"

namespace game {

class StartGameCommandData final : public ICommandData {
public:
    StartGameCommandData(game::GameMode mode, bool tryContinueGame)
        : GameMode(mode), TryContinueGame(tryContinueGame) {}

    game::GameMode GameMode;
    bool TryContinueGame;
};

class OpenActionSheetCommandData final : public ICommandData {
public:
    OpenActionSheetCommandData(engine::Ref<engine::RectTransform> buttonTransform, ui::IWindowsManager* windowsManager)
        : ButtonTransform(std::move(buttonTransform)), WindowsManager(windowsManager) {}

    // The button the window is anchored to on a tablet; reads empty once destroyed.
    engine::Ref<engine::RectTransform> ButtonTransform;
    // A raw pointer, which unlike the Ref above cannot notice destruction: the manager must
    // outlive this data.
    ui::IWindowsManager* WindowsManager;
};

}  // namespace game
