/*
 * Tests sound playback by stepping engine frames at a fixed 1/60 s and checking both what a source
 * says of itself and what its output was told. Most tests need no sound device: either no output
 * is set, or a recording one appends each started voice to a vector that the test owns and
 * inspects. Time moves only through Run, so a delay or a clip's end shows up only after enough
 * frames. The clip tests need no frames: they encode and decode WAV bytes and match error texts.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioOutput.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/LaunchOptions.hpp"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Writes what the sources ask of it.
class RecordingOutput : public AudioOutput {
public:
    // One entry per Start call. Clip, loop and pitch keep their values from the start, while
    // SetVolume and Stop change the entry in place. Entries are not removed, so earlier handles
    // keep pointing at the right one.
    struct Voice {
        std::string clip;
        bool loop;
        float volume;
        float pitch;
        bool stopped = false;
    };
    explicit RecordingOutput(std::vector<Voice>& voices) : voices_(voices) {}
    AudioVoice Start(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume, float pitch) override {
        voices_.push_back({clip->name(), loop, volume, pitch});
        // The handle is the entry's index plus one: the first voice gets id 1 and sits at index 0.
        // Id 0 therefore names no entry, and at() throws for it instead of touching another voice.
        return {voices_.size()};
    }
    void SetVolume(AudioVoice voice, float volume) override { voices_.at(voice.id - 1).volume = volume; }
    void Stop(AudioVoice voice) override { voices_.at(voice.id - 1).stopped = true; }

private:
    std::vector<Voice>& voices_;
};

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override {
        // The output first: a test's output may record into the test's own state.
        AudioSystem::SetOutput(nullptr);
        Engine::Reset();
        // Master mute is static, so a test that ended with it on would silence the ones after it.
        AudioSystem::SetMasterMute(false);
    }
    // Rounds to the nearest whole number of frames, since the float division can land just below
    // an integer: 0.9 s gives 54 frames, 0.2 s gives 12, and Run(kFrame) exactly one.
    static void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) Engine::Frame(kFrame);
    }
    static AudioSource* NewSource() { return GameObject::Create("Speaker")->AddComponent<AudioSource>(); }
};

// The delay is not divided by the pitch: 0.5 s of delay plus 1 s of clip at pitch 2 makes 0.5 +
// 1/2 = 1 s. The checks at 0.9 s and 1.1 s sit on either side of that end.
TEST_F(AudioTest, APlayLastsItsDelayPlusItsLengthOverThePitch) {
    AudioSource* source = NewSource();
    source->Play();
    EXPECT_FALSE(source->isPlaying()) << "no clip, no play";
    source->SetClip(AudioClip::CreateSilent("tone", 1));
    source->SetPitch(2);
    source->PlayDelayed(0.5f);
    EXPECT_TRUE(source->isPlaying());
    Run(0.9f);
    EXPECT_TRUE(source->isPlaying());
    Run(0.2f);
    EXPECT_FALSE(source->isPlaying());
}

// One second is ten times the clip's 0.1 s, so only looping can keep the source playing. Stop and
// disabling both take effect at once, with no frame in between.
TEST_F(AudioTest, LoopsPlayUntilStoppedAndDisablingStops) {
    AudioSource* source = NewSource();
    source->SetClip(AudioClip::CreateSilent("tone", 0.1f));
    source->SetLoop(true);
    source->Play();
    Run(1);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, TheOutputHearsASourceOnlyAfterItsDelayAndAtItsAudibleVolume) {
    std::vector<RecordingOutput::Voice> voices;
    AudioSystem::SetOutput(std::make_unique<RecordingOutput>(voices));
    AudioSource* source = NewSource();
    source->SetClip(AudioClip::CreateSilent("tone", 1));
    source->SetVolume(0.5f);
    source->PlayDelayed(0.2f);
    // The source already counts as playing during its delay, but no voice exists until the delay
    // has run out in the frame step.
    EXPECT_TRUE(voices.empty());
    Run(0.3f);
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].clip, "tone");
    EXPECT_FLOAT_EQ(voices[0].volume, 0.5f);
    // The source's own mute reaches a running voice inside the call, so no frame is run before the
    // check. Master mute is checked only after some frames.
    source->SetMute(true);
    EXPECT_FLOAT_EQ(voices[0].volume, 0);
    source->SetMute(false);
    AudioSystem::SetMasterMute(true);
    Run(0.1f);
    EXPECT_FLOAT_EQ(voices[0].volume, 0) << "the --mute flag silences everything";
    AudioSystem::SetMasterMute(false);
    source->SetVolume(3);
    EXPECT_FLOAT_EQ(voices[0].volume, 1) << "volume is clamped";
    // The play needs 0.2 s of delay plus 1 s of clip. With the 0.3 s and 0.1 s already run, this
    // brings the total to 1.4 s, well past its end.
    Run(1);
    EXPECT_TRUE(voices[0].stopped) << "a finished play lets its voice go";
    EXPECT_FALSE(source->isAudible());

    // A play set up over several calls is first heard as it ends up: muted and quiet here.
    source->Play();
    source->SetVolume(0.25f);
    source->SetMute(true);
    source->SetPitch(1.5f);
    EXPECT_EQ(voices.size(), 1u) << "voices start from the frame step";
    Run(kFrame);
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_FLOAT_EQ(voices[1].volume, 0);
    EXPECT_FLOAT_EQ(voices[1].pitch, 1.5f);
    // The volume set while muted was kept apart from the mute, so unmuting brings back 0.25 rather
    // than the volume of the earlier play.
    source->SetMute(false);
    EXPECT_FLOAT_EQ(voices[1].volume, 0.25f);
}

// The device opens for the first sound to be heard: muted plays (a channel muted for good, or
// --mute) never open one, and a device that fails is not tried again at every sound.
TEST_F(AudioTest, TheOutputOpensOnlyForASoundToBeHeard) {
    std::vector<RecordingOutput::Voice> voices;
    int opens = 0;
    // The callback installs the output itself, so counting its calls counts the attempts to open a
    // device.
    AudioSystem::SetOutputOnDemand([&] {
        ++opens;
        AudioSystem::SetOutput(std::make_unique<RecordingOutput>(voices));
    });
    AudioSource* muted = NewSource();
    muted->SetClip(AudioClip::CreateSilent("click", 0.2f));
    muted->SetMute(true);
    // Each 0.3 s run outlasts the 0.2 s clip, so these are three separate finished plays, not one
    // that is restarted.
    for (int i = 0; i < 3; ++i) {
        muted->Play();
        Run(0.3f);
    }
    AudioSystem::SetMasterMute(true);
    AudioSource* loud = NewSource();
    loud->SetClip(AudioClip::CreateSilent("tone", 0.2f));
    loud->Play();
    Run(0.3f);
    EXPECT_EQ(opens, 0) << "nothing was to be heard";
    AudioSystem::SetMasterMute(false);
    loud->Play();
    Run(kFrame);
    EXPECT_EQ(opens, 1);
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].clip, "tone");
    loud->Play();
    Run(0.3f);
    EXPECT_EQ(opens, 1) << "opened once";
    // Drops the working output so that the next audible play has to ask for one again.
    AudioSystem::SetOutput(nullptr);

    int failures = 0;
    // A callback that installs nothing plays the part of a device that fails to open.
    AudioSystem::SetOutputOnDemand([&] { ++failures; });
    for (int i = 0; i < 3; ++i) {
        loud->Play();
        Run(0.3f);
    }
    EXPECT_EQ(failures, 1) << "a device that did not open is not asked again";
    // The callback holds a reference to the local counter, so it must be gone before this function
    // returns.
    AudioSystem::SetOutputOnDemand(nullptr);
}

TEST_F(AudioTest, TheMixerPlaysAShippedSoundOnTheDummyDevice) {
    // The dummy driver stands in for the speakers, so no run of the tests needs a sound device.
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto opened = AudioSystem::OpenMixer();
    ASSERT_TRUE(opened) << opened.error().message;
    auto clip = AudioClip::Load("sounds/button_click.wav");
    ASSERT_TRUE(clip) << clip.error().message;
    AudioSource* source = NewSource();
    source->SetClip(*clip);
    source->Play();
    Run(kFrame);
    EXPECT_TRUE(source->isAudible());
    // Half a second has to outlast the shipped click; a longer sound in that file would fail the
    // two checks below.
    Run(0.5f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(source->isAudible());
    // The mixer has no pitch: a pitched play is the clip resampled.
    for (float pitch : {0.5f, 1.7f, -2.0f}) {
        // Covers a slower play, a ratio that is not a whole number and a negative pitch; each must
        // still produce a voice.
        source->SetPitch(pitch);
        source->Play();
        Run(kFrame);
        EXPECT_TRUE(source->isAudible()) << pitch;
        source->Stop();
    }
    AudioSystem::SetOutput(nullptr);
}

// Six samples over two channels are three sample frames, hence a length of 3/8000 s. The values
// include both ends of the 16-bit range, where a sign or scaling slip would show.
TEST(AudioClipTest, EncodedClipsDecodeToTheSameSamples) {
    const AudioClip clip("c", 8000, 2, {1, -2, 300, -32768, 32767, 0});
    auto decoded = AudioClip::FromWav("c", clip.EncodeWav());
    ASSERT_TRUE(decoded) << decoded.error().message;
    EXPECT_EQ((*decoded)->samples(), clip.samples());
    EXPECT_EQ((*decoded)->channels(), 2);
    EXPECT_EQ((*decoded)->frequency(), 8000);
    EXPECT_FLOAT_EQ((*decoded)->length(), 3.0f / 8000);
}

TEST(AudioClipTest, BrokenFilesFailWithTheirReason) {
    const std::vector<std::uint8_t> good = AudioClip("c", 8000, 1, {1, 2, 3, 4}).EncodeWav();
    // Works on a copy, so each case differs from the good file only in the bytes at the given
    // offset.
    auto patched = [&](std::size_t at, std::vector<std::uint8_t> bytes) {
        auto copy = good;
        std::ranges::copy(bytes, copy.begin() + static_cast<std::ptrdiff_t>(at));
        return copy;
    };
    struct Case {
        std::vector<std::uint8_t> bytes;
        const char* message;
    };
    // The offsets rely on EncodeWav writing the plain 44-byte header: format tag at 20, channels
    // at 22, bits per sample at 34, data size at 40. Cutting at 30 bytes ends inside the format
    // chunk, cutting at 36 ends right after it, and the last case claims 0x7fffffff bytes of data.
    const std::vector<Case> cases = {
        {{}, "not a RIFF/WAVE file"},
        {std::vector<std::uint8_t>(good.begin(), good.begin() + 30), "a chunk runs past the end"},
        {std::vector<std::uint8_t>(good.begin(), good.begin() + 36), "no data chunk"},
        {patched(20, {3, 0}), "only PCM"},
        {patched(34, {24, 0}), "only 8- and 16-bit"},
        {patched(22, {0, 0}), "bad channel count"},
        {patched(40, {0xff, 0xff, 0xff, 0x7f}), "runs past the end"},
    };
    for (const Case& c : cases) {
        auto result = AudioClip::FromWav("bad", c.bytes);
        ASSERT_FALSE(result) << c.message;
        // Looks for a fragment, so the message may carry more, such as the clip's name.
        EXPECT_NE(result.error().message.find(c.message), std::string::npos) << result.error().message;
    }
    EXPECT_FALSE(AudioClip::Load("sounds/no-such-file.wav"));
    auto folder = AudioClip::Load("sounds");
    ASSERT_FALSE(folder) << "a folder in the file's place";
    EXPECT_NE(folder.error().message.find("sounds"), std::string::npos) << folder.error().message;
}

TEST(MuteFlagTest, TheLaunchFlagAsksForSilence) {
    const std::array<std::string_view, 1> args{"--mute"};
    auto options = LaunchOptions::Parse(args);
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->mute);
    EXPECT_FALSE(LaunchOptions::Parse(std::span<const std::string_view>{})->mute);
}

}  // namespace
}  // namespace engine
