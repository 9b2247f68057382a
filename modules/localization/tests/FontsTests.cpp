/*
 * Checks which font set serves a language and how downloaded font archives are read. The fixture
 * joins a text provider, a language controller and a fonts controller over a fake resource cache.
 * A test switches the language on the controller; the fonts controller then picks the matching
 * set, may request a download, and announces the result, which the fixture counts. A download ends
 * only when a test says so, so the state before and after its arrival can be checked separately.
 * The archive tests at the end call the packer and parser directly and need no controllers.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "modules/core/Crypto/Base64.hpp"
#include "modules/localization/Extensions/SettingsFile.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"
#include "modules/localization/Parts/Fonts/LabelFonts.hpp"
#include "modules/localization/Parts/Providers/LocalizationTextFileProviderBase.hpp"
#include "modules/localization/tests/LocalizationTestSupport.hpp"

namespace localization_test {
namespace {

namespace fs = std::filesystem;
const fs::path kFixtures = fs::path(LOCALIZATION_SOURCE_ROOT) / "modules/localization/tests/fixtures";
// Read from the system's installed fonts, not from the fixtures, so the tests that build archives
// need the font at exactly this path.
const fs::path kArabicBold = "/usr/share/fonts/truetype/noto/NotoSansArabic-Bold.ttf";

// An empty TEST_OUTPUT_DIR counts as unset. With TEST_OUTPUT_DIR=/tmp/out the folder is
// /tmp/out/fonts; without it, the fonts folder under the build's output directory. The folder is
// created on demand, and one that already exists is fine.
fs::path OutputFolder() {
    fs::path folder = fs::path(LOCALIZATION_TEST_OUTPUT_DIR) / "fonts";
    if (const char* given = std::getenv("TEST_OUTPUT_DIR"); given && *given) folder = fs::path(given) / "fonts";
    fs::create_directories(folder);
    return folder;
}

fs::path WriteFile(const std::string& name, const std::string& text) {
    const fs::path path = OutputFolder() / name;
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete when its path is returned. Truncation lets a test write the same name
    // twice.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    return path;
}

// A downloaded font set holding the Arabic bold face as its body font.
std::string ArchiveText() {
    auto bytes = ReadBinaryFile(kArabicBold);
    EXPECT_TRUE(bytes) << bytes.error().message;
    return nlohmann::json{{"LabelFonts",
                           {{{"Style", "BodyDefault"},
                             {"Name", "DownloadedArabic"},
                             {"FontData", core::Base64::Encode(*bytes)},
                             {"FontSize", 44}}}}}
        .dump();
}

// The asset service's cache as the fonts see it: cached files by id, and the requests made.
class FakeResources : public IResourcesProvider {
public:
    bool IsResourceCached(const std::string& id) override { return cached.contains(id); }
    // On a miss the caller's path is left untouched, so only the return value says whether it may
    // be used.
    bool GetResourcePath(const std::string& id, std::string& path) override {
        auto it = cached.find(id);
        if (it == cached.end()) return false;
        path = it->second;
        return true;
    }
    // Nothing is answered here. The callbacks are stored until Finish runs one of them, which lets
    // a test change the language while a download is still open. The third callback is ignored.
    void GetResourcePathAsync(const std::string& id, std::function<void(const std::string&)> onSuccess,
                              std::function<void()> onFailed, std::function<void(const std::string&)>,
                              int priority) override {
        requests.push_back({id, priority, std::move(onSuccess), std::move(onFailed)});
    }
    // Dropping the entry as well as noting the id makes the next cache lookup miss, as it would
    // after a real removal.
    void InvalidateResource(const std::string& id) override {
        invalidated.push_back(id);
        cached.erase(id);
    }
    // The download of the latest request for `id` ends.
    void Finish(const std::string& id, const std::optional<fs::path>& file) {
        // Searched from the newest request back, because requests stay in the list after they end
        // and the same id can be asked for twice.
        for (auto it = requests.rbegin(); it != requests.rend(); ++it)
            if (it->id == id) {
                if (file) {
                    // The cache is filled before the callback runs, so a callback that looks the
                    // id up again already finds the file.
                    cached[id] = file->string();
                    it->onSuccess(file->string());
                } else {
                    it->onFailed();
                }
                // Leaving at once matters: a callback may add a request, and a grown vector would
                // invalidate the iterator.
                return;
            }
        ADD_FAILURE() << "no request for " << id;
    }

    struct Request {
        std::string id;
        int priority;
        std::function<void(const std::string&)> onSuccess;
        std::function<void()> onFailed;
    };
    std::map<std::string, std::string> cached;
    std::vector<Request> requests;
    std::vector<std::string> invalidated;
};

// English and German share the shipped Latin set; Arabic has a downloadable set with a shipped
// stand-in; Japanese has no set at all.
class FontsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The device reports no languages, so the starting language does not depend on the machine
        // that runs the tests.
        auto detector =
            std::make_shared<LanguageDetector>(std::make_shared<FixedDeviceLanguages>(std::vector<Language>{}));
        provider = std::make_shared<LocalizationTextFileProvider>(
            detector,
            Files({File({Lang("en")}, "en", {{"k", "v"}}, true), File({Lang("de")}, "de", {{"k", "v"}}),
                   File({Lang("ar")}, "ar", {{"k", "v"}}, false, true), File({Lang("ja")}, "ja", {{"k", "v"}})}),
            nullptr, nullptr);
        provider->Initialize();
        controller = std::make_unique<LocalizationController>(provider);
        controller->Initialize();

        settings = std::make_shared<LabelFontsControllerSettings>();
        latin = std::make_shared<LabelFontFileMeta>();
        // One entry for two languages: a switch between English and German keeps the same set
        // object, which the first test relies on.
        latin->Languages = {"en", "de"};
        latin->FontFileReference = "localization/Fonts/LatinFontSet.json";
        arabic = std::make_shared<LabelFontFileMeta>();
        arabic->Languages = {"ar"};
        arabic->FontFileReference = kFixtures / "ArabicFontSet.json";
        arabic->isDynamic = false;
        arabic->QgasLink = "fonts_ar";
        settings->Fonts = {latin, arabic};
        resources = std::make_shared<FakeResources>();
        fonts =
            std::make_unique<LabelFontsController>(controller.get(), settings, LabelFontsControllerSetup{resources});
        // Subscribed before any test calls Initialize, so the very first announcement is counted
        // too.
        updates = fonts->FontsUpdated.Add([this] { ++updated; });
    }

    // Gives a readable placeholder when the style has no font or the font has no asset, so a
    // failed comparison prints a name instead of dereferencing null.
    std::string BodyFontName() const {
        auto font = fonts->GetFont(ProjectFontStyle::BodyDefault);
        return font && font->Asset() ? font->Asset()->name() : std::string("(none)");
    }

    // The order of the members matters. They are destroyed from the last to the first, so the
    // event token goes before the fonts controller, and the fonts controller before the language
    // controller it holds by raw pointer.
    std::shared_ptr<LocalizationTextFileProvider> provider;
    std::unique_ptr<LocalizationController> controller;
    std::shared_ptr<LabelFontsControllerSettings> settings;
    std::shared_ptr<LabelFontFileMeta> latin, arabic;
    std::shared_ptr<FakeResources> resources;
    std::unique_ptr<LabelFontsController> fonts;
    base::EventToken updates;
    int updated = 0;
};

// The count of announcements is the measure here: 1 after the start, still 1 for German, and 2 for
// Japanese, where the current set becomes null and every lookup for the body style gives null.
TEST_F(FontsTest, SetsChangeOnlyWithTheirEntryAndEveryStyleComesFromTheCurrentSet) {
    fonts->Initialize();
    EXPECT_EQ(LabelFontsControllerBase::Instance(), fonts.get());
    EXPECT_EQ(updated, 1) << "the first step always runs through";
    EXPECT_EQ(fonts->CurrentMeta(), latin);
    EXPECT_EQ(BodyFontName(), "DejaVuSans");

    controller->SetLanguage("de");
    EXPECT_EQ(updated, 1) << "German is served by the same set";

    controller->SetLanguage("ja");
    EXPECT_EQ(updated, 2) << "no set is still announced";
    EXPECT_EQ(fonts->CurrentMeta(), nullptr);
    EXPECT_EQ(fonts->GetFont(ProjectFontStyle::BodyDefault), nullptr);
    EXPECT_TRUE(resources->requests.empty()) << "shipped sets need no download";
}

TEST_F(FontsTest, ADownloadableSetServesItsShippedStandInUntilItArrivesAndIsUnloadedOnTheWayOut) {
    fonts->Initialize();
    controller->SetLanguage("ar");
    EXPECT_EQ(updated, 2);
    EXPECT_EQ(BodyFontName(), "NotoSansArabic-Regular") << "the shipped stand-in at once";
    EXPECT_EQ(fonts->GetFont(ProjectFontStyle::CalloutDefault), nullptr) << "a style the set lacks";
    // Fatal on purpose, since the next lines index the first request.
    ASSERT_EQ(resources->requests.size(), 1u);
    EXPECT_EQ(resources->requests[0].id, "fonts_ar");
    EXPECT_EQ(resources->requests[0].priority, 0);

    resources->Finish("fonts_ar", WriteFile("fonts_ar.json", ArchiveText()));
    EXPECT_EQ(updated, 3) << "the arrival is announced";
    EXPECT_EQ(BodyFontName(), "DownloadedArabic");
    EXPECT_EQ(fonts->GetFont(ProjectFontStyle::BodyDefault)->FontSize(), 44);
    EXPECT_TRUE(fonts->Provider().External().HasLoaded(arabic));

    controller->SetLanguage("en");
    EXPECT_FALSE(fonts->Provider().External().HasLoaded(arabic))
        << "the old set's archive goes before the next set is chosen";
    EXPECT_EQ(BodyFontName(), "DejaVuSans");

    // A download that ends after its language has gone changes nothing.
    resources->cached.clear();
    // The cache has just been emptied, so Arabic is once more a set that still has to be
    // downloaded when the language moves on to English.
    controller->SetLanguage("ar");
    controller->SetLanguage("en");
    // Taken after both switches, so their own announcements are not mistaken for one caused by the
    // late download.
    const int before = updated;
    resources->Finish("fonts_ar", WriteFile("fonts_ar.json", ArchiveText()));
    EXPECT_EQ(updated, before);
    EXPECT_EQ(BodyFontName(), "DejaVuSans");
}

TEST_F(FontsTest, AFailedDownloadKeepsTheStandIn) {
    fonts->Initialize();
    controller->SetLanguage("ar");
    resources->Finish("fonts_ar", std::nullopt);
    // The count stays at the 2 reached by the switch to Arabic: a failed download is not
    // announced, as the fonts in use have not changed.
    EXPECT_EQ(updated, 2);
    EXPECT_EQ(BodyFontName(), "NotoSansArabic-Regular");
}

TEST_F(FontsTest, ABrokenCachedArchiveIsDroppedReportedAndAnswersNoFont) {
    ScopedAnalytics analytics;
    // The file is in the cache before the controller starts, so the switch to Arabic reads it
    // without any call to Finish. It is valid JSON with a known style, but its data holds no font.
    resources->cached["fonts_ar"] =
        WriteFile("broken_ar.json", R"({"LabelFonts":[{"Style":"BodyDefault","FontData":"AAAA"}]})").string();
    fonts->Initialize();
    controller->SetLanguage("ar");
    EXPECT_EQ(resources->invalidated, std::vector<std::string>{"fonts_ar"}) << "fetched again next time";
    EXPECT_EQ(fonts->GetFont(ProjectFontStyle::BodyDefault), nullptr)
        << "the stand-in is not used for a broken archive";
    const auto reports = analytics.Localization();
    ASSERT_EQ(reports.size(), 1u);
    // An ordered_json compares its keys in order, so this also fixes the order in which the
    // report's fields are written.
    const nlohmann::ordered_json expected = {{"module", "localization"},
                                             {"version", "2.4.1"},
                                             {"source", "LabelFontsProviderExternal"},
                                             {"reason", "parse_error"},
                                             {"subject", "Can't parse font bundle with QGAS id: fonts_ar"}};
    EXPECT_EQ(reports[0], expected);
}

TEST(FontArchiveTest, HostileArchivesAreRefusedWithAnError) {
    const std::string font = core::Base64::Encode(*ReadBinaryFile(kArabicBold));
    nlohmann::json tooMany = {{"LabelFonts", nlohmann::json::array()}};
    // The loop runs up to and including MaxFonts, which gives one entry more than the limit.
    for (std::size_t i = 0; i <= FontArchive::MaxFonts; ++i)
        tooMany["LabelFonts"].push_back({{"Style", "BodyDefault"}, {"FontData", "AAAA"}});
    struct Case {
        const char* name;
        std::string text;
    };
    // The table goes from text that is no archive at all, through wrong structure, to single bad
    // values around a font that is itself good. The truncated font keeps 4000 Base64 characters, a
    // multiple of 4, so it still decodes, to 3000 bytes; the fault is in the font and not in its
    // encoding.
    const Case cases[] = {
        {"empty", ""},
        {"not JSON", "\x89PNG garbage"},
        {"no list", R"({"Fonts":[]})"},
        {"list not an array", R"({"LabelFonts":{"Style":"BodyDefault"}})"},
        {"empty list", R"({"LabelFonts":[]})"},
        {"unknown style", R"({"LabelFonts":[{"Style":"Huge","FontData":")" + font + R"("}]})"},
        {"no font data", R"({"LabelFonts":[{"Style":"BodyDefault"}]})"},
        {"bad base64", R"({"LabelFonts":[{"Style":"BodyDefault","FontData":"@@@"}]})"},
        {"not a font", R"({"LabelFonts":[{"Style":"BodyDefault","FontData":"AAAAAAAA"}]})"},
        {"truncated font", R"({"LabelFonts":[{"Style":"BodyDefault","FontData":")" + font.substr(0, 4000) + R"("}]})"},
        {"wrong types", R"({"LabelFonts":[{"Style":7,"FontData":[1]}]})"},
        {"too many fonts", tooMany.dump()},
        {"too large", std::string(FontArchive::MaxArchiveBytes + 1, ' ')},
        // 2^32 + 50 and 2^32 + 2: what the low 32 bits would read as is a fine metric.
        {"size past an int",
         R"({"LabelFonts":[{"Style":"BodyDefault","FontData":")" + font + R"(","FontSize":4294967346}]})"},
        {"padding past an int",
         R"({"LabelFonts":[{"Style":"BodyDefault","FontData":")" + font + R"(","Padding":4294967298}]})"},
        {"fractional size", R"({"LabelFonts":[{"Style":"BodyDefault","FontData":")" + font + R"(","FontSize":50.5}]})"},
        // Past float's range: an infinite spacing, were it read.
        {"line space past a float",
         R"({"LabelFonts":[{"Style":"BodyDefault","FontData":")" + font + R"(","LineSpace":1e39}]})"},
        {"char space past a float",
         R"({"LabelFonts":[{"Style":"BodyDefault","FontData":")" + font + R"(","CharSpace":-1e39}]})"},
        {"char space no number",
         R"({"LabelFonts":[{"Style":"BodyDefault","FontData":")" + font + R"(","CharSpace":"1"}]})"},
    };
    for (const Case& c : cases) {
        auto parsed = FontArchive::Parse(c.text);
        EXPECT_FALSE(parsed) << c.name;
        // The error may only be read when parsing has failed, hence the check around the message
        // test.
        if (!parsed) { EXPECT_FALSE(parsed.error().message.empty()) << c.name; }
    }
    // The counterpart to the table: the same font data with a known style and a whole-number size
    // is accepted, so the refusals above are not caused by the font.
    auto good =
        FontArchive::Parse(R"({"LabelFonts":[{"Style":"Title1Bold","FontData":")" + font + R"(","FontSize":50}]})");
    ASSERT_TRUE(good) << good.error().message;
    EXPECT_EQ((*good)->LabelFonts.at(0)->style, ProjectFontStyle::Title1Bold);
    EXPECT_EQ((*good)->LabelFonts.at(0)->asset->name(), "Title1Bold") << "an unnamed face takes its style's name";
}

// Downloaded sets come as asset archives: TrueType entries and a "LabelFontFile" entry naming them.
TEST(FontArchiveTest, AnAssetArchiveSetLoadsItsFacesOnceAndHostileOnesAreRefused) {
    const auto regular = ReadBinaryFile(kArabicBold);
    ASSERT_TRUE(regular) << regular.error().message;
    // Both faces hold the same bytes and differ only in file name. The entry refers to them by
    // that name without its extension.
    const std::vector<FontArchive::File> faces = {{"Arabic.ttf", *regular}, {"ArabicBold.ttf", *regular}};
    const std::string twoStyles =
        R"({"LabelFonts":[{"Style":"BodyDefault","Font":"Arabic","Bold":"ArabicBold","FontSize":44},)"
        R"({"Style":"Title1Bold","Font":"Arabic","Bold":"ArabicBold","FontSize":60}]})";
    auto packed = FontArchive::Pack("arabic_fonts", faces, twoStyles);
    ASSERT_TRUE(packed) << packed.error().message;
    EXPECT_EQ(FontArchive::Pack("arabic_fonts", faces, twoStyles).value(), *packed) << "the same bytes every run";
    // The same Parse takes JSON text and packed archives and tells them apart by content. The view
    // points into the packed bytes, which have to stay alive during the call.
    auto set = FontArchive::Parse(std::string_view(reinterpret_cast<const char*>(packed->data()), packed->size()));
    ASSERT_TRUE(set) << set.error().message;
    EXPECT_EQ((*set)->name, "arabic_fonts");
    ASSERT_EQ((*set)->LabelFonts.size(), 2u);
    EXPECT_EQ((*set)->LabelFonts[0]->fontSize, 44);
    EXPECT_EQ((*set)->LabelFonts[1]->style, ProjectFontStyle::Title1Bold);
    EXPECT_EQ((*set)->LabelFonts[0]->asset->name(), "Arabic");
    // Compares the assets themselves and not their names, so two separately loaded copies of the
    // face would fail here.
    EXPECT_EQ((*set)->LabelFonts[0]->asset, (*set)->LabelFonts[1]->asset) << "one face for both styles";

    struct Case {
        const char* name;
        std::vector<FontArchive::File> files;
        std::string entry;
    };
    // Each entry has a LabelFonts key, which is enough for Pack to accept it. The refusal must
    // therefore come from Parse, when it looks for the faces, styles and font data.
    const Case cases[] = {
        {"no faces", {}, R"({"LabelFonts":[{"Style":"BodyDefault","Font":"Arabic"}]})"},
        {"a face that is no font file",
         {{"Arabic.txt", *regular}},
         R"({"LabelFonts":[{"Style":"BodyDefault","Font":"Arabic"}]})"},
        {"a missing bold face", faces, R"({"LabelFonts":[{"Style":"BodyDefault","Font":"Arabic","Bold":"None"}]})"},
        {"broken font bytes",
         {{"Arabic.ttf", std::vector<std::uint8_t>(64, 7)}},
         R"({"LabelFonts":[{"Style":"BodyDefault","Font":"Arabic"}]})"},
        {"an empty list", faces, R"({"LabelFonts":[]})"},
        {"an unknown style", faces, R"({"LabelFonts":[{"Style":"Huge","Font":"Arabic"}]})"},
        {"a face named by a number", faces, R"({"LabelFonts":[{"Style":"BodyDefault","Font":7}]})"},
    };
    for (const Case& c : cases) {
        auto bytes = FontArchive::Pack("bad", c.files, c.entry);
        ASSERT_TRUE(bytes) << c.name;
        auto parsed = FontArchive::Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
        EXPECT_FALSE(parsed) << c.name;
        if (!parsed) { EXPECT_FALSE(parsed.error().message.empty()) << c.name; }
    }
    // A package cut short, and one without its set's entry.
    std::string cut(reinterpret_cast<const char*>(packed->data()), packed->size() / 2);
    // The copy holds only the first half of the package, like a download that stopped early.
    EXPECT_FALSE(FontArchive::Parse(cut));
    EXPECT_FALSE(FontArchive::Pack("bad", faces, R"({"Fonts":[]})")) << "an entry without LabelFonts is not packed";
}

}  // namespace
}  // namespace localization_test
