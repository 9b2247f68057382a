#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.hpp"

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

    static constexpr std::string_view AssetName = "TournamentsFeatureConfig.json";
    // The asset in JSON: "BannerTemplate", "BannersOrderPriority", "WidgetTemplate", "WidgetPriority",
    // "AvatarViewTemplate" and "Settings" (the module's switch default, bundle name, swipe and sorting
    // orders); absent fields keep their defaults. A field of the wrong type fails, naming it.
    [[nodiscard]] static base::Result<std::shared_ptr<TournamentsFeatureConfig>> Parse(std::string_view text);
    [[nodiscard]] static base::Result<std::shared_ptr<TournamentsFeatureConfig>> Load(
        const std::filesystem::path& path);
};

}  // namespace game
