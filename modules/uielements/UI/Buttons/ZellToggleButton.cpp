/*
 * Drives a toggle button in three steps: setup, recolouring by press state, and the badge change
 * between its two texts. Initialize subscribes, measures the labels, paints the normal colours and
 * then poses the badge without animation. Colours are resolved from theme keys by GetButtonColors,
 * cached per press state and dropped on a theme change. The animated paths, UpdateColors and
 * UpdateState, each install a kill handler that applies the end result at once, so an interrupted
 * animation still lands on a complete look. The alpha of the badge texts and the outline belongs
 * to the on/off state, so recolouring leaves it alone.
 */
#include "modules/uielements/UI/Buttons/ZellToggleButton.hpp"

#include <algorithm>

#include "engine/tween/TweenShortcuts.hpp"
#include "modules/themes/ThemeManager.hpp"
#include "modules/uielements/Controller/Constants.hpp"

namespace uielements {

namespace {

// A null rect is ignored, so callers can pass optional parts unchecked.
void SetWidth(engine::RectTransform* rect, float width) {
    if (rect) rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
}

}  // namespace

void ZellToggleButton::Initialize(bool isOn) {
    if (IsInitialized) return;
    // Set before the remaining steps, so a nested call to Initialize returns at once.
    IsInitialized = true;
    InternalSubscribe();
    UpdateLayout();
    UpdateStyle(ButtonLayout::Normal);
    // UpdateState returns before it touches any alpha when a badge label or the badge rect is
    // missing; hiding the off text here keeps it hidden in that case too.
    SetAlpha(BadgeTextOff.Get(), 0);
    UpdateState(isOn, true);
}

void ZellToggleButton::InternalSubscribe() {
    if (IsInternalSubscribed) return;
    IsInternalSubscribed = true;
    // Both handlers capture a bare `this`, so the connections must be cut before the object goes;
    // OnDestroy does that through InternalUnsubscribe.
    themeToken_ = themes::ThemeManager::OnThemeChanged().Connect([this] { OnThemeChanged(); });
    clickToken_ = engine::Button::onClick.Connect([this] { OnClick(); });
}

void ZellToggleButton::InternalUnsubscribe() {
    if (!IsInternalSubscribed) return;
    IsInternalSubscribed = false;
    themeToken_.Disconnect();
    clickToken_.Disconnect();
}

void ZellToggleButton::OnDestroy() {
    InternalUnsubscribe();
    engine::Button::OnDestroy();
}

void ZellToggleButton::OnClick() { OnClickEvent.Raise(); }

void ZellToggleButton::OnThemeChanged() {
    // The cached colours were resolved from the previous theme. Without the clear, UpdateStyle
    // would find them again and repaint the old look.
    Colors.clear();
    UpdateStyle();
}

void ZellToggleButton::UpdateLayout() {
    // The localized components are started before any width is read, so the measuring below sees
    // the labels as Start leaves them.
    if (LocalizedText) LocalizedText->Start();
    if (LocalizedBadgeTextOn) LocalizedBadgeTextOn->Start();
    if (LocalizedBadgeTextOff) LocalizedBadgeTextOff->Start();
    if (BadgeTextOn) {
        const float preferred = BadgeTextOn->preferredWidth();
        const float height = BadgeRect ? BadgeRect->rect().height : 0;
        SetWidth(BadgeTextOn->rectTransform(), preferred);
        // The badge is never narrower than it is tall. With a padding of 3.5 and a height of 20, a
        // text 10 wide gives max(17, 20) = 20, and a text 30 wide gives 37. Only the on text
        // counts here; UpdateState later sizes for the wider of the two.
        SetWidth(BadgeRect.Get(), std::max(preferred + 2 * BadgePadding, height));
    }
    if (Text) SetWidth(Text->rectTransform(), Text->preferredWidth());
}

// The result is never null, which lets callers dereference it directly. If several descriptions
// name the same press state, the first one wins.
std::shared_ptr<ZellToggleButtonColors> ZellToggleButton::GetButtonColors(ButtonLayout buttonLayout) {
    if (auto cached = Colors.find(buttonLayout); cached != Colors.end()) return cached->second;
    auto description = std::find_if(ColorsDescriptions.begin(), ColorsDescriptions.end(),
                                    [buttonLayout](const auto& entry) { return entry._buttonLayout == buttonLayout; });
    // A press state without a description gets all-zero colours. They are not cached, so a
    // description added later is picked up by the next call.
    if (description == ColorsDescriptions.end()) return std::make_shared<ZellToggleButtonColors>();
    auto colors = std::make_shared<ZellToggleButtonColors>(
        ThemeColor(description->AccentColor), ThemeColor(description->BackgroundColor), ThemeColor(description->Text),
        ThemeColor(description->TextBadge), ThemeColor(description->DisabledColor));
    Colors.emplace(buttonLayout, colors);
    return colors;
}

void ZellToggleButton::UpdateStyle(const ZellToggleButtonColors& colors, bool isOn) {
    if (Background) Background->SetColor(colors.BackgroundColor);
    if (Icon) Icon->SetColor(colors.AccentColor);
    if (Text) Text->SetColor(isOn ? colors.AccentColor : colors.Text);
    if (BadgeBackground) BadgeBackground->SetColor(isOn ? colors.AccentColor : colors.DisableColor);
    // These three keep their alpha because it shows the on/off state: a plain SetColor could make
    // the hidden badge text or the outline reappear.
    SetKeepingAlpha(BadgeTextOn.Get(), colors.TextBadge);
    SetKeepingAlpha(BadgeTextOff.Get(), colors.TextBadge);
    SetKeepingAlpha(BackgroundOutline.Get(), colors.AccentColor);
}

void ZellToggleButton::UpdateStyle(ButtonLayout buttonLayout) { UpdateStyle(*GetButtonColors(buttonLayout), state_); }

void ZellToggleButton::UpdateStyle() { UpdateStyle(pressState_); }

engine::Sequence ZellToggleButton::UpdateColors(ButtonLayout buttonLayout, float duration, bool instant) {
    // The shared pointer is also captured by the kill handler below, so the colours outlive a
    // theme change that clears the cache while the tweens run.
    std::shared_ptr<ZellToggleButtonColors> colors = GetButtonColors(buttonLayout);
    if (instant) {
        UpdateStyle(*colors, state_);
        return {};
    }
    // The tweens aim at the state as it is now, while the kill handler reads State() when it runs,
    // so a toggle in between ends in the colours of the newer state.
    const bool on = state_;
    const auto& curve = Constants::DefaultCurve();
    engine::Sequence sequence = engine::Tweens::Sequence();
    sequence.SetId(gameObject()).SetLink(gameObject()).SetEase(engine::Ease::Linear);
    sequence.AppendInterval(0);
    if (Background)
        sequence.Insert(0, engine::DOColor(Background.Get(), colors->BackgroundColor, duration).SetEase(curve));
    if (Icon) sequence.Insert(0, engine::DOColor(Icon.Get(), colors->AccentColor, duration).SetEase(curve));
    if (BadgeBackground)
        sequence.Insert(
            0, engine::DOColor(BadgeBackground.Get(), on ? colors->AccentColor : colors->DisableColor, duration)
                   .SetEase(curve));
    if (Text)
        sequence.Insert(0,
                        engine::DOColor(Text.Get(), on ? colors->AccentColor : colors->Text, duration).SetEase(curve));
    // The badge texts and the outline have no tween here; in the animated path they take their new
    // colour from this UpdateStyle call. The Ref is tested because the button may be gone by then.
    sequence.OnKill([ref = engine::Ref<ZellToggleButton>(this), colors] {
        if (ref) ref->UpdateStyle(*colors, ref->State());
    });
    return sequence;
}

engine::Sequence ZellToggleButton::UpdateState(bool isOn, bool instant) {
    // Ends a running change first. Its kill handler poses the badge for the earlier target, and
    // doing this later would overwrite the start pose set below.
    KillUpdateBadgeAnimations();
    // Recorded before the early return, so State() is right even for a button without a complete
    // badge.
    state_ = isOn;
    engine::Label* on = BadgeTextOn.Get();
    engine::Label* off = BadgeTextOff.Get();
    engine::RectTransform* badge = BadgeRect.Get();
    if (!on || !off || !badge) return {};
    // Both labels get the width of the wider text, so the badge keeps one size in either state.
    // Texts of 18 and 24 with a padding of 3.5 and a badge height of 20 give a badge width of
    // max(31, 20) = 31.
    const engine::Vector2 textSize{std::max(off->preferredWidth(), on->preferredWidth()),
                                   on->rectTransform()->rect().height};
    const float badgeHeight = badge->rect().height;
    const engine::Vector2 badgeSize{std::max(textSize.x + 2 * BadgePadding, badgeHeight), badgeHeight};
    // Half the badge plus half the label is the offset at which a centred label has just left the
    // badge: heights of 20 and 12 give 16. The on text waits at -c and the off text at +c.
    const float c = (badgeHeight + off->rectTransform()->rect().height) / 2;
    const float onTarget = isOn ? 0 : -c;
    const float offTarget = isOn ? c : 0;
    if (instant) {
        UpdateStateInstant(isOn, -c, c, textSize, badgeSize);
        return {};
    }
    // Positions and alphas start from the opposite state, whatever was shown before. Turning on
    // moves the on text from -c to 0 while the off text goes from 0 to c. Widths are not reset and
    // animate from their present value.
    on->rectTransform()->SetAnchoredPosition({0, isOn ? -c : 0});
    off->rectTransform()->SetAnchoredPosition({0, isOn ? 0 : c});
    SetAlpha(on, isOn ? 0.0f : 1.0f);
    SetAlpha(off, isOn ? 1.0f : 0.0f);

    const auto& curve = Constants::DefaultCurve();
    const float sizeTime = Animation.BadgeSizeChangeDuration;
    const float moveTime = Animation.PressUpDuration;
    // The width is read and written through callbacks. The lambda takes the rect by value, since
    // the tween runs after this function has returned.
    auto widthTo = [&](engine::RectTransform* rect, float width) {
        return engine::Tweens::To([rect] { return rect->rect().width; }, [rect](float value) { SetWidth(rect, value); },
                                  width, sizeTime)
            .SetEase(curve);
    };
    SequenceUpdateState = engine::Tweens::Sequence();
    engine::Sequence& sequence = SequenceUpdateState;
    sequence.SetId(gameObject()).SetLink(gameObject()).SetEase(engine::Ease::Linear);
    sequence.Insert(0, widthTo(badge, badgeSize.x));
    sequence.Insert(0, widthTo(on->rectTransform(), textSize.x));
    sequence.Insert(0, widthTo(off->rectTransform(), textSize.x));
    sequence.Insert(0, engine::DOAnchorPosY(on->rectTransform(), onTarget, moveTime).SetEase(curve));
    sequence.Insert(0, engine::DOAnchorPosY(off->rectTransform(), offTarget, moveTime).SetEase(curve));
    sequence.Insert(0, engine::DOFade(off, isOn ? 0.0f : 1.0f, moveTime).SetEase(curve));
    sequence.Insert(0, engine::DOFade(on, isOn ? 1.0f : 0.0f, moveTime).SetEase(curve));
    if (BackgroundOutline)
        sequence.Insert(0, engine::DOFade(BackgroundOutline.Get(), isOn ? 1.0f : 0.0f, moveTime).SetEase(curve));
    // Everything the final pose needs is captured by value, so the handler does not depend on
    // later measurements or on state_.
    sequence.OnKill([ref = engine::Ref<ZellToggleButton>(this), isOn, c, textSize, badgeSize] {
        if (ref) ref->UpdateStateInstant(isOn, -c, c, textSize, badgeSize);
    });
    return sequence;
}

void ZellToggleButton::UpdateStateInstant(bool isOn, float posOn, float posOff, engine::Vector2 textSizeResult,
                                          engine::Vector2 badgeSize) {
    if (!gameObject()) return;
    engine::Label* on = BadgeTextOn.Get();
    engine::Label* off = BadgeTextOff.Get();
    if (on) on->rectTransform()->SetAnchoredPosition({0, isOn ? 0 : posOn});
    if (off) off->rectTransform()->SetAnchoredPosition({0, isOn ? posOff : 0});
    SetWidth(BadgeRect.Get(), badgeSize.x);
    if (on) SetWidth(on->rectTransform(), textSizeResult.x);
    if (off) SetWidth(off->rectTransform(), textSizeResult.x);
    SetAlpha(on, isOn ? 1.0f : 0.0f);
    SetAlpha(off, isOn ? 0.0f : 1.0f);
    SetAlpha(BackgroundOutline.Get(), isOn ? 1.0f : 0.0f);
}

void ZellToggleButton::KillUpdateBadgeAnimations() {
    // Kill(true) completes the sequence before removing it, so the badge is left in its target
    // pose and not halfway.
    if (SequenceUpdateState) SequenceUpdateState.Kill(true);
    SequenceUpdateState = {};
}

}  // namespace uielements
