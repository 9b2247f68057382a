/*
 * Runs the leaderboards window from opening to close: layout, tabs, countdown, refreshes, pop-ups
 * and the tournament's end. Open only stores the settings; ShowLogic checks them and opens tab 0,
 * and HideLogic drops them again, which is why late callbacks test _settings. A board's view is
 * created when its tab is first needed and kept for later shows. Work that must wait for a board
 * to stop animating is parked in one slot that Update polls, so a newer request replaces an older
 * one. _lastTab names the open board and is -1 while there is none.
 */
#include "modules/tournaments/UI/TournamentsLeaderboardsScreen.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "modules/localization/Arabic/ArabicFixer.hpp"
#include "modules/localization/Extensions/MaskFormat.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"
#include "modules/tournaments/Avatars/TournamentsAvatarController.hpp"
#include "modules/tournaments/Backend/TimeStampController.hpp"
#include "modules/tournaments/SubController/FormatterUtils.hpp"
#include "modules/tournaments/SubController/TournamentsAwardsController.hpp"
#include "modules/tournaments/SubController/TournamentsEventController.hpp"
#include "modules/tournaments/SubController/TournamentsUiController.hpp"
#include "modules/tournaments/TournamentEvent/TournamentEvent.hpp"
#include "modules/tournaments/TournamentsController.hpp"
#include "modules/tournaments/TournamentsManager/TournamentsSession.hpp"
#include "modules/tournaments/UI/TournamentsPrizes.hpp"
#include "modules/tournaments/UI/TournamentsUiKit.hpp"

namespace tournaments {

namespace {
using Screen = TournamentsAnalytics::PopupType;
using Act = TournamentsAnalytics::CloseAction;

TournamentsController* Root() { return TournamentsController::Instance(); }
}  // namespace

// ---- layout ----------------------------------------------------------------------------------

void LeaderboardsLayoutConfigurator::ConfigureView(bool hasSegmentedControls, bool, bool isTablet, bool isLandscape) {
    auto* boards = _leaderboards.Get();
    if (hasSegmentedControls) {
        // The tab control is built the first time it is needed and afterwards only switched on and
        // off, so a screen that has shown nothing but single boards has none.
        if (!_segmented && _segmentedControlsV2Template && _segmentedControlsParent)
            _segmented = _segmentedControlsV2Template(_segmentedControlsParent->gameObject());
        float controlHeight = 0;
        if (auto* control = _segmented.Get()) {
            control->gameObject()->SetActive(true);
            if (auto* rect = engine::RectTransform::Of(control->transform())) {
                rect->SetAnchoredPosition({rect->anchoredPosition().x, -_layout.controlsTopOffset * _unit});
                controlHeight = rect->rect().height;
            }
        }
        const float gap = isTablet ? _layout.leaderboardsControlsOffsetTab : _layout.leaderboardsControlsOffset;
        // The control's height is measured from its rect and is not multiplied by _unit; only the
        // configured offsets are. With height 80, top offset 10, gap 20 and _unit 2 the upper edge
        // lies at -(80 + 60) = -140.
        if (boards)
            boards->SetOffsetMax({boards->offsetMax().x, -(controlHeight + (_layout.controlsTopOffset + gap) * _unit)});
    } else {
        if (auto* control = _segmented.Get()) control->gameObject()->SetActive(false);
        const float top =
            !isTablet ? _layout.leaderboardsTopOffset
                      : (isLandscape ? _layout.leaderboardsTopOffsetTabLandscape : _layout.leaderboardsTopOffsetTab);
        if (boards) boards->SetOffsetMax({boards->offsetMax().x, -top * _unit});
    }
    ConfigureButton(isTablet);
}

void LeaderboardsLayoutConfigurator::ConfigureButton(bool isTablet) {
    auto* button = _button.Get();
    auto* boards = _leaderboards.Get();
    if (!button || !boards) return;
    // The boards end above the button: height 100, anchored y 30, space 10 and _unit 2 lift the
    // lower edge to 150. Only the space is scaled, since the other two are read from the button as
    // laid out.
    boards->SetOffsetMin(
        {boards->offsetMin().x, button->rect().height + button->anchoredPosition().y + _layout.spaceHeight * _unit});
    button->SetSizeDelta({(isTablet ? _layout.buttonWidthTab : _layout.buttonWidth) * _unit, button->sizeDelta().y});
}

// ---- screen ----------------------------------------------------------------------------------

void TournamentsLeaderboardsScreenControllerBase::Open(TournamentUISettings value) { _settings = std::move(value); }

// An event without boards counts as invalid, so once this holds, board 0 exists.
bool TournamentsLeaderboardsScreenControllerBase::IsSettingsValid() const {
    return _settings && _settings->Tournament && !_settings->Tournament->Leaderboards().empty();
}

void TournamentsLeaderboardsScreenControllerBase::OpenAnalytics() const {
    if (!IsSettingsValid()) return;
    TournamentsUiKit::Screen(_settings->Tournament.get(), _leaderboardsType, _settings->Placement);
}

void TournamentsLeaderboardsScreenControllerBase::ClickAnalytics(Act action) const {
    if (!IsSettingsValid()) return;
    TournamentsUiKit::Action(_settings->Tournament.get(), _leaderboardsType, action);
}

uielements::SegmentedControlsV2* TournamentsLeaderboardsScreenControllerBase::SegmentedControls() const {
    return _layout ? _layout->SegmentedControls() : nullptr;
}

// Takes any index: -1, the value of _lastTab while no tab is open, gives null, as does a board not
// yet created. Callers can therefore pass _lastTab without testing it.
LeaderboardView* TournamentsLeaderboardsScreenControllerBase::BoardView(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= _leaderboardsView.size()) return nullptr;
    return _leaderboardsView[static_cast<std::size_t>(index)].Get();
}

