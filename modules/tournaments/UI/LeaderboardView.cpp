/*
 * Keeps one board's rows on screen and plays the player's move from the old place to the new.
 * Incoming rows are held twice: `_leaderboardData` keeps the final order for the podium, while
 * `_leaderboardDataModified` is what the list draws and may hold the player's row at its old
 * place. Init hands the config to the list and comes first; showing or updating then fills the
 * list and goes through ScrollToPlayer, which picks a plain scroll, a jump or the rank change. The
 * rank change's completion puts the drawn rows into the final order.
 */
#include "modules/tournaments/UI/LeaderboardView.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "modules/tournaments/Avatars/TournamentsAvatarController.hpp"
#include "modules/tournaments/Data/TournamentsRecords.hpp"
#include "modules/tournaments/TournamentEvent/TournamentEvent.hpp"
#include "modules/tournaments/UI/TournamentsPrizes.hpp"
#include "modules/ui/ZellUI/Animation/AnimationUtils.hpp"

namespace tournaments {

using Times = LeaderboardAnimationTimes;

// Leaves both scores at -1, so a rank change opened this way skips the score count-up.
LeaderboardsOpenData::LeaderboardsOpenData(std::int32_t oldRank, std::int32_t newRank)
    : OldRank(oldRank), NewRank(newRank), Diff(std::abs(newRank - oldRank)) {}

// A board with no seen entry gets an old rank of -1, which ScrollToPlayer treats as a first visit.
LeaderboardsOpenData::LeaderboardsOpenData(const TournamentEvent& tournament, int index) {
    const auto& progress = tournament.Data().Progress();
    const auto& ranks = ItemsOf(progress.SeenPlayerRanks);
    const auto& scores = ItemsOf(progress.SeenPlayerScores);
    const auto at = static_cast<std::size_t>(index);
    OldRank = index >= 0 && at < ranks.size() ? ranks[at] : -1;
    OldScore = index >= 0 && at < scores.size() ? scores[at] : -1;
    NewRank = tournament.GetPlayerRank(index);
    NewScore = tournament.GetPlayerScore(index);
    Diff = std::abs(NewRank - OldRank);
}

// From 100 to 103 takes 0.75 s; from 8 points on, the cap decides. The direction of the change
// doesn't matter.
float LeaderboardAnimationTimes::CountUpSeconds(std::int32_t from, std::int32_t to) {
    return std::min(static_cast<float>(std::abs(to - from)) * RankChangeAnimationDeltaTime, RankChangeCountUpDuration);
}

const engine::AnimationCurve& LeaderboardAnimationTimes::DefaultAnimationCurve() {
    static const engine::AnimationCurve curve = ui::AnimationUtils::CreateCurve(0.25f, 0.1f, 0.25f, 0.1f);
    return curve;
}

// Looks only at rows between the list's top and bottom index, so a prize row scrolled out of view
// is left out. A negative top index gives an empty result. Sorting by Position makes the flight
// targets run from the best place down.
std::vector<LeaderboardPlayerEntryView*> LeaderboardView::DrawnGiftRows() const {
    std::vector<LeaderboardPlayerEntryView*> rows;
    auto* list = _dataList.Get();
    if (!list) return rows;
    for (int i = list->CurrentTopIndex(); i >= 0 && i <= list->CurrentBottomIndex(); ++i)
        if (auto* row = list->ItemView(i); row && row->HasGiftToReceive() && row->Gift()) rows.push_back(row);
    std::sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->Position < b->Position; });
    return rows;
}

// With no drawn gift rows this is true, as `all_of` is for an empty range.
bool LeaderboardView::CanPlayFlyGiftAnimation() const {
    const auto rows = DrawnGiftRows();
    return std::all_of(rows.begin(), rows.end(), [](auto* row) { return row->HasGiftAvatarSprite(); });
}

