#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "base/Result.hpp"

namespace engine {

class AudioClip;

// A voice the output plays for a source; 0 is none.
struct AudioVoice {
    std::uint64_t id = 0;
    explicit operator bool() const noexcept { return id != 0; }
};

// Where audio sources make their sound. Sources keep their own play state (timing, loops,
// is-playing) from the frame clock, so every output, the silent one included, sees the same
// behaviour; an output only turns that state into sound.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Starts the clip from its beginning, played `pitch` times as fast (and so as high); none
    // when it cannot (no free voice, a bad clip).
    virtual AudioVoice Start(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume, float pitch) = 0;
    virtual void SetVolume(AudioVoice voice, float volume) = 0;
    // A voice that already ended, or belongs to no one any more, is ignored.
    virtual void Stop(AudioVoice voice) = 0;
};

// The process's audio: no output at all (the null backend, which tests use) until one is set.
class AudioSystem {
public:
    // Opens the default device through the SDL mixer and makes it the output. Fails with the
    // device's error; the audio then stays silent.
    [[nodiscard]] static base::Status OpenMixer();
    // Replaces the output; null is the silent backend. Voices of the previous output are dropped.
    static void SetOutput(std::unique_ptr<AudioOutput> output);
    static AudioOutput* Output() noexcept;
    // How an output is made the first time a source has something to be heard: the window opens
    // its sound device so, and a game whose sounds are all muted never opens one. Tried once;
    // null takes it away.
    static void SetOutputOnDemand(std::function<void()> open);
    // The output, opened on demand when there is none yet.
    static AudioOutput* OutputToBeHeard();
    // Silences every source at the output (the --mute flag); play state is unchanged.
    static void SetMasterMute(bool mute);
    static bool MasterMute() noexcept;
    // Bumped whenever the output changes, so sources drop voices of an output that is gone.
    static std::uint64_t OutputGeneration() noexcept;
};

}  // namespace engine
