/*
 * Sets up a playable match for tests. SetUp creates the camera, event system, camera canvas and
 * grid view; BuildBoard then makes the match on that view, fills the user's hand, creates the
 * tiles and runs the setup command. After that, pointer helpers queue input and step a frame, so
 * presses and drags reach the tiles by way of the event system. The tiles are either simple
 * doubles that log what happens to them or the game's own, chosen in the options. A test has to
 * call BuildBoard before it uses the match, the slots or the tiles.
 */
#pragma once

// A real board in the world under a camera, a match wired to it, and hand tiles on a camera
// canvas that take pointer input through the event system.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteFactory.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/Game/GridView/Animations/GameGridAnimations.hpp"
#include "game/Game/GridView/CellHintAnimations.hpp"
#include "game/Game/GridView/CellSelectionAnimation.hpp"
#include "game/Game/GridView/CellViewContent.hpp"
#include "game/Game/GridView/GameGridView.hpp"
#include "game/Game/GridView/GameGridViewCreator.hpp"
#include "game/Game/GridView/GameViewPoolsContainer.hpp"
#include "game/Game/GridView/GridCellSelector.hpp"
#include "game/Game/GridView/GridViewTemplates.hpp"
#include "game/Game/GridView/NumberSlot.hpp"
#include "game/UI/Windows/GameWindow/Hand/CellUiTarget.hpp"
#include "game/UI/Windows/GameWindow/Hand/DraggableNumber.hpp"
#include "game/UI/Windows/GameWindow/Hand/HandTileTemplate.hpp"
#include "game/UI/Windows/GameWindow/Hand/IDraggableNumberInput.hpp"
#include "game/UI/Windows/GameWindow/Input/InputStateMachine.hpp"
#include "game/tests/MatchTestDoubles.hpp"

