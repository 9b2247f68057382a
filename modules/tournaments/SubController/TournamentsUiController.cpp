/*
 * Chooses which tournaments window opens for a click, a finished tournament or an answer from the
 * service, and opens it through the app's window manager. Banner clicks and returns from a game go
 * through OpenCurrentTournamentInfoScreen, which picks calibration, leaderboards, finish popup or
 * loading screen by the tournament's state; the answer awaited by the loading screen leads back
 * into that same method. A popup that has to wait is kept as a single pending type, which
 * TryShowPendingPopUp takes later. `_isOnTournamentsScreen` keeps a second calibration or
 * leaderboards screen from opening, and `alive_` stops callbacks that run after the controller is
 * gone.
 */
#include "modules/tournaments/SubController/TournamentsUiController.hpp"

#include "engine/core/Application.hpp"
#include "engine/core/Screen.hpp"
#include "modules/tournaments/Analytics/TournamentsAnalytics.hpp"
#include "modules/tournaments/SubController/TournamentsEventController.hpp"
#include "modules/tournaments/TournamentsController.hpp"
#include "modules/tournaments/TournamentsManager/TournamentsSession.hpp"
#include "modules/tournaments/UI/TournamentsAvatarsPromotionPopup.hpp"
#include "modules/tournaments/UI/TournamentsCalibrationScreen.hpp"
#include "modules/tournaments/UI/TournamentsLeaderboardsScreen.hpp"
#include "modules/tournaments/UI/TournamentsTutorialPopUpVc.hpp"
#include "modules/tournaments/UI/TournamentsUiSettings.hpp"
#include "modules/tournaments/UI/TournamentsWindowTemplates.hpp"
#include "modules/ui/Implementation/SceneSettings/UiSceneSettingsBase.hpp"
#include "modules/ui/ZellUI/Animation/Transitions.hpp"
#include "modules/ui/ZellUI/IWindowsManager.hpp"
#include "modules/uielements/UI/Windows/LoadingScreens/LoadingScreens.hpp"

