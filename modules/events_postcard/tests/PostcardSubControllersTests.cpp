// The postcard type's sub-controllers over real events: registration, texts, sounds, banners,
// level traffic and the screen opener's refusals.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioClip.hpp"
#include "modules/events_core/Core/_SubControllers/Packages/SubControllerPackages.hpp"
#include "modules/events_postcard/SubControllers/PostcardEventScreenOpener.hpp"
#include "modules/events_postcard/tests/support/PostcardEventsFixture.hpp"
#include "modules/events_postcard/ui/PostcardStageView.hpp"
#include "modules/qvr/HashValue.hpp"
#include "modules/soundengine/PlaybackController.hpp"

namespace events_postcard {
namespace {

namespace tp = testpackages;
using Type = events_core::EventPackageType;

class PostcardSubControllersTest : public testevents::PostcardEventsFixture {};

// Goes through a package's whole life: files placed, start conditions reached, downloads done,
// validations allowed, everything registered, then all of it unregistered. Each stage is checked
// before the next begins, so the order of the calls is part of the test.
TEST_F(PostcardSubControllersTest, ValidPackagesRegisterInTurnAndUnregisterTogether) {
    auto ev = Configure(5);
    ASSERT_TRUE(ev);
    // The balance describes two stages of 9 and 16 levels. That is where the 25 total levels and
    // the stage count of 2 checked further down come from.
    PlaceAll(5, tp::Balance({9, 16}));
    std::vector<std::string> order;
    auto& registrar = Packages(*ev).Registrar();
    ev->StateController().OnConditionsReached();
    // Connected before validations are allowed, because registration completes inside
    // AllowValidations and a later handler would miss the signal.
    auto fullUi = ev->CanShowFullUi.Connect([&] { order.push_back("full ui"); });
    // Validations wait for the event's leave.
    Downloaded(*ev);
    EXPECT_FALSE(Packages(*ev).Packages().ValidatorBanner()->IsPackageValidated());
    // The four packages validate and register within this call, so the checks below need no
    // waiting or pumping.
    Packages(*ev).Packages().AllowValidations();
    EXPECT_TRUE(registrar.IsRegisteredBanner());
    EXPECT_TRUE(registrar.IsRegisteredResources());
    EXPECT_TRUE(registrar.IsRegisteredLocalization());
    EXPECT_TRUE(registrar.IsRegisteredLevels());
    EXPECT_TRUE(registrar.IsAllRegistered());
    EXPECT_EQ(order, std::vector<std::string>{"full ui"}) << "raised once, when the last package registered";
    EXPECT_TRUE(ev->IsCanShowFullUi());
    EXPECT_EQ(ev->GeneralState(), PostcardGeneralState::Active);
    EXPECT_EQ(Packages(*ev).BannerView().name, tp::BannerBuilder());
    ASSERT_TRUE(Packages(*ev).BundleData());
    EXPECT_EQ(Packages(*ev).BundleData()->RewardsPath, "Res/Rewards");
    EXPECT_EQ(Progress(*ev).LevelsTotal, 25u) << "the balance is applied";
    EXPECT_EQ(PostcardEventDataProvider::GetOrCreate(*storage, 5, app)->Data().StagesCount, 2u);
    const auto validated = analytics.capture->Named("lo_state");
    EXPECT_FALSE(validated.empty());

    // Texts through the swap dictionary, and no fallback to the app's own texts.
    auto& texts = *subs->Localization();
    EXPECT_EQ(texts.GetTitle(5), "Swapped title");
    // The two calls differ just in the last argument: with false a missing text stays empty, with
    // true the app's own "General" is returned.
    EXPECT_EQ(texts.GetTranslationWithSwap("general", 5, false, false), std::nullopt);
    EXPECT_EQ(texts.GetTranslationWithSwap("general", 5, false, true), "General");
    // The two keys are resolved independently, so a missing body leaves the title intact.
    EXPECT_EQ(texts.GetNotification("um_postcard_title", "missing", 5),
              std::make_pair(std::optional<std::string>("Swapped title"), std::optional<std::string>()));

    // Themes of both packages.
    themes::Color color;
    EXPECT_TRUE(subs->Themes()->GetColor(5, "um_ev_postcard_winscreen_gradient_top", color, false, false));

    // Banners: shown while the event may, left out after the disappear step.
    auto banners = subs->Banner()->GetVisibleBanners();
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0]->EventType, 107u);
    EXPECT_EQ(banners[0]->EventId, 5u);
    EXPECT_EQ(banners[0]->View.name, tp::BannerBuilder());
    // Only the flag in the event's record changes here. The list of visible banners is worked out
    // again on the next call, so no signal or refresh is needed for the banner to drop out.
    ev->MetaData().SetFlag(PostcardEventFlags::BannerDisappearShown);
    EXPECT_TRUE(subs->Banner()->GetVisibleBanners().empty());

