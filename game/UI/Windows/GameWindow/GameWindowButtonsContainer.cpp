/*
 * Turns the locker's events into the canvas group's interactable flag. Lock and unlock requests
 * made before Awake has created the locker are dropped, not queued.
 */
#include "game/UI/Windows/GameWindow/GameWindowButtonsContainer.hpp"

namespace game {

void GameWindowButtonsContainer::Awake() {
    _locker = std::make_unique<Locker>("GameWindowButtonsContainer");
    lockConnection_ = _locker->OnLock.Connect([this] {
        // Resolved at each event, so the group may be assigned after Awake.
        if (auto* group = _canvasGroup.Get()) group->SetInteractable(false);
    });
    unlockConnection_ = _locker->OnUnlock.Connect([this] {
        if (auto* group = _canvasGroup.Get()) group->SetInteractable(true);
    });
}

void GameWindowButtonsContainer::LockButtons(const void* requester) {
    if (_locker) _locker->Lock(requester);
}

void GameWindowButtonsContainer::UnlockButtons(const void* requester) {
    if (_locker) _locker->Unlock(requester);
}

}  // namespace game
