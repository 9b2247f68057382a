/*
 * Drives one map event's screen: a countdown, a fade cover, a top strip and the map, tied together
 * by a window controller. Open stores the settings and binds the parts to the event, and ShowLogic
 * then starts the countdown, builds the map, plays a step not yet watched and lifts the cover.
 * BuildMap rewinds its own copy of the progress, so the map opens as it stood before the last win,
 * and ShowProgress plays the step forward and asks for the rewards popup. Buttons and map taps
 * work between OnSubscribe and OnUnsubscribe, and a waiting tutorial holds the subscription back.
 * Timer and map callbacks watch alive_ weakly, and routines keep handles that OnDestroy stops.
 */
#include "modules/events_map/MapSimple/Ui/MapSimpleEventScreen.hpp"

#include <algorithm>

#include "base/Exceptions.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "modules/core/Threading/RoutineManager.hpp"
#include "modules/core/Utils/QTime.hpp"
#include "modules/events_core/Core/Extensions/DateTimeExt.hpp"
#include "modules/events_map/MapCommon/MapCommonTemplates.hpp"
#include "modules/events_map/MapCommon/MapPooledViews.hpp"
#include "modules/events_map/MapSimple/Analytics/MapSimpleAnalytics.hpp"
#include "modules/events_map/MapSimple/Controller/SubControllerCommonData.hpp"
#include "modules/events_map/MapSimple/Event/MapSimpleEvent.hpp"
#include "modules/events_map/MapSimpleController.hpp"

