/*
 * Builds the geometry for sprites and plain textures shown in a UI rectangle. Graphic::BuildMesh
 * reaches OnPopulateMesh, which for an Image fits the rectangle in DrawRect and then emits one
 * quad, a nine-sliced sprite or a partial fill, depending on the type. Geometry and mainTexture
 * both go through ActiveSprite, so the texture coordinates belong to the texture that is bound,
 * even with no sprite set. RawImage skips sprites and maps a chosen part of its texture onto the
 * whole rectangle.
 */
#include "engine/ui/Image.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

// NaN and infinities become 0 before clamping, so PopulateFilled can rely on a value from 0 to 1.
void Image::SetFillAmount(float amount) { fillAmount_ = std::isfinite(amount) ? mathf::Clamp01(amount) : 0; }

const Sprite& Image::ActiveSprite() const { return sprite_ ? *sprite_ : *Sprite::White(); }

const Texture* Image::mainTexture() const { return ActiveSprite().texture().get(); }

float Image::pixelsPerUnit() const {
    const Canvas* owner = canvas();
    // 100 stands in for the canvas's reference density when the image is under no canvas.
    const float reference = owner ? owner->referencePixelsPerUnit() : 100;
    return ActiveSprite().pixelsPerUnit() / reference;
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite_) return;
    const float ppu = pixelsPerUnit();
    // Bringing the anchors together leaves no span between them, so the size delta set next is the
    // size itself.
    rt->SetAnchorMax(rt->anchorMin());
    // A 64-pixel sprite at 200 pixels per unit on a canvas with reference 100 has ppu = 2 and
    // becomes 32 units wide.
    rt->SetSizeDelta({sprite_->rect().width / ppu, sprite_->rect().height / ppu});
}

