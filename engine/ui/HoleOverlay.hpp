#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/render/Mesh.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {

// A darkening over its rectangle with soft holes cut into it: the engine's blackout shader. It
// reads its material: "_GeneralOpacity" (float, 0 to 1) fades the whole overlay; the first
// "_ShapeCount" slots of "_DataTexture" (a float texture, two texels a slot) are the holes:
//   (i, 0) = centre x, centre y, width, height, in screen pixels from the bottom-left;
//   (i, 1) = corner radius, smoothness (pixels), shape (0 rounded rectangle, 1 circle), strength.
// The overlay's colour is the graphic's colour. The hole mask is worked out on the CPU, so the
// software renderer and the window draw the same pixels; it is worked out again only when the
// uploaded data, the shape count or the overlay's place on screen change.
class HoleOverlay : public Graphic {
public:
    static constexpr std::string_view kGeneralOpacity = "_GeneralOpacity";
    static constexpr std::string_view kShapeCount = "_ShapeCount";
    static constexpr std::string_view kDataTexture = "_DataTexture";

    void Draw(DrawList& list, const Matrix2D& worldToScreen, float alpha) override;
    const Texture* mainTexture() const override;

    // How often the mask was worked out (for tests and benchmarks).
    std::uint64_t maskBuilds() const noexcept { return maskBuilds_; }
    // The current mask (white, its alpha the darkening left at each pixel), or null without holes.
    const std::shared_ptr<Texture>& mask() const noexcept { return mask_; }

    // Works out a mask of `width` × `height` pixels laid over `screenRect`. Public for benchmarks.
    static void BuildMask(Texture& mask, Rect screenRect, const FloatTexture& data, int shapeCount);

protected:
    void OnPopulateMesh(Mesh& mesh) override;

private:
    struct MaskKey {
        std::uint64_t textureId = 0, textureVersion = 0;
        int shapeCount = 0;
        Rect bounds;
        friend bool operator==(const MaskKey&, const MaskKey&) = default;
    };

    std::shared_ptr<Texture> mask_;
    MaskKey maskKey_;
    bool haveMask_ = false;
    std::uint64_t maskBuilds_ = 0;
    Mesh mesh_;
};

}  // namespace engine