void LeaderboardView::PlayFlyGiftAnimation(int sortingOrder) {
    if (_flyGift.IsActive()) _flyGift.Kill(true);
    auto* flight = _flyGiftAnimation.Get();
    auto* list = _dataList.Get();
    if (!flight || !list) return;
    std::vector<FlyGiftTarget> targets;
    for (auto* row : DrawnGiftRows()) targets.push_back({engine::Ref<LeaderboardPlayerEntryGift>(row->Gift())});
    SetScrollAnimating(true);
    _flyGift = flight->CreateFlyAnimation(targets, sortingOrder);
    int maxPlace = 0;
    TournamentsAvatarInfo info;
    if (_config && _config->AvatarController &&
        _config->AvatarController->TryGetAvatarForLeaderboard(_leaderboardType, info))
        maxPlace = info.MaxPlace;
    // Stops one index past the last prize place, or at the last row of a shorter board: a MaxPlace
    // of 3 gives index 4 with 50 rows, but index 2 with 3 rows. The inner `max` keeps the index at
    // 0 for an empty list.
    _flyGift.Append(list->AnimateScrollToIndexBottomed(std::min(maxPlace + 1, std::max(0, list->Count() - 1)),
                                                       LeaderboardAnimationTimes::RankChangeVerticalMoveDuration));
    engine::Ref<LeaderboardView> self(this);
    _flyGift.OnComplete([self] {
        auto* view = self.Get();
        if (!view) return;
        view->SetScrollAnimating(false);
        view->_flyGift = {};
        LeaderboardsOpenData data;
        // An old rank of -1 selects the plain scroll, so returning to the player plays no rank
        // change.
        data.OldRank = -1;
        data.NewRank = view->_dataList ? view->_dataList->PlayerPos : -1;
        if (data.NewRank >= 0) view->ScrollToPlayer(data, false);
    });
    _flyGift.SetLink(gameObject());
}

void LeaderboardView::HidePopovers() {
    if (auto* list = _dataList.Get()) list->HidePopovers();
}

// Changes only `Pos`, not the order in the vector, and expects the rows in the old order. For a
// climb from 4 to 1, row 4 gets Pos 1 and rows 1, 2, 3 get 2, 3, 4; for a drop from 1 to 3, rows 2
// and 3 get 1 and 2. An index out of range leaves everything as it was.
void LeaderboardView::ApplyNewPosForModifiedEntries(std::vector<LeaderboardUserData>& rows, int oldRank, int newRank) {
    const int count = static_cast<int>(rows.size());
    if (oldRank < 0 || oldRank >= count || newRank < 0 || newRank >= count) return;
    rows[static_cast<std::size_t>(oldRank)].Pos = newRank;
    if (newRank < oldRank)
        for (int i = newRank; i < oldRank; ++i) rows[static_cast<std::size_t>(i)].Pos = i + 1;
    else
        for (int i = oldRank + 1; i <= newRank; ++i) rows[static_cast<std::size_t>(i)].Pos = i - 1;
}

// `to` needs no correction after the erase, since it is the index in the finished vector: moving 3
// to 1 turns A B C D into A D B C. Only the rows from the smaller to the larger index shift, so
// only those are renumbered.
void LeaderboardView::MovePlayerRow(std::vector<LeaderboardUserData>& rows, int from, int to) {
    const int count = static_cast<int>(rows.size());
    if (from < 0 || from >= count || to < 0 || to >= count || from == to) return;
    LeaderboardUserData moved = std::move(rows[static_cast<std::size_t>(from)]);
    rows.erase(rows.begin() + from);
    rows.insert(rows.begin() + to, std::move(moved));
    for (int i = std::min(from, to); i <= std::max(from, to); ++i) rows[static_cast<std::size_t>(i)].Pos = i;
}

// The rows arrive in the new order. To show the board as the player last saw it, the player's row
// is moved back from `newRank` to `oldRank`; `PlayerPos` then says where it is drawn and
// `PlayerPosFinal` where it will end.
void LeaderboardView::FillLeaderboardData(bool resetScroll, bool shouldRevertPlayerPosition, int oldRank, int newRank) {
    auto* list = _dataList.Get();
    if (!list) return;
    list->PlayerPos = newRank;
    list->PlayerPosFinal = newRank;
    if (oldRank != -1 && oldRank != newRank && shouldRevertPlayerPosition) {
        const int count = static_cast<int>(_leaderboardDataModified.size());
        if (oldRank < count && newRank >= 0 && newRank < count) {
            MovePlayerRow(_leaderboardDataModified, newRank, oldRank);
            list->PlayerPos = oldRank;
        }
    }
    // The list gets the vector's address: later moves edit this same vector and call
    // TryUpdateView, without another SetData.
    list->SetData(&_leaderboardDataModified, resetScroll);
}

