/*
 * Tests music playback through the facade and the music controller, using sets built in code,
 * stepping frames and then looking at the sources that play. The fixture makes playlists of short
 * clips and records the order in which they start. Shuffle tests check exact orders where only one
 * is possible and otherwise properties that hold for every seed. Fade tests sample volumes at
 * moments picked inside or just after a fade, with a tolerance for the length of a frame. Settings
 * must be registered before a playlist is asked for by id.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "modules/soundengine/Extensions/IListExtensions.hpp"
#include "modules/soundengine/tests/SoundTestSupport.hpp"

namespace soundengine::testing {
namespace {

class MusicTest : public SoundTest {
protected:
    // The default of a tenth of a second lets a playlist go through several passes in a few dozen
    // frames; tests of fades pass much longer clips so that no clip ends halfway.
    static MusicPlaylist Playlist(const std::string& id, std::vector<std::string> clips, bool shuffle = false,
                                  float seconds = 0.1f, float volume = 1) {
        MusicPlaylist playlist;
        playlist.Id = id;
        playlist.ShuffleClips = shuffle;
        for (const std::string& name : clips) playlist.AudioClipModels.push_back(Model(Clip(name, seconds), volume));
        return playlist;
    }

    // The clips the playlist starts, one entry per play, over `frames` frames.
    static std::vector<std::string> Heard(const std::string& id, int frames) {
        std::vector<std::string> heard;
        engine::AudioSource* last = nullptr;
        // Owning the last clip keeps its address from being reused, so comparing pointers cannot
        // mistake a new clip for the old one.
        std::shared_ptr<const engine::AudioClip> lastClip;
        auto note = [&] {
            engine::AudioSource* source = Source(id);
            // A play counts as new when the source or its clip changes. A frame without a source
            // clears both, so the same clip heard again after such a gap is counted again.
            if (source && (source != last || source->clip() != lastClip)) heard.push_back(source->clip()->name());
            last = source;
            lastClip = source ? source->clip() : nullptr;
        };
        // Catches the clip that started inside the play call; with 0 frames it is the only one
        // noted.
        note();
        for (int i = 0; i < frames; ++i) {
            Step();
            note();
        }
        return heard;
    }
};

TEST_F(MusicTest, APlaylistPlaysInOrderAndStartsFromItsFirstClipEachTime) {
    auto set = Register({}, {Playlist("menu", {"1", "2", "3"}), Playlist("game", {"g"})});
    PlaybackController::PlayPlaylist("menu");
    const auto first = Heard("menu", 60);
    // Makes sure that there are five entries before the range below is cut from them.
    ASSERT_GE(first.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(first.begin(), first.begin() + 5),
              (std::vector<std::string>{"1", "2", "3", "1", "2"}));
    // Leaving and coming back builds a new playback, which begins at the first clip and not where
    // the earlier one was.
    PlaybackController::PlayPlaylist("game");
    PlaybackController::PlayPlaylist("menu");
    EXPECT_EQ(Heard("menu", 0), std::vector<std::string>{"1"});
}

// With two clips the only draw is from 0 up to but not including 1, so each shuffle is a plain
// swap and needs no seed. From A B the passes are B A, A B, B A, A B, which puts the same clip
// twice in a row at each pass boundary.
TEST_F(MusicTest, ATwoClipShuffleSwapsThePreviousOrderEveryPass) {
    auto set = Register({}, {Playlist("menu", {"A", "B"}, true)});
    PlaybackController::PlayPlaylist("menu");
    const auto heard = Heard("menu", 60);
    ASSERT_GE(heard.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(heard.begin(), heard.begin() + 8),
              (std::vector<std::string>{"B", "A", "A", "B", "B", "A", "A", "B"}));
}

TEST_F(MusicTest, AThreeClipShuffleMakesEveryPassACycleOfThePassBefore) {
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        // Gives each seed a fresh engine, so the sound state is made anew; the seed is set after
        // the reset.
        engine::Engine::Reset();
        engine::Random::InitState(seed);
        auto set = Register({}, {Playlist("menu", {"A", "B", "C"}, true)});
        PlaybackController::PlayPlaylist("menu");
        const auto heard = Heard("menu", 150);
        ASSERT_GE(heard.size(), 9u);
        // The first pass is shuffled as well, so it is compared with the order in which the clips
        // were listed.
        std::vector<std::string> previous{"A", "B", "C"};
        for (std::size_t pass = 0; pass < 3; ++pass) {
            // Cuts out one pass: pass 1 is entries 3 to 5. Nine entries cover the three passes
            // checked.
            const std::vector<std::string> order(heard.begin() + 3 * pass, heard.begin() + 3 * pass + 3);
            for (std::size_t i = 0; i < 3; ++i) EXPECT_NE(order[i], previous[i]) << "seed " << seed << " pass " << pass;
            previous = order;
        }
        PlaybackController::RemoveSettings(set);
    }
}

// For a single element the shuffle loop starts at 0 and does not run, so the order cannot change.
TEST_F(MusicTest, AOneClipShuffleRepeatsIt) {
    auto set = Register({}, {Playlist("menu", {"A"}, true)});
    PlaybackController::PlayPlaylist("menu");
    const auto heard = Heard("menu", 30);
    EXPECT_GE(heard.size(), 4u);
    EXPECT_TRUE(std::ranges::all_of(heard, [](const std::string& name) { return name == "A"; }));
}

TEST(ShuffleTest, SmallListsStayAndEveryElementLeavesItsPlace) {
    std::vector<int> empty;
    IListExtensions::Shuffle(empty);
    EXPECT_TRUE(empty.empty());
    std::vector<int> one{7};
    IListExtensions::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{7});
    // A null list is accepted and left alone; reaching the next line is the check.
    IListExtensions::Shuffle(static_cast<std::vector<int>*>(nullptr));
    for (std::uint32_t seed = 0; seed < 50; ++seed) {
        engine::Random::InitState(seed);
        std::vector<int> list{0, 1, 2, 3, 4, 5};
        IListExtensions::Shuffle(list);
        for (int i = 0; i < 6; ++i) EXPECT_NE(list[static_cast<std::size_t>(i)], i) << "seed " << seed;
        std::vector<int> abc{0, 1, 2};
        IListExtensions::Shuffle(abc);
        // These are the only two arrangements of three elements that form one cycle. An order such
        // as 0 2 1 would leave an element in place.
        EXPECT_TRUE(abc == (std::vector<int>{1, 2, 0}) || abc == (std::vector<int>{2, 0, 1})) << "seed " << seed;
    }
}

TEST_F(MusicTest, InstantSwitchesStartAtFullVolumeAtOnce) {
    auto set = Register({}, {Playlist("old", {"o"}, false, 5), Playlist("new", {"n"}, false, 5, 0.7f)});
    PlaybackController::PlayPlaylist("old");
    // The controller takes a playlist and not an id. The pointer shares ownership of the whole set
    // while pointing at one playlist in it. The fade durations of 2 and 1 are given to show that
    // an instant switch ignores them.
    PlaybackController::Music().PlayPlaylist(std::shared_ptr<const MusicPlaylist>(set, &set->Playlists()[1]),
                                             SwitchPlaylistsTransitionType::Instant, 2, 1);
    // No frame is stepped before these checks, so both the stop and the start must happen within
    // the call.
    EXPECT_EQ(PlaybackController::GetPlayingSounds("old"), 0);
    ASSERT_EQ(PlaybackController::GetPlayingSounds("new"), 1);
    EXPECT_FLOAT_EQ(Source("new")->volume(), 0.7f);
}

TEST_F(MusicTest, ACrossfadeOverlapsTheOldFadeOutWithTheNewFadeIns) {
    auto set = Register({}, {Playlist("old", {"o"}, false, 5), Playlist("new", {"n1", "n2"}, false, 2.5f, 0.8f)});
    PlaybackController::PlayPlaylist("old");
    // Fetched before the switch so that the old play can be followed while it fades.
    engine::AudioSource* old = Source("old");
    PlaybackController::Music().PlayPlaylist(std::shared_ptr<const MusicPlaylist>(set, &set->Playlists()[1]),
                                             SwitchPlaylistsTransitionType::Crossfade, 2, 1);
    ASSERT_EQ(PlaybackController::GetPlayingSounds("new"), 1);
    engine::AudioSource* fresh = Source("new");
    EXPECT_FLOAT_EQ(fresh->volume(), 0);
    // Half of the 1 second fade-out leaves the old clip at 0.5. A quarter of the 2 second fade-in
    // brings the new one to 0.25 * 0.8 = 0.2.
    Run(0.5f);
    EXPECT_NEAR(old->volume(), 0.5f, 0.05f);
    EXPECT_NEAR(fresh->volume(), 0.2f, 0.05f);
    // 1.1 seconds after the switch, just past the end of the fade-out.
    Run(0.6f);
    EXPECT_EQ(PlaybackController::GetPlayingSounds("old"), 0) << "the old clip stops once faded";
    EXPECT_FALSE(PlaybackController::Music().FadingOutCurrentMusic());
    // At 2.1 seconds the fade-in is complete and the volume rests at the clip's own factor.
    Run(1.0f);
    EXPECT_NEAR(Source("new")->volume(), 0.8f, 0.01f);
    // At 2.7 seconds the first clip of 2.5 seconds is over and the second is about 0.2 seconds
    // into its own 2 second fade-in, far below 0.4.
    Run(0.6f);  // the second clip has started
    ASSERT_EQ(ClipName("new"), "n2");
    EXPECT_LT(Source("new")->volume(), 0.4f) << "every clip of the new playlist fades in";
}

TEST_F(MusicTest, SwitchFadesRunOnScaledTime) {
    auto set = Register({}, {Playlist("old", {"o"}, false, 9), Playlist("new", {"n"}, false, 9)});
    PlaybackController::PlayPlaylist("old");
    engine::Time::SetTimeScale(0.5f);
    PlaybackController::Music().PlayPlaylist(std::shared_ptr<const MusicPlaylist>(set, &set->Playlists()[1]),
                                             SwitchPlaylistsTransitionType::FadeInFadeOut, 1, 1);
    Run(1.5f);  // three quarters of a scaled second
    EXPECT_EQ(PlaybackController::GetPlayingSounds("old"), 1);
    EXPECT_EQ(PlaybackController::GetPlayingSounds("new"), 0);
    // 2.1 real seconds make 1.05 scaled ones, just past the 1 second fade-out. On unscaled time
    // the old clip would have been gone at the check before.
    Run(0.6f);
    EXPECT_EQ(PlaybackController::GetPlayingSounds("old"), 0);
    ASSERT_EQ(PlaybackController::GetPlayingSounds("new"), 1);
    Run(1);
    EXPECT_NEAR(Source("new")->volume(), 0.5f, 0.05f) << "half of the scaled second of its fade-in";
    // The time scale is global, so it is put back for whatever runs next.
    engine::Time::SetTimeScale(1);
}

TEST_F(MusicTest, FadeInFadeOutStartsTheNewPlaylistOnlyAfterTheOldOneIsGone) {
    auto set = Register(
        {}, {Playlist("old", {"o"}, false, 5), Playlist("new", {"n"}, false, 5), Playlist("third", {"t"}, false, 5)});
    PlaybackController::PlayPlaylist("old");
    auto playlist = [&](std::size_t i) { return std::shared_ptr<const MusicPlaylist>(set, &set->Playlists()[i]); };
    PlaybackController::Music().PlayPlaylist(playlist(1), SwitchPlaylistsTransitionType::FadeInFadeOut, 0.5f, 1);
    Run(0.5f);
    EXPECT_EQ(PlaybackController::GetPlayingSounds("new"), 0);
    // A second request during the fade replaces the pending start: the latest one prevails.
    PlaybackController::Music().PlayPlaylist(playlist(2), SwitchPlaylistsTransitionType::FadeInFadeOut, 0.5f, 1);
    // 1.1 seconds after the first request. The second request did not restart the fade-out, or the
    // old clip would still be playing.
    Run(0.6f);
    EXPECT_EQ(PlaybackController::GetPlayingSounds("old"), 0);
    EXPECT_EQ(PlaybackController::GetPlayingSounds("new"), 0);
    EXPECT_EQ(PlaybackController::GetPlayingSounds("third"), 1);
    EXPECT_EQ(PlaybackController::Music().CurrentMusicPlaylist()->Id, "third");
}

TEST_F(MusicTest, TheLatestSwitchPrevailsOverAFadeOutAlreadyRunning) {
    auto set = Register({}, {Playlist("a", {"a"}, false, 9), Playlist("b", {"b"}, false, 9),
                             Playlist("c", {"c"}, false, 9), Playlist("d", {"d"}, false, 9)});
    auto playlist = [&](std::size_t i) { return std::shared_ptr<const MusicPlaylist>(set, &set->Playlists()[i]); };
    BaseMusicController& music = PlaybackController::Music();

    // A faded switch asked for during a cross-fade's fade-out starts when that fade-out ends.
    PlaybackController::PlayPlaylist("a");
    music.PlayPlaylist(playlist(1), SwitchPlaylistsTransitionType::Crossfade, 0, 1);
    Run(0.5f);
    music.PlayPlaylist(playlist(2), SwitchPlaylistsTransitionType::FadeInFadeOut, 0, 1);
    // The third playlist is only parked so far; the cross-fade made "b" current at once.
    EXPECT_EQ(music.CurrentMusicPlaylist()->Id, "b");
    // 1.2 seconds after the cross-fade began, so its 1 second fade-out has ended and started the
    // parked playlist.
    Run(0.7f);
    EXPECT_EQ(PlaybackController::GetPlayingSounds("a"), 0);
    EXPECT_EQ(music.CurrentMusicPlaylist()->Id, "c");
    EXPECT_EQ(PlaybackController::GetPlayingSounds("c"), 1);

    // A fade-out that an instant switch overrode does not cut short the fade-out of a faded
    // switch asked for right after.
    music.PlayPlaylist(playlist(0), SwitchPlaylistsTransitionType::FadeInFadeOut, 0, 1);
    Run(0.5f);
    music.PlayPlaylist(playlist(1), SwitchPlaylistsTransitionType::Instant, 0, 0);
    music.PlayPlaylist(playlist(3), SwitchPlaylistsTransitionType::FadeInFadeOut, 0, 1);
    // A full second after the overridden fade-out began, which is when it would have been due to
    // end. The newer one, begun at the instant switch, is only half done, so "d" must still wait
    // and the flag must still be set.
    Run(0.5f);
    EXPECT_EQ(music.CurrentMusicPlaylist()->Id, "b");
    EXPECT_TRUE(music.FadingOutCurrentMusic());
    EXPECT_EQ(PlaybackController::GetPlayingSounds("d"), 0);
    // Now 1.1 seconds into the newer fade-out, which has ended and started "d".
    Run(0.6f);
    EXPECT_EQ(music.CurrentMusicPlaylist()->Id, "d");
    EXPECT_EQ(PlaybackController::GetPlayingSounds("b"), 0);
}

TEST_F(MusicTest, FadedSwitchesWithNothingPlayingStartAtOnceWithTheirFadeIn) {
    auto set = Register({}, {Playlist("a", {"a"}, false, 5), Playlist("b", {"b"}, false, 5)});
    // With no current playlist the fade-out step finishes inside the call, so both types must
    // start the new playlist before returning.
    for (auto type : {SwitchPlaylistsTransitionType::FadeInFadeOut, SwitchPlaylistsTransitionType::Crossfade}) {
        // On the second round this removes the play left by the first, so that again nothing is
        // playing.
        PlaybackController::StopCurrentMusicPlaylist();
        PlaybackController::Music().PlayPlaylist(std::shared_ptr<const MusicPlaylist>(set, &set->Playlists()[0]), type,
                                                 1, 1);
        ASSERT_EQ(PlaybackController::GetPlayingSounds("a"), 1);
        EXPECT_FLOAT_EQ(Source("a")->volume(), 0);
        Run(0.5f);
        EXPECT_NEAR(Source("a")->volume(), 0.5f, 0.05f);
    }
}

TEST_F(MusicTest, MutedMusicGoesOnSilentlyAndItsNextClipsStartMuted) {
    auto set = Register({}, {Playlist("menu", {"1", "2"}, false, 0.3f)});
    PlaybackController::PlayPlaylist("menu");
    PlaybackController::AddMusicMuteReason("user");
    EXPECT_TRUE(Source("menu")->mute());
    // Longer than the first clip's 0.3 seconds, so the second clip starts while the reason is
    // registered. It has to take its mute state from the controller, as the mute event was raised
    // before it existed.
    Run(0.4f);
    ASSERT_EQ(ClipName("menu"), "2");
    EXPECT_TRUE(Source("menu")->mute());
    PlaybackController::RemoveMusicMuteReason("user");
    EXPECT_FALSE(Source("menu")->mute());
}

TEST_F(MusicTest, AStoppedPlaylistStartsNoFurtherClip) {
    auto set = Register({}, {Playlist("menu", {"1", "2"}, false, 0.2f)});
    PlaybackController::PlayPlaylist("menu");
    PlaybackController::StopCurrentMusicPlaylist();
    // Stopping again with no current playlist must do nothing.
    PlaybackController::StopCurrentMusicPlaylist();
    // Five times the length of a clip, enough for a routine still running to start another one.
    Run(1);
    EXPECT_EQ(PlaybackController::GetPlayingSounds("menu"), 0);
    EXPECT_EQ(PlaybackController::Music().CurrentMusicPlaylist(), nullptr);
    // An id that no set defines is ignored and leaves no current playlist behind.
    PlaybackController::PlayPlaylist("unknown");
    EXPECT_EQ(PlaybackController::Music().CurrentMusicPlaylist(), nullptr);
}

}  // namespace
}  // namespace soundengine::testing
