/*
 * Runs a sound channel and a music channel over a shared mixer that does the playing. The sound
 * side draws one clip of a model at random, within a cap on simultaneous plays. The music side
 * keeps a current playlist, whose clips a coroutine starts one after another, and changes it at
 * once, with overlapping fades, or with one fade after the other. A switch that has to wait is
 * parked as a callback, which the running fade-out takes up when it ends. A serial number tells a
 * fade-out whether a later request has overridden it.
 */
#include "engine/core/Random.hpp"
#include "modules/soundengine/BaseMusicController.hpp"
#include "modules/soundengine/BaseSoundController.hpp"
#include "modules/soundengine/PlaylistPlaybacks/IPlaylistPlayback.hpp"

namespace soundengine {

void BaseSoundController::UpdateMute(bool mute) {
    // Stored as well as passed on, because plays started later take their mute state from this
    // field.
    mute_ = mute;
    if (baseMixerController_) baseMixerController_->SetCategoryMute(Category, mute);
}

void BaseSoundController::PlaySound(const SoundModel& soundModel, float firstPlayDelaySeconds, unsigned repeatTime,
                                    BaseMixerController::Callback onPlaySoundFinished) {
    if (!baseMixerController_ || soundModel.AudioClipModels.empty()) return;
    const int count = baseMixerController_->GetPlayingSounds(soundModel.Id);
    // A fractional cap rounds up in effect: 2.5 admits a third play while 2 are listed (2.5 > 2)
    // and refuses a fourth. A refused play does not call onPlaySoundFinished.
    if (soundModel.MaxCountSameTime != 0 && !(soundModel.MaxCountSameTime > static_cast<float>(count))) return;
    const auto& models = soundModel.AudioClipModels;
    // The upper bound is exclusive, so 3 models give index 0, 1 or 2. The empty list has to be
    // turned away earlier, as it has no index to draw.
    const AudioClipModel& clip =
        models[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(models.size())))];
    baseMixerController_->Play(soundModel.Id, clip, mute_, Category, firstPlayDelaySeconds, repeatTime,
                               std::move(onPlaySoundFinished), 0);
}

void BaseSoundController::StopLast(const std::string& soundId) {
    if (baseMixerController_) baseMixerController_->StopLast(soundId);
}
void BaseSoundController::StopAll(const std::string& soundId) {
    if (baseMixerController_) baseMixerController_->StopAll(soundId);
}
void BaseSoundController::StopAll() {
    // Stops by category, so music keeps playing.
    if (baseMixerController_) baseMixerController_->StopAll(Category);
}
int BaseSoundController::GetPlayingSounds(const std::string& soundId) const {
    return baseMixerController_ ? baseMixerController_->GetPlayingSounds(soundId) : 0;
}

void BaseMusicController::UpdateMute(bool mute) {
    mute_ = mute;
    if (baseMixerController_) baseMixerController_->SetCategoryMute(AudioCategory_, mute);
}

void BaseMusicController::PlayPlaylist(std::shared_ptr<const MusicPlaylist> musicPlaylist) {
    PlayPlaylist(std::move(musicPlaylist), defaultSwitchPlaylistsTransitionType_, 0, 0);
}

void BaseMusicController::PlayPlaylist(std::shared_ptr<const MusicPlaylist> musicPlaylist,
                                       SwitchPlaylistsTransitionType type, float fadeInDurationSeconds,
                                       float fadeOutDurationSeconds) {
    if (!musicPlaylist) return;
    switch (type) {
        case SwitchPlaylistsTransitionType::Instant:
            currentMusicFadedOutCallback_ = {};
            fadingOutCurrentMusic_ = false;
            // A fade-out still running belongs to a request this one overrides.
            ++fadeOutSerial_;
            // Has to come before the next call, which overwrites the playlist whose id is used to
            // stop the old plays.
            StopCurrentMusicPlaylist();
            SetCurrentMusicPlaylist(std::move(musicPlaylist), 0);
            break;
        case SwitchPlaylistsTransitionType::Crossfade:
            // This playlist starts now, so a start still parked behind the running fade-out is
            // dropped.
            if (fadingOutCurrentMusic_) currentMusicFadedOutCallback_ = {};
            else FadeOutCurrentMusicPlaylist(fadeOutDurationSeconds, {});
            SetCurrentMusicPlaylist(std::move(musicPlaylist), fadeInDurationSeconds);
            break;
        case SwitchPlaylistsTransitionType::FadeInFadeOut:
            // Parked before the fade-out is requested, because with nothing to fade the request
            // runs it before returning. The captured pointer keeps the playlist alive while it
            // waits.
            currentMusicFadedOutCallback_ = [this, musicPlaylist, fadeInDurationSeconds] {
                SetCurrentMusicPlaylist(musicPlaylist, fadeInDurationSeconds);
            };
            // A fade-out already running (whoever started it) runs this pending start when it ends.
            if (!fadingOutCurrentMusic_) FadeOutCurrentMusicPlaylist(fadeOutDurationSeconds, {});
            break;
        default: break;
    }
}

