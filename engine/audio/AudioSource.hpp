#pragma once

#include <memory>

#include "engine/audio/AudioOutput.hpp"
#include "engine/core/Component.hpp"

namespace engine {

class AudioClip;

// Plays one clip at a time. Timing follows the frame's unscaled clock: a play started with a
// delay counts as playing from the request, the clip is heard once the delay is over, and a
// clip that does not loop stops playing after its length divided by the pitch. The output hears
// a play from the first frame step at or after its start.
class AudioSource : public Component {
public:
    const std::shared_ptr<const AudioClip>& clip() const noexcept { return clip_; }
    // Changing the clip stops the current play.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    bool loop() const noexcept { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float pitch() const noexcept { return pitch_; }
    // Applies to the next play. 0 never ends; a negative pitch counts by its size.
    void SetPitch(float pitch) { pitch_ = pitch; }
    float volume() const noexcept { return volume_; }
    // Clamped to [0, 1]; a value that is not a number sets 0.
    void SetVolume(float volume);
    bool mute() const noexcept { return mute_; }
    void SetMute(bool mute);

    // Without a clip both do nothing.
    void Play() { PlayDelayed(0); }
    void PlayDelayed(float delaySeconds);
    void Stop();
    bool isPlaying() const;
    // Whether the output is sounding this source now (for the desktop and tests of outputs).
    bool isAudible() const noexcept { return static_cast<bool>(voice_); }

protected:
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Sync(bool mayStart = false);
    void DropVoice();
    float OutputVolume() const;

    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    float pitch_ = 1;
    float volume_ = 1;
    bool mute_ = false;
    bool playing_ = false;
    double startAt_ = 0;
    double endAt_ = 0;  // unscaled time at which a non-looping play ends; < 0 never
    AudioVoice voice_;
    std::uint64_t voiceGeneration_ = 0;
};

}  // namespace engine
