#pragma once

#include <string_view>

namespace engine {

// A small scene that shows the toolkit: a world board drawn by a camera (sprites on sorting
// layers, world labels) under a screen canvas with a title, a layout of buttons, a toggle group,
// a radial fill, a masked scroll list and a faded panel. The game shows it until it has screens
// of its own; the toolkit's draw test uses it too.
class DemoScene {
public:
    static constexpr std::string_view kName = "UiDemo";
    // Builds the objects into the active scene.
    static void Build();
    // Registers it with the scene manager under kName.
    static void Register();
};

}  // namespace engine
