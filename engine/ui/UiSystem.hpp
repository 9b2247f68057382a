#pragma once

namespace engine {

// The toolkit's place in the frame: pointer events in the input phase, cross-fades after the
// updates, canvas placement and layout in the layout phase, and the canvases' share of drawing.
// Components install it when they are enabled (again after an engine reset).
class UiSystem {
public:
    static void EnsureInstalled();
    // Places the root canvases and runs pending layout rebuilds now.
    static void UpdateLayout();
};

}  // namespace engine
