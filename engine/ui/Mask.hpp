#pragma once

#include "engine/ui/UIBehaviour.hpp"

namespace engine {

// Clips the element's descendants to its rectangle (drawing and raycasts).
class RectMask : public UIBehaviour {};

// Clips the element's descendants to the rectangle of the graphic on the same object; the graphic
// itself is drawn unless `showMaskGraphic` is off.
class Mask : public UIBehaviour {
public:
    bool showMaskGraphic() const noexcept { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool value) { showMaskGraphic_ = value; }

private:
    bool showMaskGraphic_ = true;
};

}  // namespace engine
