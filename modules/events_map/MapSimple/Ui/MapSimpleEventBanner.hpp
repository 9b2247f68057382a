#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/events_core/Core/_CommonSubmodules/Timers/EventsTimerBehaviour.hpp"
#include "modules/events_core/Ui/Banner/EventBannerBase.hpp"
#include "modules/events_core/Ui/Common/Components/CommonUiTimer.hpp"
#include "modules/events_core/Ui/Common/Popups/CommonFinishPopupVc.hpp"
#include "modules/events_core/Ui/Themes/CommonEventsThemedLists.hpp"
#include "modules/uielements/UI/Gradients/UIGradient.hpp"

namespace events_core {
class CommonEventThemesController;
}

namespace events_map {

class MapSimpleController;
class MapSimpleEvent;

// Two theme colours of one event on a vertical gradient, kept in step with the event's themes.
class MapSimpleEventBannerGradient : public engine::Component {
public:
    engine::Ref<uielements::UIGradient> _gradient;
    std::string _colorKeyTop;
    std::string _colorKeyBottom;

    void Configure(MapSimpleController* controller, std::uint32_t eventId);
    void SetColors();

protected:
    void OnDestroy() override;

private:
    MapSimpleController* _controller = nullptr;
    std::uint32_t _eventId = 0;
    base::ScopedConnection _isSubscribed;
};

// The banner's play or done button, sized to its text.
class MapSimpleEventBannerButton : public engine::Component {
public:
    engine::Ref<engine::RectTransform> _parentRt;
    engine::Ref<engine::RectTransform> _selfRt;
    engine::Ref<engine::RectTransform> _contentRt;
    engine::Ref<engine::Image> _background;
    engine::Ref<engine::Label> _text;
    engine::Vector2 _sideOffsetsWithIcon{6, 8};
    engine::Vector2 _sideOffsetsWithText{8, 8};
    float _minButtonSize = 72;
    float _minButtonIndent = 16;

    void Initialize(MapSimpleController* controller, MapSimpleEvent* ev);
    void SetButtonState(bool isCompleted);
    // False, changing nothing, when another attempt may be made and the button does not fit.
    bool ConfigureButtonSize(bool withIcon, bool canUseAnotherAttempt);

private:
    void SetButtonCompleted();
    void SetButtonPlay();
    void SetTextColor(const char* key);

    MapSimpleController* _controller = nullptr;
    MapSimpleEvent* _ev = nullptr;
    std::uint32_t _eventId = 0;
};

// The banner of any map event: stretched over its slot, its themed parts bound to the event.
class MapEventBannerBase : public events_core::EventBannerBase {
public:
    engine::Ref<engine::RectTransform> _rt;
    engine::Ref<engine::Button> _button;
    engine::Ref<events_core::CommonUiTimer> _timer;
    engine::Ref<engine::Label> _title;
    engine::Ref<events_core::CommonEventsThemedColorList> _themedColors;

    using EventBannerBase::Configure;
    void Configure(std::shared_ptr<events_core::IBannerHolder> bannerHolder, std::uint32_t eventId,
                   std::uint32_t typeId);
};

// The map event's banner in the main menu: a countdown, a play or done button over the event's
// gradient, and a tap that opens the map screen.
class MapSimpleEventBanner : public MapEventBannerBase {
public:
    engine::Ref<MapSimpleEventBannerGradient> _background;
    engine::Ref<MapSimpleEventBannerButton> _configuratorButton;

    void Configure(std::shared_ptr<events_core::IBannerHolder> bannerHolder, std::uint32_t eventId) override;
    void OnFocusChanged(bool isFocus) override;
    void Show(std::function<void()> onDone) override;
    void Hide(std::function<void()> onDone) override;

    void OnClick();
    bool IsTimerShown() const;

protected:
    void OnSubscribe() override;
    void OnUnsubscribe() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ConfigureTimers();
    void TimerElapsed();
    void OnEventStateChanged();
    void ClearHostTimer();
    std::shared_ptr<MapSimpleEvent> Event() const;

    MapSimpleController* _controller = nullptr;
    std::weak_ptr<MapSimpleEvent> _event;
    events_core::EventsTimerBehaviour::Timer _timerData;
    base::ScopedConnection _isInternalSubscribed;
    base::EventToken _clickToken{};
    bool _isSubscribed = false;
    // Between Show and Hide: the carousel may show the banner while its slot is still inactive,
    // and deactivating a slot stops its countdown, so the countdown starts again on activation.
    bool shown_ = false;
    // Set on activation: the countdown's own object is active only once the activation has
    // reached it, so the start waits for the next update.
    bool startOnUpdate_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The base of the map's finish popup content: a gradient in two theme colours.
class MapFinishPopupContentBase : public events_core::CommonFinishPopupContent {
public:
    float _height = 156;
    engine::Ref<uielements::UIGradient> _gradient;
    std::string _colorKeyTop;
    std::string _colorKeyBottom;

    float ShowAndGetHeight() override;

protected:
    virtual std::pair<events_core::CommonEventThemesController*, std::uint32_t> GetThemes() = 0;
    void SetColors();
};

class MapSimpleFinishContent : public MapFinishPopupContentBase {
protected:
    std::pair<events_core::CommonEventThemesController*, std::uint32_t> GetThemes() override;
};

}  // namespace events_map
