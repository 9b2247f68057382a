#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/render/Texture.hpp"

namespace engine {
namespace {

std::vector<std::uint8_t> PngOf(const Texture& texture) {
    const auto file = std::filesystem::temp_directory_path() / "texture_bytes_test.png";
    EXPECT_TRUE(texture.SavePng(file).has_value());
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(file);
    return bytes;
}

TEST(TextureFromPngBytesTest, DecodesThePixelsAndKeepsTheName) {
    auto source = Texture::Create(3, 2, Color(1, 0, 0, 1));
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
