#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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

// A folder of font files that cannot be used, each named for what is wrong with it.
class UnusableFontFiles : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "fonts-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        std::filesystem::create_directory(dir_ / "folder.ttf");
        std::ofstream(dir_ / "garbage.ttf", std::ios::binary) << std::string(4096, 'Z');
        std::ofstream(dir_ / "empty.ttf", std::ios::binary).flush();
        const auto shipped = Bytes(Shipped());
        std::ofstream(dir_ / "cut.ttf", std::ios::binary).write(reinterpret_cast<const char*>(shipped.data()), 1024);
        ASSERT_EQ(mkfifo((dir_ / "pipe.ttf").c_str(), 0600), 0);
        std::filesystem::copy_file(Shipped(), dir_ / "locked.ttf");
        std::filesystem::permissions(dir_ / "locked.ttf", std::filesystem::perms::none);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    static std::filesystem::path Shipped() { return engine::Application::ContentPath() / "fonts" / "DejaVuSans.ttf"; }
    std::filesystem::path File(const char* name) const { return dir_ / name; }
    // Root reads a file of mode 000 all the same.
    std::vector<std::filesystem::path> Unusable() const {
        std::vector<std::filesystem::path> files{File("missing.ttf"), File("folder.ttf"), File("garbage.ttf"),
                                                 File("cut.ttf"),     File("empty.ttf"),  File("pipe.ttf")};
        if (geteuid() != 0) files.push_back(File("locked.ttf"));
        return files;
    }

    std::filesystem::path dir_;
};

// The installed fonts are the TrueType files of the folders and below, by name; a typed text's font
// is loaded from one of them, and the unusable ones fail with an error.
TEST_F(UnusableFontFiles, InstalledFontNamesAndTheDynamicFontTakenFromThem) {
    std::filesystem::create_directories(dir_ / "nested" / "deeper");
    std::filesystem::copy_file(Shipped(), dir_ / "nested" / "deeper" / "Good.TTF");
    std::ofstream(dir_ / "nested" / "notes.txt") << "not a font";
    const std::vector<std::filesystem::path> folders{dir_ / "missing", dir_};
    EXPECT_EQ(engine::Font::GetOSInstalledFontNames(folders),
              (std::vector<std::string>{"Good", "cut", "empty", "garbage", "locked"}));
    EXPECT_TRUE(engine::Font::GetOSInstalledFontNames(std::vector<std::filesystem::path>{}).empty());

    auto good = engine::Font::CreateDynamicFontFromOSFont("Good", 16, folders);
    ASSERT_TRUE(good) << good.error().message;
    EXPECT_EQ(good->size, 16);
    ASSERT_NE(good->font, nullptr);
    EXPECT_TRUE(good->font->HasGlyph(U'A'));
    for (const char* name : {"garbage", "cut", "empty", "nope", "folder", "pipe"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(engine::Font::CreateDynamicFontFromOSFont(name, 16, folders));
    }
    EXPECT_FALSE(engine::Font::CreateDynamicFontFromOSFont("Good", 0, folders));
}

TEST_F(UnusableFontFiles, FailWithAnErrorThatNamesTheFile) {
    for (const auto& file : Unusable()) {
        SCOPED_TRACE(file.string());
        base::Result<std::shared_ptr<engine::Font>> loaded = base::Fail("not run");
        EXPECT_NO_THROW(loaded = engine::Font::Load(file));
        ASSERT_FALSE(loaded);
        EXPECT_NE(loaded.error().message.find("'" + file.string() + "'"), std::string::npos) << loaded.error().message;
        // A bold face that cannot be used leaves the regular face to draw bold text.
        auto regular = engine::Font::Load(Shipped(), file);
        ASSERT_TRUE(regular) << regular.error().message;
        EXPECT_GT((*regular)->Advance(U'W', engine::kFontBold), 0);
    }
}

// A fallback named by its file is read on the first character the font lacks, not when it is
// added; one that cannot be used is passed over.
TEST_F(UnusableFontFiles, AFallbackFileIsReadOnTheFirstCharacterTheFontLacks) {
    auto hebrew = engine::Font::Load("/usr/share/fonts/truetype/noto/NotoSansHebrew-Regular.ttf");
    if (!hebrew) GTEST_SKIP() << hebrew.error().message;
    auto& font = **hebrew;
    ASSERT_FALSE(font.HasGlyph(U'W'));
    font.AddFallback(File("garbage.ttf"));
    font.AddFallback(File("later.ttf"));
    EXPECT_EQ(&font.Resolve(U'\u05D0'), &font);

    std::filesystem::copy_file(Shipped(), File("later.ttf"));
    const engine::Font& resolved = font.Resolve(U'W');
    EXPECT_EQ(resolved.name(), "later");
    std::filesystem::remove(File("later.ttf"));
    EXPECT_EQ(&font.Resolve(U'W'), &resolved);
    // A character no face has is drawn by the font itself, as its missing-glyph box.
    EXPECT_EQ(&font.Resolve(U'\u4E00'), &font);
}

// Each unusable candidate is reported, naming its file, before the next one is tried.
TEST_F(UnusableFontFiles, TheFirstCandidateThatLoadsIsTakenAfterTheOnesThatDoNot) {
    std::vector<engine::FontFiles> candidates;
    for (const auto& file : Unusable()) candidates.push_back({file, std::nullopt});
    candidates.push_back({Shipped(), File("folder.ttf")});
    candidates.push_back({File("garbage.ttf"), std::nullopt});
    std::vector<std::string> reports;
    auto font = engine::Font::LoadFirst(candidates, [&](const std::string& message) { reports.push_back(message); });
    ASSERT_TRUE(font) << font.error().message;
    EXPECT_EQ((*font)->name(), "DejaVuSans");
    ASSERT_EQ(reports.size(), Unusable().size());
    for (std::size_t i = 0; i < reports.size(); ++i)
        EXPECT_NE(reports[i].find("'" + Unusable()[i].string() + "'"), std::string::npos) << reports[i];
}

// What the game calls at start-up: with no usable font the failure names every file tried, and
// the default font stays as it was.
TEST_F(UnusableFontFiles, WithNoUsableFontTheDefaultFailsNamingEveryFile) {
    const auto before = engine::Font::Default();
    std::vector<engine::FontFiles> candidates;
    for (const auto& file : Unusable()) candidates.push_back({file, Shipped()});
    std::size_t reported = 0;
    auto font = engine::Font::LoadDefault(candidates, [&](const std::string&) { ++reported; });
    ASSERT_FALSE(font);
    EXPECT_EQ(reported, candidates.size());
    EXPECT_EQ(font.error().message.rfind("no usable font: ", 0), 0u) << font.error().message;
    for (const auto& candidate : candidates)
        EXPECT_NE(font.error().message.find("'" + candidate.regular.string() + "'"), std::string::npos)
            << font.error().message;
    EXPECT_FALSE(engine::Font::LoadDefault({}, {}));
    EXPECT_EQ(engine::Font::Default(), before);
}

}  // namespace
