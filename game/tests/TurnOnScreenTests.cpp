/*
 * Plays turns of a match with a simulated finger on the game screen's widgets, and after each turn
 * compares the score panel, the board cells and the hand tiles with the match model. The fixture
 * loads themes and texts in SetUp; BuildScreen then assembles canvas, widgets, animations and
 * match for one screen size, and has to run before the helpers that drag, tap or measure. A turn
 * goes through LayTiles, a tap on the submit button and StepUntilTurnEnds, while RefillingHand
 * copies the model's numbers onto the tiles. A separate test at the end checks the colour of the
 * game-end shine under two themes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Resources.hpp"
#include "engine/testing/UiTestDriver.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "game/UI/Windows/GameWindow/Animations/GameEndTemplates.hpp"
#include "game/UI/Windows/GameWindow/Components/PanelTemplates.hpp"
#include "game/UI/Windows/GameWindow/Components/ScorePanel.hpp"
#include "game/UI/Windows/GameWindow/Components/ScoreView.hpp"
#include "game/UI/Windows/GameWindow/Components/SubmitButton.hpp"
#include "game/UI/Windows/GameWindow/Hand/DraggableNumber.hpp"
#include "game/UI/Windows/GameWindow/Hand/HandTileTemplate.hpp"
#include "game/UI/Windows/GameWindow/Opponent/OpponentTemplates.hpp"
#include "game/UI/Windows/GameWindow/Opponent/OpponentView.hpp"
#include "game/tests/AnimationFixture.hpp"
#include "game/tests/KitFixture.hpp"
#include "game/tests/ScreenChecks.hpp"
#include "modules/themes/ThemeManager.hpp"
#include "modules/themes/ThemesCatalogLoader.hpp"

namespace gametest {
namespace {

using game::DraggableNumber;
using game::PlayerType;

// The hand as the game's hand behaviour will drive it: at the end of a turn it refills the
// user's empty slots from the bag and shows each slot's number on its tile.
class RefillingHand final : public game::IUserNumbersHand {
public:
    // Keeps only the address, so the match has to stay alive while the hand is in use.
    // UpdateUserHand dereferences it, so this call must come first.
    void Initialize(game::GameInstance& match) override { _match = &match; }
    std::vector<game::IDraggableNumber*> Numbers() override { return {tiles.begin(), tiles.end()}; }
    // The refill precedes the read, so the tiles show the numbers just drawn. With false nothing
    // is drawn from the bag and the tiles only catch up with the model.
    void UpdateUserHand(bool refillEmptyLetters) override {
        if (refillEmptyLetters) _match->RefillEmptyLetterInHand(PlayerType::User);
        const game::LetterHandData& hand = game::MatchRules::Hand(*_match, PlayerType::User);
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            const std::uint8_t number = hand.Item(static_cast<int>(i));
            tiles[i]->SetLetter(number, true);
            // Zero means an empty slot, for instance when the refill left it without a number; its
            // tile is hidden instead of showing a 0.
            if (number == 0) tiles[i]->Hide();
            else tiles[i]->Appear();
        }
    }
    // Not owned. The position in this list is the slot number in the model's hand, so tiles must
    // be added in the same order as the deck index they get in Init.
    std::vector<DraggableNumber*> tiles;

private:
    game::GameInstance* _match = nullptr;
};

// Resolution in pixels. The tablet flag makes the canvas scale by height instead of width.
struct ScreenSize {
    int width, height;
    bool tablet;
};

// A square grid a little above the middle of any screen, as wide as the screen allows.
class SquareGridWindow final : public game::IGameWindowView {
public:
    explicit SquareGridWindow(ScreenSize size) : _size(size) {}
    void BuildLayout(game::GameInstance&) override {}
    engine::Rect GetGridScreenRect() const override { return Rect(); }
    // One entry for each cell of the 9 by 9 board, with the rectangles left at their default
    // values.
    std::vector<engine::Rect> CellsTargetRects() const override { return std::vector<engine::Rect>(81); }
    // The result is in fractions of the screen, so the pixel side is divided by width and height
    // separately to stay square. At 1080x1920 the width decides: min(993.6, 998.4) gives 0.92 by
    // 0.5175 at x 0.04, y 0.29125. At 1536x2048 the height decides: min(1413.1, 1065.0) gives
    // about 0.693 by 0.52.
    engine::Rect Rect() const {
        const float w = static_cast<float>(_size.width), h = static_cast<float>(_size.height);
        const float side = std::min(0.92f * w, 0.52f * h);
        return {0.5f - side / w / 2, 0.55f - side / h / 2, side / w, side / h};
    }

private:
    ScreenSize _size;
};

// A match on the game screen's real widgets: the board, five hand tiles, the score panel, the
// submit button, the opponent view and the emoji, on one canvas over the board's camera, wired
// as the game window wires them.
class TurnOnScreenTest : public AnimationTest, public ::testing::WithParamInterface<ScreenSize> {
protected:
    void SetUp() override {
        AnimationTest::SetUp();
        auto catalog = themes::ThemesCatalogLoader::Load("themes/catalog.json");
        // A failed load must stop here, before the catalog is dereferenced; a fatal failure in
        // SetUp also makes GoogleTest skip the test body.
        ASSERT_TRUE(catalog) << catalog.error().message;
        themeManager = std::make_shared<themes::ThemeManager>();
        themeManager->Init(*catalog);
        themeManager->SetTheme(0);
        texts = std::make_shared<MemoryTexts>();
        texts->texts = {{game::PanelTemplates::SubmitKey, "Submit"},
                        {game::PanelTemplates::PassKey, "Pass"},
                        {game::PanelTemplates::UserNameKey, "You"},
                        {game::PanelTemplates::OpponentNameKey, "Bot"},
                        {game::PanelTemplates::VersusKey, "vs"},
                        {game::DeckBonusAnimationController::TextKey, "Your hand is empty"}};
        localization = std::make_unique<localization::LocalizationController>(texts);
        localization->Initialize();
        // BuildScreen instantiates these widgets by template name, so the names have to be
        // registered by then.
        game::PanelTemplates::Register();
        game::OpponentTemplates::Register();
        game::HandTileTemplate::Register();
    }

    // The base fixture is torn down first, while localisation and themes still exist. The static
    // theme state and its listeners belong to the whole process, so they are cleared here to keep
    // one test's theme and subscriptions out of the next.
    void TearDown() override {
        AnimationTest::TearDown();
        localization.reset();
        themes::ThemeManager::ResetStatic();
        themes::ThemeManager::OnThemeChanged().Clear();
        themeManager.reset();
        core::ProjectContext::ResetForTests();
    }

    // Units of the window canvas per screen pixel.
    float CanvasScale() const { return canvas->transform()->lossyScale().x; }

    // Anchors and pivot all lie on the middle of the top edge, so `top` is the gap between the
    // parent's top and the widget's top, whatever the widget's height. The y axis points up, hence
    // the minus.
    static void PlaceTop(engine::GameObject* object, float top) {
        auto* rect = GameUiRect(object);
        rect->SetAnchorMin({0.5f, 1});
        rect->SetAnchorMax({0.5f, 1});
        rect->SetPivot({0.5f, 1});
        rect->SetAnchoredPosition({0, -top});
    }
    // The mirror of PlaceTop: the widget's own lower edge is `bottom` units above the parent's
    // lower edge, so a taller widget grows upwards and not into what lies below it.
    static void PlaceBottom(engine::GameObject* object, float bottom) {
        auto* rect = GameUiRect(object);
        rect->SetAnchorMin({0.5f, 0});
        rect->SetAnchorMax({0.5f, 0});
        rect->SetPivot({0.5f, 0});
        rect->SetAnchoredPosition({0, bottom});
    }

    // The order matters. Resolution and canvas scale come first because positions are computed
    // from them; the match comes before the tiles because Init takes its pointer; the tiles are in
    // the hand before the match receives its UI. On success the match has started, input is
    // unlocked and the tiles have appeared.
    void BuildScreen(const ScreenSize& size) {
        engine::Screen::SetResolution(size.width, size.height);
        view->SetReferencePixelSize(camera, static_cast<float>(size.height));
        auto* scaler = canvas->gameObject()->AddComponent<engine::CanvasScaler>();
        scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080, 1920});
        // 0 scales by width and 1 by height. The phone size gets 1080/1080 = 1; the tablet gets
        // 2048/1920, about 1.07, which makes its canvas 1440 by 1920 units.
        scaler->SetMatchWidthOrHeight(size.tablet ? 1.0f : 0.0f);
        // One frame runs so that the canvas has its scaled size before widgets are placed and
        // measured on it.
        Step();

        game::GameInstanceSetup setup;
        // The open cells must suffice for the eight tiles that the turn plans lay and for the
        // bot's replies between them. With too few, LayTiles returns less than was asked and the
        // test stops.
        setup.LevelData = LevelWithOpenCells(ScatteredOpenCells(40, 7));
        setup.InstanceSaver = saver;
        // The test lays tiles as soon as the screen is built, so the user has to be the one to
        // move first.
        setup.FirstMovePlayer = PlayerType::User;
        game::MatchServices services;
        services.AdsManager = ads;
        services.Progress = progress;
        services.Analytics = analytics;
        services.GameModeController = mode;
        services.CreateGsInterController = [this] { return gsInter; };
        match = std::make_unique<game::GameInstance>(std::move(setup), view->ForMatch(), windows, std::move(services));

        engine::GameObject* root = canvas->gameObject();
        panel =
            engine::Resources::Instantiate(game::PanelTemplates::ScorePanel, root)->GetComponent<game::ScorePanel>();
        PlaceTop(panel->gameObject(), 40);
        submit = engine::Resources::Instantiate(game::PanelTemplates::SubmitButton, root)
                     ->GetComponent<game::SubmitButton>();
        PlaceBottom(submit->gameObject(), 380);
        // The same action serves both captions of the button: with tiles on the board the tap
        // submits them, with none it passes. The lambda captures the fixture, so the button must
        // not be tapped after the fixture is gone.
        submit->Subscribe(
            game::MakeButtonAction([this] { match->GameplayController().StartUserMoveProcessing(false); }));
        opponentView = engine::Resources::Instantiate(game::OpponentTemplates::OpponentView, root)
                           ->GetComponent<game::OpponentView>();

        window = engine::GameObject::Create("GameWindow", root);
        letters = window->AddComponent<game::UserSeparatedLettersMoveAnimation>();
        bonus = window->AddComponent<game::DeckBonusAnimationController>();
        opponent = window->AddComponent<game::OpponentMoveAnimation>();
        completion = window->AddComponent<game::GridCompletionAnimation>();
        ending = window->AddComponent<game::GameEndAnimation>();
        conductor = window->AddComponent<game::GameWindowAnimations>();
        // The conductor gets its animations before ForMatch hands it to the match below.
        conductor->Bind({letters, bonus, opponent, completion, ending});
        letters->SetSoundManager(sound);
        bonus->SetSoundManager(sound);
        conductor->SetSoundManager(sound);

        engine::GameObject* emojiObject = engine::GameObject::Create("EmojiWrapper", root);
        emojiContainer = GameUiRect(emojiObject);
        emoji = emojiObject->AddComponent<game::EmojiWrapper>();
        emoji->SetUiElementsController(elements);
        emoji->Bind(emojiContainer);
        // The bonus animation and the emoji wrapper share one container, so both work in the same
        // place on the canvas.
        bonus->Bind(emojiContainer);

        for (int i = 0; i < 5; ++i) {
            DraggableNumber* tile = game::HandTileTemplate::Create(root);
            engine::Transform* place = tile->HandContainer();
            // Dividing by 5.6 leaves equal margins: centres lie at 0.8 to 4.8 spacings, with 0.8
            // left over on the right. At width 1080 the spacing is about 193 pixels, so the tiles
            // are centred from about 154 to 926.
            const float spacing = static_cast<float>(size.width) / 5.6f;
            const engine::Vector3 world = camera->ScreenToWorldPoint(
                {spacing * (0.8f + static_cast<float>(i)), 200 * static_cast<float>(size.height) / 1920, 0});
            // Only x and y come from the camera; the container keeps its own z so that its depth
            // does not change with the screen point.
            place->SetPosition({world.x, world.y, place->position().z});
            // The container has just moved, so the tile is snapped onto it without an animation;
            // later screen positions are read from the tile itself.
            tile->ReturnToHandContainer(game::HandReturnAnimationType::Immediate);
            tile->Init(i, view->NumberSlotProviderPtr(), camera, match.get());
            // Dragging is timed by the test's clock, which lets DragOnto make time pass by
            // advancing it.
            tile->DragHandler().SetClock(clock);
            // Laying a tile or taking it back changes its slot, and this makes the match recompute
            // the button. The test relies on it when it expects Submit after tiles are laid and
            // Pass without them.
            tile->SlotChangedEvent.Add([this](DraggableNumber&) { match->UpdateSubmitButtonState(); });
            hand->tiles.push_back(tile);
        }

        game::GameInstanceUiDependencies ui;
        ui.UserHand = hand;
        ui.ScorePanel = panel->ForMatch();
        ui.SubmitButton = submit->ForMatch();
        ui.OpponentView = opponentView->ForMatch();
        ui.Animations = conductor->ForMatch();
        ui.EmojiWrapper = emoji;
        input = std::make_shared<game::InputStateMachine>(*view);
        ui.InputStateMachine = input;
        match->SetUiDependencies(std::move(ui));
        SquareGridWindow gridWindow(size);
        game::GameInstanceSetupCommand(*match, &gridWindow).Execute();
        MakeCellTargets();
        // The model already holds the first numbers, so they are only shown; true would draw from
        // the bag.
        hand->UpdateUserHand(false);

        // The emoji plays over the grid: the grid's rectangle in the canvas, y its top edge.
        const engine::Rect grid = gridWindow.Rect();
        const engine::Rect canvasRect = GameUiRect(root)->rect();
        const engine::Vector2 canvasSize{canvasRect.width, canvasRect.height};
        // Fractions become canvas units. At 1080x1920 the rectangle is x 43.2, top edge 0.80875 *
        // 1920 = 1552.8, and 993.6 units on each side.
        emoji->SetRect(
            {grid.x * canvasSize.x, grid.yMax() * canvasSize.y, grid.width * canvasSize.x, grid.height * canvasSize.y});

        match->GameplayController().StartGame();
        // The wait is capped at 120 frames, so a lock that stays on fails the assertion below
        // instead of hanging the run.
        for (int i = 0; i < 120 && match->InteractivityLocker().IsLocked(); ++i) Step();
        ASSERT_FALSE(match->InteractivityLocker().IsLocked());
        StepSeconds(0.5f);  // the tiles' appearance
    }

    engine::Vector2 ScreenPointOf(const DraggableNumber& tile) const {
        const engine::Vector3 p = camera->WorldToScreenPoint(tile.WorldPosition());
        return {p.x, p.y};
    }
    // The finger goes this far below the cell so that the lifted tile floats over it.
    float LiftInPixels(const DraggableNumber& tile) const {
        // Projects two points of the tile's container, 100 local units apart, and takes their
        // vertical distance in pixels. Measuring it this way lets the lift follow the canvas scale
        // of each screen size.
        const engine::Transform* place = tile.HandContainer();
        const engine::Vector3 a = camera->WorldToScreenPoint(place->TransformPoint({0, 0, 0}));
        const engine::Vector3 b = camera->WorldToScreenPoint(place->TransformPoint({0, 100, 0}));
        return b.y - a.y;
    }
    // Drags a hand tile with the finger until it floats over the cell, and lets go.
    void DragOnto(DraggableNumber& tile, Cell cell) {
        const engine::Vector2 from = ScreenPointOf(tile);
        const engine::Vector2 over = ScreenOf(Slot(cell.first, cell.second));
        const engine::Vector2 finger{over.x, over.y - LiftInPixels(tile)};
        Press(from);
        DragTo(from, finger, 10);
        // The finger rests for 0.6 seconds of the drag clock before it lifts, so the release does
        // not follow directly on the movement.
        clock->Advance(0.6f);
        Release(finger);
        // Checks the drop at once, so a missed cell is reported with its tile and not later as a
        // wrong score.
        ASSERT_EQ(tile.CurrentSlot(), &Slot(cell.first, cell.second)) << "tile " << tile.DeckIndex();
    }

    // Lays up to `count` tiles on free cells, right ones first; one tile goes to a wrong cell when
    // `oneWrong`. Returns how many were laid.
    int LayTiles(int count, bool oneWrong) {
        // Cells chosen in this call. Without it two tiles with the same number could both be sent
        // to the first matching cell.
        std::vector<Cell> taken;
        int laid = 0;
        for (DraggableNumber* tile : hand->tiles) {
            // A tile with letter 0 is an empty slot and cannot be laid. With a count of 0 the loop
            // skips every tile and the result is 0.
            if (laid == count || tile->Letter() == 0) continue;
            // The wrong tile is the last one: with a count of 3 the first two go to right cells
            // and the third to a wrong one.
            const bool wrong = oneWrong && laid == count - 1;
            Cell target{-1, -1};
            for (int y = 0; y < 9 && target.first < 0; ++y)
                for (int x = 0; x < 9 && target.first < 0; ++x) {
                    const game::GridCell& cell = match->Grid().Item(x, y);
                    if (cell.IsFilled() || !Slot(x, y).IsAvailable()) continue;
                    // Skips a cell whose rightness is not the one wanted. For a tile 4 and a cell
                    // whose number is 4, the test is true == wrong: the cell is kept for a right
                    // move and skipped for a wrong one.
                    if ((cell.CorrectNumber() == tile->Letter()) == wrong) continue;
                    if (std::find(taken.begin(), taken.end(), Cell{x, y}) != taken.end()) continue;
                    target = {x, y};
                }
            // A tile without a suitable cell stays in the hand and the next one is tried, so the
            // result can be below `count`; the caller has to compare the two.
            if (target.first < 0) continue;
            taken.push_back(target);
            DragOnto(*tile, target);
            ++laid;
        }
        return laid;
    }

    // Looks only among the button's direct children and returns null when none is called Touch.
    // The tap is sent to this child, not to the button's root object.
    engine::GameObject* TouchOfSubmit() const {
        for (engine::GameObject* child : submit->gameObject()->children())
            if (child->name() == "Touch") return child;
        return nullptr;
    }

    void StepUntilTurnEnds() {
        // The limit is 1200 frames, 20 seconds at 60 frames a second; a turn that gets stuck ends
        // in the assertion instead of an endless loop.
        for (int i = 0; i < 60 * 20 && match->GameplayController().IsProcessingMove(); ++i) Step();
        ASSERT_FALSE(match->GameplayController().IsProcessingMove()) << "the turn did not end";
        StepSeconds(0.5f);  // the last score count and the tiles' fades settle
    }

    // What the screen shows is what the model holds.
    void ExpectScreenMatchesModel() {
        for (PlayerType player : {PlayerType::User, PlayerType::Opponent}) {
            const int score = match->ScoreController().GetScore(player);
            EXPECT_EQ(panel->GetScore(player), score) << Name(player);
            const game::ScoreView* shown =
                player == PlayerType::User ? panel->_playerScoreView.Get() : panel->_opponentScoreView.Get();
            // The panel's score and the label's text are compared separately, because the panel
            // could hold the right number while the label still shows another.
            EXPECT_EQ(shown->ScoreLabel()->text(), std::to_string(score)) << Name(player);
        }
        // Differences are counted over the 81 cells, so a broken board gives one failure with a
        // number rather than one for each cell.
        int mismatches = 0;
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x)
                if (match->Grid().Item(x, y).IsFilled() != ShowsFilled(x, y)) ++mismatches;
        EXPECT_EQ(mismatches, 0) << "cells whose look differs from the model";
        const game::LetterHandData& model = game::MatchRules::Hand(*match, PlayerType::User);
        for (std::size_t i = 0; i < hand->tiles.size(); ++i) {
            const DraggableNumber& tile = *hand->tiles[i];
            EXPECT_EQ(tile.Letter(), model.Item(static_cast<int>(i))) << "tile " << i;
            EXPECT_EQ(tile.CurrentSlot(), nullptr) << "tile " << i << " is back in the hand";
            // The tile of an empty slot is hidden, so its text and opacity are not compared.
            if (tile.Letter() != 0) {
                EXPECT_EQ(tile.LetterText()->text(), std::to_string(tile.Letter())) << "tile " << i;
                EXPECT_NEAR(tile.CanvasGroup()->alpha(), 1, 1e-3f) << "tile " << i << " is shown again";
            }
        }
        EXPECT_FALSE(match->InteractivityLocker().IsLocked());
    }

    // The whole screen in pixels, as the world rectangle that the camera canvas measures in.
    engine::Rect SafeAreaInWorld(const ScreenSize& size) const {
        // Turns the lower left and upper right screen corners into world points; their difference
        // is the rectangle's size. The whole screen counts as usable, without insets.
        const engine::Vector3 a = camera->ScreenToWorldPoint({0, 0, 0});
        const engine::Vector3 b =
            camera->ScreenToWorldPoint({static_cast<float>(size.width), static_cast<float>(size.height), 0});
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }

    std::shared_ptr<themes::ThemeManager> themeManager;
    std::shared_ptr<MemoryTexts> texts;
    std::unique_ptr<localization::LocalizationController> localization;
    // Shared with the match through its UI dependencies, while the fixture keeps its own reference
    // to reach the tiles.
    std::shared_ptr<RefillingHand> hand = std::make_shared<RefillingHand>();
    // This pointer and the two below are null until BuildScreen sets them. The objects hang under
    // the canvas, and the fixture does not own them.
    game::ScorePanel* panel = nullptr;
    game::SubmitButton* submit = nullptr;
    game::OpponentView* opponentView = nullptr;
};

TEST_P(TurnOnScreenTest, TurnsPlayedWithTheFingerLeaveTheScreenAsTheModelIs) {
    const ScreenSize size = GetParam();
    BuildScreen(size);
    // Checked before the first move too, so a later mismatch can be put down to a turn and not to
    // the setup.
    ExpectScreenMatchesModel();
    engine::UiTestDriver driver;
    const std::string name = "turn-" + std::to_string(size.width) + "x" + std::to_string(size.height) + ".png";

    struct TurnPlan {
        int tiles;
        bool oneWrong;
    };
    // A full hand of right tiles (the bonus and its emoji), a move with a wrong tile, a pass.
    const TurnPlan plans[] = {{5, false}, {3, true}, {0, false}};
    for (std::size_t turn = 0; turn < std::size(plans); ++turn) {
        SCOPED_TRACE("turn " + std::to_string(turn));
        // Read before the tiles are laid, as the base for the gain expected of the first turn.
        const int userBefore = match->ScoreController().GetScore(PlayerType::User);
        const int laid = LayTiles(plans[turn].tiles, plans[turn].oneWrong);
        ASSERT_EQ(laid, plans[turn].tiles) << "the level has cells for the planned tiles";
        EXPECT_EQ(submit->State(), laid > 0 ? game::SubmitButtonState::Submit : game::SubmitButtonState::Pass);
        ASSERT_TRUE(driver.Click(TouchOfSubmit()));
        // The tap must start the processing within the click itself; otherwise StepUntilTurnEnds
        // would find nothing in progress and return at once.
        ASSERT_TRUE(match->GameplayController().IsProcessingMove());

        if (turn == 0) {
            // Mid-turn: the bonus emoji over the grid, the tiles still on their cells.
            StepSeconds(1.0f);
            ASSERT_NE(emoji->BaseEmoji(), nullptr);
            EXPECT_TRUE(emoji->BaseEmoji()->gameObject()->activeSelf());
            EXPECT_EQ(emoji->BaseEmoji()->SubText->text(), "+5");
            EXPECT_EQ(ScreenProblems(canvas->gameObject(), SafeAreaInWorld(size)), std::vector<std::string>{});
            {
                // Only this frame is drawn; the rest of the match runs undrawn.
                engine::HeadlessBackend backend;
                backend.EnableOffscreenRendering();
                backend.Step();
                const auto path = std::filesystem::path(DUEL_TEST_OUTPUT_DIR) / name;
                // Removes the picture of an earlier run, so the size check below can only pass on
                // a file written now.
                std::filesystem::remove(path);
                const auto saved = backend.SaveScreenshot(path);
                ASSERT_TRUE(saved) << saved.error().message;
                EXPECT_GT(std::filesystem::file_size(path), 10'000u);
            }
            // Set again once the backend's scope has closed, so that the engine counts as running
            // for the remaining turns.
            engine::Engine::SetRunning(true);
        }
        StepUntilTurnEnds();
        ExpectScreenMatchesModel();
        if (turn == 0) {
            // The smallest gain is 10: 5 for the emptied hand and at least 1 for each of the five
            // right cells. It is a lower bound because cells may be worth more.
            EXPECT_GE(match->ScoreController().GetScore(PlayerType::User), userBefore + 5 + 5) << "bonus and cells";
        }
        EXPECT_EQ(ScreenProblems(canvas->gameObject(), SafeAreaInWorld(size)), std::vector<std::string>{});
    }
    // Checked once after the three turns, since a single reply of the bot need not score.
    EXPECT_GT(match->ScoreController().GetScore(PlayerType::Opponent), 0) << "the bot replied and scored";
}

INSTANTIATE_TEST_SUITE_P(Screens, TurnOnScreenTest,
                         ::testing::Values(ScreenSize{1080, 1920, false}, ScreenSize{1536, 2048, true}),
                         [](const auto& test) {
                             // Gives names such as 1080x1920. GoogleTest accepts only letters,
                             // digits and underscores here, so the separator is the letter x.
                             return std::to_string(test.param.width) + "x" + std::to_string(test.param.height);
                         });

// The shine is drawn in the theme's colour, and follows a change of theme.
TEST_F(KitTest, TheGameEndShineFollowsTheTheme) {
    game::GameEndTemplates::Register();
    auto* view = Make<game::GameEndCanvasView>(game::GameEndTemplates::GameEndCanvas, MakeCanvas());
    std::vector<engine::Color> seen;
    for (int theme : {0, 1}) {
        themeManager->SetTheme(theme);
        // A frame passes between the change of theme and the colour check, giving the images time
        // to take the new colour.
        Step();
        engine::Color expected;
        ASSERT_TRUE(themeManager->GetColor("game_end_shine", expected)) << "theme " << theme;
        for (const engine::Image* band : view->Shine->gameObject()->GetComponentsInChildren<engine::Image>())
            EXPECT_EQ(band->color(), expected) << "theme " << theme;
        seen.push_back(expected);
    }
    // If both themes had the same colour, the loop would pass even for a shine that ignored the
    // change.
    EXPECT_NE(seen[0], seen[1]);
    EXPECT_FALSE(view->Canvas->enabled()) << "off until the match ends";
}

}  // namespace
}  // namespace gametest
