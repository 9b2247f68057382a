#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"

namespace engine::testing {

inline constexpr float kFrame = 1.0f / 60.0f;

// Every test starts from a fresh engine and reads what was logged instead of printing it.
class EngineTest : public ::testing::Test {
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

    static void Step(int frames = 1, float delta = kFrame) {
        for (int i = 0; i < frames; ++i) Engine::Frame(delta);
    }

    std::vector<std::string> errors;
    // Lives as long as the engine state of the test, so recorders may write to it on reset.
    std::vector<std::string> journal;

private:
    Debug::Sink previousSink_;
};

// Writes each lifecycle step it goes through as "name.Step" into a shared journal.
class Recorder : public Component {
public:
    explicit Recorder(std::vector<std::string>& journal) : journal_(journal) {}

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* step) { journal_.push_back(name() + "." + step); }
    std::vector<std::string>& journal_;
};

}  // namespace engine::testing