namespace gametest {

// A hand tile: a UI square on the camera canvas that lies on a cell when placed and follows
// the pointer while dragged.
class TestTile final : public engine::Component,
                       public game::IDraggableNumberInput,
                       public game::IDraggableNumberDragHandler {
public:
    // Has to run before anything else on the tile. The camera and the slot provider are borrowed
    // and must outlive it. MoveToScreen comes last because it already needs the camera.
    void Setup(std::uint8_t number, engine::Vector2 homeScreenPoint, const engine::Camera* camera,
               const game::INumberSlotProvider* slots) {
        letter = number;
        _home = homeScreenPoint;
        _camera = camera;
        _slots = slots;
        _listener = gameObject()->AddComponent<game::DraggableNumberEventListener>();
        MoveToScreen(homeScreenPoint);
    }

    void Hide() override { gameObject()->SetActive(false); }
    void Appear() override { gameObject()->SetActive(true); }
    void SetInteractable(bool value) override { interactable = value; }
    void UpdateWorldToLocalMatrix() override {}
    game::INumberSlot* CurrentSlot() const override { return _slot.Get(); }
    // Moves the tile at once whatever `animated` says; the flag is only logged. The old slot is
    // freed first, so a target that is not a NumberSlot leaves the tile in no slot at all.
    void PlaceInSlot(game::INumberSlot& target, bool animated) override {
        FreeSlot();
        auto* slot = dynamic_cast<game::NumberSlot*>(&target);
        if (slot == nullptr) return;
        // Slot and tile point at each other. FreeSlot relies on both links, so they are set
        // together.
        slot->SetCurrentNumber(this);
        _slot = slot;
        const engine::Vector3 cell = slot->transform()->position();
        // Takes x and y from the cell but keeps the tile's own z, so it stays at its canvas depth.
        transform()->SetPosition({cell.x, cell.y, transform()->position().z});
        placements.push_back(animated ? "animated" : "at once");
    }

    std::uint8_t Letter() const override { return letter; }
    void SetLetter(std::uint8_t value, bool) override { letter = value; }
    bool Interactable() const override { return interactable; }
    // Jumps home within the call; the animation type is only logged for the test to check.
    void ReturnToHandContainer(game::HandReturnAnimationType type) override {
        FreeSlot();
        MoveToScreen(_home);
        returns.push_back(type);
    }
    engine::Vector3 WorldPosition() const override { return transform()->position(); }
    game::DraggableNumberEventListener& EventListener() override { return *_listener; }
    game::IDraggableNumberDragHandler& DragHandler() override { return *this; }
    base::Event<game::IDraggableNumberInput&>& OnLetterDragged() override { return _dragged; }

    // The slot lets go of the tile as soon as the drag starts, so no cell claims a number that is
    // in the air.
    void StartDrag(engine::PointerEventData& data) override {
        dragging = true;
        FreeSlot();
        MoveToScreen(data.position);
    }
    void HandleDrag(engine::PointerEventData& data) override {
        if (!interactable) return;
        ++dragFrames;
        MoveToScreen(data.position);
        // Raised after the move, so listeners that read WorldPosition get this frame's place and
        // not the previous one.
        _dragged.Raise(*this);
    }
    void HandleEndDrag() override {
        if (!interactable) return;
        dragging = false;
        // The drop is decided by where the tile is, not by the pointer data. No slot under it, or
        // one that is not available, sends it back to the hand.
        const engine::Vector3 screen = _camera->WorldToScreenPoint(WorldPosition());
        game::NumberSlot* slot = _slots->GetNumberSlot({screen.x, screen.y});
        if (slot != nullptr && slot->IsAvailable()) PlaceInSlot(*slot, true);
        else ReturnToHandContainer(game::HandReturnAnimationType::Fly);
    }

    engine::Vector2 ScreenPoint() const {
        const engine::Vector3 p = _camera->WorldToScreenPoint(WorldPosition());
        return {p.x, p.y};
    }

    std::uint8_t letter = 0;
    bool interactable = true;
    bool dragging = false;
    int dragFrames = 0;
    // Both logs keep call order, so a test can check how often and in which way the tile was
    // placed or returned.
    std::vector<std::string> placements;
    std::vector<game::HandReturnAnimationType> returns;

private:
    void FreeSlot() {
        // Clears the slot only if it still holds this tile. If another tile has been put there
        // since, clearing it would drop that tile's number.
        if (game::NumberSlot* slot = _slot.Get(); slot && slot->CurrentNumber() == this)
            slot->SetCurrentNumber(nullptr);
        _slot.Reset();
    }
    void MoveToScreen(engine::Vector2 screen) {
        // The result's z is dropped in favour of the tile's own, so dragging never shifts it in
        // depth.
        const engine::Vector3 world = _camera->ScreenToWorldPoint({screen.x, screen.y, 0});
        transform()->SetPosition({world.x, world.y, transform()->position().z});
    }

    engine::Vector2 _home;
    const engine::Camera* _camera = nullptr;
    const game::INumberSlotProvider* _slots = nullptr;
    game::DraggableNumberEventListener* _listener = nullptr;
    engine::Ref<game::NumberSlot> _slot;
    base::Event<game::IDraggableNumberInput&> _dragged;
};

// Hands the match whichever tiles the fixture made. It keeps plain pointers and does not own them.
class TestHand final : public game::IUserNumbersHand {
public:
    void Initialize(game::GameInstance& match) override { _match = &match; }
    // Simple tiles come first, then the game's own. BuildBoard fills only one of the two lists, so
    // index i is the tile of hand position i.
    std::vector<game::IDraggableNumber*> Numbers() override {
        std::vector<game::IDraggableNumber*> numbers;
        for (TestTile* tile : tiles) numbers.push_back(tile);
        for (game::DraggableNumber* tile : handTiles) numbers.push_back(tile);
        return numbers;
    }
    void UpdateUserHand(bool) override {}
    std::vector<TestTile*> tiles;
    std::vector<game::DraggableNumber*> handTiles;

private:
    game::GameInstance* _match = nullptr;
};

struct AddedScore {
    game::PlayerType player;
    int score;
    bool immediately;
};

// Logs the scores it is told to add instead of showing them, and reports a fixed label position so
// that no score panel has to be laid out.
class TestScorePanel final : public game::IScorePanel {
public:
    void Initialize(game::GameInstance&) override {}
    void HighlightPlayer(game::PlayerType) override {}
    engine::Vector3 UserScoreLabelPosition() const override { return {-1.8f, 4.2f, 9}; }
    void AddScore(game::PlayerType player, int score, bool immediately) override {
        added.push_back({player, score, immediately});
    }
    std::vector<AddedScore> added;
};

// A square board over most of a 1080x1920 phone, a little above the middle.
class BoardWindowView final : public game::IGameWindowView {
public:
    void BuildLayout(game::GameInstance&) override {}
    // Rect() is the static method below, which hides the type name here, so this is the board's
    // area and not an empty rectangle.
    engine::Rect GetGridScreenRect() const override { return Rect(); }
    // One entry for each cell of the 9 by 9 grid, all left at their default value.
    std::vector<engine::Rect> CellsTargetRects() const override { return std::vector<engine::Rect>(81); }
    // Values are fractions of the screen. On 1080x1920 the width is 0.92 * 1080 = 993.6 pixels and
    // the height 0.5175 * 1920 = 993.6, hence square. The vertical centre is at 0.55.
    static engine::Rect Rect() { return {0.04f, 0.55f - 0.5175f / 2, 0.92f, 0.5175f}; }
};

struct BoardOptions {
    std::set<Cell> open = ScatteredOpenCells(40, 7);
    game::GameInstanceEntryData entry = {};
    // The number at index i goes both into item i of the match's hand and onto tile i.
    std::vector<std::uint8_t> hand = {1, 2, 3, 4, 5};
    // The game's hand tiles over landing targets on every cell, in place of the simple ones.
    bool realTiles = false;
};

class BoardTest : public MatchTest {
protected:
    static constexpr float kOrthographicSize = 5;

