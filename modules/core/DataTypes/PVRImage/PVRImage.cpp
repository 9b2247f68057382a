#include "modules/core/DataTypes/PVRImage/PVRImage.hpp"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

namespace core {
namespace {

struct FormatName {
    PixelFormat format;
    const char* name;
};

constexpr FormatName kNames[] = {
    {PixelFormat::PVRTC_2bpp_RGB, "PVRTC_2bpp_RGB"},
    {PixelFormat::PVRTC_2bpp_RGBA, "PVRTC_2bpp_RGBA"},
    {PixelFormat::PVRTC_4bpp_RGB, "PVRTC_4bpp_RGB"},
    {PixelFormat::PVRTC_4bpp_RGBA, "PVRTC_4bpp_RGBA"},
    {PixelFormat::PVRTCII_2bpp, "PVRTCII_2bpp"},
    {PixelFormat::PVRTCII_4bpp, "PVRTCII_4bpp"},
    {PixelFormat::ETC1, "ETC1"},
    {PixelFormat::DXT1, "DXT1"},
    {PixelFormat::DXT2, "DXT2"},
    {PixelFormat::DXT3, "DXT3"},
    {PixelFormat::DXT4, "DXT4"},
    {PixelFormat::DXT5, "DXT5"},
    {PixelFormat::BC4, "BC4"},
    {PixelFormat::BC5, "BC5"},
    {PixelFormat::BC6, "BC6"},
    {PixelFormat::BC7, "BC7"},
    {PixelFormat::UYVY, "UYVY"},
    {PixelFormat::YUY2, "YUY2"},
    {PixelFormat::BW1bpp, "BW1bpp"},
    {PixelFormat::R9G9B9E5_Shared_Exponent, "R9G9B9E5_Shared_Exponent"},
    {PixelFormat::RGBG8888, "RGBG8888"},
    {PixelFormat::GRGB8888, "GRGB8888"},
    {PixelFormat::ETC2_RGB, "ETC2_RGB"},
    {PixelFormat::ETC2_RGBA, "ETC2_RGBA"},
    {PixelFormat::ETC2_RGB_A1, "ETC2_RGB_A1"},
    {PixelFormat::EAC_R11, "EAC_R11"},
    {PixelFormat::EAC_RG11, "EAC_RG11"},
    {PixelFormat::ASTC_4x4, "ASTC_4x4"},
    {PixelFormat::ASTC_5x4, "ASTC_5x4"},
    {PixelFormat::ASTC_5x5, "ASTC_5x5"},
    {PixelFormat::ASTC_6x5, "ASTC_6x5"},
    {PixelFormat::ASTC_6x6, "ASTC_6x6"},
    {PixelFormat::ASTC_8x5, "ASTC_8x5"},
    {PixelFormat::ASTC_8x6, "ASTC_8x6"},
    {PixelFormat::ASTC_8x8, "ASTC_8x8"},
    {PixelFormat::ASTC_10x5, "ASTC_10x5"},
    {PixelFormat::ASTC_10x6, "ASTC_10x6"},
    {PixelFormat::ASTC_10x8, "ASTC_10x8"},
    {PixelFormat::ASTC_10x10, "ASTC_10x10"},
    {PixelFormat::ASTC_12x10, "ASTC_12x10"},
    {PixelFormat::ASTC_12x12, "ASTC_12x12"},
    {PixelFormat::ASTC_3x3x3, "ASTC_3x3x3"},
    {PixelFormat::ASTC_4x3x3, "ASTC_4x3x3"},
    {PixelFormat::ASTC_4x4x3, "ASTC_4x4x3"},
    {PixelFormat::ASTC_4x4x4, "ASTC_4x4x4"},
    {PixelFormat::ASTC_5x4x4, "ASTC_5x4x4"},
    {PixelFormat::ASTC_5x5x4, "ASTC_5x5x4"},
    {PixelFormat::ASTC_5x5x5, "ASTC_5x5x5"},
    {PixelFormat::ASTC_6x5x5, "ASTC_6x5x5"},
    {PixelFormat::ASTC_6x6x5, "ASTC_6x6x5"},
    {PixelFormat::ASTC_6x6x6, "ASTC_6x6x6"},
};

std::optional<engine::TextureFormat> EngineFormatOf(PixelFormat format) {
    using T = engine::TextureFormat;
    switch (format) {
        case PixelFormat::PVRTC_2bpp_RGB: return T::PVRTC_RGB2;
        case PixelFormat::PVRTC_2bpp_RGBA: return T::PVRTC_RGBA2;
        case PixelFormat::PVRTC_4bpp_RGB: return T::PVRTC_RGB4;
        case PixelFormat::PVRTC_4bpp_RGBA: return T::PVRTC_RGBA4;
        case PixelFormat::ETC1: return T::ETC_RGB4;
        case PixelFormat::DXT1: return T::DXT1;
        case PixelFormat::DXT5: return T::DXT5;
        case PixelFormat::BC4: return T::BC4;
        case PixelFormat::BC5: return T::BC5;
        case PixelFormat::BC7: return T::BC7;
        case PixelFormat::YUY2: return T::YUY2;
        case PixelFormat::ETC2_RGB: return T::ETC2_RGB;
        case PixelFormat::ETC2_RGBA: return T::ETC2_RGBA8;
        case PixelFormat::ETC2_RGB_A1: return T::ETC2_RGBA1;
        case PixelFormat::ASTC_4x4: return T::ASTC_4x4;
        case PixelFormat::ASTC_5x5: return T::ASTC_5x5;
        case PixelFormat::ASTC_6x6: return T::ASTC_6x6;
        case PixelFormat::ASTC_8x8: return T::ASTC_8x8;
        case PixelFormat::ASTC_10x10: return T::ASTC_10x10;
        case PixelFormat::ASTC_12x12: return T::ASTC_12x12;
        default: return std::nullopt;
    }
}

std::uint32_t ReadU32(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

base::Result<engine::TextureFormat> CheckedFormat(const PVRImage& image) {
    auto format = PVREngineExtensions::GetTextureFormat(image);
    if (!format) return std::unexpected(format.error());
    if (!image.HasCompleteLayout()) return base::Fail("the PVR header or its metadata reach past the input");
    if (image.Width() > static_cast<std::uint32_t>(std::numeric_limits<int>::max()) ||
        image.Height() > static_cast<std::uint32_t>(std::numeric_limits<int>::max()) ||
        image.MipMapCount() > static_cast<std::uint32_t>(std::numeric_limits<int>::max()))
        return base::Fail("the PVR sizes are out of range");
    return *format;
}

base::Result<std::shared_ptr<engine::Texture>> Load(const PVRImage& image, std::span<const std::uint8_t> blocks) {
    auto format = CheckedFormat(image);
    if (!format) return std::unexpected(format.error());
    auto texture =
        engine::Texture::CreateCompressed(static_cast<int>(image.Width()), static_cast<int>(image.Height()), *format,
                                          static_cast<int>(image.MipMapCount()), image.isLinear(), blocks);
    if (!texture) return std::unexpected(texture.error());
    (*texture)->SetFilterMode(engine::FilterMode::Bilinear);
    (*texture)->Apply();
    return texture;
}

base::Result<void> LoadInto(const PVRImage& image, std::span<const std::uint8_t> blocks, engine::Texture& texture) {
    auto format = CheckedFormat(image);
    if (!format) return std::unexpected(format.error());
    auto loaded = texture.LoadCompressed(static_cast<int>(image.Width()), static_cast<int>(image.Height()), *format,
                                         static_cast<int>(image.MipMapCount()), image.isLinear(), blocks);
    if (!loaded) return loaded;
    texture.SetFilterMode(engine::FilterMode::Bilinear);
    texture.Apply();
    return {};
}

}  // namespace

std::string NameOf(PixelFormat format) {
    for (const auto& entry : kNames)
        if (entry.format == format) return entry.name;
    return std::to_string(static_cast<std::uint32_t>(format));
}

PVRImage::PVRImage(std::span<const std::uint8_t> allBytes) : bytes_(allBytes) {
    if (bytes_.size() < HeaderSize) return;
    const std::uint8_t* p = bytes_.data();
    header_.Version = ReadU32(p + 0);
    header_.Flags = ReadU32(p + 4);
    std::memcpy(&header_.PixelFormat, p + 8, sizeof header_.PixelFormat);
    header_.ColorSpace = ReadU32(p + 16);
    header_.ChannelType = ReadU32(p + 20);
    header_.Height = ReadU32(p + 24);
    header_.Width = ReadU32(p + 28);
    header_.Depth = ReadU32(p + 32);
    header_.NumSurfaces = ReadU32(p + 36);
    header_.NumFaces = ReadU32(p + 40);
    header_.MipMapCount = ReadU32(p + 44);
    header_.MetaDataSize = ReadU32(p + 48);
    complete_ = true;
}

std::vector<std::uint8_t> PVRImage::GetMetaData() const {
    if (!HasCompleteLayout()) return {};
    const auto block = bytes_.subspan(HeaderSize, header_.MetaDataSize);
    return {block.begin(), block.end()};
}

std::size_t PVRImage::GetMetaData(std::span<std::uint8_t> metaData) const {
    if (!HasCompleteLayout()) return 0;
    const std::size_t n = std::min<std::size_t>(metaData.size(), header_.MetaDataSize);
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(HeaderSize), n, metaData.begin());
    return n;
}

std::span<const std::uint8_t> PVRImage::TextureDataView() const {
    if (!HasCompleteLayout()) return {};
    return bytes_.subspan(TextureDataOffset());
}

std::vector<std::uint8_t> PVRImage::GetTextureData() const {
    const auto view = TextureDataView();
    return {view.begin(), view.end()};
}

std::size_t PVRImage::GetRGBData(std::span<std::uint8_t> rgbData) const {
    const auto view = TextureDataView();
    const std::size_t n = std::min(rgbData.size(), view.size());
    std::copy_n(view.begin(), n, rgbData.begin());
    return n;
}

base::Result<engine::TextureFormat> PVREngineExtensions::GetTextureFormat(const PVRImage& image) {
    if (auto format = EngineFormatOf(image.pixelFormat())) return *format;
    return base::Fail("Unsupported PixelFormat! " + NameOf(image.pixelFormat()));
}

bool PVREngineExtensions::IsValidTextureFormat(const PVRImage& image) {
    return EngineFormatOf(image.pixelFormat()).has_value();
}

base::Result<std::shared_ptr<engine::Texture>> PVREngineExtensions::LoadIntoTexture(const PVRImage& image) {
    const auto copy = image.GetTextureData();
    return Load(image, copy);
}

base::Result<std::shared_ptr<engine::Texture>> PVREngineExtensions::LoadIntoTextureUsingIntPtr(const PVRImage& image) {
    return Load(image, image.TextureDataView());
}

base::Result<void> PVREngineExtensions::LoadIntoTexture(const PVRImage& image, engine::Texture& texture) {
    const auto copy = image.GetTextureData();
    return LoadInto(image, copy, texture);
}

base::Result<void> PVREngineExtensions::LoadIntoTextureUsingIntPtr(const PVRImage& image, engine::Texture& texture) {
    return LoadInto(image, image.TextureDataView(), texture);
}

}  // namespace core
