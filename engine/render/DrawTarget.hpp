#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "base/Result.hpp"
#include "engine/render/Color.hpp"
#include "engine/render/DrawList.hpp"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Rect;
struct SDL_Color;

namespace engine {

// Something frames are drawn on: an SDL renderer (the window's, or a software one on a surface)
// and the textures uploaded to it.
class DrawTarget {
public:
    // Draws on a renderer someone else owns (the window's).
    explicit DrawTarget(SDL_Renderer* renderer);
    // An off-screen software renderer on a surface of this size: no window, no display.
    static std::unique_ptr<DrawTarget> CreateOffscreen(int width, int height);
    // A software renderer drawing straight into someone else's surface (a texture's pixels),
    // which must outlive the target.
    static std::unique_ptr<DrawTarget> CreateOnSurface(SDL_Surface* surface);
    ~DrawTarget();
    DrawTarget(const DrawTarget&) = delete;
    DrawTarget& operator=(const DrawTarget&) = delete;

    int width() const;
    int height() const;
    bool offscreen() const noexcept { return surface_ != nullptr; }
    // Resizes an off-screen target (its contents are cleared); does nothing for a window.
    void Resize(int width, int height);

    void Clear(Color color);
    void Submit(const DrawList& list);
    // Changes whenever the target's pixels may have (a clear, a submit, a resize); unique across
    // all targets, so a stamp taken from one never matches another.
    std::uint64_t contentsStamp() const noexcept { return contentsStamp_; }

    // The current pixels as a PNG (read back from the renderer).
    [[nodiscard]] base::Result<void> SavePng(const std::filesystem::path& path) const;
    // One pixel of an off-screen target, (0,0) bottom-left; clear elsewhere or for a window.
    Color ReadPixel(int x, int y) const;

    // The renderer, for drawing on the target directly (a clear still pending is done first).
    SDL_Renderer* renderer() const;

private:
    SDL_Texture* Upload(const class Texture& texture);

    struct Uploaded {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        std::uint64_t lastUsed = 0;
    };

    // Whether a texture region is one flat colour (the stretched middle of a generated sprite),
    // which a rectangle fill draws far faster than a scaled copy. Keyed by texture, version, region.
    struct RegionKey {
        std::uint64_t id, version;
        int x, y, w, h;
        friend bool operator==(const RegionKey&, const RegionKey&) = default;
    };
    struct RegionHash {
        std::size_t operator()(const RegionKey& k) const noexcept {
            std::size_t h = k.id * 0x9E3779B97F4A7C15ull ^ k.version;
            for (int v : {k.x, k.y, k.w, k.h}) h = h * 31 + static_cast<std::size_t>(v);
            return h;
        }
    };
    std::unordered_map<RegionKey, std::uint32_t, RegionHash> flatRegions_;  // packed RGBA, or 0 = not flat
    [[nodiscard]] bool FlatColor(const class Texture& texture, int x, int y, int w, int h, Color& out);
    // A textured rectangle copied by our own span code straight onto the pixels of a software
    // target, as the renderer would have drawn it; false leaves the copy to the renderer.
    [[nodiscard]] bool CopyOnSurface(const class Texture& texture, SDL_Rect src, const SDL_Rect& dst,
                                     const SDL_Rect* clip, SDL_Color tint, bool additive);
    // A rectangle of one colour filled the same way; false leaves it to the renderer.
    [[nodiscard]] bool FillOnSurface(const SDL_Rect& dst, const SDL_Rect* clip, SDL_Color color, bool additive);
    // The clear asked for and not yet done: done before the first drawing that does not hide it.
    void ApplyPendingClear() const;
    void BeforeDrawing(const SDL_Rect* clip);
    bool CoversTarget(const SDL_Rect& dst, const SDL_Rect* clip) const;
    mutable std::optional<Color> pendingClear_;

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // owned, off-screen only
    // The software renderer's pixels (off-screen or someone else's); null for a window.
    SDL_Surface* drawnOn_ = nullptr;
    // A window drawn by the software renderer; null when accelerated or off screen.
    SDL_Window* window_ = nullptr;
    // The pixels the software renderer draws on (the window's surface for a window), or null.
    SDL_Surface* Drawn() const;
    bool ownsRenderer_ = false;
    std::unordered_map<std::uint64_t, Uploaded> textures_;
    std::uint64_t submits_ = 0;
    std::uint64_t contentsStamp_ = 0;
    void Touch() noexcept;
};

}  // namespace engine
