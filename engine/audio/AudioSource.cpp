#include "engine/audio/AudioSource.hpp"

#include <cmath>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Time.hpp"

namespace engine {

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    Sync();
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    Sync();
}

void AudioSource::PlayDelayed(float delaySeconds) {
    if (!clip_) return;
    DropVoice();
    const double now = Time::unscaledTimeAsDouble();
    startAt_ = now + (delaySeconds > 0 && std::isfinite(delaySeconds) ? static_cast<double>(delaySeconds) : 0.0);
    const float speed = std::fabs(pitch_);
    endAt_ =
        (loop_ || speed == 0 || std::isnan(speed)) ? -1.0 : startAt_ + static_cast<double>(clip_->length() / speed);
    playing_ = true;
    Sync();
}

void AudioSource::Stop() {
    playing_ = false;
    DropVoice();
}

bool AudioSource::isPlaying() const {
    if (!playing_) return false;
    return endAt_ < 0 || Time::unscaledTimeAsDouble() < endAt_;
}

float AudioSource::OutputVolume() const { return (mute_ || AudioSystem::MasterMute()) ? 0.0f : volume_; }

void AudioSource::Sync(bool mayStart) {
    if (voice_ && voiceGeneration_ != AudioSystem::OutputGeneration()) voice_ = {};
    if (playing_ && !isPlaying()) {
        playing_ = false;
        DropVoice();
        return;
    }
    AudioOutput* output = AudioSystem::Output();
    if (!playing_) return;
    if (!voice_) {
        // Voices start only from the frame step, so a play set up in several calls (clip, volume,
        // mute, a fade from 0) is first heard as it was finally set up.
        if (!mayStart || Time::unscaledTimeAsDouble() < startAt_) return;
        // A muted start needs no device: the first sound to be heard opens one.
        if (!output && OutputVolume() > 0) output = AudioSystem::OutputToBeHeard();
        if (!output) return;
        voice_ = output->Start(clip_, loop_, OutputVolume(), pitch_);
        voiceGeneration_ = AudioSystem::OutputGeneration();
    } else {
        output->SetVolume(voice_, OutputVolume());
    }
}

void AudioSource::DropVoice() {
    if (voice_ && voiceGeneration_ == AudioSystem::OutputGeneration())
        if (AudioOutput* output = AudioSystem::Output()) output->Stop(voice_);
    voice_ = {};
}

void AudioSource::Update() { Sync(true); }
void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