// Spreads the trophies over the places, one entry per place, index 0 being the first place. With
// MaxPlace 1, 3 and 10 the kinds get 1, 2 and 7 entries; if the second had no badge, the third
// would get 9. The list has to come in rising MaxPlace order, because a kind that ends at or
// before the place already reached adds nothing.
std::vector<RankData> TournamentsLeaderboardsScreenControllerBase::CreateRanksData(
    const std::vector<TrophyInfo>& trophies) const {
    std::vector<RankData> ranks;
    int place = 0;
    for (const TrophyInfo& trophy : trophies) {
        const auto info = std::find_if(_ranksInfo.begin(), _ranksInfo.end(),
                                       [&trophy](const RankInfo& r) { return r.type == trophy.Type; });
        // A kind without a badge adds no places, so the next kind's badges start here.
        if (info == _ranksInfo.end()) continue;
        for (; place < trophy.MaxPlace; ++place)
            ranks.push_back({trophy.Type, info->sprite, info->color, trophy.AwardResourceId});
        place = std::max(place, trophy.MaxPlace);
    }
    return ranks;
}

void TournamentsLeaderboardsScreenControllerBase::ShowLogic(ui::Action onComplete) {
    // Invalid settings are dropped, but the window still goes through the base show, so onComplete
    // is passed on.
    if (!IsSettingsValid()) {
        _settings.reset();
        ui::AbstractWindowViewController::ShowLogic(std::move(onComplete));
        return;
    }
    auto* root = Root();
    if (root && root->Data() && root->Data()->UiAdapter) root->Data()->UiAdapter->OnLeaderboardsOpened();
    TournamentEvent& tournament = *_settings->Tournament;
    tournament.Data().SetVisitedTournamentScreen(true);
    if (auto* prizes = _prizesContainer.Get()) {
        if (!prizesInitialized_) {
            prizesInitialized_ = true;
            prizes->Init(root ? root->AvatarController().get() : nullptr,
                         root && root->Settings().UseStarIconForPlayerOnLeaderboard());
        }
        prizes->OnShow();
    }
    ui::AbstractWindowViewController::ShowLogic(std::move(onComplete));
    tournament.SetVisitedLeaderboards(true);
    ConfigureView();
    // A single board is reported as the plain screen, several as the sum tab, because tab 0 is the
    // one just opened. OpenAnalytics sends this field, so it is set first.
    _leaderboardsType = tournament.Leaderboards().size() == 1 ? Screen::tr_screen : Screen::tr_screen_sum_tab;
    OpenAnalytics();
    if (_settings->SendRequest && root && root->BackendController()) {
        engine::Ref<TournamentsLeaderboardsScreenControllerBase> self(this);
        root->BackendController()->RequestTournamentInfo(RequestReason::click, [self](bool success) {
            if (auto* screen = self.Get()) screen->OnRefreshAnswered(success);
        });
    }
    // Both connections are made after the first tab is open, so page changes during the setup do
    // not count as swipes. They last until HideLogic.
    if (root) updated_ = root->TournamentUpdated.Connect([this] { OnTournamentUpdated(); });
    if (auto* snap = _parentScrollSnap.Get())
        paged_ = snap->OnPageSwiped.Connect([this](int page) { OnPageSwiped(page); });
    for (auto& board : _leaderboardsView)
        if (auto* view = board.Get()) view->UpdateTheme();
}

