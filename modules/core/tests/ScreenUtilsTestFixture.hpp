#pragma once

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/android/JavaBridge.hpp"
#include "engine/core/Debug.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Screen.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/core/Threading/EngineMainThreadDispatcher.hpp"

namespace core::testing {

// A fresh engine with a running frame loop, fresh desktop plugin hosts and fresh screen
// utilities for each test; the screen and the log are put back afterwards.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        engine::android::JavaHosts::Reset();
        ScreenUtils::ResetForTests();
        saved_ = SavedScreen::Take();
        previousSink_ = engine::Debug::SetSink([this](engine::LogType, std::string_view line) {
            std::lock_guard lock(logMutex_);
            log_.emplace_back(line);
        });
    }

    void TearDown() override {
        engine::Engine::Reset();
        engine::Engine::SetRunning(false);
        ScreenUtils::ResetForTests();
        engine::android::JavaHosts::Reset();
        saved_.Restore();
        engine::Debug::SetSink(std::move(previousSink_));
    }

    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine::Engine::Frame(1.0f / 60.0f);
    }

    // Loads a first scene, which creates the main-thread dispatcher; it drains from the next frame.
    static void LoadFirstScene() {
        EngineMainThreadDispatcher::InstallStartupHook();
        engine::SceneManager::Register("Main", [] {});
        engine::SceneManager::LoadScene("Main");
        Step();
    }

    std::vector<std::string> Log() const {
        std::lock_guard lock(logMutex_);
        return log_;
    }

    bool Logged(std::string_view text) const {
        std::lock_guard lock(logMutex_);
        for (const auto& line : log_)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

private:
    struct SavedScreen {
        int width = 0, height = 0;
        float dpi = 0;
        engine::ScreenOrientation orientation{};
        bool portrait = false, portraitUpsideDown = false, landscapeLeft = false, landscapeRight = false;

        static SavedScreen Take() {
            using engine::Screen;
            return {Screen::width(),
                    Screen::height(),
                    Screen::dpi(),
                    Screen::orientation(),
                    Screen::autorotateToPortrait,
                    Screen::autorotateToPortraitUpsideDown,
                    Screen::autorotateToLandscapeLeft,
                    Screen::autorotateToLandscapeRight};
        }
        void Restore() const {
            using engine::Screen;
            Screen::SetResolution(width, height);
            Screen::SetDpi(dpi);
            Screen::ClearSafeArea();
            Screen::SetOrientation(orientation);
            Screen::autorotateToPortrait = portrait;
            Screen::autorotateToPortraitUpsideDown = portraitUpsideDown;
            Screen::autorotateToLandscapeLeft = landscapeLeft;
            Screen::autorotateToLandscapeRight = landscapeRight;
        }
    };

    SavedScreen saved_;
    engine::Debug::Sink previousSink_;
    mutable std::mutex logMutex_;
    std::vector<std::string> log_;
};

}  // namespace core::testing
