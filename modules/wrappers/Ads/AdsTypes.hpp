/*
 * Defines the ad states, banner positions and handler types, and ties each enum to its text
 * through specialisations of core::EnumValues and core::EnumNames. The two tables of an enum are
 * joined by index alone: ToString goes from value to name, and ParseState in the Android provider
 * goes from name to value.
 */
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "modules/core/Extensions/SystemEnumExt.hpp"
#include "modules/core/Extensions/SystemStringExt.hpp"

namespace wrappers {

// The states of an interstitial or rewarded show; the native side sends the member names.
enum class AdState : std::int32_t {
    noads = 0,
    showing = 1,
    shown = 2,
    cached = 3,
    clicked = 4,
    completed = 5,
    closed = 6,
    idle = 7
};

// The states of a cross-promotion show (note the spelling of `noAds`, as the native side sends it).
enum class CrossPromoState : std::int32_t { noAds = 0, showing = 1, shown = 2, closed = 3 };

// The table names are lower case, whereas AdsProviderAndroid::ShowBanner sends its own "TOP" and
// "BOTTOM".
enum class ZellBannerPosition : std::int32_t { bottom = 0, top = 1 };

using AdStateEventHandler = std::function<void(AdState state)>;
using AdBannerEventHandler = std::function<void(bool show)>;
using CrossPromoEventHandler = std::function<void(CrossPromoState state)>;

std::string_view ToString(AdState state) noexcept;
std::string_view ToString(CrossPromoState state) noexcept;
std::string_view ToString(ZellBannerPosition position) noexcept;

}  // namespace wrappers

namespace core {
// A new member needs an entry at the same place in both tables, otherwise later states take each
// other's names.
template <>
struct EnumValues<wrappers::AdState> {
    static constexpr std::array values{
        wrappers::AdState::noads,   wrappers::AdState::showing,   wrappers::AdState::shown,  wrappers::AdState::cached,
        wrappers::AdState::clicked, wrappers::AdState::completed, wrappers::AdState::closed, wrappers::AdState::idle};
};
template <>
struct EnumNames<wrappers::AdState> {
    // The size is written out, so raising it without adding a name leaves an empty view there
    // instead of a compile error.
    static constexpr std::array<std::string_view, 8> names{"noads",   "showing",   "shown",  "cached",
                                                           "clicked", "completed", "closed", "idle"};
};
template <>
struct EnumValues<wrappers::CrossPromoState> {
    static constexpr std::array values{wrappers::CrossPromoState::noAds, wrappers::CrossPromoState::showing,
                                       wrappers::CrossPromoState::shown, wrappers::CrossPromoState::closed};
};
template <>
struct EnumNames<wrappers::CrossPromoState> {
    // Native text is compared with these exactly; changing a letter makes that state's messages
    // get dropped.
    static constexpr std::array<std::string_view, 4> names{"noAds", "showing", "shown", "closed"};
};
template <>
struct EnumValues<wrappers::ZellBannerPosition> {
    static constexpr std::array values{wrappers::ZellBannerPosition::bottom, wrappers::ZellBannerPosition::top};
};
template <>
struct EnumNames<wrappers::ZellBannerPosition> {
    static constexpr std::array<std::string_view, 2> names{"bottom", "top"};
};
}  // namespace core