void TournamentsLeaderboardsScreenControllerBase::ConfigureView() {
    _lastTab = -1;
    timerLeft_ = 0;
    UpdateTimer();
    ConfigureSegmentedControlsView();
    // Tab 0 is passed as already opened, so the scroll is not moved: HideLogic has put it back to
    // page 0 after an earlier show.
    OpenTab(0, true, false);
}

void TournamentsLeaderboardsScreenControllerBase::ConfigureSegmentedControlsView() {
    // Reads _settings unchecked, so it may only be reached through ShowLogic, after
    // IsSettingsValid has held.
    const auto& boards = _settings->Tournament->Leaderboards();
    hasSegmentedControls_ = boards.size() > 1;
    auto* manager = Manager();
    // The layout comes before the control is fetched, because laying out is what creates the
    // control.
    UpdateContentLayout(manager && manager->Orientation() == ui::ZellScreenOrientation::Landscape);
    auto* control = SegmentedControls();
    if (!hasSegmentedControls_ || !control) return;
    std::vector<std::string> titles;
    // The text keys carry the board's index, tournaments_leaderboards_tab_0 for the first, so a
    // further board needs a text of its own.
    for (std::size_t i = 0; i < boards.size(); ++i)
        titles.push_back(TournamentsUiKit::Text("tournaments_leaderboards_tab_" + std::to_string(i)));
    control->Init(uielements::SegmentedControlsSetupV2(
        titles, [this](int index) { OnTabClicked(index); }, 0, true));
    control->Subscribe();
    control->SelectControl(0, false);
    UpdateBadgesForTabs();
}

bool TournamentsLeaderboardsScreenControllerBase::AreAvatarsEnabled() const {
    auto* root = Root();
    return root && root->AvatarController() && root->AvatarController()->HasAvatars();
}

void TournamentsLeaderboardsScreenControllerBase::UpdateContentLayout(bool isLandscape) {
    auto* manager = Manager();
    const bool tablet = manager && manager->IsTablet();
    if (auto* layout = _layout.Get())
        layout->ConfigureView(hasSegmentedControls_, AreAvatarsEnabled(), tablet, isLandscape);
    if (auto* prizes = _prizesContainer.Get()) prizes->ConfigureView(tablet, isLandscape);
}

// Shows one board and hides the others, and returns true only if there was a view and data for the
// index. isAlreadyOpened means that the scroll already stands on the page, as after a swipe, and
// must not be moved again.
bool TournamentsLeaderboardsScreenControllerBase::OpenTab(int index, bool isAlreadyOpened, bool animateOpen) {
    if (!_settings || !_settings->Tournament) return false;
    _lastTab = index;
    InitLeaderboard(index);
    bool opened = false;
    TournamentEvent& tournament = *_settings->Tournament;
    const auto& boards = tournament.Leaderboards();
    for (std::size_t i = 0; i < _leaderboardsView.size(); ++i) {
        LeaderboardView* view = _leaderboardsView[i].Get();
        if (!view) continue;
        if (static_cast<int>(i) != _lastTab || i >= boards.size()) {
            view->HideLeaderboard();
            continue;
        }
        // The open data is built before OnLeaderboardVisited is called, so it reflects the event
        // as it was before this visit.
        view->ShowLeaderboard(LeaderboardsOpenData(tournament, static_cast<int>(i)), boards[i]);
        if (!isAlreadyOpened)
            if (auto* snap = _parentScrollSnap.Get()) snap->ChangePage(index, animateOpen);
        tournament.OnLeaderboardVisited(static_cast<int>(i));
        UpdateBadgesForTabs();
        // Raised after _lastTab and the view are set, because the promotion check connected to it
        // in OnSubscribe reads both.
        TabOpened.Raise(static_cast<int>(i));
        opened = true;
    }
    return opened;
}

