/*
 * Keeps two equally sized texel buffers per texture: SetPixel and GetPixel work on the staging
 * one, Apply copies it whole into the uploaded one and raises the version, and UploadedPixel reads
 * that copy. The device description is one process-wide value, which Create consults before it
 * allocates.
 */
#include "engine/render/FloatTexture.hpp"

#include <algorithm>
#include <atomic>

#include "base/Exceptions.hpp"

namespace engine {
namespace {

constexpr int kMaxSide = 4096;
// Atomic, so textures created on different threads get different ids; counting starts at 1.
std::atomic<std::uint64_t> nextId{1};

GraphicsDeviceInfo& DeviceInfo() {
    static GraphicsDeviceInfo info;
    return info;
}

}  // namespace

std::shared_ptr<FloatTexture> FloatTexture::Create(int width, int height) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        throw base::ArgumentOutOfRangeException("a float texture is 1 to 4096 texels on each side", "width");
    if (!GraphicsDeviceInfo::Current().supportsFloatTextures)
        throw base::InvalidOperationException("the graphics device has no floating-point textures");
    return std::make_shared<FloatTexture>(PassKey{}, width, height);
}

FloatTexture::FloatTexture(PassKey, int width, int height)
    : width_(width),
      height_(height),
      id_(nextId++),
      staging_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)),
      uploaded_(staging_.size()) {}

void FloatTexture::SetPixel(int x, int y, Vector4 value) noexcept {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // Rows are stored one after another: in a texture 4 wide, texel (1, 2) is at 2 * 4 + 1 = 9.
    staging_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] = value;
}

Vector4 FloatTexture::GetPixel(int x, int y) const noexcept {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    return staging_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

void FloatTexture::Apply() noexcept {
    // Both buffers were sized together in the constructor, so this copy never allocates.
    std::copy(staging_.begin(), staging_.end(), uploaded_.begin());
    ++version_;
}

Vector4 FloatTexture::UploadedPixel(int x, int y) const noexcept {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    return uploaded_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

const GraphicsDeviceInfo& GraphicsDeviceInfo::Current() { return DeviceInfo(); }

void GraphicsDeviceInfo::SetCurrent(GraphicsDeviceInfo info) { DeviceInfo() = std::move(info); }

}  // namespace engine