namespace events_map {

namespace {

events_core::DateTime FinishOf(const MapSimpleEvent& ev) {
    // The date is clamped before it is narrowed to 32 bits. A plain cast would turn 0x100000005
    // into 5, a date long past; clamped, it becomes 0xFFFFFFFF.
    return events_core::DateTimeExt::FromUnixTimestamp(
        static_cast<std::uint32_t>(std::min<std::uint64_t>(ev.FinishDate(), 0xFFFFFFFFu)));
}

}  // namespace

// ---- curves ----

engine::AnimationCurve MapAnimationUtils::CreateCurve(float x1, float y1, float x2, float y2) {
    // The first control point lies on the start, so only the end key carries a handle. Its tangent
    // is the slope from (x2, y2) to (1, 1) and its weight is the handle's width: (0, 0, 0.5, 0.75)
    // gives 0.25 / 0.5 = 0.5 and weight 0.5.
    if (x1 == 0 && y1 == 0) {
        engine::Keyframe first{0, 0, 0, 0, 0, 0, engine::WeightedMode::None};
        engine::Keyframe second{1, 1, (1 - y2) / (1 - x2), 0, 1 - x2, 0, engine::WeightedMode::In};
        return engine::AnimationCurve({first, second});
    }
    // The mirrored case, with the second control point on the end: the start key's tangent is y1 /
    // x1 and its weight x1, so (0.5, 0.25, 1, 1) gives 0.5 and 0.5.
    if (x2 == 1 && y2 == 1) {
        engine::Keyframe first{0, 0, 0, y1 / x1, 0, x1, engine::WeightedMode::Out};
        engine::Keyframe second{1, 1, 0, 0, 0, 0, engine::WeightedMode::None};
        return engine::AnimationCurve({first, second});
    }
    // With both handles free the four numbers go to the Bézier as they are. The fader's default
    // easing, 0.25, 0.1, 0.25, 1, takes this path.
    return engine::AnimationCurve(engine::CubicBezier(x1, y1, x2, y2));
}

// ---- countdown ----

void MapSimpleEventScreenTimer::Initialize(std::shared_ptr<MapSimpleEvent> ev, MapSimpleController* controller) {
    // The event is held weakly, so the countdown does not keep it alive, and the later methods
    // lock it and do nothing once it is gone.
    _ev = ev;
    _controller = controller;
    if (auto* timer = _timer.Get(); timer && ev)
        timer->Initialize(MapSimpleController::EventTypeIdConst, ev->EventId(), "um_map_simple_timer_d",
                          "um_map_simple_timer_h", "um_map_simple_timer_m", "um_map_simple_timer_s");
}

void MapSimpleEventScreenTimer::InternalSubscribe() {
    if (auto ev = _ev.lock()) stateChanged_ = ev->EventStateChanged.Connect([this] { OnEventStateChanged(); });
}

void MapSimpleEventScreenTimer::InternalUnsubscribe() { stateChanged_.Disconnect(); }

void MapSimpleEventScreenTimer::ClearHostTimer() {
    // Safe to repeat: the handle is dropped even when there is no host to stop the timer on, so a
    // second call returns here.
    if (!_timerData) return;
    if (auto* host = events_core::EventsTimerBehaviour::Existing()) host->StopTimer(_timerData);
    _timerData.reset();
}

void MapSimpleEventScreenTimer::ConfigureTimers() {
    auto ev = _ev.lock();
    if (!ev) return;
    // The previous host timer goes first, so configuring again on a later show leaves one timer,
    // not two.
    ClearHostTimer();
    const auto finish = FinishOf(*ev);
    // An event already past its end gets no host timer. At exactly the finish time the countdown
    // still starts.
    if (core::QTime::Now() > finish) {
        if (auto* timer = _timer.Get()) timer->StopTimer(true);
        return;
    }
    if (auto* timer = _timer.Get()) timer->StartTimer(finish, false);
    std::weak_ptr<bool> alive = alive_;
    // Two timers run to the same date: the label's own countdown, and this host timer, which calls
    // TimerElapsed. The callback's weak pointer expires with this object, so a late call does not
    // reach a freed one.
    _timerData = events_core::EventsTimerBehaviour::Instance()->SetupTimer(
        finish,
        [this, alive] {
            if (!alive.expired()) TimerElapsed();
        },
        this);
}

void MapSimpleEventScreenTimer::OnShow() {
    InternalSubscribe();
    ConfigureTimers();
}

void MapSimpleEventScreenTimer::OnHide() {
    InternalUnsubscribe();
    ClearHostTimer();
    if (auto* timer = _timer.Get()) timer->StopTimer(false);
}

// Unlike OnHide, this leaves the state subscription in place; it ends the countdown while the
// screen stays open.
void MapSimpleEventScreenTimer::ManualHide() {
    if (auto* timer = _timer.Get()) timer->StopTimer(true);
    ClearHostTimer();
}

bool MapSimpleEventScreenTimer::IsShown() const {
    const auto* timer = _timer.Get();
    return timer && timer->gameObject()->activeSelf() && timer->IsRunning();
}

void MapSimpleEventScreenTimer::OnEventStateChanged() {
    auto ev = _ev.lock();
    if (!ev) return;
    // A completed walk keeps its countdown: the event still runs to its date.
    if (ev->GeneralState() == MapSimpleGeneralState::Finished &&
        ev->MetaData().FinishReasonEnum() != MapSimpleFinishReason::Complete)
        ManualHide();
}

void MapSimpleEventScreenTimer::TimerElapsed() {
    // The host timer has just fired, so its handle is only forgotten; ClearHostTimer then finds
    // nothing to stop.
    _timerData.reset();
    if (auto* timer = _timer.Get()) timer->StopTimer(true);
}

void MapSimpleEventScreenTimer::OnDestroy() {
    *alive_ = false;
    // Repeats the work of OnHide for a component destroyed without being hidden first.
    InternalUnsubscribe();
    if (auto* timer = _timer.Get()) timer->StopTimer(false);
    ClearHostTimer();
}

// ---- fader ----

void MapEventScreenFader::PrepareCurves() {
    // Both curves are built together because LaunchShow reads _showEase without building it.
    // PrepareToHide must therefore have run before a closing fade, as it does in ShowLogic.
    _hideEase = MapAnimationUtils::CreateCurve(_hideFadeEase);
    _showEase = MapAnimationUtils::CreateCurve(_showFadeEase);
}

void MapEventScreenFader::SetAlpha(float alpha) {
    if (auto* graphic = _fadeGraphic.Get()) {
        auto color = graphic->color();
        color.a = alpha;
        graphic->SetColor(color);
    }
}

void MapEventScreenFader::PrepareToHide(bool useFader) {
    PrepareCurves();
    // Full alpha is set before the cover is activated, so it does not appear with the alpha left
    // by an earlier fade.
    if (useFader) SetAlpha(1);
    if (auto* cover = _fadeObj.Get()) cover->SetActive(useFader);
}

void MapEventScreenFader::KillTween() {
    if (_tween.IsActive()) _tween.Kill();
    _tween = nullptr;
}

void MapEventScreenFader::LaunchHide(std::function<void()> onDone) {
    // One fade at a time: a running tween would keep writing to the same alpha.
    KillTween();
    PrepareToHide(true);
    auto* graphic = _fadeGraphic.Get();
    // With nothing to fade, the end state is applied at once and onDone still runs, so the caller
    // is not left waiting.
    if (!graphic) {
        if (auto* cover = _fadeObj.Get()) cover->SetActive(false);
        if (onDone) onDone();
        return;
    }
    _tween = engine::DOFade(graphic, 0, _hideFadeDuration).SetEase(_hideEase).OnComplete([this, onDone] {
        // Cleared before onDone: a callback that launches another fade would otherwise have its
        // new tween handle overwritten with null.
        _tween = nullptr;
        if (auto* cover = _fadeObj.Get()) cover->SetActive(false);
        if (onDone) onDone();
    });
}

void MapEventScreenFader::LaunchShow(std::function<void()> onDone) {
    KillTween();
    SetAlpha(0);
    if (auto* cover = _fadeObj.Get()) cover->SetActive(true);
    auto* graphic = _fadeGraphic.Get();
    // onDone must run here too, because HideLogic finishes hiding the window from it.
    if (!graphic) {
        if (onDone) onDone();
        return;
    }
    // The cover stays active and opaque after this fade; the next PrepareToHide or LaunchHide
    // resets it.
    _tween = engine::DOFade(graphic, 1, _showFadeDuration).SetEase(_showEase).OnComplete([this, onDone] {
        _tween = nullptr;
        if (onDone) onDone();
    });
}

// The completion callbacks capture this with no alive check, so the tween must not outlive the
// component.
void MapEventScreenFader::OnDestroy() { KillTween(); }

// ---- top cover ----

void MapEventScreenTopCover::ConfigureCoverSize() {
    // Counts calls, including those that find no cover to resize.
    ++layouts_;
    auto* cover = _coverRt.Get();
    if (!cover) return;
    // Without a safe area the inset is 0. With the default height of 44 and an inset of 47, the
    // strip is 91 high.
    const float inset = _safeArea ? _safeArea->TopSafeAreaSize() : 0;
    cover->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, _constSize + inset);
}

