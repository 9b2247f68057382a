#include "game/SceneContexts/RateUsContext.hpp"

#include "game/ModulesImplementation/RateUs/RateUsUIAdapter.hpp"

namespace game {

void RateUsContext::InitContainer() {
    // The prompt of this build is never due and reads none of the shared services; they are
    // awaited all the same, so its start keeps its place in the start-up order.
    controller_ = std::make_shared<rateus::RateUsController>(_defaultConfig, std::make_shared<RateUsUIAdapter>());
    controller_->Initialize();
    BindWithImplementation<rateus::IRateUsController>(controller_);
}

}  // namespace game
