/*
 * Declares the views that a scrolling map takes from a pool: levels, path nodes, background
 * objects, stage bridges and the pieces at both ends. A pooled view is set up through Initialize
 * where it has one, then goes through PooledActivate and PooledDeactivate each time a record
 * enters and leaves the window. A stage bridge combines a locker and a pair of clouds, and a level
 * combines a button with a badge and a progress bar. Lasting state such as a level's state sits in
 * the shared record, while the view holds only what it currently displays.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/events_map/MapCommon/MapPooledData.hpp"

namespace engine {
class AspectRatioFitter;
}  // namespace engine
namespace uielements {
class UIGradient;
}  // namespace uielements

namespace events_map {

// The pool activates a view with a layout record and deactivates it when the record leaves
// the window; a view keeps nothing of a record past its deactivation.
template <class TData>
class IMapPooledItem {
public:
    // Virtual so that a view can be destroyed through the interface: the concrete views inherit it
    // beside engine::Component, as a further base.
    virtual ~IMapPooledItem() = default;
    // The record comes by shared_ptr, so an active view can keep it alive without owning it alone,
    // and a change made to the record elsewhere is visible to the view.
    virtual void PooledActivate(std::shared_ptr<TData> data) = 0;
    virtual void PooledDeactivate() = 0;
};

// A view with a one-time setup, run when the pool creates it.
template <class TData, class TSetup>
class IMapPooledItemInitialized : public IMapPooledItem<TData> {
public:
    // The setup arrives by const reference, so a view that needs it after the call has to copy it,
    // as MapBackgroundObjectPooledVc does with its bool.
    virtual void Initialize(const TSetup& setup) = 0;
};

struct RectTransformExt {
    static void SetAnchoredPositionY(engine::RectTransform* rt, float y);
};

// ---- level -----------------------------------------------------------------------------------

class MapLevelPooledBadgeController : public engine::Component {
public:
    engine::Ref<engine::GameObject> _badge, _icon, _shadow;
    engine::Ref<engine::RectTransform> _rt;

    // Copies the settings, so the caller's object need not outlive the badge; until this runs,
    // _settings holds default-constructed values.
    void Initialize(const MapLevelPooledBadgeSettings& settings) { _settings = settings; }
    void PooledActivate(const MapSprite& sprite, bool isShow);
    // onDone is empty by default, and calling an empty std::function throws
    // std::bad_function_call, so it has to be tested before use.
    void SetState(bool isShow, bool isAnimated, std::function<void()> onDone = nullptr);
    void PooledDeactivate();
    bool IsShown() const { return _isShow; }

protected:
    void OnDestroy() override;

private:
    engine::Image* MakeImage(engine::GameObject* on);

    MapLevelPooledBadgeSettings _settings;
    engine::Ref<engine::Image> _badgeImage;
    engine::Sequence _sequence;
    // False from the start, so IsShown reports a badge that was never activated as hidden.
    bool _isShow = false;
};

class MapLevelPooledProgressBar : public engine::Component {
public:
    static constexpr float _VisualProgressLimit = 0.975f;

    engine::Ref<engine::Image> _background, _loadingBar;
    engine::Ref<engine::RectTransform> _dotStatic, _dotDynamic;

    void Initialize();
    void SetProgress(float value);
    void SetActive(bool isActive);
    void SetColor(engine::Color color, bool isFront);
    float GetAngle(float value) const;

private:
    bool _isClockwise = true;
    int _origin = 0;
    float _startAngle = 0;
};

class MapLevelPooledVc;

// The parts of a level view that its looks switch on, off and fill; made once per view.
struct MapLevelPooledStateConfiguratorData {
    // The text and both inner images are reached through functions, not references, so that a look
    // without them need not create them. Content is a direct reference because that image is
    // already part of the view.
    std::function<engine::Label*()> GetOrCreateText;
    std::function<void()> DisableText;
    engine::Ref<engine::Image> Content;
    std::function<engine::Image*()> GetOrCreateInner;
    std::function<void()> DisableInner;
    std::function<engine::Image*()> GetOrCreateInnerSub;
    std::function<void()> DisableInnerSub;
    std::string TextData;
};

// Has no state of its own: what it works on comes in through the arguments. The data is passed as
// non-const because calling its functions may create or disable parts of the view.
struct MapLevelPooledStateConfigurator {
    static void Configure(const MapLevelPooledStateConfiguratorSettings& settings,
                          MapLevelPooledStateConfiguratorData& data);
};

// The level's state is held twice, in the shared record and in this view. The completion
// animations in MapScrollContentPooled write the record's state first and then call ApplyState,
// which takes no state argument; keep that order when adding a new transition.
class MapLevelPooledVc : public engine::Component,
                         public IMapPooledItemInitialized<MapLevelPooledData, MapLevelPooledSettingsCommon>,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler {
public:
    engine::Ref<engine::RectTransform> _rt;
    engine::Ref<MapLevelPooledBadgeController> _badge;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Image> _contentImage;
    engine::Ref<engine::RectTransform> _statesParent;
    engine::Ref<MapLevelPooledProgressBar> _progressBar;
    engine::Ref<engine::RectTransform> _textParent, _innerImageHolder, _innerSubImageHolder;

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void Initialize(const MapLevelPooledSettingsCommon& settings) override;
    void PooledActivate(std::shared_ptr<MapLevelPooledData> data) override;
    void PooledDeactivate() override;

    void SetState(MapLevelStateType stateType, bool isAnimated, std::function<void()> onAnimationCallback = nullptr);
    void ApplyState(bool animated, std::function<void()> onDone = nullptr);

    // The view's own state, which can lag behind the record's between a write to the record and
    // the following ApplyState.
    MapLevelStateType State() const { return _state; }
    const std::shared_ptr<MapLevelPooledData>& Data() const { return _data; }
    bool IsPulsing() const { return _pulseTween.IsActive(); }
    // Null while the label has not been created, so callers have to test it.
    engine::Label* Text() const { return _textInstance.Get(); }

protected:
    void OnDestroy() override;

private:
    void Place();
    void OnClick();
    void KillPulse();

    engine::Ref<engine::Image> _innerImage, _innerSubImage;
    engine::Ref<engine::Label> _textInstance;
    bool _isInitialized = false;
    std::shared_ptr<const MapLevelPooledSettingsCommon> _settings;
    std::shared_ptr<MapLevelPooledData> _data;
    // Hidden is what State reports until a state has been set.
    MapLevelStateType _state = MapLevelStateType::Hidden;
    engine::Tween _pulseTween;
    MapLevelPooledStateConfiguratorData _configuratorData;
    base::EventToken clickToken_;
};

// ---- path, decorations -----------------------------------------------------------------------

class MapNodePooledVc : public engine::Component, public IMapPooledItemInitialized<MapNodePooledData, engine::Color> {
public:
    engine::Ref<engine::RectTransform> _rt;
    std::vector<engine::Ref<engine::Image>> _mapPathImages;

    // The colour arrives quantized to 8 bits a channel.
    void Initialize(const engine::Color& pathColor) override;
    void PooledActivate(std::shared_ptr<MapNodePooledData> data) override;
    // Empty because the class has no field for the record, so there is nothing to let go of when
    // it leaves the window.
    void PooledDeactivate() override {}
};

// Unlike the path nodes, this view stores its record while active. A rotation reaches visible
// views through OnRotate without a trip through the pool, so the record has to be at hand to work
// out the place again.
class MapBackgroundObjectPooledVc : public engine::Component,
                                    public IMapPooledItemInitialized<MapBackgroundObjectPooledData, bool> {
public:
    engine::Ref<engine::RectTransform> _rt;
    engine::Ref<engine::Image> _img;

    void Initialize(const bool& isTablet) override { _isTablet = isTablet; }
    void PooledActivate(std::shared_ptr<MapBackgroundObjectPooledData> data) override;
    // Not part of the interface, so it can be reached only through the concrete type; it lets the
    // caller supply the orientation along with the record.
    void PooledActivate(std::shared_ptr<MapBackgroundObjectPooledData> data, bool isLandscape);
    void PooledDeactivate() override;
    void ConfigurePosition(bool isForce);
    void OnRotate(bool isLandscape);

protected:
    // Destruction takes the same way out as leaving the window. A view destroyed while it rests in
    // the pool is therefore deactivated a second time, so PooledDeactivate has to tolerate having
    // no record.
    void OnDestroy() override { PooledDeactivate(); }

private:
    bool _isTablet = false, _isLandscape = false;
    std::shared_ptr<MapBackgroundObjectPooledData> _data;
};

class MapObjectBeforeStartPooledVc : public engine::Component, public IMapPooledItem<MapObjectBeforeStartPooledData> {
public:
    engine::Ref<engine::RectTransform> _rt;
    engine::Ref<engine::Image> _imageTop, _imageBottom;

    void PooledActivate(std::shared_ptr<MapObjectBeforeStartPooledData> data) override;
    void PooledDeactivate() override {}
};

class MapObjectAfterFinishPooledVc : public engine::Component, public IMapPooledItem<MapObjectAfterFinishPooledData> {
public:
    engine::Ref<engine::RectTransform> _rt;

    // The record is ignored and nothing is stored. Anything that differs between maps, such as the
    // place, has to be set from outside through _rt.
    void PooledActivate(std::shared_ptr<MapObjectAfterFinishPooledData>) override {}
    void PooledDeactivate() override {}
};

// ---- stage bridge ----------------------------------------------------------------------------

enum class LockerAnimationState : std::int32_t { None = 0, Start = 1, ArcY = 2, ArcX = 3, Alpha = 4 };
// Animation stands beside the two resting states so that a SetState call arriving in the middle of
// an unlock can be recognised and ignored.
enum class LockerState : std::int32_t { None = 0, Locked = 1, Unlocked = 2, Animation = 3 };
// Steps passed to the callback of MapStageBridgePooledVc::SetState. The scroll animator starts its
// scroll on LockerUnlock, or on LockerDone if no scroll has started by then; Start and Done do not
// start it.
enum class StageBridgeAnimationState : std::int32_t { None = 0, Start = 1, LockerUnlock = 2, LockerDone = 3, Done = 4 };

class MapStageBridgePooledLocker : public engine::Component {
public:
    engine::Ref<engine::Label> _lockerText;
    engine::Ref<engine::CanvasGroup> _lockerCG;
    engine::Ref<engine::RectTransform> _lockerArc;

    void Initialize(const MapStageBridgePooledLockerSettings& settings) { _settings = settings; }
    void PooledActivate(bool isUnlocked, const std::string& text);
    // Ignored, calling nothing, while the locker animates.
    void SetState(bool isUnlocked, bool isAnimated, std::function<void(LockerAnimationState)> onAnimationStep = nullptr,
                  std::function<void()> onAnimationDone = nullptr);
    LockerState State() const { return _state; }

protected:
    void OnDestroy() override;

private:
    void Report(LockerAnimationState step);

    MapStageBridgePooledLockerSettings _settings;
    // Both callbacks are kept as members because an animated change goes on after SetState has
    // returned.
    std::function<void()> _onAnimationDone;
    std::function<void(LockerAnimationState)> _onAnimationStep;
    LockerState _state = LockerState::None;
    engine::Sequence _sequence;
};

class MapStageBridgePooledClouds : public engine::Component {
public:
    enum class ViewState : std::int32_t { None = 0, Locked = 1, Mid = 2, Unlocked = 3 };

    engine::Ref<engine::RectTransform> _cloudsLeft, _cloudsRight;
    std::vector<engine::Ref<engine::Image>> _transparentClouds, _solidClouds;

    void Initialize(const MapStageBridgePooledCloudsSettings& settings, bool isTablet);
    // Only stores the flag: this call by itself moves no cloud.
    void SetUnlocked(bool isUnlocked) { _isUnlocked = isUnlocked; }
    void ApplyScrollRectValues(float viewHeight, float contentHeight, float selfPoint, bool isLandscape);
    void SetPercent(float percent, bool animated);
    void Deactivate();

    // The left cloud's x (the right one stands mirrored).
    float Position() const;
    ViewState State() const { return _viewState; }
    float TopPercent() const { return _topPercent; }
    float BottomPercent() const { return _bottomPercent; }

protected:
    void OnDestroy() override {
        // A running move has to end with the component, or it would go on driving the clouds'
        // transforms after the owner is gone.
        if (_moveSequence) _moveSequence.Kill();
    }

private:
    void SelectDeviceValues();
    void MoveTo(float position, float duration, bool animated);
    void SetX(float position);

    MapStageBridgePooledCloudsSettings _settings;
    bool _isUnlocked = false, _isTablet = false, _isLandscape = false;
    float _unlockedPos = 0, _percentScreenTop = 0, _percentScreenBottom = 1;
    float _topPercent = 0, _bottomPercent = 0;
    ViewState _viewState = ViewState::None;
    engine::Sequence _moveSequence;
};

class MapStageBridgePooledVc
    : public engine::Component,
      public IMapPooledItemInitialized<MapStageBridgePooledData, MapStageBridgePooledSettings> {
public:
    engine::Ref<engine::RectTransform> _rt;
    engine::Ref<MapStageBridgePooledLocker> _lockerController;
    engine::Ref<MapStageBridgePooledClouds> _cloudsController;

    void Initialize(const MapStageBridgePooledSettings& settings) override;
    void PooledActivate(std::shared_ptr<MapStageBridgePooledData> data) override;
    void PooledDeactivate() override;
    void SetState(bool isUnlocked, bool animated,
                  std::function<void(StageBridgeAnimationState)> onAnimationStateChanged = nullptr);
    // The controller calls this right after it takes a bridge from the pool and again after a
    // rotation, so the sizes are known before the next scroll event brings a SetPercent.
    void ApplyScrollRectValues(float viewHeight, float contentHeight, bool isLandscape);
    void SetPercent(float percent, bool animated);
    // SetPercent with the animation fixed on, in a shape that fits a callback taking a single
    // float.
    void SetPercentAnimated(float percent) { SetPercent(percent, true); }
    const std::shared_ptr<MapStageBridgePooledData>& Data() const { return _data; }

private:
    void Report(StageBridgeAnimationState state);

    std::shared_ptr<MapStageBridgePooledData> _data;
    // Room for one callback only, so two animated changes cannot both report; the scroll animator
    // refuses a second unlock while one is playing.
    std::function<void(StageBridgeAnimationState)> _onAnimationStateChanged;
};

// ---- the map's full-size background ----------------------------------------------------------

class MapBackgroundController : public engine::Component {
public:
    engine::Ref<engine::RectTransform> _viewRt, _contentRt, _selfRt;
    engine::Ref<engine::Image> _backColor;
    engine::Ref<uielements::UIGradient> _gradient;
    engine::Ref<engine::Image> _backImage;
    engine::Ref<engine::AspectRatioFitter> _backImageRatioFitter;
    engine::Ref<engine::RectTransform> _applicationsParent;

    void Setup(const MapEventVisualSettingsAsset& settings);
    // Called after the content and holder heights have been set, both on the first show and after
    // a rotation, so it can measure the new sizes. Setup comes before it.
    void AfterMapBuilt();
    MapType Type() const { return _mapType; }

protected:
    void OnDestroy() override;

private:
    engine::Ref<engine::GameObject> _application;
    // Type returns this default until something else is chosen, so read it after Setup.
    MapType _mapType = MapType::WithBackObjects;
};

}  // namespace events_map
