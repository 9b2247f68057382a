/*
 * Sets up a playable continued match and gives tests handles to drive it and inspect it. BuildHud
 * has to run before the other helpers: it creates the match, the hand and both buttons, passes
 * them to the match as UI dependencies, runs the setup command, subscribes the buttons and starts
 * play. From there a test taps buttons or moves tiles, the real behaviours react, and the doubles
 * keep what reached them in public fields. HudOptions chooses between the recording doubles and
 * the shipped hand and popup, and some helpers fit only one of the two.
 */
#pragma once

// The hint and swap buttons and the hand of the game screen over a real board, wired to a match
// as the game window wires them, with a rewarded facade whose ads the test finishes, a swap popup
// that records what it is told, and hand tiles that move between hand and cells as the real ones
// do (slot change first, then the end of the drag).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Resources.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/Analytics/PendraAnalytics.hpp"
#include "game/UI/Elements/GameUiKit.hpp"
#include "game/UI/Windows/GameWindow/Components/DraggableHandNumber.hpp"
#include "game/UI/Windows/GameWindow/Components/HintBehaviour.hpp"
#include "game/UI/Windows/GameWindow/Components/HudTemplates.hpp"
#include "game/UI/Windows/GameWindow/Components/IHandNumber.hpp"
#include "game/UI/Windows/GameWindow/Components/ISwapPopup.hpp"
#include "game/UI/Windows/GameWindow/Components/SwapBehaviour.hpp"
#include "game/UI/Windows/GameWindow/Components/UserNumbersHandBehaviour.hpp"
#include "game/UI/Windows/GameWindow/Hand/CellUiTarget.hpp"
#include "game/UI/Windows/Swap/SwapPopupTemplates.hpp"
#include "game/tests/BoardFixture.hpp"
#include "game/tests/SaveTestSupport.hpp"

namespace gametest {

// One object plays both the hand number and its draggable part, so Draggable returns the tile
// itself. The tile lies in a cell while _slot gives one, and counts as in the hand otherwise. No
// transform is moved: a move changes only the slot link, the flags and the two events.
class HudTile final : public engine::Component, public game::IHandNumber, public game::IDraggableNumber {
public:
    // IDraggableNumber.
    void Hide() override { hidden = true; }
    void Appear() override { hidden = false; }
    void SetInteractable(bool value) override { interactable = value; }
    void UpdateWorldToLocalMatrix() override {}
    game::INumberSlot* CurrentSlot() const override { return _slot.Get(); }
    // A target that is not a NumberSlot leaves the tile as it was, a running drag included.
    // Otherwise the old cell is freed silently, so a move from cell to cell raises SlotChanged
    // once, when cell and tile already agree on the new place.
    void PlaceInSlot(game::INumberSlot& target, bool) override {
        auto* slot = dynamic_cast<game::NumberSlot*>(&target);
        if (slot == nullptr) return;
        FreeSlot(false);
        slot->SetCurrentNumber(this);
        _slot = slot;
        _slotChanged.Raise();
        EndDrag();
    }

    // IHandNumber.
    game::IDraggableNumber& Draggable() override { return *this; }
    void Init(int index, game::GameInstance&) override { deckIndex = index; }
    std::uint8_t GetLetter() const override { return letter; }
    // Every write counts, even one that repeats the current letter, so a test can tell a needless
    // refresh from no refresh.
    void SetLetter(std::uint8_t value, bool) override {
        letter = value;
        ++letterWrites;
    }
    bool IsHidden() const override { return hidden; }
    bool IsDragging() const override { return dragging; }
    // The animation type is only recorded, and the tile is back within the call. A resting tile in
    // the hand raises nothing here; a tile in a cell raises SlotChanged.
    void ReturnToHandContainer(game::HandReturnAnimationType type) override {
        returns.push_back(type);
        FreeSlot(true);
        EndDrag();
    }
    void SetObjectActive(bool active) override { gameObject()->SetActive(active); }
    base::Event<>& SlotChanged() override { return _slotChanged; }
    base::Event<>& DragStatusChanged() override { return _dragStatusChanged; }

