/*
 * Shows a player's move on a small leaderboard card by keeping two copies of the rows: the final
 * order as received, and a display order in which the player's row can stand at the old place.
 * Init fills the board, ShowLeaderboard either shows the final order or stores a pending move, and
 * TryPlayAnimation later consumes that move. During the move a copy of the player's row is pinned
 * while the list scrolls, and Finish settles the display order and ends the animating state. The
 * last centred row is remembered so that LateUpdate can restore it after a height change.
 */
#include "modules/tournaments/UI/WidgetLeaderboardView.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/LayoutRebuilder.hpp"
#include "modules/tournaments/TournamentEvent/TournamentEvent.hpp"

namespace tournaments {

namespace {

// The sign is tested before the cast, so -1, which the callers use for "no place", is turned down
// without being converted to an unsigned index.
bool InRows(const std::vector<LeaderboardUserData>& rows, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < rows.size();
}

}  // namespace

// Starts from the final order and, unless forced, moves the player's row back. With old 5 and new
// 2, row 2 goes to index 5, PlayerPos is 5 and PlayerPosFinal stays 2. Equal ranks, an old rank of
// -1 or a rank outside the rows leave the final order.
void WidgetLeaderboardView::FillLeaderboardData(bool resetScroll, int oldRank, int newRank, bool isForce) {
    auto* list = _dataList.Get();
    if (!list) return;
    _leaderboardDataModified = _leaderboardData;
    list->PlayerPos = newRank;
    list->PlayerPosFinal = newRank;
    if (!isForce && oldRank != -1 && oldRank != newRank && InRows(_leaderboardDataModified, oldRank) &&
        InRows(_leaderboardDataModified, newRank)) {
        LeaderboardView::MovePlayerRow(_leaderboardDataModified, newRank, oldRank);
        list->PlayerPos = oldRank;
    }
    // The list gets the address of the member vector, so the vector has to live as long as the
    // list uses it.
    list->SetData(&_leaderboardDataModified, resetScroll);
    Centre(newRank);
}

// The index is stored even when there is no list, because LateUpdate centres on it again after the
// viewport's height changes.
void WidgetLeaderboardView::Centre(int index) {
    centred_ = index;
    if (auto* list = _dataList.Get()) list->ForceScrollToIndexCentered(index);
}

void WidgetLeaderboardView::LateUpdate() {
    auto* list = _dataList.Get();
    auto* viewport = list ? list->_viewportTransform.Get() : nullptr;
    // A running move owns the scroll position, so a height change is taken up only once the list
    // has stopped animating.
    if (!viewport || Animating() || !isInited_ || viewport->rect().height == list->ViewportHeight()) return;
    list->OnOrientationChanged();
    list->ForceScrollToIndexCentered(centred_);
}

void WidgetLeaderboardView::ForceScrollToRank(int rank) {
    // The row above the player comes first, so the player stands in the card's middle.
    Centre(rank > 0 ? rank - 1 : 0);
}

void WidgetLeaderboardView::Init(std::shared_ptr<PlayerEntryConfig> config, int oldRank, int newRank,
                                 const LeaderboardData& leaderboard) {
    _config = std::move(config);
    if (auto* list = _dataList.Get()) list->Initialize(_config.get());
    _leaderboardData = leaderboard.data;
    // This centres on the new rank; the call after it overrides that with the old rank, so a
    // returning player first sees the place seen last.
    FillLeaderboardData(true, oldRank, newRank, false);
    if (oldRank != -1) ForceScrollToRank(oldRank);
    isInited_ = true;
}

void WidgetLeaderboardView::ShowLeaderboard(int oldRank, int newRank, const LeaderboardData& leaderboard,
                                            TournamentEvent* tournament, bool isNeedAnimate, int index) {
    auto* list = _dataList.Get();
    if (!list) return;
    list->OnOrientationChanged();
    _leaderboardData = leaderboard.data;
    // The first place keeps its badge clear of the card's top edge.
    if (oldRank == 0 || newRank == 0) list->AddOffsetViewPort();
    // Each of these cases leaves nothing to animate, so the final order is forced and the visit
    // reported. Otherwise the rows on show are left alone and the move waits in _data.
    if (oldRank == -1 || oldRank == newRank || !isNeedAnimate || list->Animating() || _isAnimateCompleted ||
        !tournament) {
        FillLeaderboardData(false, oldRank, newRank, true);
        if (tournament) tournament->OnLeaderboardVisited(index);
        return;
    }
    _updateLeaderboardsDuringAnimation = true;
    _data = LeaderboardsOpenData(*tournament, index);
    Centre(_data->OldRank);
}

void WidgetLeaderboardView::TryPlayAnimation() {
    auto* list = _dataList.Get();
    if (!list || !_data || (_data->OldRank == -1 && _data->NewRank == -1)) return;
    // Copied out before the reset, which destroys the stored value; clearing it also keeps a
    // second call from replaying the move.
    const LeaderboardsOpenData data = *_data;
    _data.reset();
    const int oldRank = data.OldRank, newRank = data.NewRank;
    if (!InRows(_leaderboardData, oldRank) || !InRows(_leaderboardData, newRank)) {
        // A place outside the rows cannot be shown moving: the final order, at once.
        FillLeaderboardData(false, oldRank, newRank, true);
        _isAnimateCompleted = true;
        return;
    }
    LeaderboardPlayerEntryView* copy = list->CreateCopyOfEntry(oldRank, true);
    if (!copy) {
        LeaderboardView::MovePlayerRow(_leaderboardDataModified, oldRank, newRank);
        list->PlayerPos = newRank;
        list->TryUpdateView();
        ForceScrollToRank(newRank);
        _isAnimateCompleted = true;
        return;
    }
    // A negative NewScore means falling back to the score in the final rows, where the player
    // stands at newRank.
    const std::int32_t score =
        data.NewScore >= 0 ? data.NewScore : _leaderboardData[static_cast<std::size_t>(newRank)].Score();
    copy->SetScore(score, score);
    copy_ = copy;
    const bool fell = oldRank != 0 && oldRank < newRank;
    // A rise to first place, or a fall from any place but first, scrolls over the final order, so
    // the real row hidden behind the copy is at newRank. Other moves scroll over the old order and
    // hide oldRank.
    if (newRank == 0 || fell) {
        FillLeaderboardData(false, oldRank, newRank, true);
        if (newRank != 0) ForceScrollToRank(oldRank);
        else Centre(oldRank + 1);
        list->SetEntryEnabledAtIndex(newRank, false);
    } else {
        list->SetEntryEnabledAtIndex(oldRank, false);
    }
    // Room for the pinned copy: at the top when the first place is involved, else at the bottom.
    list->AddOffsetToMask(newRank == 0 || oldRank == 0);
    // From first place the call centres row 1, since ForceScrollToRank takes one off the 2 passed
    // here.
    if (oldRank == 0 && newRank > 0) ForceScrollToRank(oldRank + 2);
    // Must precede the assignment of the new sequence at the end, because SetAnimating kills
    // whatever sequence is stored.
    SetAnimating(true);
    OnAnimatingStateChanged.Raise(true);

    // Stops the scroll one row short of the player or one past: 5 to 2 ends on row 1, 3 to 0 on
    // row 1, and 0 to 4 on row 5.
    const int offset = newRank > 0 && oldRank != 0 ? -1 : 1;
    // The shrunk viewport and the copy's place are laid out before the first step reads them.
    engine::LayoutRebuilder::RebuildPending();
    engine::Ref<WidgetLeaderboardView> self(this);
    engine::Ref<LeaderboardPlayerEntryView> copyRef(copy);
    engine::Sequence s = engine::Tweens::Sequence();
    s.InsertCallback(CopyRankDelay, [copyRef, newRank] {
        if (auto* c = copyRef.Get()) {
            c->Position = newRank;
            c->SetRank(newRank, true);
            c->UpdateView();
        }
    });
    s.Insert(ScrollDelay, list->AnimateScrollToIndex(newRank + offset, ScrollDuration));
    // Runs at 1.3 seconds, when the scroll ends. The unforced fill puts the player back at oldRank
    // and sets PlayerPos to match, so PlayerPos is set to newRank again afterwards.
    s.InsertCallback(AnimationDuration, [self, oldRank, newRank] {
        auto* view = self.Get();
        if (!view || !view->_updateLeaderboardsDuringAnimation) return;
        view->_updateLeaderboardsDuringAnimation = false;
        view->FillLeaderboardData(false, oldRank, newRank, false);
        LeaderboardView::ApplyNewPosForModifiedEntries(view->_leaderboardDataModified, oldRank, newRank);
        if (auto* l = view->_dataList.Get()) l->PlayerPos = newRank;
    });
    s.SetUpdate(true);
    s.OnComplete([self, oldRank, newRank] {
        if (auto* view = self.Get()) view->Finish(oldRank, newRank);
    });
    s.SetLink(gameObject());
    _positionChangeAnimation = s;
}

void WidgetLeaderboardView::Finish(int oldRank, int newRank) {
    _positionChangeAnimation = {};
    _updateLeaderboardsDuringAnimation = false;
    auto* list = _dataList.Get();
    // The rows may already stand in the final order (a fall shows it from the start).
    if (InRows(_leaderboardDataModified, oldRank) &&
        _leaderboardDataModified[static_cast<std::size_t>(oldRank)].IsPlayer())
        LeaderboardView::MovePlayerRow(_leaderboardDataModified, oldRank, newRank);
    if (list) {
        list->PlayerPos = newRank;
        list->TryUpdateView();
    }
    // Listeners hear the end before SetAnimating(false) sets the completed flag, so they should
    // not rely on IsAnimateCompleted here.
    OnAnimatingStateChanged.Raise(false);
    SetAnimating(false);
}

void WidgetLeaderboardView::SetAnimating(bool isAnimating) {
    if (auto* list = _dataList.Get()) list->SetAnimating(isAnimating);
    if (_positionChangeAnimation && _positionChangeAnimation.IsActive()) {
        // The member is cleared before the kill because the end steps reach Finish, which calls
        // SetAnimating again; that inner call must find no sequence to kill.
        engine::Sequence running = _positionChangeAnimation;
        _positionChangeAnimation = {};
        running.Kill(true);
    }
    _positionChangeAnimation = {};
    if (!isAnimating) _isAnimateCompleted = true;
}

void WidgetLeaderboardView::OnDestroy() {
    // Killed without completing, so Finish does not run on a component that is being torn down.
    if (_positionChangeAnimation && _positionChangeAnimation.IsActive()) _positionChangeAnimation.Kill(false);
    _positionChangeAnimation = {};
    engine::Component::OnDestroy();
}

}  // namespace tournaments
