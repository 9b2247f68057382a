#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/Sequence.hpp"
#include "modules/tournaments/Data/LeaderboardData.hpp"
#include "modules/tournaments/ScrollList/TournamentUsersInfoDataList.hpp"
#include "modules/tournaments/UI/LeaderboardPlayerEntryView.hpp"
#include "modules/tournaments/UI/LeaderboardView.hpp"

namespace tournaments {

class TournamentEvent;

// The result card's small board: the rows around the player, and the move from the place seen
// last to the current one, in which a copy of the player's row stays pinned at the top or the
// bottom edge while the rows scroll past it.
class WidgetLeaderboardView : public engine::Component {
public:
    // When the copy takes its new place, when the rows start to scroll, and the end.
    static constexpr float CopyRankDelay = 0.01f;
    static constexpr float ScrollDelay = 0.3f;
    static constexpr float ScrollDuration = 1.0f;
    static constexpr float AnimationDuration = ScrollDelay + ScrollDuration;

    engine::Ref<TournamentUsersInfoDataList> _dataList;

    base::Event<bool> OnAnimatingStateChanged;

    void Init(std::shared_ptr<PlayerEntryConfig> config, int oldRank, int newRank, const LeaderboardData& leaderboard);
    // Decides whether a move is pending (`TryPlayAnimation` plays it) or shows the final order
    // at once; `index` is the board's place in the tournament.
    void ShowLeaderboard(int oldRank, int newRank, const LeaderboardData& leaderboard, TournamentEvent* tournament,
                         bool isNeedAnimate, int index);
    void TryPlayAnimation();
    // Stops a running move (its end steps run); stopping marks the board as done animating.
    void SetAnimating(bool isAnimating);

    bool Animating() const { return _dataList && _dataList->Animating(); }
    bool IsInited() const noexcept { return isInited_; }
    bool IsAnimateCompleted() const noexcept { return _isAnimateCompleted; }
    bool HasPendingAnimation() const noexcept { return _data.has_value(); }
    const std::vector<LeaderboardUserData>& ModifiedRows() const noexcept { return _leaderboardDataModified; }
    TournamentUsersInfoDataList* List() const { return _dataList.Get(); }
    // The pinned copy of the player's row, while it stands.
    LeaderboardPlayerEntryView* PinnedCopy() const { return copy_.Get(); }

protected:
    // The card lays its board area out after the board was filled: the rows follow its height.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // The rows for the list: the final order, or (unless forced) the player's row back at the
    // place seen last. The list is centred on the new place.
    void FillLeaderboardData(bool resetScroll, int oldRank, int newRank, bool isForce);
    void ForceScrollToRank(int rank);
    void Centre(int index);
    void Finish(int oldRank, int newRank);

    std::shared_ptr<PlayerEntryConfig> _config;
    std::vector<LeaderboardUserData> _leaderboardData;
    std::vector<LeaderboardUserData> _leaderboardDataModified;
    bool _updateLeaderboardsDuringAnimation = false;
    std::optional<LeaderboardsOpenData> _data;
    engine::Sequence _positionChangeAnimation;
    bool _isAnimateCompleted = false;
    bool isInited_ = false;
    // The row the board was last centred on.
    int centred_ = 0;
    engine::Ref<LeaderboardPlayerEntryView> copy_;
};

}  // namespace tournaments
