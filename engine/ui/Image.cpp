#include "engine/ui/Image.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

void Image::SetFillAmount(float amount) { fillAmount_ = std::isfinite(amount) ? mathf::Clamp01(amount) : 0; }

const Sprite& Image::ActiveSprite() const { return sprite_ ? *sprite_ : *Sprite::White(); }

const Texture* Image::mainTexture() const { return ActiveSprite().texture().get(); }

float Image::pixelsPerUnit() const {
    const Canvas* owner = canvas();
    const float reference = owner ? owner->referencePixelsPerUnit() : 100;
    return ActiveSprite().pixelsPerUnit() / reference;
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite_) return;
    const float ppu = pixelsPerUnit();
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({sprite_->rect().width / ppu, sprite_->rect().height / ppu});
}

Rect Image::DrawRect() const {
    Rect r = rectTransform()->rect();
    if (!preserveAspect_ || !sprite_ || type_ == Type::Sliced) return r;
    const float spriteAspect = sprite_->rect().height > 0 ? sprite_->rect().width / sprite_->rect().height : 1;
    const float rectAspect = r.height > 0 ? r.width / r.height : 1;
    // Fit inside the rectangle, centred on the pivot's side the way the rectangle is.
    const Vector2 pivot = rectTransform()->pivot();
    if (spriteAspect > rectAspect) {
        const float h = r.width / spriteAspect;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        const float w = r.height * spriteAspect;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

void Image::OnPopulateMesh(Mesh& mesh) {
    if (!rectTransform()) return;
    const Rect r = DrawRect();
    const Sprite& sprite = ActiveSprite();
    switch (type_) {
        case Type::Simple: mesh.AddSprite(sprite, r, color()); break;
        case Type::Sliced:
            mesh.fillCenter = fillCenter_;
            mesh.AddSlicedSprite(sprite, r, color(), 1.0f / (pixelsPerUnit() * pixelsPerUnitMultiplier_));
            mesh.fillCenter = true;
            break;
        case Type::Filled: PopulateFilled(mesh, r); break;
    }
}

void Image::PopulateFilled(Mesh& mesh, Rect r) const {
    if (fillAmount_ <= 0) return;
    const Sprite& sprite = ActiveSprite();
    const Color c = color();
    auto vertexAt = [&](Vector2 p) {
        const Vector2 f{r.width > 0 ? (p.x - r.x) / r.width : 0, r.height > 0 ? (p.y - r.y) / r.height : 0};
        return Vertex{p, c, sprite.Uv(f)};
    };
    if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
        Rect part = r;
        Vector2 f0{0, 0}, f1{1, 1};
        if (fillMethod_ == FillMethod::Horizontal) {
            part.width = r.width * fillAmount_;
            if (fillOrigin_ == kOriginRight) part.x = r.xMax() - part.width;
            f0.x = (part.x - r.x) / std::max(r.width, 1e-6f);
            f1.x = (part.xMax() - r.x) / std::max(r.width, 1e-6f);
        } else {
            part.height = r.height * fillAmount_;
            if (fillOrigin_ == kOriginTop) part.y = r.yMax() - part.height;
            f0.y = (part.y - r.y) / std::max(r.height, 1e-6f);
            f1.y = (part.yMax() - r.y) / std::max(r.height, 1e-6f);
        }
        mesh.AddRect(part, c, sprite.Uv(f0), sprite.Uv(f1));
        return;
    }
    // Radial: a fan from the centre sweeping from the origin side, clipped to the rectangle.
    const Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
    const float startAngle[4] = {-90, 0, 90, 180};  // bottom, right, top, left (degrees, ccw from +x)
    const float start = startAngle[std::clamp(fillOrigin_, 0, 3)];
    const float sweep = 360 * fillAmount_ * (fillClockwise_ ? -1.0f : 1.0f);
    auto boundaryPoint = [&](float degrees) {
        const float rad = degrees * std::numbers::pi_v<float> / 180;
        const float dx = std::cos(rad), dy = std::sin(rad);
        const float hx = r.width / 2, hy = r.height / 2;
        const float tx = std::abs(dx) > 1e-6f ? hx / std::abs(dx) : 1e30f;
        const float ty = std::abs(dy) > 1e-6f ? hy / std::abs(dy) : 1e30f;
        const float t = std::min(tx, ty);
        return Vector2{centre.x + dx * t, centre.y + dy * t};
    };
    std::vector<Vector2> points{boundaryPoint(start)};
    // Step through the rectangle's corners that lie inside the sweep, so the edge stays straight.
    const float cornerAngles[4] = {
        std::atan2(r.height / 2, r.width / 2) * 180 / std::numbers::pi_v<float>,
        180 - std::atan2(r.height / 2, r.width / 2) * 180 / std::numbers::pi_v<float>,
        -180 + std::atan2(r.height / 2, r.width / 2) * 180 / std::numbers::pi_v<float>,
        -std::atan2(r.height / 2, r.width / 2) * 180 / std::numbers::pi_v<float>,
    };
    std::vector<float> passes;
    for (float corner : cornerAngles) {
        // The corner's angle measured from the start in the sweep's direction, in [0, 360).
        float delta = fillClockwise_ ? start - corner : corner - start;
        delta = std::fmod(std::fmod(delta, 360.0f) + 360.0f, 360.0f);
        if (delta > 0 && delta < std::abs(sweep)) passes.push_back(delta);
    }
    std::sort(passes.begin(), passes.end());
    for (float delta : passes) points.push_back(boundaryPoint(start + (fillClockwise_ ? -delta : delta)));
    points.push_back(boundaryPoint(start + sweep));
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back(vertexAt(centre));
    for (const Vector2& p : points) mesh.vertices.push_back(vertexAt(p));
    for (std::uint32_t i = 0; i + 1 < points.size(); ++i)
        mesh.indices.insert(mesh.indices.end(), {base, base + 1 + i, base + 2 + i});
}

const Texture* RawImage::mainTexture() const { return texture_ ? texture_.get() : Sprite::White()->texture().get(); }

void RawImage::OnPopulateMesh(Mesh& mesh) {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const Rect uv = uvRect_;
    mesh.AddRect(rt->rect(), color(), {uv.x, 1 - uv.y}, {uv.xMax(), 1 - uv.yMax()});
}

}  // namespace engine
