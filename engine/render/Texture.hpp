#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "base/Result.hpp"
#include "engine/render/Color.hpp"

struct SDL_Surface;

namespace engine {

// Pixels in memory (RGBA, 8 bits a channel, rows top-down). Drawing targets upload a texture once
// per version and again after `MarkChanged`.
class Texture {
    struct PassKey {
        explicit PassKey() = default;
    };

public:
    // Sizes from 1 to 8192 each; others are an argument error.
    static std::shared_ptr<Texture> Create(int width, int height, Color fill = Color::Clear());
    // A PNG (or any format the image library reads); a missing or broken file fails.
    [[nodiscard]] static base::Result<std::shared_ptr<Texture>> Load(const std::filesystem::path& path);
    // A PNG held in memory (a downloaded archive's sprite), named `name`; broken bytes fail.
    [[nodiscard]] static base::Result<std::shared_ptr<Texture>> FromPngBytes(std::span<const std::uint8_t> bytes,
                                                                             std::string name);

    Texture(PassKey, SDL_Surface* surface);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const noexcept { return width_; }
    int height() const noexcept { return height_; }
    std::uint64_t id() const noexcept { return id_; }
    std::uint64_t version() const noexcept { return version_; }
    const std::string& name() const noexcept { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Out-of-range pixels read as clear and are ignored on write. (0, 0) is the top-left pixel.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    std::uint32_t* Row(int y);
    const std::uint32_t* Row(int y) const;
    void MarkChanged() noexcept { ++version_; }

    SDL_Surface* surface() const noexcept { return surface_; }
    // Writes the pixels as a PNG.
    [[nodiscard]] base::Result<void> SavePng(const std::filesystem::path& path) const;

private:
    // Decodes image bytes (`type` the decoder's hint, or null) into an RGBA texture; `what` names
    // the image in errors.
    [[nodiscard]] static base::Result<std::shared_ptr<Texture>> Decode(std::span<const std::uint8_t> bytes,
                                                                       const char* type, const std::string& what,
                                                                       std::string name);
    SDL_Surface* surface_;
    int width_, height_;
    std::uint64_t id_;
    std::uint64_t version_ = 1;
    std::string name_;
};

}  // namespace engine
