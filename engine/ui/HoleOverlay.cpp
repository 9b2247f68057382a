/*
 * Darkens a rectangle except where soft holes are cut, by computing an alpha mask on the CPU and
 * drawing it as the rectangle's texture. Draw works out the tint, then compares a key of data
 * texture, hole count and screen bounds with the one the present mask was built for, and calls
 * BuildMask only when they differ. BuildMask starts from full darkening and lets each hole
 * multiply the alpha down. The mask stays in mask_ between frames, and mainTexture falls back to
 * plain white when there is none.
 */
#include "engine/ui/HoleOverlay.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/Sprite.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {
namespace {

// Beyond this size the mask stops growing and each of its pixels covers more of the screen: bounds
// 16384 wide give mask pixels 2 wide.
constexpr int kMaxMaskSide = 8192;

// All four corners are transformed because, under rotation or mirroring, any of them may be the
// outermost.
Rect BoundsOnScreen(const RectTransform& rt, const Matrix2D& m) {
    const Rect r = rt.rect();
    const Vector2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.x, r.yMax()}), m.Apply({r.xMax(), r.yMax()}),
                                m.Apply({r.xMax(), r.y})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vector2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// At least 1, so a texture can be created even for bounds that round to nothing: 0.2 gives 1,
// 300.6 gives 301.
int MaskSide(float pixels) {
    if (!std::isfinite(pixels)) return 1;
    return std::clamp(static_cast<int>(std::lround(pixels)), 1, kMaxMaskSide);
}

// Guards the numbers read from the material and data texture; a hole with a NaN width, for one,
// becomes zero wide and is skipped.
float FiniteOrZero(float v) { return std::isfinite(v) ? v : 0.0f; }

// A pixel index clamped in float first, so far-off holes never overflow the conversion.
int PixelIndex(float v, int last) {
    // Written as a negation so that NaN lands on 0 too.
    if (!(v > 0)) return 0;
    return v >= static_cast<float>(last) ? last : static_cast<int>(v);
}

// The edges must differ; BuildMask ensures it with a softness of at least 0.5. With edges -2 and
// 2, x = -1 gives t = 0.25 and a result of about 0.16.
float SmoothStep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

struct Hole {
    float cx, cy, halfW, halfH, radius, soft, strength;
    bool circle;

    // Negative inside the hole, in pixels.
    float Distance(float x, float y) const {
        const float dx = std::abs(x - cx), dy = std::abs(y - cy);
        // A circle ignores halfW and halfH here; its radius is already the smaller of the two.
        if (circle) return std::sqrt(dx * dx + dy * dy) - radius;
        // Measures from an inner rectangle shrunk by the corner radius, then takes the radius off.
        // With halves 50 and 30 and radius 10, a point 60 to the right of the centre has qx = 20
        // and qy = -20, giving 20 - 10 = 10 pixels outside; the centre itself gives -20 - 10 =
        // -30.
        const float qx = dx - (halfW - radius), qy = dy - (halfH - radius);
        const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
    }
};

}  // namespace

const Texture* HoleOverlay::mainTexture() const { return mask_ ? mask_.get() : Sprite::White()->texture().get(); }

void HoleOverlay::OnPopulateMesh(Mesh& mesh) {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    // Texture rows run top-down, so the rectangle's bottom edge samples the mask's last row.
    mesh.AddRect(rt->rect(), color(), {0, 1}, {1, 0});
}

void HoleOverlay::Draw(DrawList& list, const Matrix2D& worldToScreen, float alpha) {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const std::shared_ptr<Material>& mat = material();
    // Without a material the overlay is fully opaque; a non-finite opacity hides it.
    const float opacity = mat ? mathf::Clamp01(FiniteOrZero(mat->GetFloat(kGeneralOpacity))) : 1.0f;
    Color tint = crossFadeColor();
    if (mat && mat->HasProperty(Material::kTint)) tint = tint * mat->GetColor(Material::kTint);
    // Opacity acts through the tint and is not part of the mask key, so fading the overlay never
    // rebuilds the mask.
    tint.a *= alpha * opacity;
    if (tint.a <= 0) return;

    const Matrix2D toScreen = worldToScreen * rt->localToWorldMatrix();
    const FloatTexture* data = mat ? mat->GetTexture(kDataTexture).get() : nullptr;
    // Each hole takes one column of the data texture, so the count cannot exceed its width.
    const int shapeCount = data ? std::clamp(mat->GetInt(kShapeCount), 0, data->width()) : 0;
    if (shapeCount == 0) {
        // With the mask gone, mainTexture returns white and the whole rectangle is darkened
        // evenly.
        mask_.reset();
        haveMask_ = false;
    } else {
        // Holes are placed in screen pixels, so moving or resizing the overlay shifts them
        // relative to the mask; that is why the bounds belong to the key.
        const MaskKey key{data->id(), data->version(), shapeCount, BoundsOnScreen(*rt, toScreen)};
        if (!haveMask_ || !(key == maskKey_)) {
            const int w = MaskSide(key.bounds.width), h = MaskSide(key.bounds.height);
            // A change of holes alone keeps the size, and the texture is then refilled in place.
            if (!mask_ || mask_->width() != w || mask_->height() != h) mask_ = Texture::Create(w, h);
            BuildMask(*mask_, key.bounds, *data, shapeCount);
            maskKey_ = key;
            haveMask_ = true;
            ++maskBuilds_;
        }
    }

    BuildMesh(mesh_);
    list.SetTexture(mainTexture());
    mesh_.AppendTo(list, toScreen, tint);
}

