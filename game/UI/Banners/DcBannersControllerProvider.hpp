#pragma once

#include <memory>
#include <string>

#include "game/UI/Banners/DcBannersController.hpp"
#include "game/UI/Banners/IBannersControllerProvider.hpp"

namespace game {

// Made by the feature's integration from its config's banner order priority and banner template.
class DcBannersControllerProvider final : public IBannersControllerProvider {
public:
    DcBannersControllerProvider(int orderPriority, std::string bannerTemplate)
        : orderPriority_(orderPriority), bannerTemplate_(std::move(bannerTemplate)) {}

    std::shared_ptr<BannersControllerBase> ProvideBannersController() override {
        return std::make_shared<DcBannersController>(orderPriority_, bannerTemplate_);
    }

private:
    int orderPriority_;
    std::string bannerTemplate_;
};

}  // namespace game
