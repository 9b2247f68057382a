/*
 * Colours a button's elements from the event's theme whenever its interaction state changes.
 * Initialize binds the event and shows the first state at once; before it, state changes are
 * ignored. DoStateTransition picks the state's data, finishes a running fade, then sets the new
 * colours directly or joins them in one sequence kept in _sequence. Disabling or destroying the
 * button stops that sequence where it stands.
 */
#include "modules/events_core/Ui/Themes/CommonEventsThemedStatesButton.hpp"

#include "engine/tween/TweenShortcuts.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Graphic.hpp"

namespace events_core {

void CommonEventsThemedStatesButton::Initialize(std::uint32_t eventTypeId, std::uint32_t eventId,
                                                std::shared_ptr<SubControllerThemes> themes) {
    if (_isInitialized) return;
    _eventTypeId = eventTypeId;
    _eventId = eventId;
    _themes = themes;
    hasOwnThemes_ = themes != nullptr;
    _isInitialized = true;
    // The themed colours replace the toolkit's own tint.
    SetTargetGraphic(nullptr);
    SetTransition(Transition::None);
    // No state casts to -1 here, so the transition below is not skipped as a repeat.
    _state = -1;
    // Read once: the states have to be filled in before Initialize, as a list that was empty here
    // stays unused.
    _areStatesNull = _statesData.empty();
    DoStateTransition(IsInteractable() ? SelectionState::Normal : SelectionState::Disabled, true);
}

SubControllerThemes* CommonEventsThemedStatesButton::Themes() const {
    if (hasOwnThemes_) return _themes.lock().get();
    return SubControllerThemes::Current();
}

void CommonEventsThemedStatesButton::StopAnimation(bool complete) {
    // Taken out first: completing runs the callback that clears the member.
    auto running = std::move(_sequence);
    _sequence.reset();
    if (running && running->IsActive()) running->Kill(complete);
}

void CommonEventsThemedStatesButton::DoStateTransition(SelectionState state, bool instant) {
    if (!_isInitialized || static_cast<int>(state) == _state) return;
    _state = static_cast<int>(state);
    float alpha = _normalStateData.Alpha;
    const std::vector<themes::ThemedColorData>* elements = &_normalStateData.StateElements;
    // A state without an entry of its own falls back to the normal elements and alpha; of two
    // entries for one state the first wins.
    if (state != SelectionState::Normal && !_areStatesNull)
        for (const auto& data : _statesData)
            if (data.State == state) {
                alpha = data.Alpha;
                elements = &data.StateElements;
                break;
            }
    // Completing puts the old fade at its end colours, so the new one starts from a settled state.
    StopAnimation(true);
    auto* themes = Themes();
    if (!themes || elements->empty()) return;
    const bool atOnce = instant || !ChangeStateWithAnimation;
    std::optional<engine::Sequence> sequence;
    for (const auto& element : *elements) {
        auto* graphic = element.Graphic.Get();
        themes::Color color;
        if (!graphic || !themes->GetColor(_eventTypeId, _eventId, element.Key, color, true, true)) continue;
        // The alpha comes from the state's data, not from the graphic: a Disabled entry with Alpha
        // 0.5 gives 0.5.
        if (!element.UseAlpha) color.a = alpha;
        if (atOnce) {
            graphic->SetColor(color);
            continue;
        }
        // Made on the first element that has a graphic and a colour, so a state with nothing to
        // fade leaves no empty sequence.
        if (!sequence) sequence = engine::Tweens::Sequence();
        sequence->Join(engine::DOColor(graphic, color, _animationDuration).SetEase(engine::Ease::Linear));
    }
    if (!sequence) return;
    const engine::Ref<CommonEventsThemedStatesButton> self(this);
    sequence->OnComplete([self] {
        if (auto* button = self.Get()) button->_sequence.reset();
    });
    _sequence = std::move(sequence);
}

void CommonEventsThemedStatesButton::OnDisable() {
    StopAnimation(false);
    engine::Button::OnDisable();
}

void CommonEventsThemedStatesButton::OnDestroy() {
    StopAnimation(false);
    engine::Button::OnDestroy();
}

}  // namespace events_core
