#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.hpp"
#include "engine/core/Engine.hpp"

namespace engine::testing {

// An exact binary fraction, so that sums of steps land on tween boundaries without rounding.
inline constexpr float kStep = 0.125f;

// Every test starts from a fresh engine (which drops all tweens) and reads the error log
// instead of printing it.
class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        previousSink_ = Debug::SetSink([this](LogType type, std::string_view message) {
            if (type != LogType::Log) errors.emplace_back(message);
        });
    }
    void TearDown() override {
        Engine::Reset();
        Debug::SetSink(std::move(previousSink_));
    }

    static void Step(int frames = 1, float delta = kStep) {
        for (int i = 0; i < frames; ++i) Engine::Frame(delta);
    }

    // A callback that writes `entry` into the journal.
    auto Note(std::string entry) {
        return [this, entry = std::move(entry)] { journal.push_back(entry); };
    }

    std::vector<std::string> errors;
    std::vector<std::string> journal;

private:
    Debug::Sink previousSink_;
};

}  // namespace engine::testing
