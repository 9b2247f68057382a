#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/Event.hpp"
#include "modules/soundengine/BaseMixerController.hpp"
#include "modules/soundengine/BaseMusicController.hpp"
#include "modules/soundengine/BaseSoundController.hpp"
#include "modules/soundengine/Settings/ISoundEngineSettings.hpp"

namespace soundengine {

// Anything with a text form can name a sound: enumerations pass their member's name.
template <class T>
concept SoundKey = requires(const T& key) {
    { ToString(key) } -> std::convertible_to<std::string_view>;
};

// Every call to sound goes through here. Sounds and music play by id from the registered settings
// sets; each channel is muted while at least one named reason is registered. The state (with the
// mixer's scene object, kept across scene loads) is made at first use, and made again if an engine
// reset took the mixer away. Main thread only.
class PlaybackController {
public:
    PlaybackController() = delete;

    static bool SoundMute();
    static bool MusicMute();
    static base::Event<bool>& OnSoundMuteChanged();
    static base::Event<bool>& OnMusicMuteChanged();

    static void AddSettings(std::shared_ptr<const ISoundEngineSettings> soundEngineSettings);
    static void RemoveSettings(const std::shared_ptr<const ISoundEngineSettings>& soundEngineSettings);

    static void AddSoundMuteReason(const std::string& reason);
    static void RemoveSoundMuteReason(const std::string& reason);
    static void AddMusicMuteReason(const std::string& reason);
    static void RemoveMusicMuteReason(const std::string& reason);

    static void PlaySound(const std::string& id, float firstPlayDelaySeconds = 0, unsigned repeatTime = 1,
                          BaseMixerController::Callback onPlaySoundFinished = {});
    static void StopLastSound(const std::string& soundId);
    static void StopAllSounds(const std::string& soundId);
    static void StopAllSounds();
    static int GetPlayingSounds(const std::string& soundId);
    static void PlayPlaylist(const std::string& id);
    static void StopCurrentMusicPlaylist();

    template <SoundKey K>
    static void PlaySound(const K& id, float firstPlayDelaySeconds = 0, unsigned repeatTime = 1,
                          BaseMixerController::Callback onPlaySoundFinished = {}) {
        PlaySound(std::string(ToString(id)), firstPlayDelaySeconds, repeatTime, std::move(onPlaySoundFinished));
    }
    template <SoundKey K>
    static void StopLastSound(const K& id) {
        StopLastSound(std::string(ToString(id)));
    }
    template <SoundKey K>
    static void StopAllSounds(const K& id) {
        StopAllSounds(std::string(ToString(id)));
    }
    template <SoundKey K>
    static int GetPlayingSounds(const K& id) {
        return GetPlayingSounds(std::string(ToString(id)));
    }
    template <SoundKey K>
    static void PlayPlaylist(const K& id) {
        PlayPlaylist(std::string(ToString(id)));
    }

    // The parts below the facade, for the desktop's diagnostics and for tests.
    static BaseMixerController& Mixer();
    static BaseMusicController& Music();
};

}  // namespace soundengine
