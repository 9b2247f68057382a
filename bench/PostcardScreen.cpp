// The postcard screen's heavy pieces, headless: building the card row of three 15×15 stages
// (cells on the playing card only), and filming one celebration frame off screen into a texture
// of twice the reference size with the software renderer.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench/BenchSummary.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "modules/events_postcard/ui/PostcardParticleMaker.hpp"
#include "modules/events_postcard/ui/PostcardScreenTemplates.hpp"
#include "modules/events_postcard/ui/PostcardViewer.hpp"

namespace {

using namespace events_postcard;

// Times a viewer's Show call and a camera's Render call inside a running headless engine. Both
// benchmarks construct a Screen first, because it resets the global engine state, loads a scene
// and registers the template builders before anything is built on its canvas. The viewer benchmark
// draws its records from ThreeStages and runs a frame between iterations with timing paused; the
// celebration benchmark runs its frames beforehand and then only renders. The destructor drops the
// backend before it resets the engine, so `canvas` must not be used after that.
struct Screen {
    std::unique_ptr<engine::HeadlessBackend> backend;
    engine::GameObject* canvas = nullptr;

    Screen() {
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        engine::Screen::SetResolution(360, 640);
        engine::SceneManager::Register("Main", [] {});
        engine::SceneManager::LoadScene("Main");
        backend = std::make_unique<engine::HeadlessBackend>();
        backend->Run(1);  // the scene loads at the next frame
        PostcardScreenTemplates::RegisterBuilders();
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>()->SetSizeDelta({360, 640});
        canvas->AddComponent<engine::Canvas>();
        backend->Run(1);
    }
    ~Screen() {
        backend.reset();
        engine::Engine::Reset();
        engine::Engine::SetRunning(false);
    }
};

// The callback captures nothing, so it stays valid after this function returns, and each call
// makes a fresh vector of 225 records.
PostcardCardsSource ThreeStages() {
    PostcardCardsSource source;
    source.EventId = 1;
    source.CurrentStage = 1;
    source.StageLevels = [](std::uint32_t stage) {
        std::vector<PostcardLevelProgressData> records(225);
        for (std::uint32_t i = 0; i < records.size(); ++i) {
            auto& r = records[i];
            r.StageIndex = stage;
            r.LocalLevelIndex = i;
            r.Difficulty = i % 3;
            // Stage 0 is Complete throughout and stage 2 Locked; stage 1 has levels 0 to 39
            // Complete and the rest Unlocked, until the next step changes some of them.
            r.SetState(stage == 0 || (stage == 1 && i < 40) ? PostcardLevelState::Complete
                       : stage == 1                         ? PostcardLevelState::Unlocked
                                                            : PostcardLevelState::Locked);
            // Replaces Unlocked on every seventh level from 42 to 224, 27 in total. Level 35 also
            // divides by 7 but stays Complete because it is below 40.
            if (stage == 1 && i % 7 == 0 && i >= 40) {
                r.SetState(PostcardLevelState::Played);
                r.LevelProgress = 0.5f;
            }
        }
        return records;
    };
    return source;
}

// The viewer is built and opened once, so every Show after the first works on a viewer that has
// already shown the same cards.
void BM_PostcardViewerShow(benchmark::State& state) {
    Screen screen;
    PostcardViewer* viewer = PostcardScreenTemplates::BuildViewer(screen.canvas);
    viewer->Open({}, PostcardEventScreenCreateSettings::Default());
    const PostcardCardsSource source = ThreeStages();
    for (auto _ : state) {
        PostcardLevelView* cell = viewer->Show(3, source, {}, {}, 320);
        benchmark::DoNotOptimize(cell);
        // As between two openings of the screen: the cards start and lay out in a frame.
        state.PauseTiming();
        screen.backend->Run(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PostcardViewerShow)->Unit(benchmark::kMillisecond);

void BM_PostcardCelebrationFrame(benchmark::State& state) {
    Screen screen;
    engine::GameObject* made = engine::Resources::Instantiate(PostcardScreenTemplates::ParticleMaker);
    made->transform()->SetPosition({0, 10000, 0});
    auto* maker = made->GetComponent<PostcardParticleMaker>();
    engine::GameObject* display = engine::GameObject::Create("Display", screen.canvas);
    // The display is also the reference rect: 320 units a side, which at twice the size gives the
    // 640 checked below.
    display->AddComponent<engine::RectTransform>()->SetSizeDelta({320, 320});
    auto* raw = display->AddComponent<engine::RawImage>();
    maker->SetupRawImageAndReferenceRect(raw, display->GetComponent<engine::RectTransform>());
    maker->StartRender();
    // The burst at its fullest.
    screen.backend->Run(20);
    const auto& texture = maker->_targetCamera->targetTexture();
    // Rendering cost depends on the pixel count, so a missing texture or another width ends the
    // run with an error rather than giving a time that the summary would label 640x640.
    if (!texture || texture->width() != 640) {
        state.SkipWithError("no 640 x 640 target texture");
        return;
    }
    // No engine frame runs between iterations; only the camera's render is repeated on the scene
    // as the 20 frames left it.
    for (auto _ : state) maker->_targetCamera->Render();
}
BENCHMARK(BM_PostcardCelebrationFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunWithSummary(argc, argv, [&](const SummaryReporter& reporter) {
        const auto show = reporter.Time("BM_PostcardViewerShow");
        const auto frame = reporter.Time("BM_PostcardCelebrationFrame");
        if (!show || !frame) return;
        // The labels say ms because both benchmarks are registered in milliseconds. Each ratio is
        // time over bound: a 2 ms celebration frame prints as 0.50 of 4 ms.
        std::printf(
            "postcard row of three 15x15 stages shown %.2f ms (bound 10 ms, %.2f of it); a celebration frame at "
            "640x640 %.2f ms (bound 4 ms, %.2f of it)\n",
            *show, *show / 10.0, *frame, *frame / 4.0);
    });
}
