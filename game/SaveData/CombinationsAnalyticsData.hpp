/*
 * Holds one match's completion counts, which can be serialized as a nested record or written as a
 * JSON string for analytics.
 */
#pragma once

#include <cstdint>
#include <string>

#include "game/SaveData/SerializerConstants.hpp"
#include "modules/serializer/Schema.hpp"

namespace game {

// Rows, columns and sectors the user completed in one match.
struct CombinationsAnalyticsData {
    std::uint16_t CompletedRows = 0;
    std::uint16_t CompletedColumns = 0;
    std::uint16_t CompletedSectors = 0;

    // {"rows":R, "columns":C, "blocks":S}
    std::string ToAnalyticsString() const {
        // Sectors go out under the key "blocks": counts of 2, 1 and 0 give {"rows":2, "columns":1,
        // "blocks":0}. The values are plain numbers, so nothing needs escaping.
        return "{\"rows\":" + std::to_string(CompletedRows) + ", \"columns\":" + std::to_string(CompletedColumns) +
               ", \"blocks\":" + std::to_string(CompletedSectors) + "}";
    }

    friend bool operator==(const CombinationsAnalyticsData&, const CombinationsAnalyticsData&) = default;

    static constexpr auto SerializerSchema() {
        using T = CombinationsAnalyticsData;
        // There is no container attribute: the record travels inside GameInstanceAnalyticsData, as
        // its field 7.
        return serializer::Class("CombinationsAnalyticsData", Constants::SerializerClass::CombinationsAnalyticsData,
                                 serializer::Field<1>(&T::CompletedRows), serializer::Field<2>(&T::CompletedColumns),
                                 serializer::Field<3>(&T::CompletedSectors));
    }
};

}  // namespace game
