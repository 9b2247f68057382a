#pragma once

#include <memory>
#include <vector>

#include "base/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Color.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/UiEvent.hpp"

namespace engine {

class Image;

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor = Color::Rgba(245, 245, 245);
    Color pressedColor = Color::Rgba(200, 200, 200);
    Color selectedColor = Color::Rgba(245, 245, 245);
    Color disabledColor = Color::Rgba(200, 200, 200, 128);
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;

    static ColorBlock defaultColorBlock() { return {}; }
    friend bool operator==(const ColorBlock&, const ColorBlock&) = default;
};

struct SpriteState {
    std::shared_ptr<Sprite> highlightedSprite, pressedSprite, selectedSprite, disabledSprite;
};

// Something the user can press. Its selection state follows the pointer and the selection:
// disabled when not interactable (by its flag or a canvas group above), else pressed while a
// pointer is down on it, else selected, else highlighted while a pointer is over it, else normal.
// Each change runs DoStateTransition, which by default tints the target graphic (colour tint) or
// swaps its sprite; subclasses may replace any step.
class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable() const noexcept { return interactable_; }
    void SetInteractable(bool value);
    Transition transition() const noexcept { return transition_; }
    void SetTransition(Transition transition) { transition_ = transition; }
    const ColorBlock& colors() const noexcept { return colors_; }
    void SetColors(const ColorBlock& colors);
    const SpriteState& spriteState() const noexcept { return spriteState_; }
    void SetSpriteState(SpriteState state) { spriteState_ = std::move(state); }
    Graphic* targetGraphic() const { return targetGraphic_.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    Image* image() const;

    // Interactable here and allowed by every canvas group above.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    void Select();

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Canvas groups can change interactability without telling anyone, so check each frame.
    void Update() override;

    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransitionToSelectionState();
    bool isPointerInside() const noexcept { return pointerInside_; }
    bool isPointerDown() const noexcept { return pointerDown_; }
    bool hasSelection() const noexcept { return hasSelection_; }

private:
    void StartColorTween(Color color, bool instant);
    void DoSpriteSwap(const std::shared_ptr<Sprite>& sprite);

    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    SpriteState spriteState_;
    Ref<Graphic> targetGraphic_;
    std::shared_ptr<Sprite> normalSprite_;
    bool normalSpriteKnown_ = false;
    bool pointerInside_ = false, pointerDown_ = false, hasSelection_ = false;
    SelectionState applied_ = SelectionState::Normal;
    bool appliedOnce_ = false;
};

// A selectable that raises `onClick` when clicked while interactable. Click listeners that a
// template builder adds are the template's own and outlive `onClick.RemoveAllListeners()`.
class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;
    void OnPointerClick(PointerEventData& data) override;
    // Clicks the button from code, as a pointer would.
    void Press();
};

class ToggleGroup;

// A selectable that flips on and off when clicked; its graphic (the check mark) shows when on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    enum class ToggleTransition { None, Fade };

    bool isOn() const noexcept { return isOn_; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    Graphic* graphic() const { return graphic_.Get(); }
    void SetGraphic(Graphic* graphic);
    ToggleTransition toggleTransition() const noexcept { return toggleTransition_; }
    void SetToggleTransition(ToggleTransition transition) { toggleTransition_ = transition; }
    ToggleGroup* group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);

    base::Event<bool> onValueChanged;
    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void PlayEffect(bool instant);

    bool isOn_ = false;
    Ref<Graphic> graphic_;
    ToggleTransition toggleTransition_ = ToggleTransition::Fade;
    Ref<ToggleGroup> group_;
};

// At most one toggle of the group is on; with switch-off disallowed, exactly one once any is.
class ToggleGroup : public UIBehaviour {
public:
    bool allowSwitchOff() const noexcept { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool value) { allowSwitchOff_ = value; }
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    void NotifyToggleOn(Toggle* toggle, bool notify = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);
    // Turns the first toggle on when none is and switch-off is not allowed.
    void EnsureValidState();

protected:
    void Start() override { EnsureValidState(); }

private:
    bool allowSwitchOff_ = false;
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
