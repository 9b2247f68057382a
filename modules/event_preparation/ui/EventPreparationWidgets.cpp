/*
 * Draws an event's entry widgets: one with a progress bar and gift box, and a promo one whose size
 * follows its text. Initialize finds the controller and stores the event's id; later calls look
 * the event up again and do nothing, or fall back to defaults, when it is gone. Show then works
 * out the numbers to display, starts the countdown and clears the event's one-time animation flag.
 * LaunchAnimation plays from the numbers Show left behind, so it has to come after it. Hide and
 * OnDestroy stop the countdown and the running sequence, whose callbacks point back at the widget.
 */
#include "modules/event_preparation/ui/EventPreparationWidgets.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/render/SpriteFactory.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/tween/Tweens.hpp"
#include "modules/core/Extensions/EngineComponentExt.hpp"
#include "modules/core/Utils/QTime.hpp"
#include "modules/event_preparation/EventPreparationController.hpp"
#include "modules/event_preparation/EventPreparationType.hpp"
#include "modules/events_core/Core/Extensions/DateTimeExt.hpp"
#include "modules/events_core/Core/_Controller/EventInitializationData.hpp"
#include "modules/events_core/Core/_SubControllers/Localization/SubControllerLocalization.hpp"
#include "modules/localization/Arabic/ArabicFixer.hpp"
#include "modules/localization/Extensions/MaskFormat.hpp"

namespace event_preparation {

namespace {


// Changes the alpha alone and keeps the tint. The graphic must not be null.
void SetAlpha(engine::Graphic* graphic, float alpha) {
    auto color = graphic->color();
    color.a = alpha;
    graphic->SetColor(color);
}

void SetActive(engine::Component* component, bool on) {
    if (component) component->gameObject()->SetActive(on);
}

// The group holding the level, or the last group when none does.
const RewardInfo* GroupOf(const SegmentBalance& segment, std::int32_t level) {
    // Null comes back for an empty list alone, so callers that have checked for that may use the
    // result directly.
    if (segment.RewardsInfo.empty()) return nullptr;
    // Takes the first group whose end reaches the level, so the groups must be in ascending order.
    // With groups 0-2 and 3-6, level 3 gives the second; level 7 is past both and gives the last.
    for (const auto& group : segment.RewardsInfo)
        if (group.LevelIndexTo >= level) return &group;
    return &segment.RewardsInfo.back();
}

}  // namespace

// The target is stored before WidthOf reads it, and is at least 1 because WidthOf divides by it.
void EventPreparationWidgetProgress::Configure(int points, int target, const std::string& text) {
    _target = std::max(1, target);
    if (auto* fill = _progress.Get())
        fill->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, WidthOf(points));
    if (auto* label = _text.Get()) label->SetText(text);
}

// Share of the bar's present width, measured against the target of the last Configure: 3 of 4 on a
// bar 200 wide gives 150. Points below zero or above the target stop at the bar's ends.
float EventPreparationWidgetProgress::WidthOf(int points) const {
    auto* bar = _progressBar.Get();
    if (!bar) return 0;
    return bar->rect().width * std::clamp(static_cast<float>(points) / static_cast<float>(_target), 0.0f, 1.0f);
}

// Grows the fill to the new points, then changes the text once the bar has arrived. Configure must
// have set the target first.
engine::Sequence EventPreparationWidgetProgress::GetSetProgressSequence(int points, float duration, std::string text) {
    auto sequence = engine::Tweens::Sequence();
    if (auto* fill = _progress.Get()) {
        // The end width is fixed when the sequence is built, so the layout must already have given
        // the bar its size.
        const float to = WidthOf(points);
        sequence.Append(engine::Tweens::To([fill] { return fill->rect().width; },
                                           [fill](float width) {
                                               fill->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                                                               width);
                                           },
                                           to, duration)
                            .SetEase(engine::Ease::InOutSine));
    } else {
        // Without a fill the time still passes, so the text changes at the same moment and an
        // enclosing sequence keeps its timing.
        sequence.AppendInterval(duration);
    }
    // The label is held through a Ref and looked up when the callback runs, as it may be gone by
    // then.
    engine::Ref<engine::Label> label = _text;
    sequence.AppendCallback([label, text = std::move(text)] {
        if (auto* l = label.Get()) l->SetText(text);
    });
    // The tween's lambdas hold a raw pointer to the fill, so the sequence is tied to this object.
    sequence.SetLink(gameObject());
    return sequence;
}

