#pragma once

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "game/Utils/Locker.hpp"

namespace game {

// A canvas group over the game screen's buttons with a locker of its own: while anyone holds the
// locker the buttons take no touches (the hint tutorial holds it until the first drop).
class GameWindowButtonsContainer : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> _canvasGroup;

    void LockButtons(const void* requester);
    void UnlockButtons(const void* requester);
    // Made when the component wakes.
    Locker* ButtonsLocker() { return _locker.get(); }

protected:
    void Awake() override;

private:
    std::unique_ptr<Locker> _locker;
    base::ScopedConnection lockConnection_;
    base::ScopedConnection unlockConnection_;
};

}  // namespace game