void HoleOverlay::BuildMask(Texture& mask, Rect screenRect, const FloatTexture& data, int shapeCount) {
    const int w = mask.width(), h = mask.height();
    // All bytes 255: white, so the tint alone gives the colour, and alpha at full darkening.
    for (int y = 0; y < h; ++y) std::fill_n(mask.Row(y), w, 0xFFFFFFFFu);
    // Bounds without area would make the pixel size zero and the divisions below meaningless; the
    // mask stays fully dark.
    if (screenRect.width <= 0 || screenRect.height <= 0) {
        mask.MarkChanged();
        return;
    }
    // Screen pixels per mask pixel: close to 1, as MaskSide only rounds, and larger once the side
    // is capped.
    const float pxW = screenRect.width / static_cast<float>(w), pxH = screenRect.height / static_cast<float>(h);

    // Limited to the width again because callers other than Draw may pass any count.
    for (int i = 0; i < std::min(shapeCount, data.width()); ++i) {
        const Vector4 geometry = data.UploadedPixel(i, 0), look = data.UploadedPixel(i, 1);
        const float width = FiniteOrZero(geometry.z), height = FiniteOrZero(geometry.w);
        const float strength = mathf::Clamp01(FiniteOrZero(look.w));
        if (width <= 0 || height <= 0 || strength <= 0) continue;
        Hole hole{};
        hole.cx = FiniteOrZero(geometry.x);
        hole.cy = FiniteOrZero(geometry.y);
        hole.halfW = width / 2;
        hole.halfH = height / 2;
        hole.circle = FiniteOrZero(look.z) >= 0.5f;
        // Keeping the radius within the smaller half stops the inner rectangle in Distance from
        // turning negative.
        hole.radius = hole.circle ? std::min(hole.halfW, hole.halfH)
                                  : std::clamp(FiniteOrZero(look.x), 0.0f, std::min(hole.halfW, hole.halfH));
        // Half a pixel at least, so a hard edge is still antialiased.
        hole.soft = std::max(std::min(FiniteOrZero(look.y), 4096.0f), 0.5f);
        hole.strength = strength;

        // Only the pixels the hole and its soft edge can reach.
        const float reach = hole.soft;
        // Cover falls to zero at a distance of soft, so a box widened by that much holds every
        // pixel the hole can change.
        const float left = hole.cx - hole.halfW - reach, right = hole.cx + hole.halfW + reach;
        const float bottom = hole.cy - hole.halfH - reach, top = hole.cy + hole.halfH + reach;
        // Must come before the clamping below, which would turn a hole lying off the mask into a
        // strip along its border.
        if (right < screenRect.x || left > screenRect.xMax() || top < screenRect.y || bottom > screenRect.yMax())
            continue;
        const int px0 = PixelIndex(std::floor((left - screenRect.x) / pxW), w - 1);
        const int px1 = PixelIndex(std::ceil((right - screenRect.x) / pxW), w - 1);
        // Rows count downwards while screen y grows upwards, so the hole's top gives the first
        // row: with yMax 100, pxH 1 and top 80, row 20.
        const int py0 = PixelIndex(std::floor((screenRect.yMax() - top) / pxH), h - 1);
        const int py1 = PixelIndex(std::ceil((screenRect.yMax() - bottom) / pxH), h - 1);
        for (int py = py0; py <= py1; ++py) {
            auto* row = reinterpret_cast<std::uint8_t*>(mask.Row(py));
            // The half samples at the pixel's centre.
            const float sy = screenRect.yMax() - (static_cast<float>(py) + 0.5f) * pxH;
            for (int px = px0; px <= px1; ++px) {
                const float sx = screenRect.x + (static_cast<float>(px) + 0.5f) * pxW;
                // With soft = 2, cover is 1 from 2 pixels inside the edge, 0.5 on the edge and 0
                // from 2 pixels outside.
                const float cover = 1 - SmoothStep(-hole.soft, hole.soft, hole.Distance(sx, sy));
                if (cover <= 0) continue;
                std::uint8_t& a = row[static_cast<std::size_t>(px) * 4 + 3];
                // Multiplying lets overlapping holes add up without going below zero: two fully
                // covering holes of strength 0.5 take 255 to 128, then to 64.
                a = static_cast<std::uint8_t>(std::lround(static_cast<float>(a) * (1 - hole.strength * cover)));
            }
        }
    }
    mask.MarkChanged();
}

}  // namespace engine
