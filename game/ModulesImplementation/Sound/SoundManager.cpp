/*
 * Turns sound ids and mute reasons into names and passes them to the static playback controller,
 * which knows them only as strings. Muting is therefore shared by every SoundManager instance, not
 * kept per object.
 */
#include "game/ModulesImplementation/Sound/SoundManager.hpp"

#include <string>

#include "modules/soundengine/PlaybackController.hpp"

namespace game {

namespace {
// Adding and removing go through this same conversion, so a reason is taken away under exactly the
// name it was added with.
std::string Name(MuteReasonType reason) { return std::string(ToString(reason)); }
}  // namespace

void SoundManager::PlaySound(SoundType soundId) {
    const std::string_view name = ToString(soundId);
    // An id outside the enumeration has no model to look up.
    if (name.empty()) return;
    soundengine::PlaybackController::PlaySound(std::string(name), 0.0f, 1);
}

void SoundManager::StopAllSounds() { soundengine::PlaybackController::StopAllSounds(); }

bool SoundManager::SoundMute() const { return soundengine::PlaybackController::SoundMute(); }

void SoundManager::AddSoundMuteReason(MuteReasonType reason) {
    soundengine::PlaybackController::AddSoundMuteReason(Name(reason));
}
void SoundManager::RemoveSoundMuteReason(MuteReasonType reason) {
    soundengine::PlaybackController::RemoveSoundMuteReason(Name(reason));
}
void SoundManager::AddMusicMuteReason(MuteReasonType reason) {
    soundengine::PlaybackController::AddMusicMuteReason(Name(reason));
}
void SoundManager::RemoveMusicMuteReason(MuteReasonType reason) {
    soundengine::PlaybackController::RemoveMusicMuteReason(Name(reason));
}

}  // namespace game
