#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "modules/events_core/Core/_CommonSubmodules/Sounds/CommonEventSoundsController.hpp"

namespace events_postcard {

enum class PostcardCommonSoundPlacement : std::uint8_t { event_postcard_win = 0 };

std::string_view ToString(PostcardCommonSoundPlacement placement);

// The postcard events' sounds: each event's own set, its ids carrying the event's marker. They
// go through the game's sound channel, which the game keeps muted.
class PostcardCommonSubControllerSounds : public events_core::CommonEventSoundsControllerSimple {
public:
    // Once, at once, without a callback; the id is the name with the event's marker.
    void PlaySound(std::uint32_t eventId, PostcardCommonSoundPlacement soundId) const {
        PlaySound(eventId, std::string(ToString(soundId)));
    }
    void PlaySound(std::uint32_t eventId, const std::string& soundId) const;
};

}  // namespace events_postcard
