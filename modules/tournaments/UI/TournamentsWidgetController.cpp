/*
 * Drives the tournaments card on a result screen: it picks one of three looks for the current
 * tournament, fills it and sizes the card to it. Show runs a first update and then listens to
 * TournamentUpdated; an update goes through SetWidgetState to the chosen look and ends in
 * LoadedDataStep, which reports whether the screen should scroll to the card.
 * SetWidgetConfiguration has to come before Show for the new look, because it sets the flag that
 * selects that look and starts its loading. The animated look runs its own timed loading routine
 * and sends its events up through the controller.
 */
#include "modules/tournaments/UI/TournamentsWidgetController.hpp"
#include "modules/tournaments/UI/WidgetLeaderboardView.hpp"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "modules/localization/Arabic/ArabicFixer.hpp"
#include "modules/localization/Extensions/MaskFormat.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"
#include "modules/tournaments/Analytics/TournamentsAnalytics.hpp"
#include "modules/tournaments/SubController/TournamentsEventController.hpp"
#include "modules/tournaments/SubController/TournamentsUiController.hpp"
#include "modules/tournaments/TournamentEvent/TournamentEvent.hpp"
#include "modules/tournaments/TournamentsController.hpp"
#include "modules/tournaments/TournamentsManager/TournamentsSession.hpp"
#include "modules/tournaments/UI/TournamentsTheme.hpp"
#include "modules/tournaments/UI/TournamentsUiKit.hpp"

namespace tournaments {

namespace {

// Highlight tags that translated texts may carry; CalibrationText strips both before display.
constexpr std::string_view kDescOpen = "<c_desc_h>";
constexpr std::string_view kDescClose = "</c_desc_h>";

// An empty key reads as nothing rather than as itself.
std::string Localized(const std::string& key) { return key.empty() ? std::string() : TournamentsUiKit::Text(key); }

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (auto* o = object.Get()) o->SetActive(active);
}

// The search resumes at the erase position, not past it, so "a<c_desc_h>b</c_desc_h>c" ends as
// "abc" after one call per tag. `part` must not be empty: an empty one is found at once each time
// and the loop would not end.
void EraseAll(std::string& text, std::string_view part) {
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
}

// A disabled controller counts as none, so callers need just one null check. Code that only reads
// settings goes to Instance() directly and still gets them while tournaments are disabled.
TournamentsController* Root() {
    auto* root = TournamentsController::Instance();
    return root && root->IsEnabled() ? root : nullptr;
}

// Returns a shared pointer; callers keep it in a local so the tournament stays alive while they
// pass it on by reference or raw pointer.
std::shared_ptr<TournamentEvent> Current() {
    auto* root = Root();
    return root ? root->CurrentTournament() : nullptr;
}

bool HasInternet() { return engine::Application::InternetReachability() != engine::NetworkReachability::NotReachable; }

// A missing element and a negative height both count as 0, so an unset layout value can't shrink
// the card's total.
float Height(const engine::Ref<engine::LayoutElement>& element, bool preferred) {
    auto* e = element.Get();
    if (!e) return 0;
    return std::max(0.0f, preferred ? e->preferredHeight() : e->minHeight());
}

}  // namespace

// ---- indicator ----------------------------------------------------------------------------------

void WidgetPositionIndicator::SetDelta(std::int32_t delta) {
    auto* box = container.Get();
    if (!box) return;
    // The flag is checked as well as the delta because UpdateState calls this after
    // SetWaitingForUpdate; without it a non-zero delta would bring the box back while results are
    // still awaited.
    if (delta == 0 || waitingForResults) {
        box->gameObject()->SetActive(false);
        return;
    }
    box->gameObject()->SetActive(true);
    // The sign is shown by the arrow and the colour, so the label gets the bare size: a delta of
    // -3 reads "3" with the down arrow.
    if (auto* label = deltaLabel.Get()) label->SetText(std::to_string(std::abs(delta)));
    SetActive(up, delta > 0);
    SetActive(down, delta < 0);
    box->SetColor(TournamentsColor(delta > 0 ? "tn_widget_asc" : "tn_widget_desc", box->color()));
}

