// One drag frame of a hand tile over the 81 cells of a real board: the drag event (the new
// target above the finger), the tile following it, the drop-target lookup and highlight of the
// cell under the tile, and the drop-cell lookup a release would make. The finger visits every
// cell in turn, so the highlight moves on every frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "bench/BenchSummary.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "game/Game/GridView/CellSelectorOnLetterDrag.hpp"
#include "game/Game/GridView/GameGridView.hpp"
#include "game/Game/GridView/GridViewTemplates.hpp"
#include "game/Game/Match/GameInstance.hpp"
#include "game/UI/Windows/GameWindow/Hand/DraggableNumber.hpp"
#include "game/UI/Windows/GameWindow/Hand/HandTileTemplate.hpp"

namespace {

// Printed with the result; the code does not compare the time with it.
constexpr double kBoundMicroseconds = 20;

// A solved board whose every other cell is open.
game::LevelData HalfOpenLevel() {
    game::LevelData level;
    // Filling row by row puts a cell at index column + 9 * row. Row 4, column 2 gets (12 + 1 + 2)
    // % 9 + 1 = 7.
    for (int row = 0; row < 9; ++row)
        for (int column = 0; column < 9; ++column)
            level.TargetValues.push_back(static_cast<std::uint8_t>((row * 3 + row / 3 + column) % 9 + 1));
    level.RevealedByDefaultValues = level.TargetValues;
    // Zero marks an open cell. A row has nine cells, an odd number, so taking every second index
    // gives a checkerboard: 41 open cells, from index 0 to 80.
    for (std::size_t i = 0; i < level.RevealedByDefaultValues.size(); i += 2) level.RevealedByDefaultValues[i] = 0;
    return level;
}

// The scene for one drag, built by the constructor in order of need: engine and templates, camera
// and canvas, board, match, tile, finger positions, selector. It ends with the drag already
// started, so the timed loop only moves the finger. The plain pointers refer to objects the engine
// owns; match and selector are owned here.
struct Board {
    engine::Camera* camera = nullptr;
    game::GameGridView* view = nullptr;
    std::unique_ptr<game::GameInstance> match;
    game::DraggableNumber* tile = nullptr;
    std::unique_ptr<game::CellSelectorOnLetterDrag> selector;
    // One screen position per cell, in the order of NumberSlots().
    std::vector<engine::Vector2> fingers;

