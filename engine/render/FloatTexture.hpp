#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/FilterMode.hpp"

namespace engine {

// A small texture of four 32-bit floats a texel, the data channel shaders read numbers from. Texel
// writes land in a staging copy; `Apply` uploads them, and only uploaded texels are seen by
// drawing. (0, 0) is the first texel of the first row.
class FloatTexture {
    struct PassKey {
        explicit PassKey() = default;
    };

public:
    // Sizes from 1 to 4096 each; others are an argument error. Fails with an invalid operation
    // where the graphics device has no floating-point textures.
    static std::shared_ptr<FloatTexture> Create(int width, int height);

    FloatTexture(PassKey, int width, int height);

    int width() const noexcept { return width_; }
    int height() const noexcept { return height_; }
    std::uint64_t id() const noexcept { return id_; }
    // Raised by every upload.
    std::uint64_t version() const noexcept { return version_; }
    FilterMode filterMode() const noexcept { return filterMode_; }
    void SetFilterMode(FilterMode mode) noexcept { filterMode_ = mode; }

    // Out-of-range texels are ignored on write and read as zero.
    void SetPixel(int x, int y, Vector4 value) noexcept;
    Vector4 GetPixel(int x, int y) const noexcept;
    void Apply() noexcept;
    // The uploaded texel, as drawing sees it.
    Vector4 UploadedPixel(int x, int y) const noexcept;

private:
    int width_, height_;
    std::uint64_t id_;
    std::uint64_t version_ = 0;
    FilterMode filterMode_ = FilterMode::Bilinear;
    std::vector<Vector4> staging_, uploaded_;
};

// What the graphics device offers. The SDL window fills it in when it opens; headless runs keep
// the software defaults. Tests may set it to stand for a weaker device.
struct GraphicsDeviceInfo {
    std::string deviceType = "Software";
    std::string deviceVersion = "1.0";
    bool supportsFloatTextures = true;

    static const GraphicsDeviceInfo& Current();
    static void SetCurrent(GraphicsDeviceInfo info);
};

}  // namespace engine
