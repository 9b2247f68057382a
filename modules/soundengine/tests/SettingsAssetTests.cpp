/*
 * Checks how sound settings in JSON become a SoundEngineSettingsAsset, and how bad input is turned
 * down. Load reads a settings file named relative to the content folder, while Parse takes the
 * JSON text itself; both give back either the asset or an error whose message the tests search for
 * fragments. The content folder is one setting for the whole process, so SoundContentTest points
 * it at a scratch folder and puts the earlier path back afterwards. The tests outside that fixture
 * rely on the content folder already in force. Settings and clips are handled apart: parsing
 * checks that a clip's file is there, and AudioClip.Get() decodes it later.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "base/testing/UnprivilegedFileAccess.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Debug.hpp"
#include "engine/testing/FifoWithWriter.hpp"
#include "engine/testing/ScratchProfile.hpp"
#include "modules/soundengine/Settings/ISoundEngineSettings.hpp"

namespace soundengine {
namespace {

TEST(SoundSettingsAssetTest, TheShippedSetDefinesEveryGameSoundWithDecodedClips) {
    auto asset = SoundEngineSettingsAsset::Load("sounds/sounds.json");
    ASSERT_TRUE(asset) << asset.error().message;
    EXPECT_EQ((*asset)->Priority(), 127);
    std::vector<std::string> ids;
    for (const SoundModel& model : (*asset)->SoundsModels()) {
        ids.push_back(model.Id);
        // Stops the test here on an empty list, because the next line indexes element 0.
        ASSERT_FALSE(model.AudioClipModels.empty()) << model.Id;
        // Get() is what decodes the clip, so this loop covers the audio files as well as the JSON
        // that names them.
        const auto clip = model.AudioClipModels[0].AudioClip.Get();
        ASSERT_NE(clip, nullptr) << model.Id;
        EXPECT_GT(clip->length(), 0.0f) << model.Id;
    }
    // The game names its sounds by its sound enumeration's members.
    for (const char* id : {"ButtonClick", "Win", "LetterSuccess", "LetterNegative", "LevelComplete", "BotPlacement",
                           "LetterPlacement", "CheckerMove", "ButtonSwitch", "Lose", "DeckBonus"})
        EXPECT_NE(std::ranges::find(ids, id), ids.end()) << id;
    // An assertion rather than an expectation, since the line after it reads element 0.
    ASSERT_EQ((*asset)->Playlists().size(), 1u);
    EXPECT_EQ((*asset)->Playlists()[0].Id, "music");
}

// The first path does not exist; the second does, but it is the folder that holds sounds.json.
// Both must end in an error that repeats the path as it was given.
TEST(SoundSettingsAssetTest, AMissingOrUnreadableAssetFailsWithItsPath) {
    for (const char* path : {"sounds/missing.json", "sounds"}) {
        auto asset = SoundEngineSettingsAsset::Load(path);
        ASSERT_FALSE(asset) << path;
        EXPECT_NE(asset.error().message.find(path), std::string::npos) << asset.error().message;
    }
}

// A content folder of the test's own with one clip in it, and a clip beside the folder.
class SoundContentTest : public ::testing::Test {
protected:
    // The earlier content path is saved before anything changes. Both folders are deleted first,
    // so that files left by a run that never reached TearDown cannot affect this one.
    void SetUp() override {
        previous_ = engine::Application::ContentPath();
        folder_ = engine::testing::TestFolderPath("sound-content");
        // Appends to the path's text instead of adding a component, which makes a sibling folder
        // whose path begins with folder_'s own. A check that merely compared the beginnings of the
        // two texts would take it to be inside.
        outside_ = folder_.string() + "-outside";
        std::filesystem::remove_all(folder_);
        std::filesystem::remove_all(outside_);
        std::filesystem::create_directories(folder_ / "sounds");
        std::filesystem::create_directories(outside_);
        // Real WAV bytes, 0.01 seconds long. A later test tells this file from its replacement by
        // that length.
        const auto wav = engine::AudioClip::CreateSilent("c", 0.01f)->EncodeWav();
        // The same clip goes to both places, so a path out of the folder leads to a good file and
        // its refusal cannot be put down to a missing one. Each temporary stream closes at the end
        // of its statement, which leaves the file complete on disk.
        for (const auto& file : {folder_ / "sounds" / "c.wav", outside_ / "c.wav"})
            std::ofstream(file, std::ios::binary)
                .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
        engine::Application::SetContentPath(folder_);
    }
    // Puts the process-wide path back before deleting the folder it pointed to.
    void TearDown() override {
        engine::Application::SetContentPath(previous_);
        std::filesystem::remove_all(folder_);
        std::filesystem::remove_all(outside_);
    }
    // Replaces the whole file on each call and closes it before returning, so a Load right after
    // it sees the full text.
    void Write(const std::string& text) { std::ofstream(folder_ / "sounds" / "sounds.json") << text; }

    std::filesystem::path previous_, folder_, outside_;
};

// Valid settings with just the fields these tests need. The clip path is relative to the content
// folder and leads to the c.wav that SetUp wrote.
constexpr const char* kOneClip =
    R"({"SoundModels": [{"Id": "c", "AudioClipModels": [{"AudioClip": "sounds/c.wav"}]}]})";

// Opening a FIFO for reading waits for a writer: start-up would hang on one in the file's place.
TEST_F(SoundContentTest, AFifoInTheSettingsPlaceIsRefusedWithoutWaiting) {
    // The text offered is valid, as the next test loads it from an ordinary file. The refusal is
    // therefore about the kind of file, not what it holds.
    engine::testing::FifoWithWriter fifo(folder_ / "sounds" / "sounds.json", kOneClip);
    // Without a FIFO in place Load would fail too, but for a missing file.
    ASSERT_TRUE(fifo.made());
    auto asset = SoundEngineSettingsAsset::Load("sounds/sounds.json");
    ASSERT_FALSE(asset);
    EXPECT_NE(asset.error().message.find("sounds.json"), std::string::npos) << asset.error().message;
    EXPECT_NE(asset.error().message.find("not a regular file"), std::string::npos) << asset.error().message;
}

TEST_F(SoundContentTest, ASettingsFileLargerThanSettingsMayBeIsNotReadWhole) {
    // 4u << 20 is 4,194,304 spaces. JSON allows white space before the value, so the text stays
    // valid and its size is the one thing left to refuse.
    Write(std::string(4u << 20, ' ') + kOneClip);
    auto asset = SoundEngineSettingsAsset::Load("sounds/sounds.json");
    ASSERT_FALSE(asset);
    EXPECT_NE(asset.error().message.find("larger than"), std::string::npos) << asset.error().message;
    // The same settings without the padding load, which shows that the size alone was the reason
    // above.
    Write(kOneClip);
    asset = SoundEngineSettingsAsset::Load("sounds/sounds.json");
    ASSERT_TRUE(asset) << asset.error().message;
}

// Three ways out of the folder: an absolute path, a leading "..", and one that enters a real
// subfolder first. In the last, "sounds/.." comes back to the content folder and the second ".."
// steps above it, so looking at the first component is not enough.
TEST_F(SoundContentTest, AClipPathThatLeavesTheContentFolderIsRefused) {
    const std::string outsideName = outside_.filename().string();
    for (const std::string& clip :
         {(outside_ / "c.wav").string(), "../" + outsideName + "/c.wav", "sounds/../../" + outsideName + "/c.wav"}) {
        // The path is pasted between the quotes without JSON escaping, so it must hold no quote or
        // backslash.
        auto asset = SoundEngineSettingsAsset::Parse(
            R"({"SoundModels": [{"Id": "c", "AudioClipModels": [{"AudioClip": ")" + clip + R"("}]}]})", "test");
        ASSERT_FALSE(asset) << clip;
        EXPECT_NE(asset.error().message.find("leaves the content folder"), std::string::npos) << asset.error().message;
    }
}

// A clip the settings name is only looked for at the start: the error says what stands in its
// place, or why it could not be looked at.
TEST_F(SoundContentTest, AClipThatCannotBeOpenedIsNamedWithTheReason) {
    // A folder with a clip's name: something exists at the path, yet it is not a file that can be
    // read.
    std::filesystem::create_directories(folder_ / "sounds" / "folder.wav");
    std::filesystem::create_directories(folder_ / "sounds" / "locked");
    std::ofstream(folder_ / "sounds" / "locked" / "c.wav") << "kept";
    // Comes after the file is written, as nothing can be created in the folder from here on. The
    // file inside keeps its own permissions; it is the folder that can no longer be searched.
    std::filesystem::permissions(folder_ / "sounds" / "locked", std::filesystem::perms::none);
    struct Case {
        std::string clip;
        std::string reason;
        bool locked;  // refused for want of permission, which root is given unless it gives it up
    };
    const Case cases[] = {
        {"sounds/missing.wav", "no such file", false},
        {"sounds/folder.wav", "not a regular file", false},
        {"sounds/locked/c.wav", "Permission denied", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clip);
        // Built for the locked case alone, and alive until the end of the loop body, so that it
        // covers the Parse call below.
        const std::optional<base::testing::UnprivilegedFileAccess> unprivileged =
            c.locked ? std::make_optional<base::testing::UnprivilegedFileAccess>() : std::nullopt;
        // Last in the table, so that only it is left out.
        if (unprivileged && !unprivileged->Active()) GTEST_SKIP() << "root cannot give up reading every file here";
        auto asset = SoundEngineSettingsAsset::Parse(
            R"({"SoundModels": [{"Id": "c", "AudioClipModels": [{"AudioClip": ")" + c.clip + R"("}]}]})", "test");
        ASSERT_FALSE(asset);
        // The closing quote and colon tie the reason to the path, as in "sounds/missing.wav': no
        // such file".
        EXPECT_NE(asset.error().message.find(c.clip + "': " + c.reason), std::string::npos) << asset.error().message;
    }
    // Gives the owner access again, which TearDown needs to list and delete the folder.
    std::filesystem::permissions(folder_ / "sounds" / "locked", std::filesystem::perms::owner_all);
}

// The start reads no clip: each is read on its first play, once, and a damaged one plays nothing
// and is named in the log.
TEST_F(SoundContentTest, ClipsAreReadOnTheirFirstPlayOnceAndADamagedOneIsLoggedByName) {
    // The file exists, so the parse below accepts it; its content comes into play at Get().
    std::ofstream(folder_ / "sounds" / "broken.wav") << "not a sound";
    auto asset = SoundEngineSettingsAsset::Parse(
        R"({"SoundModels": [{"Id": "c", "AudioClipModels": [{"AudioClip": "sounds/c.wav"}]},
                            {"Id": "b", "AudioClipModels": [{"AudioClip": "sounds/broken.wav"}]}]})",
        "test");
    ASSERT_TRUE(asset) << asset.error().message;
    std::vector<std::string> errors;
    // Keeps error lines only, so that other log output cannot upset the count of one checked at
    // the end.
    const auto previous = engine::Debug::SetSink([&](engine::LogType type, std::string_view line) {
        if (type == engine::LogType::Error) errors.emplace_back(line);
    });
    // Replaced after the parse: what is played is what was there at the first play.
    const auto wav = engine::AudioClip::CreateSilent("c", 0.5f)->EncodeWav();
    std::ofstream(folder_ / "sounds" / "c.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    // A copy taken before the first Get(). The asset's own model is asked later and must return
    // the same clip, so copies share the result of the read.
    const AudioClipModel good = (*asset)->SoundsModels()[0].AudioClipModels[0];
    const auto first = good.AudioClip.Get();
    ASSERT_NE(first, nullptr);
    // The replacement lasts 0.5 seconds and the file present at the parse 0.01, so the length
    // tells which of them was read.
    EXPECT_NEAR(first->length(), 0.5f, 0.01f);
    // With the file gone, a second read could not succeed.
    std::filesystem::remove(folder_ / "sounds" / "c.wav");
    EXPECT_EQ((*asset)->SoundsModels()[0].AudioClipModels[0].AudioClip.Get(), first) << "read once, shared by copies";
    const AudioClipModel& broken = (*asset)->SoundsModels()[1].AudioClipModels[0];
    // True even though Get() gives null below: it does not promise a clip that can be decoded.
    EXPECT_TRUE(broken.AudioClip);
    EXPECT_EQ(broken.AudioClip.Get(), nullptr);
    // Asked twice on purpose. The failure is remembered, so the second call adds no second line to
    // the log.
    EXPECT_EQ(broken.AudioClip.Get(), nullptr);
    engine::Debug::SetSink(previous);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("sounds/broken.wav"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("not a RIFF/WAVE file"), std::string::npos) << errors[0];
}

// Runs without the fixture, so sounds/button_click.wav must exist in the content folder in force.
// Left out, the pitch range is 1 to 1 and the volume factor 1, which leave a clip as recorded. A
// MaxCountSameTime of 0 sets no limit, as the limit cases in SoundEngineTests show.
TEST(SoundSettingsAssetTest, DefaultsApplyToOmittedFields) {
    auto asset = SoundEngineSettingsAsset::Parse(
        R"({"SoundModels": [{"Id": "c", "AudioClipModels": [{"AudioClip": "sounds/button_click.wav"}]}]})", "test");
    ASSERT_TRUE(asset) << asset.error().message;
    EXPECT_EQ((*asset)->Priority(), SoundEngineSettingsAsset::kDefaultPriority);
    const AudioClipModel& clip = (*asset)->SoundsModels()[0].AudioClipModels[0];
    EXPECT_EQ(clip.MinPitch, 1);
    EXPECT_EQ(clip.MaxPitch, 1);
    EXPECT_EQ(clip.VolumeFactor, 1);
    EXPECT_EQ((*asset)->SoundsModels()[0].MaxCountSameTime, 0);
}

// One faulty settings text and a fragment that must occur somewhere in its error message.
struct BadCase {
    const char* json;
    const char* message;
};

class BadSoundSettingsTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadSoundSettingsTest, FailsWithAMessageNamingTheProblem) {
    auto asset = SoundEngineSettingsAsset::Parse(GetParam().json, "bad");
    ASSERT_FALSE(asset);
    EXPECT_NE(asset.error().message.find(GetParam().message), std::string::npos) << asset.error().message;
}

// Goes from text that is no JSON object, through wrong types and ranges, to clips that cannot be
// opened. Numbers are checked before they are narrowed: 300 does not fit the 0 to 255 of a
// priority, and 1e39 fits a double but exceeds the largest float, about 3.4e38. "sound 0" counts
// from zero. The "themes" case needs a folder of that name in the content folder.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSoundSettingsTest,
    ::testing::Values(
        BadCase{"{", "not a JSON object"}, BadCase{"[]", "not a JSON object"},
        BadCase{R"({"Priority": 300})", "\"Priority\" must be an integer from 0 to 255"},
        BadCase{R"({"SoundModels": {}})", "\"SoundModels\" must be a list"},
        BadCase{R"({"SoundModels": [{"MaxCountSameTime": 1}]})", "sound 0: \"Id\" must be a text"},
        BadCase{R"({"SoundModels": [{"Id": "x", "MaxCountSameTime": "2"}]})", "\"MaxCountSameTime\" must be a number"},
        // Past float's range: infinity, were it read.
        BadCase{R"({"SoundModels": [{"Id": "x", "MaxCountSameTime": 1e39}]})", "\"MaxCountSameTime\" must be a number"},
        BadCase{R"({"SoundModels": [{"Id": "x", "AudioClipModels": [{"AudioClip": "sounds/button_click.wav",
                                                                     "VolumeFactor": -1e39}]}]})",
                "\"VolumeFactor\" must be a number"},
        BadCase{R"({"SoundModels": [{"Id": "x", "AudioClipModels": [{"AudioClip": "sounds/missing.wav"}]}]})",
                "cannot open"},
        BadCase{R"({"SoundModels": [{"Id": "x", "AudioClipModels": [{"AudioClip": "themes"}]}]})",
                "not a regular file"},
        BadCase{R"({"Playlists": [{"Id": "m", "ShuffleClips": 1}]})", "\"ShuffleClips\" must be true or false"}));

}  // namespace
}  // namespace soundengine
