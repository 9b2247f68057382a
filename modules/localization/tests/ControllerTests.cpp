/*
 * Runs the controller over language files built in memory and checks lookup order, registration of
 * extra providers, language switching and number formatting. The fixture's Start builds a
 * detector, initializes the main provider and hands it to the controller; the tests then act
 * through the controller and read the results back. The order in Start matters: the change handler
 * is added before the controller is initialized, because that step already announces the first
 * language and the tests count it.
 */
#include <gtest/gtest.h>

#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"
#include "modules/localization/LocalizationController/LocalizationListener.hpp"
#include "modules/localization/Parts/Providers/LocalizationTextFileProviderBase.hpp"
#include "modules/localization/tests/LocalizationTestSupport.hpp"

namespace localization_test {
namespace {

// "title" and "both" differ between the two files, so a lookup shows which language answered. Only
// "en", the default file, has the key with an empty text.
std::shared_ptr<ILocalizationFiles> TwoLanguages() {
    return Files({File({Lang("en")}, "en", {{"title", "Title"}, {"empty", ""}, {"both", "main"}}, true),
                  File({Lang("de")}, "de", {{"title", "Titel"}, {"both", "haupt"}})});
}

// Returns a provider already initialized with the given code. Both of its languages carry the same
// items, so a switch to "de" changes its code but not its texts.
std::shared_ptr<AdditionalLocalizationTextFileProvider> Extra(std::string group, std::string name, int priority,
                                                              const Items& items, const std::string& code = "en") {
    auto provider = std::make_shared<AdditionalLocalizationTextFileProvider>(
        group, name, Files({File({Lang("en")}, "en", items, true), File({Lang("de")}, "de", items)}), priority);
    provider->Initialize(code);
    return provider;
}

enum class ScreenKeys { title, both };
// Has to stay in the namespace of ScreenKeys, because library code declared earlier can find it
// only through argument-dependent lookup.
std::string_view LocalizationKeyName(ScreenKeys key) { return key == ScreenKeys::title ? "title" : "both"; }

class ControllerTest : public ::testing::Test {
protected:
    void Start(std::shared_ptr<ILocalizationFiles> files, std::shared_ptr<const CultureInfoConfig> culture = nullptr) {
        // With no device language to match, the tests start in the default file.
        auto detector =
            std::make_shared<LanguageDetector>(std::make_shared<FixedDeviceLanguages>(std::vector<Language>{}));
        provider =
            std::make_shared<LocalizationTextFileProvider>(detector, std::move(files), std::move(culture), nullptr);
        provider->Initialize();
        controller = std::make_unique<LocalizationController>(provider);
        changes = controller->OnLanguageChange.Add([this] { ++raised; });
        controller->Initialize();
    }
    std::shared_ptr<LocalizationTextFileProvider> provider;
    std::unique_ptr<LocalizationController> controller;
    // Members are destroyed in reverse order, so the token goes before the controller whose event
    // it came from.
    base::EventToken changes;
    int raised = 0;
};

TEST_F(ControllerTest, MainFileFirstThenProvidersByPriorityAndGroupsOnTheirOwn) {
    Start(TwoLanguages());
    EXPECT_EQ(LocalizationController::Instance(), controller.get());
    EXPECT_EQ(raised, 1) << "initialization announces the first language";

    // The lower priority is registered first, so the answer "high extra" below shows that priority
    // decides and not the order of registration.
    ASSERT_TRUE(
        controller->TryAddAdditionalProvider(Extra("low", "main", 0, {{"both", "low"}, {"extra", "low extra"}})));
    ASSERT_TRUE(
        controller->TryAddAdditionalProvider(Extra("high", "main", 5, {{"both", "high"}, {"extra", "high extra"}})));

    EXPECT_EQ(controller->GetValueByKey("both"), "main");
    EXPECT_EQ(controller->GetValueByKey("extra"), "high extra") << "priority 5 answers before 0";
    EXPECT_EQ(controller->GetValueByKey("empty"), "") << "an empty main value is an answer";
    EXPECT_EQ(controller->GetValueByKey("missing"), "");

    // A named group is asked before the main file, so here "low" wins over "main".
    EXPECT_EQ(controller->GetValueByKey("both", std::string("low"), true), "low");
    EXPECT_EQ(controller->GetValueByKey("title", std::string("low"), true), "Title") << "main file as fall-back";
    EXPECT_EQ(controller->GetValueByKey("title", std::string("low"), false), "");
    // The main file has no "extra" either, so the answer stays empty even with the fall-back on,
    // although two registered groups hold the key.
    EXPECT_EQ(controller->GetValueByKey("extra", std::string("Tournaments"), true), "") << "other groups are not asked";

    // The same name in one group is refused, in another accepted; removal by group and name.
    EXPECT_FALSE(controller->TryAddAdditionalProvider(Extra("low", "main", 9, {{"x", "y"}})));
    EXPECT_TRUE(controller->TryAddAdditionalProvider(Extra("other", "main", 1, {{"x", "y"}})));
    EXPECT_TRUE(controller->TryRemoveProvider(std::string("high"), std::string("main")));
    EXPECT_TRUE(controller->HasProvider(std::string("high"))) << "an emptied group stays registered";
    EXPECT_EQ(controller->GetValueByKey("extra"), "low extra");
    // Without a name the whole group is removed, unlike the removal by group and name above, which
    // leaves the group in place.
    EXPECT_TRUE(controller->TryRemoveProvider(std::string("low")));
    EXPECT_FALSE(controller->HasProvider(std::string("low")));
    EXPECT_EQ(controller->GetValueByKey("extra"), "");
    EXPECT_FALSE(controller->TryRemoveProvider(std::nullopt));
}

TEST_F(ControllerTest, RegistrationNeedsInitializationAndLanguageFiles) {
    auto detector = std::make_shared<LanguageDetector>(std::make_shared<FixedDeviceLanguages>(std::vector<Language>{}));
    auto early = std::make_shared<LocalizationTextFileProvider>(detector, TwoLanguages(), nullptr, nullptr);
    // Neither this controller nor its provider has been initialized, so even a complete extra
    // provider is refused.
    LocalizationController notStarted(early);
    EXPECT_FALSE(notStarted.TryAddAdditionalProvider(Extra("g", "n", 0, {{"a", "b"}})));

    Start(TwoLanguages());
    EXPECT_FALSE(controller->TryAddAdditionalProvider(nullptr));
    // The file list exists but is empty, so HasAnyLanguageFile is false.
    EXPECT_FALSE(controller->TryAddAdditionalProvider(
        std::make_shared<AdditionalLocalizationTextFileProvider>("g", "n", Files({}), 0)));
    // This one has files but no type, so there is no group to register it under.
    EXPECT_FALSE(controller->TryAddAdditionalProvider(
        std::make_shared<AdditionalLocalizationTextFileProvider>(std::nullopt, "n", TwoLanguages(), 0)));
}

TEST_F(ControllerTest, SetLanguageSwitchesProvidersAndRaisesOnlyOnChange) {
    Start(TwoLanguages());
    auto extra = Extra("g", "main", 0, {{"extra", "same in both"}});
    ASSERT_TRUE(controller->TryAddAdditionalProvider(extra));
    LocalizationListener listener(controller.get());
    // Heard as the windows hear it: through their own listener interface.
    ui::ILocalizationListener& windows = listener;
    std::vector<std::string> heard;
    windows.LocalizationChanged.Add([&](const std::string& code) { heard.push_back(code); });

    // Start has already raised the event once, so the count begins again from 0.
    raised = 0;
    controller->SetLanguage("");
    controller->SetLanguage("en");
    EXPECT_EQ(raised, 0) << "empty and current codes change nothing";

    controller->SetLanguage("de");
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(controller->GetValueByKey("title"), "Titel");
    EXPECT_EQ(extra->ActualCode(), "de") << "additional providers follow with the same code";
    EXPECT_EQ(heard, std::vector<std::string>{"de"});

    // The current language is "de", so falling back to "en" is a real change and raises the event.
    controller->SetLanguage("fr");
    EXPECT_EQ(raised, 2) << "an unknown code falls back to the default file and is still announced";
    EXPECT_EQ(controller->GetActual(), "en");
    EXPECT_EQ(windows.GetLanguageCode(), "en");
    EXPECT_EQ(windows.GetDefaultLanguageCode(), "en");
    EXPECT_FALSE(windows.IsArabic());
}

TEST_F(ControllerTest, NumbersFollowTheLanguagesGroupSeparator) {
    // Type 0 is the group separator and type 1 the decimal one, as "1.234,50" for "de" shows
    // below. "fr" gives only the decimal separator, and "en" has no entry at all.
    auto culture = std::make_shared<CultureInfoConfig>(*CultureInfoConfig::FromJson(R"({"CulturesInfo":[
        {"languageCodes":["fr"],"separators":[{"type":1,"separator":","}]},
        {"languageCodes":["de"],"separators":[{"type":0,"separator":"."},{"type":1,"separator":","}]}]})"));
    Start(Files({File({Lang("en")}, "en", {{"a", "b"}}, true), File({Lang("de")}, "de", {{"a", "b"}}),
                 File({Lang("fr")}, "fr", {{"a", "b"}})}),
          culture);
    // Used only before the first switch of language; later checks ask the controller for its
    // formatter again, as a switch may replace it.
    const CultureNumberFormatter& n = *controller->NumberFormatter();
    EXPECT_EQ(n.FormatNumber(1234567, "N0"), "1,234,567");
    EXPECT_EQ(n.FormatNumber(-1234, "N0"), "-1,234");
    // The smallest value has no positive counterpart in 64 bits, so a formatter that simply
    // negated it before writing the digits would overflow.
    EXPECT_EQ(n.FormatNumber(INT64_MIN, "N0"), "-9,223,372,036,854,775,808");
    // Rounding turns three digits into four, so grouping has to come after rounding.
    EXPECT_EQ(n.FormatNumber(999.5, "N0"), "1,000");
    // The value rounds to zero and has to lose its minus sign.
    EXPECT_EQ(n.FormatNumber(-0.4f, "N0"), "0");
    controller->SetLanguage("de");
    EXPECT_EQ(controller->NumberFormatter()->FormatNumber(1234567, "N0"), "1.234.567");
    EXPECT_EQ(controller->NumberFormatter()->FormatNumber(1234.5, "N2"), "1.234,50");
    controller->SetLanguage("fr");
    EXPECT_EQ(controller->NumberFormatter()->FormatNumber(1234567, "N0"), "1,234,567")
        << "no group separator given: \",\" stays";