bool EventPreparationWidgetBase::IsConfigured() const { return _controller && Event(); }

// Looked up by id on each call instead of being kept, so an event that has ended shows up as null
// and not as a stale pointer. Callers have to check the result.
PreparationEvent* EventPreparationWidgetBase::Event() const {
    return _controller && _controller->Processor() ? _controller->Processor()->GetEvent(eventId_) : nullptr;
}

// Shared first half of both Initialize methods; on false they must stop, since there is no event
// to read.
bool EventPreparationWidgetBase::InitializeCommon(const std::any& data) {
    Init();
    _controller = EventPreparationController::Instance();
    // The pointer form of any_cast gives null on another type instead of throwing. The data must
    // hold exactly a shared_ptr to PreparationEvent; anything else leaves the id at 0.
    const auto* ev = std::any_cast<std::shared_ptr<PreparationEvent>>(&data);
    eventId_ = ev && *ev ? (*ev)->EventId() : 0;
    if (!IsConfigured()) {
        // Dropping the controller makes Event() return null from here on, which turns the later
        // calls into no-ops.
        _controller.reset();
        return false;
    }
    if (auto* timer = _timer.Get())
        timer->Initialize(kPreparationEventType, eventId_, "um_holiday_timer_d", "um_holiday_timer_h", "um_holiday_timer_m",
                          "um_holiday_timer_s");
    if (auto* title = _title.Get()) title->SetText(_controller->Ui()->GetEventTitle(eventId_).value_or(""));
    for (const auto& text : _localizedLabelTexts)
        if (auto* label = text.Get()) label->Initialize(kPreparationEventType, eventId_);
    if (auto* colors = _commonEventsThemedColorList.Get()) {
        colors->Initialize(kPreparationEventType, eventId_);
        colors->SetEnabled(true);
    }
    return true;
}

// Shows the countdown and books a callback for the finish time. An event already past its finish
// gets its timer stopped instead.
void EventPreparationWidgetBase::ConfigureTimer() {
    auto* ev = Event();
    auto* timer = _timer.Get();
    if (!ev || !timer) return;
    const auto finish = events_core::DateTimeExt::FromUnixTimestamp(ev->EventData().FinishTime());
    if (core::QTime::Now() > finish) {
        StopTimer();
        return;
    }
    timer->gameObject()->SetActive(true);
    timer->StartTimer(finish, false);
    // At the finish time the countdown goes away rather than standing at its last value.
    if (auto* host = events_core::EventsTimerBehaviour::Instance()) {
        // Show can run many times; the earlier booking is cancelled first, or several callbacks
        // would be pending and only the last could be cancelled.
        if (_timerData) host->StopTimer(_timerData);
        _timerData = host->SetupTimer(
            finish, [this] { StopTimer(); }, this);
    }
}

// Reached from Hide, OnDestroy and the finish callback, so it has to work when repeated or when
// nothing was started. The booking is forgotten even if the host no longer exists.
void EventPreparationWidgetBase::StopTimer() {
    if (auto* timer = _timer.Get()) timer->StopTimer(true);
    if (_timerData)
        if (auto* host = events_core::EventsTimerBehaviour::Existing()) host->StopTimer(_timerData);
    _timerData.reset();
}

// The stored token keeps a second call from adding a second click handler, which would open the
// screen twice.
void EventPreparationWidgetBase::Subscribe() {
    if (!IsConfigured()) return;
    if (auto* button = _actionButton.Get(); button && !clickToken_)
        clickToken_ = button->onClick.Add([this] { OnWidgetClicked(); });
}

void EventPreparationWidgetBase::Unsubscribe() {
    if (auto* button = _actionButton.Get(); button && clickToken_) button->onClick.Remove(*clickToken_);
    // Cleared even when the button is gone, so that a later Subscribe can add the handler again.
    clickToken_.reset();
}