// Ending the wait shows the box whatever the delta is. The SetDelta that follows in the same
// update hides it again for a delta of 0, so the two calls must keep that order.
void WidgetPositionIndicator::SetWaitingForUpdate(bool waiting) {
    waitingForResults = waiting;
    if (auto* box = container.Get()) box->gameObject()->SetActive(!waiting);
}

// ---- calibration --------------------------------------------------------------------------------

std::string WidgetCalibrationState::CalibrationText(std::int32_t gamesLeft) {
    // Without a controller the keys come from default settings; the reference may point at the
    // local `defaults`, so it must not outlive this call.
    auto* root = TournamentsController::Instance();
    const TournamentsSettings defaults;
    const TournamentsSettings& settings = root ? root->Settings() : defaults;
    const std::string& key =
        gamesLeft == 1 ? settings.WidgetCalibrationSingleLevelKey() : settings.WidgetCalibrationLevelKey();
    std::string text = TournamentsUiKit::Text(key, false);
    EraseAll(text, kDescOpen);
    EraseAll(text, kDescClose);
    // The Arabic fix runs before the number is filled in, so the fixer doesn't see those digits
    // and they stay as std::to_string wrote them.
    if (auto* texts = TournamentsUiKit::Localization(); texts && texts->IsArabic())
        text = localization::ArabicFixer::Fix(text, false, texts->UseHindu());
    // For one game left the singular text is used as it is; for 0, 2 or more the number goes into
    // the plural text's mask.
    if (gamesLeft != 1) text = localization::FillMask(text, std::to_string(gamesLeft));
    return text;
}

void WidgetCalibrationState::SetWaitingForUpdate(bool isWaiting) { SetActive(_noInternetContainer, isWaiting); }

// The waiting text replaces the count, since the number of games left may be out of date until the
// update arrives.
void WidgetCalibrationState::UpdateState(const TournamentEvent& tournament) {
    auto* label = _calibrationLabel.Get();
    if (!label) return;
    label->SetText(tournament.WaitingForUpdate() ? TournamentsUiKit::Text("tournaments_widget_calibration_no_internet")
                                                 : CalibrationText(tournament.CalibrationGamesLeft()));
}

// Adds up the height by hand from the parts that are visible. With a description of 40, a shown
// no-internet box of 30, spacing 8 and padding 5 + 5 the result is 88; with the box hidden it is
// 50, as a single child has no gap. The box must therefore be switched by SetWaitingForUpdate
// before the height is read.
float WidgetCalibrationState::Height(bool preferred) const {
    // The namespace is spelled out because the member Height hides the free function of the same
    // name.
    float height = tournaments::Height(_descriptionElement, preferred);
    auto* group = _layoutGroup.Get();
    if (auto* box = _noInternetContainer.Get(); box && box->activeSelf())
        height += tournaments::Height(_noInternetElement, preferred) + (group ? group->spacing() : 0);
    if (group) height += group->padding().top + group->padding().bottom;
    return height;
}

// ---- active -------------------------------------------------------------------------------------

void WidgetActiveState::Fill(Row& row, const std::string& nameKey, std::int32_t position, std::int32_t delta) {
    if (auto* name = row.nameLabel.Get()) name->SetText(Localized(nameKey));
    if (auto* label = row.positionLabel.Get()) label->SetText(std::to_string(position));
    row.indicator.SetDelta(delta);
}