// ---- screen ----

SubControllerUi* MapSimpleEventScreenVc::Ui() const {
    // Null both without a controller and when its Ui is of another type, so callers check the
    // result.
    return _controller ? dynamic_cast<SubControllerUi*>(&_controller->Ui()) : nullptr;
}

void MapSimpleEventScreenVc::Click() const {
    if (!_controller) return;
    if (auto* sounds = dynamic_cast<MapCommonSubControllerSounds*>(&_controller->Sounds())) sounds->SoundClick();
}

void MapSimpleEventScreenVc::OnInit() { _controller = MapSimpleController::Instance(); }

void MapSimpleEventScreenVc::Open(MapSimpleEventScreenSettings settings) {
    // The window outlives a controller made anew (a restart of the module): the one it was made
    // under may be gone.
    _controller = MapSimpleController::Instance();
    _settings = std::move(settings);
    const auto& ev = _settings.Ev;
    // Without an event the settings are still stored, but nothing is bound; later steps check
    // _settings.Ev for themselves.
    if (!ev) return;
    // Paired with SetIsOpen(false) in HideLogic and again in OnDestroy, which covers a window
    // destroyed while still open.
    ev->StateController().SetIsOpen(true);
    if (auto* timer = _timer.Get()) timer->Initialize(ev, _controller);
    if (auto* colors = _themedColors.Get()) colors->Initialize(MapSimpleController::EventTypeIdConst, ev->EventId());
    auto* texts = _controller ? dynamic_cast<SubControllerLocalization*>(&_controller->Localization()) : nullptr;
    // When there is no title text for the event, the label keeps what it already shows.
    if (texts && _title)
        if (auto title = texts->GetTitle(ev->EventId())) _title->SetText(*title);
}

