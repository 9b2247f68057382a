/*
 * Builds PVR texture files in memory, parses them with PVRImage and loads them into engine
 * textures through PVREngineExtensions. PvrFile holds the header fields and the data size, and
 * each test changes a few of them before Bytes() lays them out, so one test isolates one property
 * of the format. The byte vector goes to PVRImage, and that image goes to a load function that
 * returns a new texture or fills a given one. Good input is checked for size, format, filter,
 * colour space and raw data, and bad input for an error with the target texture unchanged.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "modules/core/DataTypes/PVRImage/PVRImage.hpp"

namespace core {
namespace {

// The defaults describe a valid 64x64 ETC2 RGBA file with one level and no metadata. The data size
// is not derived from the other fields: a test that changes width, height or mips must set
// dataBytes itself, or leave it wrong on purpose to get a file that cannot load.
struct PvrFile {
    std::uint32_t version = PVRImage::VersionMatching;
    // Kept at 64 bits because the header field is that wide, which lets a test fill the upper half
    // too.
    std::uint64_t format = static_cast<std::uint64_t>(PixelFormat::ETC2_RGBA);
    std::uint32_t colorSpace = 0;
    std::uint32_t width = 64, height = 64, mips = 1;
    std::vector<std::uint8_t> metadata;
    // 64x64 pixels are 16x16 = 256 blocks, and 256 * 16 = 4096 bytes, the same as 64 * 64.
    std::size_t dataBytes = 64 * 64;  // ETC2 RGBA: 16 bytes per 4x4 block

    // Writes the header fields at fixed offsets in the byte order of the host, then the metadata,
    // then the pixel data. Offsets not written here stay zero, because the vector is zero-filled.
    // Height (24) comes before width (28), so swapping the two would only show in a test that is
    // not square.
    std::vector<std::uint8_t> Bytes() const {
        std::vector<std::uint8_t> out(PVRImage::HeaderSize + metadata.size() + dataBytes);
        auto put32 = [&](std::size_t at, std::uint32_t v) { std::memcpy(out.data() + at, &v, 4); };
        put32(0, version);
        std::memcpy(out.data() + 8, &format, 8);
        put32(16, colorSpace);
        put32(24, height);
        put32(28, width);
        put32(36, 1);
        put32(40, 1);
        put32(44, mips);
        put32(48, static_cast<std::uint32_t>(metadata.size()));
        std::copy(metadata.begin(), metadata.end(), out.begin() + PVRImage::HeaderSize);
        const std::size_t data = PVRImage::HeaderSize + metadata.size();
        // A repeating pattern lets a test tell where a byte came from: byte 1 is 7, byte 3 is 21,
        // and byte 37 is 259, which the cast cuts to 3. Data read from a wrong offset would not
        // start 0, 7, 14.
        for (std::size_t i = 0; i < dataBytes; ++i) out[data + i] = static_cast<std::uint8_t>(i * 7);
        return out;
    }
};

TEST(PVRImage, ASupportedFileBecomesACompressedTextureOfItsSizeAndBlocks) {
    PvrFile file;
    const auto bytes = file.Bytes();
    PVRImage image(bytes);
    ASSERT_TRUE(image.IsValid());
    EXPECT_TRUE(image.EndianMatch());
    EXPECT_EQ(image.pixelFormat(), PixelFormat::ETC2_RGBA);
    using Load = base::Result<std::shared_ptr<engine::Texture>> (*)(const PVRImage&);
    // The load functions are overloaded, so the list's element type picks the version that takes
    // only the image and returns a texture. Both ways of loading must give the same result.
    for (Load load : std::initializer_list<Load>{&PVREngineExtensions::LoadIntoTexture,
                                                 &PVREngineExtensions::LoadIntoTextureUsingIntPtr}) {
        auto texture = load(image);
        ASSERT_TRUE(texture.has_value()) << texture.error().message;
        EXPECT_EQ((*texture)->width(), 64);
        EXPECT_EQ((*texture)->height(), 64);
        EXPECT_EQ((*texture)->format(), engine::TextureFormat::ETC2_RGBA8);
        EXPECT_EQ((*texture)->mipCount(), 1);
        EXPECT_EQ((*texture)->filterMode(), engine::FilterMode::Bilinear);
        EXPECT_TRUE((*texture)->isLinear());
        // The texture must hold exactly the bytes after the header and metadata, still compressed.
        EXPECT_EQ((*texture)->rawData(), image.GetTextureData());
    }
}

// A texture the caller already holds (a sprite may draw it) takes the image in place: same id,
// new size and blocks, uploaded again; a file that cannot load leaves it as it was.
TEST(PVRImage, AGivenTextureIsFilledInPlaceOrLeftAsItWas) {
    using LoadInto = base::Result<void> (*)(const PVRImage&, engine::Texture&);
    // The same two names as above, but this pointer type selects the overloads that fill an
    // existing texture and return no value.
    for (LoadInto load : std::initializer_list<LoadInto>{&PVREngineExtensions::LoadIntoTexture,
                                                         &PVREngineExtensions::LoadIntoTextureUsingIntPtr}) {
        auto texture = engine::Texture::Create(8, 8, engine::Color::White());
        // Point differs from the Bilinear expected after loading, so the later check shows that
        // the load sets the filter itself.
        texture->SetFilterMode(engine::FilterMode::Point);
        const auto id = texture->id();
        const auto version = texture->version();

        PvrFile file;
        file.width = 32;
        file.height = 16;
        file.mips = 2;
        file.colorSpace = 1;
        // Level 0 is 32x16, or 8x4 blocks of 16 bytes = 512. Level 1 is 16x8, or 4x2 blocks = 128.
        // The file needs 640 bytes of data.
        file.dataBytes = 8 * 4 * 16 + 4 * 2 * 16;
        const auto bytes = file.Bytes();
        PVRImage image(bytes);
        auto loaded = load(image, *texture);
        ASSERT_TRUE(loaded.has_value()) << loaded.error().message;
        EXPECT_EQ(texture->id(), id);
        EXPECT_GT(texture->version(), version) << "the drawing targets upload it again";
        EXPECT_EQ(texture->width(), 32);
        EXPECT_EQ(texture->height(), 16);
        EXPECT_EQ(texture->format(), engine::TextureFormat::ETC2_RGBA8);
        EXPECT_EQ(texture->mipCount(), 2);
        EXPECT_FALSE(texture->isLinear());
        EXPECT_EQ(texture->filterMode(), engine::FilterMode::Bilinear);
        EXPECT_EQ(texture->rawData(), image.GetTextureData());

        // Unsupported, cut short and too little data for the levels: nothing changes.
        PvrFile dxt3;
        dxt3.format = 9;
        PvrFile cut;
        // The header still says 64x64, which needs 4096 bytes.
        cut.dataBytes = 100;
        for (const PvrFile& bad : {dxt3, cut}) {
            const auto badBytes = bad.Bytes();
            PVRImage badImage(badBytes);
            // Taken again for each bad file, so a failed load that only raised the version would
            // be caught as well.
            const auto before = texture->version();
            EXPECT_FALSE(load(badImage, *texture).has_value());
            EXPECT_EQ(texture->version(), before);
            EXPECT_EQ(texture->width(), 32);
            EXPECT_EQ(texture->rawData(), image.GetTextureData());
        }
        // Shorter than the 52-byte header, so no field after the first few can be read.
        const std::vector<std::uint8_t> tiny(20, 1);
        EXPECT_FALSE(load(PVRImage(tiny), *texture).has_value());
        EXPECT_EQ(texture->height(), 16);
    }
}

TEST(PVRImage, ColourSpaceAndMetadataAreReadFromTheHeader) {
    PvrFile file;
    file.colorSpace = 1;
    file.metadata = std::vector<std::uint8_t>(16, 0xAB);
    const auto bytes = file.Bytes();
    PVRImage image(bytes);
    EXPECT_FALSE(image.isLinear());
    // The 52-byte header plus 16 bytes of metadata. Without the metadata the data would start at
    // 52.
    EXPECT_EQ(image.TextureDataOffset(), 68u);
    EXPECT_EQ(image.GetMetaData(), file.metadata);
    ASSERT_EQ(image.GetTextureData().size(), file.dataBytes);
    EXPECT_EQ(image.GetTextureData()[1], 7);
    std::vector<std::uint8_t> firstFour(4);
    // The buffer's size sets how much is copied: four bytes asked for, four reported, though the
    // data is 4096 bytes long.
    EXPECT_EQ(image.GetRGBData(firstFour), 4u);
    EXPECT_EQ(firstFour, (std::vector<std::uint8_t>{0, 7, 14, 21}));
    auto texture = PVREngineExtensions::LoadIntoTexture(image);
    ASSERT_TRUE(texture.has_value());
    EXPECT_FALSE((*texture)->isLinear());
}

TEST(PVRImage, FormatsTheEngineDoesNotTakeAreRejectedByName) {
    const struct {
        PixelFormat format;
        const char* message;
    } cases[] = {
        {PixelFormat::DXT3, "Unsupported PixelFormat! DXT3"},
        {PixelFormat::BC6, "Unsupported PixelFormat! BC6"},
        {PixelFormat::ASTC_5x4, "Unsupported PixelFormat! ASTC_5x4"},
        {static_cast<PixelFormat>(999), "Unsupported PixelFormat! 999"},
    };
    for (const auto& c : cases) {
        PvrFile file;
        // The upper 32 bits are filled with an arbitrary value, yet the message must still name
        // the format in the lower half. A value with no name, such as 999, is printed as its
        // number.
        file.format = static_cast<std::uint64_t>(c.format) | (std::uint64_t{0x1234} << 32);
        const auto bytes = file.Bytes();
        PVRImage image(bytes);
        EXPECT_FALSE(PVREngineExtensions::IsValidTextureFormat(image));
        auto texture = PVREngineExtensions::LoadIntoTexture(image);
        ASSERT_FALSE(texture.has_value());
        EXPECT_EQ(texture.error().message, c.message);
    }
}

// Only the version is stored in the opposite order here, while the other fields stay in host
// order. A width of 64 therefore shows that the fields are read as they stand: swapped, 64 (0x40)
// would come out as 0x40000000. The image counts as valid, so a caller must ask EndianMatch()
// separately.
TEST(PVRImage, TheOtherByteOrderIsRecognisedButNotSwapped) {
    const std::vector<std::uint8_t> prefix = {0x03, 0x52, 0x56, 0x50};
    PvrFile file;
    auto bytes = file.Bytes();
    std::copy(prefix.begin(), prefix.end(), bytes.begin());
    PVRImage image(bytes);
    EXPECT_TRUE(image.IsValid());
    EXPECT_FALSE(image.EndianMatch());
    EXPECT_EQ(image.Width(), 64u);
}

// Hostile headers: each gives no texture and reads nothing past the input.
TEST(PVRImage, ShortOrOverflowingFilesGiveNoTexture) {
    std::vector<std::vector<std::uint8_t>> inputs;
    inputs.push_back({});
    // One byte short of the 52-byte header.
    inputs.push_back(std::vector<std::uint8_t>(51, 0));
    {
        PvrFile file;
        auto bytes = file.Bytes();
        // In 32-bit arithmetic 52 + 0xFFFFFFF0 wraps to 36, an offset that lies inside the file.
        // The sum has to be made in a wider type, or the bound checked before adding.
        const std::uint32_t huge = 0xFFFFFFF0u;
        std::memcpy(bytes.data() + 48, &huge, 4);  // metadata past the end
        inputs.push_back(bytes);
    }
    {
        PvrFile file;
        file.dataBytes = 4095;  // one byte short of the level
        inputs.push_back(file.Bytes());
    }
    {
        PvrFile file;
        // Level 1 is 32x32, or 64 blocks = 1024 bytes, so 5120 are needed and 4096 are present.
        file.mips = 2;  // the second level is missing
        inputs.push_back(file.Bytes());
    }
    {
        PvrFile file;
        // Rounding up to whole blocks in 32 bits would wrap: 0xFFFFFFFF + 3 is 2, and 2 / 4 is 0
        // blocks, which any file would satisfy.
        file.width = file.height = 0xFFFFFFFFu;
        inputs.push_back(file.Bytes());
    }
    {
        PvrFile file;
        // As a signed int this count is -1, and as an unsigned one it asks for over four billion
        // levels. Neither may pass the size check.
        file.mips = 0xFFFFFFFFu;
        inputs.push_back(file.Bytes());
    }
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        PVRImage image(inputs[i]);
        EXPECT_FALSE(PVREngineExtensions::LoadIntoTexture(image).has_value()) << "input " << i;
        EXPECT_FALSE(PVREngineExtensions::LoadIntoTextureUsingIntPtr(image).has_value()) << "input " << i;
    }
    PVRImage shortImage(inputs[1]);
    EXPECT_FALSE(shortImage.IsValid());
    EXPECT_TRUE(shortImage.GetTextureData().empty());
}

}  // namespace
}  // namespace core
