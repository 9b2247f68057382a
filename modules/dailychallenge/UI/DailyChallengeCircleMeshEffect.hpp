#pragma once

#include "engine/render/Color.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/UIBehaviour.hpp"

namespace dailychallenge {

// Replaces its graphic's mesh by a strip across an ellipse filling the graphic's rectangle,
// coloured by a vertical gradient from `BottomColor` to `TopColor`. Vertices above
// `VerticalMaximum` of the height are pulled down to it; their colour keeps following their
// unlimited height, so a cut strip still reads as the same gradient.
class DailyChallengeCircleMeshEffect : public engine::UIBehaviour, public virtual engine::IMeshModifier {
public:
    engine::Color TopColor = engine::Color::White();
    engine::Color BottomColor = engine::Color::White();
    // Only multiples of 4 reshape the mesh; any other count leaves the graphic's own mesh.
    int PointsCount = 72;
    float VerticalMaximum = 1;

    void ModifyMesh(engine::Mesh& mesh) override;
    // Asks the graphic on the same object to rebuild its mesh.
    void SetVerticesDirty();
    // The strip for a rectangle, as `ModifyMesh` builds it.
    static void BuildStrip(engine::Mesh& mesh, const engine::Rect& rect, int pointsCount, float verticalMaximum,
                           engine::Color top, engine::Color bottom);
};

}  // namespace dailychallenge
