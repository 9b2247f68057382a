/*
 * Declares two win-screen widgets for a preparation event and the progress bar component that one
 * of them holds. Their abstract base answers the win-screen interface from its own fields: canvas
 * group, content parent, and the show and hide events. Each final class supplies Initialize, Show,
 * Hide and the click handler, while the base offers the protected steps for shared setup and the
 * timer. State common to both, such as the controller, event id and click token, lives in the
 * base.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/events_core/Core/_CommonSubmodules/Timers/EventsTimerBehaviour.hpp"
#include "modules/events_core/Ui/Common/Components/CommonEventsLocalizedLabelText.hpp"
#include "modules/events_core/Ui/Common/Components/CommonUiTimer.hpp"
#include "modules/events_core/Ui/Themes/CommonEventsThemedLists.hpp"
#include "modules/events_core/Ui/WinScreenWidget/EventWinScreenWidgetBase.hpp"

namespace event_preparation {

// Forward declarations are enough because this header only names these types in a shared pointer
// and a raw pointer. Code that dereferences either one has to include the full definition.
class EventPreparationController;
class PreparationEvent;

// The bar of the progress widget: its filled part's width follows points of a target.
class EventPreparationWidgetProgress : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Label> _text;
    engine::Ref<engine::RectTransform> _progressBar;
    engine::Ref<engine::RectTransform> _progress;

    engine::CanvasGroup* CanvasGroup() const { return _canvasGroup.Get(); }
    int Target() const { return _target; }
    void Configure(int points, int target, const std::string& text);
    // Takes the text by value, unlike Configure, so the implementation can move it into a step
    // that runs after this call has returned.
    engine::Sequence GetSetProgressSequence(int points, float duration, std::string text);

private:
    float WidthOf(int points) const;
    // Starts at 1 rather than 0, so a ratio of points to target is defined even before Configure
    // has run.
    int _target = 1;
};

// What both widgets share: the event they show, its countdown and the button to its screen.
class EventPreparationWidgetBase : public events_core::EventWinScreenWidgetBase {
public:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::RectTransform> _contentRectTransform;
    engine::Ref<engine::Label> _title;
    engine::Ref<events_core::CommonUiTimer> _timer;
    engine::Ref<engine::Button> _actionButton;
    engine::Ref<engine::Label> _buttonText;
    std::vector<engine::Ref<events_core::CommonEventsLocalizedLabelText>> _localizedLabelTexts;
    engine::Ref<events_core::CommonEventsThemedColorList> _commonEventsThemedColorList;

    engine::CanvasGroup* Group() const override { return _canvasGroup.Get(); }
    engine::RectTransform* ContentParent() const override { return _contentRectTransform.Get(); }
    base::Event<>& OnShow() override { return onShow_; }
    base::Event<>& OnHide() override { return onHide_; }
    void Subscribe() override;
    void Unsubscribe() override;
    // Delegates to IsConfigured, so an unconfigured widget reports false to the win screen.
    bool GetWidgetStateOnShow() override { return IsConfigured(); }
    bool IsConfigured() const;
    // This class stores the controller and an event id but no event pointer. Ask for the event
    // again when it is needed instead of keeping the result, which carries no ownership.
    PreparationEvent* Event() const;
    virtual void OnWidgetClicked() = 0;

protected:
    // The shared steps of the configured case; false when unconfigured.
    bool InitializeCommon(const std::any& data);
    void ConfigureTimer();
    void StopTimer();
    void OnDestroy() override;

    // Shared ownership keeps the controller alive for as long as the widget holds this pointer.
    std::shared_ptr<EventPreparationController> _controller;
    // Stops and hides the countdown at the finish time.
    events_core::EventsTimerBehaviour::Timer _timerData;
    std::uint32_t eventId_ = 0;
    base::Event<> onShow_;
    base::Event<> onHide_;
    // Optional because the widget starts out without a token.
    std::optional<base::EventToken> clickToken_;
};

// The progress widget: the bar towards the next reward, its gift, and once a level of the event
// was completed, the bar's growth and, when that closed a reward group, the gift's flight.
class EventPreparationWidget final : public EventPreparationWidgetBase {
public:
    engine::Ref<engine::RectTransform> _giftBoxAnimationTarget;
    engine::Ref<engine::RectTransform> _actionButtonRectTransform;
    engine::Ref<engine::GameObject> _badge;
    engine::Ref<engine::Image> _giftBox;
    engine::Ref<engine::CanvasGroup> _checkbox;
    engine::Ref<EventPreparationWidgetProgress> _progress;
    engine::Ref<engine::CanvasGroup> _completed;
    engine::Ref<engine::RectTransform> _buttonTextTransform;
    engine::Ref<engine::HorizontalLayoutGroup> _buttonHorizontalLayoutGroup;
    float _maxButtonTextWidth = 160;
    float _maxButtonTextHeight = 40;

    // The payload is type-erased, so a caller that passes the wrong type is noticed at run time
    // and not by the compiler.
    void Initialize(const std::any& data) override;
    void Show() override;
    void Hide() override;
    // The promo widget has no override of this, so it keeps the inherited behaviour.
    void LaunchAnimation(ui::Action onComplete) override;
    void OnWidgetClicked() override;

    // The numbers the widget shows; read by tests.
    bool IsCompleted() const { return _isCompleted; }
    bool IsNewAwards() const { return _isNewAwards; }
    bool IsLastItem() const { return _isLastItem; }
    int ItemProgress() const { return _itemProgress; }
    int ItemTarget() const { return _itemTarget; }
    int NextItemTarget() const { return _nextItemTarget; }
    std::string GetProgressText(int points, int target) const;

protected:
    // Replaces the base version for this class, so the implementation has to call
    // EventPreparationWidgetBase::OnDestroy itself for the shared cleanup to run.
    void OnDestroy() override;

private:
    void CalculateWidgetData();
    void CalculateWidgetDataForAnimation();
    void ShowCompletedLook(bool completed);

    engine::Sequence _sequence;
    engine::Ref<engine::GameObject> flyingGift_;
    bool _isCompleted = false;
    bool _isNewAwards = false;
    bool _isLastItem = false;
    // Progress starts at 0 and both targets at 1, so a widget without calculated data reads as 0
    // of 1 and not as completed.
    int _itemProgress = 0;
    int _itemTarget = 1;
    int _nextItemTarget = 1;
};

// The promo widget: title, countdown, description and a button, sized to its texts.
class EventPreparationPromoWidget final : public EventPreparationWidgetBase {
public:
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::LayoutElement> _layoutElement;
    engine::Ref<engine::Label> _descriptionText;
    engine::Ref<engine::RectTransform> _descriptionTextRectTransform;
    engine::Ref<engine::RectTransform> _buttonRectTransform;
    engine::Ref<engine::RectTransform> _buttonTextRectTransform;
    engine::Ref<engine::Image> _backgroundGradient;
    float _minWidgetHeight = 120;
    // The two bounds describe one range, 90 to 150 by default. Keep the minimum at or below the
    // maximum when changing either.
    float _minButtonWidth = 90;
    float _maxButtonWidth = 150;
    float _distanceBetweenTextAndButton = 12;

    void Initialize(const std::any& data) override;
    void Show() override;
    void Hide() override;
    void OnWidgetClicked() override;
};

}  // namespace event_preparation
