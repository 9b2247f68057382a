#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/tween/Sequence.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/events_core/Core/_SubControllers/Themes/SubControllerThemes.hpp"
#include "modules/themes/Components/ThemedLists.hpp"

namespace events_core {

struct CommonEventsThemedButtonStateDataMinimal {
    float Alpha = 1;
    std::vector<themes::ThemedColorData> StateElements;
};

struct CommonEventsThemedButtonStateData {
    engine::Selectable::SelectionState State = engine::Selectable::SelectionState::Normal;
    float Alpha = 1;
    std::vector<themes::ThemedColorData> StateElements;
};

// A button whose interaction states colour its elements from the event's theme, at once or with a
// short linear cross-fade.
class CommonEventsThemedStatesButton : public engine::Button {
public:
    using SelectionState = engine::Selectable::SelectionState;

    // Binds the button once; later calls are ignored. Without `themes`, the framework's themes
    // sub-controller is used.
    void Initialize(std::uint32_t eventTypeId, std::uint32_t eventId,
                    std::shared_ptr<SubControllerThemes> themes = nullptr);

    bool ChangeStateWithAnimation = false;
    float& AnimationDuration() { return _animationDuration; }
    CommonEventsThemedButtonStateDataMinimal& NormalStateData() { return _normalStateData; }
    std::vector<CommonEventsThemedButtonStateData>& StatesData() { return _statesData; }
    bool IsInitialized() const { return _isInitialized; }
    // The state last shown; -1 before the first.
    int State() const { return _state; }
    bool IsAnimating() const { return _sequence && _sequence->IsActive(); }

protected:
    void DoStateTransition(SelectionState state, bool instant) override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    SubControllerThemes* Themes() const;
    void StopAnimation(bool complete);

    float _animationDuration = 0.3f;
    CommonEventsThemedButtonStateDataMinimal _normalStateData;
    std::vector<CommonEventsThemedButtonStateData> _statesData;
    std::uint32_t _eventTypeId = 0;
    std::uint32_t _eventId = 0;
    std::weak_ptr<SubControllerThemes> _themes;
    bool hasOwnThemes_ = false;
    bool _isInitialized = false;
    bool _areStatesNull = true;
    int _state = -1;
    std::optional<engine::Sequence> _sequence;
};

}  // namespace events_core
