// The guided first match as a new player meets it on every screen shape, headless and only
// through real drags and taps: its tooltips stand beside what they point at, clear of the scores,
// the hand and what the step asks for, also after the tablet is turned mid-guide; and a player
// who follows the guide and then lays one right tile a turn wins it.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/game/GameStart.hpp"
#include "app/game/PlayScenes.hpp"
#include "app/game/tests/PlayGame.hpp"
#include "app/game/tests/ScreenShapes.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/LaunchOptions.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/testing/UiTestDriver.hpp"
#include "game/Game/GridView/GameGridView.hpp"
#include "game/Game/GridView/NumberSlot.hpp"
#include "game/Game/Match/GameInstance.hpp"
#include "game/Game/Save/SaveDataManager.hpp"
#include "game/Game/Tutorial/Elements/TutorialPointerController.hpp"
#include "game/Game/Tutorial/Elements/TutorialTooltip.hpp"
#include "game/Game/Tutorial/TutorialView.hpp"
#include "game/UI/Windows/GameWindow/Components/ScorePanel.hpp"
#include "game/UI/Windows/GameWindow/Components/SubmitButton.hpp"
#include "game/UI/Windows/GameWindow/Hand/DraggableNumber.hpp"
#include "game/UI/Windows/WinScreen/WinScreenController.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/ui/Implementation/WindowsManager.hpp"

namespace {

using playtest::HandTiles;
using playtest::Intersection;
using playtest::ScreenOf;
using playtest::ScreenRect;
using playtest::Step;
using playtest::StepUntil;

struct Shape {
    const char* name;
    int width, height;
    const char* dpi;
    // A tablet is turned mid-guide and turned back; a phone keeps portrait.
    bool turns;
};

std::string Named(const engine::GameObject* object) { return object ? playtest::NameOf(object) : "nothing"; }

engine::Rect CellOnScreen(const game::NumberSlot& slot) {
    const engine::Vector3 c = slot.transform()->position();
    const engine::Vector2 a = ScreenOf({c.x - slot.Size().x / 2, c.y - slot.Size().y / 2, 0});
    const engine::Vector2 b = ScreenOf({c.x + slot.Size().x / 2, c.y + slot.Size().y / 2, 0});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

class GuidedMatch : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        const Shape& shape = GetParam();
        core::ScreenUtils::ResetForTests();
        profile = std::filesystem::temp_directory_path() /
                  ("game-guided-" + std::to_string(::getpid()) + "-" + std::string(shape.name));
        std::filesystem::remove_all(profile);
        const std::string dataDir = profile.string(), width = std::to_string(shape.width),
                          height = std::to_string(shape.height);
        const std::vector<std::string_view> args{"--headless", "--frames", "1000000", "--seed",   "5",
                                                 "--data-dir", dataDir,    "--width",  width,      "--height",
                                                 height,       "--dpi",    shape.dpi,  "--offline"};
        auto options = engine::LaunchOptions::Parse(args);
        ASSERT_TRUE(options) << options.error().message;
        auto started = app::StartGame(*options);
        ASSERT_TRUE(started) << started.error().message;
        game = *started;
        running = true;
        engine::Engine::SetRunning(true);
    }
    void TearDown() override {
        if (running) app::StopGame(game);
        playtest::RemoveProfile(profile);
    }

    static game::TutorialView* View() {
        auto views = engine::FindObjectsOfType<game::TutorialView>();
        return views.size() == 1u ? views[0] : nullptr;
    }
    // The tooltip once its entrance is over, showing `text` when one is asked for.
    static game::TutorialTooltip* ShownTooltip(const std::string& text = {}) {
        game::TutorialView* view = View();
        game::TutorialTooltip* tooltip = view ? view->Tooltip() : nullptr;
        const engine::CanvasGroup* group = tooltip ? tooltip->CanvasGroup() : nullptr;
        if (!group || group->alpha() < 1 || !tooltip->gameObject()->activeInHierarchy()) return nullptr;
        if (!text.empty() && tooltip->Text() != text) return nullptr;
        return tooltip;
    }
    static game::DraggableNumber* GuidedTile(game::GameInstance& match) {
        for (game::DraggableNumber* tile : HandTiles(match))
            if (tile->Interactable() && !tile->IsPlacedInSlot()) return tile;
        return nullptr;
    }
    static game::NumberSlot* GuidedCell(game::GameInstance& match) {
        for (game::NumberSlot* slot : game::GameGridView::Of(match.GridView())->NumberSlots())
            if (slot->IsEnabled() && match.Grid().Item(slot->Position().X(), slot->Position().Y()).IsNotFilled())
                return slot;
        return nullptr;
    }

