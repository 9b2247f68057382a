/*
 * Maps the module's sound types to names and forwards play requests to the shared
 * PlaybackController, which is called statically, so this class keeps only its settings and click
 * id.
 */
#include "modules/dailychallenge/Sounds/DailyChallengeSoundController.hpp"

#include "modules/soundengine/PlaybackController.hpp"

namespace dailychallenge {

std::string_view NameOf(DailyChallengeSoundType type) {
    switch (type) {
        case DailyChallengeSoundType::StarFlyAnimation: return "StarFlyAnimation";
        case DailyChallengeSoundType::CalendarMonthAnimation: return "CalendarMonthAnimation";
        case DailyChallengeSoundType::CupScreenAnimation: return "CupScreenAnimation";
    }
    // Reached only by a value outside the enum, which yields an empty name.
    return {};
}

DailyChallengeSoundController::DailyChallengeSoundController(
    std::shared_ptr<const soundengine::ISoundEngineSettings> settings, std::string clickSoundId)
    : settings_(std::move(settings)), clickSoundId_(std::move(clickSoundId)) {}

void DailyChallengeSoundController::Initialize() {
    // Null settings register nothing.
    if (settings_) soundengine::PlaybackController::AddSettings(settings_);
}

void DailyChallengeSoundController::PlayClick() {
    // An empty id means no click sound, so the call does nothing.
    if (!clickSoundId_.empty()) soundengine::PlaybackController::PlaySound(clickSoundId_);
}

void DailyChallengeSoundController::PlaySound(DailyChallengeSoundType type) {
    // The enumerator's text is itself the sound id, so changing a string in NameOf changes which
    // sound is requested.
    soundengine::PlaybackController::PlaySound(std::string(NameOf(type)));
}

}  // namespace dailychallenge
