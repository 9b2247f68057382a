/*
 * Drives the module's downloaded languages and fonts through a fake resources provider and checks
 * which texts the windows end up with. A test starts the controller, answers the request for the
 * language archive, then, where it matters, the one for the font set, and reads the outcome from
 * the localization facade, the analytics events and the list of invalidated files. Module texts
 * are chosen when a language matched and its fonts are ready; otherwise the game's own
 * localization stays in place. The controller, fakes and font entries are shared fixture state, so
 * whatever a start reads has to be set before it.
 */
#include <filesystem>
#include <fstream>
#include <iterator>

#include "modules/localization/Parts/Fonts/LabelFonts.hpp"
#include "modules/rateus/Localization/RateUsLocalizationConfig.hpp"
#include "modules/rateus/UI/RateUsFilteredWindow.hpp"
#include "modules/rateus/tests/RateUsUiTestSupport.hpp"

namespace rateus::testing {
namespace {

using Bytes = IRateUsResourcesProvider::Bytes;
using Placement = RateUsAnalytics::Placement;

// One entry of FilesList. The extra braces are needed: they make Languages and LocalizationList
// arrays of one object, where a pair less would give a plain object.
nlohmann::ordered_json LanguageFile(const std::string& code, const std::string& country, const std::string& title,
                                    bool isDefault = false, bool arabic = false) {
    return {{"Languages", {{{"Code", code}, {"Country", country}}}},
            {"LanguageCode", code},
            {"Text", {{"LocalizationList", {{{"Key", "rate_us_filtered_title"}, {"Value", title}}}}}},
            {"IsArabic", arabic},
            {"IsDefault", isDefault}};
}

// English (default), German and Arabic, as the service ships them.
nlohmann::ordered_json ThreeLanguages() {
    return {{"_useHindu", false},
            {"_useHijriCalendar", false},
            {"FilesList",
             {LanguageFile("en", "us", "Do you like it?", true), LanguageFile("de", "de", "Gefällt es dir?"),
              LanguageFile("ar", "sa", "هل أعجبتك؟", false, true)}}};
}

Bytes Archive(const nlohmann::ordered_json& config) {
    auto packed = RateUsLocalizationConfig::PackArchive("rate_us_loc", config);
    EXPECT_TRUE(packed) << packed.error().message;
    return packed ? *packed : Bytes{};
}

Bytes ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class Downloads : public RateUsUiFixture {
protected:
    static constexpr const char* kFonts = "rateus/fonts/main";

    // A font set of one style, written as the service would have cached it.
    std::string FontSetFile(const std::string& name = "fonts.bytes") {
        // The settings name the face without its extension, the packed entry with it. Just one
        // style is listed, which lets a test look up a second one and get null.
        const std::filesystem::path faces = std::filesystem::path(RATEUS_CONTENT_DIR) / "fonts";
        auto packed = localization::FontArchive::Pack(
            "rate_us_fonts", {{"DejaVuSans.ttf", ReadFile(faces / "DejaVuSans.ttf")}},
            R"({"LabelFonts":[{"Style":"BodyDefault","Font":"DejaVuSans","FontSize":34}]})");
        EXPECT_TRUE(packed) << packed.error().message;
        const auto path = root / name;
        // The temporary stream closes at the end of this statement, so the file is complete on
        // disk before its path is handed out.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(packed->data()), static_cast<std::streamsize>(packed->size()));
        return path.string();
    }

    // The controller started; its language archive still waits for an answer.
    RateUsController& Started(std::vector<std::string> deviceCodes = {"de-DE", "en-US"}) {
        languages->codes = std::move(deviceCodes);
        *fontsSettings = RateUsFontsSettings(fontEntries);
        return Controller(R"({"rate_us_impression":"1","rate_us_custom_ui":2})");
    }
    // Languages served by the set, then its id. A test that changes this has to do so before
    // calling Started, which copies it into the settings.
    std::vector<RateUsLabelFontFileMeta> fontEntries = {{{"en", "de", "ar"}, kFonts}};

    RateUsLocalizationFacade& Facade() { return *controller->LocalizationFacade(); }
    // Selection is run first because it depends on what has arrived by now, so the call can change
    // the current controller. The null check keeps two missing controllers from comparing equal
    // and passing as module texts.
    bool UsesModuleTexts() {
        Facade().SelectLocalizationController();
        return Facade().CurrentController() && Facade().CurrentController() == Facade().ModuleController();
    }
};

TEST_F(Downloads, ALanguageArchiveThatCannotBeUsedLeavesTheGamesTexts) {
    struct Case {
        const char* name;
        std::optional<Bytes> answer;  // none: the download fails
        const char* event;
        const char* message;
        bool invalidated;
    };
    const nlohmann::ordered_json noTable = {{"FilesList", nlohmann::ordered_json::array()}};
    Bytes otherArchive = Archive(noTable);
    // An archive whose one settings entry is of another type.
    auto wrongType = localization::FontArchive::Pack("other", {}, R"({"LabelFonts":[]})");
    ASSERT_TRUE(wrongType);
    nlohmann::ordered_json badFile = ThreeLanguages();
    // Index 1 is the German file. English and Arabic stay whole, yet the archive is expected to be
    // refused as a unit: one incomplete file is enough.
    badFile["FilesList"][1].erase("Text");
    const std::vector<Case> cases = {
        {"not downloaded", std::nullopt, "download_error", "Failed to download RateUs localization file", false},
        {"empty bytes", Bytes{}, "game_handled_exception", "Failed to read RateUs localization file rate_us_loc", true},
        {"not an archive", Bytes{1, 2, 3, 4, 5}, "game_handled_exception",
         "Failed to read RateUs localization file rate_us_loc", true},
        {"no table in the archive", *wrongType, "game_handled_exception",
         "Failed to read RateUs localization file rate_us_loc", true},
        {"a file without its texts", Archive(badFile), "game_handled_exception",
         "Failed to read RateUs localization file rate_us_loc", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new provider per case starts with no pending requests and nothing invalidated; it has
        // to be in place before the start that uses it.
        resources = std::make_shared<RateUsFakeResources>();
        Started();
        analytics->events.clear();
        ASSERT_TRUE(resources->AnswerBytes("rate_us_loc", c.answer));
        ASSERT_EQ(analytics->events.size(), 1u);
        const auto& event = analytics->events.front();
        EXPECT_EQ(event.id, c.event);
        EXPECT_EQ(event.params.value("module", ""), "com.quorvanta.rateus");
        EXPECT_EQ(event.params.value("source", ""), "rate_us_loc");
        EXPECT_EQ(event.params.value("reason", ""), c.invalidated ? "read_exception" : "download_error");
        EXPECT_EQ(event.params.value("message", ""), c.message);
        // Invalidation is for a file that arrived and could not be read; a failed download has no
        // file to drop.
        EXPECT_EQ(resources->invalidated,
                  c.invalidated ? std::vector<std::string>{"rate_us_loc"} : std::vector<std::string>{});
        EXPECT_FALSE(Facade().IsModuleLocalizationInitialized());
        // This call also runs the selection, so the two checks after it see the controllers chosen
        // after the failure.
        EXPECT_FALSE(UsesModuleTexts());
        EXPECT_EQ(Facade().CurrentController(), localizationController);
        EXPECT_EQ(Facade().CurrentFontsController(), fonts);
        controller.reset();
    }
}

TEST_F(Downloads, TheModuleLanguageComesFromThePreferredCodeThenTheDevice) {
    struct Case {
        std::vector<std::string> device;
        std::string preferred;
        std::optional<std::string> chosen;  // none: no module language
    };
    // A device list is walked in order: fr-FR has no file, so en-US gives en. The part after the
    // separator does not have to match, nor does the separator matter: en_GB finds the en/us file.
    // A preferred code with a file wins even when the device does not list it. The IsDefault mark
    // on English is no fallback, since ja-JP and ko end with no module language.
    const std::vector<Case> cases = {
        {{"de-DE", "en-US"}, "", "de"},
        {{"fr-FR", "en-US"}, "", "en"},
        {{"de-DE"}, "fr", "de"},  // no French file: the device decides
        {{"de-DE"}, "ar", "ar"},
        {{"en_GB"}, "", "en"},
        {{"ja-JP", "ko"}, "", std::nullopt},
        {{}, "", std::nullopt},
        {{"", ""}, "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.device) + " preferred " + c.preferred);
        resources = std::make_shared<RateUsFakeResources>();
        Started(c.device);
        // Kept in the record before the texts arrive, and read when they do; empty clears it.
        Facade().SetPreferredLanguage(c.preferred);
        ASSERT_TRUE(resources->AnswerBytes("rate_us_loc", Archive(ThreeLanguages())));
        ASSERT_TRUE(Facade().IsModuleLocalizationInitialized());
        EXPECT_EQ(Facade().ModuleHasSuchLanguage(), c.chosen.has_value());
        if (c.chosen) {
            EXPECT_EQ(Facade().ModuleController()->GetActual(), c.chosen);
        } else {
            EXPECT_FALSE(UsesModuleTexts());
        }
        controller.reset();
    }
}

TEST_F(Downloads, AFontSetThatArrivesLateServesTheNextWindow) {
    Started();
    ASSERT_TRUE(resources->AnswerBytes("rate_us_loc", Archive(ThreeLanguages())));
    // The set is not cached: its download starts and the first window speaks the game's texts.
    ASSERT_EQ(resources->pathRequests.size(), 1u);
    EXPECT_EQ(resources->pathRequests.front().id, kFonts);
    EXPECT_FALSE(Facade().ModuleFontsController()->IsFontReady());
    Win();
    ASSERT_TRUE(controller->ShowRateDialog(Placement::core));
    Frames(2);
    auto* view = manager->GetView<RateUsFilteredWindowView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Title->Text()->text(), "Do you like the game?");
    EXPECT_EQ(Facade().CurrentController(), localizationController);
    // The window is closed and given its frames first, so the view fetched later is from the
    // second showing, with its own choice of texts.
    manager->Back(nullptr);
    Frames(2);

    ASSERT_EQ(resources->AnswerPath(kFonts, FontSetFile()), 1);
    EXPECT_TRUE(Facade().ModuleFontsController()->IsFontReady());
    ASSERT_NE(Facade().ModuleFontsController()->GetFont(localization::ProjectFontStyle::BodyDefault), nullptr);
    EXPECT_EQ(Facade().ModuleFontsController()->GetFont(localization::ProjectFontStyle::Title1Bold), nullptr);
    // The impression list holds just the count 1, already used by the first window, so this
    // showing is forced past the schedule.
    ASSERT_TRUE(controller->ShowRateDialogForced(Placement::core));
    Frames(2);
    view = manager->GetView<RateUsFilteredWindowView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Title->Text()->text(), "Gefällt es dir?");
    EXPECT_EQ(Facade().LocalizationListener()->GetLanguageCode(), "de");
}

TEST_F(Downloads, AFontSetThatFailsLeavesTheGamesTexts) {
    struct Case {
        const char* name;
        bool downloads;  // else the download fails
        const char* event;
        std::string message;
    };
    const std::string broken = (root / "broken.bytes").string();
    const std::vector<Case> cases = {
        {"not downloaded", false, "download_error", std::string("Failed to download RateUs font file ") + kFonts},
        {"not a font set", true, "game_handled_exception", "Failed to read RateUs font file from " + broken},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resources = std::make_shared<RateUsFakeResources>();
        Started();
        ASSERT_TRUE(resources->AnswerBytes("rate_us_loc", Archive(ThreeLanguages())));
        analytics->events.clear();
        std::ofstream(broken) << "not an archive";
        ASSERT_EQ(resources->AnswerPath(kFonts, c.downloads ? broken : std::string()), 1);
        ASSERT_EQ(analytics->events.size(), 1u);
        EXPECT_EQ(analytics->events.front().id, c.event);
        // The source is the file's path when reading failed and the set's id when nothing came
        // down; the invalidated entry below is named by the id, not the path.
        EXPECT_EQ(analytics->events.front().params.value("source", ""), c.downloads ? broken : kFonts);
        EXPECT_EQ(analytics->events.front().params.value("message", ""), c.message);
        EXPECT_EQ(resources->invalidated, c.downloads ? std::vector<std::string>{kFonts} : std::vector<std::string>{});
        EXPECT_FALSE(Facade().ModuleFontsController()->IsFontReady());
        // The languages were read without trouble here; missing fonts alone are enough to keep the
        // game's texts.
        EXPECT_FALSE(UsesModuleTexts());
        controller.reset();
    }
}

TEST_F(Downloads, LanguagesOfOneFontSetShareItsLoadedArchive) {
    // Cached before the start, the set is ready as soon as a language is known, with no path
    // answer needed.
    resources->cached[kFonts] = FontSetFile();
    Started();
    ASSERT_TRUE(resources->AnswerBytes("rate_us_loc", Archive(ThreeLanguages())));
    auto& fontsController = *Facade().ModuleFontsController();
    ASSERT_TRUE(fontsController.IsFontReady());
    const auto set = fontsController.CurrentFontFile();
    int updates = 0;
    base::ScopedConnection counted = fontsController.FontsUpdated.Connect([&] { ++updates; });
    // German to English stays within one font entry, so the loaded file must be the same one and
    // no FontsUpdated may fire: a reload would raise the count.
    Facade().SetPreferredLanguage("en");
    EXPECT_EQ(Facade().ModuleController()->GetActual(), std::optional<std::string>("en"));
    EXPECT_EQ(fontsController.CurrentFontFile(), set);
    EXPECT_EQ(updates, 0);
    EXPECT_TRUE(UsesModuleTexts());

    // A language outside every entry has no fonts: the windows fall back to the game's texts.
    fontEntries = {{{"de"}, kFonts}};
    controller.reset();
    Started();
    // The en preference set above is kept in the record and outlives the controller. Without
    // clearing it, English would be picked again and the German check below would fail.
    Facade().ResetPreferredLanguage();
    ASSERT_TRUE(resources->AnswerBytes("rate_us_loc", Archive(ThreeLanguages())));
    ASSERT_TRUE(UsesModuleTexts());
    Facade().SetPreferredLanguage("en");
    EXPECT_FALSE(Facade().ModuleFontsController()->IsFontReady());
    EXPECT_FALSE(UsesModuleTexts());
}

}  // namespace
}  // namespace rateus::testing

