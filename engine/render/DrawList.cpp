/*
 * Collects quads and triangles into shared vertex and index arrays, cut into batches of one
 * texture, clip and blend each. The setters only change the current state; Current compares it
 * with the last batch when geometry arrives, so a change that nothing is drawn with starts no
 * batch. SameGeometry then compares two filled lists.
 */
#include "engine/render/DrawList.hpp"

#include <cstring>

namespace engine {

void DrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    texture_ = nullptr;
    clip_.reset();
    blend_ = Blend::Alpha;
}

DrawList::Batch& DrawList::Current() {
    // Only the last batch can be extended, since joining an earlier one would change the drawing
    // order: textures A, B, A make three batches.
    if (batches_.empty() || batches_.back().texture != texture_ || batches_.back().clip != clip_ ||
        batches_.back().blend != blend_)
        batches_.push_back({texture_, static_cast<std::uint32_t>(indices_.size()), 0, clip_, blend_});
    return batches_.back();
}

void DrawList::AddQuad(const Vertex& bl, const Vertex& tl, const Vertex& tr, const Vertex& br) {
    Batch& batch = Current();
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), {bl, tl, tr, br});
    // Two triangles sharing the diagonal from bl to tr. DrawTarget::Submit recognises a rectangle
    // by this exact index pattern, so the two must change together.
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    batch.indexCount += 6;
}

void DrawList::AddTriangles(const Vertex* vertices, std::size_t vertexCount, const std::uint32_t* indices,
                            std::size_t indexCount) {
    if (vertexCount == 0 || indexCount < 3) return;
    Batch& batch = Current();
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    std::size_t added = 0;
    // Indices left over after the last full triple are ignored. The kept ones are shifted by base,
    // as the caller counts from its own first vertex.
    for (std::size_t i = 0; i + 2 < indexCount; i += 3) {
        // Indices outside the given vertices would read someone else's geometry: drop that triangle.
        if (indices[i] >= vertexCount || indices[i + 1] >= vertexCount || indices[i + 2] >= vertexCount) continue;
        indices_.insert(indices_.end(), {base + indices[i], base + indices[i + 1], base + indices[i + 2]});
        added += 3;
    }
    batch.indexCount += static_cast<std::uint32_t>(added);
}

}  // namespace engine

namespace engine {

bool DrawList::SameGeometry(const DrawList& other) const {
    if (vertices_.size() != other.vertices_.size() || indices_.size() != other.indices_.size() ||
        batches_.size() != other.batches_.size())
        return false;
    for (std::size_t i = 0; i < batches_.size(); ++i) {
        const Batch& x = batches_[i];
        const Batch& y = other.batches_[i];
        if (x.texture != y.texture || x.firstIndex != y.firstIndex || x.indexCount != y.indexCount ||
            x.clip != y.clip || x.blend != y.blend)
            return false;
    }
    // Bytes, not floats: a redraw is only skipped when nothing at all differs.
    return (vertices_.empty() ||
            std::memcmp(vertices_.data(), other.vertices_.data(), vertices_.size() * sizeof(Vertex)) == 0) &&
           (indices_.empty() ||
            std::memcmp(indices_.data(), other.indices_.data(), indices_.size() * sizeof(std::uint32_t)) == 0);
}

}  // namespace engine