void MapSimpleEventScreenVc::StopRoutine(engine::RoutineHandle& handle) {
    if (handle.IsRunning())
        if (auto* host = core::RoutineManager::Instance()) host->StopCor(handle);
    // The handle is emptied even if the routine had ended or there is no host, so it can be reused
    // at once.
    handle = {};
}

bool MapSimpleEventScreenVc::BuildMap() {
    // A step left over from an earlier show must not be played against the new map.
    pendingStep_ = {};
    const auto& ev = _settings.Ev;
    auto* area = _mapArea.Get();
    // Having no event or no area to build in does not count as a failure, so the screen is not
    // sent away for it.
    if (!ev || !area) return true;
    std::string error;
    // A read error and a thrown exception both end up in error and share the reporting after the
    // try block.
    try {
        const nlohmann::json* json = _settings.Asset ? &_settings.Asset->ScrollSettings : nullptr;
        auto read = json && json->is_object()
                        ? MapSettingsReader::ReadScrollSettings(*json, MapCommonTemplates::Sprites())
                        : base::Result<MapScrollContentPooledSettings>(
                              base::Fail("the screen settings carry no ScrollSettings"));
        if (!read) {
            error = read.error().message;
        } else {
            auto settings = std::make_shared<const MapScrollContentPooledSettings>(std::move(*read));
            // The view is made on the first build and reused by later ones, which only show new
            // data in it.
            if (!_map) _map = MapCommonTemplates::CreateMapView(area->gameObject());
            auto* map = _map.Get();
            if (!map) throw base::ArgumentException("the map view could not be made");
            auto& progress = ev->Progress();
            const std::vector<std::uint32_t> byStages = progress.LevelsByStages();
            // Local copies, because the rewind below changes them while the event's real progress
            // stays as it is.
            bool completed = progress.IsComplete();
            std::uint32_t stage = progress.CurrentStageIndex();
            std::uint32_t local = progress.CurrentLevelIndexLocal();
            std::uint32_t global = progress.CurrentLevelIndexGlobal();
            float levelProgress = progress.CurrentLevelProgress();
            // A level won since the last visit: the map opens as it stood before the win and
            // then plays the step, a bridge's unlock when the win ended a stage.
            if (progress.ProgressHasUnwatchedStep() && global > 0) {
                // Example with stages of 3 and 4 levels, after winning the third level: progress
                // stands at global 3, stage 1, local 0. The rewind gives global 2, stage 0, local
                // 2 and a Stage step. After winning the second level, global 2, local 2 becomes
                // global 1, local 1 and a Level step.
                PendingStep step;
                step.global = global - 1;
                if (completed) {
                    // On a finished walk only the global index steps back; stage and local are
                    // passed on as progress gives them.
                    step.kind = PendingStep::Kind::Finish;
                } else if (local == 0 && stage > 0 && stage - 1 < byStages.size() && byStages[stage - 1] > 0) {
                    step.kind = PendingStep::Kind::Stage;
                    stage -= 1;
                    local = byStages[stage] - 1;
                } else if (local > 0) {
                    step.kind = PendingStep::Kind::Level;
                    local -= 1;
                }
                // The kind stays None when local is 0 and no earlier stage with levels is found.
                // The map then opens at the present state, and ShowProgress goes straight to the
                // rewards.
                if (step.kind != PendingStep::Kind::None) {
                    step.stage = stage;
                    completed = false;
                    global = step.global;
                    levelProgress = 0;
                    pendingStep_ = step;
                }
            }
            map->Show(std::move(settings), completed, progress.MedalsByLevels(), byStages, stage, local,
                      MapLevelStateType::Current, levelProgress);
            map->GoToLevel(global, stage, false);
            // Covers a map rebuilt while the screen is already subscribed; otherwise OnSubscribe
            // attaches the handler later.
            if (subscribed_) SubscribeMap();
            return true;
        }
    } catch (const std::exception& failure) { error = failure.what(); }
    // The failure may have come after the step was recorded, and there is no map to play it on.
    pendingStep_ = {};
    MapSimpleAnalytics::HandledException("map_simple_event_screen", "ev_" + std::to_string(ev->EventId()), error,
                                         MapSimpleAnalytics::Reason::invalid_value);
    return false;
}