void TournamentsLeaderboardsScreenControllerBase::InitLeaderboard(int index) {
    if (!_settings || !_settings->Tournament || !_leaderboardViewTemplate) return;
    TournamentEvent& tournament = *_settings->Tournament;
    const auto& boards = tournament.Leaderboards();
    if (index < 0 || static_cast<std::size_t>(index) >= boards.size()) return;
    const LeaderboardData& board = boards[static_cast<std::size_t>(index)];
    LeaderboardView* view = GetViewForLeaderboard(index);
    if (!view || view->IsInited()) return;
    auto config = std::make_shared<PlayerEntryConfig>();
    const auto trophies = tournament.AvailableTrophies().find(board.type);
    if (trophies != tournament.AvailableTrophies().end()) config->RanksData = CreateRanksData(trophies->second);
    config->Theme = std::make_shared<LeaderboardPlayerEntryTheme>(false);
    config->BoardType = board.type;
    if (auto* root = Root()) {
        config->Fonts = root->FontsProvider();
        config->AvatarController = root->AvatarController().get();
        config->Medals = GiftMedalImages::From(root->AwardsController().get());
        // The boards are given one above the screen's own order, so 10 becomes 11. A negative
        // order switches the override off.
        const int order = root->Settings()._screenSortingOrder;
        config->OverrideSorting = order >= 0;
        config->SortingOrder = order + 1;
    }
    // _lastTab is read when the call is made, not now, so every board's config closes the popovers
    // of whichever board is open then.
    config->HidePopovers = [this] {
        if (LeaderboardView* open = BoardView(_lastTab)) open->HidePopovers();
    };
    configs_.push_back(config);
    const LeaderboardsOpenData seen(tournament, index);
    view->Init(config, seen.OldRank, tournament.GetPlayerRank(index), board, IsModal(), NeedPlayParticlesAnimation(),
               GetPrizesContainer());
    if (auto* snap = _parentScrollSnap.Get()) snap->Configure(static_cast<int>(boards.size()));
}

// Views are stored by tab index, so asking for tab 1 first creates view 0 as well, not yet
// initialised. With a width of 1000, view 0 stands at x 0 and view 1 at 1000, and the container
// grows to 2000.
LeaderboardView* TournamentsLeaderboardsScreenControllerBase::GetViewForLeaderboard(int index) {
    if (LeaderboardView* existing = BoardView(index)) return existing;
    auto* container = _leaderboardsContainer.Get();
    if (!container) return nullptr;
    while (static_cast<int>(_leaderboardsView.size()) <= index) {
        LeaderboardView* view = _leaderboardViewTemplate(container->gameObject());
        if (!view) return nullptr;
        // Connections to a board belong in boardConnections_, which lasts as long as the screen;
        // in connections_ they would be lost at the next unsubscribe.
        boardConnections_.push_back(view->OnParticles.Connect([this](engine::Vector3 at) {
            if (auto* particles = _particles.Get()) {
                if (auto* parent = particles->transform()->parent()) parent->SetPosition(at);
                particles->Play();
            }
        }));
        boardConnections_.push_back(view->OnAnimatingStateChanged.Connect([this] { OnAnimatingStateChanged(); }));
        view->_flyGiftAnimation = _flyGiftAnimation;
        auto* root = Root();
        const bool swipe = root && root->Settings().UseSwipeForLeaderboards();
        if (auto* outer = _parentScroll.Get()) {
            outer->SetHorizontal(swipe);
            if (swipe) view->InitOuterScroll(outer, _parentScrollSnap.Get());
        }
        const float width = _parentScrollSnap ? _parentScrollSnap->Width() : container->rect().width;
        view->SetMinWidth(width);
        // Before the push the list's size is the new view's index, which gives its x; after the
        // push it is the count, which gives the container's width.
        if (auto* rect = engine::RectTransform::Of(view->transform()))
            rect->SetAnchoredPosition({width * static_cast<float>(_leaderboardsView.size()), 0});
        _leaderboardsView.emplace_back(view);
        container->SetSizeDelta({width * static_cast<float>(_leaderboardsView.size()), container->sizeDelta().y});
    }
    return BoardView(index);
}

void TournamentsLeaderboardsScreenControllerBase::UpdateBadgesForTabs() {
    auto* control = SegmentedControls();
    if (!control || !_settings || !_settings->Tournament) return;
    const int count = static_cast<int>(_settings->Tournament->Leaderboards().size());
    for (int i = 0; i < count; ++i) {
        // The open tab never carries a badge, since its changes are already in front of the
        // player.
        const bool badge = i != _lastTab && _settings->Tournament->LeaderboardProgressDiffers(i);
        control->SetControlBadge(i, badge ? std::optional<std::string>("!") : std::nullopt, false);
    }
}

bool TournamentsLeaderboardsScreenControllerBase::TryOpenTab(int index, bool isAlreadyOpened) {
    // Asking for the open tab does nothing, which also keeps a click and the page move it starts
    // from opening the same tab twice.
    if (index == _lastTab) return false;
    // A parked wait was made for the tab being left, so it is dropped before another board opens.
    waitReady_ = {};
    waitThen_ = {};
    if (auto* control = SegmentedControls()) control->SelectControl(index, true);
    return OpenTab(index, isAlreadyOpened, true);
}

void TournamentsLeaderboardsScreenControllerBase::OnTabClicked(int index) {
    // Only a click that really opened a tab raises TabClicked, which drives the screen analytics
    // and the click sound.
    if (TryOpenTab(index, false)) TabClicked.Raise(index);
}

