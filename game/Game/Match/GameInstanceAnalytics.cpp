/*
 * Keeps the match and progress counters and sends the events for user moves. ProcessUserMove is
 * the entry point for a submitted move, and an empty result list means the user passed. Match
 * counters are updated before the mistake event goes out, so that event already includes the
 * current move. Match time is counted separately, from the timer's second ticks once Subscribe has
 * been called. Progress, analytics and the saved match record may each be absent, and the steps
 * that need them are then skipped.
 */
#include "game/Game/Match/GameInstanceAnalytics.hpp"

#include <algorithm>
#include <vector>

#include "game/Game/Match/GameInstance.hpp"
#include "game/Game/Score/MoveResultExtensions.hpp"

namespace game {

// The handler captures this object, and the connection is kept in a member so that it lasts beyond
// this call.
void GameInstanceAnalytics::Subscribe() {
    _timerConnection = _gameInstance->Timer().OnSecondElapsed.Connect([this] { TryIncrementTimers(); });
}

void GameInstanceAnalytics::ProcessUserMove(std::span<const MoveResult> userMoveResults) {
    const MatchServices& services = _gameInstance->Services();
    if (services.Progress) {
        ++services.Progress->ProgressAnalytics().UserMovesAmount;
        services.Progress->SaveProgressAnalytics();
        services.Progress->IncrementTutorialMovesAmount();
    }
    if (services.Analytics) services.Analytics->TryToSendSubmittedMoves();
    UpdateMoveAnalytics(userMoveResults);
    SendMistakeAnalytics(userMoveResults);
    TrySendFirstMove();
}

void GameInstanceAnalytics::UpdateMoveAnalytics(std::span<const MoveResult> userMoveResults) {
    GameInstanceAnalyticsData* data = _gameInstance->AnalyticsData();
    if (data == nullptr) return;
    ++data->Moves;
    // The deck bonus check is made on the whole move, so a move adds at most one clear.
    if (MoveResultExtensions::IsEligibleForDeckBonus(userMoveResults, *_gameInstance)) ++data->Clears;
    // The sum is computed as a wider type and cast back to 16 bits, so it would wrap past 65535.
    data->TilesPlaced = static_cast<std::uint16_t>(data->TilesPlaced + userMoveResults.size());
    // A pass raises both Moves and Skips, so Moves counts turns rather than placements.
    if (userMoveResults.empty()) ++data->Skips;
    for (const MoveResult& result : userMoveResults) {
        // Only a positive score is a right tile. A score of 0 counts neither here nor as a
        // mistake, which needs a negative score.
        if (result.CellScore() > 0) ++data->TilesPlacedRight;
        // The three checks are independent: one tile that completes its row and its sector raises
        // both counters.
        const ComboResult& combo = result.ComboResult();
        if (combo.HasCompletedColumn()) ++data->CombinationsPlaced.CompletedColumns;
        if (combo.HasCompletedLine()) ++data->CombinationsPlaced.CompletedRows;
        if (combo.HasCompletedSector()) ++data->CombinationsPlaced.CompletedSectors;
    }
    _gameInstance->Save();
}

void GameInstanceAnalytics::SendMistakeAnalytics(std::span<const MoveResult> userMoveResults) {
    const int mistakes = static_cast<int>(std::count_if(userMoveResults.begin(), userMoveResults.end(),
                                                        [](const MoveResult& r) { return r.CellScore() < 0; }));
    if (mistakes == 0) return;
    const MatchServices& services = _gameInstance->Services();
    GameInstanceAnalyticsData* data = _gameInstance->AnalyticsData();
    if (!services.Analytics || data == nullptr) return;
    services.Analytics->SendMistake(*_gameInstance, *data, static_cast<int>(userMoveResults.size()), mistakes,
                                    GetMistakeType(userMoveResults));
}

// Builds one text for the move, with an entry per mistaken tile. The key is sector and cell, both
// counted from 1, and the value lists the units already holding that number: sector index 4 and
// cell index 2 with duplicates in the row and the block give {"5_3": "row, block"}.
std::string GameInstanceAnalytics::GetMistakeType(std::span<const MoveResult> userMoveResults) const {
    const GameGrid& grid = _gameInstance->Grid();
    std::vector<GridPosition> movePositions;
    for (const MoveResult& result : userMoveResults) movePositions.push_back(result.Move().Position);
    const auto inMove = [&](GridPosition p) {
        return std::find(movePositions.begin(), movePositions.end(), p) != movePositions.end();
    };

    std::string text = "{";
    bool first = true;
    for (const MoveResult& result : userMoveResults) {
        if (result.CellScore() >= 0) continue;
        const GridPosition position = result.Move().Position;
        const int sector = grid.GetSectorIndex(position);
        const auto isReason = [&](const CellList& unit, bool skipOwnSector) {
            for (const GridCell* cell : unit) {
                // Only filled cells from before this move can explain a mistake. Tiles of the same
                // move are left out, which also keeps the mistaken tile from matching itself.
                if (!cell->IsFilled() || cell->CorrectNumber() != result.Move().Number || inMove(cell->Position()))
                    continue;
                // A duplicate inside the mistake's own sector is reported as a sector reason only.
                if (skipOwnSector && grid.GetSectorIndex(cell->Position()) == sector) continue;
                return true;
            }
            return false;
        };
        std::vector<std::string> reasons;
        // Say a 7 is wrong. A filled 7 in its row but in another sector gives "row"; a filled 7 in
        // both its row and its sector gives only "block", since the sector check skips nothing.
        if (isReason(grid.GetLine(position), true)) reasons.emplace_back("row");
        if (isReason(grid.GetColumn(position), true)) reasons.emplace_back("column");
        if (isReason(grid.GetSector(position), false)) reasons.emplace_back("block");
        std::string value;
        for (const std::string& reason : reasons) value += (value.empty() ? "" : ", ") + reason;
        // No filled cell repeats the number, so the mistake had no visible cause on the board.
        if (value.empty()) value = "undefined";

        if (!first) text += ", ";
        first = false;
        text += "\"" + std::to_string(sector + 1) + "_" +
                std::to_string(grid.GetCellIndexInSector(position.X(), position.Y()) + 1) + "\": \"" + value + "\"";
    }
    return text + "}";
}

// Takes two calls to reach the event: the first only records that a turn was completed and
// returns, the second sends it, and later ones stop at WasFirstMoveSent. Each flag is saved as
// soon as it is set.
void GameInstanceAnalytics::TrySendFirstMove() {
    const MatchServices& services = _gameInstance->Services();
    if (!services.Progress) return;
    GameProgressAnalyticsData& progress = services.Progress->ProgressAnalytics();
    if (!progress.WasFirstTurnCompleted) {
        progress.WasFirstTurnCompleted = true;
        services.Progress->SaveProgressAnalytics();
        return;
    }
    if (progress.WasFirstMoveSent) return;
    GameInstanceAnalyticsData* data = _gameInstance->AnalyticsData();
    if (services.Analytics && data != nullptr) services.Analytics->SendFirstMove(*_gameInstance, *data);
    // Set even when nothing could be sent for want of analytics or a match record, so the event is
    // not tried again on a later move.
    progress.WasFirstMoveSent = true;
    services.Progress->SaveProgressAnalytics();
}

// Counts a second only while the game window is on top and no ad is showing. Without an ads
// manager no ad is assumed, but without a windows manager nothing is counted. The new value is not
// saved here; it stays in the record until something else saves the match.
void GameInstanceAnalytics::TryIncrementTimers() {
    const MatchServices& services = _gameInstance->Services();
    if (services.AdsManager && (services.AdsManager->IsRewardedShown() || services.AdsManager->IsInterstitialShown()))
        return;
    if (_gameInstance->WindowsManager() == nullptr || !_gameInstance->WindowsManager()->IsGameWindowOnTop()) return;
    if (GameInstanceAnalyticsData* data = _gameInstance->AnalyticsData()) ++data->Time1S;
}

}  // namespace game
