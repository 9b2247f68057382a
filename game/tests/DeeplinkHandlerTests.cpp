/*
 * Checks when a pending native link is kept, dropped or offered to the registered features. Stubs
 * stand in for the native link store, the AB controller and the ads, and their public fields let a
 * test set the conditions and count the calls. SetUp builds the handler with a declining feature
 * ahead of a taking one; EnterWorld then loads a scene, opens the main menu and binds the
 * services. Links arrive through Offer or through a focus event. An AB controller that is absent
 * or not ready leaves the link pending, while a wrong scene, a full-screen ad, a popup or a
 * malformed link uses it up without reaching a feature.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/ui/EventSystem.hpp"
#include "game/Deeplinks/DeeplinkHandler.hpp"
#include "game/UI/Windows/PopUps/CommonPopups.hpp"
#include "game/tests/CommandsFixture.hpp"
#include "modules/core/Contexts/AssetContext.hpp"
#include "modules/wrappers/StaticUtils/ZellStaticUtils.hpp"

namespace gametest {
namespace {

// The native side's pending link, and how often it was read and reset.
class PendingLinkUtils final : public wrappers::IZellStaticUtils {
public:
    std::string pending;
    int reads = 0;
    int resets = 0;

    bool IsDarkMode() override { return false; }
    float GetDeviceScale() override { return 1; }
    std::string GetLaunchParametersJson() override { return "{}"; }
    // Reading leaves the link in place, so a consumed link shows up only through ResetDeeplink,
    // which clears it. Separate counters let a test tell "never looked at" from "looked at and
    // kept".
    std::string GetDeeplink() override {
        ++reads;
        return pending;
    }
    void ResetDeeplink() override {
        ++resets;
        pending.clear();
    }
    bool IsDebugBuild() override { return false; }
    bool IsDebugModuleApi() override { return false; }
};

// Only readiness varies. The group queries report no group whatever the test name.
class SwitchableAbController final : public wrappers::IZellAbController {
public:
    bool ready = true;

    bool IsInitialized() const override { return ready; }
    void Initialize() override {}
    std::optional<std::string> GetGroup(std::string_view) const override { return std::nullopt; }
    std::vector<std::string> ActualGroups() const override { return {}; }
    wrappers::ZellAbGroups TestsAndGroups() const override { return {}; }
    bool TryGetGroup(std::string_view, std::optional<std::string>& group) const override {
        // The output is emptied before returning false, so a caller's earlier value cannot be
        // mistaken for a group.
        group.reset();
        return false;
    }
};

// Which full-screen ad is on screen.
class ShowingAds final : public wrappers::IAdsManager {
public:
    bool interstitial = false;
    bool rewarded = false;

    bool IsInterstitialShown() const override { return interstitial; }
    bool IsRewardedShown() const override { return rewarded; }
    // Constantly true, so the tests in which a link passes also show that a visible banner does
    // not block it; only the two full-screen kinds do.
    bool IsBannerShown() const override { return true; }
    bool IsCrossPromoShown() const override { return false; }
    void ShowInterstitial(std::string_view, wrappers::AdStateEventHandler) override {}
    void ShowRewardedVideo(std::string_view, wrappers::AdStateEventHandler) override {}
    void ShowCrossPromo(wrappers::CrossPromoEventHandler) override {}
    void SetSafeAreaBannerEnabled(bool) override {}
};

// Notes each link before answering, so even a feature that declines leaves proof that it was
// asked, and with which text.
class RecordingFeature final : public game::IDeeplinkController {
public:
    explicit RecordingFeature(bool takes) : takes_(takes) {}
    std::vector<std::string> offered;
    bool TryOpenDeeplink(const std::string& deeplink) override {
        offered.push_back(deeplink);
        return takes_;
    }

private:
    bool takes_;
};

// A stand-in main menu: only its screen id matters to the links.
class MainScreenView final : public ui::AbstractWindowView {
protected:
    void OnUnsubscribe() override {}
};
class MainScreenController final : public ui::AbstractWindowController<MainScreenView> {
public:
    std::string ScreenId() const override { return "main_screen"; }

protected:
    void OnSubscribe() override {}
};

// Supplies the services the handler looks up. The constructor only stores them; a null manager or
// AB controller is left unbound, which is how a test gets the "no controller" case.
class LinkServices final : public core::AssetContext {
public:
    LinkServices(ui::WindowsManager* manager, std::shared_ptr<SwitchableAbController> ab,
                 std::shared_ptr<ShowingAds> ads)
        : manager_(manager), ab_(std::move(ab)), ads_(std::move(ads)) {}

protected:
    void InitContainer() override {
        // Sharing ownership with an empty shared_ptr makes a pointer that never deletes the
        // manager. The window world still owns it and must outlive its use through this binding.
        if (manager_) Bind<ui::WindowsManager>(std::shared_ptr<ui::WindowsManager>(std::shared_ptr<void>(), manager_));
        if (ab_) Bind<wrappers::IZellAbController>(ab_);
        Bind<wrappers::IAdsManager>(ads_);
    }

private:
    ui::WindowsManager* manager_;
    std::shared_ptr<SwitchableAbController> ab_;
    std::shared_ptr<ShowingAds> ads_;
};

class Deeplinks : public CommandsTest {
protected:
    // The declining feature is added first, so a link can reach the taking one only if a refusal
    // passes it on.
    void SetUp() override {
        CommandsTest::SetUp();
        wrappers::ZellStaticUtils::SetImplementation(utils);
        for (const char* name : {"Menu", "Game"}) engine::SceneManager::Register(name, [] {});
        handler = std::make_shared<game::DeeplinkHandler>(app);
        handler->Initialize();
        handler->AddFeature(declining);
        handler->AddFeature(taking);
    }
    // The handler and services are released before the base fixture takes down the app and windows
    // they were built on. The static implementation is cleared so that later tests do not reach
    // this fixture's stub.
    void TearDown() override {
        handler.reset();
        services.reset();
        wrappers::ZellStaticUtils::SetImplementation(nullptr);
        CommandsTest::TearDown();
    }

    // The scene, then the menu's world in it with the main menu on top.
    void EnterWorld(const char* scene, bool bindAb = true) {
        engine::SceneManager::LoadScene(scene);
        engine::Engine::Frame(1.0f / 60);
        // A failed ASSERT in a helper leaves only the helper: the test body would carry on with
        // services still null.
        ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), scene);
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        ui::RegisterWindow<MainScreenView>(settings,
                                           {.phone = [] { return StandInWindow<MainScreenView>("MainScreen"); },
                                            .tablet = [] { return StandInWindow<MainScreenView>("MainScreen"); }});
        OpenWorld(false);
        Manager()->Open<MainScreenController>(false);
        Settle();
        // Built last because it takes the raw manager pointer, which has to exist by then. Passing
        // null for the AB controller leaves it unbound.
        services = core::AssetContext::Create<LinkServices>(Manager(), bindAb ? ab : nullptr, ads);
        services->Initialize();
    }
    // Replaces whatever link was pending and asks the handler directly, without a focus event.
    // False can mean kept, dropped or declined by every feature, so tests also look at the pending
    // text and the offered lists.
    bool Offer(std::string link) {
        utils->pending = std::move(link);
        return handler->TryOpenScreenFromNativeDeeplink();
    }

    // GoogleTest creates a new fixture object for each test, so these stubs start with zero
    // counters and empty lists every time.
    std::shared_ptr<PendingLinkUtils> utils = std::make_shared<PendingLinkUtils>();
    std::shared_ptr<SwitchableAbController> ab = std::make_shared<SwitchableAbController>();
    std::shared_ptr<ShowingAds> ads = std::make_shared<ShowingAds>();
    std::shared_ptr<RecordingFeature> declining = std::make_shared<RecordingFeature>(false);
    std::shared_ptr<RecordingFeature> taking = std::make_shared<RecordingFeature>(true);
    std::shared_ptr<game::DeeplinkHandler> handler;
    std::shared_ptr<LinkServices> services;
};

TEST_F(Deeplinks, APassingLinkReachesTheFeaturesInOrderUnchangedAndIsConsumed) {
    EnterWorld("Menu");
    ASSERT_EQ(Top()->ScreenId(), "main_screen");
    // The query, percent escapes and fragment are there to be compared byte for byte: decoding
    // %C3%A9 or cutting at '#' would fail the checks below.
    const std::string link = "app://tournaments/open?id=7&name=%C3%A9t%C3%A9#top";
    EXPECT_TRUE(Offer(link));
    EXPECT_EQ(declining->offered, std::vector<std::string>{link});
    EXPECT_EQ(taking->offered, std::vector<std::string>{link});
    EXPECT_EQ(utils->resets, 1);
    EXPECT_TRUE(utils->pending.empty());
    // Consumed: the next attempt finds nothing.
    EXPECT_FALSE(handler->TryOpenScreenFromNativeDeeplink());
    EXPECT_EQ(taking->offered.size(), 1u);

    // The first feature that takes it ends the walk; with none taking it the answer is false.
    ASSERT_TRUE(handler->RemoveFeature(taking));
    // Removing a feature that is no longer registered returns false and changes nothing else.
    EXPECT_FALSE(handler->RemoveFeature(taking));
    EXPECT_FALSE(Offer(link));
    // One offer from the first link plus one from this call; the empty attempt in between added
    // none.
    EXPECT_EQ(declining->offered.size(), 2u);
}

TEST_F(Deeplinks, AFocusGainTriesThePendingLinkAndALossDoesNothing) {
    EnterWorld("Menu");
    utils->pending = "app://events/1";
    // A focus loss must not even read the native link, hence zero reads and not merely zero
    // offers.
    app->EngineFocusChanged.Raise(false);
    EXPECT_EQ(utils->reads, 0);
    app->EngineFocusChanged.Raise(true);
    EXPECT_EQ(taking->offered, std::vector<std::string>{"app://events/1"});
}

TEST_F(Deeplinks, BeforeTheAbControllerIsReadyTheLinkStaysPending) {
    EnterWorld("Menu");
    ab->ready = false;
    EXPECT_FALSE(Offer("app://events/2"));
    // Neither counter can go below zero, so a sum of 0 proves that the link was neither read nor
    // reset.
    EXPECT_EQ(utils->reads + utils->resets, 0);
    EXPECT_EQ(utils->pending, "app://events/2");
    EXPECT_TRUE(taking->offered.empty());

    ab->ready = true;
    // The link was not set again: this focus gain finds the one kept by the refused attempt.
    app->EngineFocusChanged.Raise(true);
    EXPECT_EQ(taking->offered, std::vector<std::string>{"app://events/2"});
}

TEST_F(Deeplinks, WithNoAbControllerBoundTheLinkStaysPending) {
    EnterWorld("Menu", false);
    EXPECT_FALSE(Offer("app://events/3"));
    EXPECT_EQ(utils->pending, "app://events/3");
}

TEST_F(Deeplinks, OutsideTheMenuSceneTheLinkIsConsumedAndDropped) {
    EnterWorld("Game");
    // The main menu is on top here as well, so the scene name is the only thing that differs from
    // a passing case.
    ASSERT_EQ(Top()->ScreenId(), "main_screen");
    EXPECT_FALSE(Offer("app://tournaments"));
    EXPECT_TRUE(utils->pending.empty());
    EXPECT_EQ(utils->resets, 1);
    EXPECT_TRUE(declining->offered.empty());
    EXPECT_TRUE(taking->offered.empty());
}

TEST_F(Deeplinks, WhileAFullScreenAdPlaysTheLinkIsConsumedAndDropped) {
    EnterWorld("Menu");
    for (bool interstitial : {true, false}) {
        SCOPED_TRACE(interstitial ? "interstitial" : "rewarded");
        // Exactly one flag is on in each pass, so each kind of ad has to block by itself. Offer
        // sets the link afresh because the previous pass consumed it.
        ads->interstitial = interstitial;
        ads->rewarded = !interstitial;
        EXPECT_FALSE(Offer("app://events/4"));
        EXPECT_TRUE(utils->pending.empty());
        EXPECT_TRUE(taking->offered.empty());
    }
    // The last pass already left interstitial false, so clearing this flag ends both ads. The same
    // link then passes, which shows that the ads were the cause.
    ads->rewarded = false;
    EXPECT_TRUE(Offer("app://events/4"));
}

TEST_F(Deeplinks, OverAPopupTheLinkIsConsumedAndDropped) {
    EnterWorld("Menu");
    game::CommonPopups popups;
    ASSERT_TRUE(popups.OpenAreYouSurePopup([] {}, nullptr));
    Settle();
    // The result is an optional reason: text names the obstacle, and nullopt, as after the popup
    // closes, means a link may open.
    EXPECT_EQ(game::DeeplinkHandler::CanOpenDeepLinkOnMainScene(),
              "Window Manager top screen is 'are_you_sure_popup', while expected main_screen");
    EXPECT_FALSE(Offer("app://tournaments"));
    EXPECT_TRUE(utils->pending.empty());
    EXPECT_TRUE(taking->offered.empty());

    Manager()->Back(nullptr);
    Settle();
    EXPECT_EQ(game::DeeplinkHandler::CanOpenDeepLinkOnMainScene(), std::nullopt);
}

// EnterWorld is left out on purpose: without it LinkServices is never created, so no manager gets
// bound.
TEST_F(Deeplinks, WithoutAWindowsManagerTheMainSceneCannotTakeALink) {
    EXPECT_EQ(game::DeeplinkHandler::CanOpenDeepLinkOnMainScene(), "Window Manager is null");
}

TEST_F(Deeplinks, HostileLinksAreConsumedAndNeverReachAFeature) {
    EnterWorld("Menu");
    const std::string longest = "app://x/" + std::string(game::DeeplinkHandler::MaxDeeplinkBytes - 8, 'a');
    struct Case {
        const char* name;
        std::string link;
        bool passes;
    };
    // The accepted non-ASCII case holds sequences of 2, 3 and 4 bytes. Among the refused, C0 AF
    // spells '/' (0x2F) in two bytes, ED A0 80 is U+D800 and F4 90 80 80 is U+110000. C2 85 is
    // well-formed UTF-8 but encodes the control character U+0085. The NUL case passes its length,
    // 8 + 1 + 1 = 10, because a plain literal would end at the NUL and become an ordinary link.
    const std::vector<Case> cases = {
        {"exactly the longest", longest, true},
        {"one byte too long", longest + "a", false},
        {"huge", std::string(1 << 20, 'a'), false},
        {"non-ASCII letters", "app://e/\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", true},
        {"lone continuation byte", "app://e/\x80", false},
        {"truncated sequence", "app://e/\xE2\x82", false},
        {"overlong slash", "app://e/\xC0\xAF", false},
        {"surrogate", "app://e/\xED\xA0\x80", false},
        {"past the last code point", "app://e/\xF4\x90\x80\x80", false},
        {"invalid lead byte", "app://e/\xFF", false},
        {"NUL inside", std::string("app://e/\0x", 10), false},
        {"newline", "app://e/\nSet-Cookie", false},
        {"tab", "app://e/\t", false},
        {"escape", "app://e/\x1B[2J", false},
        {"delete", "app://e/\x7F", false},
        {"C1 control", "app://e/\xC2\x85", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        taking->offered.clear();
        declining->offered.clear();
        // The counter runs on across cases, so each one is measured against its value beforehand,
        // while the offered lists are simply cleared.
        const int resets = utils->resets;
        EXPECT_EQ(game::DeeplinkHandler::IsAcceptable(c.link), c.passes);
        // Offer takes its own copy, so c.link is still whole for the comparison below. The
        // predicate and the full path must agree on each case.
        EXPECT_EQ(Offer(c.link), c.passes);
        EXPECT_EQ(utils->resets, resets + 1) << "consumed either way";
        EXPECT_EQ(declining->offered.size(), c.passes ? 1u : 0u);
        if (c.passes) EXPECT_EQ(taking->offered, std::vector<std::string>{c.link});
        else EXPECT_TRUE(taking->offered.empty());
    }
}

}  // namespace
}  // namespace gametest