    // Unregistering takes away texts, colors and bundle data, but neither the registered flags nor
    // the swap dictionary. After this point IsAllRegistered tells that registration once happened,
    // not that the content is still loaded.
    registrar.UnregisterAll();
    EXPECT_EQ(texts.GetTitle(5), std::nullopt);
    EXPECT_FALSE(subs->Themes()->GetColor(5, "um_ev_postcard_winscreen_gradient_top", color, false, false));
    EXPECT_FALSE(Packages(*ev).BundleData());
    EXPECT_TRUE(registrar.IsAllRegistered()) << "the flags keep their values";
    ASSERT_TRUE(texts.SwapDictionary(5)) << "the swap dictionary stays";
}

// Plays 11 of the 25 levels through the real progress, then checks that the data given to the
// cards splits them correctly between the two stages.
TEST_F(PostcardSubControllersTest, TheCardsReadTheEventsStagesAsThePlayerLeftThem) {
    auto ev = Configure(6);
    ASSERT_TRUE(ev);
    PlaceAll(6, tp::Balance({9, 16}));
    ev->StateController().OnConditionsReached();
    Downloaded(*ev);
    Packages(*ev).Packages().AllowValidations();
    ASSERT_TRUE(Packages(*ev).Registrar().IsAllRegistered());
    // The whole first stage and two levels of the second.
    for (std::uint32_t global = 0; global < 11; ++global) {
        // Turns the global index into a stage and a local index with the first stage's size of 9:
        // global 8 is stage 0, local 8, while global 9 is stage 1, local 0 and global 10 is stage
        // 1, local 1.
        const std::uint32_t stage = global < 9 ? 0 : 1, local = global < 9 ? global : global - 9;
        auto request = Progress(*ev).GetPlayRequest(global, stage, local);
        ASSERT_TRUE(request) << global;
        request->Progress = 1;
        Progress(*ev).LevelCompleted(*request, 30);
    }
    // Built after the levels are completed. All 9 levels of stage 0 are done, so the current stage
    // is 1, and 11 - 9 = 2 levels of stage 1 count as complete.
    const PostcardCardsSource source = PostcardCardsSource::Of(*controller, *ev);
    EXPECT_EQ(source.EventId, 6u);
    EXPECT_EQ(source.CurrentStage, 1u);
    const auto first = source.StageLevels(0), second = source.StageLevels(1);
    ASSERT_EQ(first.size(), 9u);
    ASSERT_EQ(second.size(), 16u);
    EXPECT_TRUE(std::all_of(first.begin(), first.end(),
                            [](const auto& r) { return r.State() == PostcardLevelState::Complete; }));
    EXPECT_EQ(std::count_if(second.begin(), second.end(),
                            [](const auto& r) { return r.State() == PostcardLevelState::Complete; }),
              2);
    EXPECT_FALSE(source.AnimationHook) << "the app passes no postcard animation";
}

