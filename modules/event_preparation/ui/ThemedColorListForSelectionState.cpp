/*
 * Colours a button's graphics from an event's theme as the button changes state. The button's
 * Initialize gathers the colour lists on its object, hands each the event and the theme source,
 * and colours the current state; before that, state changes leave the theme colours alone.
 * Afterwards a change of state picks one list, which looks up its colours and sets them or fades
 * to them. The lists hold the given themes weakly, so their owner must keep them alive.
 */
#include "modules/event_preparation/ui/ThemedColorListForSelectionState.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/tween/Tweens.hpp"

namespace event_preparation {

void ThemedColorListForSelectionState::Initialize(std::uint32_t eventType, std::uint32_t eventId,
                                                  std::shared_ptr<events_core::SubControllerThemes> themesController) {
    _eventType = eventType;
    _eventId = eventId;
    // The weak pointer alone cannot tell "none given" from "given and since destroyed"; Apply
    // needs the difference.
    hasOwnThemes_ = themesController != nullptr;
    _themesController = themesController;
}

void ThemedColorListForSelectionState::StopAnimation() {
    if (_animation && _animation->IsActive()) _animation->Kill(true);
    _animation.reset();
}

void ThemedColorListForSelectionState::Apply(bool withAnimation) {
    StopAnimation();
    // Held for the whole pass so the themes cannot be destroyed between two elements. If they are
    // already gone, themes is null and nothing is coloured; Current() is used only when none were
    // given.
    std::shared_ptr<events_core::SubControllerThemes> owned = _themesController.lock();
    events_core::SubControllerThemes* themes =
        hasOwnThemes_ ? owned.get() : events_core::SubControllerThemes::Current();
    std::optional<engine::Sequence> animation;
    if (withAnimation) animation = engine::Tweens::Sequence();
    for (const themes::ThemedColorData& element : _elements) {
        engine::Graphic* graphic = element.Graphic.Get();
        themes::Color color;
        if (!graphic || !themes || !themes->GetColor(_eventType, _eventId, element.Key, color, true, true)) break;
        if (!element.UseAlpha) color.a = _alpha;
        if (animation) {
            engine::Ref<engine::Graphic> ref(graphic);
            animation->Join(engine::DOColor(graphic, color, 0.3f).OnComplete([ref, color] {
                if (ref) ref->SetColor(color);
            }));
        } else {
            graphic->SetColor(color);
        }
    }
    if (animation) _animation = std::move(animation);
}

void ButtonWithThemedSelectionStates::Initialize(std::uint32_t eventType, std::uint32_t eventId,
                                                 std::shared_ptr<events_core::SubControllerThemes> themesController) {
    if (_isInitialized) return;
    _isInitialized = true;
    _themedColorLists = GetComponents<ThemedColorListForSelectionState>();
    for (ThemedColorListForSelectionState* list : _themedColorLists) {
        list->Initialize(eventType, eventId, themesController);
        if (list->GetSelectionState() == SelectionState::Normal) _normalStateThemedColorList = list;
    }
    ColorState(interactable() ? SelectionState::Normal : SelectionState::Disabled);
}

void ButtonWithThemedSelectionStates::ColorState(SelectionState state) {
    _state = state;
    // The first list for the state wins. Without one the Normal list steps in: a Pressed state
    // with no list of its own shows the Normal colours.
    for (ThemedColorListForSelectionState* list : _themedColorLists)
        if (list->GetSelectionState() == state) {
            list->Apply(ChangeStateWithAnimation);
            return;
        }
    if (_normalStateThemedColorList) _normalStateThemedColorList->Apply(ChangeStateWithAnimation);
}

void ButtonWithThemedSelectionStates::DoStateTransition(SelectionState state, bool instant) {
    engine::Button::DoStateTransition(state, instant);
    // Comparing with _state keeps a repeated transition from starting the fade again. The instant
    // flag reaches only the base class; ChangeStateWithAnimation decides about the fade.
    if (_isInitialized && state != _state) ColorState(state);
}

}  // namespace event_preparation
