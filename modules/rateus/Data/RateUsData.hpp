#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "modules/serializer/GeneratedCode.hpp"
#include "modules/serializer/Schema.hpp"

namespace rateus {

// Everything the rate prompt keeps between runs. A collection or text stored empty reads back
// absent; the wrapper turns that back into an empty one.
struct RateUsData {
    // Levels completed since the module's data began.
    std::int32_t SuccessCounter = 0;
    // The user went to rate: the prompt never shows again.
    bool IsAlreadyRated = false;
    // Prompts of the impression list shown so far.
    std::int32_t ActualImpressionIndex = 0;
    // `SuccessCounter` at the last planned prompt.
    std::int32_t LastShowSuccess = 0;
    // Failures of the level in progress, of the level completed last, then of the levels before.
    std::optional<std::vector<std::int32_t>> RateLevelFail;
    // The last planned prompt in the 64-bit binary date form of a local time; 0 when none.
    std::int64_t TimeAfterShowingRate = 0;
    // The language the user chose for the module's own texts; empty for none.
    std::optional<std::string> PreferredLanguageCode;

    friend bool operator==(const RateUsData&, const RateUsData&) = default;

    static constexpr serializer::ContainerAttribute SerializerContainer{1, 1};
    static constexpr auto SerializerSchema() {
        using T = RateUsData;
        return serializer::Class(
            "RateUsData", 1, serializer::Field<1>(&T::SuccessCounter), serializer::Field<2>(&T::IsAlreadyRated),
            serializer::Field<3>(&T::ActualImpressionIndex), serializer::Field<4>(&T::LastShowSuccess),
            serializer::Field<5>(&T::RateLevelFail), serializer::Field<6>(&T::TimeAfterShowingRate),
            serializer::Field<7>(&T::PreferredLanguageCode));
    }
};

using RateUsDataGeneratedClass = serializer::GeneratedClassV2<RateUsData>;
using RateUsDataGeneratedContainer = serializer::GeneratedContainerV2<RateUsData>;

}  // namespace rateus
