/*
 * Copies a running match into its saved record and settles the hints it used against the player's
 * stock. Init has to come first, as Save does nothing until a match is attached. Save gets the
 * record from the derived class through GameInstanceData_, fills and writes it, then updates the
 * consumables and ends with SaveInternal. The default and keyed savers differ in the key that
 * holds the record. The GameInstanceEntryData constructor goes the other way, from record to entry
 * values.
 */
#include "game/Game/Save/GameInstanceSaver.hpp"

#include <algorithm>

#include "base/Exceptions.hpp"
#include "game/Game/EntryData/GameInstanceEntryData.hpp"
#include "game/Game/Match/GameInstance.hpp"
#include "game/Game/Match/MatchRules.hpp"
#include "game/Game/Save/GameInProgress/DefaultStorage.hpp"
#include "game/Game/Save/GameInProgress/GameInstanceDataExtensions.hpp"

namespace game {

// The remaining fields are filled even when HasEntryData is false, so that flag must be checked
// before they are used. An absent hand becomes an empty one.
GameInstanceEntryData::GameInstanceEntryData(const GameInstanceData& data)
    : HasEntryData(GameInstanceDataExtensions::HasSavedData(data)),
      LevelKey(data.LevelKey),
      UserScore(data.UserScore),
      OpponentScore(data.OpponentScore),
      UserHand(data.UserHand.value_or(std::vector<std::uint8_t>{})),
      LastMovePlayer(GameInstanceDataExtensions::GetLastMovePlayer(data)),
      OpenedPositions(GameInstanceDataExtensions::GetOpenedPositions(data)),
      LastMove(GameInstanceDataExtensions::GetLastMove(data)),
      PreSubmitLetters(GameInstanceDataExtensions::GetPreSubmitLetters(data)),
      BotType(GameInstanceDataExtensions::GetBotType(data)) {}

BaseGameInstanceSaver::BaseGameInstanceSaver(std::shared_ptr<game::SaveDataManager> saveDataManager)
    : _saveDataManager(std::move(saveDataManager)) {
    if (!_saveDataManager) throw base::ArgumentNullException("saveDataManager");
}

void BaseGameInstanceSaver::Init(GameInstance& gameInstance) {
    // A plain pointer with no ownership: the match has to outlive every later Save on this saver.
    _gameInstance = &gameInstance;
    // The match starts with the hints the player owns, so the first save never writes back a
    // count the match never loaded.
    _hintsAgreed = _saveDataManager->ConsumableItems().Hints();
    gameInstance.Hints().SetHintsLeft(_hintsAgreed);
}

GameInstanceAnalyticsData* BaseGameInstanceSaver::AnalyticsData() {
    // Asking for the analytics can itself create an empty record in memory, because both savers
    // below create a missing one.
    GameInstanceData* data = GameInstanceData_();
    return data ? &data->AnalyticsData : nullptr;
}

void BaseGameInstanceSaver::Save() {
    if (_gameInstance == nullptr) return;
    GameInstance& match = *_gameInstance;
    if (GameInstanceData* data = GameInstanceData_()) {
        using X = GameInstanceDataExtensions;
        data->LevelKey = match.Setup().LevelData.LevelKey.ToSaveData();
        // The field is unsigned, so a negative score is stored as 0; without the clamp, -5 would
        // turn into 65531.
        data->UserScore = static_cast<std::uint16_t>(std::max(0, match.ScoreController().GetScore(PlayerType::User)));
        data->OpponentScore =
            static_cast<std::uint16_t>(std::max(0, match.ScoreController().GetScore(PlayerType::Opponent)));
        const LetterHandData& hand = MatchRules::Hand(match, PlayerType::User);
        data->UserHand = std::vector<std::uint8_t>(hand.begin(), hand.end());
        X::SetLastMovePlayer(*data, match.LastMovePlayer());
        // No last move is stored as null rather than as an empty list.
        X::SetLastMove(*data, match.LastMove().empty() ? nullptr : &match.LastMove());
        std::vector<GridPosition> opened;
        const GameGrid& grid = match.Grid();
        for (int x = 0; x < grid.Width(); ++x)
            for (int y = 0; y < grid.Height(); ++y)
                if (grid.Item(x, y).IsFilled()) opened.push_back(grid.Item(x, y).Position());
        X::SetOpenedPositions(*data, opened);
        X::SetBotType(*data, match.Setup().BotConfig.BotType);
        X::SetPreSubmitLetters(*data, &match.PreSubmitLettersData().LetterPositionsOnGrid());
        _saveDataManager->GamesInProgress().Save(true);
    }
    ConsumableItemsDataManager& stock = _saveDataManager->ConsumableItems();
    // Only the difference since the last agreement is charged. Agreed 3 and 1 left in the match
    // means 2 used; if a reward raised the stock to 5 meanwhile, it becomes 3. Hints gained in the
    // match make this negative and so raise the stock.
    const int used = _hintsAgreed - match.Hints().HintsLeft();
    const int hints = std::clamp(static_cast<int>(stock.Hints()) - used, 0, 255);
    stock.SetHints(static_cast<std::uint8_t>(hints));
    // Stock, match and agreed count now hold the same number, so an immediate second save computes
    // 0 used and charges nothing twice.
    _hintsAgreed = hints;
    if (match.Hints().HintsLeft() != hints) match.Hints().SetHintsLeft(hints);
    // SetHints marks dirty only on a real change, so a save that used no hints normally leaves
    // this file alone.
    _saveDataManager->ConsumableItems().Save(false);
    SaveInternal();
}

GameInstanceData* DefaultGameInstanceSaver::GameInstanceData_() {
    return &SaveDataManager().GamesInProgress().Default().Data();
}

KeyedGameInstanceSaver::KeyedGameInstanceSaver(std::shared_ptr<game::SaveDataManager> saveDataManager, std::string key)
    : BaseGameInstanceSaver(std::move(saveDataManager)), key_(std::move(key)) {
    // Tests the member, because the parameter has already been moved from.
    if (key_.empty()) throw base::ArgumentException("The games-in-progress key is empty.", "key");
}

GameInstanceData* KeyedGameInstanceSaver::GameInstanceData_() {
    GamesInProgressManager& games = SaveDataManager().GamesInProgress();
    // The lookup must come first, since CreateData would replace an existing record with an empty
    // one.
    if (GameInstanceData* data = games.GetData(key_)) return data;
    return &games.CreateData(key_);
}

}  // namespace game
