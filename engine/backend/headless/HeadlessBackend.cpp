#include "engine/backend/headless/HeadlessBackend.hpp"

#include "engine/core/Application.hpp"
#include "engine/core/Engine.hpp"

namespace engine {

HeadlessBackend::HeadlessBackend() { Engine::SetRunning(true); }
HeadlessBackend::~HeadlessBackend() { Engine::SetRunning(false); }

void HeadlessBackend::Step(float delta) {
    Engine::Frame(delta);
    if (releasePending_) {
        releasePending_ = false;
        InputFeed::PointerUp(releaseAt_);
    }
}

int HeadlessBackend::Run(int frames, float delta) {
    int ran = 0;
    for (; ran < frames && !Application::IsQuitRequested(); ++ran) Step(delta);
    return ran;
}

void HeadlessBackend::PointerDown(float x, float y) { InputFeed::PointerDown({x, y}); }
void HeadlessBackend::PointerMove(float x, float y) { InputFeed::PointerMove({x, y}); }
void HeadlessBackend::PointerUp(float x, float y) { InputFeed::PointerUp({x, y}); }

void HeadlessBackend::Click(float x, float y) {
    InputFeed::PointerDown({x, y});
    releasePending_ = true;
    releaseAt_ = {x, y};
}

void HeadlessBackend::KeyDown(Key key) { InputFeed::KeyDown(key); }

}  // namespace engine
