#pragma once

#include <memory>

#include "base/Object.hpp"
#include "game/UI/Banners/BannersControllerBase.hpp"

namespace game {

// A feature's way into the main menu's carousel.
class IBannersControllerProvider : public virtual base::Object {
public:
    // A new controller on every call.
    virtual std::shared_ptr<BannersControllerBase> ProvideBannersController() = 0;
};

}  // namespace game