    // A drag starts: a tile lifted from a cell frees it at once.
    void StartDrag() {
        // The flag is set before either event, so listeners to both see IsDragging as true. During
        // DragStatusChanged a tile lifted from a cell still reports that cell; by SlotChanged its
        // CurrentSlot is null.
        dragging = true;
        _dragStatusChanged.Raise();
        FreeSlot(true);
    }

    std::uint8_t letter = 0;
    // Stays -1 until Init gives the tile its index.
    int deckIndex = -1;
    int letterWrites = 0;
    bool hidden = false;
    bool dragging = false;
    bool interactable = false;
    std::vector<game::HandReturnAnimationType> returns;

private:
    void FreeSlot(bool raise) {
        game::NumberSlot* slot = _slot.Get();
        if (slot == nullptr) return;
        // The cell may hold another tile by now, and clearing it without this check would drop
        // that one.
        if (slot->CurrentNumber() == this) slot->SetCurrentNumber(nullptr);
        _slot.Reset();
        if (raise) _slotChanged.Raise();
    }
    // Without a running drag this is silent, so a test that places a tile without StartDrag sees
    // SlotChanged alone.
    void EndDrag() {
        if (!dragging) return;
        dragging = false;
        _dragStatusChanged.Raise();
    }

    engine::Ref<game::NumberSlot> _slot;
    base::Event<> _slotChanged;
    base::Event<> _dragStatusChanged;
};

// Records what the swap button tells it; the test raises its requests.
class FakeSwapPopup final : public engine::Component, public game::ISwapPopup {
public:
    static constexpr const char* Template = "Test.SwapPopup";
    static void Register() {
        engine::Resources::RegisterTemplate(Template, [] {
            auto* object = engine::GameObject::Create(Template);
            object->AddComponent<FakeSwapPopup>();
            return object;
        });
    }

    void Initialize(game::GameInstance&) override { ++initializations; }
    bool IsAnimating() const override { return animating; }
    // shownLetters keeps just the latest Show and outlives Hide, while setLetters and inProgress
    // grow with each call, so order and repeats can be checked there.
    void Show(const std::vector<std::string>& letters) override {
        shown = true;
        shownLetters = letters;
    }
    void Hide() override { shown = false; }
    void SetLetters(const std::vector<std::string>& letters) override { setLetters.push_back(letters); }
    void SetIsSwapInProgress(bool value) override { inProgress.push_back(value); }
    void Back() override { ++backs; }

