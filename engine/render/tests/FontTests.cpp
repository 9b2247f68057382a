#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/core/Application.hpp"
#include "engine/render/Font.hpp"

namespace {

std::vector<unsigned char> Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FontTest, FontsFromMemoryMeasureAsFromTheirFilesAndGarbageFails) {
    const auto path = engine::Application::ContentPath() / "fonts" / "DejaVuSans.ttf";
    auto file = engine::Font::Load(path);
    ASSERT_TRUE(file) << file.error().message;
    auto memory = engine::Font::FromBytes("Downloaded", Bytes(path),
                                          Bytes(engine::Application::ContentPath() / "fonts" / "DejaVuSans-Bold.ttf"));
    ASSERT_TRUE(memory) << memory.error().message;
    EXPECT_EQ((*memory)->name(), "Downloaded");
    EXPECT_FLOAT_EQ((*memory)->lineHeight(), (*file)->lineHeight());
    EXPECT_FLOAT_EQ((*memory)->Advance(U'W', engine::kFontNormal), (*file)->Advance(U'W', engine::kFontNormal));
    EXPECT_TRUE((*memory)->HasGlyph(U'A'));

    EXPECT_FALSE(engine::Font::FromBytes("empty", {}));
    EXPECT_FALSE(engine::Font::FromBytes("garbage", std::vector<unsigned char>(4096, 0x5A)));
    auto cut = Bytes(path);
    cut.resize(64);
    EXPECT_FALSE(engine::Font::FromBytes("cut", std::move(cut)));
}

}  // namespace