    // The order matters: the resolution is set before camera and canvas exist, and the templates
    // are registered before Instantiate asks for one.
    void SetUp() override {
        MatchTest::SetUp();
        engine::Screen::SetResolution(1080, 1920);
        game::GridViewTemplates::Register();
        engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(kOrthographicSize);
        camera->SetBackgroundColor(engine::Color::Rgba(238, 242, 249));
        events = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();

        engine::GameObject* canvasObject = engine::GameObject::Create("WindowCanvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
        // This mode places the canvas in the world in front of the camera, so tiles and cells can
        // be compared by world position.
        canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(camera);
        canvas->SetSortingOrder(20);
        // Lets the event system find the tile under the pointer; without it, presses would not
        // reach the tiles.
        canvasObject->AddComponent<engine::GraphicRaycaster>();

        boardObject = engine::Resources::Instantiate(game::GridViewTemplates::GameGridView);
        view = boardObject->GetComponent<game::GameGridView>();
        // The 1920 is the screen height set above; the two have to change together.
        view->SetReferencePixelSize(camera, 1920);
        Step();
    }

    // The steps depend on each other: the match needs the view, the game's own tiles need the
    // match, and the setup command needs the UI dependencies, which include the finished hand.
    void BuildBoard(BoardOptions options = {}) {
        game::GameInstanceSetup setup;
        setup.LevelData = LevelWithOpenCells(options.open);
        setup.EntryData = options.entry;
        setup.InstanceSaver = saver;
        setup.FirstMovePlayer = game::PlayerType::User;

        game::MatchServices services;
        services.AdsManager = ads;
        services.Progress = progress;
        services.Analytics = analytics;
        services.GameModeController = mode;
        // Reads gsInter when the match asks for it, so a test can still replace it after
        // BuildBoard.
        services.CreateGsInterController = [this] { return gsInter; };

        match = std::make_unique<game::GameInstance>(std::move(setup), view->ForMatch(), windows, std::move(services));
        // The match's own hand gets the same numbers as the tiles. If they differed, a tile would
        // show a number the match does not hold at that index.
        for (std::size_t i = 0; i < options.hand.size(); ++i)
            game::MatchRules::Hand(*match, game::PlayerType::User).SetItem(static_cast<int>(i), options.hand[i]);

        if (options.realTiles) {
            BuildRealTiles(options.hand);
        } else {
            BuildTestTiles(options.hand);
        }

        game::GameInstanceUiDependencies ui;
        ui.UserHand = testHand;
        ui.ScorePanel = scorePanel;
        // The fixture keeps its own reference, because TearDown has to dispose it.
        input = std::make_shared<game::InputStateMachine>(*view);
        ui.InputStateMachine = input;
        match->SetUiDependencies(std::move(ui));
        game::GameInstanceSetupCommand(*match, &boardWindow).Execute();
        // The grid view makes its slots in the setup; the layout gives each its landing target.
        if (options.realTiles) BuildCellTargets();
        // Touches only the game's own tiles; the simple ones start out interactable, and for them
        // this list is empty.
        for (game::DraggableNumber* tile : handTiles) tile->SetInteractable(true);
        Step();
    }

    // Gives x = 140, 340, 540, 740 and 940 for five tiles, which leaves an equal margin of 140
    // pixels on either side of a 1080 pixel screen.
    static engine::Vector2 HomeOf(std::size_t i) { return {140.0f + 200.0f * static_cast<float>(i), 260}; }

    // The cells' landing targets on the canvas, over the cells.
    void BuildCellTargets() {
        const float canvasScale = canvas->transform()->lossyScale().x;
        for (game::NumberSlot* slot : view->NumberSlots()) {
            // Slot sizes are in world units and the target's size in canvas units, so the canvas
            // scale is divided out. At a scale of 0.01, a slot 0.5 wide needs a target 50 wide.
            const engine::Vector2 size{slot->Size().x / canvasScale, slot->Size().y / canvasScale};
            auto* target =
                game::CellUiTarget::Create(canvas->gameObject(), "Target_" + slot->gameObject()->name(), size);
            const engine::Vector3 at = slot->transform()->position();
            // Lies over the cell in x and y but at the canvas's depth, where the other UI is.
            target->transform()->SetPosition({at.x, at.y, canvas->transform()->position().z});
            slot->SetUiCellTarget(target);
            cellTargets.push_back(target);
        }
    }

    // The tiles in their places in the hand.
    void BuildRealTiles(const std::vector<std::uint8_t>& numbers) {
        // The template has to be registered before Create can build a tile from it.
        game::HandTileTemplate::Register();
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            game::DraggableNumber* tile = game::HandTileTemplate::Create(canvas->gameObject());
            engine::Transform* place = tile->HandContainer();
            const engine::Vector3 world = camera->ScreenToWorldPoint({HomeOf(i).x, HomeOf(i).y, 0});
            place->SetPosition({world.x, world.y, place->position().z});
            // The container was moved to its place just above; this puts the tile there at once.
            // In the other order the tile would return to the container's old place.
            tile->ReturnToHandContainer(game::HandReturnAnimationType::Immediate);
            tile->Init(static_cast<int>(i), view->NumberSlotProviderPtr(), camera, match.get());
            // Replaces the tile's clock with the fixture's stepped one, so the test and not the
            // machine's speed decides how long a press lasted.
            tile->DragHandler().SetClock(clock);
            tile->SetLetter(numbers[i], true);
            handTiles.push_back(tile);
        }
        // Copies the pointers, so the hand is complete before the match receives it in
        // SetUiDependencies.
        testHand->handTiles = handTiles;
    }