void TournamentsLeaderboardsScreenControllerBase::OnPageSwiped(int page) { TryOpenTab(page, true); }

// A failure that arrives while the screen is subscribed shows the pop-up at once and leaves Close
// for the next OnSubscribe, which goes back. One that arrives while it is not subscribed waits as
// ShowFailPopUp; the next OnSubscribe shows the pop-up and turns the action into Close, so the one
// after that goes back.
void TournamentsLeaderboardsScreenControllerBase::OnRefreshAnswered(bool success) {
    if (success || !IsShown()) return;
    if (IsSubscribed()) {
        _action = ActionAfterRequest::Close;
        if (auto* root = Root(); root && root->UiController())
            root->UiController()->ShowPopUp_Internal(PopUpType::LeaderboardUpdateFail, {});
    } else {
        _action = ActionAfterRequest::ShowFailPopUp;
    }
}

// Returns true once the tutorial is planned, not yet shown, so that no promotion is started beside
// it.
bool TournamentsLeaderboardsScreenControllerBase::TryShowTutorial() {
    auto* root = Root();
    if (!root || !root->UiController() || root->UiController()->IsTutorialPopUpShown()) return false;
    engine::Ref<TournamentsLeaderboardsScreenControllerBase> self(this);
    TournamentsUiKit::RunNextFrame([self] {
        // Asked again a frame later, because OnSubscribe and TabOpened can both have planned the
        // tutorial in the same frame.
        auto* r = Root();
        if (self && r && r->UiController() && !r->UiController()->IsTutorialPopUpShown())
            r->UiController()->ShowTutorialPopUp();
    });
    return true;
}

void TournamentsLeaderboardsScreenControllerBase::OnSubscribe() {
    if (auto* b = _backBtn.Get()) connections_.push_back(b->onClick.Connect([this] { OnBackButton(); }));
    if (auto* b = _modalBackgroundBackButton.Get())
        connections_.push_back(b->onClick.Connect([this] { OnBackButton(); }));
    if (auto* b = _helpBtn.Get()) connections_.push_back(b->onClick.Connect([this] { OnInfoButton(); }));
    if (auto* b = _actionBtn.Get())
        connections_.push_back(b->onClick.Connect([this] { OnPlayButton(_actionBtnRect.Get()); }));
    connections_.push_back(TabClicked.Connect([this](int index) {
        _leaderboardsType = index != 0 ? Screen::tr_screen_best_tab : Screen::tr_screen_sum_tab;
        OpenAnalytics();
        TournamentsUiKit::Click();
    }));
    connections_.push_back(TabOpened.Connect([this](int) { TryShowTutorialOrPromotion(); }));
    if (Manager()) Manager()->SetOnEscape([this] { OnBackButton(); });
    engine::Ref<TournamentsLeaderboardsScreenControllerBase> self(this);
    // The action is used up before the frame passes, so it works once; the window then goes back
    // only if it is still shown.
    if (_action == ActionAfterRequest::Close) {
        _action = ActionAfterRequest::None;
        TournamentsUiKit::RunNextFrame([self] {
            if (auto* screen = self.Get(); screen && screen->Manager() && screen->IsShown())
                screen->Manager()->Back(nullptr);
        });
    } else if (_action == ActionAfterRequest::ShowFailPopUp) {
        _action = ActionAfterRequest::Close;
        TournamentsUiKit::RunNextFrame([self] {
            auto* root = Root();
            if (self && root && root->UiController())
                root->UiController()->ShowPopUp_Internal(PopUpType::LeaderboardUpdateFail, {});
        });
    }
    TryShowTutorialOrPromotion();
}

// The tutorial goes first; the promotion gets its turn only when TryShowTutorial has nothing to
// plan.
bool TournamentsLeaderboardsScreenControllerBase::TryShowTutorialOrPromotion() {
    return TryShowTutorial() || TryShowPromotionPopup();
}

// type and avatarInfo are outputs to be read only when this returns true; on false, type may
// already have been changed.
bool TournamentsLeaderboardsScreenControllerBase::CanShowPromotionPopup(LeaderboardType& type,
                                                                        TournamentsAvatarInfo& avatarInfo) const {
    auto* root = Root();
    LeaderboardView* open = BoardView(_lastTab);
    if (!root || !open || !root->AvatarController() || !root->UiController()) return false;
    type = open->Type();
    if (type == LeaderboardType::None) return false;
    return root->AvatarController()->TryGetAvatarForLeaderboard(type, avatarInfo) &&
           root->UiController()->CanShowPromotionPopup(type);
}

