
/*
 * Drives one cell's loading placeholders through their states and checks the awards palette
 * against the shipped themes. The placeholder tests build a cell by hand, change it through the
 * controller's SetState and compare a snapshot of what is visible, while the driver moves time on
 * so that the shine can be measured. The palette tests load the theme catalog, start a theme
 * manager on its first theme and compare the static colours with what the manager returns for
 * their keys. Palette and theme manager are static state that outlives a test, so whatever a test
 * writes there is reset afterwards.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/render/SpriteFactory.hpp"
#include "engine/testing/ScratchProfile.hpp"
#include "modules/awards/UI/Palette/Palette.hpp"
#include "modules/awards/UI/Palette/ThemeSettingAwards.hpp"
#include "modules/awards/UI/Skeletons/SkeletonsCellController.hpp"
#include "modules/awards/tests/AwardsUiTestKit.hpp"
#include "modules/themes/ThemeManager.hpp"
#include "modules/themes/ThemesCatalogLoader.hpp"

namespace awards::uitest {
namespace {

// A cell's placeholders: the main image's shape under a mask with its shine, a text group with
// its shine, and the no-network icon.
class PlaceholdersTest : public ListTest {
protected:
    // Everything that can show is switched off during this setup, because the first table step
    // goes from None to Off and expects to see nothing. A part left on could fail that step even
    // though the controller had nothing to change.
    void SetUp() override {
        ListTest::SetUp();
        engine::GameObject* cell = engine::GameObject::Create("Cell", content->gameObject());
        cell->AddComponent<engine::RectTransform>();
        controller = cell->AddComponent<SkeletonsCellController>();
        controller->NoWifiIcon = Child("NoWifi", cell)->AddComponent<engine::Image>();
        controller->NoWifiIcon->gameObject()->SetActive(false);

        engine::GameObject* iconObject = Child("IconStub", cell);
        icon = iconObject->AddComponent<AwardSkeletonMainIconEvent>();
        icon->Background = iconObject->AddComponent<engine::Image>();
        icon->MaskComponent = iconObject->AddComponent<engine::Mask>();
        icon->MaskComponent->SetEnabled(false);
        icon->ImgMove = Child("Shine", iconObject)->AddComponent<engine::Image>();
        icon->PlaceholderSprite = engine::SpriteFactory::RoundedRect(16, 16, 4, engine::Color::White());
        // The shine travels 200 units in one second, so half a second after the start it lies
        // between -100 and 100, which the restart test relies on.
        icon->From = -100;
        icon->To = 100;
        icon->Duration = 1;
        icon->Size = {120, 90};

        engine::GameObject* textsObject = Child("TextsStub", cell);
        texts = textsObject->AddComponent<AwardSkeletonTexts>();
        texts->Root = Child("Lines", textsObject);
        texts->Background = texts->Root->AddComponent<engine::Image>();
        texts->ImgMove = Child("Shine", textsObject)->AddComponent<engine::Image>();
        // Range, length and delay differ from the icon's, so the two shines do not run in step.
        // ShineX follows the icon's shine alone.
        texts->From = 0;
        texts->To = 300;
        texts->Duration = 0.5f;
        texts->Delay = 0.2f;
        for (engine::Image* image : {icon->Background.Get(), icon->ImgMove.Get(), texts->ImgMove.Get()})
            image->SetEnabled(false);
        // The text group is switched through its root object and the icon through its components,
        // which is why Now() reads activeSelf for one and enabled() for the other.
        texts->Root->SetActive(false);
        controller->Skeletons = {icon, texts};
    }

    // The RectTransform is added at once, since the code that follows reaches these objects
    // through rectTransform().
    static engine::GameObject* Child(const std::string& name, engine::GameObject* parent) {
        engine::GameObject* object = engine::GameObject::Create(name, parent);
        object->AddComponent<engine::RectTransform>();
        return object;
    }

    // What the placeholders show, in one line for the table below.
    struct Look {
        // The shape counts as shown when its image is enabled and has a sprite, because Off clears
        // the sprite as well. The shines flag needs both the icon's and the text's shine enabled;
        // one alone reads as false.
        bool shining, noWifi, shape, mask, shines, texts;
        bool operator==(const Look&) const = default;
    };
    // Apart from IsShining, the flags come from the scene objects, so a controller that changed
    // its state without touching the objects would not match the table.
    Look Now() const {
        return {controller->IsShining(),
                controller->NoWifiIcon->gameObject()->activeSelf(),
                icon->Background->enabled() && icon->Background->sprite() != nullptr,
                icon->MaskComponent->enabled(),
                icon->ImgMove->enabled() && texts->ImgMove->enabled(),
                texts->Root->activeSelf()};
    }
    float ShineX() const { return icon->ImgMove->rectTransform()->anchoredPosition().x; }

    SkeletonsCellController* controller = nullptr;
    AwardSkeletonMainIconEvent* icon = nullptr;
    AwardSkeletonTexts* texts = nullptr;
};

// One controller walks the whole table, so a look depends on the step before it: NoWifi after
// Loading keeps the shapes and texts, while NoWifi after Off or None shows the icon alone.
TEST_F(PlaceholdersTest, TheStatesMoveThroughTheirTable) {
    constexpr Look kLoading{true, false, true, true, true, true};
    constexpr Look kNoWifiAfterLoading{false, true, true, false, false, true};  // the shapes stay
    constexpr Look kGone{false, false, false, false, false, false};
    constexpr Look kNoWifiOnly{false, true, false, false, false, false};
    struct Step {
        StubCellState state;
        Look look;
    };
    const Step steps[] = {
        {StubCellState::Off, kGone},  // from None: nothing
        {StubCellState::Loading, kLoading},   {StubCellState::NoWifi, kNoWifiAfterLoading},
        {StubCellState::Loading, kLoading},   {StubCellState::Off, kGone},
        {StubCellState::NoWifi, kNoWifiOnly}, {StubCellState::Off, kGone},
        {StubCellState::Loading, kLoading},   {StubCellState::None, kGone},
        {StubCellState::NoWifi, kNoWifiOnly}, {StubCellState::None, kGone},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        // The look is compared before the driver steps, so SetState has to apply it within the
        // call. The step at the end of the round lets a frame pass in the new state before the
        // next change.
        controller->SetState(steps[i].state);
        EXPECT_EQ(controller->State(), steps[i].state) << i;
        EXPECT_TRUE(Now() == steps[i].look) << "step " << i;
        driver.Step();
    }
    // The table ends in None, so the size taken from the icon's Size field stays on the rectangle
    // after the placeholder is gone.
    EXPECT_EQ(icon->Background->rectTransform()->sizeDelta(), (engine::Vector2{120, 90}))
        << "event icons take their size";
}

TEST_F(PlaceholdersTest, LoadingAgainAfterNoWifiRestartsTheShineButTheSameStateTwiceDoesNothing) {
    controller->SetState(StubCellState::Loading);
    EXPECT_FLOAT_EQ(ShineX(), -100) << "the shine starts from its start at once";
    driver.StepSeconds(0.5f);
    const float midway = ShineX();
    EXPECT_GT(midway, -100);
    EXPECT_LT(midway, 100);
    // A repeated Loading must leave the running sequence alone. A restart would put the shine back
    // near -100, below midway, and the next check would fail.
    controller->SetState(StubCellState::Loading);
    driver.Step();
    EXPECT_GT(ShineX(), midway) << "not restarted";

    controller->SetState(StubCellState::NoWifi);
    // Read after the stop, so it does not matter where the shine halts, just that it has not moved
    // 0.3 seconds later.
    const float stopped = ShineX();
    driver.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(ShineX(), stopped) << "no sequence is left running";
    controller->SetState(StubCellState::Loading);
    EXPECT_FLOAT_EQ(ShineX(), -100) << "a new sequence from the start";
    EXPECT_FALSE(controller->NoWifiIcon->gameObject()->activeSelf());

    // It loops for ever: after many rounds it still runs.
    driver.StepSeconds(5.1f);
    // 5.1 seconds is a little more than five rounds of one second, so a sequence with a fixed
    // single round would have ended long before.
    EXPECT_TRUE(controller->IsShining());
    controller->SetState(StubCellState::Off);
    EXPECT_FALSE(controller->IsShining());
    EXPECT_EQ(icon->Background->sprite(), nullptr);
}

TEST_F(PlaceholdersTest, AControllerWithoutPlaceholdersOnlyTogglesTheNoWifiIcon) {
    // With nothing listed, Loading is still accepted as a state but has nothing to shine, so
    // IsShining stays false while the icon goes on following the state.
    controller->Skeletons.clear();
    controller->SetState(StubCellState::Loading);
    EXPECT_FALSE(controller->IsShining());
    controller->SetState(StubCellState::NoWifi);
    EXPECT_TRUE(controller->NoWifiIcon->gameObject()->activeSelf());
    controller->SetState(StubCellState::Loading);
    EXPECT_FALSE(controller->NoWifiIcon->gameObject()->activeSelf());
    EXPECT_FALSE(icon->Background->enabled()) << "the unlisted shapes were never touched";
}

TEST_F(PlaceholdersTest, ActivatingAppliesThePaletteColours) {
    // Three different pure colours, so a colour applied to the wrong image cannot match by chance.
    Palette::awards_cell_no_wifi = {1, 0, 0, 1};
    Palette::awards_cell_skeleton = {0, 1, 0, 1};
    Palette::awards_cell_skeleton_light = {0, 0, 1, 1};
    controller->Activate();
    EXPECT_EQ(controller->NoWifiIcon->color(), Palette::awards_cell_no_wifi);
    // The casts give both elements the same type; a braced list of two different pointer types
    // cannot be deduced in a range for.
    for (AwardSkeletonAbstract* skeleton :
         {static_cast<AwardSkeletonAbstract*>(icon), static_cast<AwardSkeletonAbstract*>(texts)}) {
        EXPECT_EQ(skeleton->Background->color(), Palette::awards_cell_skeleton);
        EXPECT_EQ(skeleton->ImgMove->color(), Palette::awards_cell_skeleton_light);
    }
    // The colours are static and would carry over into later tests. The checks above are EXPECTs,
    // which do not return early, so this line is also reached when one of them fails.
    Palette::ResetStatic();
}

TEST_F(PlaceholdersTest, DestroyingACellWhileItShinesLeavesNoTweenBehind) {
    controller->SetState(StubCellState::Loading);
    // Destroys the cell in the middle of a round. The second that follows gives both sequences
    // time to run if they were still registered, and the fixture's pointers into the cell are not
    // used again.
    engine::DestroyImmediate(controller->gameObject());
    driver.StepSeconds(1);
    EXPECT_TRUE(errors.empty());
}

// The shipped light and dark themes, with the theme manager started on them.
class PaletteTest : public ::testing::Test {
protected:
    // The previous profile directory is saved before the catalog is loaded. If that ASSERT fails,
    // the test body is skipped but TearDown still runs and needs the path to restore it.
    void SetUp() override {
        engine::Engine::Reset();
        profile_ = engine::testing::TestFolderPath("awards-palette");
        // Starts from an empty folder even if an earlier run was cut short; remove_all accepts a
        // path that does not exist.
        std::filesystem::remove_all(profile_);
        previousProfile_ = engine::Application::ProfileDirectory();
        engine::Application::SetProfileDirectory(profile_);
        themes::ThemeManager::ResetStatic();
        Palette::ResetStatic();
        auto catalog = themes::ThemesCatalogLoader::Load("themes/catalog.json");
        ASSERT_TRUE(catalog) << catalog.error().message;
        catalog_ = *catalog;
        manager_ = std::make_shared<themes::ThemeManager>();
        manager_->Init(catalog_);
        manager_->SetTheme(0);
    }
    // The old directory is set again before the test folder is deleted, so the application does
    // not point at a folder that is gone.
    void TearDown() override {
        Palette::ResetStatic();
        themes::ThemeManager::ResetStatic();
        engine::Engine::Reset();
        engine::Application::SetProfileDirectory(previousProfile_);
        std::filesystem::remove_all(profile_);
    }

    // Pairs a key with the address of its static colour, not a copy, so the same table shows the
    // new values after a theme change. A test compares its size with kColorCount, so a colour
    // added to the palette has to be added here too.
    static std::vector<std::pair<std::string_view, engine::Color*>> Colours() {
        return {{PaletteKeys::MainColor, &Palette::MainColor},
                {PaletteKeys::Label, &Palette::Label},
                {PaletteKeys::Label2, &Palette::Label2},
                {PaletteKeys::awards_cell_no_wifi, &Palette::awards_cell_no_wifi},
                {PaletteKeys::awards_cell_skeleton, &Palette::awards_cell_skeleton},
                {PaletteKeys::awards_cell_skeleton_light, &Palette::awards_cell_skeleton_light},
                {PaletteKeys::awards_toast_bg, &Palette::awards_toast_bg},
                {PaletteKeys::awards_toast_icon_bg, &Palette::awards_toast_icon_bg},
                {PaletteKeys::awards_toast_icon, &Palette::awards_toast_icon},
                {PaletteKeys::awards_toast_title, &Palette::awards_toast_title},
                {PaletteKeys::awards_toast_description, &Palette::awards_toast_description},
                {PaletteKeys::awards_toast_btn_bg, &Palette::awards_toast_btn_bg},
                {PaletteKeys::awards_toast_btn_icon, &Palette::awards_toast_btn_icon},
                {PaletteKeys::awards_dc_locked_cup, &Palette::awards_dc_locked_cup},
                {PaletteKeys::awards_dc_progress_background, &Palette::awards_dc_progress_background},
                {PaletteKeys::awards_dc_progress_bar, &Palette::awards_dc_progress_bar},
                {PaletteKeys::awards_dc_complete_mark, &Palette::awards_dc_complete_mark},
                {PaletteKeys::awards_dc_background_row_top, &Palette::awards_dc_background_row_top},
                {PaletteKeys::awards_dc_background_row_down, &Palette::awards_dc_background_row_down}};
    }

    // Every palette colour is the current theme's colour of its key.
    void ExpectCurrentTheme(const char* where) {
        // The ASSERT leaves this helper at the first key the theme does not know, but the calling
        // test goes on.
        for (const auto& [key, colour] : Colours()) {
            engine::Color expected;
            ASSERT_TRUE(themes::ThemeManager::GetColorStatic(std::string(key), expected)) << where << " " << key;
            EXPECT_EQ(*colour, expected) << where << " " << key;
        }
    }

    std::shared_ptr<themes::ThemesCatalog> catalog_;
    std::shared_ptr<themes::ThemeManager> manager_;

private:
    std::filesystem::path profile_;
    std::filesystem::path previousProfile_;
};

TEST_F(PaletteTest, ConfiguringReadsEveryColourAndAThemeChangeReadsThemAgainOnce) {
    ASSERT_EQ(Colours().size(), Palette::kColorCount);
    // Counted before the first Configure, so listeners that already exist do not matter: three
    // calls must add exactly one.
    const std::size_t before = themes::ThemeManager::OnThemeChanged().Count();
    for (int shown = 0; shown < 3; ++shown) Palette::Configure();  // the screen shown three times
    EXPECT_TRUE(Palette::IsConfigured());
    EXPECT_EQ(themes::ThemeManager::OnThemeChanged().Count(), before + 1) << "one subscription however often";
    ExpectCurrentTheme("light");
    // A copy, because the theme change below overwrites the static colour in place.
    const engine::Color lightSkeleton = Palette::awards_cell_skeleton;

    // Configure is not called again, so the colours have to follow through the subscription.
    themes::ThemeManager::SetThemeStatic(1);
    ExpectCurrentTheme("dark");
    EXPECT_NE(Palette::awards_cell_skeleton, lightSkeleton) << "the dark theme has its own";
}

TEST_F(PaletteTest, AKeyNoThemeKnowsReadsAsTransparentBlack) {
    // Opaque white first, so finding transparent black afterwards proves that the colour was
    // written and not just left alone.
    Palette::awards_toast_bg = {1, 1, 1, 1};
    themes::ThemeManager::ResetStatic();  // no theme at all
    Palette::ConfigureInternal();
    EXPECT_EQ(Palette::awards_toast_bg, engine::Color::Clear());
    EXPECT_EQ(Palette::MainColor, engine::Color::Clear());
}

TEST_F(PaletteTest, EveryShippedThemeDefinesTheAwardsGroupAndTheGeneralColours) {
    ASSERT_GE(catalog_->Themes.size(), 2u);
    for (std::size_t theme = 0; theme < 2; ++theme) {
        const auto& settings = catalog_->Themes[theme];
        ASSERT_TRUE(settings);
        std::shared_ptr<themes::AbstractThemeSettingBase> awardsGroup;
        // Null entries are skipped. There is no break, so if two groups had the name, the last
        // would be used.
        for (const auto& setting : settings->Settings)
            if (setting && setting->SettingName() == ThemeSettingAwards::Name) awardsGroup = setting;
        ASSERT_TRUE(awardsGroup) << settings->ThemeName;
        for (AwardsThemeColorsKey key : AllAwardsThemeColorsKeys()) {
            engine::Color color;
            EXPECT_TRUE(awardsGroup->GetColor(std::string(ToString(key)), color))
                << settings->ThemeName << " " << ToString(key);
            EXPECT_EQ(ParseAwardsThemeColorsKey(ToString(key)), key);
        }
        // These three belong to the theme and not to the awards group: the group's own lookup must
        // fail where the theme's lookup succeeds.
        for (std::string_view general : {PaletteKeys::MainColor, PaletteKeys::Label, PaletteKeys::Label2}) {
            engine::Color color;
            EXPECT_FALSE(awardsGroup->GetColor(std::string(general), color)) << "comes from the general colours";
            EXPECT_TRUE(settings->GetColor(std::string(general), color)) << settings->ThemeName << " " << general;
        }
    }
    EXPECT_EQ(ToString(AwardsThemeColorsKey::awards_try_again_text), "awards_try_again_text");
    // Pins the number behind the key, so a change that shifts the enum's values shows up here.
    EXPECT_EQ(static_cast<int>(AwardsThemeColorsKey::awards_dc_progress_bar), 18);
    // MainColor is a palette key but not one of this enum's names, so parsing it must give an
    // empty result.
    EXPECT_FALSE(ParseAwardsThemeColorsKey("MainColor"));
    EXPECT_EQ(ThemeSettingAwards().SettingName(), "Awards");
}

}  // namespace
}  // namespace awards::uitest