    // What a player would find wrong with the shown tooltip: its bubble outside the safe area,
    // or over the score row, the hand or one of its tiles, or one of `alsoClear` (what it points at
    // and what the step asks the player to use).
    using NamedRects = std::vector<std::pair<std::string, engine::Rect>>;
    static std::vector<std::string> TooltipProblems(game::GameInstance& match, const NamedRects& alsoClear) {
        std::vector<std::string> problems;
        game::TutorialTooltip* tooltip = ShownTooltip();
        if (!tooltip) return {"no tooltip shown"};
        const engine::Rect bubble = ScreenRect(tooltip->_bubbleRectTransform->gameObject());
        const engine::Rect safe = core::ScreenUtils::SafeArea();
        if (bubble.x < safe.x - 1 || bubble.y < safe.y - 1 || bubble.xMax() > safe.xMax() + 1 ||
            bubble.yMax() > safe.yMax() + 1)
            problems.push_back("the bubble reaches out of the safe area");
        NamedRects clear = alsoClear;
        for (game::ScorePanel* panel : engine::FindObjectsOfType<game::ScorePanel>())
            clear.emplace_back(Named(panel->gameObject()), ScreenRect(panel->gameObject()));
        // The hand is its row of places (its object spans the whole screen) and the tiles resting
        // in them, which are drawn a little larger.
        std::optional<engine::Rect> hand;
        const auto add = [&hand](const engine::Rect& r) {
            if (!hand) {
                hand = r;
                return;
            }
            const float x = std::min(hand->x, r.x), y = std::min(hand->y, r.y);
            hand = engine::Rect{x, y, std::max(hand->xMax(), r.xMax()) - x, std::max(hand->yMax(), r.yMax()) - y};
        };
        for (game::DraggableNumber* tile : HandTiles(match)) {
            add(ScreenRect(tile->HandContainer()->gameObject()));
            if (!tile->IsPlacedInSlot()) add(ScreenRect(tile->gameObject()));
        }
        if (hand) clear.emplace_back("the hand", *hand);
        for (const auto& [name, rect] : clear)
            if (Intersection(bubble, rect)) problems.push_back("the bubble covers " + name);
        return problems;
    }

    // Lays the first hand tile that has a free cell of its number there, by a tap on the cell and
    // one on the tile; whether one was laid.
    static bool LayOneRightTile(game::GameInstance& match) {
        auto* board = game::GameGridView::Of(match.GridView());
        for (game::DraggableNumber* tile : HandTiles(match)) {
            if (tile->Letter() == 0 || tile->IsPlacedInSlot() || !tile->gameObject()->activeInHierarchy()) continue;
            for (game::NumberSlot* slot : board->NumberSlots()) {
                const game::GridCell& cell = match.Grid().Item(slot->Position().X(), slot->Position().Y());
                if (cell.IsFilled() || !slot->IsAvailable() || cell.CorrectNumber() != tile->Letter()) continue;
                playtest::Tap(ScreenOf(slot->transform()->position()));
                playtest::Tap(ScreenOf(tile->WorldPosition()));
                Step(30);
                return tile->CurrentSlot() == slot;
            }
        }
        return false;
    }
    static bool ClickSubmit() {
        auto submits = engine::FindObjectsOfType<game::SubmitButton>();
        return submits.size() == 1u && playtest::Click(submits[0]->_button.Get());
    }

    std::filesystem::path profile;
    app::StartedGame game;
    bool running = false;
};