// The booked finish callback captures this widget and must not outlive it.
void EventPreparationWidgetBase::OnDestroy() { StopTimer(); }

void EventPreparationWidget::Initialize(const std::any& data) {
    if (!InitializeCommon(data)) return;
    auto* text = _buttonText.Get();
    auto* textRect = _buttonTextTransform.Get();
    auto* layout = _buttonHorizontalLayoutGroup.Get();
    // A caption that is too wide gets a fixed box in the middle of the button. The layout group is
    // switched off first, as it would otherwise go on placing the text itself.
    if (text && textRect && text->preferredWidth() > _maxButtonTextWidth) {
        if (layout) layout->SetEnabled(false);
        textRect->SetSizeDelta({_maxButtonTextWidth, _maxButtonTextHeight});
        textRect->SetAnchorMin({0.5f, 0.5f});
        textRect->SetAnchorMax({0.5f, 0.5f});
        textRect->SetAnchoredPosition({0, 0});
    } else if (layout) {
        layout->SetEnabled(true);
    }
    SetIsNeedFocusForAnimation(true);
    // Read here because Show clears the event's flag; LaunchAnimation later relies on this copy.
    SetHasAnimation(Event()->EventData().NeedWidgetAnimation());
}

// Without a translation the text falls back to the plain form, so 3 and 5 give "3/5".
std::string EventPreparationWidget::GetProgressText(int points, int target) const {
    const auto controller = _controller;
    const auto& texts = controller ? controller->CoreInitializationData().Localization : nullptr;
    const std::string a = std::to_string(points);
    const std::string b = std::to_string(target);
    std::optional<std::string> mask;
    if (texts) mask = texts->GetTranslation("um_holiday_widget_description", kPreparationEventType, eventId_, false, true);
    // Downloaded text is a mask, never a format: only {0} and {1} are filled.
    std::string result = localization::FillMask(mask.value_or("{0}/{1}"), a, b);
    // Runs after the mask is filled, so the numbers pass through the Arabic conversion together
    // with the text.
    if (texts && texts->IsArabic()) result = localization::ArabicFixer::Fix(result, false, texts->UseHindu());
    return result;
}

// The settled state, with no animation to come: progress counts the levels already passed in the
// current group.
void EventPreparationWidget::CalculateWidgetData() {
    auto* ev = Event();
    const SegmentBalance* segment = ev ? ev->GetSegmentBalance() : nullptr;
    const RewardInfo* group = segment ? GroupOf(*segment, ev->CurrentLevelIndex()) : nullptr;
    // With no event, balance or group the widget shows an empty bar of 0 out of 1.
    if (!group) {
        _isLastItem = true;
        _itemTarget = 1;
        _itemProgress = 0;
        _isNewAwards = false;
        _isCompleted = false;
        return;
    }
    _isLastItem = group == &segment->RewardsInfo.back();
    // Both ends belong to the group, so levels 4 to 6 make a target of 3. At level 5 the progress
    // is 5 - 4 = 1.
    _itemTarget = group->LevelIndexTo - group->LevelIndexFrom + 1;
    _isNewAwards = false;
    _itemProgress = ev->EventData().IsWin() ? _itemTarget : ev->CurrentLevelIndex() - group->LevelIndexFrom;
    // A full last bar is not enough: the stored flag is also needed, and LaunchAnimation sets it
    // when it plays the last reward. Until then the bar stays visible.
    _isCompleted = _isLastItem && _itemProgress == _itemTarget && ev->EventData().IsWidgetCompleted();
}

