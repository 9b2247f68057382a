/*
 * Keeps long-running player totals in a container of their own, apart from the per-match counters.
 */
#pragma once

#include <cstdint>
#include <string>

#include "game/SaveData/SerializerConstants.hpp"
#include "modules/serializer/Schema.hpp"

namespace game {

// The player's totals across matches, for analytics.
struct GameProgressAnalyticsData {
    std::uint32_t TotalMatches = 0;
    std::uint32_t TotalLevelAttempts = 0;
    bool WasFirstTurnCompleted = false;
    bool WasFirstMoveSent = false;
    std::uint32_t UserMovesAmount = 0;

    // Prints just the two totals; the flags and the move count are left out. With 12 matches and
    // 30 attempts the text is "GameProgressAnalyticsData(TotalMatches=12, TotalLevelAttempts=30)".
    std::string ToString() const {
        return "GameProgressAnalyticsData(TotalMatches=" + std::to_string(TotalMatches) +
               ", TotalLevelAttempts=" + std::to_string(TotalLevelAttempts) + ")";
    }

    friend bool operator==(const GameProgressAnalyticsData&, const GameProgressAnalyticsData&) = default;

    // The constant is called UserProgressAnalyticsData, but it is read from the catalogue entry
    // named GameProgressAnalyticsData, so a search for one name misses the other.
    static constexpr serializer::ContainerAttribute SerializerContainer{
        Constants::SerializerContainer::UserProgressAnalyticsData};
    static constexpr auto SerializerSchema() {
        using T = GameProgressAnalyticsData;
        return serializer::Class("GameProgressAnalyticsData", Constants::SerializerClass::UserProgressAnalyticsData,
                                 serializer::Field<1>(&T::TotalMatches), serializer::Field<2>(&T::TotalLevelAttempts),
                                 serializer::Field<3>(&T::WasFirstTurnCompleted),
                                 serializer::Field<4>(&T::WasFirstMoveSent), serializer::Field<5>(&T::UserMovesAmount));
    }
};

}  // namespace game
