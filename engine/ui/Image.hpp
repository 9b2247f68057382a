#pragma once

#include <memory>

#include "engine/render/Sprite.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {

// A sprite in a UI rectangle: stretched (simple), nine-sliced, or partly filled.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Fill origins: horizontal Left 0 / Right 1; vertical Bottom 0 / Top 1; radial Bottom 0,
    // Right 1, Top 2, Left 3.
    enum Origin : int { kOriginLeft = 0, kOriginRight = 1, kOriginBottom = 0, kOriginTop = 1 };
    enum RadialOrigin : int { kRadialBottom = 0, kRadialRight = 1, kRadialTop = 2, kRadialLeft = 3 };

    const std::shared_ptr<Sprite>& sprite() const noexcept { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    Type type() const noexcept { return type_; }
    void SetType(Type type) { type_ = type; }
    bool preserveAspect() const noexcept { return preserveAspect_; }
    void SetPreserveAspect(bool value) { preserveAspect_ = value; }
    bool fillCenter() const noexcept { return fillCenter_; }
    void SetFillCenter(bool value) { fillCenter_ = value; }
    FillMethod fillMethod() const noexcept { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    int fillOrigin() const noexcept { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    // Clamped to [0, 1].
    float fillAmount() const noexcept { return fillAmount_; }
    void SetFillAmount(float amount);
    bool fillClockwise() const noexcept { return fillClockwise_; }
    void SetFillClockwise(bool value) { fillClockwise_ = value; }
    // Kept for content that asks for a mesh cut to the sprite's outline; our renderer draws every
    // sprite as its rectangle, so the flag changes nothing drawn.
    bool useSpriteMesh() const noexcept { return useSpriteMesh_; }
    void SetUseSpriteMesh(bool value) { useSpriteMesh_ = value; }
    // Whether a mask above may clip the image. Our masks clip everything under them, so the flag
    // is kept for content and changes nothing drawn.
    bool maskable() const noexcept { return maskable_; }
    void SetMaskable(bool value) { maskable_ = value; }
    // Scales the sliced borders down (values above 1 make them thinner).
    float pixelsPerUnitMultiplier() const noexcept { return pixelsPerUnitMultiplier_; }
    void SetPixelsPerUnitMultiplier(float value) { pixelsPerUnitMultiplier_ = value > 0.01f ? value : 0.01f; }

    // Sprite pixels per canvas unit (the sprite's density over the canvas's reference density).
    float pixelsPerUnit() const;
    // Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();

    const Texture* mainTexture() const override;

protected:
    void OnPopulateMesh(Mesh& mesh) override;

private:
    const Sprite& ActiveSprite() const;
    Rect DrawRect() const;
    void PopulateFilled(Mesh& mesh, Rect r) const;

    std::shared_ptr<Sprite> sprite_;
    Type type_ = Type::Simple;
    bool preserveAspect_ = false;
    bool fillCenter_ = true;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    float fillAmount_ = 1;
    bool fillClockwise_ = true;
    bool useSpriteMesh_ = false;
    bool maskable_ = true;
    float pixelsPerUnitMultiplier_ = 1;
};

// A texture (not a sprite) in a UI rectangle, showing the part of it in `uvRect`.
class RawImage : public Graphic {
public:
    const std::shared_ptr<Texture>& texture() const noexcept { return texture_; }
    void SetTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }
    // Fractions of the texture from its bottom-left corner.
    Rect uvRect() const noexcept { return uvRect_; }
    void SetUvRect(Rect rect) { uvRect_ = rect; }

    const Texture* mainTexture() const override;

protected:
    void OnPopulateMesh(Mesh& mesh) override;

private:
    std::shared_ptr<Texture> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