// Follows one level from the play request through start, loss and completion, checking both the
// analytics sent and the progress kept, and then the requests that must leave progress alone.
TEST_F(PostcardSubControllersTest, LevelTrafficReachesTheEventsProgress) {
    auto ev = Configure(6);
    ASSERT_TRUE(ev);
    PlaceAll(6, tp::Balance({9, 16}));
    ev->StateController().OnConditionsReached();
    Downloaded(*ev);
    Packages(*ev).Packages().AllowValidations();
    ASSERT_TRUE(Packages(*ev).Registrar().IsAllRegistered());
    auto& levels = *subs->Levels();

    const auto bytes = levels.GetBytesFromLevelPack(6, qvr::HashValue::Hash("postcard_balance"));
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, tp::BalanceBytes(tp::Balance({9, 16})));
    // An unknown event and an unknown asset name both give an empty result rather than an error.
    EXPECT_FALSE(levels.GetBytesFromLevelPack(99, qvr::HashValue::Hash("postcard_balance")));
    EXPECT_FALSE(levels.GetBytesFromLevelPack(6, qvr::HashValue::Hash("nothing")));

    std::vector<events_core::EventPlayRequest> asked;
    auto requests = levels.RequestLevelStart.Connect([&](const auto& request) { asked.push_back(request); });
    // Global index 5 is the sixth level of the first stage, so the request carries LevelNum 6. On
    // the way out it also gets the event's type, id and analytics id, which the handlers below use
    // to find the event.
    levels.InvokeRequestLevelStart(*ev, *Progress(*ev).GetPlayRequest(5, 0, 5));
    ASSERT_EQ(asked.size(), 1u);
    const auto request = asked[0];
    EXPECT_EQ(request.EventType, 107u);
    EXPECT_EQ(request.EventId, 6u);
    EXPECT_EQ(request.EventAnalyticsId, "pc6");
    EXPECT_EQ(request.LevelNum, 6u);

    // The same request goes through all three calls, and each must send exactly one analytics
    // event.
    levels.EventLevelStarted(request);
    levels.EventLevelLose(request, 40);
    levels.EventLevelCompleted(request, 41, events_core::Boosters{{"hint", "2"}});
    const auto start = analytics.capture->Named("lo_level_start");
    const auto lose = analytics.capture->Named("lo_level_lose");
    const auto finish = analytics.capture->Named("lo_level_finish");
    ASSERT_EQ(start.size(), 1u);
    ASSERT_EQ(lose.size(), 1u);
    ASSERT_EQ(finish.size(), 1u);
    EXPECT_EQ(start[0].params.at("loc"), "3, 2");
    EXPECT_EQ(start[0].params.at("stage"), 1) << "counted from 1";
    // Start and finish carry the level's location, a loss does not.
    EXPECT_FALSE(lose[0].params.contains("loc"));
    EXPECT_EQ(finish[0].params.at("loc"), "3, 2");
    EXPECT_EQ(finish[0].params.at("boosters"), "hint:2");
    // The completed level has global index 5, yet this value becomes 1, so it does not simply
    // follow the index of the level last played.
    EXPECT_EQ(Progress(*ev).CurrentLevelIndexGlobal(), 1u);
    EXPECT_EQ(Progress(*ev).Onboarding()->GeneralStep(), 5);

    // A copy that differs in the event id alone, so the id is what makes the result be ignored.
    auto other = request;
    other.EventId = 99;
    levels.EventLevelCompleted(other, 1, std::nullopt);
    EXPECT_EQ(Progress(*ev).CurrentLevelIndexGlobal(), 1u) << "results of unknown events are ignored";

    // Taken straight from the progress without going through InvokeRequestLevelStart, so it does
    // not name its event yet. The change to 0.5 is dropped until the id is filled in below.
    auto next = *Progress(*ev).GetPlayRequest(6, 0, 6);
    levels.EventLevelProgressChanged(next, 0.5f);
    EXPECT_FLOAT_EQ(Progress(*ev).GetPlayRequest(6, 0, 6)->Progress, 0.0f) << "a request without its event";
    next.EventId = 6;
    levels.EventLevelProgressChanged(next, 0.5f);
    EXPECT_FLOAT_EQ(Progress(*ev).GetPlayRequest(6, 0, 6)->Progress, 0.5f);
    levels.ClearEventsLevelsProgress(true);
    EXPECT_FLOAT_EQ(Progress(*ev).GetPlayRequest(6, 0, 6)->Progress, 0.0f);
}

