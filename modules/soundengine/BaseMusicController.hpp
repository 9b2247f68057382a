#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Ref.hpp"
#include "modules/soundengine/BaseMixerController.hpp"

namespace soundengine {

enum class SwitchPlaylistsTransitionType { Instant = 0, Crossfade = 1, FadeInFadeOut = 2 };

// The music channel: one playlist at a time as an endless sequence of its clips, switched at once,
// cross-faded or faded out and then in. Playlists are shared with the settings set that defines
// them, which they keep alive while they play.
class BaseMusicController {
public:
    static constexpr soundengine::AudioCategory AudioCategory_ = AudioCategory::Music;
    static constexpr SwitchPlaylistsTransitionType DefaultSwitchPlaylistsTransitionType_ =
        SwitchPlaylistsTransitionType::Instant;

    BaseMusicController(BaseMixerController* mixerController, bool mute)
        : baseMixerController_(mixerController), mute_(mute) {}

    void UpdateMute(bool mute);
    void PlayPlaylist(std::shared_ptr<const MusicPlaylist> musicPlaylist);
    void PlayPlaylist(std::shared_ptr<const MusicPlaylist> musicPlaylist,
                      SwitchPlaylistsTransitionType switchPlaylistsTransitionType, float fadeInDurationSeconds,
                      float fadeOutDurationSeconds);
    void StopCurrentMusicPlaylist();
    void FadeOutCurrentMusicPlaylist(float fadeOutDurationSeconds, BaseMixerController::Callback callback);

    const MusicPlaylist* CurrentMusicPlaylist() const noexcept { return currentMusicPlaylist_.get(); }
    bool FadingOutCurrentMusic() const noexcept { return fadingOutCurrentMusic_; }

private:
    void SetCurrentMusicPlaylist(std::shared_ptr<const MusicPlaylist> musicPlaylist, float fadeInDurationSeconds);
    void ClearCurrentMusicPlaylist();
    void RunPendingFadedOutCallback();
    engine::Routine PlayMusicPlaylist(std::shared_ptr<const MusicPlaylist> musicPlaylist, float fadeInDurationSeconds);

    engine::Ref<BaseMixerController> baseMixerController_;
    SwitchPlaylistsTransitionType defaultSwitchPlaylistsTransitionType_ = SwitchPlaylistsTransitionType::Instant;
    std::shared_ptr<const MusicPlaylist> currentMusicPlaylist_;
    engine::RoutineHandle sequence_;
    BaseMixerController::Callback currentMusicFadedOutCallback_;
    bool fadingOutCurrentMusic_ = false;
    std::uint64_t fadeOutSerial_ = 0;
    bool mute_;
};

}  // namespace soundengine
