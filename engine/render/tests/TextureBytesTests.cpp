#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <unistd.h>

#include "engine/render/ImageLibrary.hpp"
#include "engine/render/Texture.hpp"

namespace engine {
namespace {

// The process id in the file name keeps test processes running side by side apart; calls within
// one process share the name, so they must not overlap. A failed save is recorded but does not
// stop the caller, since gtest's ASSERT macros cannot be used in a function that returns a value.
std::vector<std::uint8_t> PngOf(const Texture& texture) {
    const auto file =
        std::filesystem::temp_directory_path() / ("texture_bytes_test_" + std::to_string(::getpid()) + ".png");
    EXPECT_TRUE(texture.SavePng(file).has_value());
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(file);
    return bytes;
}

TEST(TextureFromPngBytesTest, DecodesThePixelsAndKeepsTheName) {
    auto source = Texture::Create(3, 2, Color(1, 0, 0, 1));
    // Blue sits in the last column and row, so a decoder that flipped either axis would put red at
    // (2, 1).
    source->SetPixel(2, 1, Color(0, 0, 1, 1));
    const auto png = PngOf(*source);
    auto decoded = Texture::FromPngBytes(png, "icon");
    ASSERT_TRUE(decoded.has_value()) << decoded.error().message;
    EXPECT_EQ((*decoded)->width(), 3);
    EXPECT_EQ((*decoded)->height(), 2);
    EXPECT_EQ((*decoded)->name(), "icon");
    EXPECT_EQ((*decoded)->GetPixel(0, 0), Color(1, 0, 0, 1));
    EXPECT_EQ((*decoded)->GetPixel(2, 1), Color(0, 0, 1, 1));
}

TEST(TextureFromPngBytesTest, BrokenBytesFailWithTheName) {
    auto png = PngOf(*Texture::Create(4, 4, Color(0, 1, 0, 1)));
    // The half PNG still has its signature, so it gets past a check of the first bytes and must
    // fail later on.
    const std::vector<std::vector<std::uint8_t>> broken = {
        {},
        {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'},
        std::vector<std::uint8_t>(png.begin(), png.begin() + static_cast<long>(png.size() / 2)),
    };
    for (const auto& bytes : broken) {
        auto decoded = Texture::FromPngBytes(bytes, "bad");
        ASSERT_FALSE(decoded.has_value());
        EXPECT_NE(decoded.error().message.find("'bad'"), std::string::npos);
    }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(TextureFromJpegBytesTest, DecodesTheSizeAndRoughColourAndFailsOnBrokenBytes) {
    auto source = Texture::Create(8, 4, Color(1, 0, 0, 1));
    const auto file =
        std::filesystem::temp_directory_path() / ("texture_bytes_test_" + std::to_string(::getpid()) + ".jpg");
    ASSERT_TRUE(images::Load().has_value());
    if (images::SaveJpg(source->surface(), file.c_str(), 95) != 0) GTEST_SKIP() << "no JPEG writer";
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> jpeg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(file);
    auto decoded = Texture::FromJpegBytes(jpeg, "photo");
    ASSERT_TRUE(decoded.has_value()) << decoded.error().message;
    EXPECT_EQ((*decoded)->width(), 8);
    EXPECT_EQ((*decoded)->height(), 4);
    // JPEG is lossy, so the colour is held to bounds, not to equality.
    EXPECT_GT((*decoded)->GetPixel(3, 2).r, 0.9f);
    EXPECT_LT((*decoded)->GetPixel(3, 2).g, 0.1f);
    jpeg.resize(jpeg.size() / 3);
    auto broken = Texture::FromJpegBytes(jpeg, "cut");
    // A decoder may accept a cut JPEG, so either outcome passes, but an error must carry the name.
    if (!broken) { EXPECT_NE(broken.error().message.find("'cut'"), std::string::npos); }
    EXPECT_FALSE(Texture::FromJpegBytes({}, "empty").has_value());
}

TEST(CompressedTextureTest, KeepsTheBlocksAndDrawsAGreyPlaceholder) {
    // 16x8 DXT5: 4x2 blocks of 16 bytes, then 8x4 (2x1), then 4x2 (1x1).
    const auto size = Texture::CompressedSize(TextureFormat::DXT5, 16, 8, 3);
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(*size, (8u + 2u + 1u) * 16u);
    // Five bytes more than the levels need: 181 go in, and rawData must hold just 176.
    std::vector<std::uint8_t> blocks(*size + 5, 0x11);
    auto texture = Texture::CreateCompressed(16, 8, TextureFormat::DXT5, 3, false, blocks);
    ASSERT_TRUE(texture.has_value()) << texture.error().message;
    EXPECT_EQ((*texture)->format(), TextureFormat::DXT5);
    EXPECT_EQ((*texture)->mipCount(), 3);
    EXPECT_FALSE((*texture)->isLinear());
    EXPECT_EQ((*texture)->rawData().size(), *size);
    const Color grey = (*texture)->GetPixel(5, 5);
    // The tolerance admits both 127/255 (0.498) and 128/255 (0.502).
    EXPECT_NEAR(grey.r, 0.5f, 0.01f);
    EXPECT_NEAR(grey.b, 0.5f, 0.01f);
    EXPECT_EQ(grey.a, 1.0f);
    const auto version = (*texture)->version();
    (*texture)->SetFilterMode(FilterMode::Point);
    (*texture)->Apply();
    EXPECT_EQ((*texture)->filterMode(), FilterMode::Point);
    EXPECT_GT((*texture)->version(), version);
}

TEST(CompressedTextureTest, RefusesSizesLevelsAndDataThatDoNotFit) {
    const std::vector<std::uint8_t> blocks(4096, 0);
    // 4096 bytes would hold 64x64 DXT1 even with eight levels (2752 bytes), so that case fails on
    // its level count: 64 halves down to 1 in seven levels. 128x128 DXT5 needs 32 * 32 * 16 =
    // 16384 bytes, so there the data is too short.
    const struct {
        int width, height, mips;
        TextureFormat format;
    } cases[] = {
        {0, 4, 1, TextureFormat::DXT1},   {9000, 4, 1, TextureFormat::DXT1},  {64, 64, 8, TextureFormat::DXT1},
        {64, 64, 0, TextureFormat::DXT1}, {128, 128, 1, TextureFormat::DXT5}, {4, 4, 1, TextureFormat::RGBA32},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(Texture::CreateCompressed(c.width, c.height, c.format, c.mips, true, blocks).has_value())
            << c.width << "x" << c.height << " mips " << c.mips;
    // PVRTC levels take at least two blocks a side: a 1x1 level is 32 bytes at 4 bits a pixel.
    EXPECT_EQ(Texture::CompressedSize(TextureFormat::PVRTC_RGBA4, 1, 1, 1), 32u);
}

}  // namespace
}  // namespace engine
