/*
 * Holds the constants that the postcard screens share: the event type's number and the keys under
 * which their texts are stored.
 */
#pragma once

#include <cstdint>

namespace events_postcard {

inline constexpr std::uint32_t kPostcardEventType = 107;

// Text keys of the postcard screens, looked up in the event's own texts.
struct PostcardUiKeys {
    static constexpr const char* TimerDays = "um_postcard_timer_d";
    static constexpr const char* TimerHours = "um_postcard_timer_h";
    static constexpr const char* TimerMinutes = "um_postcard_timer_m";
    static constexpr const char* TimerSeconds = "um_postcard_timer_s";
    // The banner template gives these three to its localized labels as keys, so a changed value
    // needs the same change in the event's texts.
    static constexpr const char* BannerHeader = "um_postcard_banner_header";
    static constexpr const char* BannerTitle = "um_postcard_banner_title";
    static constexpr const char* BannerButton = "um_postcard_banner_button";
    static constexpr const char* ScreenTitle = "um_postcard_screen_title";
    static constexpr const char* ScreenTimer = "um_postcard_screen_timer";
};

}  // namespace events_postcard
