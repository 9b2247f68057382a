#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "modules/core/Utils/IFallbackData.hpp"

namespace rewarded {

// The steps of one reward request as the caller hears them. SceneLoaded and SceneUnloaded are
// never reported; the numbers are kept as they were first given.
enum class RewardedState : std::int32_t {
    SceneLoaded = 0,
    PopupShown = 1,
    ShownAd = 2,
    CompletedAd = 3,
    ClosedAd = 4,
    ClosedPopup = 5,
    SceneUnloaded = 6,
    FinallyDone = 7,
    Error = 8
};

std::string_view ToString(RewardedState state) noexcept;

enum class SoundPlacement : std::int32_t { click = 0 };

// Why the offer popup opens.
enum class OpenReason : std::int32_t { no_ads = 0, show_popup = 1 };

// Travels with CompletedAd: how the reward was granted when no ad was needed.
struct RewardedAdditionalData {
    bool IsFreeKey = false;
    bool IsFreeAfter = false;

    friend bool operator==(const RewardedAdditionalData&, const RewardedAdditionalData&) = default;
};

// (state, count, fallback data, additional data): the count and additional data come only with
// CompletedAd, the fallback data only with Error.
using RewardCallback =
    std::function<void(RewardedState state, int count, std::shared_ptr<core::IFallbackData> fallbackData,
                       std::optional<RewardedAdditionalData> additionalData)>;

}  // namespace rewarded
