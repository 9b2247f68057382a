#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/SaveData/GameInstanceAnalyticsData.hpp"
#include "game/SaveData/LevelKeySaveData.hpp"
#include "game/SaveData/SerializerConstants.hpp"
#include "modules/serializer/Schema.hpp"

namespace game {

// The saved match of one game mode. Positions are encoded grid positions (X in the low byte,
// Y in the high byte); 0xFFFF is the invalid position. Absent arrays stand for empty ones.
struct GameInstanceData {
    LevelKeySaveData LevelKey;
    std::uint16_t UserScore = 0;
    std::uint16_t OpponentScore = 0;
    // One number 1-9 per hand slot, 0 for an empty slot.
    std::optional<std::vector<std::uint8_t>> UserHand;
    std::optional<std::vector<std::uint16_t>> EncodedOpenedPositions;
    bool IsUserLastMove = false;
    std::optional<std::vector<std::uint16_t>> EncodedLastMove;
    GameInstanceAnalyticsData AnalyticsData;
    // The bot's type as its numeric value, stored in one byte.
    std::uint8_t BotType = 0;
    // Per hand slot: the cell its tile lies on before the move is submitted, or 0xFFFF.
    std::optional<std::vector<std::uint16_t>> PreSubmitLetters;

    void Clear(bool clearAnalytics) {
        LevelKey.Clear();
        UserScore = 0;
        OpponentScore = 0;
        IsUserLastMove = false;
        BotType = 0;
        UserHand.reset();
        EncodedOpenedPositions.reset();
        EncodedLastMove.reset();
        PreSubmitLetters.reset();
        if (clearAnalytics) AnalyticsData.Clear();
    }

    friend bool operator==(const GameInstanceData&, const GameInstanceData&) = default;

    static constexpr auto SerializerSchema() {
        using T = GameInstanceData;
        return serializer::Class("GameInstanceData", Constants::SerializerClass::GameInstanceData,
                                 serializer::Field<1>(&T::LevelKey), serializer::Field<2>(&T::UserScore),
                                 serializer::Field<3>(&T::OpponentScore), serializer::Field<4>(&T::UserHand),
                                 serializer::Field<5>(&T::EncodedOpenedPositions),
                                 serializer::Field<6>(&T::IsUserLastMove), serializer::Field<7>(&T::EncodedLastMove),
                                 serializer::Field<8>(&T::AnalyticsData), serializer::Field<9>(&T::BotType),
                                 serializer::Field<10>(&T::PreSubmitLetters));
    }
};

}  // namespace game
