#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/render/DrawList.hpp"
#include "engine/render/DrawTarget.hpp"
#include "engine/render/Texture.hpp"

namespace engine {
namespace {

// A software target (off screen, or a window's surface) copies textured rectangles and fills flat
// ones with its own span code; every picture must stay what SDL's software renderer draws. Each case here draws a run
// of random copies (scaled up and down, cut by a clip, tinted, faded, added, mirrored, reaching past the target's edges
// or past the texture's) and fills among them, both through the target and through the renderer alone, and compares
// every byte.
constexpr int kWidth = 260, kHeight = 200;

struct Copy {
    int texture;  // -1: a fill of the tint's colour
    SDL_Rect src, dst;
    bool clipped;
    SDL_Rect clip;  // SDL's, top-down
    std::uint8_t r, g, b, a;
    bool additive, mirrored;
};

std::vector<Copy> RandomCopies(std::mt19937& rng, const std::vector<std::shared_ptr<Texture>>& textures, int count) {
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    std::vector<Copy> copies;
    for (int i = 0; i < count; ++i) {
        Copy c{};
        c.texture = pick(0, static_cast<int>(textures.size()) - 1);
        const Texture& t = *textures[static_cast<std::size_t>(c.texture)];
        c.src.x = pick(0, t.width() - 1);
        c.src.y = pick(0, t.height() - 1);
        // Now and then past the texture's edge: the renderer keeps the part inside.
        c.src.w = pick(1, t.width() - c.src.x + (pick(0, 5) == 0 ? 6 : 0));
        c.src.h = pick(1, t.height() - c.src.y + (pick(0, 5) == 0 ? 6 : 0));
        switch (pick(0, 3)) {
            case 0: c.dst.w = c.src.w, c.dst.h = c.src.h; break;          // unscaled
            case 1: c.dst.w = 2 * c.src.w, c.dst.h = 2 * c.src.h; break;  // doubled, as a scaled canvas draws
            default: c.dst.w = pick(1, 180), c.dst.h = pick(1, 150); break;
        }
        c.dst.x = pick(-40, kWidth - 10);
        c.dst.y = pick(-40, kHeight - 10);
        c.clipped = pick(0, 2) == 0;
        c.clip = {pick(0, kWidth - 1), pick(0, kHeight - 1), 0, 0};
        c.clip.w = pick(1, kWidth - c.clip.x);
        c.clip.h = pick(1, kHeight - c.clip.y);
        const bool tinted = pick(0, 1) == 0;
        c.r = tinted ? static_cast<std::uint8_t>(pick(0, 255)) : 255;
        c.g = tinted ? static_cast<std::uint8_t>(pick(0, 255)) : 255;
        c.b = tinted ? static_cast<std::uint8_t>(pick(0, 255)) : 255;
        c.a = pick(0, 1) == 0 ? static_cast<std::uint8_t>(pick(0, 255)) : 255;
        c.additive = pick(0, 4) == 0;
        c.mirrored = pick(0, 9) == 0;
        if (pick(0, 3) == 0) c.texture = -1;
        copies.push_back(c);
    }
    return copies;
}

std::vector<std::shared_ptr<Texture>> RandomTextures(std::mt19937& rng) {
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    std::vector<std::shared_ptr<Texture>> textures;
    for (int i = 0; i < 6; ++i) {
        auto texture = Texture::Create(pick(1, 90), pick(1, 90));
        const int kind = i % 3;  // opaque, opaque with clear and soft patches, any alpha
        for (int y = 0; y < texture->height(); ++y)
            for (int x = 0; x < texture->width(); ++x) {
                const int a = kind == 0   ? 255
                              : kind == 1 ? (pick(0, 2) == 0 ? pick(0, 1) * 255 : pick(0, 255))
                                          : pick(0, 255);
                texture->SetPixel(
                    x, y,
                    Color::Rgba(static_cast<std::uint8_t>(pick(0, 255)), static_cast<std::uint8_t>(pick(0, 255)),
                                static_cast<std::uint8_t>(pick(0, 255)), static_cast<std::uint8_t>(a)));
            }
        textures.push_back(std::move(texture));
    }
    return textures;
}

// The copies as quads of a draw list: corners on whole pixels (y up from the bottom), texture
// coordinates on whole texels, so the target finds exactly the rectangles above.
DrawList ListOf(const std::vector<Copy>& copies, const std::vector<std::shared_ptr<Texture>>& textures) {
    DrawList list;
    for (const Copy& c : copies) {
        const Texture& t = *textures[static_cast<std::size_t>(std::max(c.texture, 0))];
        list.SetTexture(c.texture < 0 ? nullptr : &t);
        list.SetBlend(c.additive ? DrawList::Blend::Additive : DrawList::Blend::Alpha);
        if (c.clipped)
            list.SetClip(Rect{static_cast<float>(c.clip.x), static_cast<float>(kHeight - c.clip.y - c.clip.h),
                              static_cast<float>(c.clip.w), static_cast<float>(c.clip.h)});
        else list.SetClip(std::nullopt);
        float u0 = static_cast<float>(c.src.x) / static_cast<float>(t.width());
        float u1 = static_cast<float>(c.src.x + c.src.w) / static_cast<float>(t.width());
        const float v0 = static_cast<float>(c.src.y) / static_cast<float>(t.height());
        const float v1 = static_cast<float>(c.src.y + c.src.h) / static_cast<float>(t.height());
        if (c.mirrored) std::swap(u0, u1);
        const float x0 = static_cast<float>(c.dst.x), x1 = static_cast<float>(c.dst.x + c.dst.w);
        const float top = static_cast<float>(kHeight - c.dst.y),
                    bottom = static_cast<float>(kHeight - c.dst.y - c.dst.h);
        const Color tint = Color::Rgba(c.r, c.g, c.b, c.a);
        list.AddQuad({{x0, bottom}, tint, {u0, v1}}, {{x0, top}, tint, {u0, v0}}, {{x1, top}, tint, {u1, v0}},
                     {{x1, bottom}, tint, {u1, v1}});
    }
    return list;
}

std::vector<std::uint32_t> PixelsOf(const SDL_Surface* surface) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth * kHeight));
    for (int y = 0; y < kHeight; ++y)
        std::memcpy(&pixels[static_cast<std::size_t>(y * kWidth)],
                    static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch, kWidth * 4);
    return pixels;
}

