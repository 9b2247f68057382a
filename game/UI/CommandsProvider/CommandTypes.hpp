/*
 * Lists the commands each of three screens can issue and gives their names as text. The enums are
 * separate types, and the ToString overload is chosen by the argument's type.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "game/GameMode/GameMode.hpp"

namespace game {

enum class MainMenuCommandType : std::int32_t {
    Settings = 0,
    Awards = 1,
    SelectDifficulty = 2,
    StartGame = 3,
    ContinueLevel = 4,
    RestartLevel = 5,
    SmthWrongPopUp = 6,
};

// Equal names do not mean equal numbers: StartGame is 0 here but 3 in MainMenuCommandType, and
// SmthWrongPopUp is 1 against 6. Casting this StartGame to the main menu's enum would give
// Settings, so convert by name.
enum class SelectDifficultyCommandType : std::int32_t { StartGame = 0, SmthWrongPopUp = 1 };

enum class ActionSheetCommandType : std::int32_t { StartGame = 0, SmthWrongPopUp = 1 };

inline std::string_view ToString(MainMenuCommandType type) {
    switch (type) {
        case MainMenuCommandType::Settings: return "Settings";
        case MainMenuCommandType::Awards: return "Awards";
        case MainMenuCommandType::SelectDifficulty: return "SelectDifficulty";
        case MainMenuCommandType::StartGame: return "StartGame";
        case MainMenuCommandType::ContinueLevel: return "ContinueLevel";
        case MainMenuCommandType::RestartLevel: return "RestartLevel";
        case MainMenuCommandType::SmthWrongPopUp: return "SmthWrongPopUp";
    }
    // Returned for a number outside the enum, such as 7; a new command needs its own case above.
    return "Unknown";
}

inline std::string_view ToString(SelectDifficultyCommandType type) {
    switch (type) {
        case SelectDifficultyCommandType::StartGame: return "StartGame";
        case SelectDifficultyCommandType::SmthWrongPopUp: return "SmthWrongPopUp";
    }
    return "Unknown";
}

inline std::string_view ToString(ActionSheetCommandType type) {
    switch (type) {
        case ActionSheetCommandType::StartGame: return "StartGame";
        case ActionSheetCommandType::SmthWrongPopUp: return "SmthWrongPopUp";
    }
    return "Unknown";
}

}  // namespace game
