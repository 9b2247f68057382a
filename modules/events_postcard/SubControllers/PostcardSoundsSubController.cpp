/*
 * Turns a sound placement into its name and plays a sound under that name followed by the event's
 * marker.
 */
#include "modules/events_postcard/SubControllers/PostcardSoundsSubController.hpp"

#include "modules/soundengine/PlaybackController.hpp"

namespace events_postcard {

std::string_view ToString(PostcardCommonSoundPlacement placement) {
    switch (placement) {
        case PostcardCommonSoundPlacement::event_postcard_win: return "event_postcard_win";
    }
    // Reached only by a value outside the enum, which gets the same name as the one defined
    // placement.
    return "event_postcard_win";
}

void PostcardCommonSubControllerSounds::PlaySound(std::uint32_t eventId, const std::string& soundId) const {
    soundengine::PlaybackController::PlaySound(soundId + GetMarker(eventId), 0, 1);
}

}  // namespace events_postcard
