/*
 * Exercises PlaybackController through its static calls: a test registers a set of sounds,
 * requests plays, steps engine frames, then looks at play counts, sources and callbacks.
 * Controller and mixer state is shared by the whole process, and the SoundTest fixture resets the
 * engine around each test. Time moves only through Step and Run, so plays requested in a row
 * without either overlap completely. Sources return to a pool when a play ends, and several tests
 * reuse one deliberately to show that nothing left from its earlier play reaches the new one.
 */
#include <vector>

#include "modules/soundengine/tests/SoundTestSupport.hpp"

namespace soundengine::testing {
namespace {

// expected is how many of five requests made within one frame get to play under maxCount.
struct LimitCase {
    float maxCount;
    int expected;
};

// Takes the parameter through WithParamInterface because SoundTest already brings in the
// ::testing::Test base, which TestWithParam would add a second time.
class SoundLimitTest : public SoundTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(SoundLimitTest, RequestsBeyondTheLimitAreDroppedWithoutStoppingOlderPlays) {
    auto set = Register({Sound("click", GetParam().maxCount, {Model(Clip("click"))})});
    int finished = 0;
    for (int i = 0; i < 5; ++i) PlaybackController::PlaySound("click", 0, 1, [&] { ++finished; });
    EXPECT_EQ(PlaybackController::GetPlayingSounds("click"), GetParam().expected);
    // One second outlasts the half-second clip, so every accepted play has ended by the checks
    // below.
    Run(1);
    EXPECT_EQ(finished, GetParam().expected) << "dropped requests never call back";
    EXPECT_EQ(PlaybackController::GetPlayingSounds("click"), 0);
}

// A request is accepted while fewer plays than the limit are running. With 1.5 the first two
// requests find 0 and 1 playing and pass, and the third finds 2 and is dropped, so a fraction acts
// as rounded up. 0 means no limit, and all five play.
INSTANTIATE_TEST_SUITE_P(MaxCountSameTime, SoundLimitTest,
                         ::testing::Values(LimitCase{2, 2}, LimitCase{1.5f, 2}, LimitCase{1, 1}, LimitCase{0, 5}));

// Neither request may leave a trace: no play is counted, and the mixer has not even made a source.
TEST_F(SoundTest, UnknownIdsAndSoundsWithoutClipsPlayNothing) {
    auto set = Register({Sound("empty", 0, {})});
    PlaybackController::PlaySound("missing");
    PlaybackController::PlaySound("empty");
    EXPECT_EQ(PlaybackController::GetPlayingSounds("missing"), 0);
    EXPECT_EQ(PlaybackController::GetPlayingSounds("empty"), 0);
    EXPECT_EQ(PlaybackController::Mixer().SourceCount(), 0u);
}

// The play ends at 2 + 0.5 = 2.5 seconds. The first Run stops short of that at 2.3, and the second
// goes past it to 2.7.
TEST_F(SoundTest, DelayedPlayCountsFromTheRequestAndEndsAfterDelayPlusLength) {
    auto set = Register({Sound("click", 0, {Model(Clip("click", 0.5f))})});
    int finished = 0;
    PlaybackController::PlaySound("click", 2, 1, [&] { ++finished; });
    // Already counted while it waits out its delay, so delayed plays take up room under a limit
    // too.
    EXPECT_EQ(PlaybackController::GetPlayingSounds("click"), 1);
    Run(2.3f);
    EXPECT_EQ(PlaybackController::GetPlayingSounds("click"), 1);
    EXPECT_EQ(finished, 0);
    Run(0.4f);
    EXPECT_EQ(PlaybackController::GetPlayingSounds("click"), 0);
    EXPECT_EQ(finished, 1);
}

// The third argument is the repeat time. Two seconds are ten lengths of the 0.2 second clips: the
// loop is still going, while the one asked for with 5 has ended after a single pass.
TEST_F(SoundTest, RepeatTimeZeroLoopsUntilStoppedAndNeverCallsBack) {
    auto set = Register({Sound("loop", 0, {Model(Clip("loop", 0.2f))}), Sound("once", 0, {Model(Clip("once", 0.2f))})});
    int loopFinished = 0, onceFinished = 0;
    PlaybackController::PlaySound("loop", 0, 0, [&] { ++loopFinished; });
    PlaybackController::PlaySound("once", 0, 5, [&] { ++onceFinished; });
    Run(2);
    EXPECT_EQ(PlaybackController::GetPlayingSounds("loop"), 1);
    EXPECT_TRUE(Source("loop")->isPlaying());
    EXPECT_EQ(onceFinished, 1) << "any repeat time but 0 plays once";
    PlaybackController::StopLastSound("loop");
    Run(0.5f);
    EXPECT_EQ(PlaybackController::GetPlayingSounds("loop"), 0);
    EXPECT_EQ(loopFinished, 0);
}

// The first play is stopped after one frame and the second runs to its end, so each callback
// counter belongs to one way of ending.
TEST_F(SoundTest, StoppedPlaysNeverCallBackAndFinishedOnesCallBackOnceFromThePool) {
    auto set = Register({Sound("click", 0, {Model(Clip("click", 0.3f))})});
    int stoppedCalls = 0, finishedCalls = 0;
    bool pooledWhenCalled = false;
    PlaybackController::PlaySound("click", 0, 1, [&] { ++stoppedCalls; });
    Step();
    PlaybackController::StopAllSounds();
    PlaybackController::PlaySound("click", 0, 1, [&] {
        ++finishedCalls;
        // With no other play running, equal counts mean that the source went back to the pool
        // before the callback was called.
        pooledWhenCalled = PlaybackController::Mixer().AvailableCount() == PlaybackController::Mixer().SourceCount();
    });
    Run(1);
    EXPECT_EQ(stoppedCalls, 0);
    EXPECT_EQ(finishedCalls, 1);
    EXPECT_TRUE(pooledWhenCalled);
}

// Both sets define "click", with clips named apart so that ClipName shows which set served the
// request.
TEST_F(SoundTest, TheHighestPrioritySetWinsUntilItIsRemoved) {
    auto low = Register({Sound("click", 0, {Model(Clip("low"))})}, {}, 10);
    auto high = Register({Sound("click", 0, {Model(Clip("high"))})}, {}, 200);
    PlaybackController::AddSettings(low);  // already registered: ignored
    PlaybackController::PlaySound("click");
    EXPECT_EQ(ClipName("click"), "high");
    // Ends the play from the high set first; ClipName looks at index 0 and would otherwise still
    // find that one.
    PlaybackController::StopAllSounds("click");
    PlaybackController::RemoveSettings(high);
    // Removing a set that is no longer registered does nothing.
    PlaybackController::RemoveSettings(high);
    PlaybackController::PlaySound("click");
    EXPECT_EQ(ClipName("click"), "low");
}

// A reason is held once however often it is added: "ads" goes in twice, yet one removal of it and
// one of "user" unmute. The event is raised when the first reason arrives and when the last one
// leaves, hence exactly true, then false.
TEST_F(SoundTest, MuteReasonsAreCountedAndOnlyTheFlipsRaiseTheEvent) {
    std::vector<bool> raised;
    auto connection = PlaybackController::OnSoundMuteChanged().Connect([&](bool mute) { raised.push_back(mute); });
    PlaybackController::AddSoundMuteReason("ads");
    PlaybackController::AddSoundMuteReason("ads");
    PlaybackController::AddSoundMuteReason("user");
    PlaybackController::RemoveSoundMuteReason("never_added");
    EXPECT_TRUE(PlaybackController::SoundMute());
    PlaybackController::RemoveSoundMuteReason("ads");
    EXPECT_TRUE(PlaybackController::SoundMute());
    PlaybackController::RemoveSoundMuteReason("user");
    EXPECT_FALSE(PlaybackController::SoundMute());
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));
    EXPECT_FALSE(PlaybackController::MusicMute()) << "sound and music keep separate reasons";
}

