/*
 * Checks how a language file is chosen, from the device's languages at start and from an explicit
 * code later. Provider wires a fixed device through a LanguageDetector into a
 * LocalizationTextFileProvider and initializes it, after which the tests ask for the actual code
 * or for a value. Most files store a telling value under the key "k", so reading it reveals which
 * file won. A settings checker can veto a language that has no font, and unreadable files are
 * passed over in favour of the default.
 */
#include <gtest/gtest.h>

#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"
#include "modules/localization/Parts/Providers/LocalizationSettingsChecker.hpp"
#include "modules/localization/Parts/Providers/LocalizationTextFileProviderBase.hpp"
#include "modules/localization/tests/LocalizationTestSupport.hpp"

namespace localization_test {
namespace {

// Without a checker no font is required, so tests about matching need not set up fonts.
std::shared_ptr<LocalizationTextFileProvider> Provider(std::vector<Language> device,
                                                       std::shared_ptr<ILocalizationFiles> files,
                                                       std::shared_ptr<LocalizationSettingsChecker> checker = nullptr) {
    auto detector = std::make_shared<LanguageDetector>(std::make_shared<FixedDeviceLanguages>(std::move(device)));
    auto provider =
        std::make_shared<LocalizationTextFileProvider>(detector, std::move(files), nullptr, std::move(checker));
    // The starting language is chosen in this call, so callers can query the provider at once. A
    // test that wants the reports from this choice must start its capture before calling Provider.
    provider->Initialize();
    return provider;
}

TEST(SelectionTest, MatchLevelsFromClosestToLoosest) {
    struct Case {
        LocalizationLanguage file, device;
        int level;
    };
    // Lower is closer and -1 is no match. Level 1 shares code and script where the file names no
    // country, 2 shares code and country but not script, 3 is a file with just the code, and 4 has
    // the same code with a different country. An empty country is not the same as an absent one,
    // so "pt" with "" gets 3 and not 0; likewise an absent code does not match an empty one.
    const Case cases[] = {
        {Lang("pt", "br"), Lang("pt", "br"), 0},
        {Lang("zh", std::nullopt, "hant"), Lang("zh", "tw", "hant"), 1},
        {Lang("pt", "br"), Lang("pt", "br", "latn"), 2},
        {Lang("pt"), Lang("pt", "br"), 3},
        {Lang("pt", "pt"), Lang("pt", "br"), 4},
        {Lang("pt", ""), Lang("pt"), 3},
        {Lang("de"), Lang("pt", "br"), -1},
        {Lang(""), Lang(""), 0},
        {Lang("", "br"), Lang("", "br"), 0},
        {Lang(std::nullopt), Lang(""), -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocalizationFileSelector::MatchLevel(c.file, c.device), c.level)
            << c.file.ToString() << " / " << c.device.ToString();
}

TEST(SelectionTest, DeviceLanguagesChooseInTheirOrderThenTheDefault) {
    const auto de = File({Lang("de")}, "de", {{"k", "de"}});
    const auto en = File({Lang("en")}, "en", {{"k", "en"}}, true);
    const auto pt = File({Lang("pt")}, "pt", {{"k", "pt"}});
    const auto ptbr = File({Lang("pt", "br")}, "ptbr", {{"k", "ptbr"}});
    const auto es1 = File({Lang("es")}, "es", {{"k", "es1"}});
    const auto es2 = File({Lang("es")}, "es", {{"k", "es2"}});
    struct Case {
        const char* name;
        std::vector<Language> device;
        std::vector<std::shared_ptr<LocalizationTextLabelFile>> files;
        std::string value;
    };
    // In the third case pt-PT is tried first: "pt" scores 3 and "ptbr" scores 4, so "pt" wins,
    // although the second device language would match "ptbr" at level 0. In the tie both files
    // score 0 and the later one is kept.
    const Case cases[] = {
        {"first device language with a file", {{"fr"}, {"de"}}, {de, en}, "de"},
        {"country beats bare code", {{"PT", "BR"}}, {pt, ptbr}, "ptbr"},
        {"device order beats level", {{"pt", "PT"}, {"pt", "BR"}}, {pt, ptbr}, "pt"},
        {"later file wins a tie", {{"es"}}, {es1, es2}, "es2"},
        {"no match: the default", {{"ja"}}, {de, en}, "en"},
    };
    for (const Case& c : cases) {
        auto provider = Provider(c.device, Files(c.files));
        std::string value;
        EXPECT_TRUE(provider->TryGetValue("k", value)) << c.name;
        EXPECT_EQ(value, c.value) << c.name;
    }

    // By code the first of two equal files wins.
    auto provider = Provider({{"ja"}}, Files({en, es1, es2}));
    // The device asks for "ja", so the provider starts on the default "en" and the value read
    // below can only come from this switch.
    provider->SetActualLocalization("es");
    std::string value;
    provider->TryGetValue("k", value);
    EXPECT_EQ(value, "es1");
}

TEST(SelectionTest, CodesAreNormalized) {
    struct Case {
        std::string code, formatted;
        std::vector<std::string> parts;
    };
    // Codes are split at hyphen, underscore or space and lowercased, and the formatted code joins
    // no more than the first two pieces: "zh_Hant_TW" gives "zhhant" though three parts are
    // returned. An empty piece still counts, so "en--us" joins "en" with "" and loses "us".
    const Case cases[] = {
        {"en-US", "enus", {"en", "us"}},
        {"zh_Hant_TW", "zhhant", {"zh", "hant", "tw"}},
        {"EN", "en", {"en"}},
        {"en--us", "en", {"en", "", "us"}},
        {"pt BR", "ptbr", {"pt", "br"}},
        {"", "", {""}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> parts;
        EXPECT_EQ(LocalizationTextFileProviderBase::FormatLangCode(c.code, parts), c.formatted) << c.code;
        EXPECT_EQ(parts, c.parts) << c.code;
    }
}

TEST(SelectionTest, ForcedEnglishStartWhateverTheDevice) {
    const auto files =
        Files({File({Lang("de")}, "de", {{"k", "Hallo"}}), File({Lang("en")}, "en", {{"k", "Hello"}}, true)});
    auto provider = Provider({{"de", "DE"}}, files);
    EXPECT_EQ(provider->GetActualCode(), "de");
    provider->SetActualLocalization("en-US");
    EXPECT_EQ(provider->GetActualCode(), "en") << "enus matches nothing, so its first piece en is tried";
    // The controller is built on a provider already switched to English, so the value below also
    // shows that its Initialize does not go back to the device's German.
    LocalizationController controller(provider);
    controller.Initialize();
    EXPECT_EQ(controller.GetValueByKey("k"), "Hello");
}

TEST(SelectionTest, ALanguageWithoutAFontIsRefusedAndReported) {
    ScopedAnalytics analytics;
    auto files = Files(
        {File({Lang("ar")}, "ar", {{"k", "arabic"}}, false, true), File({Lang("en")}, "en", {{"k", "english"}}, true)});
    auto fonts = std::make_shared<LabelFontsControllerSettings>();
    auto latin = std::make_shared<LabelFontFileMeta>();
    latin->Languages = {"en"};
    fonts->Fonts.push_back(latin);
    auto checker = std::make_shared<LocalizationSettingsChecker>(files, fonts);

    // The device wants Arabic but the only font covers "en", so the start already sends one report
    // and falls back to the default. The two explicit switches below send one each, which makes
    // three; accepting "en" sends none.
    auto provider = Provider({{"ar"}}, files, checker);
    EXPECT_EQ(provider->GetActualCode(), "en");
    provider->SetActualLocalization("ar");
    EXPECT_EQ(provider->GetActualCode(), "en");
    provider->SetActualLocalization("xx");

    const auto reports = analytics.Localization();
    ASSERT_EQ(reports.size(), 3u);
    const nlohmann::ordered_json expected = {{"module", "localization"},
                                             {"version", "2.4.1"},
                                             {"source", "LocalizationSettingsChecker"},
                                             {"reason", "invalid_value"},
                                             {"subject", "LabelFontsControllerSettings"},
                                             {"message", "HasFontForCode ar - false. Need to fix settings"}};
    EXPECT_EQ(reports[0], expected);
    EXPECT_EQ(reports[1], expected) << "every check reports";
    EXPECT_EQ(reports[2]["message"], "HasFontForCode  - false. Need to fix settings")
        << "a code with no file is checked as absent";
    // The codes are those of the files, not of the fonts, so "ar" is listed even though it is
    // refused.
    EXPECT_EQ(checker->GetLangCodes(), (std::vector<std::string>{"ar", "en"}));
}

TEST(SelectionTest, AnUnreadableFileIsPassedOverAndNothingLoadableLeavesNoLanguage) {
    ScopedAnalytics analytics;
    // Three bytes are too few for a container, so this entry matches the device language but
    // cannot be loaded.
    auto broken = std::make_shared<LocalizationTextLabelFile>(
        std::vector{Lang("de")}, "de", TextAssetReference(std::make_shared<TextAsset>(TextAsset{"de", {1, 2, 3}})),
        false, false);
    auto provider = Provider({{"de"}}, Files({broken, File({Lang("en")}, "en", {{"k", "v"}}, true)}));
    EXPECT_EQ(provider->GetActualCode(), "en");

    auto none = Provider({{"de"}}, Files({broken}));
    // Starts as "x" so that the check below can tell that a failed lookup clears the output.
    std::string value = "x";
    EXPECT_FALSE(none->TryGetValue("k", value));
    EXPECT_EQ(value, "");
    EXPECT_FALSE(none->IsArabic());
    EXPECT_FALSE(none->GetActualCode().has_value());
}

TEST(SelectionTest, DetectorCodesFollowTheDeviceLanguages) {
    LanguageDetector detector(
        std::make_shared<FixedDeviceLanguages>(std::vector<Language>{{"zh", "TW", std::nullopt, "Hant"}, {"en"}}));
    // For one device language the script form comes first, then the country form, then the bare
    // code; "en" has neither and appears once. These codes keep the device's letter case, while
    // the languages compared below are lowercased.
    EXPECT_EQ(detector.GetLocalizationCodes(), (std::vector<std::string>{"zh_Hant", "zh_TW", "zh", "en"}));
    EXPECT_EQ(detector.GetLanguages()[0], Lang("zh", "tw", "hant"));
}

}  // namespace
}  // namespace localization_test