// A drag of the tile by the finger until it floats over the cell, then the release.
void Drop(game::DraggableNumber& tile, game::NumberSlot& slot) {
    const engine::Vector2 from = ScreenOf(tile.WorldPosition());
    const engine::Transform* place = tile.HandContainer();
    const float lift = ScreenOf(place->TransformPoint({0, 100, 0})).y - ScreenOf(place->TransformPoint({0, 0, 0})).y;
    const engine::Vector2 cell = ScreenOf(slot.transform()->position());
    const engine::Vector2 to{cell.x, cell.y - lift};
    playtest::Press(from);
    for (int i = 1; i <= 8; ++i) {
        const float t = static_cast<float>(i) / 8.0f;
        engine::InputFeed::PointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        Step();
    }
    playtest::Release(to);
}

TEST_P(GuidedMatch, ItsTooltipsStayClearOfTheScoresAndTheHandAndAPlayerWhoFollowsItWins) {
    const Shape& shape = GetParam();
    ASSERT_TRUE(StepUntil([] { return app::PlayScenes::MatchesOpened() == 1; }, 1500)) << "no guided match";
    game::GameInstance& match = *app::PlayScenes::Match();
    ASSERT_TRUE(match.Setup().IsShowingOnboarding);
    ASSERT_TRUE(playtest::WaitForTurn(1800));
    ASSERT_TRUE(StepUntil([] { return ShownTooltip() != nullptr; }, 600)) << "no first tooltip";
    Step(40);

    // The first step: its tooltip, then (on a tablet) the same step turned and turned back.
    {
        game::DraggableNumber* tile = GuidedTile(match);
        game::NumberSlot* cell = GuidedCell(match);
        ASSERT_TRUE(tile && cell);
        const auto step = [&] {
            return std::vector<std::pair<std::string, engine::Rect>>{{"the target cell", CellOnScreen(*cell)},
                                                                     {"the tile", ScreenRect(tile->gameObject())}};
        };
        EXPECT_EQ(TooltipProblems(match, step()), std::vector<std::string>{});
        playtest::Shoot(std::string("guided-first-tooltip-") + shape.name + ".png");
        if (shape.turns) {
            for (const auto& [width, height] : {std::pair{shape.height, shape.width}, {shape.width, shape.height}}) {
                SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
                playtest::Resize(width, height);
                Step(3);
                EXPECT_EQ(TooltipProblems(match, step()), std::vector<std::string>{});
                // The pointer goes on moving from the tile towards the cell on the new screen.
                game::TutorialPointerController* pointer = View()->Pointer();
                ASSERT_NE(pointer, nullptr);
                float shown = 0, nearest = 1e9f;
                for (int i = 0; i < 150; ++i) {
                    Step();
                    if (!pointer->gameObject()->activeInHierarchy() || !pointer->CanvasGroup()) continue;
                    shown = std::max(shown, pointer->CanvasGroup()->alpha());
                    // The fingertip stands at the rectangle's top-left corner, the cell's at the end.
                    const engine::Rect at = ScreenRect(pointer->gameObject()), target = CellOnScreen(*cell);
                    nearest = std::min(nearest, std::hypot(at.x - target.x, at.yMax() - target.yMax()));
                }
                EXPECT_GT(shown, 0.9f) << "the pointer is gone";
                EXPECT_LT(nearest, CellOnScreen(*cell).width / 2) << "the pointer does not reach the cell";
                if (width != shape.width)
                    playtest::Shoot(std::string("guided-first-tooltip-") + shape.name + "-turned.png");
            }
        }
    }

    // The three guided drops: the one tile that may move, into the one cell that takes it.
    for (int drop = 0; drop < 3; ++drop) {
        SCOPED_TRACE("drop " + std::to_string(drop));
        ASSERT_TRUE(StepUntil([&match] { return GuidedTile(match) && GuidedCell(match) && ShownTooltip(); }, 600));
        Step(30);
        game::DraggableNumber* tile = GuidedTile(match);
        game::NumberSlot* cell = GuidedCell(match);
        EXPECT_EQ(TooltipProblems(match, {{"the target cell", CellOnScreen(*cell)},
                                          {"the tile", ScreenRect(tile->gameObject())}}),
                  std::vector<std::string>{});
        Drop(*tile, *cell);
        Step(30);
        ASSERT_EQ(tile->CurrentSlot(), cell);
    }

    // The last tooltip, at Submit.
    ASSERT_TRUE(StepUntil([] { return ShownTooltip("Tap Submit to play your move") != nullptr; }, 600));
    Step(20);
    auto submits = engine::FindObjectsOfType<game::SubmitButton>();
    ASSERT_EQ(submits.size(), 1u);
    EXPECT_EQ(TooltipProblems(match, {{"the Submit button", ScreenRect(submits[0]->_button->gameObject())}}),
              std::vector<std::string>{});
    playtest::Shoot(std::string("guided-last-tooltip-") + shape.name + ".png");
    ASSERT_TRUE(ClickSubmit());

    // Then one right tile a turn, or a pass when none fits, until the match is over.
    for (int turn = 0; turn < 60 && !match.Grid().IsGameCompleted(); ++turn) {
        (void)StepUntil(
            [&match] {
                return match.Grid().IsGameCompleted() ||
                       (!match.InteractivityLocker().IsLocked() && match.GameStateMonitor().IsStable() &&
                        match.LastMovePlayer() == game::PlayerType::Opponent);
            },
            3600);
        if (match.Grid().IsGameCompleted()) break;
        ASSERT_TRUE(playtest::WaitForTurn(3600)) << "turn " << turn;
        (void)LayOneRightTile(match);
        ASSERT_TRUE(StepUntil(ClickSubmit, 600)) << "turn " << turn;
        Step();
    }
    ASSERT_TRUE(match.Grid().IsGameCompleted());
    const int user = match.ScoreController().GetScore(game::PlayerType::User);
    const int opponent = match.ScoreController().GetScore(game::PlayerType::Opponent);
    EXPECT_GT(user, opponent);
    ASSERT_NE(playtest::ShownResultPage(3600), nullptr) << "no result page";
    std::shared_ptr<ui::WindowsManager> windows;
    ASSERT_TRUE(core::ProjectContext::TryGetInstance(windows) && windows);
    auto* page = windows->GetController<game::WinScreenController>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->ScreenId(), game::WinScreenController::WinId);
    EXPECT_TRUE(app::PlayScenes::Saves()->TutorialProgress().WasTutorialCompleted());
}

