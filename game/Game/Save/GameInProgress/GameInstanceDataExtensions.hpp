/*
 * Translates between the plain fields of a saved match record and the types the game works with.
 * The match saver goes through the setters when it fills a record, and GameInstanceEntryData goes
 * through the getters when it reads one back. Lists of positions pass through Encode and Decode,
 * which keep their order and length.
 */
#pragma once

#include <span>
#include <vector>

#include "game/Game/Bot/BotType.hpp"
#include "game/Game/Grid/GridPosition.hpp"
#include "game/Game/PlayerType.hpp"
#include "game/SaveData/GameInstanceData.hpp"

namespace game {

class GameInstanceDataExtensions {
public:
    GameInstanceDataExtensions() = delete;

    // A level key whose storage id is above 0.
    static bool HasSavedData(const GameInstanceData& data) { return data.LevelKey.IdInStorage > 0; }
    static PlayerType GetLastMovePlayer(const GameInstanceData& data) {
        return data.IsUserLastMove ? PlayerType::User : PlayerType::Opponent;
    }
    static void SetLastMovePlayer(GameInstanceData& data, PlayerType player) {
        // Only one bool is stored, so a value other than User is read back as Opponent.
        data.IsUserLastMove = player == PlayerType::User;
    }

    // Null positions store null.
    static void SetLastMove(GameInstanceData& data, const std::vector<GridPosition>* positions) {
        data.EncodedLastMove = Encode(positions);
    }
    // Taken by reference, unlike the other two lists, so a list is always stored, even an empty
    // one for an untouched grid.
    static void SetOpenedPositions(GameInstanceData& data, const std::vector<GridPosition>& positions) {
        data.EncodedOpenedPositions = Encode(&positions);
    }
    static void SetPreSubmitLetters(GameInstanceData& data, const std::vector<GridPosition>* positions) {
        data.PreSubmitLetters = Encode(positions);
    }
    static std::vector<GridPosition> GetLastMove(const GameInstanceData& data) { return Decode(data.EncodedLastMove); }
    static std::vector<GridPosition> GetOpenedPositions(const GameInstanceData& data) {
        return Decode(data.EncodedOpenedPositions);
    }
    static std::vector<GridPosition> GetPreSubmitLetters(const GameInstanceData& data) {
        return Decode(data.PreSubmitLetters);
    }
    static game::BotType GetBotType(const GameInstanceData& data) { return static_cast<game::BotType>(data.BotType); }
    static void SetBotType(GameInstanceData& data, game::BotType type) {
        data.BotType = static_cast<std::uint8_t>(type);
    }

private:
    // Null and empty stay distinct in the record: null gives an absent value, an empty vector
    // gives a present list of no items.
    static std::optional<std::vector<std::uint16_t>> Encode(const std::vector<GridPosition>* positions) {
        if (positions == nullptr) return std::nullopt;
        std::vector<std::uint16_t> encoded;
        encoded.reserve(positions->size());
        for (GridPosition p : *positions) encoded.push_back(p.Encoded());
        return encoded;
    }
    // An absent list and an empty one both come back as an empty vector, so callers need no null
    // check but cannot tell the two apart.
    static std::vector<GridPosition> Decode(const std::optional<std::vector<std::uint16_t>>& encoded) {
        std::vector<GridPosition> positions;
        if (!encoded) return positions;
        positions.reserve(encoded->size());
        // Builds each position from its 16-bit form, so this constructor and Encoded() must stay
        // exact inverses or existing saves would place tiles on other cells.
        for (std::uint16_t e : *encoded) positions.emplace_back(e);
        return positions;
    }
};

}  // namespace game
