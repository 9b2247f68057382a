/*
 * Runs a button whose look comes from a controller's settings and whose press, normal and disabled
 * transitions are delegated to a replaceable animation object. Start, the style and layout updates
 * and selection changes go through Initialize, which does its work once: it finds the controller,
 * subscribes to theme changes and loads the settings. Pointer and selection events then drive the
 * animation and record the resulting state, which a theme change uses to pick the colours again.
 * Width changes lead to a new layout, and destruction drops the theme subscription.
 */
#include "modules/uielements/UI/Buttons/ZellAnimatedButton.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Resources.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/themes/ThemeManager.hpp"

namespace uielements {

bool ApproximatelyEqual(float a, float b) {
    const float tolerance =
        std::max(0.000001f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::denorm_min() * 8);
    return std::abs(b - a) < tolerance;
}

void ZellAnimatedButton::Start() {
    engine::Button::Start();
    Initialize();
    UpdateLayout();
    UpdateStyle(ZellButtonState::Normal);
}

void ZellAnimatedButton::OnDestroy() {
    InternalUnsubscribe();
    engine::Button::OnDestroy();
}

// The flag is set before the work, so later calls from UpdateStyle, UpdateLayout or
// DoStateTransition return at once, even when no controller was found. The theme subscription is
// made in either case, but the settings need the controller.
void ZellAnimatedButton::Initialize() {
    if (IsInitialized) return;
    IsInitialized = true;
    // The project context is set up on first use from its template; a scene without one (a tool,
    // another module's test) simply has no service.
    if (core::ProjectContext::IsProjectContext() || engine::Resources::HasTemplate("ProjectContext"))
        Controller = core::ProjectContext::GetInstance<UiElementsController>();
    InternalSubscribe();
    if (!Controller) return;
    UpdatedAnimationSettings();
    UpdateStyleSettings();
    UpdateLayoutSettings();
    if (!StyleSettings) CacheDefaultColors();
}

void ZellAnimatedButton::InternalSubscribe() {
    if (IsInternalSubscribed) return;
    IsInternalSubscribed = true;
    themeToken_ = themes::ThemeManager::OnThemeChanged().Connect([this] { OnThemeChanged(); });
}

// The flag pairs each disconnect with an earlier connect, so a second call does nothing and
// InternalSubscribe can connect again afterwards.
void ZellAnimatedButton::InternalUnsubscribe() {
    if (!IsInternalSubscribed) return;
    IsInternalSubscribed = false;
    themeToken_.Disconnect();
}

void ZellAnimatedButton::OnThemeChanged() { UpdateStyle(); }

// An animation that is already assigned wins over the controller's one.
void ZellAnimatedButton::UpdatedAnimationSettings() {
    if (!Animation && EnableAnimations && Controller) Animation = Controller->ButtonAnimation();
}

// With OverrideStyle set, the StyleSettings already on the button are kept. Initialize calls this
// once, so a later change of Style needs this call followed by UpdateStyle to show.
void ZellAnimatedButton::UpdateStyleSettings() {
    if (!OverrideStyle && EnableStyleUpdate && Controller && Controller->Settings())
        StyleSettings = Controller->Settings()->GetButtonStyle(Style);
}

void ZellAnimatedButton::UpdateLayoutSettings() {
    if (!OverrideLayout && EnableLayoutUpdate && Controller && Controller->Settings())
        LayoutSettings = Controller->Settings()->GetButtonLayouts(LayoutType);
}

// Takes the colours the parts have at the moment of the call, so it must run before anything tints
// them. The pressed set repeats them at alpha 0.8, but a missing shadow stays clear there too.
void ZellAnimatedButton::CacheDefaultColors() {
    const engine::Color background = Background ? Background->color() : engine::Color::Clear();
    const engine::Color shadow = Shadow ? Shadow->color() : engine::Color::Clear();
    const engine::Color text = Text ? Text->color() : engine::Color::Clear();
    DefaultColors = std::make_shared<ZellButtonColors>(background, shadow, text);
    DefaultColorsPressed = std::make_shared<ZellButtonColors>(
        background.WithAlpha(0.8f), Shadow ? shadow.WithAlpha(0.8f) : shadow, text.WithAlpha(0.8f));
}

// Without a style, Pressed gets the faded set and every other state shares the default one. The
// cache is filled here if Initialize stopped early for lack of a controller.
std::shared_ptr<ZellButtonColors> ZellAnimatedButton::GetButtonColors(ZellButtonState state) {
    if (StyleSettings) return StyleSettings->GetButtonColors(state, themes::ThemeManager::ThemeStatic());
    if (!DefaultColors || !DefaultColorsPressed) CacheDefaultColors();
    return state == ZellButtonState::Pressed ? DefaultColorsPressed : DefaultColors;
}

void ZellAnimatedButton::UpdateStyle() { UpdateStyle(state_); }

void ZellAnimatedButton::UpdateStyle(ZellButtonState state) {
    Initialize();
    if (!EnableStyleUpdate || !StyleSettings) return;
    auto colors = StyleSettings->GetButtonColors(state, themes::ThemeManager::ThemeStatic());
    if (!colors) return;
    if (Background) Background->SetColor(colors->Background);
    if (Text) Text->SetColor(colors->Text);
    if (Shadow) Shadow->SetColor(colors->Shadow);
}

void ZellAnimatedButton::UpdateLayout() {
    Initialize();
    if (!EnableLayoutUpdate || !LayoutSettings) return;
    if (LocalizedText) LocalizedText->SetProjectFontStyle(LayoutSettings->FontStyle);
    engine::RectTransform* root = Root.Get();
    // The width is read once and the caption is sized from it: a root 300 wide with a TextPadding
    // of 12 gives a caption of 300 - 2 * 12 = 276.
    const float w = root ? root->rect().width : 0;
    if (root)
        root->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                        static_cast<float>(LayoutSettings->Height));
    if (Text) {
        if (engine::RectTransform* caption = Text->rectTransform()) {
            caption->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                               static_cast<float>(LayoutSettings->TextHeight));
            caption->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                               w - 2.0f * static_cast<float>(LayoutSettings->TextPadding));
        }
    }
    if (Background) Background->SetPixelsPerUnitMultiplier(LayoutSettings->BackgroundPixelPerUnitMultiplier);
    if (Shadow) Shadow->SetPixelsPerUnitMultiplier(LayoutSettings->ShadowPixelPerUnitMultiplier);
}

