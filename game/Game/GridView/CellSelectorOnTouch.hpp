#pragma once

#include <memory>

#include "engine/core/Ref.hpp"
#include "engine/ui/EventSystem.hpp"
#include "game/Utils/Locker.hpp"
#include "modules/core/Threading/IQUpdate.hpp"

namespace game {

class GameGridSlotsProvider;
class GridCellSelector;

// Turns a tap on a grid cell without a hand tile into a selection, and a tap on the selected
// cell into none, polled once a frame while enabled.
class CellSelectorOnTouch final : public core::IQUpdate {
public:
    CellSelectorOnTouch(engine::EventSystem* eventSystem, std::shared_ptr<const GameGridSlotsProvider> slotsProvider,
                        std::shared_ptr<GridCellSelector> selector);
    ~CellSelectorOnTouch() override;

    // While locked, taps select nothing.
    game::Locker Locker{"CellSelectorOnTouch"};

    void Enable();
    void Disable();
    void Dispose() { Disable(); }
    bool IsEnabled() const noexcept { return _enabled; }

    void QUpdate() override;

private:
    engine::Ref<engine::EventSystem> _eventSystem;
    std::shared_ptr<const GameGridSlotsProvider> _slotsProvider;
    std::shared_ptr<GridCellSelector> _selector;
    bool _enabled = false;
};

}  // namespace game
