/*
 * Checks how theme values are looked up, how a catalog is read from JSON and how virtual
 * components put values on graphics. The lookup tests fill settings by hand and need no fixture.
 * The loader tests read either the shipped catalog or files that CatalogFilesTest writes into its
 * own content folder, and match errors by part of their message. The component tests start a
 * manager on a two-theme catalog, build a component over images, then call SetTheme and compare
 * the results. The content path and the theme-changed signal are shared by the whole process, so
 * the fixtures restore or clear them.
 */
#include <map>
#include <set>

#include "engine/core/GameObject.hpp"
#include "engine/render/Texture.hpp"
#include "engine/testing/ScratchProfile.hpp"
#include "modules/themes/Models/CommonThemeKeys.hpp"
#include "modules/themes/ThemesCatalogLoader.hpp"
#include "modules/themes/VirtualComponents/ThemedVirtualComponents.hpp"
#include "modules/themes/tests/ThemeTestSupport.hpp"

namespace themes::testing {
namespace {

enum class GameColors { game_label };
enum class GameSprites { game_icon };

class GameThemeSetting : public ThemeSettingBase<GameColors, GameSprites> {
public:
    std::string SettingName() const override { return "Game"; }
    using ThemeSettingBase::colors_;
    using ThemeSettingBase::sprites_;
};

// The first GetColor turns colors_ into a table, so "game_new", added afterwards, is not found
// although it is in the list. A setting must therefore be filled before the first lookup. A miss
// also overwrites its outputs: color goes from red to clear, and sprite and ppu lose the values
// set here.
TEST(ThemeSettingBaseTest, TablesAreBuiltAtTheFirstLookupAndNeverAgain) {
    GameThemeSetting setting;
    setting.colors_ = {{"game_label", kRed}};
    Color color;
    ASSERT_TRUE(setting.GetColor("game_label", color));
    EXPECT_EQ(color, kRed);
    setting.colors_.emplace_back("game_new", kBlue);
    EXPECT_FALSE(setting.GetColor("game_new", color));
    EXPECT_EQ(color, Color::Clear());
    SpritePtr sprite = engine::Sprite::White();
    float ppu = 0;
    EXPECT_FALSE(setting.GetSpriteExtended("game_icon", sprite, ppu));
    EXPECT_EQ(sprite, nullptr);
    EXPECT_EQ(ppu, 1) << "a missing sprite answers multiplier 1";
}

// GetValue searches the list itself from the front. With true and then false under "snow" it
// answers true; once another false is inserted ahead of both, the same call answers false.
TEST(ThemeStringKeysSettingTest, TheFirstEntryOfARepeatedKeyWins) {
    ThemeStringKeysSetting setting("Events");
    setting.States() = {{"snow", true}, {"snow", false}};
    bool state = false;
    ASSERT_TRUE(setting.GetValue("snow", state));
    EXPECT_TRUE(state);
    setting.States().insert(setting.States().begin(), ThemeDataBool("snow", false));
    ASSERT_TRUE(setting.GetValue("snow", state)) << "no table: later edits are seen";
    EXPECT_FALSE(state);
    EXPECT_EQ(setting.SettingName(), "Events");
}

TEST(ThemesCatalogLoaderTest, TheShippedCatalogHasALightAndADarkThemeCoveringEveryCommonColour) {
    auto catalog = ThemesCatalogLoader::Load("themes/catalog.json");
    ASSERT_TRUE(catalog) << catalog.error().message;
    ASSERT_GE((*catalog)->Themes.size(), 2u);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < (*catalog)->Themes.size(); ++i) {
        const auto& theme = (*catalog)->Themes[i];
        ASSERT_TRUE(theme);
        names.push_back(theme->ThemeName);
        // This loop asks through the catalog by theme index, the way on which the default theme
        // may supply a missing key. It alone would not show a gap in a theme.
        for (CommonThemeColor key : kAllCommonThemeColors) {
            Color color;
            EXPECT_TRUE((*catalog)->GetColor(static_cast<int>(i), std::string(ToString(key)), color))
                << theme->ThemeName << " " << ToString(key);
        }
        // The default theme must not lend a colour: each theme defines its own.
        for (CommonThemeColor key : kAllCommonThemeColors) {
            Color color;
            EXPECT_TRUE(theme->GetColor(std::string(ToString(key)), color)) << theme->ThemeName << " " << ToString(key);
        }
    }
    EXPECT_NE(std::ranges::find(names, "Light"), names.end());
    EXPECT_NE(std::ranges::find(names, "Dark"), names.end());
}

// Every colour a feature setting of one theme defines, every other theme defines in its setting of
// the same name, so switching themes never leaves an element on the default theme's colour.
TEST(ThemesCatalogLoaderTest, TheShippedThemesDefineTheSameFeatureKeys) {
    auto catalog = ThemesCatalogLoader::Load("themes/catalog.json");
    ASSERT_TRUE(catalog) << catalog.error().message;
    // Union of the keys over all themes, grouped by setting name. A key that just one theme
    // defines still lands here, and the second pass then demands it of the others.
    std::map<std::string, std::set<std::string>> keysPerSetting;
    for (const auto& theme : (*catalog)->Themes)
        for (const auto& setting : theme->Settings)
            for (const ThemeDataColor& entry : std::dynamic_pointer_cast<ThemeStringKeysSetting>(setting)->Colors())
                keysPerSetting[setting->SettingName()].insert(entry.Key());
    ASSERT_TRUE(keysPerSetting.contains("UiElements"));
    // The set holds a key once however many themes define it, so this counts distinct keys and not
    // entries.
    EXPECT_EQ(keysPerSetting["UiElements"].size(), 75u) << "one colour per key of the elements";
    for (const auto& theme : (*catalog)->Themes)
        for (const auto& [settingName, keys] : keysPerSetting) {
            const auto setting =
                std::ranges::find_if(theme->Settings, [&](const auto& s) { return s->SettingName() == settingName; });
            ASSERT_NE(setting, theme->Settings.end()) << theme->ThemeName << " has no " << settingName;
            for (const std::string& key : keys) {
                Color color;
                EXPECT_TRUE((*setting)->GetColor(key, color)) << theme->ThemeName << " " << settingName << " " << key;
            }
        }
}

// A content folder of the test's own, with the catalog and themes it writes.
class CatalogFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Read before the path is changed, or TearDown would have nothing to restore. The folder
        // is then emptied so that files left by an interrupted run cannot change a result.
        previous_ = engine::Application::ContentPath();
        folder_ = engine::testing::TestFolderPath("themes-content");
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "themes");
        engine::Application::SetContentPath(folder_);
        Write("themes/a.json", R"({"ThemeName": "A", "CommonColors": {"MainColor": "#FF0000"}})");
        // A readable theme and image beside the content folder, which no catalog may reach.
        outside_ = folder_.string() + "-outside";
        std::filesystem::create_directories(outside_);
        // The outside files really exist, so a refused load must have failed on the path and not
        // on a missing file. The folder's name also begins with the whole content path: for /tmp/c
        // it is /tmp/c-outside, which a plain comparison of leading text would take for something
        // inside.
        std::ofstream(outside_ / "theme.json") << R"({"ThemeName": "Outside"})";
        ASSERT_TRUE(engine::Texture::Create(2, 2)->SavePng(outside_ / "image.png"));
    }
    void TearDown() override {
        engine::Application::SetContentPath(previous_);
        std::filesystem::remove_all(folder_);
        std::filesystem::remove_all(outside_);
    }
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the caller loads it. An existing file is replaced; folders are not created.
    void Write(const std::string& path, const std::string& text) { std::ofstream(folder_ / path) << text; }

    std::filesystem::path folder_;
    std::filesystem::path outside_;
    std::filesystem::path previous_;
};