// Lays the look out by the number of boards: two or more fill both rows with places, while a
// single board uses one row for the place and the score area for the points. With no boards the
// previous contents stay.
void WidgetActiveState::UpdateState(const TournamentEvent& tournament) {
    const auto& boards = tournament.Leaderboards();
    if (boards.empty()) return;
    auto* root = TournamentsController::Instance();
    const TournamentsSettings defaults;
    const TournamentsSettings& settings = root ? root->Settings() : defaults;
    const bool stars = settings.UseStarIconOnWidget();
    auto place = [&](const Row& row, bool shown) { SetActive(row.container, shown); };
    // Stretches the rectangle over the full width and a vertical band of its parent. Zeroing the
    // vertical offsets makes its height exactly that band, e.g. 0.5 to 1 is the upper half; the
    // horizontal offsets are kept.
    auto anchorRow2 = [&](float from, float to) {
        auto* rect = _row2Rect.Get();
        if (!rect) return;
        rect->SetAnchorMin({0, from});
        rect->SetAnchorMax({1, to});
        rect->SetOffsetMin({rect->offsetMin().x, 0});
        rect->SetOffsetMax({rect->offsetMax().x, 0});
    };
    // The captions go by index here, not by board type: board 0 is labelled as the total score and
    // board 1 as the best score. Further boards are not shown.
    if (boards.size() > 1) {
        Fill(_row1, "tournaments_widget_total_score", tournament.GetPlayerRank(0) + 1, tournament.GetRankDelta(0));
        Fill(_row2, "tournaments_widget_best_score", tournament.GetPlayerRank(1) + 1, tournament.GetRankDelta(1));
        place(_row1, true);
        place(_row2, true);
        SetActive(_scoreContainer, false);
        return;
    }
    // Ranks count from 0 and places from 1, so rank 4 is shown as 5.
    const std::int32_t position = tournament.GetPlayerRank(0) + 1;
    const std::int32_t delta = tournament.GetRankDelta(0);
    std::string scoreKey;
    std::int32_t score = 0;
    if (boards[0].type == LeaderboardType::total_score) {
        Fill(_row1, "tournaments_widget_position", position, delta);
        score = tournament.LocalTotalScore();
        // A custom key from the settings wins over the star wording, which in turn wins over the
        // plain score wording.
        scoreKey = !settings.WidgetSecondRowTotalCustomKey().empty() ? settings.WidgetSecondRowTotalCustomKey()
                   : stars                                           ? "tournaments_widget_total_stars"
                                                                     : "tournaments_widget_total_score";
        place(_row1, true);
        place(_row2, false);
        anchorRow2(0, 0.5f);
    } else {
        Fill(_row2, "tournaments_widget_position", position, delta);
        score = tournament.Score();
        scoreKey = !settings.WidgetSecondRowMaxCustomKey().empty() ? settings.WidgetSecondRowMaxCustomKey()
                                                                   : "tournaments_widget_best_score";
        place(_row1, false);
        place(_row2, true);
        anchorRow2(0.5f, 1);
    }
    SetActive(_scoreContainer, true);
    if (auto* name = _scoreNameLabel.Get()) name->SetText(Localized(scoreKey));
    if (auto* label = _scoreLabel.Get()) label->SetText(std::to_string(score));
    SetActive(_starIconContainer, stars);
}

// Swaps the position number for the no-internet mark in both rows, and passes the state to the
// indicators so that a later SetDelta respects it.
void WidgetActiveState::SetWaitingForUpdate(bool isWaiting) {
    for (Row* row : {&_row1, &_row2}) {
        SetActive(row->noInternet, isWaiting);
        if (auto* label = row->positionLabel.Get()) label->gameObject()->SetActive(!isWaiting);
        row->indicator.SetWaitingForUpdate(isWaiting);
    }
}

float WidgetActiveState::PreferredHeight() const { return Height(_layoutElement, true); }
float WidgetActiveState::MinHeight() const { return Height(_layoutElement, false); }

// ---- animation ----------------------------------------------------------------------------------

float WidgetAnimationState::PreferredHeight() const { return Height(_layoutElement, true); }
float WidgetAnimationState::MinHeight() const { return Height(_layoutElement, false); }

