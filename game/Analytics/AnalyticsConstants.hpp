/*
 * Holds the milestone thresholds and the text keys and values for analytics events, so that code
 * refers to them by name and a spelling exists in one place.
 */
#pragma once

#include <array>
#include <cstdint>

namespace game::AnalyticsConstants {

// Completed-match counts that earn a "solved{N}" milestone.
inline constexpr std::array<std::uint32_t, 10> SolvedNMatches = {1, 2, 3, 5, 10, 20, 30, 50, 75, 100};
// Match counts whose multiples earn an "every{N}game" milestone.
inline constexpr std::array<std::uint32_t, 6> EveryNMatches = {5, 10, 30, 50, 75, 100};
// Counted player moves that earn a "move{N}" milestone.
inline constexpr std::array<std::uint32_t, 10> SubmittedMoves = {1, 2, 3, 5, 10, 20, 30, 50, 75, 100};

namespace Parameters {
// These are plain C strings: == compares addresses and not text, so compare through
// std::string_view. Renaming a constant is harmless to the data, but changing its text changes the
// key.
inline constexpr const char* Action = "action";
inline constexpr const char* Screen = "screen";
inline constexpr const char* Placement = "placement";
inline constexpr const char* LevelId = "level_id";
inline constexpr const char* Difficulty = "difficulty";
inline constexpr const char* Hints = "hints";
inline constexpr const char* Swaps = "swaps";
inline constexpr const char* RewardedSwaps = "rewarded_swaps";
inline constexpr const char* Moves = "moves";
inline constexpr const char* TilesPlaced = "tiles_placed";
inline constexpr const char* TilesPlacedRight = "tiles_placed_right";
inline constexpr const char* UnitsPlaced = "units_placed";
inline constexpr const char* Clears = "clears";
inline constexpr const char* Skips = "skips";
inline constexpr const char* UserScore = "user_score";
inline constexpr const char* BotScore = "bot_score";
inline constexpr const char* Time1s = "time_1s";
inline constexpr const char* Result = "result";
// The whole key counts: this one begins with the text of TilesPlaced but is a different key.
inline constexpr const char* TilesPlacedThisTurn = "tiles_placed_this_turn";
inline constexpr const char* MistakesThisTurn = "mistakes_this_turn";
inline constexpr const char* MistakeType = "mistake_type";
inline constexpr const char* Reason = "reason";
}  // namespace Parameters

namespace Values {
inline constexpr const char* Drop = "drop";
inline constexpr const char* Submit = "submit";
inline constexpr const char* NewGame = "new_game";
inline constexpr const char* RestartGame = "restart_game";
inline constexpr const char* Cancel = "cancel";
inline constexpr const char* ContinueGame = "continue_game";
inline constexpr const char* MainScreen = "main_screen";
inline constexpr const char* Close = "close";
inline constexpr const char* Tutorial = "tutorial";
inline constexpr const char* Win = "win";
inline constexpr const char* Lose = "lose";
inline constexpr const char* Tie = "tie";
inline constexpr const char* Ad = "ad";
inline constexpr const char* Row = "row";
inline constexpr const char* Column = "column";
inline constexpr const char* Block = "block";
// An ordinary word, neither null nor an empty string.
inline constexpr const char* Undefined = "undefined";
}  // namespace Values

}  // namespace game::AnalyticsConstants