TEST_F(CatalogFilesTest, PathsThatLeaveTheContentFolderAreRefused) {
    const std::string outsideName = outside_.filename().string();
    const std::string spriteTheme = "themes/sprite.json";
    // Three ways out: an absolute path, a leading "..", and one behind a real folder. In the last,
    // "themes/.." returns to the content folder and the second ".." climbs above it, so looking
    // only at the start of the path would miss it.
    for (const std::string& theme : {(outside_ / "theme.json").string(), "../" + outsideName + "/theme.json",
                                     "themes/../../" + outsideName + "/theme.json"}) {
        Write("catalog.json", R"({"Themes": [")" + theme + R"("]})");
        auto catalog = ThemesCatalogLoader::Load("catalog.json");
        ASSERT_FALSE(catalog) << theme;
        EXPECT_NE(catalog.error().message.find("leaves the content folder"), std::string::npos)
            << catalog.error().message;
    }
    for (const std::string& image : {(outside_ / "image.png").string(), "../" + outsideName + "/image.png"}) {
        // The theme file lies inside the folder; only the sprite path in it leads out. The error
        // must name the sprite as well as the reason.
        Write(spriteTheme, R"({"CommonSprites": {"Bg": {"Sprite": ")" + image + R"("}}})");
        Write("catalog.json", R"({"Themes": [")" + spriteTheme + R"("]})");
        auto catalog = ThemesCatalogLoader::Load("catalog.json");
        ASSERT_FALSE(catalog) << image;
        EXPECT_NE(catalog.error().message.find("sprite 'Bg'"), std::string::npos) << catalog.error().message;
        EXPECT_NE(catalog.error().message.find("leaves the content folder"), std::string::npos)
            << catalog.error().message;
    }
}

