#include <cstdio>
#include <exception>

#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/backend/sdl/SdlBackend.hpp"
#include "engine/core/LaunchOptions.hpp"
#include "engine/core/SceneManager.hpp"
#include "modules/core/Threading/EngineMainThreadDispatcher.hpp"

int main(int argc, char** argv) {
    try {
        const auto options = engine::LaunchOptions::Parse(argc, argv);
        if (!options) {
            std::fprintf(stderr, "game: %s\n%s", options.error().message.c_str(), engine::LaunchOptions::Usage().c_str());
            return 2;
        }
        options->Apply();

        core::EngineMainThreadDispatcher::InstallStartupHook();

        // No screens yet: an empty first scene, so the start-up hooks run.
        engine::SceneManager::Register("Bootstrap", [] {});
        engine::SceneManager::LoadScene("Bootstrap");

        if (options->headless) {
            engine::HeadlessBackend backend;
            backend.Run(*options->frames);
            return 0;
        }
        auto backend = engine::SdlBackend::Create({.width = options->width, .height = options->height});
        if (!backend) {
            std::fprintf(stderr, "game: %s\n", backend.error().message.c_str());
            return 1;
        }
        (*backend)->Run(options->frames);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "game: error: %s\n", error.what());
        return 1;
    }
}
