#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "modules/serializer/GeneratedCode.hpp"
#include "modules/serializer/Schema.hpp"

// The designed content of one map event, read from its levels package.
namespace events_map {

struct MapSimpleEventBalanceMeta {
    bool IsUniversal = false;
    static constexpr auto SerializerSchema() {
        return serializer::Class("MapSimpleEventBalanceMeta", 2,
                                 serializer::Field<1>(&MapSimpleEventBalanceMeta::IsUniversal));
    }
};

struct MapSimpleEventBalanceAward {
    std::uint32_t AwardValue = 0;
    // A 1-based count of completed levels.
    std::uint32_t Level = 0;
    static constexpr auto SerializerSchema() {
        using T = MapSimpleEventBalanceAward;
        return serializer::Class("MapSimpleEventBalanceAward", 3, serializer::Field<1>(&T::AwardValue),
                                 serializer::Field<2>(&T::Level));
    }
};

struct MapSimpleEventBalanceReward {
    std::uint8_t RewardType = 0;
    std::uint32_t Level = 0;
    std::uint32_t Amount = 0;
    static constexpr auto SerializerSchema() {
        using T = MapSimpleEventBalanceReward;
        return serializer::Class("MapSimpleEventBalanceReward", 4, serializer::Field<1>(&T::RewardType),
                                 serializer::Field<2>(&T::Level), serializer::Field<3>(&T::Amount));
    }
};

struct MapSimpleEventBalanceLevel {
    std::optional<std::string> LevelId;
    std::uint32_t Difficulty = 0;
    static constexpr auto SerializerSchema() {
        using T = MapSimpleEventBalanceLevel;
        return serializer::Class("MapSimpleEventBalanceLevel", 6, serializer::Field<1>(&T::LevelId),
                                 serializer::Field<2>(&T::Difficulty));
    }
};

struct MapSimpleEventBalanceStage {
    std::optional<std::vector<MapSimpleEventBalanceLevel>> Levels;
    static constexpr auto SerializerSchema() {
        return serializer::Class("MapSimpleEventBalanceStage", 5,
                                 serializer::Field<1>(&MapSimpleEventBalanceStage::Levels));
    }
};

struct MapSimpleEventBalanceData {
    MapSimpleEventBalanceMeta Meta;
    std::optional<std::vector<MapSimpleEventBalanceAward>> Awards;
    std::optional<std::vector<MapSimpleEventBalanceReward>> Rewards;
    std::optional<std::vector<MapSimpleEventBalanceStage>> Stages;

    static constexpr serializer::ContainerAttribute SerializerContainer{1, 1};
    static constexpr auto SerializerSchema() {
        using T = MapSimpleEventBalanceData;
        return serializer::Class("MapSimpleEventBalanceData", 1, serializer::Field<1>(&T::Meta),
                                 serializer::Field<2>(&T::Awards), serializer::Field<3>(&T::Rewards),
                                 serializer::Field<4>(&T::Stages));
    }
};

struct MapSimpleBalanceSerializer {
    static constexpr const char* SupportedTypesStatic[] = {"MapSimpleEventBalanceData"};
    struct Result {
        bool Success = false;
        std::optional<MapSimpleEventBalanceData> Balance;
        std::optional<base::Error> Exception;
    };
    // Never throws.
    static Result TryDeserialize(serializer::ConstBytes bytes);
    // Only tests and content tools write balances.
    static std::vector<std::uint8_t> Serialize(const MapSimpleEventBalanceData& balance);
};

struct MapSimpleEventRewardExt {
    // Valid with no rewards; otherwise every reward of amount 0 is named.
    static bool IsValid(const std::optional<std::vector<MapSimpleEventBalanceReward>>& rewards, std::string& error);
};

struct MapSimpleEventBalanceDataExt {
    // The error text joins the failing parts by commas; empty for a valid balance. Every stage
    // must hold a level and every award sit after at least one level, or the map screen and
    // the play request would index past the balance.
    static bool IsValid(const MapSimpleEventBalanceData* balance, std::string& error);
    static bool IsAwardsValid(const MapSimpleEventBalanceData& balance, std::string& error);
    static std::uint32_t LevelsTotal(const MapSimpleEventBalanceData& balance);
};

}  // namespace events_map