void LeaderboardView::Init(std::shared_ptr<PlayerEntryConfig> config, int oldRank, int newRank,
                           const LeaderboardData& leaderboard, bool isScoreChangeAnimated,
                           bool needPlayParticlesAnimation, TournamentsLeaderboardsPrizesContainer* prizesContainer) {
    _config = std::move(config);
    _prizesContainer = prizesContainer;
    // The list receives a raw pointer; the shared `_config` member keeps the object alive for it.
    if (auto* list = _dataList.Get()) list->Initialize(_config.get());
    _needPlayParticlesAnimation = needPlayParticlesAnimation;
    ResetState();
    _leaderboardData = leaderboard.data;
    _leaderboardDataModified = _leaderboardData;
    _leaderboardType = leaderboard.type;
    FillLeaderboardData(true, true, oldRank, newRank);
    // Starts at the place seen last, without a tween; the move to the new place is left to a later
    // ScrollToPlayer.
    if (oldRank != -1) ForceScrollToRank(oldRank);
    _animateScore = isScoreChangeAnimated;
    _isInited = true;
}

void LeaderboardView::ResetState() {
    if (_shadowTween && _shadowTween.IsActive()) _shadowTween.Kill(false);
    if (auto* shadows = _shadows.Get()) shadows->SetAlpha(0);
    _isShadowVisible = false;
    _timeDelta = -1;
    if (auto* list = _dataList.Get()) list->StopScroll();
}

// The podium gets its rows before the scroll, because ScrollToPlayer may build a podium animation
// on top of them.
void LeaderboardView::ShowLeaderboard(const LeaderboardsOpenData& data, const LeaderboardData& leaderboard) {
    ResetState();
    _leaderboardData = leaderboard.data;
    _leaderboardDataModified = _leaderboardData;
    _leaderboardType = leaderboard.type;
    FillLeaderboardData(true, true, data.OldRank, data.NewRank);
    GiveRowsToPrizes();
    ScrollToPlayer(data, false);
    // The handler captures a bare `this`, so the connection must end before the view does;
    // HideLeaderboard and OnDestroy both disconnect it.
    if (auto* list = _dataList.Get()) vertical_ = list->OnVerticalMove.Connect([this] { OnVerticalMove(); });
}

void LeaderboardView::OnLeaderboardUpdated(int oldRank, int newRank, const LeaderboardData& leaderboard) {
    _leaderboardData = leaderboard.data;
    _leaderboardDataModified = _leaderboardData;
    _leaderboardType = leaderboard.type;
    if (auto* list = _dataList.Get()) list->PlayerPosFinal = newRank;
    if (oldRank != newRank) {
        FillLeaderboardData(false, true, oldRank, newRank);
        // A move far below the podium plays no re-fill: the top three are shown as they stand now.
        const auto* prizes = _prizesContainer.Get();
        // With a Count of 3, a move from 7 to 5 refreshes the podium here, while a move from 5 to
        // 1 leaves it to the animation that PlayRankChangeAnimation appends.
        if (prizes && std::min(oldRank, newRank) >= prizes->Count) GiveRowsToPrizes();
        ScrollToPlayer(LeaderboardsOpenData(oldRank, newRank), false);
    } else {
        FillLeaderboardData(false, false, oldRank, newRank);
        GiveRowsToPrizes();
    }
}

// Takes the final order, not the drawn rows, in which the player may still stand at the old place.
void LeaderboardView::GiveRowsToPrizes() {
    auto* prizes = _prizesContainer.Get();
    if (!prizes) return;
    LeaderboardData rows;
    rows.type = _leaderboardType;
    rows.data = _leaderboardData;
    prizes->SetLeaderboard(rows);
}

