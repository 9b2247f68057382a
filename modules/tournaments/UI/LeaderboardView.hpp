#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "modules/tournaments/Data/LeaderboardData.hpp"
#include "modules/tournaments/ScrollList/InnerScrollRect.hpp"
#include "modules/tournaments/ScrollList/TournamentUsersInfoDataList.hpp"
#include "modules/tournaments/UI/LeaderboardPlayerEntryView.hpp"

namespace engine {
class AnimationCurve;
}

namespace tournaments {

class TournamentEvent;
class TournamentsLeaderboardsPrizesContainer;

// Where the player was and is on a board (0-based places, -1 = none; scores -1 = unknown).
struct LeaderboardsOpenData {
    std::int32_t OldRank = -1;
    std::int32_t OldScore = -1;
    std::int32_t NewRank = -1;
    std::int32_t NewScore = -1;
    std::int32_t Diff = 0;

    LeaderboardsOpenData() = default;
    LeaderboardsOpenData(std::int32_t oldRank, std::int32_t newRank);
    // Seen rank and score of board `index` from the tournament's progress, current ones from
    // the board.
    LeaderboardsOpenData(const TournamentEvent& tournament, int index);
};

// The timing of the rank change, in seconds.
struct LeaderboardAnimationTimes {
    static constexpr float RankChangeStartDelay = 0.3f;
    static constexpr float RankChangeScaleUpDuration = 0.4f;
    static constexpr float RankChangeScaleMultiplier = 1.02f;
    static constexpr float RankChangeMovementDurationNearbyPlace = 0.6f;
    static constexpr float RankChangeMovementDurationDistantPlaces = 1.0f;
    static constexpr float RankChangeScaleDownDuration = 0.3f;
    static constexpr float RankChangeAnimationDeltaTime = 0.25f;
    static constexpr float RankChangeCountUpDuration = 2.0f;
    static constexpr float RankChangeDelta = 0.001f;
    static constexpr float RankChangeVerticalMoveDuration = 1.0f;
    static constexpr float ShadowFade = 0.25f;
    static constexpr float ShadowHold = 1.0f;

    // The score count-up: 0.25 s a point, at most 2 s.
    static float CountUpSeconds(std::int32_t from, std::int32_t to);
    static const engine::AnimationCurve& DefaultAnimationCurve();
};

// One board: its rows in the virtualized list, the scroll to the player, and the rank change in
// which the player's row lifts, travels from the place seen last to the current one while the
// rows between make room, and settles.
class LeaderboardView : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> _shadows;
    engine::Ref<TournamentUsersInfoDataList> _dataList;
    engine::Ref<InnerScrollRect> _scroll;
    engine::Ref<engine::RectTransform> _layout;
    // The screen's gift flight, given by the screen; none on the widget.
    engine::Ref<TournamentsFlyGiftAnimation> _flyGiftAnimation;

    // Raised with the world position of the player's row when it ends a climb.
    base::Event<engine::Vector3> OnParticles;
    base::Event<> OnAnimatingStateChanged;

    // `prizesContainer`, when the screen has a podium, shows the board's top three and re-fills
    // when the player's move touches them.
    void Init(std::shared_ptr<PlayerEntryConfig> config, int oldRank, int newRank, const LeaderboardData& leaderboard,
              bool isScoreChangeAnimated, bool needPlayParticlesAnimation,
              TournamentsLeaderboardsPrizesContainer* prizesContainer = nullptr);
    void ShowLeaderboard(const LeaderboardsOpenData& data, const LeaderboardData& leaderboard);
    void HideLeaderboard();
    void OnLeaderboardUpdated(int oldRank, int newRank, const LeaderboardData& leaderboard);
    void ScrollToPlayer(const LeaderboardsOpenData& data, bool delayOnComplete);
    void ForceScrollToRank(int rank);
    void SetMinWidth(float minWidth);
    void InitOuterScroll(engine::ScrollRect* parentScroll, ScrollSnap* parentScrollSnap);
    void OnOrientationChanged();
    void UpdateTheme();
    // Whether every drawn row that wins the board's avatar already shows its gift's sprite.
    bool CanPlayFlyGiftAnimation() const;
    // The won avatars fly to the drawn prize rows, the board scrolls down to the last prize
    // place and then back to the player.
    void PlayFlyGiftAnimation(int sortingOrder);
    bool IsFlyAnimationPlaying() const { return _flyGift.IsActive(); }
    // Closes the gift popover of every drawn row (a gift does before it opens its own).
    void HidePopovers();

    bool IsInited() const noexcept { return _isInited; }
    bool Animating() const { return _dataList && _dataList->Animating(); }
    LeaderboardType Type() const noexcept { return _leaderboardType; }
    const std::vector<LeaderboardUserData>& ModifiedRows() const noexcept { return _leaderboardDataModified; }
    TournamentUsersInfoDataList* List() const { return _dataList.Get(); }
    const engine::Tween& PositionChangeAnimation() const noexcept { return _positionChangeAnimation; }
    bool ShadowsVisible() const noexcept { return _isShadowVisible; }

    // Gives the rows the places they will have, while they are still drawn in the old order.
    static void ApplyNewPosForModifiedEntries(std::vector<LeaderboardUserData>& rows, int oldRank, int newRank);
    // Moves the player's row from `from` to `to` and numbers the rows between by their index.
    static void MovePlayerRow(std::vector<LeaderboardUserData>& rows, int from, int to);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    std::vector<LeaderboardPlayerEntryView*> DrawnGiftRows() const;
    void FillLeaderboardData(bool resetScroll, bool shouldRevertPlayerPosition, int oldRank, int newRank);
    void ResetState();
    void SetScrollAnimating(bool isAnimating);
    void PlayFirstVisit(int newRank, bool delayOnComplete);
    void PlayVisit(const LeaderboardsOpenData& data);
    void PlayRankChangeAnimation(const LeaderboardsOpenData& data, LeaderboardPlayerEntryView* playerView);
    void OnScrollFinished();
    void KillPositionTween(bool complete);
    void OnVerticalMove();
    void FadeShadows(float alpha);

    void GiveRowsToPrizes();

    std::shared_ptr<PlayerEntryConfig> _config;
    engine::Ref<TournamentsLeaderboardsPrizesContainer> _prizesContainer;
    std::vector<LeaderboardUserData> _leaderboardData;
    std::vector<LeaderboardUserData> _leaderboardDataModified;
    LeaderboardType _leaderboardType = LeaderboardType::None;
    bool _animateScore = false;
    bool _needPlayParticlesAnimation = false;
    bool _isInited = false;
    float _timeDelta = -1;
    bool _isShadowVisible = false;
    engine::Tween _positionChangeAnimation;
    engine::Tween _shadowTween;
    engine::Sequence _flyGift;
    base::ScopedConnection vertical_;
};

}  // namespace tournaments
