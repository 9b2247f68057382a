#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "modules/soundengine/Models.hpp"

namespace soundengine {

// Owns a pool of audio sources on its own scene object and runs the timed work of plays (delays,
// end-of-play watches, fades) as routines there. Sources are never destroyed.
class BaseMixerController : public engine::Component {
public:
    using Callback = std::function<void()>;

    class ExtendedAudioSource {
    public:
        explicit ExtendedAudioSource(engine::AudioSource* source) : AudioSource(source) {}
        // A weak handle: at shutdown the engine source may go before the wrapper.
        engine::Ref<engine::AudioSource> AudioSource;
        std::string SoundId;
        soundengine::AudioCategory AudioCategory = soundengine::AudioCategory::Sound;
        float Volume = 1;
        // Bumped by every play that takes the wrapper, so watches and fades started for an
        // earlier play leave a later one alone.
        std::uint64_t Generation = 0;

        void SetupAudioSource(const std::shared_ptr<const engine::AudioClip>& audioClip, bool loop, float pitch,
                              float firstPlayDelaySeconds, float volume, bool mute);
    };

    void Play(const std::string& soundId, const AudioClipModel& audioClipModel, bool muted, AudioCategory audioCategory,
              float firstPlayDelaySeconds, unsigned repeatTime, Callback onPlaySoundFinished,
              float fadeInDurationSeconds);
    void StopLast(const std::string& soundId);
    void StopAll(const std::string& soundId);
    void StopAll(const std::string& soundId, float fadeDurationSeconds, Callback callback);
    void StopAll(AudioCategory audioCategory);
    int GetPlayingSounds(const std::string& soundId) const;
    void SetCategoryMute(AudioCategory audioCategory, bool mute);

    // What the pool and the lists hold, for tests of the pooling order.
    std::size_t SourceCount() const noexcept { return wrappers_.size(); }
    std::size_t AvailableCount() const noexcept { return availableAudioSources_.size(); }
    // The engine source of the i-th listed play of the id (start order), or null.
    engine::AudioSource* PlayingSource(const std::string& soundId, std::size_t index) const;

private:
    ExtendedAudioSource* GetAvailableAudioSource();
    bool IsListed(const ExtendedAudioSource* wrapper) const;
    void StopAudioSource(ExtendedAudioSource* wrapper);
    void StopAudioSource(ExtendedAudioSource* wrapper, float fadeDurationSeconds, Callback callback);
    engine::Routine WaitSoundPlayed(ExtendedAudioSource* wrapper, std::uint64_t generation, float startDelaySeconds,
                                    Callback onPlaySoundFinished);
    engine::Routine ChangeVolumeRoutine(ExtendedAudioSource* wrapper, std::uint64_t generation, float startVolume,
                                        float targetVolume, float durationSeconds, Callback callback);

    std::vector<std::unique_ptr<ExtendedAudioSource>> wrappers_;
    std::vector<ExtendedAudioSource*> availableAudioSources_;
    std::unordered_map<std::string, std::vector<ExtendedAudioSource*>> playingSounds_;
};

}  // namespace soundengine
