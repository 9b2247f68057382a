/*
 * The fixture shared by the playback tests, with small builders for clips, models and sets. A test
 * builds its sounds with Clip, Model and Sound, hands them to Register, and moves time on with
 * Step or Run. Source and ClipName then look into the mixer at what is playing.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "modules/soundengine/PlaybackController.hpp"

namespace soundengine::testing {

inline constexpr float kFrame = 1.0f / 60.0f;

// A fresh engine per test; the sound engine's state is made again on first use after the reset.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        // A fixed seed makes random choices, such as the pitch, the same on every run.
        engine::Random::InitState(7);
    }
    void TearDown() override { engine::Engine::Reset(); }

    static void Step(int frames = 1, float delta = kFrame) {
        for (int i = 0; i < frames; ++i) engine::Engine::Frame(delta);
    }
    // Steps frames for about `seconds` of unscaled time.
    static void Run(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }

    static std::shared_ptr<const engine::AudioClip> Clip(const std::string& name, float seconds = 0.5f) {
        return engine::AudioClip::CreateSilent(name, seconds);
    }
    // Sets the clip and volume; the pitch range stays at the defaults of AudioClipModel.
    static AudioClipModel Model(std::shared_ptr<const engine::AudioClip> clip, float volume = 1) {
        AudioClipModel model;
        model.AudioClip = std::move(clip);
        model.VolumeFactor = volume;
        return model;
    }
    static SoundModel Sound(const std::string& id, float maxCount, std::vector<AudioClipModel> clips) {
        SoundModel sound;
        sound.Id = id;
        sound.MaxCountSameTime = maxCount;
        sound.AudioClipModels = std::move(clips);
        return sound;
    }
    // Registers a set for the test and keeps it alive.
    std::shared_ptr<const ISoundEngineSettings> Register(std::vector<SoundModel> sounds,
                                                         std::vector<MusicPlaylist> playlists = {},
                                                         std::uint8_t priority = 127) {
        // The controller and the test hold the same pointer, so a test can pass it on to
        // RemoveSettings.
        auto set = std::make_shared<SoundEngineSettingsDynamic>(std::move(sounds), std::move(playlists), priority);
        PlaybackController::AddSettings(set);
        return set;
    }

    // index picks among the plays of one id, with 0 as the oldest.
    static engine::AudioSource* Source(const std::string& id, std::size_t index = 0) {
        return PlaybackController::Mixer().PlayingSource(id, index);
    }
    static std::string ClipName(const std::string& id, std::size_t index = 0) {
        engine::AudioSource* source = Source(id, index);
        // Gives an empty name when nothing is playing or the source has no clip, so a comparison
        // fails instead of crashing.
        return source && source->clip() ? source->clip()->name() : std::string();
    }
};

}  // namespace soundengine::testing
