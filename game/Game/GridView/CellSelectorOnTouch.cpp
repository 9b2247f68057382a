/*
 * Polls the pointer on every QUpdate and turns a press into a change of the shared selection.
 * Enable registers the object with the updater and Disable takes it out, also from the destructor.
 * A press counts only when the selector is unlocked, off the UI and on a slot with no number.
 */
#include "game/Game/GridView/CellSelectorOnTouch.hpp"

#include "engine/core/Input.hpp"
#include "game/Game/GridView/GameGridSlotsProvider.hpp"
#include "game/Game/GridView/GridCellSelector.hpp"
#include "modules/core/Threading/QUpdater.hpp"

namespace game {

CellSelectorOnTouch::CellSelectorOnTouch(engine::EventSystem* eventSystem,
                                         std::shared_ptr<const GameGridSlotsProvider> slotsProvider,
                                         std::shared_ptr<GridCellSelector> selector)
    : _eventSystem(eventSystem), _slotsProvider(std::move(slotsProvider)), _selector(std::move(selector)) {}

CellSelectorOnTouch::~CellSelectorOnTouch() { Disable(); }

void CellSelectorOnTouch::Enable() {
    // Registering twice would poll twice a frame and toggle a tap straight back.
    if (_enabled) return;
    // With no updater the flag stays false, so a later Enable can try again.
    if (core::QUpdater* updater = core::QUpdater::Instance()) {
        updater->Add(this);
        _enabled = true;
    }
}

void CellSelectorOnTouch::Disable() {
    if (!_enabled) return;
    _enabled = false;
    if (core::QUpdater* updater = core::QUpdater::Instance()) updater->Remove(this);
}

void CellSelectorOnTouch::QUpdate() {
    if (!_enabled || Locker.IsLocked()) return;
    if (!engine::Input::GetMouseButtonDown(0)) return;
    // Without an event system the UI test is skipped and the press goes on to the grid.
    if (engine::EventSystem* events = _eventSystem.Get(); events && events->IsPointerOverGameObject()) return;
    NumberSlot* slot = _slotsProvider->GetNumberSlot(engine::Input::mousePosition());
    if (slot == nullptr || slot->CurrentNumber() != nullptr) return;
    if (slot == _selector->SelectedSlot()) _selector->Deselect();
    else _selector->SetSelected(slot, true);
}

}  // namespace game
