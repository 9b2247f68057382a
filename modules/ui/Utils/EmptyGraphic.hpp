#pragma once

#include "engine/ui/Graphic.hpp"

namespace ui {

// Draws nothing and still takes touches: an invisible hit area.
class EmptyGraphic : public engine::Graphic {
protected:
    void OnPopulateMesh(engine::Mesh& mesh) override { mesh.Clear(); }
};

}  // namespace ui
