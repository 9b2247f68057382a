/*
 * Turns pointer, selection and interactability changes into visual states, and adds clicking,
 * on/off values and exclusive groups on top. Event handlers only set flags; currentSelectionState
 * ranks them and EvaluateAndTransitionToSelectionState applies the result, with Update catching
 * changes that came without an event. A Toggle and its ToggleGroup work on each other's state: the
 * toggle asks the group whether it may go off, and the group switches the others off when one goes
 * on.
 */
#include "engine/ui/Selectable.hpp"

#include <algorithm>

#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine {

// ---- Selectable --------------------------------------------------------------------------------

void Selectable::Awake() {
    // A graphic that was assigned beforehand wins over the one on this object.
    if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    UiSystem::EnsureInstalled();
    // Makes the first state after enabling appear at once instead of fading in from whatever was
    // shown before.
    appliedOnce_ = false;
    EvaluateAndTransitionToSelectionState();
}

// Forgets the pointer and selection flags, so the control does not come back looking pressed or
// highlighted if their end events never arrive while it is off.
void Selectable::OnDisable() {
    pointerInside_ = pointerDown_ = hasSelection_ = false;
    DoStateTransition(SelectionState::Normal, true);
    applied_ = SelectionState::Normal;
}

void Selectable::Update() {
    if (currentSelectionState() != applied_) EvaluateAndTransitionToSelectionState();
}

void Selectable::SetInteractable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    if (!value) {
        // A control that can no longer be used gives up the selection if it holds it.
        if (EventSystem* system = EventSystem::current(); system && system->currentSelectedGameObject() == gameObject())
            system->SetSelectedGameObject(nullptr);
    }
    if (isActiveAndEnabled()) EvaluateAndTransitionToSelectionState();
}

void Selectable::SetColors(const ColorBlock& colors) {
    colors_ = colors;
    if (isActiveAndEnabled()) {
        // Treated like a first application, so the new colours show without a fade.
        appliedOnce_ = false;
        EvaluateAndTransitionToSelectionState();
    }
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    targetGraphic_ = graphic;
    // The remembered sprite belongs to the old graphic; the next swap reads it afresh from the new
    // one.
    normalSpriteKnown_ = false;
}

// Null when the target is missing or is another kind of graphic, in which case sprite swaps do
// nothing.
Image* Selectable::image() const { return dynamic_cast<Image*>(targetGraphic_.Get()); }

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(gameObject()); }

// The order of the checks is the priority: a selected control under the pointer reports Selected,
// and pressing it reports Pressed.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::EvaluateAndTransitionToSelectionState() {
    if (!isActiveAndEnabled()) return;
    const SelectionState state = currentSelectionState();
    const bool instant = !appliedOnce_;
    appliedOnce_ = true;
    // Recorded before the transition runs, so Update sees this state as handled and does not start
    // the same fade again on the next frame.
    applied_ = state;
    DoStateTransition(state, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    // Fades are dropped while inactive. The reset in OnDisable passes `instant`, so it still gets
    // through.
    if (!isActiveAndEnabled() && !instant) return;
    switch (transition_) {
        case Transition::None: return;
        case Transition::ColorTint: {
            Color color = colors_.normalColor;
            switch (state) {
                case SelectionState::Normal: break;
                case SelectionState::Highlighted: color = colors_.highlightedColor; break;
                case SelectionState::Pressed: color = colors_.pressedColor; break;
                case SelectionState::Selected: color = colors_.selectedColor; break;
                case SelectionState::Disabled: color = colors_.disabledColor; break;
            }
            StartColorTween(color * colors_.colorMultiplier, instant);
            return;
        }
        case Transition::SpriteSwap: {
            std::shared_ptr<Sprite> sprite;
            switch (state) {
                case SelectionState::Normal: break;
                case SelectionState::Highlighted: sprite = spriteState_.highlightedSprite; break;
                case SelectionState::Pressed: sprite = spriteState_.pressedSprite; break;
                case SelectionState::Selected: sprite = spriteState_.selectedSprite; break;
                case SelectionState::Disabled: sprite = spriteState_.disabledSprite; break;
            }
            DoSpriteSwap(sprite);
            return;
        }
    }
}

void Selectable::StartColorTween(Color color, bool instant) {
    if (Graphic* graphic = targetGraphic_.Get())
        graphic->CrossFadeColor(color, instant ? 0 : colors_.fadeDuration, true, true);
}