    Board() {
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        engine::Screen::SetResolution(1080, 1920);
        game::GridViewTemplates::Register();
        game::HandTileTemplate::Register();
        camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(5);
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        engine::GameObject* canvasObject = engine::GameObject::Create("WindowCanvas");
        auto* canvas = canvasObject->AddComponent<engine::Canvas>();
        canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(camera);
        canvasObject->AddComponent<engine::GraphicRaycaster>();
        view =
            engine::Resources::Instantiate(game::GridViewTemplates::GameGridView)->GetComponent<game::GameGridView>();
        // The view is sized against the camera and the 1920-pixel screen height before the first
        // frame and before its cells are created.
        view->SetReferencePixelSize(camera, 1920);
        engine::Engine::Frame(1.0f / 60);

        game::GameInstanceSetup setup;
        setup.LevelData = HalfOpenLevel();
        // No window manager is passed, as nothing here opens a window.
        match =
            std::make_unique<game::GameInstance>(std::move(setup), view->ForMatch(), nullptr, game::MatchServices{});
        // One default rectangle per cell; the list has to match the 81 cells of the grid.
        const std::vector<engine::Rect> targets(81);
        view->Create(*match, {0.04f, 0.29f, 0.92f, 0.5175f}, targets, {0, 4, 0});
        engine::Engine::Frame(1.0f / 60);

        tile = game::HandTileTemplate::Create(canvasObject);
        // 540 is the middle of the 1080-pixel width.
        const engine::Vector3 home = camera->ScreenToWorldPoint({540, 260, 0});
        // The container is moved first and the tile then put back into it without an animation, so
        // the tile starts at its home place.
        tile->HandContainer()->SetPosition(home);
        tile->ReturnToHandContainer(game::HandReturnAnimationType::Immediate);
        tile->Init(0, view->NumberSlotProviderPtr(), camera, match.get());
        tile->SetInteractable(true);
        engine::Engine::Frame(1.0f / 60);

        // The finger 100 units under each cell, so the tile floats over it.
        const engine::Vector3 lift0 = camera->WorldToScreenPoint(tile->HandContainer()->TransformPoint({0, 0, 0}));
        // Two points 100 local units apart are projected to the screen; the difference of their
        // heights is that distance in pixels. The container must already be in place, as its
        // transform is used for both.
        const engine::Vector3 lift1 = camera->WorldToScreenPoint(tile->HandContainer()->TransformPoint({0, 100, 0}));
        for (game::NumberSlot* slot : view->NumberSlots()) {
            const engine::Vector3 p = camera->WorldToScreenPoint(slot->transform()->position());
            // If 100 units cover 180 pixels, a cell at height 1000 gets its finger at 820.
            fingers.push_back({p.x, p.y - (lift1.y - lift0.y)});
        }
        selector = std::make_unique<game::CellSelectorOnLetterDrag>(view->NumberSlotProviderPtr(), camera);
        // The selector learns of the tile before the drag starts. The drag begins at the first
        // cell, where the timed loop begins too.
        selector->OnDragStarted(*tile);
        engine::PointerEventData start;
        start.position = fingers[0];
        tile->DragHandler().StartDrag(start);
    }

    ~Board() {
        // The selector was built on the board's slot provider and the camera, so it goes before
        // the reset clears them. The match, being a member, is destroyed after this body.
        selector.reset();
        engine::Engine::Reset();
        engine::Engine::SetRunning(false);
    }
};

void BM_HandTileDragFrameOver81Cells(benchmark::State& state) {
    Board board;
    engine::PointerEventData finger;
    std::size_t cell = 0;
    int marked = 0;
    for (auto _ : state) {
        finger.position = board.fingers[cell];
        // The order matters: the event sets the target, the tile then moves towards it for 1/60 s,
        // and the lookup comes last so that it sees the tile's new place.
        board.tile->DragHandler().HandleDrag(finger);
        board.tile->FollowDragTarget(1.0f / 60);
        benchmark::DoNotOptimize(board.tile->PlacementCalculator()->GetSlot());
        // SelectedSlot is null while no cell is highlighted, so this counts the frames that had a
        // mark.
        marked += board.selector->SelectedSlot() != nullptr ? 1 : 0;
        // The finger starts again at the first cell after the last one. With 81 cells the timer is
        // paused once in 81 iterations, not on each of them.
        if (++cell == board.fingers.size()) {
            cell = 0;
            // The highlights' tweens run with the frames; a frame per lap keeps them from piling up.
            state.PauseTiming();
            engine::Engine::Frame(1.0f / 60);
            state.ResumeTiming();
        }
    }
    // A share from 0 to 1 and not a total: 40 marked frames out of 80 give 0.5, which main prints
    // as 50%.
    state.counters["marked"] =
        benchmark::Counter(static_cast<double>(marked) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_HandTileDragFrameOver81Cells)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return RunWithSummary(argc, argv, [](const SummaryReporter& r) {
        const auto time = r.Time("BM_HandTileDragFrameOver81Cells");
        if (!time) return;
        // The share tells whether the drag really reached free cells; without it a low time could
        // come from frames that marked nothing.
        if (const auto marked = r.Counter("BM_HandTileDragFrameOver81Cells", "marked"))
            std::printf("A free cell was marked in %.0f%% of the frames\n", *marked * 100);
        std::printf("One drag frame of a hand tile over the 81 cells: %.2f us; bound %.0f us\n", *time,
                    kBoundMicroseconds);
    });
}