    void BuildTestTiles(const std::vector<std::uint8_t>& numbers) {
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            engine::GameObject* object = engine::GameObject::Create("Tile_" + std::to_string(i), canvas->gameObject());
            auto* rect = object->AddComponent<engine::RectTransform>();
            rect->SetSizeDelta({150, 150});
            auto* image = object->AddComponent<engine::Image>();
            image->SetSprite(engine::SpriteFactory::RoundedRect(64, 64, 16, engine::Color::White()));
            image->SetType(engine::Image::Type::Sliced);
            image->SetColor(engine::Color::Rgba(255, 196, 92));
            engine::GameObject* labelObject = engine::GameObject::Create("Number", object);
            auto* labelRect = labelObject->AddComponent<engine::RectTransform>();
            // Anchors from 0 to 1 tie the label to the tile's edges, so the number is centred on
            // the whole square.
            labelRect->SetAnchorMin({0, 0});
            labelRect->SetAnchorMax({1, 1});
            auto* label = labelObject->AddComponent<engine::Label>();
            label->SetText(std::to_string(numbers[i]));
            label->SetFontSize(90);
            label->SetColor(engine::Color::Rgba(36, 48, 77));
            label->SetAlignment(engine::TextAlignment::Center);
            // Leaves the image as the raycast target, so a press hits the tile's own object and
            // not the label lying on top of it.
            label->SetRaycastTarget(false);
            auto* tile = object->AddComponent<TestTile>();
            // Runs after the tile's RectTransform exists and has a size, since Setup moves the
            // tile straight to its home.
            tile->Setup(numbers[i], HomeOf(i), camera, &view->NumberSlotProvider());
            tiles.push_back(tile);
        }
        testHand->tiles = tiles;
    }

    // The state machine was built on the view, so it is disposed before the base class takes down
    // the rest. It is null when the test did not call BuildBoard.
    void TearDown() override {
        if (input) input->Dispose();
        input.reset();
        MatchTest::TearDown();
    }