// Sound settings are added per event, and the event id becomes a suffix of the playing sound's
// name: "event_postcard_win" added for event 7 plays as "event_postcard_win_7".
TEST_F(PostcardSubControllersTest, TheWinSoundCarriesTheEventsMarker) {
    auto& sounds = *subs->Sounds();
    std::vector<soundengine::SoundModel> models(1);
    models[0].Id = "event_postcard_win";
    soundengine::AudioClipModel clip;
    // Silent, but half a second long, so it still counts as playing when checked right after the
    // start.
    clip.AudioClip = engine::AudioClip::CreateSilent("win", 0.5f);
    models[0].AudioClipModels.push_back(clip);
    sounds.AddSettings(7, std::make_shared<soundengine::SoundEngineSettingsDynamic>(
                              std::move(models), std::vector<soundengine::MusicPlaylist>{}, 127));
    // The playback controller is shared by the whole process, so the test compares with the count
    // before playing instead of expecting exactly 1.
    const int before = soundengine::PlaybackController::GetPlayingSounds("event_postcard_win_7");
    sounds.PlaySound(7, PostcardCommonSoundPlacement::event_postcard_win);
    EXPECT_EQ(soundengine::PlaybackController::GetPlayingSounds("event_postcard_win_7"), before + 1);
    EXPECT_EQ(sounds.ClickId, "ButtonClick");
    // Stops the sound and removes the settings so that neither carries over into later tests.
    soundengine::PlaybackController::StopAllSounds();
    sounds.RemoveSettings(7);
}

TEST_F(PostcardSubControllersTest, TheOpenerRefusesWithItsReasons) {
    auto ev = Configure(8);
    ASSERT_TRUE(ev);
    auto& opener = *dynamic_cast<PostcardEventScreenOpener*>(ev->ScreenOpener());
    auto& meta = ev->MetaData();
    // One change to the event and the refusal expected after it; an empty reason means that the
    // opener agrees to open.
    struct Step {
        std::function<void()> change;
        std::string reason;
    };
    // The steps build on each other, since flags set earlier are not cleared. This also fixes
    // which reason wins: in the fourth step both BannerShownAfterFinish and FinishPopupShown are
    // set and the popup's reason is reported, and termination then outranks both.
    const std::vector<Step> steps{
        {[&] { meta.Flags &= ~PostcardEventFlags::ConditionsPassed; }, "Before start conditions passed"},
        {[&] { meta.SetFlag(PostcardEventFlags::ConditionsPassed); }, ""},
        {[&] { meta.SetFlag(PostcardEventFlags::BannerShownAfterFinish); }, "After visit main screen on finish event"},
        {[&] { meta.SetFlag(PostcardEventFlags::FinishPopupShown); }, "After finish popup shown"},
        {[&] {
             // Past the finish and its grace: the terminator fires when the app comes back.
             world.Set(now + 10 * 86400 + 172800 + 60);
             world.ComeBack();
         },
         "After event was terminated"},
    };
    for (const auto& step : steps) {
        step.change();
        std::string reason;
        EXPECT_EQ(opener.NeedTryOpenEventScreen(reason), step.reason.empty());
        EXPECT_EQ(reason, step.reason);
    }
    // The last step left the event terminated, so TryOpen must refuse. Each of the three opening
    // callbacks would raise this counter and report success, which makes a call to any of them
    // visible.
    int opened = 0;
    EXPECT_FALSE(opener.TryOpen([&](auto&&...) { return ++opened, true; }, [&](auto&&...) { return ++opened, true; },
                                [&](auto&&...) { return ++opened, true; }, [] {},
                                std::string("g_event_banner_active")));
    EXPECT_EQ(opened, 0) << "a refusal opens nothing";
}

}  // namespace
}  // namespace events_postcard