void Selectable::DoSpriteSwap(const std::shared_ptr<Sprite>& sprite) {
    Image* target = image();
    if (!target) return;
    // The image's own sprite is saved before the first swap overwrites it. It is what the normal
    // state returns to, and what a state without a sprite of its own shows.
    if (!normalSpriteKnown_) {
        normalSprite_ = target->sprite();
        normalSpriteKnown_ = true;
    }
    target->SetSprite(sprite ? sprite : normalSprite_);
}

void Selectable::Select() {
    if (EventSystem* system = EventSystem::current()) system->SetSelectedGameObject(gameObject());
}

// The press is recorded even when the control is not interactable. It then shows as Disabled, but
// turns to Pressed if it becomes interactable while still held.
void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) Select();
    pointerDown_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pointerDown_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnSelect() {
    hasSelection_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect() {
    hasSelection_ = false;
    EvaluateAndTransitionToSelectionState();
}

// ---- Button ------------------------------------------------------------------------------------

void Button::OnPointerClick(PointerEventData&) { Press(); }

// Pointer clicks come through here too, so both ways of clicking obey the same check.
void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick();
}

// ---- Toggle ------------------------------------------------------------------------------------

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.Get()) g->RegisterToggle(this);
    PlayEffect(true);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(this);
}

void Toggle::SetGraphic(Graphic* graphic) {
    graphic_ = graphic;
    PlayEffect(true);
}

// A toggle that is already on when it joins takes over, and the others in the group go off.
void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(this);
    group_ = group;
    if (group) {
        group->RegisterToggle(this);
        if (isOn_) group->NotifyToggleOn(this);
    }
}

void Toggle::SetIsOn(bool value) { Set(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

// Setting the current value again does nothing and raises no event. When B goes on while A is on,
// B's flag is set first, then A goes off and raises false, and last B raises true.
void Toggle::Set(bool value, bool notify) {
    if (isOn_ == value) return;
    ToggleGroup* g = group_.Get();
    // The last toggle on in a group that must keep one stays on.
    if (!value && g && !g->allowSwitchOff() && isActiveAndEnabled()) {
        bool another = false;
        for (Toggle* t : g->ActiveToggles()) another = another || t != this;
        if (!another) return;
    }
    isOn_ = value;
    if (value && g) g->NotifyToggleOn(this, notify);
    PlayEffect(toggleTransition_ == ToggleTransition::None);
    if (notify) onValueChanged(isOn_);
}

void Toggle::PlayEffect(bool instant) {
    if (Graphic* g = graphic_.Get()) g->CrossFadeAlpha(isOn_ ? 1 : 0, instant ? 0 : 0.1f, true);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

// ---- ToggleGroup -------------------------------------------------------------------------------

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    if (!toggle) return;
    for (const auto& t : toggles_)
        if (t.Get() == toggle) return;
    toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    // Also drops entries whose toggle no longer exists.
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.Get() == toggle; });
}

// Sets the other toggles' flags directly instead of through Set, so the rule about keeping one on
// is not consulted. Without `notify` they go off silently, though their graphics still change.
void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    for (const auto& ref : toggles_) {
        Toggle* t = ref.Get();
        if (!t || t == toggle || !t->isOn_) continue;
        t->isOn_ = false;
        t->PlayEffect(t->toggleTransition_ == Toggle::ToggleTransition::None);
        if (notify) t->onValueChanged(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

// Picks toggles by their on value alone, so one that is on but disabled is included.
std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const auto& ref : toggles_)
        if (Toggle* t = ref.Get(); t && t->isOn()) on.push_back(t);
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool previous = allowSwitchOff_;
    // Lifts the rule for the length of the loop; otherwise Set would refuse to turn off the last
    // active toggle.
    allowSwitchOff_ = true;
    for (const auto& ref : toggles_)
        if (Toggle* t = ref.Get()) t->Set(false, notify);
    allowSwitchOff_ = previous;
}

// Takes the first active toggle in order of registration, and its listeners are notified as with
// any other change.
void ToggleGroup::EnsureValidState() {
    if (allowSwitchOff_ || AnyTogglesOn()) return;
    for (const auto& ref : toggles_)
        if (Toggle* t = ref.Get(); t && t->isActiveAndEnabled()) {
            t->SetIsOn(true);
            return;
        }
}

}  // namespace engine