// The same copies straight through SDL's software renderer, on a surface of `format`.
std::vector<std::uint32_t> DrawnByTheRenderer(const std::vector<Copy>& copies,
                                              const std::vector<std::shared_ptr<Texture>>& textures, Color background,
                                              std::uint32_t format) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, format);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_FillRect(surface, nullptr,
                 SDL_MapRGBA(surface->format, Color::Byte(background.r), Color::Byte(background.g),
                             Color::Byte(background.b), Color::Byte(background.a)));
    std::vector<SDL_Texture*> uploaded;
    for (const auto& t : textures) {
        SDL_Texture* texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, t->width(), t->height());
        SDL_UpdateTexture(texture, nullptr, t->surface()->pixels, t->surface()->pitch);
        uploaded.push_back(texture);
    }
    for (const Copy& c : copies) {
        SDL_RenderSetClipRect(renderer, c.clipped ? &c.clip : nullptr);
        if (c.texture < 0) {
            SDL_SetRenderDrawBlendMode(renderer, c.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
            SDL_RenderFillRect(renderer, &c.dst);
            continue;
        }
        SDL_Texture* texture = uploaded[static_cast<std::size_t>(c.texture)];
        SDL_SetTextureBlendMode(texture, c.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        SDL_RenderCopyEx(renderer, texture, &c.src, &c.dst, 0, nullptr,
                         c.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    }
    SDL_RenderFlush(renderer);
    auto pixels = PixelsOf(surface);
    for (SDL_Texture* texture : uploaded) SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return pixels;
}

// The surfaces a software target draws on: an off-screen one, and a window's (with no alpha).
constexpr std::uint32_t kFormats[] = {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_RGB888};

// The pixels a target shows after a clear and the copies, against the renderer's own; the first
// differing pixel, or nothing.
std::string Compare(const std::vector<Copy>& copies, const std::vector<std::shared_ptr<Texture>>& textures,
                    Color background, std::uint32_t format) {
    const auto expected = DrawnByTheRenderer(copies, textures, background, format);
    std::vector<std::uint32_t> drawn;
    if (format == SDL_PIXELFORMAT_RGBA32) {
        auto target = DrawTarget::CreateOffscreen(kWidth, kHeight);
        target->Clear(background);
        target->Submit(ListOf(copies, textures));
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const Color got = target->ReadPixel(x, kHeight - 1 - y);
                drawn.push_back(static_cast<std::uint32_t>(Color::Byte(got.r)) |
                                static_cast<std::uint32_t>(Color::Byte(got.g)) << 8 |
                                static_cast<std::uint32_t>(Color::Byte(got.b)) << 16 |
                                static_cast<std::uint32_t>(Color::Byte(got.a)) << 24);
            }
    } else {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, format);
        {
            auto target = DrawTarget::CreateOnSurface(surface);
            target->Clear(background);
            target->Submit(ListOf(copies, textures));
        }
        drawn = PixelsOf(surface);
        SDL_FreeSurface(surface);
    }
    for (std::size_t i = 0; i < drawn.size(); ++i)
        if (drawn[i] != expected[i])
            return "first at " + std::to_string(i % kWidth) + "," + std::to_string(i / kWidth) + ": " +
                   std::to_string(drawn[i]) + " instead of " + std::to_string(expected[i]);
    return {};
}

