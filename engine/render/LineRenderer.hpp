#pragma once

#include <span>
#include <vector>

#include "engine/render/Color.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

// A line through a list of points, drawn as a strip of quads whose width and colour run from the
// start values to the end values along its length, with optional round caps. Points are world
// positions, or positions in the object's own space (then the whole line, widths included, moves
// and scales with the object). Untextured: the colours times the material's tint. Joins are not
// mitred, so very sharp corners look pinched. Fewer than two points draw nothing; two equal points
// with caps draw a dot as wide as the line.
class LineRenderer : public Renderer {
public:
    // Caps are capped here: more vertices add nothing visible.
    static constexpr int kMaxCapVertices = 90;
    static constexpr int kMaxPositions = 1 << 16;

    int positionCount() const noexcept { return static_cast<int>(positions_.size()); }
    // Clamped to [0, kMaxPositions]; new points start at the origin.
    void SetPositionCount(int count);
    // An index outside [0, positionCount) is an argument-out-of-range error.
    Vector3 GetPosition(int index) const;
    // Coordinates that are not numbers read as 0.
    void SetPosition(int index, Vector3 position);
    // Replaces every point (the count follows, up to kMaxPositions).
    void SetPositions(std::span<const Vector3> positions);
    const std::vector<Vector3>& positions() const noexcept { return positions_; }

    bool useWorldSpace() const noexcept { return useWorldSpace_; }
    void SetUseWorldSpace(bool world) { useWorldSpace_ = world; }

    // Widths below 0 or not numbers read as 0.
    float startWidth() const noexcept { return startWidth_; }
    void SetStartWidth(float width);
    float endWidth() const noexcept { return endWidth_; }
    void SetEndWidth(float width);
    // Both widths.
    void SetWidth(float width);
    Color startColor() const noexcept { return startColor_; }
    void SetStartColor(Color color) { startColor_ = color; }
    Color endColor() const noexcept { return endColor_; }
    void SetEndColor(Color color) { endColor_ = color; }

    // Extra vertices on the half circle of each end cap; 0 ends the line square at its points.
    // Clamped to [0, kMaxCapVertices].
    int numCapVertices() const noexcept { return numCapVertices_; }
    void SetNumCapVertices(int count);

    // The line's triangles in the space of its points (world, or the object's own): two vertices
    // per point (left and right of the line, in point order), then the start cap's and the end
    // cap's vertices.
    void BakeMesh(Mesh& mesh) const;

    void Emit(DrawList& list, const Matrix2D& worldToScreen) override;

private:
    std::vector<Vector3> positions_;
    bool useWorldSpace_ = true;
    float startWidth_ = 1, endWidth_ = 1;
    Color startColor_ = Color::White(), endColor_ = Color::White();
    int numCapVertices_ = 0;
    Mesh mesh_;
};

}  // namespace engine