// The state one step back, from which LaunchAnimation moves the bar forward by one point.
void EventPreparationWidget::CalculateWidgetDataForAnimation() {
    auto* ev = Event();
    const SegmentBalance* segment = ev ? ev->GetSegmentBalance() : nullptr;
    if (!segment || segment->RewardsInfo.empty()) {
        CalculateWidgetData();
        return;
    }
    // After a win the number of levels stands in for the current index, as if the player had moved
    // one past the last level.
    const std::int32_t level =
        ev->EventData().IsWin() ? static_cast<std::int32_t>(ev->Levels().size()) : ev->CurrentLevelIndex();
    // Looks for the group of the level just passed, not of the one now open. With a group 4-6 and
    // level 7, it finds 4-6 and a progress of 7 - 4 - 1 = 2 out of 3.
    const RewardInfo* group = GroupOf(*segment, level - 1);
    _itemProgress = level - group->LevelIndexFrom - 1;
    _isLastItem = group == &segment->RewardsInfo.back();
    _itemTarget = group->LevelIndexTo - group->LevelIndexFrom + 1;
    // True when the level just passed closed its group: 7 is 6 + 1, so the gift is due.
    _isNewAwards = level == group->LevelIndexTo + 1;
    // The next target is needed only when the bar will restart for another group; after the last
    // one it keeps its old value and is not read.
    if (!_isLastItem) {
        const RewardInfo* next = GroupOf(*segment, group->LevelIndexTo + 1);
        _nextItemTarget = next ? next->LevelIndexTo - next->LevelIndexFrom + 1 : 1;
    }
    _isCompleted = _isLastItem && _isNewAwards && ev->EventData().IsWidgetCompleted();
}

// The bar and gift box and the completed mark and tick exclude each other, so both pairs are
// switched together.
void EventPreparationWidget::ShowCompletedLook(bool completed) {
    if (auto* progress = _progress.Get()) progress->gameObject()->SetActive(!completed);
    SetActive(_giftBox.Get(), !completed);
    SetActive(_completed.Get(), completed);
    SetActive(_checkbox.Get(), completed);
}

void EventPreparationWidget::Show() {
    auto* ev = Event();
    if (!ev) return;
    auto& data = ev->EventData();
    // The event's state is reported only once its levels are loaded; before that the report says
    // "Wait".
    EventPreparationAnalytics::WidgetShow(
        *ev->AnalyticsMeta(), ev->CurrentLevelIndex(),
        ev->Packages().IsLevelsLoaded() ? EventPreparationAnalytics::MemberName(ev->State()) : "Wait");
    data.SetIsWidgetShown(true);
    gameObject()->SetActive(true);
    ConfigureTimer();
    // The flag is used up here, so the step forward is prepared once and later shows go straight
    // to the settled numbers.
    if (data.NeedWidgetAnimation()) {
        data.SetNeedWidgetAnimation(false);
        CalculateWidgetDataForAnimation();
    } else {
        CalculateWidgetData();
    }
    // The badge is drawn from the old flag before a new award sets it. This way the badge first
    // appears during the animation, and later shows have it from the start.
    if (auto* badge = _badge.Get()) badge->SetActive(data.NeedBadgeOnWidget());
    if (_isNewAwards) data.SetNeedBadgeOnWidget(true);
    ShowCompletedLook(_isCompleted);
    if (!_isCompleted) {
        // One frame later the bar has its width from the layout.
        core::EngineComponentExt::DelayFrames(
            this,
            [this] {
                // The widget may have been hidden during the frame of waiting.
                if (!gameObject()->activeInHierarchy()) return;
                if (auto* progress = _progress.Get())
                    progress->Configure(_itemProgress, _itemTarget, GetProgressText(_itemProgress, _itemTarget));
            },
            1);
    }
    onShow_.Raise();
}

// The running sequence is ended with true, unlike in OnDestroy, so that it finishes: the gift's
// look is restored, the flying copy removed and the waiting caller told.
void EventPreparationWidget::Hide() {
    onHide_.Raise();
    StopTimer();
    if (_sequence.IsActive()) _sequence.Kill(true);
    _sequence = {};
}

