/*
 * Holds the container template's name and makes an events banners controller from it on request.
 */
#pragma once

#include <memory>
#include <string>

#include "game/UI/Banners/EventsCoreBannersController.hpp"
#include "game/UI/Banners/IBannersControllerProvider.hpp"

namespace game {

// Made by the live events' integration from its config's banners-container template.
class EventsCoreBannersControllerProvider final : public IBannersControllerProvider {
public:
    explicit EventsCoreBannersControllerProvider(std::string containerTemplate)
        : containerTemplate_(std::move(containerTemplate)) {}

    std::shared_ptr<BannersControllerBase> ProvideBannersController() override {
        // The name is copied, not moved, so that a second call still builds a controller with the
        // same template.
        return std::make_shared<EventsCoreBannersController>(containerTemplate_);
    }

private:
    std::string containerTemplate_;
};

}  // namespace game