void MapSimpleEventScreenVc::SubscribeMap() {
    auto* map = _map.Get();
    if (!map) return;
    // Called from both BuildMap and OnSubscribe, so the old handler is removed first and a tap is
    // not handled twice.
    map->Unsubscribe();
    map->Subscribe([this, alive = std::weak_ptr<bool>(alive_)](std::uint32_t global, std::uint32_t stage,
                                                               std::uint32_t local, engine::RectTransform* button) {
        // The alive check comes first because the other conditions read members of this object.
        // Taps during the step's animation are dropped.
        if (!alive.lock() || mapAnimating_ || !_settings.Ev) return;
        const auto& progress = _settings.Ev->Progress();
        // Only the level the walk stands on is played; a stale tap on another is dropped.
        if (progress.IsComplete() || global != progress.CurrentLevelIndexGlobal()) return;
        OnPlayRequest(global, stage, local, button);
    });
}

MapLevelPooledVc* MapSimpleEventScreenVc::CurrentLevelView() const {
    auto* map = _map.Get();
    if (!map || !_settings.Ev || !map->Data() || !map->_scrollController) return nullptr;
    const std::uint32_t global = _settings.Ev->Progress().CurrentLevelIndexGlobal();
    const auto& levels = map->Data()->Levels;
    // The current index can lie past the last level: with 7 levels, index 7 gives null.
    if (global >= levels.size() || !levels[global]) return nullptr;
    return map->_scrollController->TryGetLevelVc(*levels[global]);
}

void MapSimpleEventScreenVc::PlayPendingStep() {
    // Copied and cleared before playing, so the same step cannot be played twice.
    const PendingStep step = pendingStep_;
    pendingStep_ = {};
    auto* map = _map.Get();
    if (step.kind == PendingStep::Kind::None || !map) return;
    // Set before the animation starts: if done were called at once, setting it afterwards would
    // leave the map refusing taps.
    mapAnimating_ = true;
    auto done = [this, alive = std::weak_ptr<bool>(alive_)] {
        if (!alive.lock()) return;
        mapAnimating_ = false;
        OnAnimationDone();
    };
    if (step.kind == PendingStep::Kind::Stage)
        map->ShowStageAnimation(step.stage, step.global, MapLevelStateType::Current, done);
    else map->ShowLevelAnimation(step.global, step.kind == PendingStep::Kind::Finish, MapLevelStateType::Current, done);
}

void MapSimpleEventScreenVc::LeaveForStartScreen() {
    StopRoutine(leaveRoutine_);
    if (auto* host = core::RoutineManager::Instance()) leaveRoutine_ = host->StartCor(LeaveRoutine());
}

engine::Routine MapSimpleEventScreenVc::LeaveRoutine() {
    // Out of the show that failed, so the window manager is not re-entered mid-open.
    co_await engine::NextFrame();
    // Cleared before the calls below, so that a StopRoutine reached through them does not stop the
    // routine that is making them.
    leaveRoutine_ = {};
    auto* ui = Ui();
    if (!ui) co_return;
    ui->CloseEventScreen();
    ui->OpenStartScreen();
}

void MapSimpleEventScreenVc::ShowProgress() {
    const auto& ev = _settings.Ev;
    if (!ev) return;
    auto& progress = ev->Progress();
    // With no unwatched step there is neither an animation nor a rewards popup.
    if (!progress.ProgressHasUnwatchedStep()) return;
    // The step's rewards popup follows the map's animation of it.
    if (pendingStep_.kind != PendingStep::Kind::None) PlayPendingStep();
    else OnAnimationDone();
}

