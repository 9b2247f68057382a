#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Sprite.hpp"

namespace themes {
class ThemesCatalog;
}

namespace rewarded {

// The popup's pictures, drawn in code in white so that themed colours tint them, and the named
// pictures items show (`RewardedItem::Sprite`).
class RewardedSprites {
public:
    RewardedSprites() = delete;

    static std::shared_ptr<engine::Sprite> PopupBackground();   // rounded card, sliced
    static std::shared_ptr<engine::Sprite> ButtonBackground();  // rounded button, sliced
    static std::shared_ptr<engine::Sprite> AdBadge();           // a play mark in a rounded frame
    static std::shared_ptr<engine::Sprite> Wifi();              // a struck-through wifi mark
    static std::shared_ptr<engine::Sprite> Spinner();           // three quarters of a ring
    static std::shared_ptr<engine::Sprite> Cross();
    static std::shared_ptr<engine::Sprite> NoAdBase();     // a disc
    static std::shared_ptr<engine::Sprite> NoAdContent();  // a screen with a stroke through it
    static std::shared_ptr<engine::Sprite> Disc();
    static std::shared_ptr<engine::Sprite> Hint();  // a bulb
    static std::shared_ptr<engine::Sprite> Swap();  // two opposite arrows

    // Names an item's picture; registering a name again replaces it.
    static void Register(std::string name, std::shared_ptr<engine::Sprite> sprite);
    // The current theme's sprite of the name, else the registered one, else the built-in
    // "hint" and "swap"; null for an empty or unknown name.
    static std::shared_ptr<engine::Sprite> Find(std::string_view name);

    // Adds rw_popup_bg to the "Rewarded" group of every theme of the catalog that lacks it.
    static void Install(const themes::ThemesCatalog& catalog);
    // The current theme's rw_popup_bg, else the drawn one.
    static std::shared_ptr<engine::Sprite> ThemedPopupBackground();
};

}  // namespace rewarded
