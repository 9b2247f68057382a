#include <cstdio>
#include <exception>
#include <optional>

#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/backend/sdl/SdlBackend.hpp"
#include "engine/core/LaunchOptions.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/ui/DemoScene.hpp"
#include "modules/core/Threading/EngineMainThreadDispatcher.hpp"

namespace {

// A requested screenshot that was not written is a failed run.
int ReportScreenshot(const std::optional<base::Result<void>>& result, bool requested) {
    if (!requested) return 0;
    if (!result) {
        std::fprintf(stderr, "game: no screenshot: the run ended before its last frame\n");
        return 1;
    }
    if (!*result) {
        std::fprintf(stderr, "game: %s\n", result->error().message.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const auto options = engine::LaunchOptions::Parse(argc, argv);
        if (!options) {
            std::fprintf(stderr, "game: %s\n%s", options.error().message.c_str(), engine::LaunchOptions::Usage().c_str());
            return 2;
        }
        options->Apply();

        core::EngineMainThreadDispatcher::InstallStartupHook();

        // No screens yet: the first scene shows the UI toolkit's demonstration, so the start-up
        // hooks run and there is something to look at.
        engine::SceneManager::Register("Bootstrap", [] { engine::DemoScene::Build(); });
        engine::SceneManager::LoadScene("Bootstrap");

        if (options->headless) {
            engine::HeadlessBackend backend;
            if (options->screenshot) backend.RequestScreenshot(*options->screenshot, *options->frames);
            backend.Run(*options->frames);
            return ReportScreenshot(backend.screenshotResult(), options->screenshot.has_value());
        }
        auto backend = engine::SdlBackend::Create({.width = options->width, .height = options->height});
        if (!backend) {
            std::fprintf(stderr, "game: %s\n", backend.error().message.c_str());
            return 1;
        }
        if (options->screenshot) (*backend)->RequestScreenshot(*options->screenshot, *options->frames);
        (*backend)->Run(options->frames);
        return ReportScreenshot((*backend)->screenshotResult(), options->screenshot.has_value());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "game: error: %s\n", error.what());
        return 1;
    }
}
