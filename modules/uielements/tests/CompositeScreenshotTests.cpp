/*
 * Draws one screen from several composite elements into an offscreen target, then checks badge
 * texts, sampled pixels and a saved picture. Objects are first built under the fixture's canvas
 * and one frame is stepped, then the elements receive their data, and five more frames run before
 * anything is read. Pixels are found from an object's world corners and compared with theme
 * colours, so a failure can mean a wrong place as well as a wrong colour.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/render/DrawTarget.hpp"
#include "engine/testing/UiTestDriver.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "modules/localization/Components/LocalizedLabelComponents.hpp"
#include "modules/uielements/UI/Buttons/ZellBoosterButton.hpp"
#include "modules/uielements/UI/Buttons/ZellToggleButton.hpp"
#include "modules/uielements/UI/SegmentedControls/SegmentedControlsV2.hpp"
#include "modules/uielements/UI/TabBar/TabBar.hpp"
#include "modules/uielements/UI/Toast/ToastController.hpp"
#include "modules/uielements/tests/CompositeTestSupport.hpp"

namespace uielements::testing {
namespace {

using engine::Vector2;

// Both anchors meet in one point, so the position is an offset from that point of the parent and a
// size delta is the plain size. Anchor (0.5, 1) with (0, -150) puts the centre 150 below the
// middle of the top edge.
void Place(engine::RectTransform* rect, Vector2 anchor, Vector2 position) {
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition(position);
}

// The pixel at a fraction of an object's rectangle (the overlay canvas's world is the screen).
engine::Color PixelAt(const engine::HeadlessBackend& backend, const engine::GameObject* object,
                      Vector2 at = {0.5f, 0.5f}) {
    // Corner 0 is the bottom left and corner 2 the top right; the fractions run between them. With
    // x from 30 to 90, a fraction of 0.1 gives 30 + 60 x 0.1 = 36.
    const auto corners = engine::RectTransform::Of(object->transform())->GetWorldCorners();
    const float x = corners[0].x + (corners[2].x - corners[0].x) * at.x;
    const float y = corners[0].y + (corners[2].y - corners[0].y) * at.y;
    return backend.offscreenTarget()->ReadPixel(static_cast<int>(x), static_cast<int>(y));
}

TEST_F(CompositeTest, AScreenWithATabBarASegmentedControlAToastAndBoosterButtons) {
    engine::HeadlessBackend backend;
    // Offscreen rendering is switched on before the first frame; PixelAt and the screenshot depend
    // on that target.
    backend.EnableOffscreenRendering();

    // The screen's own background and title.
    auto* back = engine::GameObject::Create("Background", canvas);
    auto* backRect = back->AddComponent<engine::RectTransform>();
    // Anchors at opposite corners with a zero size delta stretch the background over the whole
    // canvas.
    backRect->SetAnchorMin({0, 0});
    backRect->SetAnchorMax({1, 1});
    backRect->SetSizeDelta({0, 0});
    auto* backImage = back->AddComponent<engine::Image>();
    backImage->SetColor(ThemeColor("Background2"));
    backImage->SetRaycastTarget(false);
    auto* title = engine::GameObject::Create("Title", canvas);
    auto* titleRect = title->AddComponent<engine::RectTransform>();
    Place(titleRect, {0.5f, 1}, {0, -150});
    titleRect->SetSizeDelta({320, 40});
    auto* titleLabel = title->AddComponent<engine::Label>();
    titleLabel->SetFont(engine::Font::Default());
    titleLabel->SetFontSize(26);
    titleLabel->SetFontStyle(engine::kFontBold);
    titleLabel->SetAlignment(engine::TextAlignment::Left);
    titleLabel->SetColor(ThemeColor("Label"));
    titleLabel->SetText("Daily challenge");

    auto* segmented = Make<SegmentedControlsV2>(UiElementsCompositeTemplates::SegmentedControlsV2);
    Place(RectOf(segmented), {0.5f, 1}, {0, -200});
    auto* tabBar = Make<TabBarController>(UiElementsCompositeTemplates::TabBar);
    auto* toast = Make<ToastController>(UiElementsCompositeTemplates::Toast);
    toast->Rect()->SetAnchoredPosition({0, -10});

    auto* row = engine::GameObject::Create("Boosters", canvas);
    auto* rowRect = row->AddComponent<engine::RectTransform>();
    Place(rowRect, {0.5f, 0.5f}, {0, -40});
    // Three gaps of 16 leave 336 - 48 = 288 for four buttons, 72 each.
    rowRect->SetSizeDelta({336, 72});
    auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetSpacing(16);
    layout->SetChildAlignment(engine::ChildAlignment::MiddleCenter);
    layout->SetChildForceExpandWidth(false);
    auto* hint = Make<ZellBoosterButton>(UiElementsCompositeTemplates::BoosterButton, row);
    auto* adHint = Make<ZellBoosterButton>(UiElementsCompositeTemplates::BoosterButton, row);
    auto* zeroHint = Make<ZellBoosterButton>(UiElementsCompositeTemplates::BoosterButton, row);
    auto* sound = Make<ZellToggleButton>(UiElementsCompositeTemplates::ToggleButton, row);
    backend.Step();

    segmented->Init(SegmentedControlsSetupV2(
        {{"Today", std::nullopt}, {"This week", std::string("2")}, {"All time", std::nullopt}}, nullptr, 0, true));
    tabBar->SetButtons(
        {TabBarButtonType::Main, TabBarButtonType::DailyChallenge, TabBarButtonType::Statistic, TabBarButtonType::Me},
        TabBarButtonType::DailyChallenge);
    tabBar->Show();
    toast->OnInit(
        ToastControllerSettings("You are offline", "Results are sent as soon as you are back online.", nullptr, true));
    toast->PlayShow(nullptr, false);
    // Three badge cases follow: a third argument of 3 shows "3", a zero there with a last argument
    // of 1 shows "+1" on the ad layout, and zero for both shows "Ad".
    hint->SetData(std::make_shared<ZellBoosterButtonData>(ZellBoosterButton::ButtonLayout::Normal, true, 3, 0));
    adHint->SetData(
        std::make_shared<ZellBoosterButtonData>(ZellBoosterButton::ButtonLayout::AdBackground, false, 0, 1));
    zeroHint->SetData(std::make_shared<ZellBoosterButtonData>(ZellBoosterButton::ButtonLayout::Normal, true, 0, 0));
    sound->UpdateState(true, true);
    sound->UpdateStyle();
    backend.Run(5);

    EXPECT_EQ(hint->BadgeText->text(), "3");
    EXPECT_EQ(adHint->BadgeText->text(), "+1");
    EXPECT_EQ(zeroHint->BadgeText->text(), "Ad");
    // What the elements drew is where they are, in their theme colours.
    EXPECT_TRUE(SameColor(PixelAt(backend, toast->_background->gameObject()), ThemeColor("toast_background"), 0.02f));
    // The sample sits a tenth of the width from the left edge, not at the centre. A tolerance of
    // 0.02 is about five 8-bit steps.
    EXPECT_TRUE(SameColor(PixelAt(backend, segmented->_selection->gameObject(), {0.1f, 0.5f}), ThemeColor("main_color"),
                          0.02f));
    // The active tab's ring and the other tabs' shapes.
    EXPECT_TRUE(SameColor(PixelAt(backend, tabBar->ActualButton()->_icon->gameObject(), {0.5f, 0.06f}),
                          ThemeColor("tab_bar_enable"), 0.02f));
    // DailyChallenge is the active tab, so the first button, Main, must carry the inactive colour.
    EXPECT_TRUE(
        SameColor(PixelAt(backend, tabBar->Buttons()[0]->_icon->gameObject()), ThemeColor("tab_bar_disable"), 0.02f));
    EXPECT_TRUE(
        SameColor(PixelAt(backend, hint->Icon->gameObject()), ThemeColor("booster_button_accent_color"), 0.02f));

    const auto path = std::filesystem::path(UIELEMENTS_TEST_OUTPUT) / "uielements_composite_screen.png";
    auto saved = backend.SaveScreenshot(path);
    // The test stops here when saving failed, since file_size throws for a missing file.
    ASSERT_TRUE(saved) << saved.error().message;
    // This only bounds the file size from below; what the picture shows is covered by the samples
    // above.
    EXPECT_GT(std::filesystem::file_size(path), 10000u);
}

}  // namespace
}  // namespace uielements::testing