void LeaderboardView::HideLeaderboard() {
    vertical_.Disconnect();
    if (auto* list = _dataList.Get()) list->OnHide();
    // Asks for completion, not a plain stop: the completion callback is what destroys the copied
    // row and shows the original again.
    KillPositionTween(true);
    ResetState();
}

// The member is emptied before the kill because completion callbacks write to it too; the local
// handle keeps the tween reachable meanwhile.
void LeaderboardView::KillPositionTween(bool complete) {
    if (_positionChangeAnimation && _positionChangeAnimation.IsActive()) {
        engine::Tween running = _positionChangeAnimation;
        _positionChangeAnimation = {};
        running.Kill(complete);
    }
    _positionChangeAnimation = {};
}

// The event is raised on every call, even when the state stays the same, and carries no value;
// listeners have to query Animating().
void LeaderboardView::SetScrollAnimating(bool isAnimating) {
    if (auto* list = _dataList.Get()) list->SetAnimating(isAnimating);
    OnAnimatingStateChanged.Raise();
}

void LeaderboardView::ScrollToPlayer(const LeaderboardsOpenData& data, bool delayOnComplete) {
    // Must come before the flag is raised: the old tween's completion clears that flag and would
    // otherwise clear it for the new scroll.
    KillPositionTween(true);
    SetScrollAnimating(true);
    if (data.OldRank == -1) PlayFirstVisit(data.NewRank, delayOnComplete);
    else PlayVisit(data);
}

void LeaderboardView::OnScrollFinished() {
    _positionChangeAnimation = {};
    SetScrollAnimating(false);
}

// Clears the tween handle without killing it; on the way through ScrollToPlayer a running move has
// already been ended.
void LeaderboardView::ForceScrollToRank(int rank) {
    if (auto* list = _dataList.Get()) list->ForceScrollToIndexCentered(rank);
    _positionChangeAnimation = {};
    SetScrollAnimating(false);
}

void LeaderboardView::PlayFirstVisit(int newRank, bool delayOnComplete) {
    auto* list = _dataList.Get();
    if (!list || !list->CanAnimateScrollToIndexCentered(newRank)) {
        ForceScrollToRank(newRank);
        return;
    }
    engine::Ref<LeaderboardView> self(this);
    auto done = [self] {
        if (auto* view = self.Get()) view->OnScrollFinished();
    };
    engine::Tween scroll = list->AnimateScrollToIndexCentered(newRank, Times::RankChangeVerticalMoveDuration);
    // The added interval keeps the board in its animating state for another second after the
    // one-second scroll.
    if (delayOnComplete) {
        engine::Sequence sequence = engine::Tweens::Sequence();
        sequence.Append(scroll).AppendInterval(Times::RankChangeVerticalMoveDuration).OnComplete(done);
        sequence.SetLink(gameObject());
        _positionChangeAnimation = sequence;
    } else {
        scroll.OnComplete(done);
        _positionChangeAnimation = scroll;
    }
}

void LeaderboardView::PlayVisit(const LeaderboardsOpenData& data) {
    auto* list = _dataList.Get();
    if (!list) return;
    if (data.OldRank == data.NewRank) {
        ForceScrollToRank(data.NewRank);
        return;
    }
    // The old place is brought into view first, since the copy is made from the row there.
    list->ForceScrollToIndexCentered(data.OldRank);
    LeaderboardPlayerEntryView* copy = list->CreateCopyOfEntry(data.OldRank, false);
    if (copy) {
        PlayRankChangeAnimation(data, copy);
        return;
    }
    // Without a copy there is nothing to animate, so the end state is applied at once, including
    // the podium rows that the animation would have brought.
    MovePlayerRow(_leaderboardDataModified, data.OldRank, data.NewRank);
    list->PlayerPos = data.NewRank;
    list->TryUpdateView();
    GiveRowsToPrizes();
    ForceScrollToRank(data.NewRank);
}

