#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.hpp"
#include "game/ModulesImplementation/Tournaments/TournamentsModuleTypes.hpp"
#include "game/UI/Windows/WinScreen/Widgets/TournamentsWidgetController.hpp"
#include "modules/uielements/UI/Utils/ElementTemplate.hpp"

namespace game {

// The tournaments settings asset. Templates are names of registered builders; the avatar fields
// are the module's and the app reads none of them.
struct TournamentsFeatureConfig {
    TournamentsSettings Settings;
    std::string BannerTemplate;
    int BannersOrderPriority = 0;
    uielements::ElementTemplate<tournaments::TournamentsWidgetController> WidgetTemplate;
    int WidgetPriority = 0;
    std::string AvatarViewTemplate;
    std::vector<std::shared_ptr<engine::Sprite>> AvatarSprites;
};

}  // namespace game
