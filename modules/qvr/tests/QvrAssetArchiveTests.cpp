/*
 * Loads asset archives, built in memory by the test kit, through QvrAssetArchive and checks what
 * comes out. One shared routine checks the sample archive, so loading from bytes and loading from
 * a file are held to the same results. The other tests cover what survives unloading, archives
 * broken as a whole, single entries that cannot be decoded, and how a path decides an asset's
 * kind. An archive that cannot be opened gives an error, whereas a bad entry in an open archive
 * loads as null.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/render/Font.hpp"
#include "engine/render/Sprite.hpp"
#include "modules/qvr/AssetArchive/QvrAssetArchive.hpp"
#include "modules/qvr/tests/AssetArchiveTestKit.hpp"

namespace qvr {
namespace {

using testing::ArchiveOf;
using testing::Bytes;
using testing::TextBytes;

// The stream is a temporary, so the file is flushed and closed before the path is returned.
// Removing the file is left to the caller.
std::filesystem::path WriteTemp(const Bytes& bytes, const std::string& name) {
    const auto file = std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_" + name);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return file;
}

// Has to return void because the ASSERT macros leave the function with a plain return. Such a
// failure ends this routine but not the calling test.
void ExpectSampleContents(QvrAssetArchive& archive) {
    EXPECT_EQ(archive.name(), "archive");
    // Names follow the order of the listing and lose their last extension alone, so
    // "Other.asset.json" becomes "Other.asset". The listing resource does not list itself and is
    // therefore absent.
    EXPECT_EQ(archive.GetAllAssetNames(),
              (std::vector<std::string>{"icons/star", "fonts/Main", "MapSimpleEventBannerData.asset", "Other.asset"}));
    EXPECT_EQ(archive.KindOf("icons/star"), AssetKind::Sprite);
    EXPECT_EQ(archive.KindOf("fonts/Main"), AssetKind::Font);
    EXPECT_EQ(archive.KindOf("MapSimpleEventBannerData.asset"), AssetKind::Settings);
    EXPECT_FALSE(archive.KindOf("MapSimpleEventBannerData.asset.json").has_value());

    auto sprite = archive.LoadSprite("icons/star");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture()->width(), 4);
    EXPECT_EQ(sprite->texture()->GetPixel(1, 1), engine::Color(1, 1, 0, 1));
    // Compares pointers: a second load must return the object made by the first, and so must the
    // search for the first sprite.
    EXPECT_EQ(archive.LoadSprite("icons/star"), sprite);
    EXPECT_EQ(archive.LoadFirstSprite(), sprite);

    auto font = archive.LoadFont("fonts/Main");
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->HasGlyph(U'A'));
    EXPECT_EQ(archive.LoadAllFonts(), std::vector<std::shared_ptr<engine::Font>>{font});

    // Looks up by the "type" value inside the JSON, whereas LoadSettings below takes the asset's
    // name. Both must lead to the same object.
    auto banner = archive.LoadFirstSettings("MapSimpleEventBannerData");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->name, "MapSimpleEventBannerData.asset");
    EXPECT_EQ(banner->data.at("title"), "Map");
    EXPECT_EQ(archive.LoadSettings("MapSimpleEventBannerData.asset"), banner);
    EXPECT_EQ(archive.LoadAllSettings("OtherData").size(), 1u);
    EXPECT_TRUE(archive.LoadAllSettings("Missing").empty());

    // An entry asked for as another kind is not made.
    EXPECT_EQ(archive.LoadSprite("fonts/Main"), nullptr);
    EXPECT_EQ(archive.LoadFont("icons/star"), nullptr);
    EXPECT_EQ(archive.LoadSettings("icons/star"), nullptr);
}

TEST(QvrAssetArchiveTest, LoadsAPngAFontAndSettingsFromBytesAndFromFile) {
    const Bytes bytes = testing::SampleArchive();
    {
        SCOPED_TRACE("bytes");
        auto archive = QvrAssetArchive::LoadFromBytes(bytes);
        // The first star unwraps the Result, the second the pointer it holds.
        ASSERT_TRUE(archive.has_value()) << archive.error().message;
        ExpectSampleContents(**archive);
    }
    {
        SCOPED_TRACE("file");
        const auto file = WriteTemp(bytes, "qvr_asset_archive_sample.qvr");
        auto archive = QvrAssetArchive::LoadFromFile(file);
        // The archive keeps no hold on its file.
        std::filesystem::remove(file);
        ASSERT_TRUE(archive.has_value()) << archive.error().message;
        ExpectSampleContents(**archive);
    }
}

TEST(QvrAssetArchiveTest, UnloadKeepsOrForgetsWhatWasLoaded) {
    const Bytes bytes = testing::SampleArchive();
    for (bool forget : {false, true}) {
        SCOPED_TRACE(forget);
        auto archive = *QvrAssetArchive::LoadFromBytes(bytes);
        auto sprite = archive->LoadSprite("icons/star");
        ASSERT_NE(sprite, nullptr);
        archive->Unload(forget);
        EXPECT_TRUE(archive->IsUnloaded());
        // With forget false the sprite loaded before is still handed out; with forget true it is
        // gone.
        EXPECT_EQ(archive->LoadSprite("icons/star") != nullptr, !forget);
        // The font was not loaded before the unload, so it is unavailable in both modes.
        EXPECT_EQ(archive->LoadFont("fonts/Main"), nullptr);
        // Objects a caller holds stay usable.
        EXPECT_EQ(sprite->texture()->width(), 4);
    }
}

TEST(QvrAssetArchiveTest, BrokenArchivesFailCleanly) {
    const Bytes good = testing::SampleArchive();
    std::vector<std::pair<std::string, Bytes>> cases = {
        {"empty", {}},
        {"garbage", TextBytes("this is no package at all, only text")},
        {"truncated header", Bytes(good.begin(), good.begin() + 10)},
        {"truncated data", Bytes(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
        {"no listing", *QvrPackageWriter::Write(std::vector<QvrPackageWriter::Resource>{{"a", TextBytes("x")}}, true)},
    };
    Bytes flipped = good;
    // Changes every seventh byte starting with index 0, so the low byte of the magic number is hit
    // as well as bytes in the tables and the data.
    for (std::size_t i = 0; i < flipped.size(); i += 7) flipped[i] ^= 0x5a;
    cases.emplace_back("flipped", flipped);
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        auto archive = QvrAssetArchive::LoadFromBytes(bytes);
        // Refusal is an accepted outcome as long as it explains itself; the loop below is for
        // packages that open in spite of the damage.
        if (!archive) {
            EXPECT_FALSE(archive.error().message.empty());
            continue;
        }
        // A package that still opens must not crash on its damaged entries.
        for (const auto& asset : (*archive)->GetAllAssetNames()) {
            (void)(*archive)->LoadSprite(asset);
            (void)(*archive)->LoadFont(asset);
            (void)(*archive)->LoadSettings(asset);
        }
    }
    EXPECT_FALSE(
        QvrAssetArchive::LoadFromFile(std::filesystem::temp_directory_path() / "qvr_no_such_archive").has_value());
}

TEST(QvrAssetArchiveTest, DamagedEntriesLoadAsNothing) {
    // The package and its listing are valid here, so the archive opens and the damage appears when
    // an entry is loaded.
    auto archive = *QvrAssetArchive::LoadFromBytes(ArchiveOf({
        {"badimage.png", TextBytes("not a png")},
        {"badfont.ttf", TextBytes("not a font")},
        {"untyped.json", TextBytes(R"({"title":"no type"})")},
        {"numbertype.json", TextBytes(R"({"type":7})")},
        {"broken.json", TextBytes("{\"type\":")},
        {"array.json", TextBytes(R"(["type"])")},
        {"readme.txt", TextBytes("hello")},
    }));
    EXPECT_EQ(archive->LoadSprite("badimage"), nullptr);
    EXPECT_EQ(archive->LoadFont("badfont"), nullptr);
    // Five different reasons for null: no "type", a "type" that is a number, JSON that breaks off,
    // an array instead of an object, and a file whose kind is not Settings.
    for (const char* name : {"untyped", "numbertype", "broken", "array", "readme"})
        EXPECT_EQ(archive->LoadSettings(name), nullptr) << name;
    EXPECT_EQ(archive->KindOf("readme"), AssetKind::Other);
    // The one image cannot be decoded, so the searches come back empty-handed instead of returning
    // a null sprite in a list.
    EXPECT_EQ(archive->LoadFirstSprite(), nullptr);
    EXPECT_TRUE(archive->LoadAllSprites().empty());
}

TEST(QvrAssetArchiveTest, KindComesFromTheLastExtensionIgnoringCase) {
    // "/x.png.txt" counts as Other because just the last extension matters, and "/dir.png/file"
    // because a dot in a folder name is not an extension.
    const std::vector<std::pair<std::string, AssetKind>> cases = {
        {"/a/b.png", AssetKind::Sprite},     {"/a/B.PNG", AssetKind::Sprite},        {"/f.ttf", AssetKind::Font},
        {"/f.OTF", AssetKind::Font},         {"/x.asset.json", AssetKind::Settings}, {"/x.png.txt", AssetKind::Other},
        {"/dir.png/file", AssetKind::Other}, {"/noext", AssetKind::Other},
    };
    for (const auto& [path, kind] : cases) EXPECT_EQ(AssetKindOfPath(path), kind) << path;
}

}  // namespace
}  // namespace qvr
