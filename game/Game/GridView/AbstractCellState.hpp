#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"

namespace game {

// One visual state of a cell for a value of type T: applying it shows its object, disabling it
// hides it.
template <class T>
class AbstractCellState : public engine::Component {
public:
    void Apply(const T& data, bool animated) {
        ApplyInternal(data, animated);
        gameObject()->SetActive(true);
    }
    void Disable() {
        DisableInternal();
        gameObject()->SetActive(false);
    }

protected:
    virtual void ApplyInternal(const T&, bool) {}
    virtual void DisableInternal() {}
};

}  // namespace game
