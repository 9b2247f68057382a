/*
 * Checks the application helpers for folders, versions, checksums and platform calls, and the
 * reading and building of asset path values. The engine's profile folder, reachability, quit flag,
 * log sink and Java hosts are shared by the whole process, so the tests that change them restore
 * or reset them. Folder tests run inside a temporary profile made by their fixture, while version
 * and path cases come from tables with one test per row.
 */
#include "modules/core/Utils/ApplicationUtils.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/android/JavaBridge.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Debug.hpp"
#include "modules/core/Utils/AssetPathAttribute.hpp"
#include "modules/core/Utils/StreamingAssetPathAttribute.hpp"

namespace {

namespace fs = std::filesystem;
using core::ApplicationUtils;

// A fresh profile folder for each test; the previous profile comes back afterwards.
class ApplicationUtilsFolders : public testing::Test {
protected:
    void SetUp() override {
        // Saved before the assertion below can fail, because googletest runs TearDown even after a
        // fatal failure in SetUp, and TearDown puts this value back.
        previous_ = engine::Application::ProfileDirectory();
        // `mkdtemp` replaces the six X's in place, so the pattern must be a writable string;
        // afterwards it holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "app-utils-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        profile_ = pattern;
        engine::Application::SetProfileDirectory(profile_);
    }
    void TearDown() override {
        engine::Application::SetProfileDirectory(previous_);
        // With an error code `remove_all` reports a failed deletion instead of throwing, so
        // leftovers on disk do not fail the test.
        std::error_code ignored;
        fs::remove_all(profile_, ignored);
    }

    fs::path previous_;
    fs::path profile_;
};

TEST_F(ApplicationUtilsFolders, SaveFoldersLieInsideThePersistentFolderAndContentBesideIt) {
    const fs::path persistent = profile_ / "files";
    EXPECT_EQ(ApplicationUtils::PersistentDirectory(), persistent);
    EXPECT_EQ(ApplicationUtils::AssetsDirectory(), profile_ / "QuorvantaData");
    EXPECT_EQ(ApplicationUtils::SaveDirectory(), persistent / "save");
    EXPECT_EQ(ApplicationUtils::OpsSaveDirectory(), persistent / "save" / "ops");
    EXPECT_EQ(ApplicationUtils::GameResources(), profile_ / "QuorvantaData" / "resources" / "game");
    EXPECT_EQ(ApplicationUtils::OpsResources(), profile_ / "QuorvantaData" / "resources" / "ops");
    // Naming a folder does not create it.
    EXPECT_FALSE(fs::exists(ApplicationUtils::SaveDirectory()));
    EXPECT_FALSE(fs::exists(ApplicationUtils::AssetsDirectory()));
}

TEST_F(ApplicationUtilsFolders, DerivedFoldersFollowAProfileChosenAfterAFirstUse) {
    // The folders must be worked out from the profile at each call. A path cached here, at the
    // first use, would still name the first profile after the switch below.
    const fs::path first = ApplicationUtils::SaveDirectory();
    const fs::path other = profile_ / "second";
    engine::Application::SetProfileDirectory(other);
    EXPECT_EQ(ApplicationUtils::SaveDirectory(), other / "files" / "save");
    EXPECT_EQ(ApplicationUtils::OpsResources(), other / "QuorvantaData" / "resources" / "ops");
    engine::Application::SetProfileDirectory(profile_);
    EXPECT_EQ(ApplicationUtils::SaveDirectory(), first);
}

TEST_F(ApplicationUtilsFolders, CreateDirectoryMakesMissingParentsAndReportsFailures) {
    // Starts with an old error to show that a successful call clears it.
    std::optional<base::Error> error = base::Error{"stale", nullptr};
    const fs::path nested = ApplicationUtils::OpsSaveDirectory() / "a" / "b";
    EXPECT_TRUE(ApplicationUtils::CreateDirectory(nested, error));
    EXPECT_FALSE(error.has_value());
    EXPECT_TRUE(fs::is_directory(nested));
    EXPECT_TRUE(ApplicationUtils::CreateDirectory(nested, error));  // already there
    EXPECT_FALSE(error.has_value());

    // A regular file stands where the folder should go, so creation must fail both at that path
    // and below it. An empty path is a failure too.
    const fs::path file = profile_ / "plain-file";
    std::ofstream(file) << "x";
    EXPECT_FALSE(ApplicationUtils::CreateDirectory(file, error));
    ASSERT_TRUE(error.has_value());
    EXPECT_FALSE(error->message.empty());
    EXPECT_TRUE(error->exception);

    error.reset();
    EXPECT_FALSE(ApplicationUtils::CreateDirectory(file / "below", error));
    EXPECT_TRUE(error.has_value());
    error.reset();
    EXPECT_FALSE(ApplicationUtils::CreateDirectory(fs::path(), error));
    EXPECT_TRUE(error.has_value());
}

// `expected` is -1 when `v1` is the newer version, 1 when `v2` is, and 0 when they count as equal.
// This is the reverse of the usual compare order, so a sort that puts negative results first lists
// the newest version first.
struct VersionCase {
    const char* v1;
    const char* v2;
    int expected;
};

class ApplicationUtilsVersions : public testing::TestWithParam<VersionCase> {};

TEST_P(ApplicationUtilsVersions, ComparesPartByPart) {
    const auto& c = GetParam();
    EXPECT_EQ(ApplicationUtils::CompareVersions(c.v1, c.v2), c.expected) << '"' << c.v1 << "\" vs \"" << c.v2 << '"';
}

// Parts compare as numbers: in "1.10" against "1.9" the first parts tie and 10 beats 9, giving -1,
// although as text "1.10" sorts lower. A missing part counts as 0, so "2" equals "2.0.0". A part
// that does not parse loses to one that does, which is why "1.a" against "1.0" gives 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ApplicationUtilsVersions,
    testing::Values(VersionCase{"1.10", "1.9", -1}, VersionCase{"1.9", "1.10", 1}, VersionCase{"2", "2.0.0", 0},
                    VersionCase{"1.2", "1.2.0", 0}, VersionCase{"1.2.1", "1.2", -1}, VersionCase{"1.2", "1.2.1", 1},
                    VersionCase{"", "1", 1}, VersionCase{"1", "", -1}, VersionCase{"", "", 0},
                    VersionCase{"1.a", "1.0", 1}, VersionCase{"1.0", "1.a", -1},
                    VersionCase{"a.1", "b.2", 0},       // both fail on the first part: equal, and no further look
                    VersionCase{"1..2", "1.0.2", 1},    // an empty part does not parse
                    VersionCase{" 1. 2", "1.+2 ", 0},   // white space and a sign are allowed
                    VersionCase{"2147483648", "1", 1},  // past 32 bits does not parse
                    VersionCase{"-2147483648", "-1", 1}, VersionCase{"3.0", "10.0", 1}));