    // Usable only after BuildBoard, because the setup command creates the slots.
    game::NumberSlot& Slot(int x, int y) const { return view->GetSlot(At(x, y)); }
    engine::Vector2 ScreenOf(const game::NumberSlot& slot) const {
        const engine::Vector3 p = camera->WorldToScreenPoint(slot.transform()->position());
        return {p.x, p.y};
    }
    game::GridCellSelector& Selector() const { return *view->CellSelector(); }

    // The real tiles.
    game::DraggableNumber& Tile(std::size_t i) const { return *handTiles[i]; }
    engine::Vector2 ScreenPointOf(const game::DraggableNumber& tile) const {
        const engine::Vector3 p = camera->WorldToScreenPoint(tile.WorldPosition());
        return {p.x, p.y};
    }
    // Screen pixels of the tile's 100-unit lift above the finger.
    float LiftInPixels(const game::DraggableNumber& tile) const {
        const engine::Transform* place = tile.HandContainer();
        // Measures the lift by projecting two points 100 units apart, so canvas scale and
        // resolution are included without being computed here.
        const engine::Vector3 a = camera->WorldToScreenPoint(place->TransformPoint({0, 0, 0}));
        const engine::Vector3 b = camera->WorldToScreenPoint(place->TransformPoint({0, 100, 0}));
        return b.y - a.y;
    }
    // Where the finger goes so that the tile floats over `slot`.
    engine::Vector2 FingerFor(const game::NumberSlot& slot, const game::DraggableNumber& tile) const {
        const engine::Vector2 p = ScreenOf(slot);
        // The tile floats above the finger, so the finger aims lower by the lift. For a slot at y
        // = 900 and a lift of 150 pixels, it goes to 750.
        return {p.x, p.y - LiftInPixels(tile)};
    }

    // Converts at 60 frames per second. Adding 0.5 rounds to the nearest frame, so 0.35 s gives 21
    // frames even if the product lands just under 21.
    static void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60 + 0.5f)); }

    // Real pointer input, applied in the next frame's input phase.
    static void Press(engine::Vector2 p) {
        // The event is only queued here; the Step handles it. Each helper therefore takes one
        // frame, and Tap presses and releases in two different ones.
        engine::InputFeed::PointerDown(p);
        Step();
    }
    static void MoveTo(engine::Vector2 p) {
        engine::InputFeed::PointerMove(p);
        Step();
    }
    static void Release(engine::Vector2 p) {
        engine::InputFeed::PointerUp(p);
        Step();
    }
    static void Tap(engine::Vector2 p) {
        Press(p);
        Release(p);
    }
    // A drag in small steps, without the release.
    static void DragTo(engine::Vector2 from, engine::Vector2 to, int steps = 8) {
        // Starts at 1 because the pointer is expected to be pressed at `from` already. From x =
        // 100 to 500 in 8 steps it visits 150, 200 and so on up to 500. With zero steps nothing
        // moves.
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            MoveTo({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        }
    }

    // The first open and the first filled cell, row by row.
    Cell FirstOpen() const { return FirstWhere(false); }
    Cell FirstFilled() const { return FirstWhere(true); }
    // Returns {-1, -1} when no cell matches, for example FirstOpen on a full board. Do not pass
    // that result on to Slot.
    Cell FirstWhere(bool filled) const {
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x)
                if (match->Grid().Item(x, y).IsFilled() == filled) return {x, y};
        return {-1, -1};
    }

    // These point to objects created through the engine; the fixture does not delete them. They
    // are set in SetUp and are null before it.
    engine::Camera* camera = nullptr;
    engine::EventSystem* events = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::GameObject* boardObject = nullptr;
    game::GameGridView* view = nullptr;
    std::shared_ptr<TestHand> testHand = std::make_shared<TestHand>();
    std::shared_ptr<TestScorePanel> scorePanel = std::make_shared<TestScorePanel>();
    // Stays null until BuildBoard, which is why TearDown checks it.
    std::shared_ptr<game::InputStateMachine> input;
    // Either this list or handTiles is filled, depending on realTiles. Tile(i) reads handTiles and
    // so needs realTiles set.
    std::vector<TestTile*> tiles;
    std::vector<game::DraggableNumber*> handTiles;
    std::vector<game::CellUiTarget*> cellTargets;
    // The quick-release rule of the real tiles reads this clock.
    std::shared_ptr<game::SteppedRealtimeClock> clock = std::make_shared<game::SteppedRealtimeClock>();
    // A member rather than a local of BuildBoard, because the setup command is given its address.
    BoardWindowView boardWindow;
};

}  // namespace gametest
