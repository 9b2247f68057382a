#pragma once

#include "base/Object.hpp"

namespace game {

// One feature's way to put a popup over the main menu.
class IPopUpProvider : public virtual base::Object {
public:
    // Whether a popup was shown.
    virtual bool TryShowPopUp() = 0;
    virtual void Unsubscribe() = 0;
    virtual void Subscribe() = 0;
};

}  // namespace game