// None means "keep the type already set", so the board starts from total_score unless a real type
// has been given.
void WidgetAnimationState::Configure(bool playAnimation, LeaderboardType type) {
    playAnimation_ = playAnimation;
    if (type != LeaderboardType::None) type_ = type;
}

// Exactly one of the three areas is on after this call, and displayState_ matches it.
void WidgetAnimationState::SwitchTo(WidgetState state) {
    displayState_ = state;
    SetActive(_leaderboard, state == WidgetState::Show);
    SetActive(_noInternet, state == WidgetState::NoInternet);
    SetActive(_loader, state == WidgetState::Loading);
}

void WidgetAnimationState::StartLoading() {
    SwitchTo(WidgetState::Loading);
    // Must come before loadingPending_ is set, because StopTryConnect clears that flag.
    StopTryConnect();
    // The board area is shown only once the card picks it; the wait starts then.
    loadingPending_ = !gameObject()->activeInHierarchy();
    if (!loadingPending_) tryConnect_ = StartRoutine(LoadingRoutine(false));
}

// Starts the wait that StartLoading put off while the object was inactive. The flag is cleared
// first, so enabling the object again later does not start a second wait.
void WidgetAnimationState::OnEnable() {
    if (!loadingPending_) return;
    loadingPending_ = false;
    tryConnect_ = StartRoutine(LoadingRoutine(false));
}

// A postponed wait counts as loading too; otherwise UpdateState could show the board before the
// loader has had its turn.
bool WidgetAnimationState::IsLoading() const { return loadingPending_ || tryConnect_.IsRunning(); }

// Waits LoaderTime (5 seconds) and only then looks at connection and data, so an answer that
// arrives during the wait is taken into account. `thenShow` is true for a retry, where this
// routine itself puts up the board.
engine::Routine WidgetAnimationState::LoadingRoutine(bool thenShow) {
    co_await engine::WaitSeconds(LoaderTime);
    auto current = Current();
    // While this is set, ShowNoInternet leaves the routine alone; without it, it would stop the
    // very routine that is calling it.
    insideRoutine_ = true;
    if (!HasInternet() || !current || current->WaitingForUpdate()) {
        ShowNoInternet();
    } else if (thenShow) {
        ShowLeaderboard(*current);
    }
    insideRoutine_ = false;
    // Drops the handle so that later checks no longer see a wait in progress.
    tryConnect_ = {};
}

void WidgetAnimationState::ShowNoInternet() {
    // The loading routine ends by itself when it is the one asking.
    if (!insideRoutine_) StopTryConnect();
    // The area is switched on before the button is measured, and listeners hear the end state
    // last, when the look is complete. `false` tells them that the board was not reached.
    SwitchTo(WidgetState::NoInternet);
    SizeRetryButton();
    auto current = Current();
    TournamentsUiKit::Screen(current.get(), TournamentsAnalytics::PopupType::tr_no_connection, "widget");
    OnEndStateChanged.Raise(false);
}

// Retry: cancels a running wait, shows the loader, asks the server for data and gives it
// LoaderTime before LoadingRoutine judges the result. Without a current tournament it only cancels
// the wait.
void WidgetAnimationState::TryConnect() {
    StopTryConnect();
    auto current = Current();
    if (!current) return;
    SwitchTo(WidgetState::Loading);
    TournamentsUiKit::Action(current.get(), TournamentsAnalytics::PopupType::tr_no_connection,
                             TournamentsAnalytics::CloseAction::retry);
    if (auto* root = Root(); root && root->BackendController())
        root->BackendController()->TrySendRequestToServer(RequestReason::click);
    // The routine is started only while the object is active in the hierarchy, the same condition
    // StartLoading checks.
    if (gameObject()->activeInHierarchy()) tryConnect_ = StartRoutine(LoadingRoutine(true));
}

int WidgetAnimationState::BoardIndex(const TournamentEvent& tournament) const {
    const auto& boards = tournament.Leaderboards();
    for (std::size_t i = 0; i < boards.size(); ++i)
        if (boards[i].type == type_) return static_cast<int>(i);
    return 0;
}