void BaseMusicController::StopCurrentMusicPlaylist() {
    if (!currentMusicPlaylist_) return;
    if (baseMixerController_) baseMixerController_->StopAll(currentMusicPlaylist_->Id);
    ClearCurrentMusicPlaylist();
}

void BaseMusicController::RunPendingFadedOutCallback() {
    // Taken before it runs: it may ask for another switch, and a fade over several plays of one
    // id ends once per play but switches once.
    auto pending = std::exchange(currentMusicFadedOutCallback_, {});
    if (pending) pending();
}

void BaseMusicController::FadeOutCurrentMusicPlaylist(float fadeOutDurationSeconds,
                                                      BaseMixerController::Callback callback) {
    if (!currentMusicPlaylist_ || !baseMixerController_) {
        if (callback) callback();
        RunPendingFadedOutCallback();
        return;
    }
    fadingOutCurrentMusic_ = true;
    const std::uint64_t serial = ++fadeOutSerial_;
    // Every fade-out ends with the switch requested last, so a faded switch asked for while a
    // cross-fade's fade-out runs still happens. One that an instant switch overrode only tells
    // its caller.
    auto then = [this, serial, callback = std::move(callback)] {
        // Judged once, before the callback, which may request another switch and so change the
        // serial. If this fade-out is number 1 and an instant switch has raised the serial to 2,
        // it leaves both the flag and the parked switch alone.
        const bool current = serial == fadeOutSerial_;
        if (current) fadingOutCurrentMusic_ = false;
        if (callback) callback();
        if (current) RunPendingFadedOutCallback();
    };
    // With no play listed there is nothing to fade, so the ending runs within this call.
    if (baseMixerController_->GetPlayingSounds(currentMusicPlaylist_->Id) == 0) {
        then();
        return;
    }
    baseMixerController_->StopAll(currentMusicPlaylist_->Id, fadeOutDurationSeconds, std::move(then));
}

void BaseMusicController::SetCurrentMusicPlaylist(std::shared_ptr<const MusicPlaylist> musicPlaylist,
                                                  float fadeInDurationSeconds) {
    if (!baseMixerController_) return;
    // Keeps the old routine from starting another clip. Clips already playing are not stopped
    // here, which lets a cross-fade overlap them.
    if (sequence_) baseMixerController_->StopRoutine(sequence_);
    sequence_ = {};
    currentMusicPlaylist_ = musicPlaylist;
    sequence_ = baseMixerController_->StartRoutine(PlayMusicPlaylist(std::move(musicPlaylist), fadeInDurationSeconds));
}

void BaseMusicController::ClearCurrentMusicPlaylist() {
    if (sequence_ && baseMixerController_) baseMixerController_->StopRoutine(sequence_);
    sequence_ = {};
    currentMusicPlaylist_.reset();
}

// Goes on until its routine is stopped. The playlist is taken by value so that the coroutine owns
// a share of it: the default playback only refers to the playlist's clip list.
engine::Routine BaseMusicController::PlayMusicPlaylist(std::shared_ptr<const MusicPlaylist> musicPlaylist,
                                                       float fadeInDurationSeconds) {
    // A playlist without clips has nothing to play.
    if (musicPlaylist->AudioClipModels.empty()) co_return;
    std::unique_ptr<IPlaylistPlayback> playback;
    if (musicPlaylist->ShuffleClips)
        playback = std::make_unique<ShufflePlaylistPlayback>(musicPlaylist->AudioClipModels);
    else playback = std::make_unique<DefaultPlaylistPlayback>(musicPlaylist->AudioClipModels);
    for (;;) {
        // A new flag for each clip, shared with the callback, which may run after this routine has
        // been stopped and its locals are gone.
        auto playing = std::make_shared<bool>(true);
        const AudioClipModel clip = playback->Next();
        baseMixerController_->Play(
            musicPlaylist->Id, clip, mute_, AudioCategory_, 0, 1, [playing] { *playing = false; },
            fadeInDurationSeconds);
        while (*playing) co_await engine::NextFrame();
    }
}

}  // namespace soundengine