// The whole sequence is built up front and played on a copy of the player's row. `playerView` must
// not be null and the list must exist, as PlayVisit ensures. Callbacks hold Refs and check them,
// because the view or the copy may be gone when they run.
void LeaderboardView::PlayRankChangeAnimation(const LeaderboardsOpenData& data,
                                              LeaderboardPlayerEntryView* playerView) {
    auto* list = _dataList.Get();
    const int oldRank = data.OldRank, newRank = data.NewRank;
    // Hides the original so the player isn't seen twice; the completion shows it again.
    list->SetEntryEnabledAtIndex(oldRank, false);
    engine::Ref<LeaderboardPlayerEntryView> copy(playerView);
    engine::Ref<LeaderboardView> self(this);
    engine::Sequence s = engine::Tweens::Sequence();

    if (_animateScore && data.OldScore >= 0) {
        const std::int32_t to = data.NewScore;
        // Sets the old score right away, so the final one doesn't show before the first tween
        // step.
        playerView->SetScore(data.OldScore, to);
        s.Append(engine::Tweens::VirtualFloat(static_cast<float>(data.OldScore), static_cast<float>(to),
                                              Times::CountUpSeconds(data.OldScore, to),
                                              [copy, to](float value) {
                                                  if (auto* c = copy.Get())
                                                      c->SetScore(static_cast<std::int32_t>(std::lround(value)), to);
                                              })
                     .SetEase(engine::Ease::OutSine));
    }
    // For a distant move the other rows get their new places now, before the sequence plays;
    // neighbours swap theirs only in the callback below.
    if (data.Diff > 1) {
        ApplyNewPosForModifiedEntries(_leaderboardDataModified, oldRank, newRank);
        list->TryUpdateView();
    }
    s.AppendInterval(Times::RankChangeStartDelay);
    auto* copyRect = playerView->Rt();
    engine::Ref<engine::RectTransform> copyRectRef(copyRect);
    auto scaleTo = [copyRectRef](float target, float seconds) {
        const float from = copyRectRef ? copyRectRef->localScale().x : 1;
        return engine::Tweens::VirtualFloat(from, target, seconds, [copyRectRef](float v) {
            if (auto* r = copyRectRef.Get()) r->SetLocalScale({v, v, 1});
        });
    };
    s.Append(scaleTo(Times::RankChangeScaleMultiplier, Times::RankChangeScaleUpDuration));
    LeaderboardPlayerEntryView* displaced = list->ItemView(newRank);
    const bool fromZero = data.Diff > 1;
    s.Join(playerView->CreateMedalStateChangeAnimation(newRank, fromZero));
    // In a move from 4 to 3, the row at 3 takes place 4, so its medal changes together with the
    // player's. It is null when that row isn't drawn.
    if (data.Diff == 1 && displaced) {
        s.Join(displaced->CreateMedalStateChangeAnimation(oldRank, false));
        s.AppendCallback([self, oldRank, newRank] {
            auto* view = self.Get();
            if (!view) return;
            ApplyNewPosForModifiedEntries(view->_leaderboardDataModified, oldRank, newRank);
            if (auto* l = view->_dataList.Get()) l->TryUpdateView();
        });
    }
    const float travel =
        data.Diff == 1 ? Times::RankChangeMovementDurationNearbyPlace : Times::RankChangeMovementDurationDistantPlaces;
    // The interval stands in for a missing row movement, so the copy's travel joined below still
    // has a step of the right length to run beside.
    if (engine::Sequence movement = list->AnimateEntryMovement(oldRank, newRank, travel)) s.Append(movement);
    else s.AppendInterval(travel);
    const float targetY = list->GetAnchoredPositionForIndexCentered(newRank);
    if (copyRect && std::abs(copyRect->anchoredPosition().y - targetY) > Times::RankChangeDelta) {
        const float fromY = copyRect->anchoredPosition().y;
        s.Join(engine::Tweens::VirtualFloat(fromY, targetY, travel, [copyRectRef](float y) {
            if (auto* r = copyRectRef.Get()) r->SetAnchoredPosition({r->anchoredPosition().x, y});
        }));
    }
    s.Append(scaleTo(1, Times::RankChangeScaleDownDuration));
    // The counterpart of the check in OnLeaderboardUpdated: the podium re-fills here only if the
    // better of the two places is on it.
    if (auto* prizes = _prizesContainer.Get(); prizes && std::min(oldRank, newRank) < prizes->Count) {
        LeaderboardData rows;
        rows.type = _leaderboardType;
        rows.data = _leaderboardData;
        s.Append(prizes->CreatePrizesAnimation(rows, newRank < oldRank));
    }
    s.SetEase(Times::DefaultAnimationCurve());
    s.OnComplete([self, copy, oldRank, newRank] {
        auto* view = self.Get();
        if (!view) return;
        // Read before the copy is destroyed, and used for the particles once the list is up to
        // date.
        engine::Vector3 where{};
        if (auto* c = copy.Get()) {
            where = c->transform()->position();
            c->SetRank(newRank, true);
            engine::Destroy(c->gameObject());
        }
        view->_positionChangeAnimation = {};
        view->SetScrollAnimating(false);
        // Only now does the vector take the new order; until here just the `Pos` values had
        // changed.
        MovePlayerRow(view->_leaderboardDataModified, oldRank, newRank);
        if (auto* l = view->_dataList.Get()) {
            l->PlayerPos = newRank;
            // Uses `oldRank` because the row was hidden by that index, although another
            // participant's row stands there after the move.
            l->SetEntryEnabledAtIndex(oldRank, true);
            l->TryUpdateView();
        }
        // A smaller index is a better place, so 7 to 3 raises the event and 3 to 7 doesn't.
        if (view->_needPlayParticlesAnimation && newRank < oldRank) view->OnParticles.Raise(where);
    });
    s.SetLink(gameObject());
    _positionChangeAnimation = s;
}