void ZellAnimatedButton::OnPointerDown(engine::PointerEventData& data) {
    // A button that cannot be used does not even take the press.
    if (!IsInteractable()) return;
    // The animation starts before state_ changes, so it can still read the previous state through
    // State(). The non-instant Pressed case in DoStateTransition returns early, which keeps one
    // press from starting the animation twice.
    if (AnimationsOn()) {
        Animation->TransitionToPressed(this, false);
        state_ = ZellButtonState::Pressed;
    }
    engine::Button::OnPointerDown(data);
}

void ZellAnimatedButton::OnPointerExit(engine::PointerEventData& data) {
    if (!IsInteractable()) return;
    if (AnimationsOn()) {
        Animation->TransitionToNormal(this, false);
        state_ = ZellButtonState::Normal;
    }
    engine::Button::OnPointerExit(data);
}

void ZellAnimatedButton::DoStateTransition(SelectionState selection, bool instant) {
    Initialize();
    if (!AnimationsOn()) return;
    switch (selection) {
        case SelectionState::Normal:
            // A non-instant Normal animates only when leaving Disabled. Coming back from a press
            // is handled by OnPointerExit or the Highlighted case.
            if (!instant && state_ != ZellButtonState::Disabled) return;
            Animation->TransitionToNormal(this, instant);
            state_ = ZellButtonState::Normal;
            return;
        case SelectionState::Highlighted:
            Animation->TransitionToNormal(this, instant);
            state_ = ZellButtonState::Normal;
            return;
        case SelectionState::Pressed:
            if (!instant) return;  // the press has started it
            Animation->TransitionToPressed(this, true);
            state_ = ZellButtonState::Pressed;
            return;
        case SelectionState::Selected: return;  // keeps its look after a click
        case SelectionState::Disabled:
            Animation->TransitionToDisabled(this, instant);
            state_ = ZellButtonState::Disabled;
            return;
    }
}

void ZellAnimatedButton::OnRectTransformDimensionsChange() {
    engine::Button::OnRectTransformDimensionsChange();
    engine::RectTransform* root = Root.Get();
    if (!root) return;
    const float width = root->rect().width;
    // Only the width is compared, so the height that UpdateLayout sets on the root does not by
    // itself cause another layout pass.
    if (ApproximatelyEqual(width, Width)) return;
    Width = width;
    UpdateLayout();
}

}  // namespace uielements
