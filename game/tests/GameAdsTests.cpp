/*
 * Drives the ads manager through a fake provider that logs native calls as strings, then checks
 * which calls went out and what state the manager reports. The fixture makes a new manager for
 * each test, and the tests empty the log between steps, so an expectation covers the calls since
 * the previous look. Two tests change the screen's size and density and compare the banner's
 * height with worked numbers. A derived fixture sets the audio silencer and the sound manager over
 * the same ads manager and follows mute changes while ads overlap.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Canvas.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/Game/Match/MatchCommands.hpp"
#include "game/ModulesImplementation/Ads/AdaptiveBannerCalculator.hpp"
#include "game/ModulesImplementation/Ads/AdaptiveBannerLayoutSpacing.hpp"
#include "game/ModulesImplementation/Ads/AdsAudioSilencer.hpp"
#include "game/ModulesImplementation/Ads/PendraAdsManager.hpp"
#include "modules/core/tests/ScreenUtilsTestFixture.hpp"
#include "modules/soundengine/PlaybackController.hpp"
#include "modules/wrappers/Common/WrapperContext.hpp"
#include "modules/wrappers/Testing/FakeAdsProvider.hpp"

namespace {

using game::AdaptiveBannerCalculator;
using game::PendraAdsManager;
using soundengine::PlaybackController;
using wrappers::AdState;
using wrappers::CrossPromoState;
using Calls = std::vector<std::string>;

// Compared as whole lists, so an expectation fails on an extra call as well as on a missing one.
const Calls kShowBanner{"ShowBanner(bottom,bottom)"};
const Calls kHideBanner{"HideBanner"};

// The game's ads manager over a provider that plays the native module.
class GameAds : public core::testing::EngineFixture {
protected:
    // The registry is emptied before the manager is made, so the instance a test finds through
    // WrapperContext is this one and not one left by an earlier test.
    void SetUp() override {
        EngineFixture::SetUp();
        wrappers::WrapperContext::Reset();
        manager = PendraAdsManager::Create(provider);
        manager->Initialize();
    }
    // Runs in the reverse order of SetUp: the manager is let go while the registry and the engine
    // are still there.
    void TearDown() override {
        manager.reset();
        wrappers::WrapperContext::Reset();
        EngineFixture::TearDown();
    }
    // Throws away the calls made by Initialize and by the readiness report, so a test that begins
    // here starts with an empty log. A test about those calls uses provider->Ready() instead.
    void Ready() {
        provider->Ready();
        provider->calls.clear();
    }
    // The calls made since the last look.
    Calls Take() { return std::exchange(provider->calls, {}); }

    // Built with the fixture object, so it exists before SetUp hands it to the manager. Tests keep
    // using it to send native events and to read the log.
    std::shared_ptr<wrappers::testing::FakeAdsProvider> provider =
        std::make_shared<wrappers::testing::FakeAdsProvider>();
    std::shared_ptr<PendraAdsManager> manager;
};

TEST_F(GameAds, ReadinessSwitchesEveryKindOnWithBannersClearOfTheUnsafeStrip) {
    EXPECT_EQ(wrappers::WrapperContext::GetInstance<wrappers::IAdsManager>(), manager);
    EXPECT_EQ(Take(), Calls{"Initialize(false)"});
    EXPECT_FALSE(manager->IsBannerEnable());
    EXPECT_FALSE(manager->IsRewardedEnable());
    provider->Ready();
    EXPECT_TRUE(manager->IsInitialized());
    // The order is part of the check: the safe area is switched on before the banner, and both
    // before the other kinds.
    EXPECT_EQ(Take(), (Calls{"safearea=on", "banner=on", "interstitial=on", "rewarded=on", "crosspromo=on"}));
    EXPECT_TRUE(manager->IsBannerEnable() && manager->IsInterstitialEnable() && manager->IsRewardedEnable() &&
                manager->IsCrossPromoEnable());
    provider->Ready();
    EXPECT_TRUE(Take().empty()) << "a second readiness report switches nothing again";
}

TEST_F(GameAds, TheBannerReturnsOnlyWhenTheLastHolderReleasesIt) {
    manager->SetShouldDisplayBanner(true);
    Ready();
    // The addresses of these locals serve as the holders, and their values play no part.
    int tutorialView = 0, gameWindow = 0, stranger = 0;

    manager->HideBanner(&tutorialView);
    EXPECT_EQ(Take(), kHideBanner);
    // Two holds from the same address count as one. The single release of gameWindow further down
    // is enough to bring the banner back.
    manager->HideBanner(&gameWindow);
    manager->HideBanner(&gameWindow);
    EXPECT_TRUE(Take().empty()) << "only the first holder hides it";
    manager->ShowBanner(&tutorialView);
    // A release from an address that never held the banner is ignored, and TryShowBanner gives way
    // to the lock as well.
    manager->ShowBanner(&stranger);
    manager->TryShowBanner();
    EXPECT_TRUE(Take().empty()) << "the game window still holds it";
    EXPECT_TRUE(manager->BannerLocker().IsLocked());
    manager->ShowBanner(&gameWindow);
    EXPECT_EQ(Take(), kShowBanner);
    EXPECT_TRUE(manager->IsBannerShown());
    manager->ShowBanner(&gameWindow);
    EXPECT_TRUE(Take().empty()) << "releasing again changes nothing";

    // A scene that wants no banner gets none back when the holders leave.
    manager->SetShouldDisplayBanner(false);
    manager->HideBanner(&gameWindow);
    manager->ShowBanner(&gameWindow);
    // One hide for the whole sequence and no show after the release. TryShowBanner below finds no
    // holder left, so it is the scene's flag that stops it.
    EXPECT_EQ(Take(), kHideBanner);
    manager->TryShowBanner();
    EXPECT_TRUE(Take().empty());
}

TEST_F(GameAds, ClearingDropsEveryHolderAndShowsTheBannerIfTheSceneWantsIt) {
    Ready();
    int a = 0, b = 0;
    // Both passes share one manager, so the second begins with the banner that the first left
    // shown. In each pass the first hold sends the hide and the second hold sends nothing.
    for (const bool wanted : {true, false}) {
        SCOPED_TRACE(wanted);
        manager->SetShouldDisplayBanner(wanted);
        manager->HideBanner(&a);
        manager->HideBanner(&b);
        EXPECT_EQ(Take(), kHideBanner);
        manager->ClearBannerState();
        EXPECT_FALSE(manager->BannerLocker().IsLocked());
        EXPECT_EQ(Take(), wanted ? kShowBanner : Calls{});
        manager->ShowBanner(&a);
        EXPECT_TRUE(Take().empty()) << "a cleared holder has nothing left to release";
    }
}

TEST_F(GameAds, AMatchStartedBeforeReadinessShowsNoBannerAndNothingIsHeldForLater) {
    manager->SetShouldDisplayBanner(true);
    manager->TryShowBanner();
    EXPECT_EQ(Take(), Calls{"Initialize(false)"});
    // The provider is called directly because the fixture's Ready() would discard the very calls
    // that the next loop looks through.
    provider->Ready();
    for (const auto& call : Take()) EXPECT_EQ(call.find("ShowBanner"), std::string::npos) << call;
    EXPECT_FALSE(manager->IsBannerShown());

    // The next match start shows it.
    manager->TryShowBanner();
    EXPECT_EQ(Take(), kShowBanner);
}

TEST_F(GameAds, TheMatchSeesTheSameEventsAndShowsThroughItsOwnView) {
    Ready();
    // Held as the game's interface, so the calls below go through the type that match code works
    // with.
    const std::shared_ptr<game::IAdsManager> matchView = manager;
    std::vector<AdState> seen;
    auto token = matchView->InterstitialStateChanged.Connect([&](AdState s) { seen.push_back(s); });

    int completed = 0;
    std::vector<AdState> followed;
    ASSERT_TRUE(matchView->IsInterstitialReady("gamescreen"));
    auto command = game::ShowInterstitialCommand::ShowInterstitial(
        matchView, nullptr, "gamescreen", [&] { ++completed; }, [&](AdState s) { followed.push_back(s); });
    EXPECT_EQ(Take(), Calls{"ShowInterstitial(gamescreen)"});
    // The ad counts as shown from the moment it is requested, before the provider reports the
    // shown state.
    EXPECT_TRUE(matchView->IsInterstitialShown());
    provider->SendInterstitial(AdState::shown);
    // Completion waits for closed. If shown ran it, the match would go on underneath the ad.
    EXPECT_EQ(completed, 0);
    provider->SendInterstitial(AdState::closed);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(matchView->IsInterstitialShown());
    // The test sends shown and closed itself, so the leading showing comes from the
    // ShowInterstitial call. The command's own listener must see the same three states in the same
    // order.
    EXPECT_EQ(seen, (std::vector<AdState>{AdState::showing, AdState::shown, AdState::closed}));
    EXPECT_EQ(followed, seen);

    provider->SendRewarded(AdState::shown);
    EXPECT_TRUE(matchView->IsRewardedShown());
    EXPECT_TRUE(matchView->IsRewardedEnable());
    matchView->SetLevelAttempt(4);
    matchView->SetBannerNormalizedRect({0, 0.9f, 1, 0.1f}, false);
    EXPECT_EQ(Take(), (Calls{"SetLevelAttempt(4)", "SetBannerNormalizedRect"}));
}

struct ScreenCase {
    int width, height;
    float dpi;
    // Expected sizes in pixels: 50 points, the ratio strip and 16 points. The strip counts whole
    // 32-pixel steps of the width and takes 5 pixels for each: 1080 holds 33 steps, which gives
    // 165 and not 168.75. In the same way 300 gives 9 steps and 45, and 720 gives 22 steps and
    // 110.
    int minPixels, ratioPixels, gapPixels;
};

TEST_F(GameAds, TheBannerCalculatorReservesTheLargerOfTheRatioStripAndTheSmallestBanner) {
    for (const ScreenCase& c : {
             ScreenCase{1080, 2400, 420, 132, 165, 42},  // 50 x 2.625 rounds up; the 32:5 strip wins
             ScreenCase{300, 600, 0, 50, 45, 16},        // no density: one pixel per point
             ScreenCase{720, 1280, 480, 150, 110, 48},   // the smallest banner wins
         }) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + "@" + std::to_string(c.dpi));
        engine::Screen::SetResolution(c.width, c.height);
        engine::Screen::SetDpi(c.dpi);
        EXPECT_EQ(AdaptiveBannerCalculator::PointsToPixels(50), c.minPixels);
        EXPECT_EQ(AdaptiveBannerCalculator::PointsToPixels(16), c.gapPixels);
        // The larger of the two heights as a share of the screen: 165 / 2400 for the first case,
        // 50 / 600 for the second and 150 / 1280 for the third.
        const float height = static_cast<float>(std::max(c.minPixels, c.ratioPixels)) / static_cast<float>(c.height);
        EXPECT_FLOAT_EQ(AdaptiveBannerCalculator::GetAdaptiveBannerNormalizedHeight(), height);
        const engine::Rect rect = AdaptiveBannerCalculator::GetAdaptiveBannerNormalizedRect();
        EXPECT_FLOAT_EQ(rect.x, 0);
        EXPECT_FLOAT_EQ(rect.width, 1);
        EXPECT_FLOAT_EQ(rect.height, height);
        // The strip ends one gap short of 1. In the first case y is 1 - 0.06875 - 42 / 2400 =
        // 0.91375, and adding the height gives 0.9825.
        EXPECT_FLOAT_EQ(rect.y, 1 - height - static_cast<float>(c.gapPixels) / static_cast<float>(c.height));
    }
    engine::Screen::SetResolution(1080, 2400);
    engine::Screen::SetDpi(420);
    // The literal 165 / 2400, so that one check does not depend on the formula repeated in the
    // loop.
    EXPECT_FLOAT_EQ(AdaptiveBannerCalculator::GetAdaptiveBannerNormalizedHeight(), 0.06875f);
}

TEST_F(GameAds, TheLayoutSpacingKeepsTheBannersShareOnPhonesAndNinetyOnTablets) {
    // The expected height is in the root's units, not in pixels. At 1080x2400 the banner's share
    // is 0.06875, and 0.06875 x 1920 = 132. The 1536x2048 cases expect 90 at either density.
    struct Case {
        int width, height;
        float dpi;
        bool withLayoutElement;
        float expected;
    };
    for (const Case& c : {Case{1080, 2400, 420, false, 132}, Case{1080, 2400, 420, true, 132},
                          Case{1536, 2048, 264, false, 90}, Case{1536, 2048, 0, true, 90}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + (c.withLayoutElement ? " layout" : ""));
        engine::Screen::SetResolution(c.width, c.height);
        engine::Screen::SetDpi(c.dpi);
        // Reset after the new size and density are set, because the loop changes the device within
        // a single test.
        core::ScreenUtils::ResetForTests();
        auto* canvasObject = engine::GameObject::Create("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
        auto* root = engine::GameObject::Create("Root", canvasObject)->AddComponent<engine::RectTransform>();
        root->SetSizeDelta({1080, 1920});
        auto* spacer = engine::GameObject::Create("BannerSpace", root->gameObject());
        auto* spacerRect = spacer->AddComponent<engine::RectTransform>();
        // The starting height of 10 differs from both 132 and 90, so the checks can tell a resized
        // rect from an untouched one.
        spacerRect->SetSizeDelta({1080, 10});
        engine::LayoutElement* element = c.withLayoutElement ? spacer->AddComponent<engine::LayoutElement>() : nullptr;
        auto* spacing = spacer->AddComponent<game::AdaptiveBannerLayoutSpacing>();
        // Bound before the first frame, since the height is expected as soon as that frame has
        // run.
        spacing->Bind(root);
        Step();
        EXPECT_NEAR(spacing->AppliedHeight(), c.expected, 0.01f) << "applied when it starts";
        if (element) {
            EXPECT_NEAR(element->preferredHeight(), c.expected, 0.01f);
            EXPECT_NEAR(element->minHeight(), c.expected, 0.01f);
            EXPECT_NEAR(spacerRect->rect().height, 10, 0.01f) << "the layout group sizes it, not the spacing";
        } else {
            EXPECT_NEAR(spacerRect->rect().height, c.expected, 0.01f);
        }
        // Halving the root halves the height: 0.06875 x 960 = 66. UpdateHeight is called by hand
        // because no frame runs between the resize and the check. The cases that expect 90 are
        // left out, as that number is not a share of the root.
        if (c.expected != 90) {
            root->SetSizeDelta({1080, 960});
            spacing->UpdateHeight();
            EXPECT_NEAR(spacing->AppliedHeight(), 66, 0.01f) << "follows the root's height";
        }
        // A frame follows Destroy so that its removal is processed before the next case builds
        // another canvas.
        engine::Destroy(canvasObject);
        Step();
    }
}

// The silencer over the game's ads manager and the real sound manager, on the music channel
// (which nothing else mutes) and the sound channel.
class Silencer : public GameAds {
protected:
    void SetUp() override {
        GameAds::SetUp();
        Ready();
        sound = std::make_shared<game::SoundManager>();
        silencer = std::make_shared<game::AdsAudioSilencer>(manager, sound);
        silencer->Initialize();
        // Connected after Initialize, so the recorded changes begin with the ads that a test
        // sends.
        soundToken = PlaybackController::OnSoundMuteChanged().Connect([this](bool m) { soundChanges.push_back(m); });
        musicToken = PlaybackController::OnMusicMuteChanged().Connect([this](bool m) { musicChanges.push_back(m); });
    }
    void TearDown() override {
        // The handlers write into this fixture's vectors, so they are cut off before the clean-up
        // below can change the mute state again.
        soundToken.Disconnect();
        musicToken.Disconnect();
        silencer.reset();
        // Leave no reason of ours behind for the next test.
        sound->RemoveSoundMuteReason(game::MuteReasonType::ShowingAds);
        sound->RemoveMusicMuteReason(game::MuteReasonType::ShowingAds);
        GameAds::TearDown();
    }
    std::shared_ptr<game::SoundManager> sound;
    std::shared_ptr<game::AdsAudioSilencer> silencer;
    base::ScopedConnection soundToken, musicToken;
    // The changes in the order they came, true for muted. A stray toggle shows up here even when
    // the final state is right.
    std::vector<bool> soundChanges, musicChanges;
};

TEST_F(Silencer, MutesOnceOverOverlappingAdsAndUnmutesWhenTheLastCloses) {
    enum Kind { Inter, Rewarded, Promo };
    // Inside this test the name hides the fixture's Step(), so a frame cannot be run by that name
    // here.
    struct Step {
        Kind kind;
        int state;  // an AdState, or a CrossPromoState for Promo
        bool silencedAfter;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // These numbers belong to two enums. 3 closes a cross-promotion but means cached for an
    // interstitial or a rewarded ad, so the kind must pick the cast.
    const int showing = 1, shown = 2, closed = 6, promoClosed = 3;
    // In the first case the mute begins with the interstitial's showing and outlasts its close,
    // because the rewarded ad is already showing. It ends when the rewarded ad closes.
    const std::vector<Case> cases{
        {"interstitial then rewarded before the first closes",
         {{Inter, showing, true},
          {Inter, shown, true},
          {Rewarded, showing, true},
          {Inter, closed, true},
          {Rewarded, shown, true},
          {Rewarded, closed, false}}},
        {"a cross-promotion closing while an interstitial shows",
         {{Inter, showing, true}, {Promo, showing, true}, {Promo, promoClosed, true}, {Inter, closed, false}}},
        {"states that show nothing",
         {{Rewarded, 3 /*cached*/, false},
          {Rewarded, 5 /*completed*/, false},
          {Inter, 7 /*idle*/, false},
          {Inter, 0 /*noads*/, false},
          {Inter, closed, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The silencer is shared by the cases, so each case has to end unsilenced and the record
        // is emptied before the next.
        soundChanges.clear();
        musicChanges.clear();
        bool everSilenced = false;
        for (const Step& step : c.steps) {
            if (step.kind == Inter) provider->SendInterstitial(static_cast<AdState>(step.state));
            else if (step.kind == Rewarded) provider->SendRewarded(static_cast<AdState>(step.state));
            else provider->SendCrossPromo(static_cast<CrossPromoState>(step.state));
            EXPECT_EQ(silencer->IsSilenced(), step.silencedAfter) << "after state " << step.state;
            EXPECT_EQ(PlaybackController::MusicMute(), step.silencedAfter) << "after state " << step.state;
            everSilenced = everSilenced || step.silencedAfter;
        }
        // However many ads overlap, a case that mutes must record exactly true, then false. The
        // third case mutes nothing and leaves both records empty.
        const std::vector<bool> once = everSilenced ? std::vector<bool>{true, false} : std::vector<bool>{};
        EXPECT_EQ(musicChanges, once) << "one mute and one unmute";
        EXPECT_EQ(soundChanges, once);
    }
}

}  // namespace