// Fills the bar by one point in half a second. If that closes a group, the gift flies off and the
// widget turns either to the next group or to its completed look.
void EventPreparationWidget::LaunchAnimation(ui::Action onComplete) {
    // With nothing to play the callback runs at once, so a caller waiting its turn is not held up.
    if (!HasAnimation() || _isCompleted || !IsConfigured()) {
        if (onComplete) onComplete();
        return;
    }
    const int p = _itemProgress;
    if (_sequence.IsActive()) _sequence.Kill(true);
    auto* progress = _progress.Get();
    // Sets the starting width and the target; the sequence built next computes its end width from
    // that target.
    if (progress) progress->Configure(p, _itemTarget, GetProgressText(p, _itemTarget));
    auto sequence = engine::Tweens::Sequence();
    if (progress)
        sequence.Insert(0, progress->GetSetProgressSequence(p + 1, 0.5f, GetProgressText(p + 1, _itemTarget)));
    else sequence.AppendInterval(0.5f);
    if (_isNewAwards) {
        auto* ev = Event();
        auto* gift = _giftBox.Get();
        auto* target = _giftBoxAnimationTarget.Get();
        engine::RectTransform* copyRect = nullptr;
        engine::Image* copyImage = nullptr;
        if (gift && target) {
            // A stand-in of the gift flies; the widget's own pops back in for the next group.
            auto* copy = engine::GameObject::Create("FlyingGift", target->gameObject());
            copyRect = copy->AddComponent<engine::RectTransform>();
            // The copy takes the measured rectangle, since a size delta alone depends on the
            // anchors. Without a rectangle it is 64 × 64 and starts at the target.
            auto* giftRect = gift->gameObject()->GetComponent<engine::RectTransform>();
            copyRect->SetSizeDelta(giftRect ? engine::Vector2{giftRect->rect().width, giftRect->rect().height}
                                            : engine::Vector2{64, 64});
            copyRect->SetPosition(giftRect ? giftRect->position() : target->position());
            copyImage = copy->AddComponent<engine::Image>();
            copyImage->SetSprite(gift->sprite());
            copyImage->SetColor(gift->color());
            copyImage->SetRaycastTarget(false);
            // Kept as a member so that the completion callback can find and destroy the copy.
            flyingGift_ = copy;
            // The widget's own gift becomes invisible and shrinks to nothing while the copy takes
            // its place; the tweens at 1.0 or the completion callback bring it back.
            SetAlpha(gift, 0);
            gift->gameObject()->transform()->SetLocalScale({0, 0, 0});
            // Read after the copy has been placed, because the hop is relative to it: up 40 units
            // from 0.5 to 0.725, back down by 0.95, while the sideways move covers the whole 0.45
            // seconds.
            const float y = copyRect->anchoredPosition().y;
            sequence.Insert(0.5f,
                            engine::DOMoveX(copyRect, target->position().x, 0.45f).SetEase(engine::Ease::InOutSine));
            sequence.Insert(0.5f, engine::DOAnchorPosY(copyRect, y + 40, 0.225f).SetEase(engine::Ease::OutSine));
            sequence.Insert(0.725f, engine::DOAnchorPosY(copyRect, y, 0.225f).SetEase(engine::Ease::InSine));
            // Shrinking and fading start at the top of the hop and run on to 1.175, a little past
            // the landing.
            sequence.Insert(0.725f, engine::DOScale(copyRect, 0.0f, 0.45f).SetEase(engine::Ease::Linear));
            sequence.Insert(0.725f, engine::DOFade(copyImage, 0.0f, 0.45f).SetEase(engine::Ease::Linear));
        }
        engine::Ref<engine::GameObject> badge = _badge;
        // 0.95 is the landing (0.5 + 0.45), so the badge appears and the button starts its pulse
        // as the gift arrives.
        sequence.InsertCallback(0.95f, [badge] {
            if (auto* b = badge.Get()) b->SetActive(true);
        });
        if (auto* button = _actionButtonRectTransform.Get()) {
            sequence.Insert(0.95f, engine::DOScale(button, 1.15f, 0.25f).SetEase(engine::Ease::InOutQuad));
            sequence.Insert(1.2f, engine::DOScale(button, 1.0f, 0.25f).SetEase(engine::Ease::InOutQuad));
        }
        if (_isLastItem && p + 1 == _itemTarget) {
            // The last reward: the completed look, kept for later shows.
            if (ev) ev->EventData().SetIsWidgetCompleted(true);
            // The completed mark and tick are switched on but invisible, so their tweens at 1.25
            // start from nothing instead of flashing up.
            sequence.InsertCallback(1.0f, [this] {
                SetActive(_completed.Get(), true);
                SetActive(_checkbox.Get(), true);
                if (auto* group = _completed.Get()) group->SetAlpha(0);
                if (auto* tick = _checkbox.Get()) {
                    tick->SetAlpha(0);
                    tick->gameObject()->transform()->SetLocalScale({0, 0, 0});
                }
            });
            if (progress && progress->CanvasGroup())
                sequence.Insert(1.0f,
                                engine::DOFade(progress->CanvasGroup(), 0.0f, 0.25f).SetEase(engine::Ease::OutBack));
            // The bar's fade ends at 1.0 + 0.25, so it is switched off only once it can no longer
            // be seen.
            sequence.InsertCallback(1.25f, [this] {
                if (auto* bar = _progress.Get()) bar->gameObject()->SetActive(false);
                SetActive(_giftBox.Get(), false);
            });
            if (auto* group = _completed.Get())
                sequence.Insert(1.25f, engine::DOFade(group, 1.0f, 0.3f).SetEase(engine::Ease::OutBack));
            if (auto* tick = _checkbox.Get()) {
                sequence.Insert(
                    1.25f, engine::DOScale(tick->gameObject()->transform(), 1.0f, 0.3f).SetEase(engine::Ease::OutBack));
                sequence.Insert(1.25f, engine::DOFade(tick, 1.0f, 0.3f).SetEase(engine::Ease::OutBack));
            }
        } else {
            const int next = _nextItemTarget;
            // The bar restarts for the next group: after 3 of 3 it may read 0 of 4. The next
            // target is captured by value, so a later recalculation does not change it.
            sequence.InsertCallback(1.0f, [this, next] {
                auto* bar = _progress.Get();
                if (!bar) return;
                bar->Configure(0, next, GetProgressText(0, next));
                bar->GetSetProgressSequence(0, 0.3f, GetProgressText(0, next));
            });
            if (gift) {
                sequence.Insert(
                    1.0f, engine::DOScale(gift->gameObject()->transform(), 1.0f, 0.3f).SetEase(engine::Ease::OutBack));
                sequence.Insert(1.0f, engine::DOFade(gift, 1.0f, 0.3f).SetEase(engine::Ease::OutBack));
            }
        }
    }
    // Puts every animated part back to full alpha and scale, even those now switched off, so that
    // the next show does not inherit a half-played look. The caller's callback comes last, when
    // the widget is already in order.
    sequence.OnComplete([this, onComplete] {
        if (auto* gift = _giftBox.Get()) {
            SetAlpha(gift, 1);
            gift->gameObject()->transform()->SetLocalScale({1, 1, 1});
        }
        if (auto* bar = _progress.Get(); bar && bar->CanvasGroup()) bar->CanvasGroup()->SetAlpha(1);
        if (auto* group = _completed.Get()) group->SetAlpha(1);
        if (auto* tick = _checkbox.Get()) {
            tick->SetAlpha(1);
            tick->gameObject()->transform()->SetLocalScale({1, 1, 1});
        }
        if (auto* copy = flyingGift_.Get()) engine::Destroy(copy);
        flyingGift_ = nullptr;
        if (onComplete) onComplete();
    });
    sequence.SetLink(gameObject());
    _sequence = sequence;
}

