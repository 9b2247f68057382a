#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/Color.hpp"

namespace engine {

class Texture;

// One corner of a drawn triangle: screen pixels from the bottom-left corner, a colour multiplied
// into the texture, and texture coordinates (0,0 top-left of the texture).
struct Vertex {
    Vector2 position;
    Color color;
    Vector2 uv;
};
// Compared byte for byte, so it must have no padding.
static_assert(sizeof(Vertex) == 8 * sizeof(float));

// The geometry of one frame in drawing order, batched by texture and clip rectangle.
class DrawList {
public:
    // How a batch meets what is drawn under it: blended by its alpha, or added (glows).
    enum class Blend : std::uint8_t { Alpha, Additive };
    struct Batch {
        const Texture* texture = nullptr;  // null: untextured
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
        std::optional<Rect> clip;  // screen pixels from the bottom-left
        Blend blend = Blend::Alpha;
    };

    void Clear();
    // What later geometry uses until changed.
    void SetTexture(const Texture* texture) { texture_ = texture; }
    void SetClip(std::optional<Rect> clip) { clip_ = clip; }
    std::optional<Rect> clip() const { return clip_; }
    void SetBlend(Blend blend) { blend_ = blend; }
    Blend blend() const noexcept { return blend_; }

    // Corners in order bottom-left, top-left, top-right, bottom-right.
    void AddQuad(const Vertex& bl, const Vertex& tl, const Vertex& tr, const Vertex& br);
    // A fan or strip-free triangle list over the given vertices.
    void AddTriangles(const Vertex* vertices, std::size_t vertexCount, const std::uint32_t* indices,
                      std::size_t indexCount);

    const std::vector<Vertex>& vertices() const noexcept { return vertices_; }
    const std::vector<std::uint32_t>& indices() const noexcept { return indices_; }
    const std::vector<Batch>& batches() const noexcept { return batches_; }

    // The same geometry, batches and textures (by identity, not contents): the test a frame loop
    // makes to leave a still screen as it is.
    bool SameGeometry(const DrawList& other) const;

private:
    Batch& Current();

    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<Batch> batches_;
    const Texture* texture_ = nullptr;
    std::optional<Rect> clip_;
    Blend blend_ = Blend::Alpha;
};

}  // namespace engine