TEST(SoftwareCopy, ASoftwareTargetDrawsEveryCopyAndFillByteForByteAsTheSoftwareRenderer) {
    for (int seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(static_cast<std::mt19937::result_type>(seed));
        const auto textures = RandomTextures(rng);
        const auto copies = RandomCopies(rng, textures, 30);
        const Color background =
            Color::Rgba(static_cast<std::uint8_t>(seed * 37), 90, static_cast<std::uint8_t>(seed * 11),
                        seed % 2 == 0 ? 255 : static_cast<std::uint8_t>(seed * 5));
        for (const std::uint32_t format : kFormats) EXPECT_EQ(Compare(copies, textures, background, format), "");
    }
}

// A first drawing that covers the whole target with opaque pixels stands for the frame's clear;
// anything else (translucent, tinted see-through, added, cut by a clip, short of an edge) leaves
// the clear under it.
TEST(SoftwareCopy, TheClearIsSkippedOnlyUnderAnOpaqueDrawingOverTheWholeTarget) {
    std::mt19937 rng(7);
    auto textures = RandomTextures(rng);  // 0 and 3 opaque, the others with clear texels
    const SDL_Rect all{0, 0, kWidth, kHeight};
    const SDL_Rect none{};
    struct Case {
        const char* what;
        int texture;
        SDL_Rect dst;
        bool clipped;
        SDL_Rect clip;
        std::uint8_t alpha;
        bool additive;
    };
    const Case cases[] = {
        {"an opaque texture scaled over all", 0, {-5, -5, kWidth + 10, kHeight + 10}, false, none, 255, false},
        {"an opaque texture exactly over all", 3, all, false, none, 255, false},
        {"an opaque fill over all", -1, all, false, none, 255, false},
        {"an opaque fill inside a clip over all", -1, all, true, all, 255, false},
        {"a translucent fill over all", -1, all, false, none, 128, false},
        {"an added fill over all", -1, all, false, none, 255, true},
        {"an opaque texture faded", 0, all, false, none, 200, false},
        {"a texture with clear texels", 1, all, false, none, 255, false},
        {"an opaque texture cut by a clip", 0, all, true, {10, 10, 100, 100}, 255, false},
        {"an opaque texture short of the right edge", 0, {0, 0, kWidth - 1, kHeight}, false, none, 255, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int t = std::max(c.texture, 0);
        const SDL_Rect src{0, 0, textures[static_cast<std::size_t>(t)]->width(),
                           textures[static_cast<std::size_t>(t)]->height()};
        std::vector<Copy> copies = {
            {c.texture, src, c.dst, c.clipped, c.clip, 90, 160, 200, c.alpha, c.additive, false}};
        // The tint is white on textures, so only the alpha changes them.
        if (c.texture >= 0) copies[0].r = copies[0].g = copies[0].b = 255;
        const auto more = RandomCopies(rng, textures, 5);
        copies.insert(copies.end(), more.begin(), more.end());
        for (const std::uint32_t format : kFormats)
            EXPECT_EQ(Compare(copies, textures, Color::Rgba(200, 40, 60, 180), format), "");
    }
}

}  // namespace
}  // namespace engine