void MapSimpleEventScreenVc::OnAnimationDone() {
    if (const auto& ev = _settings.Ev) ev->ShowRewardsPopup(nullptr);
}

void MapSimpleEventScreenVc::ShowLogic(ui::Action onComplete) {
    const auto ev = _settings.Ev;
    // The cover is raised before the base class shows the window, so the map is built behind it
    // when fading is on.
    if (auto* fader = _fader.Get()) fader->PrepareToHide(_settings.WithFade);
    if (ev) {
        ev->Onboarding().OpenEventScreen();
        MapSimpleAnalytics::OnScreenShow(ev->MetaData(), _settings.Placement);
    }
    // The base gets no callback; onComplete is called at the end of this method instead, on the
    // failure path as well.
    AbstractWindowViewController::ShowLogic(nullptr);
    if (auto* localization = Localization()) ApplyLocalization(localization->GetLanguageCode());
    if (auto* timer = _timer.Get()) timer->OnShow();
    if (auto* safe = _safeContent.Get()) safe->Apply(true);
    if (auto* cover = _topCover.Get()) cover->Show();
    mapFailed_ = !BuildMap();
    // A failed map skips the shown flag and the tutorial, lowers the cover and leaves on the next
    // frame. The opener still gets its onComplete.
    if (mapFailed_) {
        if (auto* fader = _fader.Get()) fader->LaunchHide(nullptr);
        LeaveForStartScreen();
        if (onComplete) onComplete();
        return;
    }
    ShowProgress();
    // The flag is set and saved on the first successful show only, so later shows do not write the
    // data again.
    if (ev && _controller && !ev->MetaData().HasFlag(MapSimpleEventFlags::ScreenShown)) {
        ev->MetaData().Flags |= MapSimpleEventFlags::ScreenShown;
        _controller->CommonData().SaveCommon();
    }
    if (_settings.WithFade)
        if (auto* fader = _fader.Get()) fader->LaunchHide(nullptr);
    if (_controller && _controller->CommonData().IsInitialized() &&
        !_controller->CommonData().HasFlag(MapSimpleCommonFlags::TutorialShown)) {
        // While this is set OnSubscribe returns early, which keeps buttons and map taps off until
        // the tutorial's delay is over.
        _isWaitTutorial = true;
        if (auto* host = core::RoutineManager::Instance()) tutorialRoutine_ = host->StartCor(TutorialRoutine());
    }
    if (onComplete) onComplete();
}

engine::Routine MapSimpleEventScreenVc::TutorialRoutine() {
    const float delay = _settings.Asset ? _settings.Asset->TutorialDelay : 0.3f;
    co_await engine::WaitSeconds(delay);
    // Must be cleared before the OnSubscribe call below, which would otherwise return without
    // subscribing.
    _isWaitTutorial = false;
    tutorialRoutine_ = {};
    if (_controller) {
        auto& common = _controller->CommonData();
        // The new flag is added to the existing ones and saved before the popup is tried, so the
        // tutorial counts as shown even if the popup does not open.
        common.SetFlagsEnum(common.FlagsEnum() | MapSimpleCommonFlags::TutorialShown);
        common.SaveCommon();
    }
    auto* ui = Ui();
    const bool opened = ui && _settings.Ev && ui->OpenTutorialPopup(*_settings.Ev, 0, nullptr, true);
    // No popup opened, so the subscription that _isWaitTutorial held back is made here.
    if (!opened) OnSubscribe();
}

void MapSimpleEventScreenVc::HideLogic(ui::Action onComplete) {
    if (auto* timer = _timer.Get()) timer->OnHide();
    // The event is marked closed at once, before the closing fade has run.
    if (_settings.Ev) _settings.Ev->StateController().SetIsOpen(false);
    auto* fader = _fader.Get();
    if (_settings.WithFade && fader) {
        // The base hides the window only after the cover is opaque, and onComplete travels on to
        // it, so it is not called before then.
        fader->LaunchShow([this, onComplete] { AbstractWindowViewController::HideLogic(onComplete); });
        return;
    }
    AbstractWindowViewController::HideLogic(std::move(onComplete));
}

