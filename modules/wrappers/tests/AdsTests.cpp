/*
 * Checks the ads code at three depths: the manager over a scripted provider, the Android provider
 * over desktop hosts that record native calls, and the manager created without a provider
 * argument, with real placeholder objects in the scene. Requests travel from manager to provider
 * to native module; states travel back through callbacks and come out as manager events and as
 * calls to whoever asked for the show. Native answers reach the tests only after a frame step, so
 * results are read after Settle or Step. Screen, reachability and host settings are shared static
 * state, which is why tests set what they depend on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/android/DesktopAdPlaceholder.hpp"
#include "engine/android/DesktopHost.hpp"
#include "engine/android/NativeClasses.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Screen.hpp"
#include "engine/testing/UiTestDriver.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "modules/wrappers/Ads/AdsManager.hpp"
#include "modules/wrappers/Ads/AdsProviderAndroid.hpp"
#include "modules/wrappers/tests/WrappersTestSupport.hpp"

namespace wrappers {
namespace {

using engine::android::DesktopAdPlaceholder;
using engine::android::DesktopMessaging;
namespace classes = engine::android::native_classes;

// A provider that records what the facade asks and answers as scripted.
class FakeProvider final : public IAdsProvider {
public:
    // Requests in the order they arrived, so a test can compare the whole list. Queries, the
    // safe-area switch, SetLevelAttempt and TrackUserAction leave no entry here and cannot disturb
    // such a comparison.
    std::vector<std::string> calls;
    // The answer of all three show methods; false plays a provider that has nothing to show.
    bool showAnswer = true;
    bool banner = false, interstitial = false, rewarded = false, crossPromo = false, safeArea = false;
    // Kept so that a test can play the native side by calling them directly. The call runs on the
    // spot, with no frame step between the state and its effect on the manager.
    AdStateEventHandler interstitialChanged, rewardedChanged;
    CrossPromoEventHandler crossPromoChanged;
    AdBannerEventHandler bannerCall;
    // Installed by the manager; calling it is how a test reports readiness. It has to be set
    // first, because calling an empty std::function throws.
    std::function<void()> initialized;

    bool IsBannerEnable() const override { return banner; }
    // The comma operator records the call and then stores the value. std::to_string of a bool
    // gives 1 or 0, so turning banners on reads "banner=1". An unchanged value is recorded too,
    // which lets a test see repeated switches.
    void SetIsBannerEnable(bool v) override { calls.push_back("banner=" + std::to_string(v)), banner = v; }
    bool IsInterstitialEnable() const override { return interstitial; }
    void SetIsInterstitialEnable(bool v) override { calls.push_back("inter=" + std::to_string(v)), interstitial = v; }
    bool IsRewardedEnable() const override { return rewarded; }
    void SetIsRewardedEnable(bool v) override { calls.push_back("rewarded=" + std::to_string(v)), rewarded = v; }
    bool IsCrossPromoEnable() const override { return crossPromo; }
    void SetIsCrossPromoEnable(bool v) override { calls.push_back("promo=" + std::to_string(v)), crossPromo = v; }
    bool SafeAreaBannerEnabled() const override { return safeArea; }
    void SetSafeAreaBannerEnabled(bool v) override { safeArea = v; }
    void SetBannerNormalizedRect(engine::Rect, bool) override { calls.push_back("rect"); }
    int GetBannerHeight() override { return 7; }
    // The two overloads write different texts, "ShowBanner(bottom,second)" here and
    // "ShowBanner(bottom,on,12)" below, so the log tells which form the manager chose.
    void ShowBanner(ZellBannerPosition p, std::string_view placement) override {
        calls.push_back("ShowBanner(" + std::string(ToString(p)) + "," + std::string(placement) + ")");
    }
    void ShowBanner(ZellBannerPosition p, std::string_view placement, int inset) override {
        calls.push_back("ShowBanner(" + std::string(ToString(p)) + "," + std::string(placement) + "," +
                        std::to_string(inset) + ")");
    }
    void HideBanner() override { calls.push_back("HideBanner"); }
    bool IsInterstitialReady(std::string_view) override { return true; }
    // Records first and then returns the scripted answer, so a refused show still leaves its
    // entry.
    bool ShowInterstitial(std::string_view) override { return calls.push_back("ShowInterstitial"), showAnswer; }
    bool IsRewardedReady(std::string_view) override { return true; }
    bool ShowRewardedVideo(std::string_view) override { return calls.push_back("ShowRewarded"), showAnswer; }
    bool ShowCrossPromo() override { return calls.push_back("ShowCrossPromo"), showAnswer; }
    void SetLevelAttempt(int) override {}
    void TrackUserAction() override {}
    void SetInterstitialStateChanged(AdStateEventHandler h) override { interstitialChanged = std::move(h); }
    void SetRewardedStateChanged(AdStateEventHandler h) override { rewardedChanged = std::move(h); }
    void SetCrossPromoStateChanged(CrossPromoEventHandler h) override { crossPromoChanged = std::move(h); }
    void SetBannerShowHideCall(AdBannerEventHandler h) override { bannerCall = std::move(h); }
    std::function<void()> Initialized() const override { return initialized; }
    void SetInitialized(std::function<void()> a) override { initialized = std::move(a); }
    // Only records. Readiness does not follow by itself, so the manager stays in its waiting state
    // until the test calls the stored callback.
    void Initialize(bool isLog) override { calls.push_back(isLog ? "Initialize(true)" : "Initialize(false)"); }
};

// Leaves the manager initialized but not ready when a test body starts, so that both sides of the
// readiness border can be tested. Tests that need only the ready side begin with Ready().
class AdsFacadeTest : public testing::WrappersFixture {
protected:
    void SetUp() override {
        WrappersFixture::SetUp();
        manager = AdsManager::Create(provider);
        manager->Initialize();
    }
    // Reports readiness and then empties the log. Switches and banner requests held until now are
    // passed on during the first call, so their entries are wiped as well, and later checks see
    // only what the test does next.
    void Ready() {
        provider->initialized();
        provider->calls.clear();
    }
    std::shared_ptr<FakeProvider> provider = std::make_shared<FakeProvider>();
    std::shared_ptr<AdsManager> manager;
};

TEST_F(AdsFacadeTest, IsBoundAndReadyOnlyWhenTheModuleSaysSo) {
    EXPECT_EQ(WrapperContext::GetInstance<IAdsManager>(), manager);
    // One entry proves two things: Initialize was passed on exactly once, and without an argument
    // it asks for no logging.
    EXPECT_EQ(provider->calls, std::vector<std::string>{"Initialize(false)"});
    EXPECT_FALSE(manager->IsInitialized());
    provider->initialized();
    EXPECT_TRUE(manager->IsInitialized());
    EXPECT_NO_THROW(provider->initialized()) << "a second readiness report is harmless";
}

TEST_F(AdsFacadeTest, EnableSwitchesAreHeldUntilReadinessAndOnlyTheLastCounts) {
    // Covers the holding of switches: the getter keeps answering false while a true is waiting,
    // and a later value for the same switch replaces the earlier one instead of queueing behind
    // it.
    manager->SetIsBannerEnable(true);
    manager->SetIsRewardedEnable(true);
    manager->SetIsRewardedEnable(false);
    manager->SetIsInterstitialEnable(true);
    EXPECT_FALSE(manager->IsBannerEnable());
    // The one call is the "Initialize(false)" left by SetUp.
    EXPECT_TRUE(provider->calls.size() == 1) << "nothing reaches the provider before readiness";
    provider->initialized();
    EXPECT_TRUE(manager->IsBannerEnable());
    // Held switches go out in a fixed order, banner, interstitial, rewarded, although rewarded was
    // set before interstitial here. Rewarded went true and then false, and only "rewarded=0"
    // arrives. Cross promotion was never touched and gets no entry.
    EXPECT_EQ(provider->calls, (std::vector<std::string>{"Initialize(false)", "banner=1", "inter=1", "rewarded=0"}));
    manager->SetIsCrossPromoEnable(true);
    EXPECT_EQ(provider->calls.back(), "promo=1") << "after readiness a switch passes at once";
}

TEST_F(AdsFacadeTest, BannerRequestsBeforeReadinessAreHeldOnceAndCanBeCancelled) {
    manager->SetIsBannerEnable(true);
    manager->ShowBanner(ZellBannerPosition::top, "first");
    // Replaces the held request for the top. The inset of 40 does not survive the wait: the
    // request is replayed with position and placement only.
    manager->ShowBanner(ZellBannerPosition::bottom, "second", 40);
    EXPECT_FALSE(manager->IsBannerShown());
    provider->initialized();
    EXPECT_EQ(provider->calls.back(), "ShowBanner(bottom,second)") << "the last request, in its short form";
    EXPECT_TRUE(manager->IsBannerShown());

    // Cancelled before readiness.
    auto other = std::make_shared<FakeProvider>();
    // Create binds the manager it makes into this context, where the fixture's manager is still
    // registered, so the bindings are cleared before a second one is made.
    WrapperContext::Reset();
    auto second = AdsManager::Create(other);
    second->Initialize();
    second->SetIsBannerEnable(true);
    second->ShowBanner(ZellBannerPosition::bottom, "held");
    second->HideBanner();
    other->initialized();
    // Searches the whole log, because readiness also passes on the held banner switch and the last
    // entry alone would prove little.
    for (const auto& call : other->calls) EXPECT_EQ(call.find("ShowBanner"), std::string::npos) << call;

    // Disabled banners are dropped; the inset form passes the inset.
    Ready();
    manager->SetIsBannerEnable(false);
    // The held banner shown above still counts as shown. Hiding it here makes the IsBannerShown
    // check below speak only about the dropped request, and the log is cleared afterwards to
    // remove the entries of both preparations.
    manager->HideBanner();
    provider->calls.clear();
    manager->ShowBanner(ZellBannerPosition::bottom, "off");
    EXPECT_TRUE(provider->calls.empty());
    EXPECT_FALSE(manager->IsBannerShown());
    manager->SetIsBannerEnable(true);
    manager->ShowBanner(ZellBannerPosition::bottom, "on", 12);
    EXPECT_EQ(provider->calls.back(), "ShowBanner(bottom,on,12)");
}

// Follows one slot shared by interstitial and rewarded shows. A show holds it from acceptance
// until closed, a second request meanwhile gets noads through its own callback, and a refusal by
// the provider gives the slot back at once.
TEST_F(AdsFacadeTest, CallbackShowsFollowOneCallerAndRefuseTheRestWithNoads) {
    std::vector<std::string> log;
    // Builds a callback that tags states with its caller's name. The name is captured by value
    // because the parameter is gone when the callback runs; the log is captured by reference and
    // outlives the shows made here.
    const auto follow = [&log](std::string who) {
        return [&log, who](AdState state) { log.push_back(who + ":" + std::string(ToString(state))); };
    };
    manager->ShowInterstitial("p", follow("early"));
    EXPECT_EQ(log, std::vector<std::string>{"early:noads"}) << "not ready yet";
    Ready();
    manager->SetIsRewardedEnable(true);
    manager->SetIsInterstitialEnable(true);
    log.clear();

    bool shownInHandler = false;
    // Declared after the locals its handler captures by reference, so it is destroyed before them.
    auto connection = manager->RewardedStateChanged.Connect([&](AdState state) {
        log.push_back("event:" + std::string(ToString(state)));
        if (state == AdState::shown) shownInHandler = manager->IsRewardedShown();
    });
    manager->ShowRewardedVideo("p", follow("rewarded"));
    // The rewarded video has the slot, so this request is refused although interstitials are
    // enabled. The rewarded caller hears nothing of it and keeps receiving its own states
    // afterwards.
    manager->ShowInterstitial("p", follow("inter"));
    EXPECT_EQ(log, (std::vector<std::string>{"event:showing", "rewarded:showing", "inter:noads"}));
    // From here the test plays the native side. For one state the manager updates its flag, then
    // raises the event, then calls the caller's callback, which gives the pairs "event:shown",
    // "rewarded:shown" in the log below.
    provider->rewardedChanged(AdState::shown);
    EXPECT_TRUE(shownInHandler) << "the flag is set before the handlers run";
    provider->rewardedChanged(AdState::completed);
    provider->rewardedChanged(AdState::closed);
    EXPECT_FALSE(manager->IsRewardedShown());
    EXPECT_EQ(log, (std::vector<std::string>{"event:showing", "rewarded:showing", "inter:noads", "event:shown",
                                             "rewarded:shown", "event:completed", "rewarded:completed", "event:closed",
                                             "rewarded:closed"}));
    log.clear();
    manager->ShowInterstitial("p", follow("next"));
    // No "event:" entry appears because only the rewarded event was connected above.
    EXPECT_EQ(log, std::vector<std::string>{"next:showing"}) << "accepted once the last one closed";
    EXPECT_TRUE(manager->IsInterstitialShown());

    // A refused show answers noads and frees the slot.
    provider->interstitialChanged(AdState::closed);
    // The interstitial was closed first so that the slot is free and the refusal really comes from
    // the provider. A busy slot would also answer noads and hide the difference.
    provider->showAnswer = false;
    log.clear();
    manager->ShowRewardedVideo("p", follow("refused"));
    provider->showAnswer = true;
    manager->ShowRewardedVideo("p", follow("after"));
    // The refused show raises no event at all, neither showing nor noads; only its caller is told.
    // The following show is accepted, which proves that the slot was released.
    EXPECT_EQ(log, (std::vector<std::string>{"refused:noads", "event:showing", "after:showing"}));
    // The rewarded show named "after" is still open, so this request takes the refusal path, where
    // noads would be handed to the null callback.
    EXPECT_NO_THROW(manager->ShowInterstitial("p", nullptr)) << "a null callback is simply not called";
}

TEST_F(AdsFacadeTest, CrossPromotionHasItsOwnSlotAndNoAdsAnswer) {
    std::vector<CrossPromoState> states;
    const auto follow = [&states](CrossPromoState state) { states.push_back(state); };
    Ready();
    manager->ShowCrossPromo(follow);
    EXPECT_EQ(states, std::vector<CrossPromoState>{CrossPromoState::noAds}) << "disabled";
    manager->SetIsCrossPromoEnable(true);
    states.clear();
    manager->ShowCrossPromo(follow);
    // The first promotion has not closed yet, so this one is answered with noAds while the first
    // stays shown.
    manager->ShowCrossPromo(follow);
    EXPECT_EQ(states, (std::vector<CrossPromoState>{CrossPromoState::showing, CrossPromoState::noAds}));
    EXPECT_TRUE(manager->IsCrossPromoShown());
    provider->crossPromoChanged(CrossPromoState::closed);
    EXPECT_FALSE(manager->IsCrossPromoShown());
    // The form without a callback tells acceptance by its return value, which is true again
    // because closed freed the slot.
    EXPECT_TRUE(manager->ShowCrossPromo());
}

// The result is in fractions of the screen. Its y is 1 minus the upper anchor, since anchors count
// from the bottom and the result from the top: an upper anchor of 0.6 gives 0.4. Width and x each
// have one special rule, shown in the cases.
TEST_F(AdsFacadeTest, NativeAdPositionKeepsTheNativeQuirks) {
    // Unequal sides make a mix-up of width and height visible, because the results are divided by
    // them.
    engine::Screen::SetResolution(1000, 2000);
    struct Case {
        engine::Vector2 anchorMin, anchorMax;
        engine::Rect expected;
    };
    // The third case meets both rules: it starts at 0.6, so x becomes 0, and it is 0.4 wide, so
    // the width becomes 1. The last one starts at 0.25 and is 0.75 wide, meets neither rule and is
    // reported as it stands.
    const Case cases[] = {
        // A bottom strip across the screen: y is its top edge, measured from the top.
        {{0, 0}, {1, 0.05f}, {0, 0.95f, 1, 0.05f}},
        // Narrower than half the screen reports the whole width.
        {{0.1f, 0.5f}, {0.4f, 0.6f}, {0.1f, 0.4f, 1, 0.1f}},
        // Starting right of the middle reports x 0.
        {{0.6f, 0.2f}, {1, 0.3f}, {0, 0.7f, 1, 0.1f}},
        {{0.25f, 0.5f}, {1, 1}, {0.25f, 0, 0.75f, 0.5f}},
    };
    for (const Case& c : cases) {
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* rect = engine::GameObject::Create("Banner", canvas)->AddComponent<engine::RectTransform>();
        rect->SetAnchorMin(c.anchorMin);
        rect->SetAnchorMax(c.anchorMax);
        // With zero offsets the rectangle covers exactly the area between its anchors, so the
        // expected values can be worked out from the anchors alone.
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
        Step();
        const engine::Rect r = AdsManager::GetNativeAdPos(*rect);
        EXPECT_NEAR(r.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(r.y, c.expected.y, 1e-4f);
        EXPECT_NEAR(r.width, c.expected.width, 1e-4f);
        EXPECT_NEAR(r.height, c.expected.height, 1e-4f);
        // Removed at once, together with its banner, so the next case does not run with the
        // previous canvas still in the scene.
        engine::DestroyImmediate(canvas);
    }
}

// The provider over the desktop hosts of the native modules.
class AdsProviderTest : public testing::WrappersFixture {
protected:
    void SetUp() override {
        WrappersFixture::SetUp();
        ads = DesktopMessaging::Host(classes::Ads);
        promo = DesktopMessaging::Host(classes::CrossPromo);
        // Sends AdsInit, whose answer comes back later as a message. A test may therefore start
        // before the provider is ready, and one that depends on readiness calls Settle first.
        provider->Initialize(false);
    }
    // The wait comes first so that messages are already queued when the frame step hands them
    // over; stepping first could miss them. A failed ASSERT leaves only this helper, not the
    // calling test, though it still marks the test as failed.
    void Settle() {
        ASSERT_TRUE(DesktopMessaging::WaitForIdle());
        Step();
    }
    // Four minutes of play: the shipped pace lets the next interstitial show.
    void PastThePace() {
        engine::Engine::Frame(241.0f);
        Settle();
    }
    // Names only, without the version query, so that a list shows just the requests a test caused.
    std::vector<std::string> Methods(const std::shared_ptr<engine::android::DesktopHost>& host) const {
        std::vector<std::string> methods;
        for (const auto& call : host->Calls())
            if (call.method != "GetModuleVersion") methods.push_back(call.method);
        return methods;
    }
    std::shared_ptr<AdsProviderAndroid> provider = std::make_shared<AdsProviderAndroid>();
    std::shared_ptr<engine::android::DesktopHost> ads, promo;
};

TEST_F(AdsProviderTest, StartsTheModuleAndSwitchesOnlyOnChange) {
    ASSERT_EQ(ads->CallCount("AdsInit"), 1u);
    EXPECT_EQ(ads->Calls()[0].args[0].As<std::string>(), R"({"logs":False})");
    ads->ClearCalls();
    // Rewarded is off at the start, so this sends nothing. Of the five switches that follow each
    // other here, three change the value and reach the module: on, off and on again; the repeated
    // true is swallowed.
    provider->SetIsRewardedEnable(false);
    provider->SetIsRewardedEnable(true);
    provider->SetIsRewardedEnable(true);
    provider->SetIsRewardedEnable(false);
    provider->SetIsRewardedEnable(true);
    provider->SetIsBannerEnable(true);
    provider->SetIsInterstitialEnable(true);
    provider->SetIsInterstitialEnable(false);
    EXPECT_EQ(Methods(ads), (std::vector<std::string>{"EnableRewarded", "DisableRewarded", "EnableRewarded",
                                                      "EnableBanner", "EnableInterstitial", "DisableInterstitial"}));
    provider->SetIsCrossPromoEnable(true);
    provider->SetIsCrossPromoEnable(false);
    provider->SetIsCrossPromoEnable(true);
    EXPECT_EQ(Methods(promo), std::vector<std::string>{"CrossPromoInit"}) << "started once, never switched off";
    EXPECT_TRUE(provider->IsCrossPromoEnable());
}

// Two sources of the height: an estimate from the banner rectangle while the module is not ready,
// and the module's own answer afterwards, which is asked for with that estimate as its argument.
TEST_F(AdsProviderTest, BannerHeightRoundsHalvesToEvenBeforeReadinessThenAsksTheModule) {
    struct Case {
        float fraction;
        int screen, expected;
    };
    // The fractions are exact in binary, so the products are true halves: 62.5 goes down to 62,
    // 187.5 up to 188, 0.5 to 0, 1.5 to 2, 2.5 to 2 and -1.5 to -2. Rounding halves away from zero
    // would give 63, 1 and 3 for the ones that go down here.
    for (const Case& c : {Case{0.0625f, 1000, 62}, Case{0.1875f, 1000, 188}, Case{0.03125f, 16, 0},
                          Case{0.09375f, 16, 2}, Case{0.25f, 10, 2}, Case{0, 1000, 0}, Case{-0.5f, 3, -2}})
        EXPECT_EQ(AdsProviderAndroid::LargestBannerHeight(c.fraction, c.screen), c.expected)
            << c.fraction << " of " << c.screen;

    // The fixture's provider may be ready already; this one stays unready until its module's
    // answer is let through.
    Settle();
    // Set before the new provider sends its AdsInit; in the other order the answer could arrive
    // early and end the unready state this test needs.
    ads->HoldAutomaticMessages(true);
    auto fresh = std::make_shared<AdsProviderAndroid>();
    fresh->Initialize(false);
    engine::Screen::SetResolution(600, 1000);
    EXPECT_EQ(fresh->GetBannerHeight(), 0) << "nothing known yet";
    // The height 0.0625 of 1000 is 62.5, which the rule above turns into 62.
    fresh->SetBannerNormalizedRect({0, 0.9f, 1, 0.0625f}, false);
    EXPECT_EQ(fresh->GetBannerHeight(), 62);
    ads->SetAnswer("GetBannerHeight", std::int32_t{40});
    // The module already has an answer of 40 but has not been asked, so the 62 was worked out
    // locally.
    ASSERT_EQ(ads->CallCount("GetBannerHeight"), 0u);
    ads->HoldAutomaticMessages(false);
    ads->ReleaseHeldMessages();
    Settle();  // QASdkInitialized from AdsInit
    EXPECT_TRUE(fresh->IsModuleReady());
    EXPECT_EQ(fresh->GetBannerHeight(), 40) << "the module's answer replaces the estimate";
    ASSERT_EQ(ads->CallCount("GetBannerHeight"), 1u);
    // The module receives 62, the estimate, as the largest height allowed. The host is shared with
    // the fixture's provider, so the calls are filtered by name.
    for (const auto& call : ads->Calls()) {
        if (call.method == "GetBannerHeight") { EXPECT_EQ(call.args.at(0).As<std::int32_t>(), 62); }
    }
}

TEST_F(AdsProviderTest, DesktopBannerIsFiftyPointsWithinTheMaximum) {
    Settle();
    engine::Screen::SetResolution(1080, 1920);
    engine::Screen::SetDpi(480);
    // 480 dots per inch are 3 times the 160 at which a point is one pixel, so 50 points make 150.
    // No rectangle has been set on this provider, so nothing limits the height.
    EXPECT_EQ(provider->GetBannerHeight(), 150) << "50 points at 3 pixels a point";
    auto fresh = std::make_shared<AdsProviderAndroid>();
    fresh->Initialize(false);
    Settle();
    // 0.05 of 1920 is 96 pixels, less than the 150 the banner would like, so the limit wins.
    fresh->SetBannerNormalizedRect({0, 0, 1, 0.05f}, true);
    EXPECT_EQ(fresh->GetBannerHeight(), 96) << "kept within 0.05 of 1920";
    // Now the limit is 960 and the banner gets its 150 again, which shows that the height follows
    // the latest rectangle and the earlier 96 is not kept.
    fresh->SetBannerNormalizedRect({0, 0, 1, 0.5f}, true);
    EXPECT_EQ(fresh->GetBannerHeight(), 150);
}

TEST_F(AdsProviderTest, BannerInsetKeepsClearOfTheUnsafeBottomOnlyWhenAsked) {
    struct Case {
        float safeBottom;
        bool safeAreaBanner;
        ZellBannerPosition position;
        int inset;
        const char* positionName;
    };
    engine::Screen::SetResolution(1080, 1920);
    std::vector<bool> shows;
    // Told true for each ShowBanner and false for HideBanner, hence four times true and one false
    // at the end.
    provider->SetBannerShowHideCall([&shows](bool show) { shows.push_back(show); });
    // The unsafe 33.2 pixels are rounded up to 34, since 33 would leave part of the banner inside
    // the unsafe strip. The inset needs three things together: the switch, the bottom position and
    // an unsafe strip; the other cases take one away and get 0.
    for (const Case& c : {Case{33.2f, true, ZellBannerPosition::bottom, 34, "BOTTOM"},
                          Case{33.2f, false, ZellBannerPosition::bottom, 0, "BOTTOM"},
                          Case{33.2f, true, ZellBannerPosition::top, 0, "TOP"},
                          Case{0, true, ZellBannerPosition::bottom, 0, "BOTTOM"}}) {
        // The safe area starts at the unsafe height and loses the same amount in height, so its
        // top edge stays at 1920 and only the bottom differs between cases.
        engine::Screen::SetSafeArea({0, c.safeBottom, 1080, 1920 - c.safeBottom});
        provider->SetSafeAreaBannerEnabled(c.safeAreaBanner);
        ads->ClearCalls();
        // The text is the placement, not the position. It stays "bottom" even in the TOP case, so
        // a swap of the two arguments would be noticed.
        provider->ShowBanner(c.position, "bottom");
        const auto calls = ads->Calls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].args.at(0).As<std::string>(), "bottom");
        EXPECT_EQ(calls[0].args.at(1).As<std::string>(), c.positionName);
        EXPECT_EQ(calls[0].args.at(2).As<std::int32_t>(), c.inset) << c.safeBottom;
    }
    provider->HideBanner();
    EXPECT_EQ(shows, (std::vector<bool>{true, true, true, true, false}));
    // The safe area is global, and a leftover one would change insets in later tests.
    engine::Screen::ClearSafeArea();
}

TEST_F(AdsProviderTest, StateMessagesReachTheMainThreadAndMalformedOnesAreDropped) {
    std::vector<std::string> got;
    // Sent while no callback is set and then stepped, so it is used up here. It must not turn up
    // later, when the callbacks exist.
    ZellDispatcher::OnMessage("QARewardedStateChanged", R"({"state":"shown"})");
    Step();
    EXPECT_TRUE(got.empty()) << "no callback set yet: dropped";
    provider->SetRewardedStateChanged([&got](AdState s) { got.push_back("rewarded:" + std::string(ToString(s))); });
    provider->SetInterstitialStateChanged([&got](AdState s) { got.push_back("inter:" + std::string(ToString(s))); });
    provider->SetCrossPromoStateChanged(
        [&got](CrossPromoState s) { got.push_back("promo:" + std::string(ToString(s))); });
    // Each entry fails for one reason: wrong letter case, no state, a number as state, no JSON at
    // all, an array instead of an object, and "noads" where cross promotion spells it "noAds". The
    // padded text is valid JSON, so only its length sets it apart, and the last entry has an
    // unknown message name.
    for (const auto& [name, data] : std::vector<std::pair<std::string, std::string>>{
             {"QARewardedStateChanged", R"({"state":"Shown"})"},
             {"QARewardedStateChanged", R"({})"},
             {"QARewardedStateChanged", R"({"state":5})"},
             {"QARewardedStateChanged", "not json"},
             {"QARewardedStateChanged", R"(["shown"])"},
             {"QCrossPromoCallbackChanged", R"({"state":"noads"})"},
             {"QAInterstitialStateChanged", std::string(10000, ' ') + R"({"state":"shown"})"},
             {"QAOtherMessage", R"({"state":"shown"})"},
         })
        ZellDispatcher::OnMessage(name, data);
    Step();
    EXPECT_TRUE(got.empty());
    // An additional field is ignored; only the state counts.
    ZellDispatcher::OnMessage("QAInterstitialStateChanged", R"({"state":"clicked","extra":1})");
    ZellDispatcher::OnMessage("QARewardedStateChanged", R"({"state":"completed"})");
    ZellDispatcher::OnMessage("QCrossPromoCallbackChanged", R"({"state":"noAds"})");
    EXPECT_TRUE(got.empty()) << "delivered on the main thread, not inside the callback";
    Step();
    // Messages of different kinds keep the order in which they were sent.
    EXPECT_EQ(got, (std::vector<std::string>{"inter:clicked", "rewarded:completed", "promo:noAds"}));
}

// The host is told to throw from two calls. The provider has to catch both: the show turns the
// failure into false, the method without a result just returns, and both leave a report, in the
// order of the calls.
TEST_F(AdsProviderTest, FailingNativeCallsRefuseTheShowAndAreReported) {
    ads->SetFailure("ShowInterstitial", "module crashed");
    ads->SetFailure("HideBanner", "module crashed");
    EXPECT_FALSE(provider->ShowInterstitial("gamescreen"));
    EXPECT_NO_THROW(provider->HideBanner());
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].source, "[ads]");
    EXPECT_EQ(reports[0].object, "ShowInterstitial");
}

// Calls the host directly, past the provider, with missing, badly typed or impossible arguments,
// such as the position LEFT or an inset of -3.
TEST_F(AdsProviderTest, DesktopModuleRefusesMalformedCallsWithAClearError) {
    using engine::android::JavaValue;
    struct Case {
        const char* method;
        std::vector<JavaValue> args;
    };
    const Case cases[] = {
        {"AdsInit", {"{not json"}},
        {"AdsInit", {}},
        {"ShowBanner", {"bottom", "LEFT", std::int32_t{0}}},
        {"ShowBanner", {"bottom", "BOTTOM", std::int32_t{-3}}},
        {"ShowBanner", {"bottom", "BOTTOM"}},
        {"IsInterstitialReady", {}},
        {"ShowRewarded", {std::int32_t{4}}},
        {"TrackUserAction", {std::int32_t{1}}},
        {"SetLevelAttempt", {}},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(ads->Invoke(c.method, c.args), engine::android::JavaException) << c.method;
    }
    // A refused call may not leave a half-built page or banner behind. One check after the loop is
    // enough, as it covers whatever the calls above created.
    EXPECT_EQ(engine::UiTestDriver::Find(DesktopAdPlaceholder::kRootName), nullptr);
    EXPECT_EQ(engine::UiTestDriver::Find(DesktopAdPlaceholder::kBannerName), nullptr);
}

// The whole road over the desktop hosts, headless, as a player meets it.
class AdsDesktopTest : public testing::WrappersFixture {
protected:
    void SetUp() override {
        WrappersFixture::SetUp();
        // Readiness of ads depends on the network, and one test switches it off, so it is set here
        // and restored in TearDown.
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        manager = AdsManager::Create();
        // Connected before Initialize, so that no state can be missed.
        connections.push_back(manager->InterstitialStateChanged.Connect(
            [this](AdState s) { states.push_back("inter:" + std::string(ToString(s))); }));
        connections.push_back(manager->RewardedStateChanged.Connect(
            [this](AdState s) { states.push_back("rewarded:" + std::string(ToString(s))); }));
        connections.push_back(manager->CrossPromoStateChanged.Connect(
            [this](CrossPromoState s) { states.push_back("promo:" + std::string(ToString(s))); }));
        manager->Initialize();
        // The switches are asked for before the module has answered. The manager holds them and
        // passes them on when Settle delivers readiness.
        manager->SetIsInterstitialEnable(true);
        manager->SetIsRewardedEnable(true);
        manager->SetIsBannerEnable(true);
        manager->SetIsCrossPromoEnable(true);
        Settle();
        // A player some levels and minutes in, past the shipped pace of interstitials.
        manager->SetLevelAttempt(3);
        PastThePace();
    }
    void TearDown() override {
        // The handlers write into states, which is declared after connections and would be
        // destroyed before them, so the connections are dropped while everything they use still
        // exists.
        connections.clear();
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        WrappersFixture::TearDown();
    }
    void Settle() {
        ASSERT_TRUE(DesktopMessaging::WaitForIdle());
        Step();
    }
    // Four minutes of play: the shipped pace lets the next interstitial show.
    void PastThePace() {
        // A single long frame: 241 seconds is just past the 240 of four minutes.
        engine::Engine::Frame(241.0f);
        Settle();
    }
    // Settles after the stepping, because what happens on the placeholder page returns to the
    // manager as messages.
    void Seconds(engine::UiTestDriver& driver, float seconds) {
        driver.StepSeconds(seconds);
        Settle();
    }
    // An object that exists but is inactive, itself or through a parent, counts as not present.
    static bool Present(std::string_view name) {
        const auto* object = engine::UiTestDriver::Find(name);
        return object && object->activeInHierarchy();
    }

    std::shared_ptr<AdsManager> manager;
    std::vector<base::ScopedConnection> connections;
    std::vector<std::string> states;
};

TEST_F(AdsDesktopTest, InterstitialCountsDownThenItsCloseButtonClosesIt) {
    engine::Screen::SetResolution(1080, 1920);
    engine::UiTestDriver driver;
    ASSERT_TRUE(manager->IsInitialized());
    ASSERT_TRUE(manager->IsInterstitialReady("gamescreen"));
    ASSERT_TRUE(manager->ShowInterstitial("gamescreen"));
    Settle();
    EXPECT_TRUE(manager->IsInterstitialShown());
    EXPECT_FALSE(manager->IsInterstitialReady("gamescreen")) << "one show at a time";
    EXPECT_FALSE(Present(DesktopAdPlaceholder::kCloseButtonName)) << "not before the countdown";
    // Pointer hits go through an event system, so one is created if the scene has none, and a
    // frame runs before the first query.
    if (!engine::EventSystem::current()) engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    Step();
    // The middle of the 1080 by 1920 screen, far from the close button's role in this test: what
    // lies on top there must belong to the ad page.
    const auto top = engine::UiTestDriver::TopAt({540, 960});
    ASSERT_NE(top.gameObject, nullptr);
    EXPECT_EQ(top.gameObject->name(), "Backdrop") << "the page takes every press";
    // A tenth of a second over the countdown, so that the check does not sit on its border.
    Seconds(driver, DesktopAdPlaceholder::kInterstitialSeconds + 0.1f);
    ASSERT_TRUE(Present(DesktopAdPlaceholder::kCloseButtonName));
    ASSERT_TRUE(driver.Click(std::string(DesktopAdPlaceholder::kCloseButtonName)));
    Settle();
    EXPECT_EQ(engine::UiTestDriver::Find(DesktopAdPlaceholder::kRootName), nullptr);
    EXPECT_FALSE(manager->IsInterstitialShown());
    // Showing comes twice: once from the manager when it accepts the show and once from the layer
    // below it.
    EXPECT_EQ(states, (std::vector<std::string>{"inter:showing", "inter:showing", "inter:shown", "inter:closed"}));
    EXPECT_FALSE(manager->IsInterstitialReady("gamescreen")) << "the pace starts again at the close";
    PastThePace();
    EXPECT_TRUE(manager->IsInterstitialReady("gamescreen"));
}

// A close after one second gives closed without completed, so a caller must grant a reward on
// completed alone. The two rounds follow without a pause, as rewarded videos are not held back by
// the interstitial pace.
TEST_F(AdsDesktopTest, RewardedReportsCompletedOnlyWhenWatchedToTheEnd) {
    struct Case {
        float watched;
        std::vector<std::string> states;
    };
    for (const Case& c :
         {Case{DesktopAdPlaceholder::kRewardedSeconds + 0.1f,
               {"rewarded:showing", "rewarded:showing", "rewarded:shown", "rewarded:completed", "rewarded:closed"}},
          Case{1.0f, {"rewarded:showing", "rewarded:showing", "rewarded:shown", "rewarded:closed"}}}) {
        SCOPED_TRACE(c.watched);
        engine::UiTestDriver driver;
        // Both rounds share the fixture's list, so it starts empty for each one.
        states.clear();
        std::vector<AdState> followed;
        manager->ShowRewardedVideo("game_hint", [&followed](AdState s) { followed.push_back(s); });
        Settle();
        ASSERT_TRUE(manager->IsRewardedShown());
        Seconds(driver, c.watched);
        ASSERT_TRUE(driver.Click(std::string(DesktopAdPlaceholder::kCloseButtonName)));
        Settle();
        EXPECT_EQ(states, c.states);
        // The caller's callback hears as many states as the event, five for the full video and
        // four for the early close.
        EXPECT_EQ(followed.size(), c.states.size());
        EXPECT_FALSE(manager->IsRewardedShown());
    }
}

TEST_F(AdsDesktopTest, OfflineNothingIsReadyAndCrossPromotionShowsLikeAnInterstitial) {
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    EXPECT_FALSE(manager->IsInterstitialReady("gamescreen"));
    EXPECT_FALSE(manager->IsRewardedReady("game_hint"));
    EXPECT_FALSE(manager->ShowInterstitial("gamescreen"));
    EXPECT_FALSE(manager->ShowCrossPromo());
    // Refusals while offline raise no event; the return value is the only sign.
    EXPECT_TRUE(states.empty());
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    // The network is looked up at the time of the question, so readiness returns without a settle,
    // and a mobile connection is enough.
    EXPECT_TRUE(manager->IsRewardedReady("game_hint"));

    engine::UiTestDriver driver;
    ASSERT_TRUE(manager->ShowCrossPromo());
    Settle();
    EXPECT_TRUE(manager->IsCrossPromoShown());
    // The promotion page uses the same countdown as an interstitial.
    Seconds(driver, DesktopAdPlaceholder::kInterstitialSeconds + 0.1f);
    ASSERT_TRUE(driver.Click(std::string(DesktopAdPlaceholder::kCloseButtonName)));
    Settle();
    EXPECT_FALSE(manager->IsCrossPromoShown());
    EXPECT_EQ(states, (std::vector<std::string>{"promo:showing", "promo:showing", "promo:shown", "promo:closed"}));
}

TEST_F(AdsDesktopTest, ShownBannerIsAStripOfTheBannerHeightAboveTheInset) {
    engine::Screen::SetResolution(1080, 1920);
    engine::Screen::SetDpi(480);
    engine::HeadlessBackend backend;
    // The bottom strip starts at its inset of 34. The top strip is 150 high and ends at the
    // screen's upper edge, so its lower edge is at 1920 - 150 = 1770. The second show moves the
    // banner without a HideBanner between them.
    for (const auto& [position, inset, bottomEdge] : std::vector<std::tuple<ZellBannerPosition, int, float>>{
             {ZellBannerPosition::bottom, 34, 34}, {ZellBannerPosition::top, 0, 1920 - 150}}) {
        manager->ShowBanner(position, "bottom", inset);
        Step();
        std::string stripPath(DesktopAdPlaceholder::kBannerName);
        stripPath += "/Strip";
        const auto* strip = engine::UiTestDriver::Find(stripPath);
        ASSERT_NE(strip, nullptr);
        // Corner 0 is the lower left, 1 the upper left and 2 the upper right, so the differences
        // below are the height and the width.
        const auto corners = strip->GetComponent<engine::RectTransform>()->GetWorldCorners();
        EXPECT_NEAR(corners[0].y, bottomEdge, 0.5f);
        EXPECT_NEAR(corners[1].y - corners[0].y, 150, 0.5f) << "50 points";
        EXPECT_NEAR(corners[2].x - corners[0].x, 1080, 0.5f);
    }
    manager->HideBanner();
    Step();
    // Hiding removes the object instead of switching it off; Find would still be compared with
    // null otherwise.
    EXPECT_EQ(engine::UiTestDriver::Find(DesktopAdPlaceholder::kBannerName), nullptr);
}

TEST_F(AdsDesktopTest, WritesPicturesOfThePlaceholdersOnAPhoneAndATablet) {
    struct Case {
        int width, height;
        bool rewarded;
        const char* file;
    };
    for (const Case& c : {Case{1080, 1920, false, "ads-interstitial-1080x1920.png"},
                          Case{1080, 1920, true, "ads-rewarded-1080x1920.png"},
                          Case{1536, 2048, false, "ads-interstitial-1536x2048.png"},
                          Case{1536, 2048, true, "ads-rewarded-1536x2048.png"}}) {
        SCOPED_TRACE(c.file);
        engine::Screen::SetResolution(c.width, c.height);
        engine::HeadlessBackend backend;
        // Only interstitials wait for the pace, and closing the first one starts it again before
        // the tablet case.
        if (!c.rewarded) PastThePace();
        ASSERT_TRUE(c.rewarded ? manager->ShowRewardedVideo("game_hint") : manager->ShowInterstitial("gamescreen"));
        Settle();
        backend.Run(60);
        Settle();
        // Drawing is switched on just before the picture is taken, and the one step after it
        // produces the frame that is saved.
        backend.EnableOffscreenRendering();
        backend.Step();
        const auto path = std::filesystem::path(DUEL_TEST_OUTPUT_DIR) / c.file;
        // A picture left by an earlier run would satisfy the exists check below, so it is removed
        // first.
        std::filesystem::remove(path);
        const auto saved = backend.SaveScreenshot(path);
        ASSERT_TRUE(saved) << saved.error().message;
        EXPECT_TRUE(std::filesystem::exists(path));
        auto* page = engine::UiTestDriver::Find(DesktopAdPlaceholder::kRootName);
        ASSERT_NE(page, nullptr);
        // Closed directly, without looking for the button. The settle then delivers closed, which
        // frees the slot for the next case.
        page->GetComponent<DesktopAdPlaceholder>()->Close();
        Settle();
    }
}

}  // namespace
}  // namespace wrappers
