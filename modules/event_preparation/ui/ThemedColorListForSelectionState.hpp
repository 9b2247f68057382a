#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/events_core/Core/_SubControllers/Themes/SubControllerThemes.hpp"
#include "modules/themes/Components/ThemedLists.hpp"

namespace event_preparation {

using SelectionState = engine::Selectable::SelectionState;

// The event-theme colours of a button's graphics in one selection state; several can sit on one
// button, one per state.
class ThemedColorListForSelectionState : public engine::Component {
public:
    SelectionState _selectionState = SelectionState::Normal;
    // The alpha of every colour whose element does not take the theme's own.
    float _alpha = 1;
    std::vector<themes::ThemedColorData> _elements;

    void Initialize(std::uint32_t eventType, std::uint32_t eventId,
                    std::shared_ptr<events_core::SubControllerThemes> themesController);
    // Colours the elements in order, at once or over 0.3 s; stops at the first element without a
    // graphic or without a theme colour.
    void Apply(bool withAnimation);
    // Ends the running fade at its end colours.
    void StopAnimation();
    SelectionState GetSelectionState() const noexcept { return _selectionState; }
    bool IsAnimating() const { return _animation && _animation->IsActive(); }

protected:
    void OnDisable() override { StopAnimation(); }

private:
    std::uint32_t _eventType = 0;
    std::uint32_t _eventId = 0;
    std::weak_ptr<events_core::SubControllerThemes> _themesController;
    bool hasOwnThemes_ = false;
    std::optional<engine::Sequence> _animation;
};

// A button that colours its graphics from the event's theme per selection state, through the
// colour lists on its object.
class ButtonWithThemedSelectionStates : public engine::Button {
public:
    bool ChangeStateWithAnimation = false;

    // Once: collects and binds the colour lists and colours the current state.
    void Initialize(std::uint32_t eventType, std::uint32_t eventId,
                    std::shared_ptr<events_core::SubControllerThemes> themesController);
    bool IsInitialized() const noexcept { return _isInitialized; }
    SelectionState State() const noexcept { return _state; }

protected:
    void DoStateTransition(SelectionState state, bool instant) override;

private:
    void ColorState(SelectionState state);

    SelectionState _state = SelectionState::Normal;
    std::vector<ThemedColorListForSelectionState*> _themedColorLists;
    ThemedColorListForSelectionState* _normalStateThemedColorList = nullptr;
    bool _isInitialized = false;
};

}  // namespace event_preparation