    int initializations = 0;
    int backs = 0;
    // Set by the test to make the popup report itself busy through IsAnimating.
    bool animating = false;
    bool shown = false;
    std::vector<std::string> shownLetters;
    std::vector<std::vector<std::string>> setLetters;
    std::vector<bool> inProgress;
};

// Every request is held until the test finishes its ad.
class FakeRewardedFacade final : public game::IRewardedFacade {
public:
    bool GetReward(const std::string& rewardKey, std::function<void()> adCompleted,
                   std::function<void(game::RewardRequestCompletionData)> requestCompleted) override {
        // There is room for one request. A second call before Finish replaces the held callbacks,
        // yet its key is still added, so keys shows every request made.
        keys.push_back(rewardKey);
        _adCompleted = std::move(adCompleted);
        _requestCompleted = std::move(requestCompleted);
        return true;
    }
    bool Pending() const { return static_cast<bool>(_requestCompleted); }
    void Finish(bool completed) {
        // Both callbacks are taken out before either runs, so Pending is already false inside them
        // and a request made from a callback is kept rather than wiped. Finish(true) calls
        // adCompleted and then requestCompleted; Finish(false) calls only requestCompleted. With
        // nothing held it does nothing.
        auto requestCompleted = std::exchange(_requestCompleted, nullptr);
        auto adCompleted = std::exchange(_adCompleted, nullptr);
        if (completed && adCompleted) adCompleted();
        if (requestCompleted) requestCompleted({completed, game::RewardedState::FinallyDone});
    }
    std::vector<std::string> keys;

private:
    std::function<void()> _adCompleted;
    std::function<void(game::RewardRequestCompletionData)> _requestCompleted;
};

// Counts the requests to show a hint move; the other two calls leave no trace.
class FakeHintTutorial final : public game::ITutorialView {
public:
    void Init(game::GameInstance&) override {}
    void ShowOnboarding() override {}
    void ShowHintMove() override { ++hintMoves; }
    int hintMoves = 0;
};

struct HudOptions {
    std::set<Cell> open = Union({FirstCellsOf(1, 3), FirstCellsOf(2, 3), FirstCellsOf(3, 3), FirstCellsOf(4, 1),
                                 FirstCellsOf(5, 1), FirstCellsOf(6, 3)});
    std::vector<std::uint8_t> hand = {1, 2, 3, 4, 5};
    // Narrowed to eight bits on its way into the save, so it must lie between 0 and 255; 256 would
    // be stored as 0.
    int hintsInStock = 2;
    // Tiles in the template beyond the hand.
    int spareTiles = 1;
    // The shipped hand template with real tiles in place of the recording ones.
    bool realHand = false;
    // The shipped swap popup in place of the recording one.
    bool realPopup = false;
    // In place of the recording facade.
    std::shared_ptr<game::IRewardedFacade> rewardedFacade = nullptr;
};

class HudBehaviourTest : public BoardTest {
protected:
    void BuildHud(HudOptions options = {}) {
        game::HudTemplates::Register();
        FakeSwapPopup::Register();
        // The stock is in the save before the hint button is created and given that same save.
        saves.saves->ConsumableItems().SetHints(static_cast<std::uint8_t>(options.hintsInStock));
        gameAnalytics->Initialize();

        game::GameInstanceSetup setup;
        setup.LevelData = LevelWithOpenCells(options.open);
        setup.InstanceSaver = saver;
        setup.FirstMovePlayer = game::PlayerType::User;
        // A continued match deals the hand as given.
        setup.EntryData.HasEntryData = true;
        setup.EntryData.UserHand = options.hand;
        // The user moves first and the opponent moved last, so both fields agree that the turn is
        // the user's.
        setup.EntryData.LastMovePlayer = game::PlayerType::Opponent;
        // Follows the dealt numbers, not the tiles: by default the size is 5, while
        // BuildRecordingHand makes 5 + 1 = 6 tiles.
        setup.LetterHandSize = static_cast<int>(options.hand.size());

        game::MatchServices services;
        services.AdsManager = ads;
        services.RewardedFacade = options.rewardedFacade ? options.rewardedFacade : rewarded;
        services.Progress = progress;
        services.Analytics = analytics;
        services.GameModeController = mode;
        // gsInter is read through the fixture at the time of the call, so the fixture has to
        // outlive the match.
        services.CreateGsInterController = [this] { return gsInter; };
        match = std::make_unique<game::GameInstance>(std::move(setup), view->ForMatch(), windows, std::move(services));

        if (options.realHand) {
            auto* handObject = engine::Resources::Instantiate(game::HudTemplates::UserHand, canvas->gameObject());
            hand = handObject->GetComponent<game::UserNumbersHandBehaviour>();
        } else {
            BuildRecordingHand(options);
        }

        hintObject = engine::Resources::Instantiate(game::HudTemplates::HintButton, canvas->gameObject());
        game::GameUiKit::Rect(hintObject)->SetAnchoredPosition({-300, -700});
        hint = hintObject->GetComponent<game::HintBehaviour>();
        hint->SetServices({nullptr, gameAnalytics, saves.saves});
        swapObject = engine::Resources::Instantiate(game::HudTemplates::SwapButton, canvas->gameObject());
        game::GameUiKit::Rect(swapObject)->SetAnchoredPosition({300, -700});
        swap = swapObject->GetComponent<game::SwapBehaviour>();
        swap->SetServices({nullptr, gameAnalytics, saves.saves});
        if (options.realPopup) game::SwapPopupTemplates::Register();
        swap->SetSwapPopupTemplate(options.realPopup ? game::SwapPopupTemplates::ViewPhone : FakeSwapPopup::Template,
                                   canvas->transform());

        game::GameInstanceUiDependencies ui;
        ui.UserHand = hand->ForMatch();
        ui.ScorePanel = scorePanel;
        ui.HintBehaviour = hint->ForMatch();
        ui.SwapBehaviour = swap->ForMatch();
        ui.TutorialView = tutorial;
        ui.SubmitButton = submit;
        // Real tiles take real pointer input.
        if (options.realHand) input = std::make_shared<game::InputStateMachine>(*view);
        ui.InputStateMachine = input;
        // The hand and both buttons must exist by now, because the setup command that follows runs
        // on a match that already has its UI.
        match->SetUiDependencies(std::move(ui));
        game::GameInstanceSetupCommand(*match, &boardWindow).Execute();
        if (options.realHand) {
            BuildCellTargets();
            PlaceRealHand();
        }
        // What the game window does once the match is set up.
        hint->Subscribe();
        swap->Subscribe();
        match->GameplayController().StartGame();
        StepSeconds(1);
        // Tests count on an unlocked match once BuildHud returns. A failed ASSERT leaves only this
        // function: the failure is recorded, but the calling test body runs on.
        ASSERT_FALSE(match->InteractivityLocker().IsLocked());
    }

