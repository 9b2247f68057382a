/*
 * Plays sounds on pooled audio sources and tracks which wrapper serves which sound id. Play takes
 * a wrapper, raises its Generation, lists it under its id and starts the routines that watch for
 * its end or fade it; StopAudioSource raises Generation again, unlists the wrapper and pools it. A
 * routine keeps the generation it started with and compares it after each wait, so it cannot act
 * on a later play. The wrappers stay in wrappers_, which keeps the raw pointers held by the other
 * lists and the routines valid.
 */
#include "modules/soundengine/BaseMixerController.hpp"

#include <algorithm>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"

namespace soundengine {

void BaseMixerController::ExtendedAudioSource::SetupAudioSource(
    const std::shared_ptr<const engine::AudioClip>& audioClip, bool loop, float pitch, float firstPlayDelaySeconds,
    float volume, bool mute) {
    AudioSource->SetClip(audioClip);
    AudioSource->SetLoop(loop);
    AudioSource->SetPitch(pitch);
    AudioSource->PlayDelayed(firstPlayDelaySeconds);
    // Kept beside the source's own volume because Play sets that to 0 for a fade-in and then needs
    // this value as the target.
    Volume = volume;
    AudioSource->SetVolume(volume);
    AudioSource->SetMute(mute);
}

BaseMixerController::ExtendedAudioSource* BaseMixerController::GetAvailableAudioSource() {
    if (!availableAudioSources_.empty()) {
        // The wrapper pooled last is reused first, and a new source is added only when none is
        // free.
        ExtendedAudioSource* wrapper = availableAudioSources_.back();
        availableAudioSources_.pop_back();
        return wrapper;
    }
    auto* source = gameObject()->AddComponent<engine::AudioSource>();
    // The vector owns wrappers through unique_ptr, so its growth moves the owners but not the
    // wrappers others point to.
    wrappers_.push_back(std::make_unique<ExtendedAudioSource>(source));
    return wrappers_.back().get();
}

void BaseMixerController::Play(const std::string& soundId, const AudioClipModel& audioClipModel, bool muted,
                               AudioCategory audioCategory, float firstPlayDelaySeconds, unsigned repeatTime,
                               Callback onPlaySoundFinished, float fadeInDurationSeconds) {
    ExtendedAudioSource* wrapper = GetAvailableAudioSource();
    wrapper->SoundId = soundId;
    wrapper->AudioCategory = audioCategory;
    // Read after the increment, so the routines below belong to this play alone.
    const std::uint64_t generation = ++wrapper->Generation;
    playingSounds_[soundId].push_back(wrapper);

    const float pitch = audioClipModel.GetRandomPitchBetweenMinAndMax();
    wrapper->SetupAudioSource(audioClipModel.AudioClip.Get(), repeatTime == 0, pitch, firstPlayDelaySeconds,
                              audioClipModel.VolumeFactor, muted);
    // A repeatTime of 0 loops until something stops it. It gets no watch, so its
    // onPlaySoundFinished is never called.
    if (repeatTime != 0)
        StartRoutine(WaitSoundPlayed(wrapper, generation, firstPlayDelaySeconds, std::move(onPlaySoundFinished)));
    if (fadeInDurationSeconds > 0) {
        wrapper->AudioSource->SetVolume(0);
        StartRoutine(ChangeVolumeRoutine(wrapper, generation, 0, wrapper->Volume, fadeInDurationSeconds, {}));
    }
}

bool BaseMixerController::IsListed(const ExtendedAudioSource* wrapper) const {
    // Searches under the wrapper's current SoundId, so that id must not change while the wrapper
    // is listed.
    const auto found = playingSounds_.find(wrapper->SoundId);
    return found != playingSounds_.end() && std::ranges::find(found->second, wrapper) != found->second.end();
}

engine::Routine BaseMixerController::WaitSoundPlayed(ExtendedAudioSource* wrapper, std::uint64_t generation,
                                                     float startDelaySeconds, Callback onPlaySoundFinished) {
    // isPlaying is first asked after the delay and one more frame, or after two frames without a
    // delay, and so not in the frame that called PlayDelayed.
    if (startDelaySeconds > 0) co_await engine::WaitSecondsRealtime(startDelaySeconds);
    else co_await engine::NextFrame();
    co_await engine::NextFrame();
    while (wrapper->Generation == generation && wrapper->AudioSource && wrapper->AudioSource->isPlaying())
        co_await engine::NextFrame();
    // A play that was stopped or replaced meanwhile ends here without its callback;
    // onPlaySoundFinished reports only a natural end.
    if (wrapper->Generation != generation || !IsListed(wrapper)) co_return;
    // The wrapper is back in the pool before the callback runs, so a callback that starts another
    // sound can reuse it.
    StopAudioSource(wrapper);
    if (onPlaySoundFinished) onPlaySoundFinished();
}

engine::Routine BaseMixerController::ChangeVolumeRoutine(ExtendedAudioSource* wrapper, std::uint64_t generation,
                                                         float startVolume, float targetVolume, float durationSeconds,
                                                         Callback callback) {
    float t = 0;
    for (;;) {
        // The play this fade was started for is over and the source may serve another one now:
        // leave the source alone and report the fade as done.
        if (wrapper->Generation != generation || !wrapper->AudioSource) {
            if (callback) callback();
            co_return;
        }
        // A straight line over time: from 0.8 to 0 in 2 seconds, t = 0.5 gives 0.8 + 0.25 * (0 -
        // 0.8) = 0.6. With a duration of 0 or less this branch is skipped, so there is no division
        // by zero and the target is set at once.
        if (t < durationSeconds) {
            wrapper->AudioSource->SetVolume(startVolume +
                                            std::clamp(t / durationSeconds, 0.0f, 1.0f) * (targetVolume - startVolume));
            t += engine::Time::deltaTime();
            co_await engine::NextFrame();
        } else {
            // The last step of t usually overshoots the duration, so the exact target is set here.
            wrapper->AudioSource->SetVolume(targetVolume);
            if (callback) callback();
            co_return;
        }
    }
}

void BaseMixerController::StopAudioSource(ExtendedAudioSource* wrapper) {
    if (wrapper->AudioSource) {
        wrapper->AudioSource->Stop();
        wrapper->AudioSource->SetClip(nullptr);
    }
    // Invalidates the play's watch and fades even before the wrapper is taken again.
    ++wrapper->Generation;
    // Stopping a wrapper twice must not pool it twice, or two plays would share one source.
    if (std::ranges::find(availableAudioSources_, wrapper) == availableAudioSources_.end())
        availableAudioSources_.push_back(wrapper);
    // Erasing keeps the others in start order. The id stays in the map with a possibly empty list,
    // which is why StopLast tests for that.
    if (auto found = playingSounds_.find(wrapper->SoundId); found != playingSounds_.end())
        std::erase(found->second, wrapper);
}

void BaseMixerController::StopAudioSource(ExtendedAudioSource* wrapper, float fadeDurationSeconds, Callback callback) {
    const std::uint64_t generation = wrapper->Generation;
    auto then = [this, wrapper, generation, callback = std::move(callback)] {
        // Checked again because the fade also reports when its play ended early; the wrapper may
        // then serve another sound and must be left running. The callback runs in either case.
        if (wrapper->Generation == generation && IsListed(wrapper)) StopAudioSource(wrapper);
        if (callback) callback();
    };
    // Fades from the volume the source has now. The play stays listed, and so counted, until the
    // fade is over.
    const float from = wrapper->AudioSource ? wrapper->AudioSource->volume() : 0.0f;
    StartRoutine(ChangeVolumeRoutine(wrapper, generation, from, 0, fadeDurationSeconds, std::move(then)));
}

void BaseMixerController::StopLast(const std::string& soundId) {
    const auto found = playingSounds_.find(soundId);
    if (found == playingSounds_.end() || found->second.empty()) return;
    // Lists are in start order, so the last entry is the newest play.
    StopAudioSource(found->second.back());
}

void BaseMixerController::StopAll(const std::string& soundId) {
    if (soundId.empty()) return;
    const auto found = playingSounds_.find(soundId);
    if (found == playingSounds_.end()) return;
    // StopAudioSource erases from the very list being walked, so the loop needs its own copy.
    const std::vector<ExtendedAudioSource*> copy = found->second;
    for (ExtendedAudioSource* wrapper : copy) StopAudioSource(wrapper);
}

void BaseMixerController::StopAll(const std::string& soundId, float fadeDurationSeconds, Callback callback) {
    if (soundId.empty()) return;
    const auto found = playingSounds_.find(soundId);
    if (found == playingSounds_.end()) return;
    const std::vector<ExtendedAudioSource*> copy = found->second;
    // Every play gets its own copy of the callback: three listed plays call it three times, and an
    // unknown id or one with no plays never calls it.
    for (ExtendedAudioSource* wrapper : copy) StopAudioSource(wrapper, fadeDurationSeconds, callback);
}

void BaseMixerController::StopAll(AudioCategory audioCategory) {
    std::vector<std::string> ids;
    for (const auto& [id, list] : playingSounds_)
        for (const ExtendedAudioSource* wrapper : list)
            if (wrapper->AudioCategory == audioCategory && std::ranges::find(ids, wrapper->SoundId) == ids.end())
                ids.push_back(wrapper->SoundId);
    // Stops by id, so plays of the same id listed under another category end too.
    for (const std::string& id : ids) StopAll(id);
}

int BaseMixerController::GetPlayingSounds(const std::string& soundId) const {
    const auto found = playingSounds_.find(soundId);
    // Counts plays from the call to Play until they are stopped, including those still in their
    // start delay or fading out.
    return found == playingSounds_.end() ? 0 : static_cast<int>(found->second.size());
}

void BaseMixerController::SetCategoryMute(AudioCategory audioCategory, bool mute) {
    // Reaches only plays listed now; a later one takes its mute state from the argument to Play.
    for (const auto& [id, list] : playingSounds_)
        for (ExtendedAudioSource* wrapper : list)
            if (wrapper->AudioCategory == audioCategory && wrapper->AudioSource) wrapper->AudioSource->SetMute(mute);
}

engine::AudioSource* BaseMixerController::PlayingSource(const std::string& soundId, std::size_t index) const {
    const auto found = playingSounds_.find(soundId);
    if (found == playingSounds_.end() || index >= found->second.size()) return nullptr;
    // The index is a position in the current list and moves down when an earlier play of the id
    // stops.
    return found->second[index]->AudioSource.Get();
}

}  // namespace soundengine
