/*
 * Checks the texts, compact counters and theme values that belong to single events. Text lookups
 * go to a provider registered for an event type and event id, and reach the general texts when the
 * caller allows it. Theme lookups work in a similar way over a root provider, numbered part
 * providers and the global theme, with two flags choosing the fallbacks. The remaining tests cover
 * how theme assets are selected, parsed and refused, and whether the shipped catalog holds the
 * keys this module asks for.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modules/events_core/Core/Utils/LocalizationUtils.hpp"
#include "modules/events_core/Core/_CommonSubmodules/Themes/CommonEventThemesController.hpp"
#include "modules/events_core/Core/_CommonSubmodules/Themes/CommonEventThemesProviderAssets.hpp"
#include "modules/events_core/Core/_SubControllers/Localization/SubControllerLocalization.hpp"
#include "modules/events_core/Core/_SubControllers/Themes/SubControllerThemes.hpp"
#include "modules/events_core/Ui/Themes/ThemeSettingsEventsCore.hpp"
#include "modules/localization/Arabic/ArabicFixer.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"
#include "modules/localization/Parts/Culture/CultureInfoConfig.hpp"
#include "modules/localization/tests/LocalizationTestSupport.hpp"
#include "modules/qvr/tests/AssetArchiveTestKit.hpp"
#include "modules/themes/ThemesCatalogLoader.hpp"
#include "modules/themes/tests/ThemeTestSupport.hpp"

namespace events_core {
namespace {

using localization_test::File;
using localization_test::Files;
using localization_test::Lang;

// The game's localization in English (default), German and Arabic, with the decimal separator
// of each language.
class EventTexts : public ::testing::Test {
protected:
    // Builds from the bottom up: the file provider is initialized first, then the controller made
    // from it, and last the sub-controller under test. Initialize on the last one takes no
    // argument, so the localization has to be in place by then.
    void SetUp() override {
        auto culture = std::make_shared<localization::CultureInfoConfig>(*localization::CultureInfoConfig::FromJson(
            R"({"CulturesInfo":[{"languageCodes":["en"],"separators":[{"type":1,"separator":"."}]},
                                {"languageCodes":["de"],"separators":[{"type":1,"separator":","}]}]})"));
        // The device reports no languages, so the start language comes from the default file,
        // English, until a test calls SetLanguage.
        auto detector = std::make_shared<localization::LanguageDetector>(
            std::make_shared<localization_test::FixedDeviceLanguages>(std::vector<wrappers::Language>{}));
        // "blank" is present but empty, and "shared" also appears in the event texts of the
        // fallback test. They separate a missing text from an empty one, and an event text from a
        // general one.
        auto main = Files({File({Lang("en")}, "en", {{"general", "General"}, {"blank", ""}, {"shared", "main"}}, true),
                           File({Lang("de")}, "de", {{"general", "Allgemein"}, {"shared", "haupt"}}),
                           File({Lang("ar")}, "ar", {{"general", "عام"}}, false, true)});
        provider_ = std::make_shared<localization::LocalizationTextFileProvider>(detector, main, culture, nullptr);
        provider_->Initialize();
        controller = std::make_unique<localization::LocalizationController>(provider_);
        controller->Initialize();
        texts.Initialize();
    }

    // Makes the text files of one event. Without Arabic items the English ones are used for both
    // languages, so a key is found in either. There is no German file here.
    std::shared_ptr<localization::ILocalizationFiles> EventFiles(const localization_test::Items& en,
                                                                 const localization_test::Items& ar = {},
                                                                 bool hindu = false) {
        auto files =
            Files({File({Lang("en")}, "en", en, true), File({Lang("ar")}, "ar", ar.empty() ? en : ar, false, true)});
        files->UseHindu_ = hindu;
        return files;
    }

    // Declared in build order. Members are destroyed in reverse, so texts goes before the
    // controller, and the controller before this test's hold on the provider.
    std::shared_ptr<localization::LocalizationTextFileProvider> provider_;
    std::unique_ptr<localization::LocalizationController> controller;
    SubControllerLocalization texts;
};

TEST_F(EventTexts, ProvidersAreNamedPerEventAndTheirPartsRemovedTogetherOrAlone) {
    EXPECT_EQ(texts.GetProviderName(108, 5), "um_events_108_5");
    // Compares addresses, not contents: both calls must return a reference to the same stored
    // string.
    EXPECT_EQ(&texts.GetProviderName(108, 5), &texts.GetProviderName(108, 5)) << "cached";
    // An absent part name stands for the main part, and the second value of the pair tells whether
    // the part is the main one.
    EXPECT_EQ(LocalizationUtils::GetProviderPart(std::nullopt), std::make_pair(std::string("main"), true));
    EXPECT_EQ(LocalizationUtils::GetProviderPart(std::string("banner")), std::make_pair(std::string("banner"), false));

    auto main = texts.CreateAdditionalProvider(108, 5, EventFiles({{"title", "Main title"}}), std::nullopt, 0, true);
    EXPECT_EQ(main->ProviderName(), "um_events_108_5");
    EXPECT_EQ(main->InternalName(), "main");
    EXPECT_FALSE(controller->HasProvider(std::string("um_events_108_5"))) << "not registered by creation";
    // Creation and registration are separate steps. Name and part together must be unique, so the
    // banner part below can join under the same name um_events_108_5, while the same main part is
    // refused a second time.
    ASSERT_TRUE(texts.TryAddLocalizationEvent(main));
    EXPECT_FALSE(texts.TryAddLocalizationEvent(main)) << "the same name and part twice";
    EXPECT_FALSE(texts.TryAddLocalizationEvent(nullptr));
    ASSERT_TRUE(texts.TryAddLocalizationEvent(
        texts.CreateAdditionalProvider(108, 5, EventFiles({{"extra", "Extra"}}), std::string("banner"), 0, true)));
    // The lookup names the event but no part, so the texts of all registered parts of that event
    // are searched together.
    EXPECT_EQ(texts.GetTranslation("extra", 108, 5, false, false), "Extra");
    EXPECT_EQ(texts.GetTranslation("title", 108, 6, false, false), std::nullopt) << "another event sees nothing";

    EXPECT_TRUE(texts.TryRemoveLocalizationEvent(108, 5, std::string("main")));
    EXPECT_EQ(texts.GetTranslation("title", 108, 5, false, false), std::nullopt);
    EXPECT_EQ(texts.GetTranslation("extra", 108, 5, false, false), "Extra") << "only that part went";
    EXPECT_TRUE(texts.TryRemoveLocalizationEvent(108, 5, std::string("main"))) << "true when not registered";
    // An absent part means something else here than in CreateAdditionalProvider: there it selects
    // the main part, here it removes whatever parts are left. Passing "main" would have kept the
    // banner part.
    EXPECT_TRUE(texts.TryRemoveLocalizationEvent(108, 5, std::nullopt));
    EXPECT_EQ(texts.GetTranslation("extra", 108, 5, false, false), std::nullopt) << "every part went";
}

TEST_F(EventTexts, LookupsFallBackToTheGeneralTextsOnlyWhenAsked) {
    ASSERT_TRUE(texts.TryAddLocalizationEvent(texts.CreateAdditionalProvider(
        101, 2, EventFiles({{"title", "Event"}, {"shared", "event"}}), std::nullopt, 0, true)));
    struct Case {
        const char* key;
        bool fallback;
        std::optional<std::string> expected;
    };
    // The event text wins even when the fallback is on, as "shared" gives event and not main. An
    // empty general text counts as not found, so "blank" gives nothing, just like "missing".
    const std::vector<Case> cases = {
        {"title", false, "Event"},    {"shared", true, "event"},     {"general", false, std::nullopt},
        {"general", true, "General"}, {"blank", true, std::nullopt}, {"missing", true, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.fallback ? " with fallback" : ""));
        EXPECT_EQ(texts.GetTranslation(c.key, 101, 2, true, c.fallback), c.expected);
    }
}

TEST_F(EventTexts, ArabicIsShapedOnlyWithTheFix) {
    const std::string raw = "مرحبا 12";
    // The English file holds another text under the same key, so getting the raw Arabic back also
    // proves that a provider registered before the language switch follows it.
    ASSERT_TRUE(texts.TryAddLocalizationEvent(texts.CreateAdditionalProvider(
        101, 3, EventFiles({{"hello", "Hello"}}, {{"hello", raw}}, true), std::nullopt, 0, true)));
    controller->SetLanguage("ar");
    ASSERT_TRUE(texts.IsArabic());
    EXPECT_EQ(texts.GetTranslation("hello", 101, 3, false, false), raw) << "raw without the fix";
    const auto fixed = texts.GetTranslation("hello", 101, 3, true, false);
    ASSERT_TRUE(fixed.has_value());
    EXPECT_EQ(*fixed, localization::ArabicFixer::Fix(raw, false, texts.UseHindu()));
    // Without this check the comparison above would also pass if shaping returned its input
    // unchanged.
    EXPECT_NE(*fixed, raw);
}

TEST_F(EventTexts, CountersAreCompactWithTheLanguagesSeparator) {
    struct Case {
        std::uint64_t amount;
        bool plus;
        const char* language;
        const char* mask;
        std::string expected;
    };
    // Amounts are cut, not rounded: 1250 is 1 whole thousand with 250 left, and 250 / 100 gives
    // the digit 2, so 1.2K. When the digit is 0 it is dropped with its separator, so 1050 gives
    // 1K. In the mask {0} is the plus sign, {1} the number and {2} the symbol; the last mask has
    // no exact {0}, so no plus appears although it was asked for.
    const std::vector<Case> cases = {
        {999, false, "en", "{0}{1}{2}", "999"},
        {1000, false, "en", "{0}{1}{2}", "1K"},
        {1050, false, "en", "{0}{1}{2}", "1K"},
        {1250, false, "en", "{0}{1}{2}", "1.2K"},
        {1999, true, "en", "{0}{1}{2}", "+1.9K"},
        {2500000, false, "en", "{0}{1}{2}", "2.5M"},
        {2500000, false, "de", "{0}{1}{2}", "2,5M"},
        // Masks come from downloaded texts: only the three exact placeholders are filled.
        {1250, true, "en", "x{1}{0:N}{3}{2}", "x1.2{0:N}{3}K"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        controller->SetLanguage(c.language);
        EXPECT_EQ(LocalizationUtils::GetCounterFormatted(c.amount, c.mask, "K", "M", c.plus), c.expected);
    }
    // Cutting also holds just below the next whole number: 1999999 leaves 999999 after one
    // million, and 999999 / 100000 is 9, so the result is 1.9M and not 2M.
    const auto values = LocalizationUtils::GetCounterValuesFormatted(1999999, "K", "M");
    EXPECT_EQ(values.Whole, 1u);
    EXPECT_EQ(values.Digit, 9u);
    EXPECT_EQ(values.Symbol, "M");
}

// A provider whose values the test sets, noting the theme it was told.
class FakeEventTheme final : public IEventThemesProvider {
public:
    explicit FakeEventTheme(std::map<std::string, themes::Color> colors) : colors_(std::move(colors)) {}
    void SetTheme(const std::string& themeName) override { theme = themeName; }
    // A miss leaves the colour untouched. The transparent black that the lookup test expects on a
    // miss must therefore be written by the code that asks this provider.
    bool GetColor(const std::string& key, themes::Color& color) override {
        const auto found = colors_.find(key);
        if (found == colors_.end()) return false;
        color = found->second;
        return true;
    }
    bool GetSprite(const std::string&, themes::SpritePtr&) override { return false; }
    bool GetSpriteExtended(const std::string&, themes::SpritePtr&, float&) override { return false; }
    // Knows the single key "on". Unlike GetColor it writes its output on a miss too, setting it to
    // false.
    bool GetState(const std::string& key, bool& state) override {
        state = key == "on";
        return key == "on";
    }
    std::string theme;

private:
    std::map<std::string, themes::Color> colors_;
};

// The two colours differ so that a result shows which provider answered. The asset test uses them
// again for its light and dark settings.
constexpr themes::Color kRoot{0.1f, 0.1f, 0.1f, 1};
constexpr themes::Color kPart{0.2f, 0.2f, 0.2f, 1};

class EventThemes : public themes::testing::ThemeTest {
protected:
    // The base fixture runs first, then the theme manager starts, and the sub-controller is
    // initialized last. The manager stays in a member so that it lives through the test body,
    // which uses the global theme.
    void SetUp() override {
        ThemeTest::SetUp();
        manager = Start();
        themesController->Initialize();
    }
    std::shared_ptr<themes::ThemeManager> manager;
    std::shared_ptr<SubControllerThemes> themesController = std::make_shared<SubControllerThemes>();
};

// Covers both forms of lookup. The event form asks the root, the part form asks its own part, and
// the flags add further places to ask after that.
TEST_F(EventThemes, LookupsFallBackPartToRootToTheGlobalTheme) {
    auto root = std::make_shared<FakeEventTheme>(std::map<std::string, themes::Color>{{"root_only", kRoot}});
    auto part1 = std::make_shared<FakeEventTheme>(std::map<std::string, themes::Color>{{"part_only", kPart}});
    auto part2 = std::make_shared<FakeEventTheme>(std::map<std::string, themes::Color>{});
    themesController->AddThemesProvider(108, 5, root);
    themesController->AddThemesProvider(108, 5, 1, part1);
    themesController->AddThemesProvider(108, 5, 2, part2);
    struct Case {
        const char* name;
        std::optional<std::uint32_t> part;
        const char* key;
        bool global;
        // This flag works in opposite directions: in the event form it lets the lookup go from the
        // root down to the parts, in the part form from the part up to the root.
        bool local;
        std::optional<themes::Color> expected;
    };
    // A part never reaches its siblings. For part 2 and "part_only" with both flags on, part 2 is
    // empty, the root holds another key and the global theme has no such colour, so nothing is
    // found although part 1 has the value.
    const std::vector<Case> cases = {
        {"event form: the root", std::nullopt, "root_only", false, false, kRoot},
        {"event form: a part only with the parts fallback", std::nullopt, "part_only", false, false, std::nullopt},
        {"event form: parts fallback on", std::nullopt, "part_only", false, true, kPart},
        {"event form: the global theme only when asked", std::nullopt, "MainColor", false, true, std::nullopt},
        {"event form: global on", std::nullopt, "MainColor", true, false, themes::testing::kRed},
        {"part form: its own value", 1u, "part_only", false, false, kPart},
        {"part form: another part without the root fallback", 2u, "root_only", false, false, std::nullopt},
        {"part form: with the root fallback", 2u, "root_only", false, true, kRoot},
        {"part form: another part's value is not asked", 2u, "part_only", true, true, std::nullopt},
        {"part form: global", 2u, "MainColor", true, false, themes::testing::kRed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as opaque white, so a lookup that fails without writing the output would be
        // noticed.
        themes::Color color{1, 1, 1, 1};
        const bool found = c.part ? themesController->GetColor(108, 5, *c.part, c.key, color, c.global, c.local)
                                  : themesController->GetColor(108, 5, c.key, color, c.global, c.local);
        EXPECT_EQ(found, c.expected.has_value());
        EXPECT_EQ(color, c.expected.value_or(themes::Color{0, 0, 0, 0})) << "transparent black when not found";
        // The fast accesses ask the same forms.
        CommonEventFastThemesAccessRoot access(themesController, 108, 5, c.part, c.global, c.local);
        themes::Color viaAccess;
        // The access object took the event, the part and both flags when it was built, so the key
        // is all it needs here. It must agree with the direct call in both the result and the
        // colour, misses included.
        EXPECT_EQ(access.GetColor(c.key, viaAccess), found);
        EXPECT_EQ(viaAccess, color);
    }
    themes::SpritePtr sprite;
    // Starts at a value other than 1, so the check below proves that a failed sprite lookup resets
    // the multiplier to 1.
    float ppu = 7;
    EXPECT_FALSE(themesController->GetSpriteExtended(108, 5, "none", sprite, ppu, true, true));
    EXPECT_EQ(ppu, 1.0f);
    bool state = false;
    EXPECT_TRUE(themesController->GetState(108, 5, "on", state, false, false));
    // Removes part 1 alone. The parts fallback stays on in the next lookup, so the miss shows that
    // the colour went with its provider; the root is still registered until the call without a
    // part number.
    themesController->RemoveThemesProvider(108, 5, 1);
    themes::Color color;
    EXPECT_FALSE(themesController->GetColor(108, 5, "part_only", color, false, true));
    themesController->RemoveThemesProvider(108, 5);
    EXPECT_FALSE(themesController->GetColor(108, 5, "root_only", color, false, true));
}

TEST_F(EventThemes, ProvidersFollowTheGlobalThemeAndHandlersAreRelayed) {
    // The dark theme is active before the providers exist, so they can learn its name only from
    // being added, not from a later switch.
    themes::ThemeManager::SetThemeStatic(1);
    auto root = std::make_shared<FakeEventTheme>(std::map<std::string, themes::Color>{});
    auto part = std::make_shared<FakeEventTheme>(std::map<std::string, themes::Color>{});
    auto typeThemes = std::make_shared<CommonEventThemesController>(108);
    int before = 0;
    int after = 0;
    // One handler is connected before Initialize and one after it, to show that the relay does not
    // depend on the order of the two steps.
    auto early = typeThemes->ThemeChanged.Connect([&] { ++before; });
    typeThemes->Initialize(themesController);
    auto late = typeThemes->ThemeChanged.Connect([&] { ++after; });
    typeThemes->AddThemesProvider(5, root);
    typeThemes->AddThemesProvider(5, 3, part);
    EXPECT_EQ(root->theme, "Dark") << "added under the dark theme: switched at once";
    EXPECT_EQ(part->theme, "Dark");
    themes::ThemeManager::SetThemeStatic(0);
    EXPECT_EQ(root->theme, "Light");
    EXPECT_EQ(part->theme, "Light");
    // The first switch to dark came before either handler was connected, and adding two providers
    // must not raise the signal. That leaves the one switch to light, so both counts are exactly
    // 1.
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1) << "a handler added after Initialize is called too";

    // Both event providers have no colours, so this value can come only from the global theme,
    // which the first flag allows.
    CommonEventFastThemesAccessSub access(typeThemes, 5, std::nullopt, true, true);
    themes::Color color;
    EXPECT_TRUE(access.GetColor("MainColor", color));
    EXPECT_EQ(color, themes::testing::kRed);
}

TEST_F(EventThemes, ProviderAssetsSelectTheirPairOrTheDefault) {
    auto light = std::make_shared<themes::ThemeStringKeysSetting>("Event");
    light->Colors() = {{"bg", kRoot}};
    auto dark = std::make_shared<themes::ThemeStringKeysSetting>("Event");
    dark->Colors() = {{"bg", kPart}};
    dark->States() = {{"snow", true}};
    struct Case {
        const char* name;
        std::vector<ThemePairOf<std::shared_ptr<themes::ThemeStringKeysSetting>>> pairs;
        const char* theme;
        std::optional<themes::Color> expected;
    };
    // SetTheme looks for a pair with exactly the given name, then for the pair marked as default,
    // and otherwise selects nothing. With "dark" in the list and "Dark" asked for, the names
    // differ in case, so the default light pair gives kRoot.
    const std::vector<Case> cases = {
        {"the named pair", {{"Light", true, light}, {"Dark", false, dark}}, "Dark", kPart},
        {"no pair of that name: the default", {{"Light", true, light}}, "Dark", kRoot},
        {"names compare exactly", {{"Light", true, light}, {"dark", false, dark}}, "Dark", kRoot},
        {"no default: nothing", {{"Light", false, light}}, "Dark", std::nullopt},
        {"no pairs", {}, "Dark", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CommonEventThemesProviderSimpleAssetStrings provider;
        provider.Themes() = c.pairs;
        provider.SetTheme(c.theme);
        themes::Color color{1, 1, 1, 1};
        EXPECT_EQ(provider.GetColor("bg", color), c.expected.has_value());
        EXPECT_EQ(color, c.expected.value_or(themes::Color{0, 0, 0, 0}));
    }

    // Both loaders share this counter. A total of 1 after selecting Dark twice shows that the dark
    // setting was loaded once and the light one not at all.
    int loads = 0;
    CommonEventThemesProviderLazyAssetStrings lazy;
    lazy.Themes().push_back({"Light", true, LazyThemeReference<themes::ThemeStringKeysSetting>([&] {
                                 ++loads;
                                 return light;
                             })});
    lazy.Themes().push_back({"Dark", false, LazyThemeReference<themes::ThemeStringKeysSetting>([&] {
                                 ++loads;
                                 return dark;
                             })});
    lazy.SetTheme("Dark");
    lazy.SetTheme("Dark");
    EXPECT_EQ(loads, 1) << "loaded when first selected, once";
    bool snow = false;
    // Only the dark setting defines this state, so finding it proves which pair was loaded.
    EXPECT_TRUE(lazy.GetState("snow", snow));
    EXPECT_TRUE(snow);

    // The archive form refuses malformed data with its place named.
    const auto malformed = nlohmann::json::parse(R"({"Colors": {"bg": "red"}})");
    // The caller passes the place as text, and the parser adds the kind of entry and its key, so
    // the message leads to the exact value.
    const auto parsed = ParseThemeStringKeysSetting(malformed, nullptr, "theme 0");
    ASSERT_FALSE(parsed.has_value());
    EXPECT_NE(parsed.error().message.find("theme 0 colour 'bg'"), std::string::npos) << parsed.error().message;
    // No package is given, so sprite x cannot be resolved. The whole setting is refused instead of
    // being loaded without its sprite.
    EXPECT_FALSE(
        ParseThemeStringKeysSetting(nlohmann::json::parse(R"({"Sprites": {"s": {"Sprite": "x"}}})"), nullptr, "t")
            .has_value())
        << "a sprite not in the package";
}

}  // namespace
}  // namespace events_core

namespace events_core {
namespace {

TEST(EventsCoreThemeContent, EveryKeyResolvesInBothShippedThemesAndThePopupBackgroundIsDrawn) {
    auto catalog = themes::ThemesCatalogLoader::Load("themes/catalog.json");
    ASSERT_TRUE(catalog.has_value()) << catalog.error().message;
    // Must stop the test on failure, because the loop below indexes the first two themes directly.
    ASSERT_GE((*catalog)->Themes.size(), 2u);
    // The count is written out, so adding or removing a colour key means changing this number too.
    EXPECT_EQ(AllEventsCoreThemeColorKeys().size(), 26u);
    EXPECT_EQ(ParseEventsCoreThemeColorKey("um_ev_core_badge_avatar_progress_bar_bg"),
              EventsCoreThemeColorKey::um_ev_core_badge_avatar_progress_bar_bg);
    EXPECT_EQ(ParseEventsCoreThemeColorKey("um_ev_core_nothing"), std::nullopt);
    // Installed twice on purpose; the sprite count at the end of the loop checks that the second
    // call left the catalog as it was.
    EventsCoreThemeSprites::Install(**catalog);
    EventsCoreThemeSprites::Install(**catalog);
    std::vector<themes::Color> backgrounds;
    for (int theme = 0; theme < 2; ++theme) {
        SCOPED_TRACE(theme);
        const auto& settings = *(*catalog)->Themes[static_cast<std::size_t>(theme)];
        for (const auto key : AllEventsCoreThemeColorKeys()) {
            themes::Color color;
            EXPECT_TRUE(settings.GetColor(std::string(ToString(key)), color)) << ToString(key);
        }
        themes::Color background;
        ASSERT_TRUE(settings.GetColor("um_ev_core_popup_bg", background));
        backgrounds.push_back(background);
        themes::SpritePtr sprite;
        EXPECT_TRUE(settings.GetSprite("um_ev_core_popup_bg", sprite));
        // The theme must hand out the same sprite that PopupBackground returns, not merely some
        // sprite under that key.
        EXPECT_EQ(sprite, EventsCoreThemeSprites::PopupBackground());
        // A lookup by key would succeed with duplicates as well, so the entries are counted across
        // all string-key settings of the theme. The comparison adds 1 for a match and 0 otherwise.
        std::size_t sprites = 0;
        for (const auto& setting : settings.Settings)
            if (auto* keyed = dynamic_cast<themes::ThemeStringKeysSetting*>(setting.get()))
                for (const auto& entry : keyed->Sprites()) sprites += entry.Key() == "um_ev_core_popup_bg";
        EXPECT_EQ(sprites, 1u) << "a second install adds nothing";
    }
    EXPECT_NE(backgrounds[0], backgrounds[1]) << "light and dark differ";
}

}  // namespace
}  // namespace events_core

namespace events_core {
namespace {

TEST(EventThemeProviderAssets, HostilePackageDataIsRefusedWithItsPlace) {
    auto archive =
        qvr::QvrAssetArchive::LoadFromBytes(qvr::testing::ArchiveOf({{"x.json", qvr::testing::TextBytes("{}")}}));
    ASSERT_TRUE(archive.has_value());
    struct Case {
        const char* name;
        const char* json;
        const char* message;
    };
    // The rows expect a fragment of the message that names the faulty field. The value 1e39 is a
    // valid JSON number, but float ends near 3.4e38, so it is refused like a text instead of
    // becoming infinity.
    const std::vector<Case> cases = {
        {"another type", R"({"type":"Other","Themes":[]})", "not a theme provider"},
        {"no list", R"({"type":"CommonEventThemesProviderSimpleAssetStrings"})", "\"Themes\" must be a list"},
        {"a pair without a key",
         R"({"type":"CommonEventThemesProviderSimpleAssetStrings","Themes":[{"IsDefault":true}]})",
         "theme 0: needs a \"Key\""},
        {"a default that is no flag",
         R"({"type":"CommonEventThemesProviderSimpleAssetStrings","Themes":[{"Key":"Light","IsDefault":"yes"}]})",
         "\"IsDefault\" must be true or false"},
        {"a state that is no flag",
         R"({"type":"CommonEventThemesProviderSimpleAssetStrings","Themes":[{"Key":"Light","Theme":{"States":{"s":1}}}]})",
         "state 's': must be true or false"},
        {"a ppu that is no number",
         R"({"type":"CommonEventThemesProviderSimpleAssetStrings","Themes":[{"Key":"L","Theme":{"Sprites":{"s":{"Sprite":"x","PPUMultiplier":"2"}}}}]})",
         "\"PPUMultiplier\" must be a number"},
        {"a ppu past float's range",
         R"({"type":"CommonEventThemesProviderSimpleAssetStrings","Themes":[{"Key":"L","Theme":{"Sprites":{"s":{"Sprite":"x","PPUMultiplier":1e39}}}}]})",
         "\"PPUMultiplier\" must be a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qvr::SettingsAsset asset;
        asset.name = "EventThemes";
        asset.data = nlohmann::json::parse(c.json);
        asset.type = asset.data.value("type", "");
        const auto provider = CommonEventThemesProviderSimpleAssetStrings::FromArchive(**archive, asset);
        ASSERT_FALSE(provider.has_value());
        EXPECT_NE(provider.error().message.find(c.message), std::string::npos) << provider.error().message;
        // The asset's own name must be in the message as well, since a place such as "theme 0"
        // could belong to any asset.
        EXPECT_NE(provider.error().message.find("'EventThemes'"), std::string::npos);
    }
}

}  // namespace
}  // namespace events_core