TEST(ApplicationUtilsChecksum, SumsBytesToTheirLowEightBits) {
    // Text is summed over the four little-endian bytes of each code point. For "abc" that is 97 +
    // 98 + 99 = 294, and 294 - 256 leaves 38.
    EXPECT_EQ(ApplicationUtils::CalculateChecksum("abc"), 38);
    EXPECT_EQ(ApplicationUtils::CalculateChecksum(""), 0);
    EXPECT_EQ(ApplicationUtils::CalculateChecksum("\xC3\xA9"), 0xE9);                 // U+00E9 as E9 00 00 00
    EXPECT_EQ(ApplicationUtils::CalculateChecksum("\xF0\x9F\x98\x80"), 0xF6 + 0x01);  // U+1F600 as 00 F6 01 00
    EXPECT_EQ(ApplicationUtils::CalculateChecksum("\xFF"), (0xFD + 0xFF) & 0xFF);     // a bad byte reads as U+FFFD

    // The byte overload adds the values as they stand, with no text decoding: the sum 556 leaves
    // 44 once 512 is taken off.
    const std::vector<std::uint8_t> bytes{200, 100, 255, 1};
    EXPECT_EQ(ApplicationUtils::CalculateChecksum(bytes), (200 + 100 + 255 + 1) & 0xFF);
    EXPECT_EQ(ApplicationUtils::CalculateChecksum(std::span<const std::uint8_t>()), 0);
}

TEST(ApplicationUtilsPlatform, ConnectionIsMissingOnlyWhenNotReachable) {
    const auto saved = engine::Application::InternetReachability();
    using engine::NetworkReachability;
    engine::Application::SetInternetReachability(NetworkReachability::NotReachable);
    EXPECT_FALSE(ApplicationUtils::IsInternetConnection());
    engine::Application::SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(ApplicationUtils::IsInternetConnection());
    engine::Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_TRUE(ApplicationUtils::IsInternetConnection());
    engine::Application::SetInternetReachability(saved);
}

TEST(ApplicationUtilsPlatform, QuitAndLinksGoToThePlatform) {
    // Here a quit is only recorded as a request. The reset below keeps it from staying pending for
    // tests that run later.
    ApplicationUtils::Quit();
    EXPECT_TRUE(engine::Application::IsQuitRequested());
    engine::Application::ResetQuitRequest();

    // Of the two addresses, the second is the one opened. The test reads the last entry because
    // the list is shared and may already hold others.
    ApplicationUtils::OpenURL("duel://store", "https://example.test/store");
    ASSERT_FALSE(engine::Application::OpenedUrls().empty());
    EXPECT_EQ(engine::Application::OpenedUrls().back(), "https://example.test/store");
    EXPECT_TRUE(ApplicationUtils::IsCanOpenAppUrl("duel://anything"));
    EXPECT_TRUE(ApplicationUtils::IsBuildOrSimulator());
}