    void TearDown() override {
        // The match goes before the base fixture takes down the board and canvas it was wired to.
        match.reset();
        BoardTest::TearDown();
    }

    // The two lists run in parallel: containers[i] is the parent of numbers[i], and Bind relies on
    // equal positions. hudTiles gets the same tiles in the same order, so a test can pick one by
    // the place it was bound at.
    void BuildRecordingHand(const HudOptions& options) {
        auto* handObject = engine::GameObject::Create("UserHand", canvas->gameObject());
        handObject->AddComponent<engine::RectTransform>();
        hand = handObject->AddComponent<game::UserNumbersHandBehaviour>();
        std::vector<engine::RectTransform*> containers;
        std::vector<game::IHandNumber*> numbers;
        const int tileCount = static_cast<int>(options.hand.size()) + options.spareTiles;
        for (int i = 0; i < tileCount; ++i) {
            auto* container = engine::GameObject::Create("Container_" + std::to_string(i), handObject);
            containers.push_back(container->AddComponent<engine::RectTransform>());
            auto* tileObject = engine::GameObject::Create("Tile_" + std::to_string(i), container);
            tileObject->AddComponent<engine::RectTransform>();
            auto* tile = tileObject->AddComponent<HudTile>();
            hudTiles.push_back(tile);
            numbers.push_back(tile);
        }
        hand->Bind(containers, numbers);
    }

    // The cells' landing targets on the canvas, for real tiles to lie on.
    void BuildCellTargets() {
        // Slot sizes are in world units and target sizes in canvas units, hence the division: at a
        // canvas scale of 0.01, a cell 1.2 wide gets a target 120 wide. The x scale serves both
        // axes, so the canvas must be scaled evenly.
        const float canvasScale = canvas->transform()->lossyScale().x;
        for (game::NumberSlot* slot : view->NumberSlots()) {
            const engine::Vector2 size{slot->Size().x / canvasScale, slot->Size().y / canvasScale};
            auto* target =
                game::CellUiTarget::Create(canvas->gameObject(), "Target_" + slot->gameObject()->name(), size);
            const engine::Vector3 at = slot->transform()->position();
            // The cell gives x and y and the canvas gives the depth, which keeps the target in the
            // canvas plane.
            target->transform()->SetPosition({at.x, at.y, canvas->transform()->position().z});
            slot->SetUiCellTarget(target);
        }
    }
    // A row of places under the board, and the quick-release rule on the test's clock.
    void PlaceRealHand() {
        std::vector<engine::Rect> rects;
        for (int i = 0; i < static_cast<int>(hand->HandNumbers().size()); ++i)
            rects.push_back({60.0f + 200.0f * static_cast<float>(i), 540, 168, 168});
        // Places are 200 apart and 168 wide, leaving gaps of 32: the first spans 60 to 228 and the
        // second starts at 260. They are set before the loop sends the tiles home, so that the
        // tiles return to these places and not to earlier ones.
        hand->SetRects(rects);
        for (std::size_t i = 0; i < hand->HandNumbers().size(); ++i) {
            RealTile(i)->ReturnToHandContainer(game::HandReturnAnimationType::Immediate);
            RealTile(i)->DragHandler().SetClock(clock);
        }
    }
    engine::Vector2 ScreenOfTile(const game::DraggableNumber& tile) const {
        const engine::Vector3 p = camera->WorldToScreenPoint(tile.WorldPosition());
        return {p.x, p.y};
    }
    // Where the finger goes so that the lifted tile floats over `slot`.
    engine::Vector2 FingerFor(const game::NumberSlot& slot, const game::DraggableNumber& tile) const {
        // A lifted tile floats 100 container units above the finger. Projecting the container's
        // origin and a point 100 units up gives that lift in pixels, whatever the camera and
        // canvas scale. If it comes to 90 pixels and the cell lies at y 1000, the finger goes to y
        // 910.
        const engine::Transform* place = tile.HandContainer();
        const engine::Vector3 a = camera->WorldToScreenPoint(place->TransformPoint({0, 0, 0}));
        const engine::Vector3 b = camera->WorldToScreenPoint(place->TransformPoint({0, 100, 0}));
        const engine::Vector2 p = BoardTest::ScreenOf(slot);
        return {p.x, p.y - (b.y - a.y)};
    }
    // Needs a hand built with realHand: a HudTile is no DraggableHandNumber, so the cast would
    // give null and the call through it would fail.
    game::DraggableNumber* RealTile(std::size_t i) const {
        return dynamic_cast<game::DraggableHandNumber*>(hand->HandNumbers()[i])->Tile();
    }