// Valid JSON, only too long: a theme is a few kilobytes, and a damaged one is not read whole.
TEST_F(CatalogFilesTest, AThemeFileLargerThanASettingsFileMayBeIsRefused) {
    // 4u << 20 is 4,194,304 spaces. JSON allows white space before the object, so size alone
    // decides the refusal.
    Write("themes/big.json", std::string(4u << 20, ' ') + R"({"ThemeName": "Big"})");
    Write("catalog.json", R"({"Themes": ["themes/big.json"]})");
    auto catalog = ThemesCatalogLoader::Load("catalog.json");
    ASSERT_FALSE(catalog);
    EXPECT_NE(catalog.error().message.find("big.json"), std::string::npos) << catalog.error().message;
    EXPECT_NE(catalog.error().message.find("larger than"), std::string::npos) << catalog.error().message;
}

TEST_F(CatalogFilesTest, ABrokenCatalogFailsWithTheReasonAndLoadsNothing) {
    struct Case {
        const char* catalog;
        const char* message;
    };
    // a.json from SetUp stays valid throughout, so the catalog text decides each failure. "themes"
    // names the folder made in SetUp, which exists but cannot be read as a file. With one theme
    // the only valid index is 0, so 1 is refused. The list that starts with null gives no index
    // and fails because the default falls on that null.
    for (const Case& c :
         {Case{R"({"Themes": "themes/a.json"})", "\"Themes\" must be a list"},
          Case{R"({"Themes": ["themes/missing.json"]})", "cannot open"},
          Case{R"({"Themes": ["themes"]})", "cannot read"},
          Case{R"({"Themes": [7]})", "a theme entry must be a path or null"},
          Case{R"({"Themes": ["themes/a.json"], "DefaultThemeIndex": 1})", "\"DefaultThemeIndex\" must name a theme"},
          Case{R"({"Themes": [null, "themes/a.json"]})", "\"DefaultThemeIndex\" must name a theme"},
          Case{R"({"Themes": ["themes/a.json"], "DefaultThemeIndex": "0"})", "must be an integer"},
          // 2^32: its low 32 bits would name the first theme.
          Case{R"({"Themes": ["themes/a.json"], "DefaultThemeIndex": 4294967296})", "must be an integer"},
          Case{R"({"Themes": ["themes/a.json"], "DefaultThemeIndex": 0.5})", "must be an integer"},
          Case{"not json", "not a JSON object"}}) {
        Write("catalog.json", c.catalog);
        auto catalog = ThemesCatalogLoader::Load("catalog.json");
        ASSERT_FALSE(catalog) << c.catalog;
        EXPECT_NE(catalog.error().message.find(c.message), std::string::npos) << catalog.error().message;
    }
    // A null is accepted as long as the default index does not point at it. It keeps its place in
    // the list, so the indexes of later themes stay as written.
    Write("catalog.json", R"({"Themes": ["themes/a.json", null], "DefaultThemeIndex": 0})");
    auto catalog = ThemesCatalogLoader::Load("catalog.json");
    ASSERT_TRUE(catalog) << catalog.error().message;
    ASSERT_EQ((*catalog)->Themes.size(), 2u);
    EXPECT_EQ((*catalog)->Themes[1], nullptr) << "null is an empty entry";
}

