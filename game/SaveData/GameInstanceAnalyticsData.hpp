/*
 * Groups the counters of a match into one value that is saved, compared and reset as a whole. It
 * is nested in GameInstanceData, whose own Clear resets it only when asked to, so the counters can
 * outlive the match state around them.
 */
#pragma once

#include <cstdint>

#include "game/SaveData/CombinationsAnalyticsData.hpp"
#include "game/SaveData/SerializerConstants.hpp"
#include "modules/serializer/Schema.hpp"

namespace game {

// The counters of one match, kept with its saved state.
struct GameInstanceAnalyticsData {
    std::uint16_t Hints = 0;
    std::uint16_t Swaps = 0;
    std::uint16_t RewardedSwaps = 0;
    std::uint16_t Moves = 0;
    std::uint16_t TilesPlaced = 0;
    std::uint16_t TilesPlacedRight = 0;
    CombinationsAnalyticsData CombinationsPlaced;
    // 32 bits wide, unlike the 16-bit counters around it, so it can go past 65535.
    std::uint32_t Time1S = 0;
    std::uint16_t Clears = 0;
    std::uint16_t Skips = 0;

    // Assigning a fresh value also resets the nested combinations and any member added later.
    void Clear() { *this = GameInstanceAnalyticsData{}; }

    friend bool operator==(const GameInstanceAnalyticsData&, const GameInstanceAnalyticsData&) = default;

    static constexpr auto SerializerSchema() {
        using T = GameInstanceAnalyticsData;
        return serializer::Class("GameInstanceAnalyticsData", Constants::SerializerClass::GameInstanceAnalyticsData,
                                 serializer::Field<1>(&T::Hints), serializer::Field<2>(&T::Swaps),
                                 serializer::Field<3>(&T::RewardedSwaps), serializer::Field<4>(&T::Moves),
                                 serializer::Field<5>(&T::TilesPlaced), serializer::Field<6>(&T::TilesPlacedRight),
                                 serializer::Field<7>(&T::CombinationsPlaced), serializer::Field<8>(&T::Time1S),
                                 serializer::Field<9>(&T::Clears), serializer::Field<10>(&T::Skips));
    }
};

}  // namespace game