// Expands trophies into one entry per place. With MaxPlace 1, 3 and 10 the list gets one entry of
// the first, two of the second and seven of the third. The trophies need rising MaxPlace values:
// one that is not above the places already filled adds nothing.
std::vector<RankData> WidgetAnimationState::CreateRanksData(const std::vector<TrophyInfo>& trophies,
                                                            const std::vector<RankInfo>& ranksInfo) {
    std::vector<RankData> ranks;
    int place = 0;
    for (const TrophyInfo& trophy : trophies) {
        const auto info = std::find_if(ranksInfo.begin(), ranksInfo.end(),
                                       [&trophy](const RankInfo& r) { return r.type == trophy.Type; });
        // A trophy without a matching badge does not advance `place`, so the next trophy takes
        // over its places: if the second of 1, 3, 10 has none, the third covers places 2 to 10.
        if (info == ranksInfo.end()) continue;
        for (; place < trophy.MaxPlace; ++place)
            ranks.push_back({trophy.Type, info->sprite, info->color, trophy.AwardResourceId});
    }
    return ranks;
}

// Does nothing until there is a calibrated current tournament with at least one board.
// leaderboardInitialized_ then stays false, and ShowLeaderboard tries again later.
void WidgetAnimationState::ConfigureLeaderboard(LeaderboardType type) {
    auto current = Current();
    auto* view = _leaderboardView.Get();
    if (!current || !view || !current->IsCalibrated() || current->Leaderboards().empty()) return;
    if (type != LeaderboardType::None) type_ = type;
    // Marks the boards as visited once; the check avoids setting it again on later calls.
    if (!current->Data().VisitedLeaderboards()) current->SetVisitedLeaderboards(true);
    config_ = std::make_shared<PlayerEntryConfig>();
    // A type without trophies is allowed: RanksData then stays as the new config has it.
    const auto trophies = current->AvailableTrophies().find(type_);
    if (trophies != current->AvailableTrophies().end())
        config_->RanksData = CreateRanksData(trophies->second, _ranksInfo);
    config_->Theme = std::make_shared<LeaderboardPlayerEntryTheme>(true);
    const int index = BoardIndex(*current);
    view->Init(config_, current->Data().Progress().GetSeenPlayerRanks(type_), current->GetPlayerRank(index),
               current->Leaderboards()[static_cast<std::size_t>(index)]);
    leaderboardInitialized_ = true;
}

// The board is built first, so it is ready behind the loader when the wait ends.
void WidgetAnimationState::Initialize() {
    ConfigureLeaderboard(type_);
    StartLoading();
}

void WidgetAnimationState::TryPlayAnimation() {
    if (auto* view = _leaderboardView.Get()) view->TryPlayAnimation();
}

void WidgetAnimationState::ShowLeaderboard(const TournamentEvent& tournament) {
    // Catches up when Initialize came too early, for instance before the tournament was
    // calibrated.
    if (!leaderboardInitialized_) ConfigureLeaderboard(type_);
    auto current = Current();
    auto* view = _leaderboardView.Get();
    // The board moves what the module holds: the tournament shown is the current one.
    if (view && leaderboardInitialized_ && current.get() == &tournament && !tournament.Leaderboards().empty()) {
        const int index = BoardIndex(tournament);
        view->ShowLeaderboard(tournament.Data().Progress().GetSeenPlayerRanks(type_), tournament.GetPlayerRank(index),
                              tournament.Leaderboards()[static_cast<std::size_t>(index)], current.get(), playAnimation_,
                              index);
    }
    SwitchTo(WidgetState::Show);
    // From here on UpdateState leaves the board alone, so later tournament updates don't show it
    // afresh or replay its move.
    widgetShown_ = true;
}

