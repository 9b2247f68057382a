// Opening the game window headless: the window made from its template, the layout in points laid
// on the canvas with 81 cell targets, the match's setup command over the real board, and the
// first frame. Bound: under 30 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "bench/BenchSummary.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/Game/GridView/GameGridView.hpp"
#include "game/Game/GridView/GridViewTemplates.hpp"
#include "game/Game/Match/GameInstance.hpp"
#include "game/UI/Windows/GameWindow/GameWindowController.hpp"
#include "game/UI/Windows/GameWindow/GameWindowTemplates.hpp"
#include "game/UI/Windows/TileBag/TileBagTemplates.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/ui/Implementation/UiRoot.hpp"

namespace {

// Printed next to the result; the code does not compare the time with it.
constexpr double kBoundMilliseconds = 30;

// A project context that binds nothing, so the window opens without any project services.
class EmptyProjectContext final : public core::ProjectContext {
protected:
    void InitContainer() override {}
};

game::LevelData HalfOpenLevel() {
    game::LevelData level;
    // Both lists hold one entry per cell, stored row by row.
    level.TargetValues.resize(81);
    level.RevealedByDefaultValues.resize(81);
    for (int row = 0; row < 9; ++row)
        for (int column = 0; column < 9; ++column) {
            const auto i = static_cast<std::size_t>(column + 9 * row);
            // Row 4, column 2 gives (12 + 1 + 2) % 9 + 1 = 7.
            level.TargetValues[i] = static_cast<std::uint8_t>((3 * row + row / 3 + column) % 9 + 1);
            // Zero stands for an open cell. Cells with an even column + row are opened, a
            // checkerboard of 41 open and 40 given cells.
            level.RevealedByDefaultValues[i] = (column + row) % 2 == 0 ? 0 : level.TargetValues[i];
        }
    return level;
}

void OpenGameWindow(benchmark::State& state) {
    for (auto _ : state) {
        // Each iteration needs a world where the window was not opened yet, so everything is
        // rebuilt with the timer stopped.
        state.PauseTiming();
        engine::Engine::Reset();
        core::ProjectContext::ResetForTests();
        engine::Engine::SetRunning(true);
        engine::Screen::SetResolution(1080, 1920);
        // The same random state on each pass keeps the iterations alike.
        engine::Random::InitState(5);
        // The template is registered before InitializeStatic starts the context.
        engine::Resources::RegisterTemplate("ProjectContext", [] {
            auto* object = engine::GameObject::Create("ProjectContext");
            object->AddComponent<EmptyProjectContext>();
            return object;
        });
        core::ProjectContext::InitializeStatic();
        game::GridViewTemplates::Register();
        // The Register calls receive these settings and the root gets their address, so they are
        // declared before the root and outlive it.
        ui::UiSceneSettings settings;
        game::GameWindowTemplates::Register(settings);
        game::TileBagTemplates::Register(settings);
        auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(5);
        auto* board =
            engine::Resources::Instantiate(game::GridViewTemplates::GameGridView)->GetComponent<game::GameGridView>();
        ui::UiRoot root = ui::UiRoot::Create({.settings = {&settings}});
        root.Canvas()->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
        root.Canvas()->SetWorldCamera(camera);
        // One frame runs here, so the first-frame work of the camera, board and canvas stays out
        // of the measured part.
        engine::Engine::Frame(1.0f / 60);
        board->SetReferencePixelSize(camera, 1920);
        game::GameInstanceSetup setup;
        setup.LevelData = HalfOpenLevel();
        game::MatchServices services;
        // The match gets the root's window manager through an adapter, so the root has to exist
        // first.
        auto match = std::make_shared<game::GameInstance>(
            std::move(setup), board->ForMatch(), std::make_shared<game::GameWindowsManagerAdapter>(root.Manager()),
            std::move(services));
        state.ResumeTiming();

        // Only the opening and the frame after it are timed. The window settings get a plain
        // pointer, so match must stay alive until the window is gone.
        root.Manager()->Open<game::GameWindowController>(game::GameWindowSettings(match.get()), false);
        engine::Engine::Frame(1.0f / 60);

        state.PauseTiming();
        benchmark::DoNotOptimize(match->LayoutData());
        // The engine is reset first, which takes down the window that points to the match; only
        // then is the match released.
        engine::Engine::Reset();
        match.reset();
        core::ProjectContext::ResetForTests();
        // The timer has to run again at the end of the body, because the library stops it itself
        // when the loop finishes and the next pass begins with a pause.
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(OpenGameWindow)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunWithSummary(argc, argv, [&](const SummaryReporter& r) {
        // Without a result this prints 0.000 ms rather than nothing.
        const double time = r.Time("OpenGameWindow").value_or(0);
        std::printf("Opening the game window headless: %.3f ms (bound %.0f ms)\n", time, kBoundMilliseconds);
    });
}
