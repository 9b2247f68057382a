/*
 * Turns the module's enums into the names that analytics and localization use, by taking each
 * enumerator's number as an index into a table of names. The tables must therefore keep the
 * numeric order of the header's enums, which start at 0 and have no gaps. The views point at
 * string literals, so they stay valid for the whole run.
 */
#include "modules/rewarded/Manager/RewardedTypes.hpp"

#include <array>

namespace rewarded {
namespace {

template <std::size_t N>
std::string_view NameAt(const std::array<std::string_view, N>& names, std::int32_t value) noexcept {
    // The sign is tested before the cast, since -1 as std::size_t would be a huge index. A number
    // outside the table, such as 9 for RewardedState, gives an empty view.
    return value >= 0 && static_cast<std::size_t>(value) < N ? names[static_cast<std::size_t>(value)]
                                                             : std::string_view();
}

}  // namespace

std::string_view ToString(RewardedState state) noexcept {
    // The size is written out: a tenth name would not compile, while a missing one would leave an
    // empty view at the end.
    static constexpr std::array<std::string_view, 9> names{"SceneLoaded",   "PopupShown",  "ShownAd",
                                                           "CompletedAd",   "ClosedAd",    "ClosedPopup",
                                                           "SceneUnloaded", "FinallyDone", "Error"};
    return NameAt(names, static_cast<std::int32_t>(state));
}

std::string_view ToString(AnalyticsEvents value) noexcept {
    static constexpr std::array<std::string_view, 3> names{"rewarded_popup_open", "rewarded_popup_action",
                                                           "rewarded_popup_status"};
    return NameAt(names, static_cast<std::int32_t>(value));
}

std::string_view ToString(AnalyticsShowReason value) noexcept {
    static constexpr std::array<std::string_view, 3> names{"no_ads", "no_internet", "success"};
    return NameAt(names, static_cast<std::int32_t>(value));
}

std::string_view ToString(AnalyticsPopup value) noexcept {
    static constexpr std::array<std::string_view, 5> names{"icon_based", "text_based", "no_ads", "no_popup", "custom"};
    return NameAt(names, static_cast<std::int32_t>(value));
}

std::string_view ToString(AnalyticsAction value) noexcept {
    static constexpr std::array<std::string_view, 3> names{"close", "action", "custom_button"};
    return NameAt(names, static_cast<std::int32_t>(value));
}

std::string_view ToString(RewardedLocalizationKeys key) noexcept {
    static constexpr std::array<std::string_view, 5> names{"noads_title", "noads_tryagain_button",
                                                           "noads_cancel_button", "noads_loadingad_button",
                                                           "rewarded_rewards_count_mask"};
    return NameAt(names, static_cast<std::int32_t>(key));
}

}  // namespace rewarded