// Handles both ends of the board's move. At the start it logs the screen; at the end it first
// reports the end state and then marks the board as visited. Autorotation is off in between, so
// the screen can't turn in the middle of the move.
void WidgetAnimationState::OnLeaderboardAnimating(bool isAnimating) {
    auto current = Current();
    if (isAnimating) {
        TournamentsUiKit::Screen(current.get(), TournamentsAnalytics::PopupType::tr_lb_anim, "widget");
    } else {
        OnEndStateChanged.Raise(true);
        if (current) current->OnLeaderboardVisited(BoardIndex(*current));
    }
    if (auto* root = Root(); root && root->UiController()) {
        if (isAnimating) root->UiController()->DisableAutorotation();
        else root->UiController()->EnableAutorotation();
    }
    OnAnimatingStateChanged.Raise(isAnimating);
}

// Refuses in three cases: data still awaited, board already shown, or loader still running.
// Otherwise the first update with data puts the board up.
void WidgetAnimationState::UpdateState(const TournamentEvent& tournament) {
    if (tournament.WaitingForUpdate() || widgetShown_ || IsLoading()) return;
    ShowLeaderboard(tournament);
}

void WidgetAnimationState::SizeRetryButton() {
    auto* label = _retryLabel.Get();
    auto* layout = _retryLayout.Get();
    if (!label || !layout) return;
    // Auto-sizing is switched off before measuring, so that a shrink left on by an earlier call
    // doesn't affect the measured width.
    label->SetEnableAutoSizing(false);
    // Text width plus 20, kept within 72 to 110: a text of 40 gives 72 and one of 70 gives 90. A
    // text of 100 would need 120, so the button stops at 110 and the label shrinks to fit.
    float width = std::max(RetryButtonWidthMin, label->preferredWidth() + TextOffset);
    if (width > RetryButtonWidthMax) {
        width = RetryButtonWidthMax;
        label->SetEnableAutoSizing(true);
    }
    // Width is set both on the layout element and on the rectangle, so it holds whether or not a
    // layout group sizes the button.
    layout->SetPreferredWidth(width);
    if (auto* rect = layout->gameObject()->GetComponent<engine::RectTransform>())
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
}

// Cancels both a running wait and one that is postponed until OnEnable, so it is fine to call when
// nothing is loading.
void WidgetAnimationState::StopTryConnect() {
    loadingPending_ = false;
    if (tryConnect_.IsRunning()) StopRoutine(tryConnect_);
    tryConnect_ = {};
}

void WidgetAnimationState::Subscribe() {
    if (auto* button = _retryButton.Get()) retry_ = button->onClick.Connect([this] { TryConnect(); });
    if (auto* view = _leaderboardView.Get())
        boardAnimating_ =
            view->OnAnimatingStateChanged.Connect([this](bool animating) { OnLeaderboardAnimating(animating); });
    // The retry text changes length with the language, so the button is measured again.
    if (auto* texts = TournamentsUiKit::Localization())
        language_ = texts->OnLanguageChange.Connect([this] { SizeRetryButton(); });
}

void WidgetAnimationState::Unsubscribe() {
    retry_.Disconnect();
    boardAnimating_.Disconnect();
    language_.Disconnect();
}

// ---- widget -------------------------------------------------------------------------------------

bool TournamentsWidgetController::IsManagerEnabled() const { return Root() != nullptr; }

void TournamentsWidgetController::Init() {
    // The list type is given explicitly because the three pointers have different types; a look
    // that isn't assigned becomes a null entry and is skipped.
    for (ITournamentsWidgetState* state : std::initializer_list<ITournamentsWidgetState*>{
             _calibrationState.Get(), _activeState.Get(), _animationState.Get()})
        if (state) state->Init();
}

// Stores the choice and hands it to the animated look. Each call with isNewWidget set rebuilds the
// board where possible and restarts the loader.
void TournamentsWidgetController::SetWidgetConfiguration(bool isNewWidget, bool isPlayAnimation,
                                                         LeaderboardType leaderboardType) {
    isNewWidget_ = isNewWidget;
    isPlayAnimation_ = isPlayAnimation;
    leaderboardType_ = leaderboardType;
    if (auto* animation = _animationState.Get()) {
        animation->Configure(isNewWidget && isPlayAnimation, leaderboardType);
        if (isNewWidget) animation->Initialize();
    }
}

