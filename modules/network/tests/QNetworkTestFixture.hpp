/*
 * Gives queue tests a real HTTP server on the loopback and an engine whose frames are stepped by
 * hand. Game time moves by the delta passed to each frame, while transfers run in real time on a
 * worker thread, so the helpers sleep a little between frames. A test sets the server's answers,
 * makes the queue, sends models that record into an Outcome, and steps frames until the outcome is
 * there.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Debug.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/SceneManager.hpp"
#include "modules/core/Threading/EngineMainThreadDispatcher.hpp"
#include "modules/network/QNetwork.hpp"
#include "tools/devserver/DevServer.hpp"

namespace network::testing {

// A fresh engine with the main-thread dispatcher, the loopback dev server and a queue.
class QNetworkFixture : public ::testing::Test {
protected:
    // Engine state, reachability and the quit flag are static and outlive a test, so they are set
    // here and again in TearDown. If the server does not start, the fatal assertion skips the test
    // body, but TearDown still runs.
    void SetUp() override {
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        QNetwork::SetIsQuit(false);
        previousSink_ = engine::Debug::SetSink([](engine::LogType, std::string_view) {});
        ASSERT_TRUE(server.Start());
    }

    void TearDown() override {
        // The queue goes first, while the engine it was built on is still set up.
        queue.reset();
        engine::Engine::Reset();
        engine::Engine::SetRunning(false);
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        QNetwork::SetIsQuit(false);
        engine::Debug::SetSink(std::move(previousSink_));
    }

    static void LoadFirstScene() {
        // The hook has to be in place before the scene loads, since that load is what brings the
        // dispatcher to life.
        core::EngineMainThreadDispatcher::InstallStartupHook();
        engine::SceneManager::Register("Main", [] {});
        engine::SceneManager::LoadScene("Main");
        engine::Engine::Frame(1.0f / 60.0f);
    }

    // The limit is how many requests may be in process at once; further ones wait. A limit of 1
    // makes the order of sends observable.
    void MakeQueue(std::uint8_t limit = 7) {
        LoadFirstScene();
        queue = std::make_unique<QNetwork>(limit);
    }

    // Steps frames of `delta` (a little real time each, for the worker) until `done` or the guard.
    static bool RunUntil(const std::function<bool()>& done, float delta = 1.0f / 60.0f, int maxFrames = 4000) {
        // The condition is tested before each frame, so one that already holds costs no frame. The
        // default guard allows 4000 frames, about 67 s of game time and at least 4 s of real time.
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engine::Engine::Frame(delta);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    // Real time only, no frames: the worker sends on its own.
    bool WaitForServer(const std::string& path, std::size_t count) {
        // Game time stands still here, so time-outs measured in frames do not advance during the
        // wait.
        for (int i = 0; i < 4000 && server.RequestsTo(path).size() < count; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return server.RequestsTo(path).size() >= count;
    }

    static void RunFrames(int frames, float delta = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) {
            engine::Engine::Frame(delta);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // What one request reported.
    struct Outcome {
        std::vector<QNetworkRequestSucceedResult> successes;
        std::vector<QNetworkRequestFailedResult> failures;
        std::string body;
        // A test that expects exactly one report checks this for 1, which also catches a success
        // followed by a failure.
        std::size_t calls() const { return successes.size() + failures.size(); }
    };

    QNetworkRequestModel Model(const std::string& path, Outcome& outcome, std::int32_t priority = 0, float timeOut = 0,
                               std::optional<QNetworkHeaders> headers = std::nullopt,
                               std::optional<std::vector<std::uint8_t>> data = std::nullopt,
                               bool internetCheck = false) {
        // The callbacks keep a reference to the outcome, so it must outlive the request. Full URLs
        // pass unchanged, which lets a test aim at a port other than the dev server's.
        return QNetworkRequestModel(
            path.starts_with("http") ? path : server.Url(path),
            QNetworkDownloadHandlerProviders::BufferHandlerProvider(), priority, std::move(headers), std::move(data),
            timeOut,
            [&outcome](const QNetworkRequestSucceedResult& result) {
                outcome.successes.push_back(result);
                // The text is copied during the callback, so the body stays readable whatever
                // later becomes of the handler.
                outcome.body = result.DownloadHandler ? result.DownloadHandler->text() : "";
            },
            [&outcome](const QNetworkRequestFailedResult& result) { outcome.failures.push_back(result); },
            internetCheck);
    }

    devserver::DevServer server;
    std::unique_ptr<QNetwork> queue;

private:
    engine::Debug::Sink previousSink_;
};

}  // namespace network::testing