    using BoardTest::ScreenOf;
    // Declaring this overload would hide the base class's ScreenOf for slots; the using line above
    // keeps both callable.
    engine::Vector2 ScreenOf(engine::GameObject* object) const {
        const engine::Vector3 p = camera->WorldToScreenPoint(object->transform()->position());
        return {p.x, p.y};
    }
    void TapHint() { Tap(ScreenOf(hintObject)); }
    void TapSwap() { Tap(ScreenOf(swapObject)); }
    // Null when the swap button holds no popup or when realPopup chose the shipped one.
    FakeSwapPopup* Popup() const { return dynamic_cast<FakeSwapPopup*>(swap->SwapPopup()); }

    // The cells the hint marks now.
    std::set<Cell> Marked() const {
        std::set<Cell> marked;
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x)
                if (Slot(x, y).IsHint()) marked.emplace(x, y);
        return marked;
    }
    // The open cells whose number is among `numbers`.
    std::set<Cell> OpenCellsOf(std::initializer_list<std::uint8_t> numbers) const {
        // A cell is matched by its number in the solution, not by a letter lying on it. Filled
        // cells are left out, so the result shrinks as a test fills the board.
        std::set<Cell> cells;
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x)
                if (match->Grid().Item(x, y).IsNotFilled() &&
                    std::find(numbers.begin(), numbers.end(), SolutionAt(x, y)) != numbers.end())
                    cells.emplace(x, y);
        return cells;
    }
    std::vector<std::string> SentIds() const {
        std::vector<std::string> ids;
        // The host's list is static and is not cleared here, so the ids cover all events it holds
        // at this moment, in its order.
        for (const auto& event : engine::android::DesktopAnalyticsHost::Events()) ids.push_back(event.eventId);
        return ids;
    }
    std::vector<std::uint8_t> TileLetters() const {
        std::vector<std::uint8_t> letters;
        // Hidden tiles are not filtered out, so their letters appear too.
        for (game::IHandNumber* number : hand->HandNumbers()) letters.push_back(number->GetLetter());
        return letters;
    }

    SavesFixture saves;
    // Must stay below saves: members are built in declaration order, and this initializer reads
    // saves.saves.
    std::shared_ptr<game::PendraAnalytics> gameAnalytics = std::make_shared<game::PendraAnalytics>(saves.saves);
    std::shared_ptr<FakeRewardedFacade> rewarded = std::make_shared<FakeRewardedFacade>();
    std::shared_ptr<FakeHintTutorial> tutorial = std::make_shared<FakeHintTutorial>();
    game::UserNumbersHandBehaviour* hand = nullptr;
    // Filled only by BuildRecordingHand, so it stays empty with realHand.
    std::vector<HudTile*> hudTiles;
    engine::GameObject* hintObject = nullptr;
    engine::GameObject* swapObject = nullptr;
    game::HintBehaviour* hint = nullptr;
    game::SwapBehaviour* swap = nullptr;
};

}  // namespace gametest