// No frame passes in this test, so the one-second plays cannot end by themselves. Muting reaches
// sources already playing, and it is applied to a play started later as well.
TEST_F(SoundTest, MutingSilencesListedSoundsWithoutStoppingThemAndNewPlaysStartMuted) {
    auto set = Register({Sound("click", 0, {Model(Clip("click", 1))})});
    for (int i = 0; i < 3; ++i) PlaybackController::PlaySound("click");
    PlaybackController::AddSoundMuteReason("user");
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(Source("click", i)->mute());
        EXPECT_TRUE(Source("click", i)->isPlaying());
    }
    PlaybackController::PlaySound("click");
    EXPECT_EQ(PlaybackController::GetPlayingSounds("click"), 4);
    // Plays are indexed in the order they were requested, so the new one is at 3.
    EXPECT_TRUE(Source("click", 3)->mute());
    PlaybackController::RemoveSoundMuteReason("user");
    for (std::size_t i = 0; i < 4; ++i) EXPECT_FALSE(Source("click", i)->mute());
}

// With the minimum above the maximum there is no range to draw from, and each play gets 1.2.
TEST_F(SoundTest, AReversedPitchRangeAlwaysGivesTheMinimum) {
    AudioClipModel model = Model(Clip("click"));
    model.MinPitch = 1.2f;
    model.MaxPitch = 0.8f;
    auto set = Register({Sound("click", 0, {model})});
    for (int i = 0; i < 5; ++i) PlaybackController::PlaySound("click");
    for (std::size_t i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(Source("click", i)->pitch(), 1.2f);
    // From here the local model is asked directly. The registered set has its own copy, made
    // before these changes.
    model.MinPitch = 0.5f;
    model.MaxPitch = 0.6f;
    for (int i = 0; i < 50; ++i) {
        const float pitch = model.GetRandomPitchBetweenMinAndMax();
        EXPECT_GE(pitch, 0.5f);
        EXPECT_LE(pitch, 0.6f);
    }
}

// The three plays end together and their sources are returned in play order, so the third is on
// top of the pool. Taking it again leaves the total at three.
TEST_F(SoundTest, SourcesArePooledAndTheLastReturnedIsReusedFirst) {
    auto set = Register({Sound("click", 0, {Model(Clip("click", 0.2f))})});
    for (int i = 0; i < 3; ++i) PlaybackController::PlaySound("click");
    engine::AudioSource* third = Source("click", 2);
    Run(0.5f);
    EXPECT_EQ(PlaybackController::GetPlayingSounds("click"), 0);
    EXPECT_EQ(PlaybackController::Mixer().SourceCount(), 3u);
    PlaybackController::PlaySound("click");
    EXPECT_EQ(Source("click"), third);
    EXPECT_EQ(PlaybackController::Mixer().SourceCount(), 3u);
}

// The short clip would have ended at 0.3 seconds. Its source is handed to "long" before that, and
// the Run of one second passes the moment at which a leftover end of the earlier play would stop
// the new one.
TEST_F(SoundTest, AReusedSourceIsNeverStoppedOrCalledBackForItsEarlierPlay) {
    auto set =
        Register({Sound("short", 0, {Model(Clip("short", 0.3f))}), Sound("long", 0, {Model(Clip("long", 5), 0.8f)})});
    int shortFinished = 0;
    PlaybackController::PlaySound("short", 0, 1, [&] { ++shortFinished; });
    engine::AudioSource* source = Source("short");
    PlaybackController::StopAllSounds("short");
    PlaybackController::PlaySound("long");
    // The rest of the test has meaning only if the source really was reused, so it stops here
    // otherwise.
    ASSERT_EQ(Source("long"), source) << "the new play takes the returned source";
    Run(1);
    EXPECT_EQ(shortFinished, 0);
    EXPECT_EQ(PlaybackController::GetPlayingSounds("long"), 1);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(SoundTest, AFadeOnlyEverTouchesThePlayItWasStartedFor) {
    auto set = Register({Sound("a", 0, {Model(Clip("a", 5))}), Sound("b", 0, {Model(Clip("b", 5), 0.8f)})});
    PlaybackController::PlaySound("a");
    engine::AudioSource* source = Source("a");
    int faded = 0;
    PlaybackController::Mixer().StopAll("a", 1, [&] { ++faded; });
    // A quarter of the one-second fade: the volume has dropped, but the play is not over.
    Run(0.25f);
    EXPECT_LT(source->volume(), 1.0f);
    PlaybackController::StopAllSounds("a");
    PlaybackController::PlaySound("b");
    ASSERT_EQ(Source("b"), source);
    // Runs well past the 0.75 seconds that the fade had left when its play was stopped.
    Run(1.5f);
    // 0.8 is the volume factor of b's own clip. A fade still tied to the source would have lowered
    // it.
    EXPECT_FLOAT_EQ(source->volume(), 0.8f);
    EXPECT_EQ(PlaybackController::GetPlayingSounds("b"), 1);
    EXPECT_EQ(faded, 1) << "the fade's caller still hears that it is over";
}

// No frame is stepped: the play has stopped and the callback has run by the time StopAll returns.
TEST_F(SoundTest, AFadeOfZeroDurationEndsWithinTheCall) {
    auto set = Register({Sound("a", 0, {Model(Clip("a", 5))})});
    PlaybackController::PlaySound("a");
    int faded = 0;
    PlaybackController::Mixer().StopAll("a", 0, [&] { ++faded; });
    EXPECT_EQ(faded, 1);
    EXPECT_EQ(PlaybackController::GetPlayingSounds("a"), 0);
}

// At scale 2 the one-second fade takes half a real second. After 0.25 real seconds half of it is
// done, so the volume is near 0.5; the tolerance covers one frame, which moves it by about 0.033.
// The second Run reaches 0.55 real seconds, or 1.1 scaled.
TEST_F(SoundTest, FadesFollowScaledTime) {
    auto set = Register({Sound("a", 0, {Model(Clip("a", 5))})});
    PlaybackController::PlaySound("a");
    engine::AudioSource* source = Source("a");
    engine::Time::SetTimeScale(2);
    PlaybackController::Mixer().StopAll("a", 1, {});
    Run(0.25f);
    EXPECT_NEAR(source->volume(), 0.5f, 0.05f);
    Run(0.3f);
    EXPECT_EQ(PlaybackController::GetPlayingSounds("a"), 0) << "one scaled second is half a real one at scale 2";
}

// A playlist's play is counted under the playlist's id, in the same way as a sound's. It survives
// StopAllSounds and ends with the call made for music.
TEST_F(SoundTest, StopAllSoundsLeavesMusicAlone) {
    MusicPlaylist playlist;
    playlist.Id = "menu";
    playlist.AudioClipModels = {Model(Clip("song", 5))};
    auto set = Register({Sound("click", 0, {Model(Clip("click", 5))})}, {playlist});
    PlaybackController::PlayPlaylist("menu");
    PlaybackController::PlaySound("click");
    PlaybackController::StopAllSounds();
    EXPECT_EQ(PlaybackController::GetPlayingSounds("click"), 0);
    EXPECT_EQ(PlaybackController::GetPlayingSounds("menu"), 1);
    PlaybackController::StopCurrentMusicPlaylist();
    EXPECT_EQ(PlaybackController::GetPlayingSounds("menu"), 0);
}

enum class GameSound { Click };
// The text must equal the sound's Id in the set. The function stands in GameSound's own namespace,
// where lookup by argument type can find it.
std::string_view ToString(GameSound) { return "click"; }

TEST_F(SoundTest, EnumerationValuesNameSoundsByTheirText) {
    auto set = Register({Sound("click", 0, {Model(Clip("click"))})});
    PlaybackController::PlaySound(GameSound::Click);
    EXPECT_EQ(PlaybackController::GetPlayingSounds(GameSound::Click), 1);
    PlaybackController::StopLastSound(GameSound::Click);
    EXPECT_EQ(PlaybackController::GetPlayingSounds("click"), 0);
}

}  // namespace
}  // namespace soundengine::testing
