#pragma once

#include "engine/ui/Graphic.hpp"

namespace ui {

// A graphic that draws nothing and still takes touches.
class EmptyGraphic : public engine::Graphic {
protected:
    void OnPopulateMesh(engine::Mesh& mesh) override { mesh.Clear(); }
};

}  // namespace ui
