#pragma once

#include <memory>

#include "modules/rateus/Controller/IRateUsController.hpp"
#include "modules/rateus/Controller/RateUsController.hpp"

namespace game {

// The rate prompt as the game modes and the win screen see it, over the module's controller:
// showing goes to its `ShowRateDialog`, the levels and the due check to its logic controller.
class RateUsControllerAdapter final : public rateus::IRateUsController {
public:
    explicit RateUsControllerAdapter(std::shared_ptr<rateus::RateUsController> controller)
        : controller_(std::move(controller)) {}

    bool ShowRateDialog(rateus::RateUsPlacement placement) override {
        return controller_ && controller_->ShowRateDialog(placement);
    }
    // Asked before the win screen's advert: a prompt about to open takes the advert's place. The
    // decision is kept for the show that follows.
    bool NeedShowRateUs() override {
        auto* logic = controller_ ? controller_->Controller() : nullptr;
        return logic && logic->NeedShowRateUs().Result;
    }
    void RegisterEvent(rateus::RateUsEventType eventType) override {
        if (auto* logic = controller_ ? controller_->Controller() : nullptr) logic->RegisterEvent(eventType);
    }

    const std::shared_ptr<rateus::RateUsController>& Controller() const { return controller_; }

private:
    std::shared_ptr<rateus::RateUsController> controller_;
};

}  // namespace game
