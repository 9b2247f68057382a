#pragma once

#include "game/ModulesImplementation/Awards/AwardsModuleTypes.hpp"
#include "modules/core/Utils/IFeature.hpp"

namespace game {

using IFeature = core::IFeature;

// A feature that brings a tab to the awards screen.
class IAwardsFeature : public virtual base::Object {
public:
    virtual ActiveOptions AwardsOption() const = 0;
};

}  // namespace game
