#pragma once

#include <string>

#include "engine/core/Ref.hpp"
#include "modules/soundengine/BaseMixerController.hpp"

namespace soundengine {

// The sound channel: per-id limits and a random clip variant per play.
class BaseSoundController {
public:
    static constexpr soundengine::AudioCategory Category = soundengine::AudioCategory::Sound;

    BaseSoundController(BaseMixerController* mixerController, bool mute)
        : baseMixerController_(mixerController), mute_(mute) {}

    void UpdateMute(bool mute);
    bool Mute() const noexcept { return mute_; }
    // Dropped silently when the id's limit is reached or the model has no clip.
    void PlaySound(const SoundModel& soundModel, float firstPlayDelaySeconds, unsigned repeatTime,
                   BaseMixerController::Callback onPlaySoundFinished);
    void StopLast(const std::string& soundId);
    void StopAll(const std::string& soundId);
    void StopAll();
    int GetPlayingSounds(const std::string& soundId) const;

private:
    engine::Ref<BaseMixerController> baseMixerController_;
    bool mute_;
};

}  // namespace soundengine