namespace tournaments {

// The one loading screen waiting for the service's answer.
struct TournamentsUiController::LoadingWait {
    // An answer or a failure came, so the screen did not close by the user's hand.
    bool done = false;
    // Both are disconnected by the closing action, so neither an answer nor a failure is heard for
    // a screen that has gone.
    base::ScopedConnection response, failed;
};

// `data.LocalStorage` must be set, as it is dereferenced here to create the UI record. The two
// transitions are made once and reused: they are the defaults for the modal leaderboards,
// `modalTransition_` on tablets and `slideTransition_` elsewhere.
TournamentsUiController::TournamentsUiController(TournamentsController& controller,
                                                 const TournamentsInitializationData& data)
    : _controller(&controller),
      _uiAdapter(data.UiAdapter),
      _soundsAdapter(data.SoundsAdapter),
      enabledAutorotation_(data.EnabledAutorotation),
      isNeedRoundBanner_(data.IsNeedRoundBanner),
      bannerType_(data.BannerType),
      _uiDataWrapper(TournamentsUiDataWrapper::Create(*data.LocalStorage)),
      modalTransition_(
          std::make_shared<ui::ModalWindowTransition>(ui::ZellTransitionType::Forward, ui::ModalOpenType::New)),
      slideTransition_(std::make_shared<ui::ZellTransition>(ui::ZellTransitionType::Forward,
                                                            ui::ZellTransitionDirection::DownToUp)) {}

// Callbacks hold weak references to `alive_` and stop when `expired()` is true, which happens once
// the member itself is destroyed after this body.
TournamentsUiController::~TournamentsUiController() { *alive_ = false; }

// Also the place where the bundle's windows are kept in step with the loaded bundle, so code about
// to open a window should get the manager here and not straight from the adapter.
ui::IWindowsManager* TournamentsUiController::WindowsManager() {
    ui::IWindowsManager* wm = _uiAdapter ? _uiAdapter->GetWindowsManager() : nullptr;
    if (!wm) return nullptr;
    const auto& events = _controller->EventController();
    std::shared_ptr<const TournamentsLoadedBundle> bundle =
        events ? events->ResourcesLoader().BundleData().CurrentBundleData() : nullptr;
    // Bundles are compared by pointer, so the scene settings are rebuilt only when a different
    // bundle object is loaded. When the bundle goes away, `bundleScenes_` becomes null and nothing
    // is added below.
    if (bundle != scenesBundle_) {
        if (bundleScenes_) {
            // The manager was given a bare pointer, so the old settings are removed from it and
            // then parked in `retiredScenes_`, where they live until this controller is destroyed.
            wm->RemoveSceneSettings(bundleScenes_.get());
            retiredScenes_.push_back(std::move(bundleScenes_));
        }
        scenesBundle_ = bundle;
        bundleScenes_ = bundle ? TournamentsWindowTemplates::SceneSettingsFor(bundle->Data) : nullptr;
    }
    // Adding the same templates again changes nothing.
    if (bundleScenes_) wm->AddUiSceneSettings(bundleScenes_.get());
    return wm;
}

// Looks at the tournament and the bundle only. A true answer does not promise a window manager,
// which is why TryShowPendingPopUp tests for one separately.
bool TournamentsUiController::CanShowUi() const {
    const auto& events = _controller->EventController();
    return events && events->CurrentTournament && !events->CurrentTournament->Silent() &&
           events->ResourcesLoader().BundleData().CurrentBundleData() != nullptr;
}

bool TournamentsUiController::HasInternet() {
    return engine::Application::InternetReachability() != engine::NetworkReachability::NotReachable;
}

// The id serves as the placement of the window opened next, so it has to be read before that
// window opens and becomes the top one. Empty without a manager or a top window.
std::string TournamentsUiController::TopScreenId() {
    ui::IWindowsManager* wm = WindowsManager();
    ui::IWindowController* top = wm ? wm->GetTop() : nullptr;
    return top ? top->ScreenId() : std::string();
}

// Returns the handler's own answer, or false when there is no visible tournament or no handler for
// the type. In those false cases `onClosed` is dropped without being called, so a caller must not
// wait for it.
bool TournamentsUiController::ShowPopUp_Internal(PopUpType type, std::function<void()> onClosed) {
    const auto& events = _controller->EventController();
    if (!events || !events->CurrentTournament || events->CurrentTournament->Silent()) return false;
    const auto handler = _popUpTypeHandlers.find(type);
    if (handler == _popUpTypeHandlers.end() || !handler->second) return false;
    // The handler may end the tournament; it stays alive for the call.
    std::shared_ptr<TournamentEvent> tournament = events->CurrentTournament;
    return handler->second(*tournament, std::move(onClosed));
}

void TournamentsUiController::RequestShowPopUp(PopUpType type) {
    // Type and flag are stored before the adapter is told, so an adapter that calls straight back
    // into TryShowPendingPopUp finds the request in place. There is one slot, not a queue:
    // EventEnded requested after CalibrationPassed leaves only EventEnded.
    _requestedPopUpType = type;
    _isShowPopUpRequested = true;
    if (_uiAdapter) _uiAdapter->RequestShowPopUp();
}

bool TournamentsUiController::TryShowPendingPopUp(std::function<void()> onClosed) {
    // A request that cannot be shown yet is left untouched, so the next call can try it again.
    if (!_isShowPopUpRequested || !CanShowUi() || !WindowsManager()) return false;
    // The request is used up before the handler runs: it is not retried if the handler returns
    // false, and a new request made by the handler survives. `_uiAdapter` needs no test here,
    // because WindowsManager() returns a manager only when there is an adapter.
    _isShowPopUpRequested = false;
    _uiAdapter->CancelRequestShowPopup();
    // Only these two types may be shown from the waiting slot. A waiting SmthWrong, for example,
    // is discarded here.
    if (_requestedPopUpType != PopUpType::CalibrationPassed && _requestedPopUpType != PopUpType::EventEnded)
        return false;
    return ShowPopUp_Internal(_requestedPopUpType, std::move(onClosed));
}

// The cases are tried in order. Open leaderboards win whatever `isForceShow` says, and a forced
// call without a window manager still ends as a request for later.
void TournamentsUiController::ProceedEventFinish(bool isForceShow) {
    ui::IWindowsManager* wm = WindowsManager();
    if (wm && IsLeaderboardsScreenOpened()) {
        // The open leaderboards play the end, then the finish popup follows; a window above them
        // goes first.
        auto* view = dynamic_cast<ILeaderboardsView*>(wm->GetTop());
        // The cast gives null when another window covers the leaderboards. The manager then goes
        // back to them and the cast is repeated on the window it returns. One of the two kinds is
        // known to be open, so if it is not the full screen it is the modal one.
        if (!view) {
            ui::IWindowController* back =
                wm->IsOpened<TournamentsLeaderboardsScreenController>()
                    ? wm->BackToSelectWindow(ui::WindowTypes::Register<TournamentsLeaderboardsScreenController>(),
                                             nullptr)
                    : wm->BackToSelectWindow(ui::WindowTypes::Register<TournamentsLeaderboardsModalScreenController>(),
                                             nullptr);
            view = dynamic_cast<ILeaderboardsView*>(back);
        }
        if (!view) return;
        // The view calls back when it has played the end, which may be after this controller is
        // destroyed, so the flag is tested before `this` is used.
        std::weak_ptr<bool> alive = alive_;
        view->ProceedTournamentFinished([this, alive] {
            if (!alive.expired()) ShowFinishPopUp();
        });
        return;
    }
    if (wm && isForceShow) {
        ShowFinishPopUp();
        return;
    }
    RequestShowPopUp(PopUpType::EventEnded);
}

void TournamentsUiController::ShowFinishPopUp() {
    // Any waiting request is dropped first, whatever its type, so that the main menu does not show
    // the finish popup a second time.
    _isShowPopUpRequested = false;
    if (_uiAdapter) _uiAdapter->CancelRequestShowPopup();
    ShowPopUp_Internal(PopUpType::EventEnded, {});
}

// ---- the current tournament's screen ----

bool TournamentsUiController::OpenCurrentTournamentInfoScreen(std::function<void(const std::string&)> callback,
                                                              const std::string& from, bool sendRequest,
                                                              ui::IWindowTransition* transition) {
    // The local shared pointer keeps the tournament alive while the paths below work on a
    // reference to it. True means that a path was taken, not that a window opened: ActivePath may
    // stop at the no-internet popup, and a screen already open turns away a second one.
    const std::shared_ptr<TournamentEvent> tournament = _controller->CurrentTournament();
    if (!tournament || tournament->Silent()) return false;
    switch (tournament->State()) {
        case TournamentState::Finished: FinishedPath(*tournament, from); return true;
        case TournamentState::Active: ActivePath(*tournament, callback, from, sendRequest, transition); return true;
        case TournamentState::Pending: return false;
    }
    return false;
}

// Picks the first screen that has something to show: calibration, then boards already held, then
// loading. The callback hears the name in each of these branches but not when the no-internet
// popup ends the attempt.
void TournamentsUiController::ActivePath(TournamentEvent& tournament,
                                         const std::function<void(const std::string&)>& callback,
                                         const std::string& from, bool sendRequest, ui::IWindowTransition* transition) {
    // A first visit has nothing saved to show without the service.
    if (!tournament.Data().VisitedTournamentScreen() && !HasInternet()) {
        ShowPopUp_Internal(PopUpType::NoInternet, {});
        return;
    }
    const std::string name = tournament.Name();
    // Calibration comes before the boards: with 3 games left the calibration screen opens even if
    // leaderboards are already held.
    if (tournament.CalibrationGamesLeft() > 0) {
        if (callback) callback(name);
        OpenCalibrationScreen(tournament, from, transition);
        return;
    }
    if (!tournament.Leaderboards().empty()) {
        if (callback) callback(name);
        OpenLeaderboardsScreen(tournament, from, sendRequest, false, transition);
        return;
    }
    // Nothing to show yet. The name is reported here because the answer handler later reopens the
    // screen with an empty callback.
    if (callback) callback(name);
    OpenLoadingScreen(from);
}

void TournamentsUiController::FinishedPath(TournamentEvent& tournament, const std::string& from) {
    // The state can turn Finished by the clock alone, before the final results have come.
    // IsFinished() tells the two apart: with results the finish popup is shown, without them the
    // loading screen goes to fetch them.
    if (tournament.IsFinished()) {
        tournament.SetForceShowFinishPopUp(true);
        ShowFinishPopUp();
        return;
    }
    if (HasInternet()) OpenLoadingScreen(from);
    else ShowPopUp_Internal(PopUpType::NoInternet, {});
}

void TournamentsUiController::OpenCalibrationScreen(TournamentEvent&, const std::string& from,
                                                    ui::IWindowTransition* transition) {
    if (_isOnTournamentsScreen) return;
    ui::IWindowsManager* wm = WindowsManager();
    if (!wm) return;
    TournamentUISettings settings;
    settings.Tournament = _controller->CurrentTournament();
    settings.Placement = from;
    // The flag goes up before Open, so code that runs while the window opens already sees it. It
    // comes down again when no window was opened, as otherwise later calibration and leaderboards
    // screens would be turned away.
    _isOnTournamentsScreen = true;
    if (!wm->Open<TournamentsCalibrationScreenController>(std::move(settings), transition, false))
        _isOnTournamentsScreen = false;
}

void TournamentsUiController::OpenLeaderboardsScreen(TournamentEvent&, const std::string& from, bool sendRequest,
                                                     bool isModal, ui::IWindowTransition* transition) {
    if (_isOnTournamentsScreen) return;
    ui::IWindowsManager* wm = WindowsManager();
    if (!wm) return;
    TournamentUISettings settings;
    settings.SendRequest = sendRequest;
    settings.Tournament = _controller->CurrentTournament();
    settings.Placement = from;
    _isOnTournamentsScreen = true;
    ui::IWindowController* opened = nullptr;
    // The full screen uses the caller's transition as given, even null. The modal forms fall back
    // to the tablet or the slide-up transition only when the caller brings none.
    if (!isModal) {
        opened = wm->Open<TournamentsLeaderboardsScreenController>(std::move(settings), transition, false);
    } else if (wm->IsTablet()) {
        opened = wm->Open<TournamentsLeaderboardsModalScreenController>(
            std::move(settings), transition ? transition : modalTransition_.get(), true);
    } else {
        opened = wm->Open<TournamentsLeaderboardsModalScreenController>(
            std::move(settings), transition ? transition : slideTransition_.get(), false);
    }
    if (!opened) _isOnTournamentsScreen = false;
}

// Asks the adapter directly and not WindowsManager(), so a mere question does not swap the
// bundle's scene settings.
bool TournamentsUiController::IsLeaderboardsScreenOpened() {
    ui::IWindowsManager* wm = _uiAdapter ? _uiAdapter->GetWindowsManager() : nullptr;
    return wm && (wm->IsOpened<TournamentsLeaderboardsScreenController>() ||
                  wm->IsOpened<TournamentsLeaderboardsModalScreenController>());
}

// Opens the loading screen, takes the answer over from the event controller while it is open, and
// goes on from that answer. The order is: open the window, connect failure and response, switch
// off the event controller's own subscription, then send the request. Closing the screen undoes
// the connections and gives the subscription back.
void TournamentsUiController::OpenLoadingScreen(const std::string& from) {
    ui::IWindowsManager* wm = WindowsManager();
    const auto events = _controller->EventController();
    const auto backend = _controller->BackendController();
    if (!wm || !events || !backend) return;
    // A second opener joins the wait already running: one request, one answer for both.
    const bool joining = loading_ != nullptr;
    std::shared_ptr<LoadingWait> wait = joining ? loading_ : std::make_shared<LoadingWait>();
    std::weak_ptr<bool> alive = alive_;
    // The closing action, whoever closes the screen. `done` still false means the player did;
    // setting it then makes a late answer do nothing. With two openers sharing a wait, the second
    // action finds `done` already set, so the click sound is requested at most once.
    ui::Action onClosed = [this, alive, wait] {
        if (alive.expired()) return;
        if (!wait->done) {
            // Closed by the player before the service answered.
            wait->done = true;
            if (_soundsAdapter) _soundsAdapter->SoundRequested(TournamentsSoundPlacement::click);
        }
        wait->response.Disconnect();
        wait->failed.Disconnect();
        // Cleared only while it is still the current wait, so that a late close cannot drop a
        // newer one.
        if (loading_ == wait) loading_.reset();
        // Gives the answers back to the event controller, the counterpart of
        // SubscribeBackend(false) below, but only when a user is set.
        if (const auto& eventController = _controller->EventController();
            eventController && !eventController->CurrentUser().empty())
            eventController->SubscribeBackend(true);
    };
    // Opened as a popup over the current window. As with the app's other loading screens, one
    // already on top takes this closing action as well (the stack would drop a value handed to
    // the window on top).
    if (auto* top = dynamic_cast<uielements::LoadingScreen*>(wm->GetTop())) {
        top->Open(std::move(onClosed));
    } else if (!wm->Open<uielements::LoadingScreen, ui::Action>(std::move(onClosed), true)) {
        // This call has connected nothing and switched nothing off yet, so there is nothing to
        // undo.
        return;
    }
    // The first opener has already connected the handlers and sent the request, so a joining one
    // adds only its closing action. The `from` of the first opener is therefore the one used when
    // the answer comes.
    if (joining) return;
    loading_ = wait;
    // Fetches the manager anew, because the one that opened the screen may have gone with its
    // scene before the answer arrives.
    const auto closeLoading = [this] {
        if (ui::IWindowsManager* manager = WindowsManager(); manager && manager->IsOpened<uielements::LoadingScreen>())
            manager->Close<uielements::LoadingScreen>(true);
    };
    wait->failed = backend->OnTournamentSingleUpdatedFailed.Connect([this, alive, wait, closeLoading] {
        if (alive.expired() || wait->done) return;
        // Set before the screen is closed, otherwise the closing action would take this for a
        // close by the player and request the click sound.
        wait->done = true;
        closeLoading();
        ShowPopUp_Internal(PopUpType::SmthWrong, {});
    });
    wait->response = backend->OnResponseUpdated.Connect(
        [this, alive, wait, closeLoading, from](const TournamentsResponseData& response) {
            if (alive.expired() || wait->done) return;
            wait->done = true;
            closeLoading();
            const auto& eventController = _controller->EventController();
            if (!eventController) return;
            // A result means the tournament has ended, so processing the answer is left to deal
            // with it and no screen is opened from here. The force flag is set first, so it is
            // already in place while the answer is processed.
            if (response.TournamentResult()) {
                if (const auto tournament = _controller->CurrentTournament()) tournament->SetForceShowFinishPopUp(true);
                eventController->OnResponseUpdated(response);
                return;
            }
            // Processed before the screen is chosen, so that the choice rests on the new state,
            // calibration count and boards. No further request is asked for, since the answer has
            // just come.
            eventController->OnResponseUpdated(response);
            OpenCurrentTournamentInfoScreen({}, from, false, nullptr);
        });
    // This screen alone handles the answer.
    events->SubscribeBackend(false);
    // Sent last, so that even an answer arriving during the call finds the handlers connected.
    // Without a login nothing is sent, and the screen stays until an answer, a failure or a close.
    if (backend->IsLoggedIn()) backend->TrySendRequestToServer(RequestReason::click);
}

// ---- clicks ----

void TournamentsUiController::OnBannerClicked() {
    // The banner is reported as played only through the callback, so a click that ends in the
    // finish popup or the no-internet popup reports nothing.
    OpenCurrentTournamentInfoScreen(
        [](const std::string& name) {
            if (!name.empty())
                TournamentsAnalytics::TournamentScreenAction(name, TournamentsAnalytics::PopupType::tr_banner,
                                                             TournamentsAnalytics::CloseAction::play);
        },
        TopScreenId(), true, nullptr);
}

// Handles active tournaments only and opens the leaderboards as a modal window. Unlike the banner
// it never goes to the loading screen: with calibration done and no boards held, the click has no
// effect.
void TournamentsUiController::OnWidgetClicked() {
    const std::shared_ptr<TournamentEvent> tournament = _controller->CurrentTournament();
    if (!tournament || tournament->Silent() || tournament->State() != TournamentState::Active) return;
    if (!tournament->Data().VisitedTournamentScreen() && !HasInternet()) {
        ShowPopUp_Internal(PopUpType::NoInternet, {});
        return;
    }
    const std::string from = TopScreenId();
    if (tournament->CalibrationGamesLeft() > 0) OpenCalibrationScreen(*tournament, from, nullptr);
    else if (!tournament->Leaderboards().empty()) OpenLeaderboardsScreen(*tournament, from, true, true, nullptr);
}

void TournamentsUiController::OpenLeaderboardWithClientTransition(ui::IWindowTransition* transition) {
    // The same path as the banner, but reported as a return from the game. The transition reaches
    // the calibration and leaderboards screens; the loading screen is opened without it.
    OpenCurrentTournamentInfoScreen(
        [](const std::string& name) {
            if (!name.empty())
                TournamentsAnalytics::TournamentScreenAction(name, TournamentsAnalytics::PopupType::tr_game,
                                                             TournamentsAnalytics::CloseAction::back);
        },
        TopScreenId(), true, transition);
}

// ---- tutorial and promotion ----

void TournamentsUiController::ShowTutorialPopUp() {
    // Marked before the checks below, so the tutorial counts as shown even when no window can be
    // opened. The record changes in memory at once, and the write is not waited for.
    _uiDataWrapper->Data().IsTutorialShown = true;
    (void)_uiDataWrapper->WriteAsync();
    ui::IWindowsManager* wm = WindowsManager();
    const auto& events = _controller->EventController();
    if (!wm || !events) return;
    const auto bundle = events->ResourcesLoader().BundleData().CurrentBundleData();
    const std::int32_t order = _controller->Settings()._popUpSortingOrder;
    // Without a bundle or tutorial pages the popup still opens, with an empty page list.
    wm->Open<TournamentsTutorialPopUpVc>(
        TournamentsTutorialPopUpVc::MakeSettings(
            events->CurrentTournament,
            bundle && bundle->Data.TutorialPages ? *bundle->Data.TutorialPages : std::vector<TournamentsTutorialPage>{},
            TopScreenId(), order >= 0, order),
        true);
}

// Each of the two board types has its own flag in the tournament's data, so showing one promotion
// does not use up the other. Other types have no promotion.
bool TournamentsUiController::CanShowPromotionPopup(LeaderboardType type) const {
    const std::shared_ptr<TournamentEvent> tournament = _controller->CurrentTournament();
    if (!tournament) return false;
    switch (type) {
        case LeaderboardType::max_score: return !tournament->Data().IsPromotionShownMax();
        case LeaderboardType::total_score: return !tournament->Data().IsPromotionShownTotal();
        default: return false;
    }
}

// Does not ask CanShowPromotionPopup itself, so the caller has to. The flag is set before the
// manager is looked up: a promotion that finds no manager still counts as shown.
void TournamentsUiController::ShowPromotionPopup(LeaderboardType type, const TournamentsAvatarInfo& avatarInfo,
                                                 std::function<void()> onCloseClicked) {
    const std::shared_ptr<TournamentEvent> tournament = _controller->CurrentTournament();
    if (!tournament) return;
    if (type == LeaderboardType::max_score) tournament->Data().SetIsPromotionShownMax(true);
    else if (type == LeaderboardType::total_score) tournament->Data().SetIsPromotionShownTotal(true);
    else return;
    ui::IWindowsManager* wm = WindowsManager();
    if (!wm) return;
    const std::int32_t order = _controller->Settings()._popUpSortingOrder;
    TournamentsAvatarsPromotionPopupSettings settings;
    // A negative order means no override: -1 leaves the popup's own sorting, while 0 or 5 is
    // applied as given.
    settings.OverrideSorting = order >= 0;
    settings.SortingOrder = order;
    settings.AvatarInfo = avatarInfo;
    settings.CustomDescriptionKey = _controller->Settings().AvatarsPromotionPopupCustomKey();
    // Handed over as a bare pointer, so the popup does not keep the avatar controller alive.
    settings.AvatarController = _controller->AvatarController().get();
    settings.LocalizationController = _controller->LocalizationController();
    settings.CurrentTournament = tournament;
    settings.TimeStampController = _controller->TimeStampController();
    settings.Placement = type == LeaderboardType::max_score ? "max_score" : "total_score";
    settings.OnCloseClicked = std::move(onCloseClicked);
    wm->Open<TournamentsAvatarsPromotionPopup>(std::move(settings), true);
}

bool TournamentsUiController::IsShowingPromotionPopup() {
    // Compares with the top window only, so a promotion covered by another window counts as not
    // showing.
    return TopScreenId() == TournamentsAvatarsPromotionPopup::ScreenIdName;
}

// ---- banner and rotation ----

std::optional<std::string> TournamentsUiController::GetBannerTemplate() {
    // This check also guarantees the event controller that the next line dereferences.
    if (!CanShowUi()) return std::nullopt;
    auto& loader = _controller->EventController()->ResourcesLoader();
    // A banner type given at initialization wins over the bundle's own screen settings.
    if (bannerType_ && !bannerType_->empty()) return loader.LoadBannerTemplate(*bannerType_);
    const auto bundle = loader.BundleData().CurrentBundleData();
    if (!bundle || !bundle->Data.UiScreenSettings) return std::nullopt;
    ui::IWindowsManager* wm = WindowsManager();
    // Without a manager the device counts as a phone. A phone with the round banner wanted looks
    // up "Phone", then "TournamentsRoundBannerView"; a missing key or an empty value gives no
    // template.
    const bool tablet = wm && wm->IsTablet();
    const auto device = bundle->Data.UiScreenSettings->find(tablet ? "Tablet" : "Phone");
    if (device == bundle->Data.UiScreenSettings->end()) return std::nullopt;
    const auto view = device->second.find(isNeedRoundBanner_ ? "TournamentsRoundBannerView" : "TournamentsBannerView");
    if (view == device->second.end() || view->second.empty()) return std::nullopt;
    return view->second;
}

void TournamentsUiController::DisableAutorotation() {
    // Pins the screen to the way the device is held at this moment. It stays so until
    // EnableAutorotation is called.
    if (enabledAutorotation_) engine::Screen::SetOrientation(engine::Screen::deviceOrientation());
}

void TournamentsUiController::EnableAutorotation() {
    if (enabledAutorotation_) engine::Screen::SetOrientation(engine::ScreenOrientation::AutoRotation);
}

void TournamentsUiController::OnBannerShown() {
    if (_uiDataWrapper->Data().IsBannerShown) return;
    // Set before the event is raised, so a listener that leads back here returns at once and the
    // event is raised only for the first display.
    _uiDataWrapper->Data().IsBannerShown = true;
    (void)_uiDataWrapper->WriteAsync();
    OnBannerHasBeenShown.Raise();
}

}  // namespace tournaments