// Needs a RectTransform; OnPopulateMesh checks for one before calling.
Rect Image::DrawRect() const {
    Rect r = rectTransform()->rect();
    if (!preserveAspect_ || !sprite_ || type_ == Type::Sliced) return r;
    // A zero height counts as a square aspect, which avoids dividing by zero.
    const float spriteAspect = sprite_->rect().height > 0 ? sprite_->rect().width / sprite_->rect().height : 1;
    const float rectAspect = r.height > 0 ? r.width / r.height : 1;
    // Fit inside the rectangle, centred on the pivot's side the way the rectangle is.
    const Vector2 pivot = rectTransform()->pivot();
    // The wider shape keeps the full width and loses height. A 200 by 100 sprite in a 100 by 100
    // rectangle gets h = 50, and with pivot y at 0.5 it moves up by 25.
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
            // The switch lives on the mesh, which Graphic reuses from frame to frame, so it is set
            // back to true once the sprite has been added.
            mesh.fillCenter = fillCenter_;
            // Canvas units per border pixel: a density of 2 and a multiplier of 1 give 0.5, so a
            // 20-pixel border is 10 units thick.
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
    // Callers below use only the uv, found from where the point lies in the full rectangle, so
    // every strip shows its own piece of the sprite.
    auto vertexAt = [&](Vector2 p) {
        const Vector2 f{r.width > 0 ? (p.x - r.x) / r.width : 0, r.height > 0 ? (p.y - r.y) / r.height : 0};
        return Vertex{p, c, sprite.Uv(f)};
    };
    // Rectangle and texture coordinates are cut by the same fraction, so the sprite is uncovered
    // rather than squeezed. For a width of 200 filled to 0.25 from the right, the part is 50 wide,
    // starts 150 in, and samples from 0.75 to 1.
    if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
        Rect part = r;
        Vector2 f0{0, 0}, f1{1, 1};
        if (fillMethod_ == FillMethod::Horizontal) {
            part.width = r.width * fillAmount_;
            if (fillOrigin_ == kOriginRight) part.x = r.xMax() - part.width;
            // The lower bound on the divisor keeps an empty rectangle from dividing by zero.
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
    // Radial. The renderer's textured triangles stretch their texture by up to a texel towards
    // their far corner, which pushed a ring past its box and cut it flat there, so the filled part
    // is made of axis-aligned strips that draw like any other sprite: a full fill is the whole
    // sprite, a partial one the runs of each strip whose middle lies inside the sweep.
    if (fillAmount_ >= 1) {
        mesh.AddSprite(sprite, r, c);
        return;
    }
    if (r.width <= 0 || r.height <= 0) return;
    const Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
    const float startAngle[4] = {-90, 0, 90, 180};  // bottom, right, top, left (degrees, ccw from +x)
    // The origin is a plain int that any caller can set, so it is clamped before it indexes the
    // table.
    const float start = startAngle[std::clamp(fillOrigin_, 0, 3)];
    const float sweep = 360 * fillAmount_;
    const float toDegrees = 180 / std::numbers::pi_v<float>;
    auto inside = [&](float x, float y) {
        const float angle = std::atan2(y - centre.y, x - centre.x) * toDegrees;
        float delta = fillClockwise_ ? start - angle : angle - start;
        // The first fmod can be negative, hence the added turn and the second one. Clockwise from
        // the top (90), a point to the right has angle 0 and delta 90; one to the left has angle
        // 180 and delta -90, which becomes 270. A sweep of 90 therefore takes in the right and
        // leaves out the left.
        delta = std::fmod(std::fmod(delta, 360.0f) + 360.0f, 360.0f);
        return delta <= sweep;
    };
    // Where each ray of the sweep crosses the strip's middle line: the runs change only there and
    // at the centre's column.
    auto crossing = [&](float degrees, float y, std::vector<float>& at) {
        const float rad = degrees / toDegrees;
        const float dx = std::cos(rad), dy = std::sin(rad);
        // A horizontal ray runs alongside the strip's middle line and has no single crossing
        // point.
        if (std::abs(dy) < 1e-6f) return;
        const float t = (y - centre.y) / dy;
        // A negative t would lie on the opposite ray, behind the centre.
        if (t > 0) at.push_back(centre.x + dx * t);
    };
    const float end = start + (fillClockwise_ ? -sweep : sweep);
    // About one strip per unit of height, so a height of 40.5 gives 41; the cap bounds the work
    // for tall images.
    const int strips = std::clamp(static_cast<int>(std::ceil(r.height)), 1, 512);
    const float stripHeight = r.height / static_cast<float>(strips);
    std::vector<float> cuts;
    for (int s = 0; s < strips; ++s) {
        const float y0 = r.y + stripHeight * static_cast<float>(s), y1 = y0 + stripHeight;
        const float middle = (y0 + y1) / 2;
        // Rectangle edges and the centre column are in for every strip, so there is something to
        // test even when neither ray crosses it.
        cuts.assign({r.x, r.xMax(), centre.x});
        crossing(start, middle, cuts);
        crossing(end, middle, cuts);
        // Rays may cross the line outside the rectangle; such cuts would let a run stick out of
        // it.
        std::erase_if(cuts, [&](float x) { return x < r.x || x > r.xMax(); });
        std::sort(cuts.begin(), cuts.end());
        float runStart = 0;
        bool inRun = false;
        for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
            const float a = cuts[i], b = cuts[i + 1];
            // Coinciding cuts leave a sliver with no usable middle, and the current run carries on
            // across it.
            if (b - a <= 1e-6f) continue;
            // The sweep's border does not pass between neighbouring cuts, so the middle point
            // answers for the whole interval.
            const bool in = inside((a + b) / 2, middle);
            if (in && !inRun) runStart = a;
            // A run is emitted only when it ends, which joins neighbouring inside intervals into
            // one rectangle. With a quarter fill clockwise from the top in a box from 0 to 100, a
            // strip above the centre is outside from 0 to 50 and inside from 50 to 100.
            if (!in && inRun) {
                const Rect part{runStart, y0, a - runStart, stripHeight};
                mesh.AddRect(part, c, vertexAt({part.x, part.y}).uv, vertexAt({part.xMax(), part.yMax()}).uv);
            }
            inRun = in;
        }
        // A run reaching the right edge meets no outside interval to close it, so it is emitted
        // here.
        if (inRun) {
            const Rect part{runStart, y0, r.xMax() - runStart, stripHeight};
            mesh.AddRect(part, c, vertexAt({part.x, part.y}).uv, vertexAt({part.xMax(), part.yMax()}).uv);
        }
    }
}

const Texture* RawImage::mainTexture() const { return texture_ ? texture_.get() : Sprite::White()->texture().get(); }

void RawImage::OnPopulateMesh(Mesh& mesh) {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const Rect uv = uvRect_;
    // uvRect counts from the bottom while texture rows run from the top, so v is flipped: {0, 0,
    // 0.5, 0.5} samples from (0, 1) to (0.5, 0.5), the lower left quarter.
    mesh.AddRect(rt->rect(), color(), {uv.x, 1 - uv.y}, {uv.xMax(), 1 - uv.yMax()});
}

}  // namespace engine
