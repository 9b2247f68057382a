#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/tween/AnimationCurve.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/events_core/Core/_CommonSubmodules/Timers/EventsTimerBehaviour.hpp"
#include "modules/events_core/Ui/Common/Components/CommonUiTimer.hpp"
#include "modules/events_core/Ui/Themes/CommonEventsThemedLists.hpp"
#include "modules/events_map/MapCommon/MapScrollPooled.hpp"
#include "modules/events_map/MapSimple/Ui/MapSimpleUiControllers.hpp"
#include "modules/ui/Implementation/AbstractWindowViewController.hpp"
#include "modules/ui/Utils/SafeArea.hpp"

namespace events_map {

class MapSimpleController;
class MapSimpleEvent;

struct MapAnimationUtils {
    MapAnimationUtils() = delete;
    // A two-key curve from (0, 0) to (1, 1) along the cubic Bézier with those control points.
    static engine::AnimationCurve CreateCurve(float x1, float y1, float x2, float y2);
    static engine::AnimationCurve CreateCurve(const std::array<float, 4>& vec) {
        return CreateCurve(vec[0], vec[1], vec[2], vec[3]);
    }
};

// The map screen's countdown to the event's end.
class MapSimpleEventScreenTimer : public engine::Component {
public:
    engine::Ref<events_core::CommonUiTimer> _timer;

    void Initialize(std::shared_ptr<MapSimpleEvent> ev, MapSimpleController* controller);
    void InternalSubscribe();
    void InternalUnsubscribe();
    void ConfigureTimers();
    void OnShow();
    void OnHide();
    void ManualHide();
    bool IsShown() const;

protected:
    void OnDestroy() override;

private:
    void OnEventStateChanged();
    void TimerElapsed();
    void ClearHostTimer();

    std::weak_ptr<MapSimpleEvent> _ev;
    MapSimpleController* _controller = nullptr;
    events_core::EventsTimerBehaviour::Timer _timerData;
    base::ScopedConnection stateChanged_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The full-screen cover the map screen fades through.
class MapEventScreenFader : public engine::Component {
public:
    engine::Ref<engine::GameObject> _fadeObj;
    engine::Ref<engine::Graphic> _fadeGraphic;
    float _hideFadeDuration = 0.2f;
    std::array<float, 4> _hideFadeEase{0.25f, 0.1f, 0.25f, 1};
    float _showFadeDuration = 0.1f;
    std::array<float, 4> _showFadeEase{0.25f, 0.1f, 0.25f, 1};

    void PrepareCurves();
    void PrepareToHide(bool useFader);
    void LaunchHide(std::function<void()> onDone);
    void LaunchShow(std::function<void()> onDone);
    bool IsCoverActive() const { return _fadeObj && _fadeObj->activeSelf(); }

protected:
    void OnDestroy() override;

private:
    void SetAlpha(float alpha);
    void KillTween();

    engine::AnimationCurve _hideEase;
    engine::AnimationCurve _showEase;
    engine::Tween _tween;
};

// The strip behind the status bar: a constant height plus the safe area's top inset.
class MapEventScreenTopCover : public engine::Component {
public:
    engine::Ref<engine::RectTransform> _coverRt;
    engine::Ref<ui::SafeAreaContent> _safeArea;
    float _constSize = 44;

    void Show() { ConfigureCoverSize(); }
    void OnOrientationChanged() { ConfigureCoverSize(); }
    void ConfigureCoverSize();
    int LayoutCount() const { return layouts_; }

private:
    int layouts_ = 0;
};

// The page of one map event: title, countdown, info and back buttons and the map of its stages.
class MapSimpleEventScreenVc : public ui::AbstractWindowViewController,
                               public virtual ui::IOpen<MapSimpleEventScreenSettings> {
public:
    static constexpr const char* ScreenIdName = "map_simple_event_screen";

    engine::Ref<engine::Button> _backButton;
    engine::Ref<engine::Button> _infoButton;
    engine::Ref<engine::Label> _title;
    engine::Ref<MapSimpleEventScreenTimer> _timer;
    engine::Ref<MapEventScreenFader> _fader;
    engine::Ref<MapEventScreenTopCover> _topCover;
    // The map is built under this area when the screen shows.
    engine::Ref<engine::RectTransform> _mapArea;
    engine::Ref<MapScrollContentPooled> _map;
    engine::Ref<ui::SafeAreaContent> _safeContent;
    engine::Ref<events_core::CommonEventsThemedColorList> _themedColors;

    std::string ScreenId() const override { return ScreenIdName; }
    void Open(MapSimpleEventScreenSettings settings) override;

    void OnBack();
    void OnInfo();
    void OnPlayRequest(std::uint32_t globalIndex, std::uint32_t stageIndex, std::uint32_t localIndex,
                       engine::RectTransform* rt);

    const MapSimpleEventScreenSettings& Settings() const { return _settings; }
    bool IsWaitTutorial() const { return _isWaitTutorial; }
    // How many times the map was laid out again after a turn.
    int RelayoutCount() const { return relayouts_; }
    // True while the map plays the step the player came back with; its levels take no taps then.
    bool IsMapAnimating() const { return mapAnimating_; }
    // The map's view of the event's current level, when it is laid out.
    MapLevelPooledVc* CurrentLevelView() const;

protected:
    void OnInit() override;
    void OnSubscribe() override;
    void OnUnsubscribe() override;
    void ShowLogic(ui::Action onComplete) override;
    void HideLogic(ui::Action onComplete) override;
    void OnOrientationChanged(ui::ZellScreenOrientation orientation) override;
    void OnDestroy() override;

private:
    engine::Routine TutorialRoutine();
    engine::Routine RotationRoutine();
    // The map step the player has not watched yet, played from how the map stood before it.
    struct PendingStep {
        enum class Kind { None, Level, Stage, Finish } kind = Kind::None;
        std::uint32_t global = 0, stage = 0;
    };
    // False when the map cannot be built; the failure is reported and the screen leaves.
    bool BuildMap();
    void PlayPendingStep();
    void LeaveForStartScreen();
    engine::Routine LeaveRoutine();
    void SubscribeMap();
    void ShowProgress();
    void OnAnimationDone();
    void Click() const;
    SubControllerUi* Ui() const;
    void StopRoutine(engine::RoutineHandle& handle);

    MapSimpleController* _controller = nullptr;
    MapSimpleEventScreenSettings _settings;
    bool _isWaitTutorial = false;
    bool subscribed_ = false;
    engine::RoutineHandle tutorialRoutine_;
    engine::RoutineHandle rotationRoutine_;
    engine::RoutineHandle leaveRoutine_;
    base::EventToken backToken_{}, infoToken_{};
    int relayouts_ = 0;
    PendingStep pendingStep_;
    bool mapAnimating_ = false;
    bool mapFailed_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace events_map
