/*
 * Checks ThemeManager from the outside: its static lookups, the four-byte theme file, the change
 * event, fallback to the default theme, registered providers, migration from an old store, and
 * failure reports. Most tests call Start() to create a manager, change the theme or restart, and
 * then compare the lookups, the bytes on disk and the recorded analytics events. ResetStatic()
 * stands for the end of a run, so a second Start() has only the disk and the store to go by. Small
 * fakes for a provider and two stores record calls or force failures.
 */
#include <unistd.h>
#include <fstream>
#include <map>
#include <optional>

#include "engine/testing/DamagedEntries.hpp"
#include "modules/core/Utils/LibraryJsonProvider.hpp"
#include "modules/themes/Analytics/ThemesAnalyticsController.hpp"
#include "modules/themes/Models/CommonThemeKeys.hpp"
#include "modules/themes/tests/ThemeTestSupport.hpp"

namespace themes::testing {
namespace {

TEST_F(ThemeTest, BeforeInitEveryLookupAnswersItsDefault) {
    // Both variables start with values unlike the defaults, so the checks below prove that a
    // failed lookup overwrites its output.
    Color color = kRed;
    bool state = true;
    EXPECT_EQ(ThemeManager::ThemeStatic(), -1);
    EXPECT_EQ(ThemeManager::ThemeCount(), -1);
    EXPECT_EQ(ThemeManager::ThemeName(), "");
    EXPECT_FALSE(ThemeManager::GetColorStatic("MainColor", color));
    EXPECT_EQ(color, Color::Clear());
    EXPECT_FALSE(ThemeManager::GetStateStatic("ShowSnow", state));
    EXPECT_FALSE(state);
    ThemeManager::SetThemeStatic(1);  // no instance: nothing
    EXPECT_EQ(ThemeManager::ThemeStatic(), -1);
}

TEST_F(ThemeTest, FirstStartUsesThemeZeroAndWritesNothing) {
    int raised = 0;
    // Connected before Start so that an event raised during start-up would be counted.
    auto connection = ThemeManager::OnThemeChanged().Connect([&] { ++raised; });
    Start();
    EXPECT_EQ(ThemeManager::ThemeStatic(), 0);
    EXPECT_EQ(ThemeManager::ThemeName(), "Light");
    EXPECT_EQ(ThemeManager::ThemeCount(), 2);
    // Not even the folder may appear: reading a missing theme must leave the disk untouched.
    EXPECT_FALSE(std::filesystem::exists(ThemeFolder()));
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_EQ(raised, 0);
}

TEST_F(ThemeTest, ANewThemeIsSavedBeforeTheChangeIsAnnouncedAndRepeatsDoNothing) {
    auto manager = Start();
    std::vector<std::vector<std::uint8_t>> fileAtEvent;
    // The handler reads the file at the moment of the event, so the bytes it records show that
    // saving came first.
    auto connection = ThemeManager::OnThemeChanged().Connect([&] { fileAtEvent.push_back(ReadThemeFile()); });
    ThemeManager::SetThemeStatic(1);
    ASSERT_EQ(fileAtEvent.size(), 1u);
    // Theme 1 as a 32-bit integer, lowest byte first.
    EXPECT_EQ(fileAtEvent[0], (std::vector<std::uint8_t>{1, 0, 0, 0}));
    EXPECT_EQ(ThemeManager::ThemeName(), "Dark");
    for (const auto& entry : std::filesystem::directory_iterator(ThemeFolder()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << "no temporary stays behind";

    // With the file removed, any write for the repeated value would bring it back and be seen.
    std::filesystem::remove(ThemeFile());
    manager->SetTheme(1);
    EXPECT_FALSE(std::filesystem::exists(ThemeFile())) << "the same value writes nothing";
    EXPECT_EQ(fileAtEvent.size(), 1u);

    manager->SetTheme(-3);
    EXPECT_EQ(manager->Theme(), 1) << "a negative theme is refused";
    EXPECT_EQ(fileAtEvent.size(), 1u);

    // Four different bytes reveal the order, which a small number would show less clearly. The
    // value is far beyond the two themes of the catalog and is still accepted and saved.
    manager->SetTheme(0x01020304);
    EXPECT_EQ(ReadThemeFile(), (std::vector<std::uint8_t>{4, 3, 2, 1})) << "little-endian";
    EXPECT_TRUE(analytics->events.empty());
}

TEST_F(ThemeTest, TheSavedThemeIsLoadedAtTheNextStart) {
    Start()->SetTheme(1);
    // Drops the first manager, so theme 1 can come back only from the file.
    ThemeManager::ResetStatic();
    int raised = 0;
    // Connected after the SetTheme above, so the count covers the second start alone.
    auto connection = ThemeManager::OnThemeChanged().Connect([&] { ++raised; });
    Start();
    EXPECT_EQ(ThemeManager::ThemeStatic(), 1);
    EXPECT_EQ(raised, 0) << "loading announces nothing";
}

// One content of the theme file with the theme expected after loading. An empty message also
// selects the branch that expects no analytics event.
struct FileCase {
    std::vector<std::uint8_t> bytes;
    int theme;
    const char* message;  // empty: no report
};

class ThemeFileTest : public ThemeTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(ThemeFileTest, LoadsTheFirstFourBytesOrReportsWhyNot) {
    WriteThemeFile(GetParam().bytes);
    Start();
    EXPECT_EQ(ThemeManager::ThemeStatic(), GetParam().theme);
    // Compared as a string, since comparing the pointer with a literal would test addresses.
    if (std::string(GetParam().message).empty()) {
        EXPECT_TRUE(analytics->events.empty());
        return;
    }
    ASSERT_EQ(analytics->events.size(), 1u);
    const auto& event = analytics->events[0];
    EXPECT_EQ(event.id, "game_handled_exception");
    std::vector<std::string> keys;
    for (const auto& [key, value] : event.params.items()) keys.push_back(key);
    // The order counts as well: the keys are not alphabetical, so the event must keep its
    // parameters in the order they were added.
    EXPECT_EQ(keys, (std::vector<std::string>{"module_ver", "module", "version", "source", "reason", "message"}));
    EXPECT_EQ(event.params["module_ver"], "1.3.0");
    EXPECT_EQ(event.params["module"], "themes");
    EXPECT_EQ(event.params["version"], "1.3.0");
    EXPECT_EQ(event.params["source"], "_persistentDataPath/save/ops/com.quorvanta.themes");
    EXPECT_EQ(event.params["reason"], "converting_exception");
    EXPECT_EQ(event.params["message"], GetParam().message);
}

// Three bytes or none are too short, and four 0xff bytes read as -1; these fall back to theme 0
// with a report. Eight bytes starting 1, 0, 0, 0 load theme 1, the rest being ignored. Theme 7
// loads without a report although the catalog has two themes, so the range is not checked while
// loading.
INSTANTIATE_TEST_SUITE_P(
    Files, ThemeFileTest,
    ::testing::Values(FileCase{{1, 0, 0}, 0, "Load: parse from bytes error:bytes array is too small. len: 3"},
                      FileCase{{}, 0, "Load: parse from bytes error:bytes array is too small. len: 0"},
                      FileCase{
                          {0xff, 0xff, 0xff, 0xff}, 0, "Load: parse from bytes error:from bytes have wrong value: -1"},
                      FileCase{{1, 0, 0, 0, 9, 9, 9, 9}, 1, ""}, FileCase{{7, 0, 0, 0}, 7, ""}));

struct WriteFailure {
    const char* name;
    // A plain function pointer, so the lambdas given for it cannot capture; they reach the paths
    // through static members of ThemeTest.
    void (*block)();  // makes the write fail
    const char* source;
    const char* message;
    bool diskFull = false;  // every write fails as on a full disk, from the start on
};

class ThemeWriteFailureTest : public ThemeTest, public ::testing::WithParamInterface<WriteFailure> {};

TEST_P(ThemeWriteFailureTest, IsReportedWithoutTheUsersFolderAndNeverLosesTheSavedTheme) {
    // The obstacle must be in place before the manager starts, so that the start-up read meets it
    // too.
    GetParam().block();
    auto manager = Start();
    // Taken after Start, so it holds what was on disk just before the failing save.
    const std::vector<std::uint8_t> before = ReadThemeFile();
    // Optional because the limit applies to one case only. It is created after the setup writes
    // and the read above, which must succeed.
    std::optional<engine::testing::FileSizeLimit> full;
    if (GetParam().diskFull) full.emplace(0);
    int raised = 0;
    auto connection = ThemeManager::OnThemeChanged().Connect([&] { ++raised; });
    manager->SetTheme(1);
    EXPECT_EQ(manager->Theme(), 1) << "a failed write still changes the theme";
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(ReadThemeFile(), before) << "the file on disk keeps the theme it had";
    ASSERT_EQ(analytics->events.size(), 1u);
    const auto& params = analytics->events[0].params;
    EXPECT_EQ(params["reason"], "write_exception");
    EXPECT_EQ(params["source"], GetParam().source);
    const std::string message = params["message"];
    // rfind with position 0 is a prefix test: the rest of the message is system text that can
    // differ.
    EXPECT_EQ(message.rfind(GetParam().message, 0), 0u) << message;
    // The real data folder usually contains the user's name, so it must not reach analytics.
    EXPECT_EQ(message.find(engine::Application::PersistentDataPath().string()), std::string::npos) << message;
}

// Each case breaks a different step: a plain file where the folder belongs stops the directory
// from being created, a size limit of 0 stops the bytes from being written, and a non-empty folder
// at the file's path cannot be replaced by a file. The last argument names the tests after the
// case, so the names must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Writes, ThemeWriteFailureTest,
    ::testing::Values(
        WriteFailure{"FolderIsAFile",
                     [] {
                         std::filesystem::create_directories(ThemeTest::ThemeFolder().parent_path());
                         // The parent folders are real, so the failure comes from this last path
                         // element and not from a missing parent.
                         std::ofstream(ThemeTest::ThemeFolder()) << "x";
                     },
                     "_persistentDataPath/save/ops/com.quorvanta.themes", "Save: Create directory exception"},
        // The new file cannot be written whole: the old file, holding theme 0, must stay as it was.
        WriteFailure{"DiskFull",
                     [] {
                         // Gives the test an old file to lose: theme 0 must still be there after
                         // the failed save of theme 1.
                         ThemeTest::WriteThemeFile({0, 0, 0, 0});
                     },
                     "_persistentDataPath/save/ops/com.quorvanta.themes/themes", "Save: WriteAllBytes exception", true},
        WriteFailure{"FileIsAFolder", [] { std::filesystem::create_directories(ThemeTest::ThemeFile() / "x"); },
                     "_persistentDataPath/save/ops/com.quorvanta.themes/themes", "Save: WriteAllBytes exception"}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// A limit of -1 means no cut, and a text exactly at the limit is unchanged. The last case has
// three two-byte characters: limit 2 must keep four bytes, whereas counting bytes would keep just
// one character.
TEST(ThemesTruncateTest, CutsToTheLimitInCharacters) {
    struct Case {
        std::string text;
        int limit;
        std::string expected;
    };
    const std::string long130(130, 'x');
    for (const Case& c :
         {Case{"", 5, ""}, Case{"abc", -1, "abc"}, Case{"abc", 3, "abc"}, Case{"abcdef", 3, "abc"},
          Case{long130, 128, std::string(128, 'x')}, Case{"\xc3\xa9\xc3\xa9\xc3\xa9", 2, "\xc3\xa9\xc3\xa9"}})
        EXPECT_EQ(ThemesAnalyticsController::Truncate(c.text, c.limit), c.expected) << c.text << " " << c.limit;
}

TEST_F(ThemeTest, CatalogFallsBackToTheDefaultThemeButNotBeyondItsRange) {
    auto catalog = Catalog();
    // Makes the catalog three entries long, so index 2 is inside the range but empty and index 5
    // is outside.
    catalog->Themes.push_back(nullptr);  // index 2: an empty entry
    auto manager = Start(catalog);
    Color color;
    manager->SetTheme(1);
    // Theme 1 does not have this key, so the answer is taken from theme 0; the next lookup shows
    // that a key of its own still wins.
    ASSERT_TRUE(ThemeManager::GetColorStatic("OnlyInDefault", color));
    EXPECT_EQ(color, kGreen) << "a key missing from a theme comes from the default theme";
    ASSERT_TRUE(ThemeManager::GetColorStatic("MainColor", color));
    EXPECT_EQ(color, kBlue);
    StatusBarStyle style;

    manager->SetTheme(2);
    ASSERT_TRUE(ThemeManager::GetColorStatic("MainColor", color));
    EXPECT_EQ(color, kRed) << "an empty entry reads as the default theme";
    // The second argument chooses between the two styles of a theme: for theme 0, true gives Dark
    // here and false gives Light at the end of the test.
    ASSERT_TRUE(catalog->GetStatusBarStyle(2, true, style));
    EXPECT_EQ(style, StatusBarStyle::Dark);
    // Colours and styles fall back for an empty entry, but the name does not.
    EXPECT_EQ(ThemeManager::ThemeName(), "");

    // Beyond the range there is no fallback: the lookup fails and resets the colour, which still
    // held red from the step before.
    manager->SetTheme(5);
    EXPECT_FALSE(ThemeManager::GetColorStatic("MainColor", color));
    EXPECT_EQ(color, Color::Clear());
    EXPECT_EQ(ThemeManager::ThemeName(), "");
    EXPECT_FALSE(catalog->GetStatusBarStyle(5, true, style));
    // style was Dark until this call, so Default shows that a failed lookup writes its output.
    EXPECT_EQ(style, StatusBarStyle::Default);
    ASSERT_TRUE(catalog->GetStatusBarStyle(0, false, style));
    EXPECT_EQ(style, StatusBarStyle::Light);
}

TEST_F(ThemeTest, FeatureSettingsBeatTheCommonColoursAndAnswerStates) {
    auto manager = Start();
    Color color;
    ASSERT_TRUE(ThemeManager::GetColorStatic(std::string("Label"), color));
    EXPECT_EQ(color, kBlue);
    // Starts as the opposite of the expected answer; the return value says that the key exists,
    // and state carries its value.
    bool state = true;
    ASSERT_TRUE(ThemeManager::GetStateStatic("ShowSnow", state));
    EXPECT_FALSE(state);
    manager->SetTheme(1);
    ASSERT_TRUE(ThemeManager::GetStateStatic("ShowSnow", state));
    EXPECT_TRUE(state);
    EXPECT_FALSE(ThemeManager::GetStateStatic("Unknown", state));
    EXPECT_EQ(manager->GetThemeNames(), (std::vector<std::string>{"Light", "Dark"}));
}

TEST_F(ThemeTest, EnumerationKeysLookUpByTheirNames) {
    auto catalog = Catalog();
    // Added under the text name, then found through the enumeration value, so the two spellings
    // must match exactly.
    catalog->Themes[0]->CommonColors.emplace_back("CalloutText", kGreen);
    Start(catalog);
    Color color;
    ASSERT_TRUE(ThemeManager::GetColorStatic(CommonThemeColor::CalloutText, color));
    EXPECT_EQ(color, kGreen);
    // Pins the numeric value: inserting an enumerator before this one would shift it and fail
    // here.
    EXPECT_EQ(static_cast<int>(CommonThemeColor::CalloutText), 54);
}

// Answers only to the key equal to its own name, so a test can tell which provider replied, and
// writes its theme notifications into a shared journal.
class RecordingProvider : public IThemeProvider {
public:
    explicit RecordingProvider(std::vector<std::string>& journal, std::string name)
        : journal_(journal), name_(std::move(name)) {}
    bool GetColor(const std::string& key, Color& color) override {
        // Written even when the answer is false, so a caller must go by the return value and not
        // by the output.
        color = kGreen;
        return key == name_;
    }
    bool GetSprite(const std::string&, SpritePtr&) override { return false; }
    bool GetSpriteExtended(const std::string&, SpritePtr&, float&) override { return false; }
    bool GetState(const std::string& key, bool& state) override {
        state = true;
        return key == name_;
    }
    void ThemeChanged(const std::string& themeName) override { journal_.push_back(name_ + ":" + themeName); }

private:
    // A reference, so that several providers and the test's event handler write into one ordered
    // list; the vector must outlive their calls.
    std::vector<std::string>& journal_;
    std::string name_;
};

TEST_F(ThemeTest, ProvidersAnswerAfterTheCatalogAndHearChangesInOrder) {
    std::vector<std::string> journal;
    auto first = std::make_shared<RecordingProvider>(journal, "first");
    auto second = std::make_shared<RecordingProvider>(journal, "second");
    ThemeManager::RegisterThemeProvider(first);
    ThemeManager::RegisterThemeProvider(second);
    // Registering a provider again, or registering null, changes nothing, hence the count of 2.
    ThemeManager::RegisterThemeProvider(first);
    ThemeManager::RegisterThemeProvider(nullptr);
    EXPECT_EQ(ThemeManager::ThemeProviders().size(), 2u);
    auto connection = ThemeManager::OnThemeChanged().Connect([&] { journal.push_back("event"); });
    auto manager = Start();
    Color color;
    // The catalog has no such key and the first provider refuses it, so the question must travel
    // on to the second.
    EXPECT_TRUE(ThemeManager::GetColorStatic("second", color));
    EXPECT_EQ(color, kGreen);
    bool state = false;
    EXPECT_TRUE(ThemeManager::GetStateStatic("first", state));
    manager->SetTheme(1);
    // Providers hear the change in order of registration and before the event, so event handlers
    // can already query updated providers.
    EXPECT_EQ(journal, (std::vector<std::string>{"first:Dark", "second:Dark", "event"}));
    journal.clear();
    manager->SetTheme(9);  // beyond the catalog: the providers are skipped
    EXPECT_EQ(journal, (std::vector<std::string>{"event"}));
    // The second call finds nothing to remove, and the result says so.
    EXPECT_TRUE(ThemeManager::UnregisterThemeProvider(first));
    EXPECT_FALSE(ThemeManager::UnregisterThemeProvider(first));
}

// An in-memory store that takes the place of the old saved data; the values map is public so that
// tests can plant raw JSON text.
class MemoryStore : public core::IDataProvider {
public:
    // The transparent comparator allows lookup by string_view without building a string first.
    std::map<std::string, std::string, std::less<>> values;
    void Delete(std::string_view key) override { values.erase(std::string(key)); }
    void DeleteAll() override { values.clear(); }
    bool HasKey(std::string_view key) override { return values.contains(key); }
    // Nothing is buffered, so there is nothing to flush.
    void ForceSave() override {}

protected:
    const core::IJsonProvider& Json() const override { return json_; }
    void WriteText(std::string_view key, std::string text) override { values[std::string(key)] = std::move(text); }
    std::optional<std::string> ReadText(std::string_view key) override {
        const auto found = values.find(key);
        // A missing key is nullopt, which keeps it distinct from a key stored with an empty text.
        if (found == values.end()) return std::nullopt;
        return found->second;
    }

private:
    core::LibraryJsonProvider json_;
};

TEST_F(ThemeTest, MigrationTakesTheOldRecordOnceAndRefusesNegativeOrBrokenOnes) {
    MemoryStore store;
    // Fields other than CurrentTheme are present to show that they do not disturb the migration.
    store.values["ThemeManager.Data"] = R"({"ThemeName": "Dark", "CurrentTheme": 1, "IsLocked": false})";
    int raised = 0;
    auto connection = ThemeManager::OnThemeChanged().Connect([&] { ++raised; });
    Start(Catalog(), &store);
    EXPECT_EQ(ThemeManager::ThemeStatic(), 1);
    // The migrated value is written to the theme file at once, and that file is what stops a
    // second migration.
    EXPECT_EQ(ReadThemeFile(), (std::vector<std::uint8_t>{1, 0, 0, 0}));
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(store.HasKey("ThemeManager.Data")) << "the old record stays";

    // With the file in place the old record is not read again.
    store.values["ThemeManager.Data"] = R"({"CurrentTheme": 0})";
    ThemeManager::ResetStatic();
    Start(Catalog(), &store);
    EXPECT_EQ(ThemeManager::ThemeStatic(), 1);

    // Without the file, the manager turns to the old record again, which now holds a value to be
    // refused.
    std::filesystem::remove(ThemeFile());
    store.values["ThemeManager.Data"] = R"({"CurrentTheme": -2})";
    ThemeManager::ResetStatic();
    Start(Catalog(), &store);
    // A negative theme is ignored and no file is written, so the manager stays at theme 0.
    EXPECT_EQ(ThemeManager::ThemeStatic(), 0);
    EXPECT_FALSE(std::filesystem::exists(ThemeFile()));

    // Valid JSON with the wrong type: this one is reported, with the store's class name as source
    // and the key as object.
    store.values["ThemeManager.Data"] = R"({"CurrentTheme": "one"})";
    ThemeManager::ResetStatic();
    Start(Catalog(), &store);
    EXPECT_EQ(ThemeManager::ThemeStatic(), 0);
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].params["source"], "MemoryStore");
    EXPECT_EQ(analytics->events[0].params["object"], "ThemeManager.Data");
    const std::string message = analytics->events[0].params["message"];
    EXPECT_EQ(message.rfind("Migrate:", 0), 0u) << message;

    // 2^32 + 1: cut to 32 bits it would name the second theme.
    store.values["ThemeManager.Data"] = R"({"CurrentTheme": 4294967297})";
    // A silent cut to 32 bits would turn 4294967297 into 1; the value must be refused instead,
    // leaving theme 0 and no file.
    ThemeManager::ResetStatic();
    Start(Catalog(), &store);
    EXPECT_EQ(ThemeManager::ThemeStatic(), 0);
    EXPECT_FALSE(std::filesystem::exists(ThemeFile()));
}

// Fails every read with a message that names the user's folder and runs past the cut.
class FailingStore : public MemoryStore {
protected:
    // An exception from the store must not escape Start; it has to become a report.
    std::optional<std::string> ReadText(std::string_view) override {
        throw std::runtime_error(engine::Application::PersistentDataPath().string() +
                                 "/store.json: " + std::string(200, 'e'));
    }
};

TEST_F(ThemeTest, AReportHidesTheUsersFolderBeforeCuttingTo128Characters) {
    FailingStore store;
    Start(Catalog(), &store);
    EXPECT_EQ(ThemeManager::ThemeStatic(), 0);
    ASSERT_EQ(analytics->events.size(), 1u);
    const auto& params = analytics->events[0].params;
    EXPECT_EQ(params["reason"], "converting_exception");
    EXPECT_EQ(params["source"], "FailingStore");
    EXPECT_EQ(params["object"], "ThemeManager.Data");
    // The prefix is 40 characters long, so 88 of the 200 letters survive the cut to 128. Cutting
    // first could split a long folder path, and the remainder would no longer match and be
    // replaced.
    const std::string expected = std::string("Migrate:_persistentDataPath/store.json: ") + std::string(200, 'e');
    EXPECT_EQ(params["message"], expected.substr(0, 128));
}

}  // namespace
}  // namespace themes::testing
