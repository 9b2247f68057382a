/*
 * Builds sprites over shared textures and turns points on a sprite into texture coordinates. Load
 * and White both end in the whole-texture Create, which passes on to the full one, where the
 * rectangle and borders are fitted. Load shares live sprites through a cache keyed by full path.
 */
#include "engine/render/Sprite.hpp"

#include <algorithm>
#include <map>

#include "base/Exceptions.hpp"
#include "engine/core/Application.hpp"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
                                       SpriteBorder border) {
    if (!texture) throw base::ArgumentNullException("texture");
    // Written as a negation so that NaN is refused too.
    if (!(pixelsPerUnit > 0))
        throw base::ArgumentOutOfRangeException("pixels per unit must be positive", "pixelsPerUnit");
    auto sprite = std::make_shared<Sprite>();
    const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    rect.x = std::clamp(rect.x, 0.0f, w);
    rect.y = std::clamp(rect.y, 0.0f, h);
    // Limited by what is left after x: in a texture 100 wide, x = 90 and width = 30 give width 10.
    // The borders below need this final size.
    rect.width = std::clamp(rect.width, 0.0f, w - rect.x);
    rect.height = std::clamp(rect.height, 0.0f, h - rect.y);
    // Borders can never overlap: a sprite too small for them keeps what fits.
    border.left = std::clamp(border.left, 0.0f, rect.width);
    // Left wins over right, and bottom over top: width 10 with left 8 and right 5 leaves right 2.
    border.right = std::clamp(border.right, 0.0f, rect.width - border.left);
    border.bottom = std::clamp(border.bottom, 0.0f, rect.height);
    border.top = std::clamp(border.top, 0.0f, rect.height - border.bottom);
    sprite->texture_ = std::move(texture);
    sprite->rect_ = rect;
    sprite->pivot_ = pivot;
    sprite->pixelsPerUnit_ = pixelsPerUnit;
    sprite->border_ = border;
    // Read through the sprite, because the parameter was moved from above.
    sprite->name_ = sprite->texture_->name();
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, float pixelsPerUnit, SpriteBorder border) {
    if (!texture) throw base::ArgumentNullException("texture");
    // Measured before the texture is moved into the call.
    const Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return Create(std::move(texture), whole, {0.5f, 0.5f}, pixelsPerUnit, border);
}

base::Result<std::shared_ptr<Sprite>> Sprite::Load(const std::filesystem::path& contentRelative, float pixelsPerUnit,
                                                   SpriteBorder border) {
    // Weak pointers let a sprite die with its last user; the next Load then reads the file again.
    static std::map<std::filesystem::path, std::weak_ptr<Sprite>> cache;
    const std::filesystem::path full = Application::ContentPath() / contentRelative;
    if (auto it = cache.find(full); it != cache.end())
        if (auto live = it->second.lock()) return live;
    auto texture = Texture::Load(full);
    // A failure is not cached, so a later call tries again.
    if (!texture) return std::unexpected(texture.error());
    auto sprite = Create(std::move(*texture), pixelsPerUnit, border);
    cache[full] = sprite;
    return sprite;
}

const std::shared_ptr<Sprite>& Sprite::White() {
    static const std::shared_ptr<Sprite> white = [] {
        auto texture = Texture::Create(4, 4, Color::White());
        texture->SetName("White");
        return Create(std::move(texture));
    }();
    return white;
}

Vector2 Sprite::Uv(Vector2 f) const {
    const float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
    const float u = (rect_.x + f.x * rect_.width) / w;
    const float vUp = (rect_.y + f.y * rect_.height) / h;
    // Flips the upward fraction: in a texture 100 high, a rect with y = 20 and height 30 has its
    // top at v = 0.5 and its bottom at v = 0.8.
    return {u, 1.0f - vUp};
}

}  // namespace engine
