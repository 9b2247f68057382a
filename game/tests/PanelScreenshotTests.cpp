/*
 * Builds one page per screen size and theme, checks its layout and texts, and saves a picture of
 * it. Each pass resets the engine, lays a stretched root and a safe area under the canvas, and
 * hangs the score panel, four buttons and three cells from the top of that area. The opponent's
 * move then runs as a routine while scores and button states are set, and time is advanced to the
 * moment worth seeing. The checks read the same objects that are drawn, and only after them is a
 * frame rendered and written to a file named after size and theme.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Resources.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/UI/Windows/GameWindow/Components/PanelTemplates.hpp"
#include "game/UI/Windows/GameWindow/Components/ScorePanel.hpp"
#include "game/UI/Windows/GameWindow/Components/SubmitButton.hpp"
#include "game/UI/Windows/GameWindow/Opponent/OpponentTemplates.hpp"
#include "game/UI/Windows/GameWindow/Opponent/OpponentView.hpp"
#include "game/tests/KitFixture.hpp"
#include "game/tests/ScreenChecks.hpp"

namespace gametest {
namespace {

using game::GameUiKit;
using game::PanelTemplates;
using game::PlayerType;
using game::SubmitButtonState;

// Runs the opponent's move on its own object.
class MoveRunner final : public engine::Component {
public:
    // The routine is moved into the component that runs it, so the caller keeps no copy. The
    // returned handle is dropped because the test waits by advancing time, not by asking the
    // routine.
    void Run(engine::Routine routine) { (void)StartRoutine(std::move(routine)); }
};

// The score panel at the top of a page and the submit button below it in both looks, each as it
// shows while the player may tap it and while the turn is locked, and below them the opponent's tiles
// as they land on their cells.
TEST_F(KitTest, ScorePanelAndSubmitButtonDrawOnPhoneAndTablet) {
    texts->texts[PanelTemplates::SubmitKey] = "Submit";
    texts->texts[PanelTemplates::PassKey] = "Pass";
    texts->texts[PanelTemplates::UserNameKey] = "You";
    texts->texts[PanelTemplates::OpponentNameKey] = "Bot";
    texts->texts[PanelTemplates::VersusKey] = "vs";
    struct Case {
        int width, height;
        bool tablet;
        engine::Rect safeArea;  // pixels from the bottom left
        std::vector<int> themes;
    };
    // The safe area leaves out 60 pixels at the bottom and 96 at the top on the phone, so it is
    // 1764 high and ends at 1824. On the tablet the margins are 40 and 48, which leaves 1960.
    for (const Case& c : {Case{1080, 1920, false, {0, 60, 1080, 1920 - 60 - 96}, {0, 1}},
                          Case{1536, 2048, true, {0, 40, 1536, 2048 - 40 - 48}, {0, 1}}}) {
        for (int theme : c.themes) {
            const std::string name = "panel-" + std::to_string(c.width) + "x" + std::to_string(c.height) + "-" +
                                     (theme == 0 ? "light" : "dark") + ".png";
            SCOPED_TRACE(name);
            // Each page starts from a reset engine, so the templates, the event system, the
            // resolution and the theme are set again in every pass, before the canvas and the
            // panels that depend on them are made.
            engine::Engine::Reset();
            engine::Engine::SetRunning(true);
            PanelTemplates::Register();
            game::OpponentTemplates::Register();
            engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
            engine::Screen::SetResolution(c.width, c.height);
            themeManager->SetTheme(theme);
            engine::HeadlessBackend backend;
            auto* canvas = MakeCanvas(c.tablet);
            // Layout offsets are in canvas units while the safe area is in pixels, so pixel values
            // are divided by this factor below.
            const float scale = canvas->GetComponent<engine::Canvas>()->scaleFactor();

            auto* root = GameUiKit::Child("Page", canvas);
            GameUiKit::Stretch(root);
            auto* background = root->AddComponent<engine::Image>();
            background->SetRaycastTarget(false);
            GameUiKit::Themed(background, "Background2");
            auto* safe = GameUiKit::Child("SafeArea", root);
            auto* safeRect = GameUiKit::Stretch(safe);
            // The offsets are measured from the corners of the stretched parent. On the phone the
            // lower one is (0, 60 / scale), and the upper one is (0, (1824 - 1920) / scale), that
            // is 96 pixels down, hence negative.
            safeRect->SetOffsetMin({c.safeArea.x / scale, c.safeArea.y / scale});
            safeRect->SetOffsetMax({(c.safeArea.xMax() - static_cast<float>(c.width)) / scale,
                                    (c.safeArea.yMax() - static_cast<float>(c.height)) / scale});

            // Anchors and pivot all sit at the top centre, so x is the distance of the object's
            // centre from the middle and top is how far its upper edge lies below the parent's.
            // The sign flips because y grows upwards.
            const auto place = [](engine::GameObject* object, float x, float top) {
                auto* rect = GameUiKit::Rect(object);
                rect->SetAnchorMin({0.5f, 1});
                rect->SetAnchorMax({0.5f, 1});
                rect->SetPivot({0.5f, 1});
                rect->SetAnchoredPosition({x, -top});
            };
            auto* panel = Make<game::ScorePanel>(PanelTemplates::ScorePanel, safe);
            place(panel->gameObject(), 0, 40);
            std::vector<game::SubmitButton*> buttons;
            // Half a button plus 24 puts the inner edges of two neighbours 24 units from the
            // middle on each side, a gap of 48.
            const float half = PanelTemplates::ButtonWidth / 2 + 24;
            for (int row = 0; row < 2; ++row)
                for (int column = 0; column < 2; ++column) {
                    auto* button = Make<game::SubmitButton>(PanelTemplates::SubmitButton, safe);
                    button->gameObject()->SetName(std::string(column == 0 ? "Submit" : "Pass") +
                                                  (row == 0 ? "Button" : "LockedButton"));
                    // The rows start 340 and 540 units below the top of the safe area. The order
                    // of creation gives the indexes used later: 0 and 1 are Submit and Pass in the
                    // upper row, 2 and 3 the same in the locked row.
                    place(button->gameObject(), column == 0 ? -half : half, 340 + static_cast<float>(row) * 200.0f);
                    buttons.push_back(button);
                }
            std::vector<game::OpponentMoveAnimationData> moves;
            for (int i = 0; i < 3; ++i) {
                auto* cell = GameUiKit::Child("Cell" + std::to_string(i), safe);
                GameUiKit::Rect(cell)->SetSizeDelta({112, 112});
                // The cells are centred at -160, 0 and 160, and being 112 wide they leave gaps of
                // 48. Their tiles get the texts 3, 5 and 7.
                place(cell, (static_cast<float>(i) - 1) * 160, 760);
                moves.push_back({GameUiKit::Rect(cell), std::to_string(3 + 2 * i)});
            }
            auto* opponent = Make<game::OpponentView>(game::OpponentTemplates::OpponentView, safe);
            Step();
            engine::GameObject::Create("Runner")->AddComponent<MoveRunner>()->Run(
                opponent->ProcessMoveRoutine(moves, nullptr));
            panel->SetScore(PlayerType::User, 23, true);
            panel->SetScore(PlayerType::Opponent, 17, true);
            panel->HighlightPlayer(PlayerType::User);
            for (std::size_t i = 0; i < buttons.size(); ++i) {
                // Indexes 0 and 1 are the upper row and can be tapped, 2 and 3 are locked. Even
                // indexes are the left column and show Submit, odd ones show Pass.
                buttons[i]->SetIsInteractable(i < 2);
                buttons[i]->SetState(i % 2 == 0 ? SubmitButtonState::Submit : SubmitButtonState::Pass);
            }
            // The last tile has landed; none has begun to fade.
            Advance(1.4f);

            // Comparing with an empty list, rather than testing for emptiness, makes a failure
            // print the problems found.
            EXPECT_EQ(ScreenProblems(root, c.safeArea), std::vector<std::string>{});
            EXPECT_EQ(panel->_playerScoreView->ScoreLabel()->text(), "23");
            EXPECT_EQ(buttons[0]->_submitState._activeCanvasGroup->GetComponentInChildren<engine::Label>()->text(),
                      "Submit");
            EXPECT_EQ(buttons[1]->_passState._activeCanvasGroup->GetComponentInChildren<engine::Label>()->text(),
                      "Pass");

            backend.EnableOffscreenRendering();
            backend.Step();
            const auto path = OutputPath(name);
            // A picture left by an earlier run is removed first, so that a failed save cannot
            // leave an old image looking like a new one.
            std::filesystem::remove(path);
            const auto saved = backend.SaveScreenshot(path);
            // A failed save ends the whole test, so the remaining sizes and themes are not drawn.
            ASSERT_TRUE(saved) << saved.error().message;
        }
    }
}

}  // namespace
}  // namespace gametest