// The guide holds the screen's back until it is done: the back key leaves the guided match where it
// is, its first step still asking for its drop.
TEST_P(GuidedMatch, TheBackKeyLeavesTheGuidedMatchWhereItIs) {
    ASSERT_TRUE(StepUntil([] { return app::PlayScenes::MatchesOpened() == 1; }, 1500)) << "no guided match";
    game::GameInstance* match = app::PlayScenes::Match();
    ASSERT_TRUE(playtest::WaitForTurn(1800));
    ASSERT_TRUE(StepUntil([] { return ShownTooltip() != nullptr; }, 600)) << "no first tooltip";
    const std::string step = ShownTooltip()->Text();
    for (int press = 0; press < 2; ++press) {
        engine::UiTestDriver().Back();
        Step(60);
    }
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Game");
    EXPECT_EQ(app::PlayScenes::Match(), match);
    EXPECT_EQ(app::PlayScenes::MatchesOpened(), 1);
    ASSERT_NE(ShownTooltip(), nullptr);
    EXPECT_EQ(ShownTooltip()->Text(), step);
    EXPECT_NE(GuidedTile(*match), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Shapes, GuidedMatch,
                         ::testing::Values(Shape{"1080x1920", 1080, 1920, "420", false},
                                           Shape{"720x1280", 720, 1280, "320", false},
                                           Shape{"1536x2048", 1536, 2048, "264", true},
                                           Shape{"2048x1536", 2048, 1536, "264", true},
                                           Shape{"1024x768", 1024, 768, "264", true}),
                         [](const auto& param) {
                             std::string name = param.param.name;
                             std::replace(name.begin(), name.end(), 'x', '_');
                             return name;
                         });

}  // namespace