bool TournamentsLeaderboardsScreenControllerBase::TryShowPromotionPopup() {
    LeaderboardType type = LeaderboardType::None;
    TournamentsAvatarInfo info;
    if (!CanShowPromotionPopup(type, info)) return false;
    engine::Ref<TournamentsLeaderboardsScreenControllerBase> self(this);
    // type and info are copied, since the originals are locals that are gone by the next frame.
    // The condition is asked again because the answer may have changed in between.
    TournamentsUiKit::RunNextFrame([self, type, info] {
        auto* root = Root();
        if (!self || !root || !root->UiController() || !root->UiController()->CanShowPromotionPopup(type)) return;
        root->UiController()->ShowPromotionPopup(type, info, [self] {
            if (auto* screen = self.Get()) screen->PlayFlyGiftAnimation();
        });
    });
    return true;
}

void TournamentsLeaderboardsScreenControllerBase::PlayFlyGiftAnimation() {
    LeaderboardView* open = BoardView(_lastTab);
    if (!open || !open->CanPlayFlyGiftAnimation()) return;
    auto* root = Root();
    open->PlayFlyGiftAnimation(root ? root->Settings()._popUpSortingOrder : -1);
}

void TournamentsLeaderboardsScreenControllerBase::OnUnsubscribe() { connections_.clear(); }

void TournamentsLeaderboardsScreenControllerBase::HideLogic(ui::Action onComplete) {
    ui::AbstractWindowViewController::HideLogic(std::move(onComplete));
    auto* root = Root();
    if (root && root->Data() && root->Data()->UiAdapter) root->Data()->UiAdapter->OnLeaderboardsClosed();
    // These go before the reset below, so an update or a page change during it finds no handler.
    // With finishWatch_ goes a finish callback that has not run yet.
    updated_.Disconnect();
    paged_.Disconnect();
    finishWatch_.Disconnect();
    _action = ActionAfterRequest::None;
    waitReady_ = {};
    waitThen_ = {};
    for (auto& board : _leaderboardsView)
        if (auto* view = board.Get()) view->HideLeaderboard();
    if (hasSegmentedControls_) {
        if (auto* control = SegmentedControls()) control->SelectControl(0, false);
        if (auto* snap = _parentScrollSnap.Get()) snap->ChangePage(0, false);
    }
    _lastTab = -1;
    // Dropped only after the boards are hidden; from here on the analytics and timer methods
    // return at once.
    _settings.reset();
    // A lock taken during an animation never outlives the screen.
    SetAutorotationLocked(false);
    // The avatars are unloaded after the boards that show them have been hidden.
    if (root && root->AvatarController()) root->AvatarController()->UnloadAllAvatars();
    if (auto* prizes = _prizesContainer.Get()) prizes->OnHide();
    if (root && root->UiController()) root->UiController()->CloseTournamentsScreen();
}

void TournamentsLeaderboardsScreenControllerBase::OnDestroy() {
    boardConnections_.clear();
    connections_.clear();
    ui::AbstractWindowViewController::OnDestroy();
}

void TournamentsLeaderboardsScreenControllerBase::OnTournamentUpdated() {
    auto* root = Root();
    if (root && root->CurrentTournament()) {
        UpdateLeaderboards();
        return;
    }
    // With no current tournament there is nothing left to show. The action is sent before Back,
    // because HideLogic drops the settings and ClickAnalytics would then send nothing.
    ClickAnalytics(Act::close);
    if (Manager()) Manager()->Back(nullptr);
}

void TournamentsLeaderboardsScreenControllerBase::UpdateLeaderboards() {
    LeaderboardView* view = BoardView(_lastTab);
    if (!view) return;
    // A newer update replaces the wait of an earlier one, so two updates during one animation
    // refresh the board once, with the data as it stands at that time.
    waitReady_ = {};
    waitThen_ = {};
    UpdateBadgesForTabs();
    const int tab = _lastTab;
    if (!view->Animating()) {
        UpdateLeaderboard(tab);
        return;
    }
    engine::Ref<LeaderboardView> ref(view);
    // A board destroyed during the wait also counts as ready; UpdateLeaderboard then finds no view
    // and returns.
    WaitThen([ref] { return !ref || !ref->Animating(); }, [this, tab] { UpdateLeaderboard(tab); });
}

void TournamentsLeaderboardsScreenControllerBase::UpdateLeaderboard(int tab) {
    LeaderboardView* view = BoardView(tab);
    if (!view || !_settings || !_settings->Tournament) return;
    TournamentEvent& tournament = *_settings->Tournament;
    const auto& boards = tournament.Leaderboards();
    if (static_cast<std::size_t>(tab) >= boards.size()) return;
    view->OnLeaderboardUpdated(LeaderboardsOpenData(tournament, tab).OldRank, tournament.GetPlayerRank(tab),
                               boards[static_cast<std::size_t>(tab)]);
    tournament.OnLeaderboardVisited(tab);
    UpdateBadgesForTabs();
}

