#pragma once

#include <memory>
#include <string>

#include "game/UI/Banners/IBannersControllerProvider.hpp"
#include "game/UI/Banners/TournamentsBannersController.hpp"

namespace game {

// Made by the feature's integration from its config's banner order priority and banner template.
class TournamentsBannersControllerProvider final : public IBannersControllerProvider {
public:
    TournamentsBannersControllerProvider(int orderPriority, std::string bannerTemplate)
        : orderPriority_(orderPriority), bannerTemplate_(std::move(bannerTemplate)) {}

    std::shared_ptr<BannersControllerBase> ProvideBannersController() override {
        return std::make_shared<TournamentsBannersController>(orderPriority_, bannerTemplate_);
    }

private:
    int orderPriority_;
    std::string bannerTemplate_;
};

}  // namespace game
