/*
 * Checks the shipped localization content against the code that uses it, reading both the source
 * tree and the content folder from disk. A small text scanner gathers the keys that the sources
 * name, and each of them has to have an English text. The scanner is tested on a sample of its
 * own, because a key it missed would let the content test pass unnoticed. Other tests start the
 * providers as the game does, compare the binary English file with its JSON source, and look for a
 * single default file and a full font set for each language code.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "modules/localization/Extensions/MaskFormat.hpp"
#include "modules/localization/Extensions/SettingsFile.hpp"
#include "modules/localization/LocalizationController/EnglishTextsProvider.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"
#include "modules/localization/Parts/Fonts/LabelFonts.hpp"
#include "modules/localization/Parts/LanguageFiles/LocalizationFiles.hpp"
#include "modules/localization/Parts/Providers/LocalizationSettingsChecker.hpp"
#include "modules/localization/Parts/Providers/LocalizationTextFileProviderBase.hpp"
#include "modules/localization/tests/LocalizationTestSupport.hpp"

namespace localization_test {
namespace {

namespace fs = std::filesystem;
// The build has to define this macro; the key scan looks for the source folders below this path.
const fs::path kRoot = LOCALIZATION_SOURCE_ROOT;

std::map<std::string, std::string> EnglishTable() {
    auto files = LocalizationLabelFiles::Load(ContentFolder() / "LocalizationLabelFiles.json");
    EXPECT_TRUE(files) << files.error().message;
    for (const auto& file : (*files)->FilesList)
        if (file->LanguageCode() == "en")
            if (auto data = file->CreateData()) return data->LocalizationDictionary;
    // ADD_FAILURE records the failure and carries on, whereas FAIL() contains a plain return and
    // cannot be used in a function that returns a value.
    ADD_FAILURE() << "no readable English file";
    return {};
}

// Keys one source file asks for: literal keys handed to the controller or to a label's key, and
// the members of every key enumeration (a member's name is its key). A plain scan, as the whole
// tree is read on every run.
bool IsIdentifier(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The result can be the end of the text, so callers have to check the bound before they read a
// character there.
std::size_t SkipSpace(const std::string& text, std::size_t at) {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    return at;
}

// The string literal starting at `at` (after spaces), if one does.
std::optional<std::string> LiteralAt(const std::string& text, std::size_t at) {
    at = SkipSpace(text, at);
    if (at >= text.size() || text[at] != '"') return std::nullopt;
    const std::size_t end = text.find('"', at + 1);
    // An end directly after the opening quote means the empty literal, which names no key.
    if (end == std::string::npos || end == at + 1) return std::nullopt;
    return text.substr(at + 1, end - at - 1);
}

// Makes three passes over the text: calls that take a key, assignments to Key, and the members of
// LocalizationKeys. All feed one set, so a key named twice counts once.
std::set<std::string> KeysAskedFor(const std::string& source) {
    std::set<std::string> keys;
    // Calls onFound with the position just behind each whole-word match. Without the test of both
    // neighbours, "Key" would also match inside "SetKey", and "SetKey" inside "SetKeyProperty".
    auto eachWord = [&](std::string_view word, auto&& onFound) {
        for (std::size_t at = source.find(word); at != std::string::npos; at = source.find(word, at + 1)) {
            const std::size_t end = at + word.size();
            if ((at > 0 && IsIdentifier(source[at - 1])) || (end < source.size() && IsIdentifier(source[end])))
                continue;
            onFound(end);
        }
    };
    for (std::string_view call : {"GetValueByKey", "SetKeyProperty", "SetKey", "LocalizationKey"})
        eachWord(call, [&](std::size_t at) {
            at = SkipSpace(source, at);
            if (at < source.size() && source[at] == '<') at = source.find('>', at) + 1;  // explicit template arguments
            at = SkipSpace(source, at);
            // When a '<' has no matching '>', find returns npos and adding 1 wraps to 0, hence the
            // test for 0.
            if (at == 0 || at >= source.size() || source[at] != '(') return;
            // Only the first argument is read. If it is an enumerator and not a literal, nothing
            // is added here; such keys come in through the enumeration pass.
            if (auto key = LiteralAt(source, at + 1)) keys.insert(*key);
        });
    eachWord("Key", [&](std::size_t at) {
        at = SkipSpace(source, at);
        // A second '=' makes this a comparison, which asks for no key. Testing at + 1 against the
        // size keeps both reads inside the text.
        if (at + 1 >= source.size() || source[at] != '=' || source[at + 1] == '=') return;
        if (auto key = LiteralAt(source, at + 1)) keys.insert(*key);
    });
    // Gives a view into source, empty when no identifier starts at this position, so the caller
    // can compare the result without a further check.
    auto wordAt = [&](std::size_t at) {
        std::size_t end = at;
        while (end < source.size() && IsIdentifier(source[end])) ++end;
        return std::string_view(source).substr(at, end - at);
    };
    eachWord("enum", [&](std::size_t at) {
        at = SkipSpace(source, at);
        if (const auto kind = wordAt(at); kind == "class" || kind == "struct") at = SkipSpace(source, at + kind.size());
        if (wordAt(at) != "LocalizationKeys") return;
        // Whichever of the two comes first decides: a ';' before any '{' means a declaration
        // without members.
        const std::size_t open = source.find_first_of("{;", at);
        if (open == std::string::npos || source[open] != '{') return;
        const std::size_t close = source.find('}', open);
        if (close == std::string::npos) return;
        std::size_t i = open + 1;
        while (i < close) {
            i = SkipSpace(source, i);
            std::size_t j = i;
            while (j < close && IsIdentifier(source[j])) ++j;
            // j equals i when no identifier starts here, as after a trailing comma, and then
            // nothing is added.
            if (j > i) keys.insert(source.substr(i, j - i));
            // Jumping to the next comma passes over an explicit value, so "common_puzzle = 40"
            // yields just common_puzzle.
            i = source.find(',', j);
            // A comma behind the closing brace belongs to later code and not to this enumeration.
            if (i == std::string::npos || i > close) break;
            ++i;
        }
    });
    return keys;
}

std::set<std::string> KeysAskedForByShippedCode() {
    std::set<std::string> keys;
    for (const char* top : {"game", "modules", "app"}) {
        // A missing folder is passed over, because recursive_directory_iterator throws when its
        // start path does not exist.
        if (!fs::exists(kRoot / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(kRoot / top)) {
            const std::string path = entry.path().generic_string();
            // Tests name keys made up for their own purposes, so their folders are left out.
            // generic_string uses forward slashes on every platform, which the search for
            // "/tests/" relies on.
            if (!entry.is_regular_file() || path.find("/tests/") != std::string::npos) continue;
            const auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".hpp") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            // merge moves new entries across and leaves duplicates behind in the temporary set, so
            // no key is copied.
            keys.merge(KeysAskedFor(text.str()));
        }
    }
    return keys;
}

// Besides the forms that name a key, the sample holds text that must yield nothing: a comparison,
// another enumeration, a logged string and the second argument "Tournaments".
TEST(ShippedContentTest, TheKeyScannerFindsEveryWayAScreenNamesAKey) {
    const std::string source = R"src(
        enum class LocalizationKeys { common_puzzle = 40, game_screen_tutorial,
                                      about_app_version };
        title->SetText(controller.GetValueByKey("win_title"));
        auto t = LocalizationControllerBase::Instance()->GetValueByKey( "lose_title" , std::string("Tournaments"), true);
        field->SetKeyProperty("win_button");
        v2->SetKey("toast_offline");
        label->Key = "menu_play";
        GetValueByKey(LocalizationKeys::common_puzzle);
        void Show() { if (a == b) Key == "compared"; }
        enum class OtherKeys { not_a_key };
        log("not a key");
    )src";
    EXPECT_EQ(KeysAskedFor(source),
              (std::set<std::string>{"common_puzzle", "game_screen_tutorial", "about_app_version", "win_title",
                                     "lose_title", "win_button", "toast_offline", "menu_play"}));
}

TEST(ShippedContentTest, EveryKeyTheShippedScreensAskForHasAnEnglishText) {
    const auto english = EnglishTable();
    std::set<std::string> asked = KeysAskedForByShippedCode();
    // The amount formatter's texts, asked for by their constants.
    asked.insert({"um_counter_mask", "um_counter_k", "um_counter_m"});
    // EXPECT lets the loop go on, so one run lists all the missing keys.
    for (const auto& key : asked) EXPECT_TRUE(english.contains(key)) << "the English file lacks \"" << key << "\"";
}

// The start-up of the game over the shipped files: the device's languages choose, then English
// is forced; every shipped language has its font set, so nothing is reported.
TEST(ShippedContentTest, TheGameStartsInEnglishWhateverTheDevice) {
    // The cases include a device with two languages, one that reports none and one that gives a
    // script as well as a region.
    const std::vector<std::vector<Language>> devices = {
        {{"fr", "FR"}}, {{"en", "GB"}}, {{"ar", "EG"}, {"de"}}, {}, {{"zh", "TW", std::nullopt, "Hant"}}};
    for (const auto& device : devices) {
        ScopedAnalytics analytics;
        auto files = LocalizationLabelFiles::Load(ContentFolder() / "LocalizationLabelFiles.json");
        auto fonts = LabelFontsControllerSettings::Load(ContentFolder() / "LabelFontsControllerSettings.json");
        auto culture = CultureInfoConfig::Load(ContentFolder() / "CultureInfoConfig.json");
        // Stops the test here on a failed load, because all three results are dereferenced below.
        ASSERT_TRUE(files && fonts && culture);
        auto detector = std::make_shared<LanguageDetector>(std::make_shared<FixedDeviceLanguages>(device));
        auto checker = std::make_shared<LocalizationSettingsChecker>(*files, *fonts);
        auto provider = std::make_shared<LocalizationTextFileProvider>(
            detector, *files, std::make_shared<CultureInfoConfig>(*culture), checker);
        provider->Initialize();
        EXPECT_EQ(provider->GetActualCode(), "en") << "the default file when nothing closer ships";
        // The request carries a region, while the code read back below is still plain "en".
        provider->SetActualLocalization("en-US");
        LocalizationController controller(provider);
        controller.Initialize();
        EXPECT_EQ(controller.GetActual(), "en");
        EXPECT_EQ(controller.GetValueByKey("game_screen_tutorial"), "Tutorial");
        EXPECT_EQ(controller.NumberFormatter()->FormatNumber(1234567, "N0"), "1,234,567");
        EXPECT_EQ(
            FillMask(controller.GetValueByKey("um_counter_mask"), "+", "1.2", controller.GetValueByKey("um_counter_k")),
            "+1.2K");
        EXPECT_FALSE(controller.IsArabic());
        // The streamed message is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(analytics.Localization().empty()) << analytics.Localization().front().dump();
    }
}

// The in-memory English provider reads the shipped source file; a missing or broken file keeps
// what it held and says so.
TEST(ShippedContentTest, TheEnglishProviderReadsTheSourceFileAndKeepsItsTextsOnFailure) {
    EnglishTextsProvider english;
    ASSERT_TRUE(english.LoadJson(ContentFolder() / "Source/en.json"));
    std::string value;
    ASSERT_TRUE(english.TryGetValue("game_screen_submit", value));
    EXPECT_EQ(value, "Submit");
    const auto held = english.texts.size();

    // The process id in the name keeps test runs in parallel processes from writing to the same
    // file.
    const auto broken =
        std::filesystem::temp_directory_path() / ("english-provider-broken-" + std::to_string(::getpid()) + ".json");
    // The temporary stream closes at the end of this statement, so the text is written out before
    // LoadJson reads it. The array and the outer object are left open, which makes the JSON
    // invalid.
    std::ofstream(broken) << "{\"LocalizationList\": [{\"Key\": 5}";
    EXPECT_FALSE(english.LoadJson(broken));
    EXPECT_FALSE(english.LoadJson(ContentFolder() / "Source/missing.json"));
    EXPECT_EQ(english.texts.size(), held);
    std::filesystem::remove(broken);
}

TEST(ShippedContentTest, TheBinaryEnglishFileIsItsJsonSourcePacked) {
    auto source = ReadSettingsFile(ContentFolder() / "Source/en.json");
    ASSERT_TRUE(source);
    std::optional<LocalizationData> data;
    std::string error;
    ASSERT_TRUE(LocalizationTextFileUtils::TryParse(*source, false, false, data, error)) << error;
    auto shipped = ReadBinaryFile(ContentFolder() / "Binary/en.bytes");
    ASSERT_TRUE(shipped);
    // Compares byte for byte, so this fails when en.json is edited without packing it again, and
    // also when the output of Serialize changes.
    EXPECT_EQ(*shipped, LocalizationDataSerializerFacade::Serialize(*data))
        << "run localization_pack_language_file content/localization/Source/en.json "
           "content/localization/Binary/en.bytes";
}

TEST(ShippedContentTest, SettingsAreValidAndEveryLanguageHasAFullFontSet) {
    auto files = LocalizationLabelFiles::Load(ContentFolder() / "LocalizationLabelFiles.json");
    ASSERT_TRUE(files);
    auto fonts = LabelFontsControllerSettings::Load(ContentFolder() / "LabelFontsControllerSettings.json");
    ASSERT_TRUE(fonts) << fonts.error().message;
    int defaults = 0;
    for (const auto& file : (*files)->FilesList) {
        std::string error;
        EXPECT_TRUE(file->IsValid(error)) << error;
        defaults += file->IsDefault() ? 1 : 0;
        const auto codes = file->LanguageCodes();
        EXPECT_NE(std::find(codes.begin(), codes.end(), file->LanguageCode()), codes.end())
            << "selectable by its own code";
        for (const auto& code : codes) {
            std::shared_ptr<LabelFontFileMeta> meta;
            // Keeps the first entry that lists the code and ignores later ones that list it too.
            for (const auto& m : (*fonts)->Fonts)
                if (!meta && m->Lists(code)) meta = m;
            ASSERT_NE(meta, nullptr) << code;
            auto set = meta->GetFontFileReference();
            ASSERT_NE(set, nullptr) << code;
            // Walks the styles by number, so Title3Bold has to stay the last enumerator; a style
            // placed after it would not be checked.
            for (int style = 0; style <= static_cast<int>(ProjectFontStyle::Title3Bold); ++style) {
                const auto s = static_cast<ProjectFontStyle>(style);
                // An entry of the right style counts only if it also has an asset.
                EXPECT_TRUE(std::any_of(set->LabelFonts.begin(), set->LabelFonts.end(),
                                        [&](const auto& f) { return f->style == s && f->asset; }))
                    << code << " lacks " << ToString(s);
            }
        }
    }
    // Exactly one file may be the default, the one used when no language matches.
    EXPECT_EQ(defaults, 1);
}

}  // namespace
}  // namespace localization_test
