/*
 * Makes textures around one SDL surface, which the object owns and frees. Blank, decoded and
 * compressed textures end up with a 32-bit RGBA surface of 1 to 8192 pixels a side, and the pixel
 * access relies on that layout. Files and memory images meet in Decode, while compressed data is
 * kept as raw blocks beside a grey surface made by Create. Pixel writes do not raise the version,
 * so a caller follows a batch of them with MarkChanged or Apply to have it uploaded.
 */
#include "engine/render/Texture.hpp"
#include "engine/render/ImageLibrary.hpp"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <limits>

#include "base/Exceptions.hpp"
#include "engine/core/ContentFile.hpp"

namespace engine {
namespace {

constexpr int kMaxSide = 8192;
// Atomic, so textures made on different threads still get different ids. Counting starts at 1.
std::atomic<std::uint64_t> nextId{1};

SDL_Surface* NewSurface(int width, int height) {
    // RGBA32 names the order of bytes in memory, red first, whatever the machine's endianness.
    return SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
}

std::uint32_t Pack(const SDL_PixelFormat* format, Color c) {
    return SDL_MapRGBA(format, Color::Byte(c.r), Color::Byte(c.g), Color::Byte(c.b), Color::Byte(c.a));
}

}  // namespace

// Takes over the surface, which must not be null because its size is read here. The constructor is
// public for make_shared, but the private PassKey keeps outside code from calling it.
Texture::Texture(PassKey, SDL_Surface* surface)
    : surface_(surface), width_(surface->w), height_(surface->h), id_(nextId++) {}

Texture::~Texture() { SDL_FreeSurface(surface_); }

std::shared_ptr<Texture> Texture::Create(int width, int height, Color fill) {
    // Bad sizes throw here, whereas CreateCompressed tests the same range first and returns an
    // error instead.
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        throw base::ArgumentOutOfRangeException("a texture is 1 to 8192 pixels on each side", "width");
    SDL_Surface* surface = NewSurface(width, height);
    if (!surface) throw base::InvalidOperationException(std::string("no memory for a texture: ") + SDL_GetError());
    SDL_FillRect(surface, nullptr, Pack(surface->format, fill));
    return std::make_shared<Texture>(PassKey{}, surface);
}

base::Result<std::shared_ptr<Texture>> Texture::Load(const std::filesystem::path& path) {
    // Read by us first, so that only a regular file of a bounded size reaches the decoder.
    auto bytes = ContentFile::Read(path, ContentFile::kImageBytes);
    if (!bytes) return base::Fail("cannot read the image: " + bytes.error().message);
    // The extension is the decoder's hint, as it is when the library opens the file itself.
    const std::string extension = path.has_extension() ? path.extension().string().substr(1) : std::string();
    // The hint has no dot: "a/b.png" gives "png" and the name "b". Without an extension the hint
    // is null.
    return Decode(*bytes, extension.empty() ? nullptr : extension.c_str(), "'" + path.string() + "'",
                  path.stem().string());
}

base::Result<std::shared_ptr<Texture>> Texture::FromPngBytes(std::span<const std::uint8_t> bytes, std::string name) {
    // This cap also keeps the size within int for the cast in Decode.
    if (bytes.size() > ContentFile::kImageBytes) return base::Fail("the image '" + name + "' is too large");
    return Decode(bytes, "PNG", "'" + name + "'", name);
}

base::Result<std::shared_ptr<Texture>> Texture::FromJpegBytes(std::span<const std::uint8_t> bytes, std::string name) {
    if (bytes.size() > ContentFile::kImageBytes) return base::Fail("the image '" + name + "' is too large");
    return Decode(bytes, "JPG", "'" + name + "'", name);
}

namespace {

// Block width, height and bytes of a compressed format; PVRTC levels are at least two blocks a side.
struct BlockShape {
    int width, height, bytes, minBlocks;
};

std::optional<BlockShape> ShapeOf(TextureFormat format) {
    switch (format) {
        case TextureFormat::RGBA32: return std::nullopt;
        case TextureFormat::PVRTC_RGB2:
        // 32 pixels in 8 bytes, 2 bits a pixel.
        case TextureFormat::PVRTC_RGBA2: return BlockShape{8, 4, 8, 2};
        case TextureFormat::PVRTC_RGB4:
        case TextureFormat::PVRTC_RGBA4: return BlockShape{4, 4, 8, 2};
        case TextureFormat::ETC_RGB4:
        case TextureFormat::DXT1:
        case TextureFormat::BC4:
        case TextureFormat::ETC2_RGB:
        case TextureFormat::ETC2_RGBA1: return BlockShape{4, 4, 8, 1};
        case TextureFormat::DXT5:
        case TextureFormat::BC5:
        case TextureFormat::BC7:
        case TextureFormat::ETC2_RGBA8:
        case TextureFormat::ASTC_4x4: return BlockShape{4, 4, 16, 1};
        // Not block compressed, but two neighbouring pixels share 4 bytes, so it is counted as a
        // 2x1 block.
        case TextureFormat::YUY2: return BlockShape{2, 1, 4, 1};
        case TextureFormat::ASTC_5x5: return BlockShape{5, 5, 16, 1};
        case TextureFormat::ASTC_6x6: return BlockShape{6, 6, 16, 1};
        case TextureFormat::ASTC_8x8: return BlockShape{8, 8, 16, 1};
        case TextureFormat::ASTC_10x10: return BlockShape{10, 10, 16, 1};
        case TextureFormat::ASTC_12x12: return BlockShape{12, 12, 16, 1};
    }
    // Reached only by a value cast from outside the enum. CompressedSize then gives no size.
    return std::nullopt;
}

}  // namespace

// Adds up the blocks of each level. DXT1 at 10x6 with 2 levels: 3x2 blocks make 48 bytes, then 5x3
// pixels need 2x1 blocks, 16 bytes, 64 in all.
std::optional<std::size_t> Texture::CompressedSize(TextureFormat format, int width, int height, int mipCount) {
    const auto shape = ShapeOf(format);
    if (!shape || width < 1 || height < 1 || mipCount < 1 || mipCount > 32) return std::nullopt;
    // 64 bits hold the sum for any int sides: the largest first level, in YUY2, stays just under
    // 2^63 bytes, and the later levels add about a third.
    std::uint64_t total = 0;
    std::uint64_t w = static_cast<std::uint64_t>(width), h = static_cast<std::uint64_t>(height);
    for (int level = 0; level < mipCount; ++level) {
        // Rounds up, since a partly covered block is stored whole. The minimum matters for small
        // levels: PVRTC_RGB4 at 4x4 needs one block but takes 2x2, 32 bytes.
        const std::uint64_t bw = std::max<std::uint64_t>((w + shape->width - 1) / shape->width, shape->minBlocks);
        const std::uint64_t bh = std::max<std::uint64_t>((h + shape->height - 1) / shape->height, shape->minBlocks);
        total += bw * bh * static_cast<std::uint64_t>(shape->bytes);
        w = std::max<std::uint64_t>(w / 2, 1);
        h = std::max<std::uint64_t>(h / 2, 1);
    }
    // Matters where size_t is narrower than 64 bits.
    if (total > std::numeric_limits<std::size_t>::max()) return std::nullopt;
    return static_cast<std::size_t>(total);
}

base::Result<std::shared_ptr<Texture>> Texture::CreateCompressed(int width, int height, TextureFormat format,
                                                                 int mipCount, bool linear,
                                                                 std::span<const std::uint8_t> blocks) {
    if (format == TextureFormat::RGBA32) return base::Fail("RGBA32 is not a compressed format");
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        return base::Fail("a compressed texture is 1 to 8192 pixels on each side");
    // One level for the full size and one for each halving of the longer side until it is 1.
    // 200x100 goes 200, 100, 50, 25, 12, 6, 3, 1, so 8 levels.
    int levels = 1;
    for (int side = std::max(width, height); side > 1; side /= 2) ++levels;
    if (mipCount < 1 || mipCount > levels)
        return base::Fail("a " + std::to_string(width) + "x" + std::to_string(height) + " texture has 1 to " +
                          std::to_string(levels) + " mip levels");
    const auto needed = CompressedSize(format, width, height, mipCount);
    // Too few bytes fail, extra bytes are accepted. The error reports 0 needed bytes when no size
    // could be worked out.
    if (!needed || blocks.size() < *needed)
        return base::Fail("the compressed texture data holds " + std::to_string(blocks.size()) + " bytes of " +
                          std::to_string(needed.value_or(0)));
    // The placeholder the backends draw: a neutral grey of the texture's size.
    auto texture = Create(width, height, Color(0.5f, 0.5f, 0.5f, 1));
    texture->format_ = format;
    texture->mipCount_ = mipCount;
    texture->linear_ = linear;
    // Copies just the bytes the levels need, so surplus input is dropped and the caller's buffer
    // is no longer used afterwards.
    texture->rawData_.assign(blocks.begin(), blocks.begin() + static_cast<std::ptrdiff_t>(*needed));
    return texture;
}

base::Result<void> Texture::LoadCompressed(int width, int height, TextureFormat format, int mipCount, bool linear,
                                           std::span<const std::uint8_t> blocks) {
    // Everything that can fail happens on a separate texture, before any member of this one
    // changes. Pointers from Row and the old surface() are stale after the swap below, because the
    // old surface is freed on return.
    auto made = CreateCompressed(width, height, format, mipCount, linear, blocks);
    if (!made) return std::unexpected(made.error());
    Texture& fresh = **made;
    // The old surface leaves with the fresh texture.
    std::swap(surface_, fresh.surface_);
    width_ = fresh.width_;
    height_ = fresh.height_;
    format_ = fresh.format_;
    mipCount_ = fresh.mipCount_;
    linear_ = fresh.linear_;
    rawData_ = std::move(fresh.rawData_);
    // Raised last, once surface, size and blocks agree. The filter mode is kept, like the id and
    // name.
    MarkChanged();
    return {};
}

base::Result<std::shared_ptr<Texture>> Texture::Decode(std::span<const std::uint8_t> bytes, const char* type,
                                                       const std::string& what, std::string name) {
    static_assert(ContentFile::kImageBytes <= static_cast<std::size_t>(std::numeric_limits<int>::max()));
    if (bytes.empty()) return base::Fail("cannot read the image " + what + ": no data");
    // SDL reads straight from the caller's bytes without copying them, so they must stay alive
    // until the decoding below is done.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (auto images = images::Load(); !images) {
        // The stream has not been handed to the loader yet, so it is closed by hand. Further down,
        // the 1 passed to LoadTyped gives it that job.
        if (rw) SDL_RWclose(rw);
        return base::Fail("cannot read the image " + what + ": " + images.error().message);
    }
    SDL_Surface* loaded = rw ? images::LoadTyped(rw, 1, type) : nullptr;
    if (!loaded) return base::Fail("cannot read the image " + what + ": " + SDL_GetError());
    // Checked before the conversion, so an oversized image never costs a second surface.
    if (loaded->w > kMaxSide || loaded->h > kMaxSide) {
        SDL_FreeSurface(loaded);
        return base::Fail("the image " + what + " is larger than 8192 pixels");
    }
    // Decoders may return palettes or 24-bit pixels, while Row needs 4 bytes a pixel. The decoded
    // surface is freed whether or not the conversion worked.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!converted) return base::Fail("cannot convert the image " + what + ": " + SDL_GetError());
    auto texture = std::make_shared<Texture>(PassKey{}, converted);
    texture->SetName(std::move(name));
    return texture;
}

// The pitch counts bytes and may include padding, so the offset is added to a byte pointer before
// the cast. Unlike GetPixel and SetPixel, this does not check y.
std::uint32_t* Texture::Row(int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface_->pixels) + y * surface_->pitch);
}
const std::uint32_t* Texture::Row(int y) const {
    return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface_->pixels) +
                                                  y * surface_->pitch);
}

// On a compressed texture this reads the grey placeholder, not the blocks.
Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    Uint8 r, g, b, a;
    SDL_GetRGBA(Row(y)[x], surface_->format, &r, &g, &b, &a);
    return Color::Rgba(r, g, b, a);
}

void Texture::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Row(y)[x] = Pack(surface_->format, color);
}

base::Result<void> Texture::SavePng(const std::filesystem::path& path) const {
    if (auto images = images::Load(); !images)
        return base::Fail("cannot write '" + path.string() + "': " + images.error().message);
    // Writes the surface, so a compressed texture is saved as its grey placeholder.
    if (images::SavePng(surface_, path.string().c_str()) != 0)
        return base::Fail("cannot write '" + path.string() + "': " + SDL_GetError());
    return {};
}

}  // namespace engine
