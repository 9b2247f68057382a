/*
 * Creates hand tiles from their template under both themes, checks their colours, font and
 * dimming, and saves a picture for each theme. Expected colours are read from the theme manager by
 * the same keys the template names, so no colour value is written down here and a changed theme
 * file needs no change in the tests. That works only because SetTheme comes before the lookups,
 * which answer for the current theme.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Font.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/UI/Windows/GameWindow/Hand/DraggableNumber.hpp"
#include "game/UI/Windows/GameWindow/Hand/DraggableNumberShadow.hpp"
#include "game/UI/Windows/GameWindow/Hand/HandTileTemplate.hpp"
#include "game/tests/KitFixture.hpp"
#include "game/tests/ScreenChecks.hpp"

namespace gametest {
namespace {

using game::HandTileTemplate;

// A missing key fails the test but still returns a colour, so the remaining checks run and report
// too.
engine::Color ThemeColor(std::string_view key) {
    engine::Color color;
    EXPECT_TRUE(themes::ThemeManager::GetColorStatic(std::string(key), color)) << key;
    return color;
}

// Leaves alpha out, which the tests check on its own. The tolerance of 0.001 is below one step of
// an 8-bit channel, about 0.0039, so neighbouring colours still differ.
bool SameRgb(engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f;
}

// Three tiles of a hand in each theme, the last one dimmed as while a move is processed; the
// picture is written to build/game/hand-tiles-<theme>.png.
TEST_F(KitTest, HandTilesTakeTheirThemeColoursAndBoldNumbers) {
    std::vector<engine::Color> backgrounds;
    for (int theme : {0, 1}) {
        const std::string name = std::string("hand-tiles-") + (theme == 0 ? "light" : "dark") + ".png";
        SCOPED_TRACE(name);
        // Each theme starts over: screen size, template registration, backend, camera and canvas
        // are all set up again after the reset.
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        engine::Screen::SetResolution(720, 400);
        themeManager->SetTheme(theme);
        HandTileTemplate::Register();
        engine::HeadlessBackend backend;
        engine::GameObject::Create("Camera")->AddComponent<engine::Camera>()->SetBackgroundColor(
            ThemeColor("game_main_background_top"));
        engine::GameObject* canvas = MakeCanvas();
        const std::uint8_t numbers[] = {3, 7, 9};
        std::vector<game::DraggableNumber*> tiles;
        for (int i = 0; i < 3; ++i) {
            game::DraggableNumber* tile = HandTileTemplate::Create(canvas);
            ASSERT_NE(tile, nullptr);
            // Places the three tiles at -260, 0 and 260, evenly around the middle of the canvas.
            tile->HandContainer()->SetAnchoredPosition({-260.0f + 260.0f * static_cast<float>(i), 0});
            tile->ReturnToHandContainer(game::HandReturnAnimationType::Immediate);
            tile->Init(i, nullptr, nullptr, nullptr);
            tile->SetLetter(numbers[i], true);
            // Only the third tile is switched off, and it is the one expected at half alpha below.
            tile->SetInteractable(i < 2);
            tiles.push_back(tile);
        }
        // Gives the dimming time to settle before the alpha is read.
        Advance(0.4f);

        for (game::DraggableNumber* tile : tiles) {
            engine::Label* label = tile->LetterText();
            EXPECT_EQ(label->fontStyle(), engine::kFontBold);
            EXPECT_NE(label->font(), nullptr);
            EXPECT_TRUE(SameRgb(label->color(), ThemeColor(HandTileTemplate::NumberColorKey)));
            auto* body = tile->gameObject()->GetComponentInChildren<engine::Image>();
            ASSERT_NE(body, nullptr);
            auto* shadow = tile->GetComponent<game::DraggableNumberShadow>()->ShadowImage();
            EXPECT_TRUE(SameRgb(shadow->color(), ThemeColor(HandTileTemplate::ShadowColorKey)));
            EXPECT_FLOAT_EQ(shadow->color().a, 1.0f);
        }
        const engine::Image* body = nullptr;
        // Picked by object name and not as the first image found, so the colour check does not
        // hang on the order of images in the template.
        for (auto* image : tiles[0]->gameObject()->GetComponentsInChildren<engine::Image>())
            if (image->gameObject()->name() == "Body") body = image;
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(SameRgb(body->color(), ThemeColor(HandTileTemplate::BackgroundColorKey)));
        backgrounds.push_back(body->color());
        EXPECT_FLOAT_EQ(tiles[2]->CanvasGroup()->alpha(), 0.5f);
        EXPECT_EQ(TextThatDoesNotFit(canvas), std::vector<std::string>{});

        backend.EnableOffscreenRendering();
        backend.Step();
        const auto path = OutputPath(name);
        // Removes the picture of an earlier run, so a file found afterwards comes from this one.
        std::filesystem::remove(path);
        const auto saved = backend.SaveScreenshot(path);
        ASSERT_TRUE(saved) << saved.error().message;
    }
    ASSERT_EQ(backgrounds.size(), 2u);
    EXPECT_FALSE(SameRgb(backgrounds[0], backgrounds[1])) << "the dark theme has a tile of its own";
}

TEST_F(KitTest, EveryThemeHasTheHandTileColours) {
    for (int theme : {0, 1}) {
        themeManager->SetTheme(theme);
        // Goes through the template's whole key list, so a key added there is checked in both
        // themes without a change here.
        for (std::string_view key : HandTileTemplate::ColorKeys) {
            engine::Color color;
            EXPECT_TRUE(themes::ThemeManager::GetColorStatic(std::string(key), color)) << theme << " " << key;
        }
    }
}

}  // namespace
}  // namespace gametest
