#pragma once

#include <memory>

#include "engine/render/Sprite.hpp"
#include "modules/ui/Implementation/SceneSettings/UiSceneSettingsBase.hpp"

namespace rateus {

// The module's window templates, phone and tablet, as builders: "rate_us" and
// "rate_us_filtered". Their colours follow the theme's "RateUs" setting.
struct RateUsTemplates {
    static constexpr const char* RatePhone = "RateUsWindowView";
    static constexpr const char* RateTablet = "RateUsWindowView-tablet";
    static constexpr const char* FilteredPhone = "RateUsFilteredWindowView";
    static constexpr const char* FilteredTablet = "RateUsFilteredWindowView-tablet";
    static constexpr const char* FeedbackPhone = "FeedbackWindowView";
    static constexpr const char* FeedbackTablet = "FeedbackWindowView-tablet";

    // Canvas units per layout unit of the filtered window: a 360-point phone and a 768-point
    // tablet on the 1080-unit canvas.
    static constexpr float PhoneUnitScale = 3.0f;
    static constexpr float TabletUnitScale = 1080.0f / 768.0f;

    static void Register(ui::UiSceneSettings& settings);
    // A five-pointed star, drawn in code.
    static std::shared_ptr<engine::Sprite> StarSprite(int side);
};

}  // namespace rateus
