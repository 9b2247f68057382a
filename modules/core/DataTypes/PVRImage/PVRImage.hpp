#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "base/Result.hpp"
#include "engine/render/Texture.hpp"

namespace core {

enum class PixelFormat : std::uint32_t {
    PVRTC_2bpp_RGB = 0,
    PVRTC_2bpp_RGBA = 1,
    PVRTC_4bpp_RGB = 2,
    PVRTC_4bpp_RGBA = 3,
    PVRTCII_2bpp = 4,
    PVRTCII_4bpp = 5,
    ETC1 = 6,
    DXT1 = 7,
    BC1 = 7,
    DXT2 = 8,
    DXT3 = 9,
    BC2 = 9,
    DXT4 = 10,
    DXT5 = 11,
    BC3 = 11,
    BC4 = 12,
    BC5 = 13,
    BC6 = 14,
    BC7 = 15,
    UYVY = 16,
    YUY2 = 17,
    BW1bpp = 18,
    R9G9B9E5_Shared_Exponent = 19,
    RGBG8888 = 20,
    GRGB8888 = 21,
    ETC2_RGB = 22,
    ETC2_RGBA = 23,
    ETC2_RGB_A1 = 24,
    EAC_R11 = 25,
    EAC_RG11 = 26,
    ASTC_4x4 = 27,
    ASTC_5x4 = 28,
    ASTC_5x5 = 29,
    ASTC_6x5 = 30,
    ASTC_6x6 = 31,
    ASTC_8x5 = 32,
    ASTC_8x6 = 33,
    ASTC_8x8 = 34,
    ASTC_10x5 = 35,
    ASTC_10x6 = 36,
    ASTC_10x8 = 37,
    ASTC_10x10 = 38,
    ASTC_12x10 = 39,
    ASTC_12x12 = 40,
    ASTC_3x3x3 = 41,
    ASTC_4x3x3 = 42,
    ASTC_4x4x3 = 43,
    ASTC_4x4x4 = 44,
    ASTC_5x4x4 = 45,
    ASTC_5x5x4 = 46,
    ASTC_5x5x5 = 47,
    ASTC_6x5x5 = 48,
    ASTC_6x6x5 = 49,
    ASTC_6x6x6 = 50,
};
// The enumeration's name ("DXT3" for 9, where two names share a value the first); a number for
// values outside it.
std::string NameOf(PixelFormat format);

enum class ChannelType : std::uint32_t {
    UByte_Norm = 0,
    SByte_Norm = 1,
    UByte = 2,
    SByte = 3,
    UShort_Norm = 4,
    Short_Norm = 5,
    UShort = 6,
    Short = 7,
    UInt_Norm = 8,
    Int_Norm = 9,
    UInt = 10,
    Int = 11,
    Float = 12,
};

enum class TextureFlags : std::uint32_t { No_Flag = 0, Pre_Multiplied = 2 };

// The 52-byte header of a version-3 PVR file, as stored (machine byte order).
struct PVRHeader {
    std::uint32_t Version = 0;
    std::uint32_t Flags = 0;
    std::uint64_t PixelFormat = 0;
    std::uint32_t ColorSpace = 0;
    std::uint32_t ChannelType = 0;
    std::uint32_t Height = 0;
    std::uint32_t Width = 0;
    std::uint32_t Depth = 0;
    std::uint32_t NumSurfaces = 0;
    std::uint32_t NumFaces = 0;
    std::uint32_t MipMapCount = 0;
    std::uint32_t MetaDataSize = 0;
};

// A PVR v3 texture file held in memory: the header, its metadata block and the texture data,
// which is never decompressed. The bytes are viewed, not copied: they must outlive the image.
// Input shorter than the header reads as an all-zero header (not valid).
class PVRImage {
public:
    static constexpr std::size_t HeaderSize = 52;
    // The version word as read when the file's byte order is the machine's, and the reverse.
    static constexpr std::uint32_t VersionMatching = 0x03525650;
    static constexpr std::uint32_t VersionSwapped = 0x50565203;

    explicit PVRImage(std::span<const std::uint8_t> allBytes);

    const PVRHeader& RawHeaderData() const noexcept { return header_; }
    bool IsValid() const noexcept {
        return complete_ && (header_.Version == VersionMatching || header_.Version == VersionSwapped);
    }
    bool EndianMatch() const noexcept { return header_.Version == VersionMatching; }
    TextureFlags Flags() const noexcept { return static_cast<TextureFlags>(header_.Flags); }
    core::PixelFormat pixelFormat() const noexcept {
        return static_cast<core::PixelFormat>(static_cast<std::uint32_t>(header_.PixelFormat & 0xFFFFFFFFu));
    }
    bool isLinear() const noexcept { return header_.ColorSpace == 0; }
    core::ChannelType channelType() const noexcept { return static_cast<core::ChannelType>(header_.ChannelType); }
    std::uint32_t Height() const noexcept { return header_.Height; }
    std::uint32_t Width() const noexcept { return header_.Width; }
    std::uint32_t NumSurfaces() const noexcept { return header_.NumSurfaces; }
    std::uint32_t NumFaces() const noexcept { return header_.NumFaces; }
    std::uint32_t MipMapCount() const noexcept { return header_.MipMapCount; }
    std::uint32_t MetaDataSize() const noexcept { return header_.MetaDataSize; }
    std::size_t MetaDataOffset() const noexcept { return HeaderSize; }
    std::size_t TextureDataOffset() const noexcept { return HeaderSize + header_.MetaDataSize; }
    // Whether the header and the metadata block lie inside the input.
    bool HasCompleteLayout() const noexcept { return complete_ && TextureDataOffset() <= bytes_.size(); }

    // Empty when the metadata block reaches past the input.
    std::vector<std::uint8_t> GetMetaData() const;
    // Copies as much of the block as both hold; the number of bytes copied.
    std::size_t GetMetaData(std::span<std::uint8_t> metaData) const;
    // Everything after the metadata; empty when the layout is not complete.
    std::vector<std::uint8_t> GetTextureData() const;
    std::size_t GetRGBData(std::span<std::uint8_t> rgbData) const;
    // The texture data inside the input, without a copy; empty when the layout is not complete.
    std::span<const std::uint8_t> TextureDataView() const;

private:
    std::span<const std::uint8_t> bytes_;
    PVRHeader header_;
    bool complete_ = false;
};

// Turns PVR images into engine textures of their compressed blocks.
struct PVREngineExtensions {
    PVREngineExtensions() = delete;

    // Fails with "Unsupported PixelFormat! " and the format's name for formats the engine does not take.
    static base::Result<engine::TextureFormat> GetTextureFormat(const PVRImage& image);
    static bool IsValidTextureFormat(const PVRImage& image);
    // A texture of the image's size, format, mip levels and colour space, bilinear, uploaded. Fails
    // on an unsupported format, a header past the input, or data too short for the levels.
    static base::Result<std::shared_ptr<engine::Texture>> LoadIntoTexture(const PVRImage& image);
    // Fills `texture` with a copy of the image's blocks, at the image's size, format, mip levels
    // and colour space, bilinear, uploaded; on failure `texture` keeps what it held.
    static base::Result<void> LoadIntoTexture(const PVRImage& image, engine::Texture& texture);
    // The same, reading the blocks straight from the input instead of a copy of them.
    static base::Result<std::shared_ptr<engine::Texture>> LoadIntoTextureUsingIntPtr(const PVRImage& image);
    static base::Result<void> LoadIntoTextureUsingIntPtr(const PVRImage& image, engine::Texture& texture);
};

}  // namespace core
