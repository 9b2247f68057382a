/*
 * Gives tests a running engine, a loopback HTTP server and a provider that sends real requests to
 * it. SetUp loads a scene and runs one frame before the server starts, and TearDown undoes the
 * engine state, which is shared by the whole process. Requests progress as frames are stepped, so
 * tests wait through RunUntil instead of blocking.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string_view>
#include <thread>

#include "engine/core/Debug.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/SceneManager.hpp"
#include "modules/backend/ServerLinks/TournamentsServerLink.hpp"
#include "modules/backend/WebRequestProvider/EngineWebRequestProvider.hpp"
#include "modules/core/Threading/EngineMainThreadDispatcher.hpp"
#include "modules/core/Threading/RoutineManager.hpp"
#include "tools/devserver/DevServer.hpp"

namespace tournaments::testing {

// A running frame loop, the loopback server and the direct HTTP provider, with the service's link
// at "<server>/tournaments".
class TournamentsServerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        // Silences engine logging during the test; the sink it replaces is put back in TearDown.
        previousSink_ = engine::Debug::SetSink([](engine::LogType, std::string_view) {});
        // Goes in before the first scene load and frame, so the hook is there when they happen.
        core::EngineMainThreadDispatcher::InstallStartupHook();
        engine::SceneManager::Register("Main", [] {});
        engine::SceneManager::LoadScene("Main");
        engine::Engine::Frame(1.0f / 60.0f);
        ASSERT_TRUE(server.Start());
        provider = std::make_shared<backend::EngineWebRequestProvider>(core::RoutineManager::Instance(), true);
        link = std::make_shared<backend::TournamentsServerLink>(server.Url("/tournaments"));
    }
    void TearDown() override {
        // Released before the engine is reset, since it was built on the shared routine manager.
        provider.reset();
        engine::Engine::Reset();
        engine::Engine::SetRunning(false);
        engine::Debug::SetSink(std::move(previousSink_));
    }
    // Steps frames (a little real time each, for the transfer worker) until `done` or the guard;
    // `each` runs before every check.
    static bool RunUntil(const std::function<bool()>& done, float delta = 1.0f / 60.0f,
                         const std::function<void()>& each = {}) {
        // The guard allows 4000 frames: at least 4 seconds of real time because of the sleep, and
        // about 67 seconds of engine time at the default step. A condition that already holds
        // returns without stepping a frame.
        for (int i = 0; i < 4000; ++i) {
            if (each) each();
            if (done()) return true;
            engine::Engine::Frame(delta);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The last frame may have met the condition, so it gets one more look before the wait
        // counts as failed.
        return done();
    }

    devserver::DevServer server;
    std::shared_ptr<backend::EngineWebRequestProvider> provider;
    std::shared_ptr<backend::TournamentsServerLink> link;
    engine::Debug::Sink previousSink_;
};

}  // namespace tournaments::testing