bool TournamentsWidgetController::GetWidgetStateOnShow() {
    auto* root = Root();
    return root && root->EventController() && root->EventController()->HasActiveAndVisibleTournament();
}

void TournamentsWidgetController::Subscribe() {
    if (auto* button = _seeAllButton.Get(); button && Root())
        seeAll_ = button->onClick.Connect([this] { OnSeeAllClicked(); });
    if (auto* animation = _animationState.Get()) {
        animation->Subscribe();
        // The button into the boards can't be pressed while the board moves; after that the event
        // goes on to the card's own listeners.
        animating_ = animation->OnAnimatingStateChanged.Connect([this](bool animating) {
            if (auto* button = _seeAllButton.Get()) button->SetInteractable(!animating);
            OnAnimatingStateChanged.Raise(animating);
        });
        end_ = animation->OnEndStateChanged.Connect([this](bool end) { OnEndStateChanged.Raise(end); });
    }
}

void TournamentsWidgetController::Unsubscribe() {
    seeAll_.Disconnect();
    animating_.Disconnect();
    end_.Disconnect();
    if (auto* animation = _animationState.Get()) animation->Unsubscribe();
}

void TournamentsWidgetController::Show() {
    // With nothing to show the card switches itself off and reports a hide instead of a show, so a
    // listener waiting for either event gets an answer.
    if (!GetWidgetStateOnShow()) {
        gameObject()->SetActive(false);
        onHide_.Raise();
        return;
    }
    gameObject()->SetActive(true);
    if (auto* retry = _retryButtonLabel.Get())
        retry->SetText(TournamentsUiKit::Text("tournaments_win_screen_retry_button"));
    UpdateTournamentStats();
    // Connects only when not connected yet, so calling Show twice doesn't update the card twice
    // per event.
    if (auto* root = Root(); root && !updated_.Connected())
        updated_ = root->TournamentUpdated.Connect([this] { UpdateTournamentStats(); });
    onShow_.Raise();
}

// Stops updates and the loader, and ends a board move in progress. The event is then raised by
// hand with `false`, which makes the see-all button pressable again while the controller is still
// subscribed.
void TournamentsWidgetController::Hide() {
    updated_.Disconnect();
    onHide_.Raise();
    if (auto* animation = _animationState.Get()) {
        animation->StopTryConnect();
        if (auto* board = animation->_leaderboardView.Get()) board->SetAnimating(false);
        animation->OnAnimatingStateChanged.Raise(false);
    }
}

void TournamentsWidgetController::TryPlayAnimation() {
    if (!isNewWidget_ || !isPlayAnimation_) return;
    if (auto* animation = _animationState.Get()) animation->TryPlayAnimation();
}

void TournamentsWidgetController::OnDestroy() {
    updated_.Disconnect();
    if (auto* animation = _animationState.Get()) animation->StopTryConnect();
}

void TournamentsWidgetController::UpdateTournamentStats() {
    if (!Root()) return;
    auto current = Current();
    if (current) {
        SetWidgetState(*current);
        UpdateSeeAllButton(current.get());
        OnWidgetStateChanged.Raise();
    } else {
        UpdateSeeAllButton(nullptr);
        // Without a tournament there is nothing to follow; the next successful Show connects
        // again.
        updated_.Disconnect();
    }
    LoadedDataStep();
}