namespace rateus::testing {
namespace {

// The archive and font set the loopback service ships, read as the game reads them, on an Arabic
// device: the star window speaks the downloaded Arabic, mirrored.
TEST_F(Downloads, TheShippedArchiveInArabic) {
    const std::filesystem::path cdn = std::filesystem::path(RATEUS_CONTENT_DIR) / "server" / "cdn" / "rateus";
    resources->cached[kFonts] = (cdn / "fonts" / "main.bytes").string();
    engine::HeadlessBackend backend;
    MakeScreen(1080, 1920, false);
    backend.EnableOffscreenRendering();
    Started({"ar-SA", "en-US"});
    ASSERT_TRUE(resources->AnswerBytes("rate_us_loc", ReadFile(cdn / "rate_us_loc.bytes")));
    ASSERT_TRUE(Facade().ModuleFontsController()->IsFontReady());
    EXPECT_NE(Facade().ModuleFontsController()->GetFont(localization::ProjectFontStyle::Title2Bold), nullptr);
    Win();
    ASSERT_TRUE(controller->ShowRateDialog(Placement::core));
    backend.Run(40);
    auto* view = manager->GetView<RateUsFilteredWindowView>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(Facade().LocalizationListener()->IsArabic());
    EXPECT_EQ(Facade().ModuleController()->GetValueByKey("rate_us_filtered_title"), "هل أعجبتك اللعبة؟");
    // Shaped into presentation forms for drawing: not the game's English, not plain letters.
    const std::string& title = view->Title->Text()->text();
    ASSERT_FALSE(title.empty());
    EXPECT_NE(title, "Do you like the game?");
    // The high bit tells a UTF-8 multibyte character from ASCII: 'D' is 0x44 and gives 0, while
    // Arabic letters and their presentation forms start with a byte above 0x80. The title was
    // checked for being empty first, as front() needs a character.
    EXPECT_NE(static_cast<unsigned char>(title.front()) & 0x80, 0);
    auto saved =
        backend.SaveScreenshot(std::filesystem::path(RATEUS_TEST_OUTPUT) / "rate-us-filtered-ar-1080x1920.png");
    ASSERT_TRUE(saved) << saved.error().message;
}

}  // namespace
}  // namespace rateus::testing
