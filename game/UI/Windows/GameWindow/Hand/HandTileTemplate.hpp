#pragma once

#include <array>
#include <string_view>

#include "engine/core/GameObject.hpp"

namespace game {

class DraggableNumber;

// The hand tile's template: a place in the hand (the tile's hand container) holding the tile, a
// rounded card with a bold number over a soft shadow, with a touch area of its own. Colours are
// theme keys of the "Game.Hand" group, so the tile follows the light and the dark theme.
struct HandTileTemplate {
    static constexpr const char* HandTile = "GameWindow.HandTile";
    // The tile's size in the game canvas's units (1080 wide on a phone).
    static constexpr float TileSize = 168;

    static constexpr std::string_view BackgroundColorKey = "game_hand_tile_background";
    static constexpr std::string_view NumberColorKey = "game_hand_tile_number";
    static constexpr std::string_view ShadowColorKey = "game_hand_tile_shadow";
    static constexpr std::array<std::string_view, 3> ColorKeys{BackgroundColorKey, NumberColorKey, ShadowColorKey};

    static void Register();
    static engine::GameObject* Build();
    // An instance under `parent`; its tile, or null when the template is not registered.
    static DraggableNumber* Create(engine::GameObject* parent);
};

}  // namespace game
