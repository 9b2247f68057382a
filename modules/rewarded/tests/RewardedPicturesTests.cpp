/*
 * Opens the popup for three kinds of request at four screen sizes and in both themes, and checks
 * that it fits. Each round rebuilds the fixture, sets screen, device and theme, opens the popup
 * through the manager and lets it settle. Problems then measures the live objects in screen space
 * through ScreenRect and returns its findings as text, so an empty list means a pass. Two of the
 * sizes are also rendered and saved as PNG files in the output directory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.hpp"
#include "modules/rewarded/UI/Layout/RewardedLayout.hpp"
#include "modules/rewarded/tests/RewardedPopupFixture.hpp"

#ifndef DUEL_TEST_OUTPUT_DIR
#define DUEL_TEST_OUTPUT_DIR "."
#endif

namespace rewarded {
namespace {

// Takes the smallest and largest x and y over the world corners, so the corner order does not
// matter and any scale on a parent is already included. The object must have a RectTransform, as
// the result of Of is used without a check.
engine::Rect ScreenRect(const engine::GameObject* object) {
    const auto* rect = engine::RectTransform::Of(object->transform());
    const auto corners = rect->GetWorldCorners();
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const auto& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    // A rect is a corner plus a size: x from 100 to 980 gives x 100 and width 880.
    return {minX, minY, maxX - minX, maxY - minY};
}

// What of the popup leaves the screen, and which shown texts do not fit their boxes.
std::vector<std::string> Problems(RewardedPopupVc& popup, engine::Rect screen) {
    std::vector<std::string> problems;
    const engine::Rect panel = ScreenRect(popup._uiConfigurator->_contentRectTransform->gameObject());
    // Half a unit of slack on each side absorbs float rounding from scaling, so a panel edge at
    // -0.3 still counts as inside.
    if (panel.x < screen.x - 0.5f || panel.y < screen.y - 0.5f || panel.xMax() > screen.xMax() + 0.5f ||
        panel.yMax() > screen.yMax() + 0.5f)
        problems.push_back("the panel leaves the screen: " + std::to_string(panel.x) + "," + std::to_string(panel.y) +
                           " " + std::to_string(panel.width) + "x" + std::to_string(panel.height) + " fit " +
                           std::to_string(popup._uiConfigurator->_fitRectTransform->localScale().x) + " root " +
                           std::to_string(popup._uiConfigurator->_rootRectTransform->rect().height));
    for (engine::Label* label : popup.gameObject()->GetComponentsInChildren<engine::Label>()) {
        // Hidden and empty labels are skipped, since nothing of them is drawn.
        if (!label->gameObject()->activeInHierarchy() || label->text().empty()) continue;
        const auto* rect = engine::RectTransform::Of(label->transform());
        const engine::Rect box = rect->rect();
        // Asks what size the text wants when it is given the box's width. Both sizes are in the
        // label's own units, so the popup's fit scale plays no part here.
        const engine::Vector2 wanted = label->GetPreferredValues(box.width, 0);
        // Too much height is a problem for each shown label. Width counts just for labels that do
        // not wrap, because a wrapping text breaks at the box width and shows its overflow as
        // height.
        if (wanted.y > box.height + 1 || (!label->enableWordWrapping() && wanted.x > box.width + 1))
            problems.push_back("\"" + label->text() + "\" does not fit");
        const engine::Rect onScreen = ScreenRect(label->gameObject());
        // Compares the sides alone; a label above or below the panel is not reported here.
        if (onScreen.x < panel.x - 0.5f || onScreen.xMax() > panel.xMax() + 0.5f)
            problems.push_back("\"" + label->text() + "\" leaves the panel");
    }
    return problems;
}

class RewardedPicturesTest : public testing::RewardedPopupFixture {};

TEST_F(RewardedPicturesTest, DrawsTheOfferTheCountingNoAdAndTheBottomPopupsWhole) {
    enum class Kind { Offer, NoAd, Bottom };
    struct Case {
        int width, height;
        bool tablet;
        Kind kind;
    };
    // Three kinds at four sizes make 12 cases, and the two themes make 24 rounds.
    std::vector<Case> cases;
    for (const Kind kind : {Kind::Offer, Kind::NoAd, Kind::Bottom}) {
        cases.push_back({1080, 1920, false, kind});
        cases.push_back({1536, 2048, true, kind});
        cases.push_back({720, 1280, false, kind});
        cases.push_back({2048, 1536, true, kind});
    }
    // Indexed by the value of Kind, so the order must match the enum.
    const char* names[] = {"offer", "no-ad", "bottom"};
    for (const Case& c : cases) {
        for (const int theme : {0, 1}) {
            const std::string file = std::string("rewarded-") + names[static_cast<int>(c.kind)] + "-popup-" +
                                     std::to_string(c.width) + "x" + std::to_string(c.height) +
                                     (theme == 0 ? "-light" : "-dark") + ".png";
            SCOPED_TRACE(file);
            // gtest has already run SetUp before the body and runs TearDown after it, so each
            // round closes the previous state first and the pairs stay balanced.
            TearDown();
            SetUp();
            // Must follow SetUp, which puts the resolution back to 1080x1920.
            engine::Screen::SetResolution(c.width, c.height);
            device->tablet = c.tablet;
            themeManager->SetTheme(theme);
            engine::HeadlessBackend backend;
            driver.Step();  // the canvas takes the screen's size
            RewardedItem item = Offer();
            item.IsBottomPopup = c.kind == Kind::Bottom;
            // A docked offer shows its picture without the round background.
            item.ShowGraphicBackground = c.kind != Kind::Bottom;
            item.ShowPopup = c.kind != Kind::NoAd;
            item.FreeAfter = -1;
            Init({item}, 7);
            // A direct item goes straight for the ad; with the provider refusing, the manager
            // opens the no-ad popup instead.
            if (c.kind == Kind::NoAd) {
                provider->showAnswer = false;
                provider->rewardedReady = false;
            }
            manager.GetReward("offer", 3, Recorder(), false, 0);
            Settle();
            // Settle has already run 0.6 s, so 2.6 s have passed: two whole seconds off a wait of
            // 7 leave 5.
            if (c.kind == Kind::NoAd) driver.StepSeconds(2.0f);  // counting down: 7, 6, 5
            RewardedPopupVc* popup = Popup();
            ASSERT_NE(popup, nullptr);
            if (c.kind == Kind::NoAd) { EXPECT_EQ(AdButton()->_spinnerTimerText->text(), "5"); }
            const engine::Rect screen{0, 0, static_cast<float>(c.width), static_cast<float>(c.height)};
            // Comparing with an empty list, rather than testing for emptiness, makes a failure
            // print each problem found.
            EXPECT_EQ(Problems(*popup, screen), std::vector<std::string>{});
            // Skips 720x1280 and 2048x1536, which leaves two sizes, three kinds and two themes: 12
            // pictures.
            if (c.width == 720 || c.width > c.height) continue;  // checked only
            backend.EnableOffscreenRendering();
            backend.Step();
            const auto path = std::filesystem::path(DUEL_TEST_OUTPUT_DIR) / file;
            // Removes a picture from an earlier run, so that one found afterwards was saved by
            // this run.
            std::filesystem::remove(path);
            const auto saved = backend.SaveScreenshot(path);
            ASSERT_TRUE(saved) << saved.error().message;
        }
    }
}

}  // namespace
}  // namespace rewarded
