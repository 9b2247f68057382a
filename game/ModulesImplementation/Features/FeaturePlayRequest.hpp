#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "game/GameMode/GameMode.hpp"
#include "modules/ui/ZellUI/IWindowsManager.hpp"

namespace game {

class GameModeController;

// How a feature screen's Play starts a match: `StartGameCommand` with the given mode. A play
// request never throws into the module that asked: when the command fails or throws, one
// "game_handled_exception" names `source` (the asking adapter's class) and the command's error,
// then the "smth_wrong_popup" opens on the current windows manager, as the main menu does.
class FeaturePlayRequest {
public:
    // Null services are taken from the project context at each request.
    explicit FeaturePlayRequest(std::string_view source,
                                std::shared_ptr<GameModeController> gameModeController = nullptr,
                                ui::IWindowsManager* windowsManager = nullptr);

    // True when the match was asked for; false once the failure is reported.
    bool Start(GameMode mode, bool tryContinueGame) const noexcept;

    // The windows manager bound in the project context; null when there is none.
    static ui::IWindowsManager* CurrentWindowsManager() noexcept;

private:
    void ShowSomethingWrong() const noexcept;

    std::string source_;
    std::shared_ptr<GameModeController> gameModeController_;
    ui::IWindowsManager* windowsManager_;
};

}  // namespace game