bool TournamentsLeaderboardsScreenControllerBase::AnyBoardAnimating() const {
    return std::any_of(_leaderboardsView.begin(), _leaderboardsView.end(),
                       [](const engine::Ref<LeaderboardView>& v) { return v && v->Animating(); });
}

void TournamentsLeaderboardsScreenControllerBase::OnAnimatingStateChanged() {
    // Rotation waits for the boards: a turn mid-animation would re-lay the rows under it.
    auto* root = Root();
    // Where the app keeps autorotation off it is left alone, since unlocking at the end of an
    // animation would turn it on.
    if (!root || !root->Data() || !root->Data()->EnabledAutorotation) return;
    SetAutorotationLocked(AnyBoardAnimating());
}

void TournamentsLeaderboardsScreenControllerBase::SetAutorotationLocked(bool locked) {
    // Only a change goes further, so HideLogic can unlock every time without turning on a rotation
    // that was never locked here.
    if (locked == autorotationLocked_) return;
    autorotationLocked_ = locked;
    auto* root = Root();
    if (!root || !root->UiController()) return;
    if (locked) root->UiController()->DisableAutorotation();
    else root->UiController()->EnableAutorotation();
}

// There is one slot: a second call replaces the first, whose action then never runs.
void TournamentsLeaderboardsScreenControllerBase::WaitThen(std::function<bool()> ready, std::function<void()> then) {
    waitReady_ = std::move(ready);
    waitThen_ = std::move(then);
}

void TournamentsLeaderboardsScreenControllerBase::ProceedTournamentFinished(std::function<void()> callback) {
    _action = ActionAfterRequest::None;
    LeaderboardView* view = BoardView(_lastTab);
    if (!view) {
        // Nothing to play: the end popup must still come.
        if (callback) callback();
        return;
    }
    // Ends the button handlers, so no tap on them starts anything else while the closing scroll
    // runs.
    Unsubscribe();
    waitReady_ = {};
    waitThen_ = {};
    const int tab = _lastTab;
    if (!view->Animating()) {
        ShowFinish(tab, std::move(callback));
        return;
    }
    engine::Ref<LeaderboardView> ref(view);
    // If the board is destroyed meanwhile the wait ends too, and ShowFinish runs the callback at
    // once because it finds no view.
    WaitThen([ref] { return !ref || !ref->Animating(); },
             [this, tab, callback = std::move(callback)]() mutable { ShowFinish(tab, std::move(callback)); });
}

void TournamentsLeaderboardsScreenControllerBase::ShowFinish(int tab, std::function<void()> callback) {
    LeaderboardView* view = BoardView(tab);
    if (!view || !_settings || !_settings->Tournament) {
        if (callback) callback();
        return;
    }
    // The handler below may be called several times, while the callback must run once. The first
    // call that finds all boards still takes it out of this shared holder and leaves the holder
    // empty for later calls.
    auto pending = std::make_shared<std::function<void()>>(std::move(callback));
    // Connected before ScrollToPlayer, so state changes raised by the scroll itself are not lost.
    // It waits until no board animates, not just this one.
    finishWatch_ = view->OnAnimatingStateChanged.Connect([this, pending] {
        if (AnyBoardAnimating() || !*pending) return;
        finishWatch_.Disconnect();
        auto run = std::move(*pending);
        *pending = {};
        run();
    });
    view->ScrollToPlayer(LeaderboardsOpenData(-1, _settings->Tournament->GetPlayerRank(tab)), true);
}

void TournamentsLeaderboardsScreenControllerBase::OnOrientationChanged(ui::ZellScreenOrientation orientation) {
    ui::AbstractWindowViewController::OnOrientationChanged(orientation);
    if (IsModal() || !_settings || !_settings->Tournament) return;
    UpdateContentLayout(orientation == ui::ZellScreenOrientation::Landscape);
    engine::Ref<TournamentsLeaderboardsScreenControllerBase> self(this);
    // Widths are read a frame later, not straight after the layout change. Each view then goes
    // back to its index times the new width: with 800, view 2 stands at 1600.
    TournamentsUiKit::RunNextFrame([self] {
        auto* screen = self.Get();
        if (!screen) return;
        const float width = screen->_parentScrollSnap ? screen->_parentScrollSnap->Width() : 0;
        for (std::size_t i = 0; i < screen->_leaderboardsView.size(); ++i)
            if (auto* view = screen->_leaderboardsView[i].Get()) {
                view->OnOrientationChanged();
                view->SetMinWidth(width);
                if (auto* rect = engine::RectTransform::Of(view->transform()))
                    rect->SetAnchoredPosition({width * static_cast<float>(i), 0});
            }
        if (auto* snap = screen->_parentScrollSnap.Get()) snap->OnOrientationChanged();
    });
}

