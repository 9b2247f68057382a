#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/Result.hpp"
#include "engine/render/Color.hpp"
#include "engine/render/FilterMode.hpp"

struct SDL_Surface;

namespace engine {

// How a texture's pixels are stored. Compressed formats keep their blocks as given: the drawing
// backends decode none of them and draw a neutral placeholder of the texture's size instead.
enum class TextureFormat {
    RGBA32,
    PVRTC_RGB2,
    PVRTC_RGBA2,
    PVRTC_RGB4,
    PVRTC_RGBA4,
    ETC_RGB4,
    DXT1,
    DXT5,
    BC4,
    BC5,
    BC7,
    YUY2,
    ETC2_RGB,
    ETC2_RGBA8,
    ETC2_RGBA1,
    ASTC_4x4,
    ASTC_5x5,
    ASTC_6x6,
    ASTC_8x8,
    ASTC_10x10,
    ASTC_12x12,
};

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

    // A JPEG held in memory, named `name`; broken bytes fail.
    [[nodiscard]] static base::Result<std::shared_ptr<Texture>> FromJpegBytes(std::span<const std::uint8_t> bytes,
                                                                              std::string name);
    // A texture of compressed blocks: `mipCount` levels, each half the size of the one before
    // (down to 1), all in `blocks`. Fails when the sides are out of range, the mip count does not
    // fit the size, or `blocks` holds fewer bytes than the levels need.
    [[nodiscard]] static base::Result<std::shared_ptr<Texture>> CreateCompressed(int width, int height,
                                                                                 TextureFormat format, int mipCount,
                                                                                 bool linear,
                                                                                 std::span<const std::uint8_t> blocks);
    // Refills this texture with compressed blocks, as CreateCompressed makes one: its size,
    // format and data change, its id and name stay, and the drawing targets upload it again. On
    // failure the texture is left as it was.
    [[nodiscard]] base::Result<void> LoadCompressed(int width, int height, TextureFormat format, int mipCount,
                                                    bool linear, std::span<const std::uint8_t> blocks);
    // The bytes `mipCount` levels of a compressed format take; none for RGBA32 or a size that
    // overflows.
    static std::optional<std::size_t> CompressedSize(TextureFormat format, int width, int height, int mipCount);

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

    TextureFormat format() const noexcept { return format_; }
    int mipCount() const noexcept { return mipCount_; }
    // Linear colour space, as opposed to sRGB.
    bool isLinear() const noexcept { return linear_; }
    // The compressed blocks; empty for RGBA32.
    const std::vector<std::uint8_t>& rawData() const noexcept { return rawData_; }
    FilterMode filterMode() const noexcept { return filterMode_; }
    void SetFilterMode(FilterMode mode) noexcept { filterMode_ = mode; }
    // Hands the current state to the drawing targets: uploads again.
    void Apply() noexcept { MarkChanged(); }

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
    TextureFormat format_ = TextureFormat::RGBA32;
    int mipCount_ = 1;
    bool linear_ = true;
    FilterMode filterMode_ = FilterMode::Bilinear;
    std::vector<std::uint8_t> rawData_;
};

}  // namespace engine