TEST(ApplicationUtilsPlatform, GoToBackgroundAsksThePlayerActivity) {
    // The host state is shared between tests, so it is reset before the call; only then can
    // exactly one request be expected.
    engine::android::JavaHosts::Reset();
    ApplicationUtils::GoToBackground();
    EXPECT_EQ(engine::android::DesktopPlayer::BackgroundRequests(), 1);
    engine::android::JavaHosts::Reset();
}

TEST(ApplicationUtilsPlatform, ARefusedBackgroundRequestIsLoggedNotRaised) {
    engine::android::JavaHosts::Reset();
    const engine::android::JavaClass player(engine::android::kPlayerClass);
    // The refusal is planted on the object held in the static `currentActivity` field, so it takes
    // effect only if `GoToBackground` reaches the activity through that same object.
    player.GetStatic<engine::android::JavaObject>("currentActivity").Host()->SetFailure("moveTaskToBack", "refused");
    std::vector<std::string> errors;
    auto previous = engine::Debug::SetSink([&](engine::LogType type, std::string_view line) {
        if (type == engine::LogType::Exception || type == engine::LogType::Error) errors.emplace_back(line);
    });
    EXPECT_NO_THROW(ApplicationUtils::GoToBackground());
    // The sink writes to `errors`, a local of this test. The previous sink must return before an
    // assertion can end the test, or later log lines would reach a destroyed vector.
    engine::Debug::SetSink(previous);
    engine::android::JavaHosts::Reset();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("refused"), std::string::npos);
    EXPECT_EQ(engine::android::DesktopPlayer::BackgroundRequests(), 0);
}

using core::StreamingAssetPathAttribute;

// An empty optional means that the half is missing: the lookup must return false and leave its
// output empty.
struct AssetValueCase {
    const char* value;
    std::optional<std::string> path;
    std::optional<std::string> guid;
};

class StreamingAssetPathValues : public testing::TestWithParam<AssetValueCase> {};

TEST_P(StreamingAssetPathValues, SplitAtTheFirstComma) {
    const auto& c = GetParam();
    // Both outputs start with old text, so a failed lookup that left them untouched would be
    // noticed.
    std::string path = "stale", guid = "stale";
    EXPECT_EQ(StreamingAssetPathAttribute::TryGetPath(c.value, path), c.path.has_value());
    EXPECT_EQ(path, c.path.value_or(""));
    EXPECT_EQ(StreamingAssetPathAttribute::GetPath(c.value), c.path);
    EXPECT_EQ(StreamingAssetPathAttribute::TryGetGuid(c.value, guid), c.guid.has_value());
    EXPECT_EQ(guid, c.guid.value_or(""));
}

// Without a comma neither half is found, even when the text looks like a path. With several, the
// first one splits and the rest stay in the guid, so "a,b,c" gives "a" and "b,c".
INSTANTIATE_TEST_SUITE_P(Cases, StreamingAssetPathValues,
                         testing::Values(AssetValueCase{"Levels/easy.bytes,9f2c", "Levels/easy.bytes", "9f2c"},
                                         AssetValueCase{",9f2c", std::nullopt, "9f2c"},
                                         AssetValueCase{"Levels/easy.bytes,", "Levels/easy.bytes", std::nullopt},
                                         AssetValueCase{"Levels/easy.bytes", std::nullopt, std::nullopt},
                                         AssetValueCase{"", std::nullopt, std::nullopt},
                                         AssetValueCase{"a,b,c", "a", "b,c"}));

TEST(StreamingAssetPathAttribute, AValueIsMadeOfPathCommaGuid) {
    const std::string value = StreamingAssetPathAttribute::ValueFromPathAndGuid("Sounds/tap.ogg", "77aa");
    EXPECT_EQ(value, "Sounds/tap.ogg,77aa");
    EXPECT_EQ(StreamingAssetPathAttribute::GetPath(value), "Sounds/tap.ogg");
}

TEST(AssetPathAttribute, NamesItsTargetType) {
    // A type local to the test is enough, since the key comes from the template argument and no
    // object is made.
    struct Sprite : base::Object {};
    EXPECT_EQ(core::AssetPathAttribute<Sprite>::TargetType(), base::TypeKey::Of<Sprite>());
}

}  // namespace
