#pragma once

#include <cstdint>
#include <string_view>

#include "game/Game/Utils/Vector2Int.hpp"

namespace game::Constants {

// The board and hand of every match.
namespace Game {
inline constexpr Vector2Int CellsCount{9, 9};
inline constexpr Vector2Int SectorSize{3, 3};
inline constexpr int LetterHandSize = 5;
inline constexpr std::uint8_t EmptyNumber = 0;
// How far, in local units, a dragged hand tile floats above the touch point.
inline constexpr float DraggableNumberDefaultOffset = 100.0f;
}  // namespace Game

// The game's save files, without extension, in the save folder; and the profile files of the
// application shell.
namespace Save {
inline constexpr std::string_view TutorialProgressFileName = "TutorialProgressSaveData";
inline constexpr std::string_view ProgressAnalyticsFileName = "GameProgressAnalyticsSaveData";
inline constexpr std::string_view ConsumableItemsFileName = "ConsumableItemsSaveData";
inline constexpr std::string_view GamesInProgressFileName = "GamesInProgressSaveData";
inline constexpr std::string_view DifficultyBlocksSaveKey = "DifficultyBlocksSaveData";
inline constexpr std::string_view LevelsProgressSaveKey = "LevelsProgressSaveData";
inline constexpr std::string_view UserProfileDataFileName = "UserProfileSaveData";
inline constexpr std::string_view SystemProfileDataFileName = "SystemProfileSaveData";
}  // namespace Save

namespace GameData {
// The key of the default mode's saved match.
inline constexpr std::string_view DefaultProgressKey = "Default";
}  // namespace GameData

// The ids the game's window controllers answer with (and that screen analytics send).
namespace ScreenId {
inline constexpr std::string_view Splash = "splash_window";
inline constexpr std::string_view WinScreen = "win_screen";
inline constexpr std::string_view LoseScreen = "lose_screen";
inline constexpr std::string_view TieScreen = "tie_screen";
inline constexpr std::string_view GameScreen = "game_screen";
inline constexpr std::string_view GameOver = "game_over_screen";
inline constexpr std::string_view Tutorial = "tutorial";
inline constexpr std::string_view Settings = "settings";
inline constexpr std::string_view About = "about";
inline constexpr std::string_view MainScreen = "main_screen";
inline constexpr std::string_view NoInternet = "no_internet";
inline constexpr std::string_view SelectDifficulty = "select_difficulty";
inline constexpr std::string_view TileBag = "tile_bag";
inline constexpr std::string_view SkipTutorial = "skip_tutorial_popup";
inline constexpr std::string_view AreYouSure = "are_you_sure_popup";
}  // namespace ScreenId

// Placement names handed to the ads layer.
namespace AdsPlacements {
inline constexpr std::string_view GameStart = "game_start";
inline constexpr std::string_view GameContinue = "game_continue";
inline constexpr std::string_view GameWin = "game_win";
inline constexpr std::string_view GameLose = "game_lose";
inline constexpr std::string_view GameTie = "game_tie";
inline constexpr std::string_view GameOnProgress = "gamescreen";
inline constexpr std::string_view GameOnProgressIsReadyFalse = "gamescreen_progress_is_ready_false";
inline constexpr std::string_view GameHintRewarded = "game_hint";
inline constexpr std::string_view GameSwapRewarded = "game_swap";
inline constexpr std::string_view GameScreenBanner = "bottom";
}  // namespace AdsPlacements

// Remote configuration keys of the interstitial between moves.
namespace ConfigKeys {
inline constexpr std::string_view GameProgressInterDelayKey = "gsinter_delay";
inline constexpr std::string_view GameProgressInterAffectedByAllIntersKey = "gsinter_inters";
inline constexpr std::string_view GameProgressInterAffectedByRewardedKey = "gsinter_rewarded";
inline constexpr std::string_view GameProgressInterAffectedByCrossPromoKey = "gsinter_crosspromo";
}  // namespace ConfigKeys

// Remote configuration keys of the interstitial between moves, with their defaults.
namespace ExtendedParams {
inline constexpr std::string_view GsInterEnable = "gsinter_enable";
inline constexpr int GsInterEnableDefaultValue = 1;
inline constexpr std::string_view GsInterDelay = "gsinter_delay";
inline constexpr int GsInterDelayDefaultValue = 240;  // seconds
inline constexpr std::string_view GsInterMinSolved = "gsinter_min_solved";
inline constexpr int GsInterMinSolvedDefaultValue = 2;
inline constexpr std::string_view GameInterCellsLimit = "cells_limit";
inline constexpr int GameInterCellsLimitDefaultValue = 5;
}  // namespace ExtendedParams

// Text keys.
namespace Localization {
inline constexpr std::string_view WinScreenNextLevelTitleKey = "win_screen_next_level";
inline constexpr std::string_view WinScreenMainTitleKey = "win_screen_main";
inline constexpr std::string_view WinScreenContinueTitleKey = "win_screen_continue";
inline constexpr std::string_view AlertNoInternetTitleKey = "um_no_internet_popup_title";
inline constexpr std::string_view AlertNoInternetKey = "um_no_internet_popup_text";
inline constexpr std::string_view AlertOkButtonKey = "common_ok";
}  // namespace Localization

// Log tags; tagged logging is switched off in this configuration.
namespace Logs {
inline constexpr std::string_view DevLog = "DEV_LOG";
inline constexpr std::string_view Score = "[Score]";
inline constexpr std::string_view GsInter = "[GsInter]";
inline constexpr std::string_view Game = "[Game]";
inline constexpr std::string_view DifficultyBlocks = "[DifficultyBlocks]";
inline constexpr std::string_view Bot = "[Bot]";
}  // namespace Logs

}  // namespace game::Constants