struct BadTheme {
    const char* json;
    const char* message;
};

class BadThemeTest : public ::testing::TestWithParam<BadTheme> {};

TEST_P(BadThemeTest, FailsWithAMessageNamingTheEntry) {
    auto theme = ThemesCatalogLoader::ParseTheme(GetParam().json, "t.json");
    ASSERT_FALSE(theme);
    EXPECT_NE(theme.error().message.find(GetParam().message), std::string::npos) << theme.error().message;
}

// The messages lead to the faulty entry: a colour, sprite or state by its key, a setting without a
// name by its position, counted from 0. "#12345G" has the right length but a G among its digits.
// 1e39 is a valid JSON number, yet float ends near 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadThemeTest,
    ::testing::Values(BadTheme{"{", "not a JSON object"},
                      BadTheme{R"({"ThemeName": 3})", "\"ThemeName\" must be a text"},
                      BadTheme{R"({"DefaultStatusBarStyle": "Blue"})", "must be Default, Light or Dark"},
                      BadTheme{R"({"CommonColors": {"MainColor": "red"}})", "colour 'MainColor'"},
                      BadTheme{R"({"CommonColors": {"MainColor": "#12345G"}})", "not hexadecimal"},
                      BadTheme{R"({"CommonColors": []})", "colours must be an object"},
                      BadTheme{R"({"CommonSprites": {"Bg": {}}})", "needs a \"Sprite\" path"},
                      // Past float's range: infinity, were it read.
                      BadTheme{R"({"CommonSprites": {"Bg": {"Sprite": "x.png", "PPUMultiplier": 1e39}}})",
                               "\"PPUMultiplier\" must be a number"},
                      BadTheme{R"({"Settings": [{"Colors": {}}]})", "setting 0: needs a \"SettingName\""},
                      BadTheme{R"({"Settings": [{"SettingName": "G", "States": {"s": 1}}]})",
                               "state 's': must be true or false"}));

// Two hex digits per channel: "#0000ff00" splits into 00, 00, ff and 00, which gives blue 1 and
// alpha 0. Without the last pair alpha is 1. Both letter cases are read, while a missing # or a
// four-digit form is refused.
TEST(ThemesCatalogLoaderTest, ColoursReadAsHexWithOptionalAlpha) {
    EXPECT_EQ(*ThemesCatalogLoader::ParseColor("#FF0000"), kRed);
    EXPECT_EQ(*ThemesCatalogLoader::ParseColor("#0000ff00"), (Color{0, 0, 1, 0}));
    EXPECT_FALSE(ThemesCatalogLoader::ParseColor("FF0000"));
    EXPECT_FALSE(ThemesCatalogLoader::ParseColor("#FF00"));
}

class VirtualComponentTest : public ThemeTest {
protected:
    void SetUp() override {
        ThemeTest::SetUp();
        catalog = Catalog();
        sprite = engine::Sprite::Create(engine::Texture::Create(4, 4));
        // The catalog is completed before Start, so no lookup can come before these edits.
        // "DarkOnly" is absent from the default theme, so under Light there is nothing to fall
        // back on.
        catalog->Themes[1]->CommonColors.emplace_back("DarkOnly", kGreen);
        catalog->Themes[0]->CommonSprites = {{"Icon", sprite, 0}};
        manager = Start(catalog);
    }
    static engine::Image* NewImage(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<engine::Image>();
    }
    std::shared_ptr<ThemesCatalog> catalog;
    std::shared_ptr<engine::Sprite> sprite;
    std::shared_ptr<ThemeManager> manager;
};

TEST_F(VirtualComponentTest, AMissingKeyKeepsItsElementUntilAThemeProvidesIt) {
    engine::Image* image = NewImage("A");
    image->SetColor({1, 1, 1, 0.5f});
    // Light has no "DarkOnly", so construction leaves the image alone but keeps the element. The
    // false leaves alpha to the image: Dark's green (0, 1, 0, 1) arrives as (0, 1, 0, 0.5).
    ThemedColorGraphicVirtualComponent component({"DarkOnly", image, false});
    EXPECT_EQ(image->color(), (Color{1, 1, 1, 0.5f}));
    EXPECT_EQ(component.ElementCount(), 1u);
    manager->SetTheme(1);
    EXPECT_EQ(image->color(), (Color{0, 1, 0, 0.5f}));
}

