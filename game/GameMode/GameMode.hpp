/*
 * Names the game modes, the commands a mode can offer and the result window's buttons, and turns
 * modes and commands into text, which the controller uses in its error for a mode without a
 * provider.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "game/Scenes/ProjectScenes.hpp"

namespace game {

enum class GameMode : std::int32_t {
    Default = 0,
    Tutorial = 1,
    DailyChallenge = 2,
    CorePreparation = 3,
    CorePostcards = 4,
    CoreMapsSimple = 5,
};

inline std::string_view ToString(GameMode mode) {
    switch (mode) {
        case GameMode::Default: return "Default";
        case GameMode::Tutorial: return "Tutorial";
        case GameMode::DailyChallenge: return "DailyChallenge";
        case GameMode::CorePreparation: return "CorePreparation";
        case GameMode::CorePostcards: return "CorePostcards";
        case GameMode::CoreMapsSimple: return "CoreMapsSimple";
    }
    // Reached only by a number outside the enum, such as one cast from an integer.
    return "Unknown";
}

enum class GameModeCommand : std::int32_t { OpenActionSheet = 0 };

inline std::string_view ToString(GameModeCommand command) {
    return command == GameModeCommand::OpenActionSheet ? "OpenActionSheet" : "Unknown";
}

enum class WinScreenButton : std::int32_t { None = 0, Button1WithLevelNumber = 1, Button3WithoutBackground = 2 };

}  // namespace game