void TournamentsLeaderboardsScreenControllerBase::UpdateTimer() {
    auto* label = _timerText.Get();
    auto* root = Root();
    if (!label || !_settings || !_settings->Tournament || !root || !root->TimeStampController()) return;
    const std::int64_t left = _settings->Tournament->FinishDate() - root->TimeStampController()->ServerTimeStamp();
    // The line is composed in reading order and shaped once, so the time reads in its place in the
    // mask in right-to-left languages too.
    const TimerUnits units{TournamentsUiKit::Text("tournaments_active_timer_d", false),
                           TournamentsUiKit::Text("tournaments_active_timer_h", false),
                           TournamentsUiKit::Text("tournaments_active_timer_m", false),
                           TournamentsUiKit::Text("tournaments_active_timer_s", false)};
    // An event past its end shows zero: finish 1000 and server time 1010 give -10, which is raised
    // to 0.
    const std::string time =
        FormatterUtils::FormatTime(std::max<std::int64_t>(0, left), units, TimerScript::LeftToRight);
    std::string line = localization::FillMask(TournamentsUiKit::Text("tournaments_ends_in", false), time);
    if (auto* texts = TournamentsUiKit::Localization(); texts && texts->IsArabic())
        line = localization::ArabicFixer::Fix(line, false, texts->UseHindu());
    label->SetText(std::move(line));
}

void TournamentsLeaderboardsScreenControllerBase::Update() {
    if (waitReady_ && waitReady_()) {
        // The action is taken out and both slots are emptied before the call, so it may park a new
        // wait without having it wiped afterwards.
        auto then = std::move(waitThen_);
        waitReady_ = {};
        waitThen_ = {};
        if (then) then();
    }
    if (!_settings) return;
    // Unscaled time keeps the countdown going when the game's time scale is 0. The label is
    // rebuilt about once a second, not each frame.
    timerLeft_ -= engine::Time::unscaledDeltaTime();
    if (timerLeft_ <= 0) {
        timerLeft_ = 1;
        UpdateTimer();
    }
}

void TournamentsLeaderboardsScreenControllerBase::SetParticleScale(float particlesReferenceLossyScale) {
    auto* particles = _particles.Get();
    if (!particles || particlesReferenceLossyScale == 0) return;
    auto* t = particles->transform();
    // With a world scale of 2, a local scale of 1 and a reference of 4 the effect is set to 0.5. A
    // reference of 0 is turned away above, as the ratio divides by it.
    const float ratio = t->lossyScale().x * t->localScale().x / particlesReferenceLossyScale;
    t->SetLocalScale({ratio, ratio, ratio});
}

void TournamentsLeaderboardsScreenControllerBase::SetParticleGravityModifierMultiplier(
    float particlesReferenceLossyScale) {
    auto* particles = _particles.Get();
    if (!particles || particlesReferenceLossyScale == 0) return;
    auto* t = particles->transform();
    // The same ratio as in SetParticleScale, read from the transform as it stands, so a call after
    // that method works with the scale it has set.
    particles->SetGravityModifierMultiplier(t->lossyScale().x * t->localScale().x / particlesReferenceLossyScale);
}

void TournamentsLeaderboardsScreenControllerBase::OnBackButton() {
    TournamentsUiKit::Click();
    OnBackButtonLogic();
}

void TournamentsLeaderboardsScreenControllerBase::OnInfoButton() {
    ClickAnalytics(Act::info);
    TournamentsUiKit::Click();
    if (auto* root = Root(); root && root->UiController()) root->UiController()->ShowTutorialPopUp();
}

void TournamentsLeaderboardsScreenController::OnBackButtonLogic() {
    ClickAnalytics(Act::back);
    if (Manager()) Manager()->Back(nullptr);
}

void TournamentsLeaderboardsScreenController::OnPlayButton(engine::RectTransform* rect) {
    ClickAnalytics(Act::play);
    TournamentsUiKit::Click();
    auto* root = Root();
    if (root && root->Data() && root->Data()->AppStateSender) root->Data()->AppStateSender->PlayLevelRequested(rect);
}

void TournamentsLeaderboardsModalScreenController::OnBackButtonLogic() {
    // The modal form reports done where the full screen reports back; like there, the report goes
    // out while the settings still exist.
    ClickAnalytics(Act::done);
    if (Manager()) Manager()->Back(nullptr);
}

}  // namespace tournaments
