#include "modules/events_map/MapSimple/Ui/MapSimpleEventScreen.hpp"

#include <algorithm>

#include "engine/core/Resources.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "modules/core/Threading/RoutineManager.hpp"
#include "modules/core/Utils/QTime.hpp"
#include "modules/events_core/Core/Extensions/DateTimeExt.hpp"
#include "modules/events_map/MapSimple/Analytics/MapSimpleAnalytics.hpp"
#include "modules/events_map/MapSimple/Controller/SubControllerCommonData.hpp"
#include "modules/events_map/MapSimple/Event/MapSimpleEvent.hpp"
#include "modules/events_map/MapSimpleController.hpp"

namespace events_map {

namespace {

events_core::DateTime FinishOf(const MapSimpleEvent& ev) {
    return events_core::DateTimeExt::FromUnixTimestamp(
        static_cast<std::uint32_t>(std::min<std::uint64_t>(ev.FinishDate(), 0xFFFFFFFFu)));
}

}  // namespace

// ---- curves ----

engine::AnimationCurve MapAnimationUtils::CreateCurve(float x1, float y1, float x2, float y2) {
    if (x1 == 0 && y1 == 0) {
        engine::Keyframe first{0, 0, 0, 0, 0, 0, engine::WeightedMode::None};
        engine::Keyframe second{1, 1, (1 - y2) / (1 - x2), 0, 1 - x2, 0, engine::WeightedMode::In};
        return engine::AnimationCurve({first, second});
    }
    if (x2 == 1 && y2 == 1) {
        engine::Keyframe first{0, 0, 0, y1 / x1, 0, x1, engine::WeightedMode::Out};
        engine::Keyframe second{1, 1, 0, 0, 0, 0, engine::WeightedMode::None};
        return engine::AnimationCurve({first, second});
    }
    return engine::AnimationCurve(engine::CubicBezier(x1, y1, x2, y2));
}

// ---- countdown ----

void MapSimpleEventScreenTimer::Initialize(std::shared_ptr<MapSimpleEvent> ev, MapSimpleController* controller) {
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
    if (!_timerData) return;
    if (auto* host = events_core::EventsTimerBehaviour::Existing()) host->StopTimer(_timerData);
    _timerData.reset();
}

void MapSimpleEventScreenTimer::ConfigureTimers() {
    auto ev = _ev.lock();
    if (!ev) return;
    ClearHostTimer();
    const auto finish = FinishOf(*ev);
    if (core::QTime::Now() > finish) {
        if (auto* timer = _timer.Get()) timer->StopTimer(true);
        return;
    }
    if (auto* timer = _timer.Get()) timer->StartTimer(finish, false);
    std::weak_ptr<bool> alive = alive_;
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
    _timerData.reset();
    if (auto* timer = _timer.Get()) timer->StopTimer(true);
}

void MapSimpleEventScreenTimer::OnDestroy() {
    *alive_ = false;
    InternalUnsubscribe();
    if (auto* timer = _timer.Get()) timer->StopTimer(false);
    ClearHostTimer();
}

// ---- fader ----

void MapEventScreenFader::PrepareCurves() {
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
    if (useFader) SetAlpha(1);
    if (auto* cover = _fadeObj.Get()) cover->SetActive(useFader);
}

void MapEventScreenFader::KillTween() {
    if (_tween.IsActive()) _tween.Kill();
    _tween = nullptr;
}

void MapEventScreenFader::LaunchHide(std::function<void()> onDone) {
    KillTween();
    PrepareToHide(true);
    auto* graphic = _fadeGraphic.Get();
    if (!graphic) {
        if (auto* cover = _fadeObj.Get()) cover->SetActive(false);
        if (onDone) onDone();
        return;
    }
    _tween = engine::DOFade(graphic, 0, _hideFadeDuration).SetEase(_hideEase).OnComplete([this, onDone] {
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
    if (!graphic) {
        if (onDone) onDone();
        return;
    }
    _tween = engine::DOFade(graphic, 1, _showFadeDuration).SetEase(_showEase).OnComplete([this, onDone] {
        _tween = nullptr;
        if (onDone) onDone();
    });
}

void MapEventScreenFader::OnDestroy() { KillTween(); }

// ---- top cover ----

void MapEventScreenTopCover::ConfigureCoverSize() {
    ++layouts_;
    auto* cover = _coverRt.Get();
    if (!cover) return;
    const float inset = _safeArea ? _safeArea->TopSafeAreaSize() : 0;
    cover->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, _constSize + inset);
}

// ---- screen ----

SubControllerUi* MapSimpleEventScreenVc::Ui() const {
    return _controller ? dynamic_cast<SubControllerUi*>(&_controller->Ui()) : nullptr;
}

void MapSimpleEventScreenVc::Click() const {
    if (!_controller) return;
    if (auto* sounds = dynamic_cast<MapCommonSubControllerSounds*>(&_controller->Sounds())) sounds->SoundClick();
}

void MapSimpleEventScreenVc::OnInit() { _controller = MapSimpleController::Instance(); }

void MapSimpleEventScreenVc::Open(MapSimpleEventScreenSettings settings) {
    _settings = std::move(settings);
    const auto& ev = _settings.Ev;
    if (!ev) return;
    ev->StateController().SetIsOpen(true);
    if (auto* timer = _timer.Get()) timer->Initialize(ev, _controller);
    if (auto* colors = _themedColors.Get()) colors->Initialize(MapSimpleController::EventTypeIdConst, ev->EventId());
    auto* texts = _controller ? dynamic_cast<SubControllerLocalization*>(&_controller->Localization()) : nullptr;
    if (texts && _title)
        if (auto title = texts->GetTitle(ev->EventId())) _title->SetText(*title);
    if (texts && _playText)
        if (auto play = texts->GetTranslation(ev->EventId(), "um_map_simple_banner_play", true, false))
            _playText->SetText(*play);
}

void MapSimpleEventScreenVc::StopRoutine(engine::RoutineHandle& handle) {
    if (handle.IsRunning())
        if (auto* host = core::RoutineManager::Instance()) host->StopCor(handle);
    handle = {};
}

void MapSimpleEventScreenVc::ShowProgress() {
    const auto& ev = _settings.Ev;
    if (!ev) return;
    auto& progress = ev->Progress();
    const bool stageChange = progress.IsUnwatchedStageChange();
    const bool reward = progress.IsUnwatchedReward();
    const bool award = progress.IsUnwatchedAward();
    if (!stageChange && !reward && !award && progress.ProgressHasUnwatchedStep()) progress.ApplyWatchedStep();
    std::uint32_t global = progress.CurrentLevelIndexGlobal();
    if (auto* text = _levelText.Get()) {
        const std::uint32_t total = progress.LevelsTotal();
        const std::uint32_t shown = std::min(global + 1, std::max(total, 1u));
        text->SetText(std::to_string(shown) + " / " + std::to_string(total));
    }
    if (auto* play = _playButton.Get())
        play->gameObject()->SetActive(!progress.IsComplete() && ev->GeneralState() == MapSimpleGeneralState::Active);
    // The step the player has not seen yet: its animation belongs to the map, whose rewards
    // popup follows at once here.
    if (stageChange || award || reward) OnAnimationDone();
}

void MapSimpleEventScreenVc::OnAnimationDone() {
    if (const auto& ev = _settings.Ev) ev->ShowRewardsPopup(nullptr);
}

void MapSimpleEventScreenVc::ShowLogic(ui::Action onComplete) {
    const auto ev = _settings.Ev;
    if (auto* fader = _fader.Get()) fader->PrepareToHide(_settings.WithFade);
    if (ev) {
        ev->Onboarding().OpenEventScreen();
        MapSimpleAnalytics::OnScreenShow(ev->MetaData(), _settings.Placement);
    }
    AbstractWindowViewController::ShowLogic(nullptr);
    if (auto* localization = Localization()) ApplyLocalization(localization->GetLanguageCode());
    if (auto* timer = _timer.Get()) timer->OnShow();
    if (auto* safe = _safeContent.Get()) safe->Apply(true);
    if (auto* cover = _topCover.Get()) cover->Show();
    ShowProgress();
    if (ev && _controller && !ev->MetaData().HasFlag(MapSimpleEventFlags::ScreenShown)) {
        ev->MetaData().Flags |= MapSimpleEventFlags::ScreenShown;
        _controller->CommonData().SaveCommon();
    }
    if (_settings.WithFade)
        if (auto* fader = _fader.Get()) fader->LaunchHide(nullptr);
    if (_controller && _controller->CommonData().IsInitialized() &&
        !_controller->CommonData().HasFlag(MapSimpleCommonFlags::TutorialShown)) {
        _isWaitTutorial = true;
        if (auto* host = core::RoutineManager::Instance()) tutorialRoutine_ = host->StartCor(TutorialRoutine());
    }
    if (onComplete) onComplete();
}

engine::Routine MapSimpleEventScreenVc::TutorialRoutine() {
    const float delay = _settings.Asset ? _settings.Asset->TutorialDelay : 0.3f;
    co_await engine::WaitSeconds(delay);
    _isWaitTutorial = false;
    tutorialRoutine_ = {};
    if (_controller) {
        auto& common = _controller->CommonData();
        common.SetFlagsEnum(common.FlagsEnum() | MapSimpleCommonFlags::TutorialShown);
        common.SaveCommon();
    }
    auto* ui = Ui();
    const bool opened = ui && _settings.Ev && ui->OpenTutorialPopup(*_settings.Ev, 0, nullptr, true);
    if (!opened) OnSubscribe();
}

void MapSimpleEventScreenVc::HideLogic(ui::Action onComplete) {
    if (auto* timer = _timer.Get()) timer->OnHide();
    if (_settings.Ev) _settings.Ev->StateController().SetIsOpen(false);
    auto* fader = _fader.Get();
    if (_settings.WithFade && fader) {
        fader->LaunchShow([this, onComplete] { AbstractWindowViewController::HideLogic(onComplete); });
        return;
    }
    AbstractWindowViewController::HideLogic(std::move(onComplete));
}

void MapSimpleEventScreenVc::OnSubscribe() {
    if (_isWaitTutorial || subscribed_) return;
    subscribed_ = true;
    if (auto* back = _backButton.Get()) backToken_ = back->onClick.Add([this] { OnBack(); });
    if (auto* info = _infoButton.Get()) infoToken_ = info->onClick.Add([this] { OnInfo(); });
    if (auto* play = _playButton.Get()) {
        playToken_ = play->onClick.Add([this] {
            const auto& ev = _settings.Ev;
            if (!ev) return;
            auto& progress = ev->Progress();
            OnPlayRequest(progress.CurrentLevelIndexGlobal(), progress.CurrentStageIndex(),
                          progress.CurrentLevelIndexLocal(), engine::RectTransform::Of(_playButton->transform()));
        });
    }
    if (auto* manager = Manager()) manager->SetOnEscape([this] { OnBack(); });
}

void MapSimpleEventScreenVc::OnUnsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    if (auto* back = _backButton.Get()) back->onClick.Remove(backToken_);
    if (auto* info = _infoButton.Get()) info->onClick.Remove(infoToken_);
    if (auto* play = _playButton.Get()) play->onClick.Remove(playToken_);
    if (auto* manager = Manager()) manager->SetOnEscape(nullptr);
}

void MapSimpleEventScreenVc::OnBack() {
    Click();
    if (_settings.Ev) MapSimpleAnalytics::OnScreenAction(_settings.Ev->MetaData(), "back");
    auto* ui = Ui();
    if (!ui) return;
    if (_settings.IsFromWinScreen) ui->ReturnToWinScreen();
    else ui->OpenStartScreen();
}

void MapSimpleEventScreenVc::OnInfo() {
    Click();
    if (!_settings.Ev) return;
    MapSimpleAnalytics::OnScreenAction(_settings.Ev->MetaData(), "tutorial");
    if (auto* ui = Ui()) (void)ui->OpenTutorialPopup(*_settings.Ev, 0, nullptr, true);
}

void MapSimpleEventScreenVc::OnPlayRequest(std::uint32_t, std::uint32_t, std::uint32_t, engine::RectTransform* rt) {
    Click();
    if (!_settings.Ev) return;
    MapSimpleAnalytics::OnScreenAction(_settings.Ev->MetaData(), "play");
    _settings.Ev->RequestStartLevel(engine::Ref<engine::RectTransform>(rt));
}

void MapSimpleEventScreenVc::OnOrientationChanged(ui::ZellScreenOrientation orientation) {
    AbstractWindowViewController::OnOrientationChanged(orientation);
    StopRoutine(rotationRoutine_);
    if (auto* host = core::RoutineManager::Instance()) rotationRoutine_ = host->StartCor(RotationRoutine());
}

engine::Routine MapSimpleEventScreenVc::RotationRoutine() {
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    ++relayouts_;
    if (auto* cover = _topCover.Get()) cover->OnOrientationChanged();
    rotationRoutine_ = {};
}

void MapSimpleEventScreenVc::OnDestroy() {
    if (_settings.Ev) _settings.Ev->StateController().SetIsOpen(false);
    _settings = {};
    StopRoutine(tutorialRoutine_);
    StopRoutine(rotationRoutine_);
    AbstractWindowViewController::OnDestroy();
    (void)engine::Resources::UnloadUnusedAssets();
}

}  // namespace events_map
