// The hint marks recomputed on one slot change of a hand tile: the walk over the 81 cells of a
// real board against the free numbers of a hand of five. The moved tile shares its number with
// another free tile, so the marks stay as they are and no cell starts a fade of its own: what is
// measured is the recompute. Bound: under 5 us, no allocation after warm-up.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "bench/AllocationCounter.hpp"
#include "bench/BenchSummary.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/Game/GridView/GameGridView.hpp"
#include "game/Game/GridView/GridViewTemplates.hpp"
#include "game/Game/GridView/NumberSlot.hpp"
#include "game/Game/Match/GameInstance.hpp"
#include "game/Game/Match/GameInstanceSetupCommand.hpp"
#include "game/UI/Windows/GameWindow/Components/HintBehaviour.hpp"
#include "game/UI/Windows/GameWindow/Components/IHandNumber.hpp"
#include "game/UI/Windows/GameWindow/Components/UserNumbersHandBehaviour.hpp"

namespace {

// Printed beside the measured time; nothing in the code tests against it.
constexpr double kBoundMicroseconds = 5;

// A hand tile that lies in a cell or in the hand and tells its hint so, as the real tile does.
class BenchTile final : public engine::Component, public game::IHandNumber, public game::IDraggableNumber {
public:
    // The calls a hand makes for looks and input do nothing here, so they add no cost to the
    // measured change.
    void Hide() override {}
    void Appear() override {}
    void SetInteractable(bool) override {}
    void UpdateWorldToLocalMatrix() override {}
    game::INumberSlot* CurrentSlot() const override { return slot_; }
    void PlaceInSlot(game::INumberSlot& target, bool) override {
        // The slot is stored before the event is raised, so a listener that asks CurrentSlot sees
        // the new cell.
        slot_ = &target;
        slotChanged_.Raise();
    }
    // One object plays both roles, the hand's number and the thing being dragged.
    game::IDraggableNumber& Draggable() override { return *this; }
    void Init(int, game::GameInstance&) override {}
    std::uint8_t GetLetter() const override { return letter_; }
    void SetLetter(std::uint8_t letter, bool) override { letter_ = letter; }
    bool IsHidden() const override { return false; }
    bool IsDragging() const override { return false; }
    void ReturnToHandContainer(game::HandReturnAnimationType) override {
        // As in PlaceInSlot, the state changes first and the event follows; a null slot means the
        // tile lies in the hand.
        slot_ = nullptr;
        slotChanged_.Raise();
    }
    void SetObjectActive(bool) override {}
    base::Event<>& SlotChanged() override { return slotChanged_; }
    base::Event<>& DragStatusChanged() override { return dragStatusChanged_; }

private:
    // Borrowed from the board and null while the tile is in the hand.
    game::INumberSlot* slot_ = nullptr;
    std::uint8_t letter_ = 0;
    base::Event<> slotChanged_;
    // Exists so that listeners can subscribe; this tile never raises it.
    base::Event<> dragStatusChanged_;
};

// The least window the setup command can work with: it builds no layout and returns a fixed grid
// area and one default rectangle for each of the 81 cells.
class BenchWindowView final : public game::IGameWindowView {
public:
    void BuildLayout(game::GameInstance&) override {}
    engine::Rect GetGridScreenRect() const override { return {0.04f, 0.29f, 0.92f, 0.52f}; }
    std::vector<engine::Rect> CellsTargetRects() const override { return std::vector<engine::Rect>(81); }
};

// Each row shifts the numbers 1 to 9: row 0 starts at 1, row 1 at 4, row 3 at 2. At column 3 of
// row 0 the result is 3 % 9 + 1 = 4.
std::uint8_t SolutionAt(int column, int row) { return static_cast<std::uint8_t>((3 * row + row / 3 + column) % 9 + 1); }

// Builds a real board and match with stub tiles, sets the hints up once, then times a tile moving
// between a cell and the hand. The time covers the raised event and what its listeners do in the
// call; no engine frame runs inside the loop.
void HintMarksOnOneSlotChange(benchmark::State& state) {
    engine::Engine::Reset();
    engine::Screen::SetResolution(1080, 1920);
    engine::Random::InitState(11);
    game::GridViewTemplates::Register();
    auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(5);
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    auto* canvasObject = engine::GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    auto* board = engine::Resources::Instantiate(game::GridViewTemplates::GameGridView);
    auto* view = board->GetComponent<game::GameGridView>();
    // The view is sized before the first frame and before the match is set up on it.
    view->SetReferencePixelSize(camera, 1920);
    engine::Engine::Frame(1.0f / 60);

    // Every third cell open: 27 empty cells over the whole board.
    game::GameInstanceSetup setup;
    // Rows form the outer loop, so a cell lies at index column + 9 * row.
    for (int row = 0; row < 9; ++row)
        for (int column = 0; column < 9; ++column) setup.LevelData.TargetValues.push_back(SolutionAt(column, row));
    setup.LevelData.RevealedByDefaultValues = setup.LevelData.TargetValues;
    // Zero marks an open cell. Nine columns divide evenly by 3, so columns 0, 3 and 6 are open in
    // every row.
    for (std::size_t i = 0; i < 81; i += 3) setup.LevelData.RevealedByDefaultValues[i] = 0;
    // The flag goes with the two fields below: the hand is given here, not drawn, so the numbers
    // are the same on each run.
    setup.EntryData.HasEntryData = true;
    // Open cells in rows 0 to 2 solve to 1, 4 or 7, and in rows 3 to 5 to 2, 5 or 8. So this
    // hand's numbers fit 9 + 3 = 12 open cells. The 1 comes twice on purpose: moving one leaves
    // the other free.
    setup.EntryData.UserHand = {1, 1, 4, 7, 2};
    setup.EntryData.LastMovePlayer = game::PlayerType::Opponent;
    auto match =
        std::make_shared<game::GameInstance>(std::move(setup), view->ForMatch(), nullptr, game::MatchServices{});

    auto* handObject = engine::GameObject::Create("Hand", canvasObject);
    auto* hand = handObject->AddComponent<game::UserNumbersHandBehaviour>();
    std::vector<game::IHandNumber*> tiles;
    // Five tiles for the five numbers of UserHand.
    for (int i = 0; i < 5; ++i)
        tiles.push_back(engine::GameObject::Create("Tile", handObject)->AddComponent<BenchTile>());
    hand->Bind({}, tiles);
    auto* hint = engine::GameObject::Create("Hint", canvasObject)->AddComponent<game::HintBehaviour>();

    game::GameInstanceUiDependencies ui;
    // A shared pointer made from an empty owner only points and never deletes. The hand and the
    // hint are components owned by the engine, so the match must not free them.
    ui.UserHand = std::shared_ptr<game::IUserNumbersHand>(std::shared_ptr<void>{}, hand);
    ui.HintBehaviour = std::shared_ptr<game::IHintBehaviour>(std::shared_ptr<void>{}, hint);
    match->SetUiDependencies(std::move(ui));
    BenchWindowView windowView;
    // Run after the UI parts are handed over, since the command works on the match they were given
    // to. The window view is a local object and stays alive to the end of the function.
    game::GameInstanceSetupCommand(*match, &windowView).Execute();
    hint->Subscribe();
    // Hints are switched on before the first update, so that update computes marks for an active
    // hint.
    match->Hints().SetIsHintActive(true);
    hint->UpdateHintState();
    engine::Engine::Frame(1.0f / 60);

    // The second 1 of the hand goes to an open cell of another number and back.
    game::INumberSlot* cell = match->GridView()->GetCell(game::GridPosition(3, 0));
    // Every entry of tiles was created above as a BenchTile, so the cast is exact.
    BenchTile& tile = *static_cast<BenchTile*>(tiles[1]);
    // One move there and back outside the timing lets buffers grow to their size, so that the
    // allocation count taken next leaves out the warm-up.
    tile.PlaceInSlot(*cell, false);
    tile.ReturnToHandContainer(game::HandReturnAnimationType::Immediate);
    const std::uint64_t before = allocations.load();
    bool inCell = false;
    for (auto _ : state) {
        // Iterations alternate between placing and returning, so each one is a real change and the
        // time is the average of the two directions.
        if (inCell) tile.ReturnToHandContainer(game::HandReturnAnimationType::Immediate);
        else tile.PlaceInSlot(*cell, false);
        inCell = !inCell;
    }
    // Divided by the iterations: 10 allocations in 1000 changes would show as 0.01, so a rare one
    // is still visible in the counter.
    state.counters["allocations/change"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
    // Counted after the loop as a check that the hints were really on; a count of zero would mean
    // the recompute had nothing to mark.
    int marked = 0;
    for (int row = 0; row < 9; ++row)
        for (int column = 0; column < 9; ++column)
            if (view->GetSlot(game::GridPosition(static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row)))
                    .IsHint())
                ++marked;
    state.counters["marked cells"] = marked;
    // The match is released while the board and the UI parts it points to still exist.
    match.reset();
    engine::Engine::Reset();
}
BENCHMARK(HintMarksOnOneSlotChange)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return RunWithSummary(argc, argv, [&](const SummaryReporter& r) {
        const double time = r.Time("HintMarksOnOneSlotChange").value_or(0);
        // A missing counter prints as -1, which cannot be mistaken for the wanted 0; a missing
        // time prints as 0.
        const double allocs = r.Counter("HintMarksOnOneSlotChange", "allocations/change").value_or(-1);
        std::printf("Hint marks on one slot change: %.3f us (bound %.0f us), allocations per change %.2f (bound 0)\n",
                    time, kBoundMicroseconds, allocs);
    });
}
