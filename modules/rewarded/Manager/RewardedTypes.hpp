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

// Analytics values; each is sent as its member's name.
enum class AnalyticsEvents : std::int32_t {
    rewarded_popup_open = 0,
    rewarded_popup_action = 1,
    rewarded_popup_status = 2
};
enum class AnalyticsShowReason : std::int32_t { no_ads = 0, no_internet = 1, success = 2 };
enum class AnalyticsPopup : std::int32_t { icon_based = 0, text_based = 1, no_ads = 2, no_popup = 3, custom = 4 };
enum class AnalyticsAction : std::int32_t { close = 0, action = 1, custom_button = 2 };

std::string_view ToString(AnalyticsEvents value) noexcept;
std::string_view ToString(AnalyticsShowReason value) noexcept;
std::string_view ToString(AnalyticsPopup value) noexcept;
std::string_view ToString(AnalyticsAction value) noexcept;

struct RewardedConstants {
    // Remote configuration: 1 makes the no-ad popup's button try again by itself.
    static constexpr std::string_view ImmediateShowAttemptKey = "immediate_cash_attempt";
    static constexpr int ImmediateShowAttemptDefault = 0;
};

// The module's own texts, looked up by member name.
enum class RewardedLocalizationKeys : std::int32_t {
    noads_title = 0,
    noads_tryagain_button = 1,
    noads_cancel_button = 2,
    noads_loadingad_button = 3,
    rewarded_rewards_count_mask = 4
};

std::string_view ToString(RewardedLocalizationKeys key) noexcept;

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