void TournamentsWidgetController::SetWidgetState(const TournamentEvent& tournament) {
    // The title for several boards is used only by the old card, since the new one shows a single
    // board.
    if (auto* title = _titleLabel.Get())
        title->SetText(TournamentsUiKit::Text(!isNewWidget_ && tournament.Leaderboards().size() > 1
                                                  ? "tournaments_widget_title_1"
                                                  : "tournaments_widget_title"));
    ITournamentsWidgetState* chosen = nullptr;
    // Calibration comes before the new/old choice: an uncalibrated player has no place to show in
    // either.
    if (!tournament.IsCalibrated()) chosen = _calibrationState.Get();
    else if (isNewWidget_) chosen = _animationState.Get();
    else chosen = _activeState.Get();
    // The other looks are switched off before the chosen one is switched on, so two are not
    // visible at once.
    for (ITournamentsWidgetState* state : std::initializer_list<ITournamentsWidgetState*>{
             _calibrationState.Get(), _activeState.Get(), _animationState.Get()})
        if (state && state != chosen) state->SetEnabled(false);
    current_ = chosen;
    if (!chosen) return;
    // The order matters. Enabling may start a postponed loader, which UpdateState must see; the
    // waiting flag must be set before UpdateState fills the indicators; and the height is read
    // last, when the visible parts are settled.
    chosen->SetEnabled(true);
    chosen->SetWaitingForUpdate(tournament.WaitingForUpdate());
    chosen->UpdateState(tournament);
    UpdateHeight();
}

// The card's height is that of the current look plus the fixed parts that are switched on. A look
// of 120 with active parts of 30 and 20 gives 170; a hidden part adds nothing.
void TournamentsWidgetController::UpdateHeight() {
    if (!current_) return;
    float minHeight = current_->MinHeight();
    float preferred = current_->PreferredHeight();
    for (const auto& element : _baseElements) {
        auto* e = element.Get();
        if (!e || !e->gameObject()->activeSelf()) continue;
        minHeight += std::max(0.0f, e->minHeight());
        preferred += std::max(0.0f, e->preferredHeight());
    }
    if (auto* layout = _layoutElement.Get()) {
        layout->SetMinHeight(minHeight);
        layout->SetPreferredHeight(preferred);
    }
    if (auto* rect = _rect.Get()) rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, preferred);
}

// Only a tournament in the Active state gets the button; null hides it.
void TournamentsWidgetController::UpdateSeeAllButton(const TournamentEvent* tournament) {
    if (auto* button = _seeAllButton.Get())
        button->gameObject()->SetActive(tournament && tournament->State() == TournamentState::Active);
}

void TournamentsWidgetController::OnSeeAllClicked() {
    auto* root = Root();
    if (!root || !root->UiController()) return;
    TournamentsUiKit::Click();
    root->UiController()->OnWidgetClicked();
}

void TournamentsWidgetController::LoadedDataStep() {
    // The result is settled once for this object: after the flag is set, later updates return
    // here.
    if (isLoadedDataTournament_) return;
    bool scroll = false;
    if (!HasInternet()) {
        scrollState_ = TournamentsWidgetScrollState::NoInternet;
        OnTournamentDataLoaded.Raise(scrollState_);
        isLoadedDataTournament_ = true;
        if (isNewWidget_)
            if (auto* animation = _animationState.Get()) animation->ShowNoInternet();
        scroll = true;
    }
    auto current = Current();
    // While connected but still waiting for data the flag stays unset, so the next tournament
    // update runs this step again.
    if (!current || current->WaitingForUpdate()) return;
    if (isNewWidget_ && isPlayAnimation_ && current->IsCalibrated()) {
        const std::int32_t seen = current->Data().Progress().GetSeenPlayerRanks(leaderboardType_);
        // Scrolls only when the place has changed since the player last saw it: seen 7 and now 4
        // scrolls, seen 7 and still 7 does not. A seen rank of -1 gives no starting place to move
        // from, so it doesn't scroll either.
        scroll = seen != -1 && seen != current->GetPlayerRank(0);
    }
    scrollState_ = scroll ? TournamentsWidgetScrollState::Animation : TournamentsWidgetScrollState::NoScroll;
    OnTournamentDataLoaded.Raise(scrollState_);
    isLoadedDataTournament_ = true;
}

}  // namespace tournaments