void MapSimpleEventScreenVc::OnSubscribe() {
    // The second check keeps a repeated call from adding the click handlers twice and losing the
    // first tokens.
    if (_isWaitTutorial || subscribed_) return;
    subscribed_ = true;
    if (auto* back = _backButton.Get()) backToken_ = back->onClick.Add([this] { OnBack(); });
    if (auto* info = _infoButton.Get()) infoToken_ = info->onClick.Add([this] { OnInfo(); });
    SubscribeMap();
    // Escape does the same as the back button. The handler captures this, so OnUnsubscribe has to
    // clear it.
    if (auto* manager = Manager()) manager->SetOnEscape([this] { OnBack(); });
}

void MapSimpleEventScreenVc::OnUnsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    if (auto* back = _backButton.Get()) back->onClick.Remove(backToken_);
    if (auto* info = _infoButton.Get()) info->onClick.Remove(infoToken_);
    if (auto* map = _map.Get()) map->Unsubscribe();
    if (auto* manager = Manager()) manager->SetOnEscape(nullptr);
}

void MapSimpleEventScreenVc::OnBack() {
    Click();
    if (_settings.Ev) MapSimpleAnalytics::OnScreenAction(_settings.Ev->MetaData(), "back");
    auto* ui = Ui();
    if (!ui) return;
    // A screen opened from the win screen goes back there; otherwise back leads to the start
    // screen.
    if (_settings.IsFromWinScreen) ui->ReturnToWinScreen();
    else ui->OpenStartScreen();
}

void MapSimpleEventScreenVc::OnInfo() {
    Click();
    if (!_settings.Ev) return;
    MapSimpleAnalytics::OnScreenAction(_settings.Ev->MetaData(), "tutorial");
    if (auto* ui = Ui()) (void)ui->OpenTutorialPopup(*_settings.Ev, 0, nullptr, true);
}

// The indexes are not used: the tap handler has already matched the tapped level to the current
// one, and the event is asked to start a level with just the button's rect.
void MapSimpleEventScreenVc::OnPlayRequest(std::uint32_t, std::uint32_t, std::uint32_t, engine::RectTransform* rt) {
    Click();
    if (!_settings.Ev) return;
    MapSimpleAnalytics::OnScreenAction(_settings.Ev->MetaData(), "play");
    _settings.Ev->RequestStartLevel(engine::Ref<engine::RectTransform>(rt));
}

void MapSimpleEventScreenVc::OnOrientationChanged(ui::ZellScreenOrientation orientation) {
    AbstractWindowViewController::OnOrientationChanged(orientation);
    // A second turn during the wait restarts it, so quick turns end in one new layout.
    StopRoutine(rotationRoutine_);
    if (auto* host = core::RoutineManager::Instance()) rotationRoutine_ = host->StartCor(RotationRoutine());
}

engine::Routine MapSimpleEventScreenVc::RotationRoutine() {
    // The cover and the map are laid out again three frames after the latest turn.
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    ++relayouts_;
    if (auto* cover = _topCover.Get()) cover->OnOrientationChanged();
    if (auto* map = _map.Get()) map->OnOrientationChanged();
    rotationRoutine_ = {};
}

void MapSimpleEventScreenVc::OnDestroy() {
    // The event must be told before the settings are emptied, since that drops the pointer to it.
    if (_settings.Ev) _settings.Ev->StateController().SetIsOpen(false);
    _settings = {};
    // The routines use this without an alive check, so they are stopped here.
    StopRoutine(tutorialRoutine_);
    StopRoutine(rotationRoutine_);
    StopRoutine(leaveRoutine_);
    // From here the map's tap and animation callbacks do nothing, even though the object itself
    // still exists.
    alive_.reset();
    AbstractWindowViewController::OnDestroy();
    (void)engine::Resources::UnloadUnusedAssets();
}

}  // namespace events_map