    // One buffer refilled (a list row's score): each value reads as if written alone, in the
    // separators of the language current at the time.
    controller->SetLanguage("de");
    // Begins with text in it, so a formatter that appended instead of replacing would fail on the
    // first case.
    std::string buffer = "left over";
    struct Case {
        std::int64_t number;
        const char* pattern;
    };
    // A short value follows the longest one, 7 after INT64_MIN, so anything left over from the
    // previous text would show.
    for (const Case& c : {Case{INT64_MIN, "N0"}, Case{7, "N0"}, Case{-1234, "N2"}, Case{0, "N0"}, Case{-5, "D"},
                          Case{1'234'567, "F1"}, Case{999, "N0"}}) {
        controller->NumberFormatter()->FormatNumber(c.number, c.pattern, buffer);
        EXPECT_EQ(buffer, controller->NumberFormatter()->FormatNumber(c.number, c.pattern))
            << c.number << " " << c.pattern;
    }
    EXPECT_EQ(buffer, "999");
    controller->NumberFormatter()->FormatNumber(-1234, "N2", buffer);
    EXPECT_EQ(buffer, "-1.234,00");
}

TEST_F(ControllerTest, EnumerationKeysLookUpTheirMemberNames) {
    Start(TwoLanguages());
    EXPECT_EQ(controller->GetValueByKey(ScreenKeys::title), "Title");
    // nullopt names no group, so the lookup takes the ordinary path and the main file answers.
    EXPECT_EQ(controller->GetValueByKey(ScreenKeys::both, std::nullopt, true), "main");
}

}  // namespace
}  // namespace localization_test