// The event may have ended while the widget was still on screen; the click is then ignored.
void EventPreparationWidget::OnWidgetClicked() {
    auto* ev = Event();
    if (!ev || !_controller) return;
    EventPreparationAnalytics::WidgetAction(*ev->AnalyticsMeta(), ev->CurrentLevelIndex());
    _controller->Sounds()->PlayClickSound(eventId_);
    if (auto* badge = _badge.Get()) badge->SetActive(false);
    _controller->Ui()->OpenEventScreen(eventId_, std::string("widget"), true);
}

void EventPreparationWidget::OnDestroy() {
    // False here, so the completion callback does not run on a widget that is being destroyed.
    if (_sequence.IsActive()) _sequence.Kill(false);
    _sequence = {};
    // The base call cancels the booked finish callback and has to stay.
    EventPreparationWidgetBase::OnDestroy();
}

// Sizes run in a chain: the caption sets the button's width, that sets the room for the
// description, and the wrapped description sets the widget's height. Changing the order would
// measure the text against old sizes.
void EventPreparationPromoWidget::Initialize(const std::any& data) {
    if (!InitializeCommon(data)) return;
    if (auto* gradient = _backgroundGradient.Get(); gradient && _controller->Themes()) {
        themes::Color first;
        themes::Color second;
        const auto part = static_cast<std::uint32_t>(events_core::EventPackageType::Resources);
        const bool hasFirst = _controller->Themes()->GetColor(
            eventId_, part, "um_event_preparation_promo_widget_gradient_color_1", first, false, false);
        const bool hasSecond = _controller->Themes()->GetColor(
            eventId_, part, "um_event_preparation_promo_widget_gradient_color_2", second, false, false);
        // The gradient is replaced only when the theme has both colours; otherwise the existing
        // sprite stays.
        if (hasFirst && hasSecond) gradient->SetSprite(engine::SpriteFactory::VerticalGradient(4, 64, first, second));
    }
    auto* button = _buttonRectTransform.Get();
    auto* buttonTextRect = _buttonTextRectTransform.Get();
    auto* buttonText = _buttonText.Get();
    // Also the width assumed for the description's margin if the caption or its rectangle is
    // absent.
    float buttonWidth = _minButtonWidth;
    if (button && buttonTextRect && buttonText) {
        // For a caption stretched over its button this is the negative of the side padding. With
        // -40 and a caption 180 wide, the button needs 180 + 40 = 220, then held between the
        // minimum and maximum.
        const float d = buttonTextRect->sizeDelta().x;
        const float preferred =
            buttonText->GetPreferredValues(_maxButtonWidth + d, button->sizeDelta().y + buttonTextRect->sizeDelta().y)
                .x;
        buttonWidth = std::clamp(preferred - d, _minButtonWidth, _maxButtonWidth);
        button->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, buttonWidth);
    }
    auto* description = _descriptionTextRectTransform.Get();
    if (description && button) {
        auto offset = description->offsetMax();
        // Moves the description's right edge to the left of the button. A button 220 wide, a gap
        // of 20 and a button offset of -16 give -220 - 20 - 16 = -256.
        offset.x = -buttonWidth - _distanceBetweenTextAndButton + button->offsetMax().x;
        description->SetOffsetMax(offset);
    }
    float height = _minWidgetHeight;
    if (auto* text = _descriptionText.Get(); text && description) {
        // Read after the right edge has moved, since the width decides how many lines the text
        // takes.
        const auto area = description->rect();
        // Subtracting the size delta adds the vertical padding back: text 90 high with a delta of
        // -24 needs 114. Short texts keep the minimum height.
        height = std::max(_minWidgetHeight,
                          text->GetPreferredValues(area.width, area.height).y - description->sizeDelta().y);
    }
    // The widget first: a content stretched over it would otherwise grow by the same amount again.
    if (auto* own = _rectTransform.Get()) own->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
    if (auto* content = _contentRectTransform.Get())
        content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
    // Minimum and preferred height are the same, so a parent layout reserves the full height and
    // does not squeeze the text.
    if (auto* element = _layoutElement.Get()) {
        element->SetPreferredHeight(height);
        element->SetMinHeight(height);
    }
    SetIsNeedFocusForAnimation(false);
    SetHasAnimation(false);
}

// Unlike the progress widget, this one has no numbers to work out and leaves the event's animation
// and badge flags as they are.
void EventPreparationPromoWidget::Show() {
    auto* ev = Event();
    if (!ev) return;
    EventPreparationAnalytics::WidgetShow(
        *ev->AnalyticsMeta(), ev->CurrentLevelIndex(),
        ev->Packages().IsLevelsLoaded() ? EventPreparationAnalytics::MemberName(ev->State()) : "Wait");
    ev->EventData().SetIsWidgetShown(true);
    gameObject()->SetActive(true);
    ConfigureTimer();
    onShow_.Raise();
}

void EventPreparationPromoWidget::Hide() {
    onHide_.Raise();
    StopTimer();
}

void EventPreparationPromoWidget::OnWidgetClicked() {
    auto* ev = Event();
    if (!ev || !_controller) return;
    EventPreparationAnalytics::PromoWidgetAction(*ev->AnalyticsMeta());
    _controller->Sounds()->PlayClickSound(eventId_);
    _controller->Ui()->OpenEventScreen(eventId_, std::string("widget"), true);
}

}  // namespace event_preparation
