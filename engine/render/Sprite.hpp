#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "base/Result.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/Texture.hpp"

namespace engine {

// Slicing borders in pixels: left, bottom, right, top.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    friend bool operator==(const SpriteBorder&, const SpriteBorder&) = default;
};

// A region of a texture with a pivot, a density and slicing borders.
class Sprite {
public:
    // `rect` in texture pixels from the texture's bottom-left corner; it is clipped to the texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100, SpriteBorder border = {});
    // The whole texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100,
                                          SpriteBorder border = {});
    // A PNG under the content folder (Application::ContentPath()), loaded once and shared.
    [[nodiscard]] static base::Result<std::shared_ptr<Sprite>> Load(const std::filesystem::path& contentRelative,
                                                                    float pixelsPerUnit = 100,
                                                                    SpriteBorder border = {});
    // A 4x4 opaque white sprite: what images without a sprite draw.
    static const std::shared_ptr<Sprite>& White();

    const std::shared_ptr<Texture>& texture() const noexcept { return texture_; }
    Rect rect() const noexcept { return rect_; }
    Vector2 pivot() const noexcept { return pivot_; }
    float pixelsPerUnit() const noexcept { return pixelsPerUnit_; }
    SpriteBorder border() const noexcept { return border_; }
    // Size in world units (pixels / pixels per unit).
    Vector2 bounds() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }
    const std::string& name() const noexcept { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // Texture coordinates of a point given as fractions of the sprite rect (0,0 bottom-left),
    // with v running down the texture as stored.
    Vector2 Uv(Vector2 fraction) const;

private:
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_ = 100;
    SpriteBorder border_;
    std::string name_;
};

}  // namespace engine