void LeaderboardView::SetMinWidth(float minWidth) {
    if (auto* rect = _layout.Get()) rect->SetSizeDelta({minWidth, rect->sizeDelta().y});
}

void LeaderboardView::InitOuterScroll(engine::ScrollRect* parentScroll, ScrollSnap* parentScrollSnap) {
    if (auto* inner = _scroll.Get()) inner->InitOuterScroll(parentScroll, parentScrollSnap);
}

void LeaderboardView::OnOrientationChanged() {
    if (auto* list = _dataList.Get()) list->OnOrientationChanged();
}

// Passes `false` for the screen's colours, then has the list redraw so the drawn rows pick them
// up.
void LeaderboardView::UpdateTheme() {
    if (!_config || !_config->Theme) return;
    _config->Theme->UpdateColors(false);
    if (auto* list = _dataList.Get()) list->TryUpdateView();
}

// Each move restarts the one-second hold: after moves at 0 s and 0.6 s the fade-out begins at
// about 1.6 s.
void LeaderboardView::OnVerticalMove() {
    _timeDelta = Times::ShadowHold;
    if (!_isShadowVisible) FadeShadows(1);
}

void LeaderboardView::FadeShadows(float alpha) {
    _isShadowVisible = alpha > 0;
    auto* shadows = _shadows.Get();
    if (!shadows) return;
    if (_shadowTween && _shadowTween.IsActive()) _shadowTween.Kill(false);
    engine::Ref<engine::CanvasGroup> ref(shadows);
    // Starts from the current alpha, so a fade reversed halfway continues from there without a
    // jump.
    _shadowTween = engine::Tweens::VirtualFloat(shadows->alpha(), alpha, Times::ShadowFade, [ref](float a) {
                       if (auto* g = ref.Get()) g->SetAlpha(a);
                   }).SetLink(gameObject());
}

void LeaderboardView::Update() {
    // A negative value means no hold is running; after the fade-out starts, -1 restores that state
    // so it starts only once.
    if (_timeDelta < 0) return;
    _timeDelta -= engine::Time::deltaTime();
    if (_timeDelta <= 0) {
        FadeShadows(0);
        _timeDelta = -1;
    }
}

void LeaderboardView::OnDestroy() {
    vertical_.Disconnect();
    // No completion here, unlike in HideLeaderboard: the callbacks would rearrange rows and update
    // a list that is going away.
    KillPositionTween(false);
    if (_shadowTween && _shadowTween.IsActive()) _shadowTween.Kill(false);
    // Its items go with the screen; nothing may scroll a board being destroyed.
    if (_flyGift.IsActive()) _flyGift.Kill(false);
    engine::Component::OnDestroy();
}

}  // namespace tournaments