TEST_F(VirtualComponentTest, DestroyedGraphicsAreDroppedAtTheNextChange) {
    engine::Image* a = NewImage("A");
    engine::Image* b = NewImage("B");
    ThemedColorGraphicVirtualComponent component(ThemedVirtualComponentGraphicCollection("MainColor", {a, b}, true));
    EXPECT_EQ(a->color(), kRed);
    // Destruction alone does not tell the component. The element goes when the next change runs
    // through the list, so the count is read after SetTheme.
    engine::DestroyImmediate(a->gameObject());
    manager->SetTheme(1);
    EXPECT_EQ(component.ElementCount(), 1u);
    EXPECT_EQ(b->color(), kBlue);
}

TEST_F(VirtualComponentTest, RemovingAGraphicNamedTwiceRemovesOnlyItsElements) {
    engine::Image* a = NewImage("A");
    engine::Image* b = NewImage("B");
    // Under Light the elements of a are applied in order: MainColor makes it red, then Label makes
    // it blue, because the "Game" setting's Label comes before the common red one. Removing a
    // takes both elements, and three become one.
    ThemedColorGraphicVirtualComponent component(std::vector<ThemedVirtualComponentGraphicElement>{
        {"MainColor", a, true}, {"Label", a, true}, {"MainColor", b, true}});
    component.RemoveGraphic(std::vector<engine::Graphic*>{a, a});
    EXPECT_EQ(component.ElementCount(), 1u);
    manager->SetTheme(1);
    EXPECT_EQ(b->color(), kBlue);
    EXPECT_EQ(a->color(), kBlue) << "a removed graphic keeps its last colour (the Label entry, blue)";
}

TEST_F(VirtualComponentTest, AfterDisposeNothingIsAddedOrApplied) {
    engine::Image* a = NewImage("A");
    ThemedColorGraphicVirtualComponent component({"MainColor", a, true});
    component.Dispose();
    component.Dispose();
    EXPECT_TRUE(component.Disposed());
    engine::Image* b = NewImage("B");
    // Ignored without an error, so b keeps the white it was created with, while a keeps the red
    // from construction.
    component.AddGraphic({"MainColor", b, true});
    manager->SetTheme(1);
    EXPECT_EQ(a->color(), kRed);
    EXPECT_EQ(b->color(), Color::White());
}

TEST_F(VirtualComponentTest, ImagesTakeTheSpriteWithAZeroMultiplierReadAsOne) {
    engine::Image* image = NewImage("A");
    // Starts at 4 so that the 1 expected below can come only from the component.
    image->SetPixelsPerUnitMultiplier(4);
    {
        ThemedSpriteImageVirtualComponent component({"Icon", image, true});
        EXPECT_EQ(image->sprite(), sprite);
        EXPECT_FLOAT_EQ(image->pixelsPerUnitMultiplier(), 1);
    }
    // Counted after the first component's block has ended, so this is the level to which the count
    // must return once the second one is gone.
    const std::size_t listeners = ThemeManager::OnThemeChanged().Count();
    { ThemedSpriteImageVirtualComponent gone({"Icon", image, true}); }
    EXPECT_EQ(ThemeManager::OnThemeChanged().Count(), listeners) << "a destroyed component stops listening";
}

TEST_F(VirtualComponentTest, OneDestroyedByAnEarlierHandlerOfTheSameChangeIsLeftAlone) {
    engine::Image* image = NewImage("A");
    std::unique_ptr<ThemedColorGraphicVirtualComponent> component;
    // Connected before the component exists, so it runs first and destroys the component in the
    // middle of the dispatch. The component's own handler must then be skipped, and the image
    // stays red instead of turning blue. The pointer is declared above because the handler holds a
    // reference to it.
    auto connection = ThemeManager::OnThemeChanged().Connect([&] { component.reset(); });
    component = std::make_unique<ThemedColorGraphicVirtualComponent>(
        ThemedVirtualComponentGraphicElement{"MainColor", image, true});
    manager->SetTheme(1);
    EXPECT_EQ(component, nullptr);
    EXPECT_EQ(image->color(), kRed);
}

}  // namespace
}  // namespace themes::testing
