// The map screen over the framework's windows, opened the way the banner opens it, on the event
// the loopback back-end serves: the first visit's tutorial, leaving by Back or the escape key,
// relayouts on rotation and the fade cover.
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Screen.hpp"
#include "engine/testing/UiTestDriver.hpp"
#include "engine/ui/EventSystem.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/events_core/Ui/Common/EventsUiHost.hpp"
#include "modules/events_core/Ui/Common/Popups/CommonFinishPopupVc.hpp"
#include "modules/events_core/Ui/Common/Templates/EventsCoreUiTemplates.hpp"
#include "modules/events_core/tests/support/EventsUiFakes.hpp"
#include "modules/events_core/tests/support/EventsUiWindowDoubles.hpp"
#include "modules/events_map/MapSimple/Ui/MapSimpleEventBanner.hpp"
#include "modules/events_map/MapSimple/Ui/MapSimpleEventScreen.hpp"
#include "modules/events_map/MapSimple/Ui/MapSimpleTemplates.hpp"
#include "modules/events_map/tests/MapServedFixture.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"
#include "modules/themes/ThemeManager.hpp"
#include "modules/themes/ThemesCatalogLoader.hpp"
#include "modules/ui/Implementation/SceneSettings/RegisterWindow.hpp"
#include "modules/ui/Implementation/UiRoot.hpp"
#include "modules/ui/Implementation/WindowsManager.hpp"
#include "modules/uielements/Templates/UiElementsTemplates.hpp"
#include "modules/uielements/tests/UiElementsTestSupport.hpp"

namespace events_map::maptest {
namespace {

using events_core::uitest::UiBasePage;
using events_core::uitest::UiFakeAdapter;
using events_core::uitest::UiFakeDesk;
using events_core::uitest::UiFixedDevice;
using events_core::uitest::UiListener;

// Puts the real map screen on a window manager with themes, texts and templates, while the game
// around it is played by fakes. A test calls Ready() for the served event, then Open() to show the
// screen, and moves time on with Seconds(), which also runs the main thread's queue. What the
// player would see is read from the manager through Top() and TopId(), and what was reported from
// the analytics capture. Controller, windows and settings are shared through the members, so the
// order of these calls matters.
class MapScreen : public MapServedBase {
protected:
    MapScreen() {
        // Set in the constructor because SetUp() begins with the base's own set-up, which must
        // already find these choices made.
        withUiDoubles = false;
        eventThemes = std::make_shared<events_core::SubControllerThemes>();
        eventThemes->Initialize();
    }
    void SetUp() override {
        MapServedBase::SetUp();
        // The screen state is static, so it is reset before the upright resolution is set, and
        // again in TearDown() so that a test ending turned does not affect the next.
        core::ScreenUtils::ResetForTests();
        engine::Screen::SetResolution(1080, 1920);
        auto catalog = themes::ThemesCatalogLoader::Load("themes/catalog.json");
        // A fatal failure in SetUp() keeps the test body from running, but TearDown() still runs
        // and has to cope with members that were never filled.
        ASSERT_TRUE(catalog) << catalog.error().message;
        themeManager = std::make_shared<themes::ThemeManager>();
        themeManager->Init(*catalog);
        themeManager->SetTheme(0);
        languages = std::make_shared<uielements::testing::MemoryLanguages>();
        languages->texts["en"] = {{"common_ok", "OK"}, {"common_loading", "Loading…"}};
        localization = std::make_unique<localization::LocalizationController>(languages);
        localization->Initialize();
        // All templates are registered before the root is created from the two settings objects.
        uielements::UiElementsTemplates::Register(sceneSettings);
        ui::RegisterWindow<UiBasePage>(sceneSettings, {.phone = UiBasePage::Build, .tablet = UiBasePage::Build});
        MapSimpleTemplates::Register(sceneSettings);
        eventsScene = std::make_shared<events_core::EventCoreSettingsSceneAsset>();
        events_core::EventsCoreUiTemplates::Register(*eventsScene);
        // The root is a local and ends with this method, while the manager is used by every test
        // afterwards. The fixture keeps only a plain pointer to it and does not own it.
        const ui::UiRoot root = ui::UiRoot::Create({.name = "Root",
                                                    .device = std::make_shared<UiFixedDevice>(),
                                                    .localization = std::make_shared<UiListener>(),
                                                    .settings = {&sceneSettings, eventsScene.get()}});
        windows = root.Manager();
        // The adapter is how the event module reaches the windows; with a null manager it cannot
        // open any, as the reward popup test shows.
        adapter->manager = windows;
        coreUi = std::make_shared<events_core::SubControllerUi>();
        coreUi->Initialize(eventsScene, std::make_shared<events_core::EventCoreSettingsUiAsset>(), adapter,
                           std::make_shared<UiFakeDesk>());
        coreTexts = std::make_shared<events_core::SubControllerLocalization>();
        coreTexts->Initialize();
        host->ui = coreUi;
        events_core::EventsUiHost::SetInstance(host);
        // Clicks need an event system, and one may already exist, so a second is not created
        // beside it.
        if (!engine::EventSystem::current())
            engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        // The base page opens first and gets half a second to finish showing, so tests start with
        // a settled window beneath the screen.
        windows->Open<UiBasePage>(false);
        Seconds(0.5f);
    }
    void TearDown() override {
        // The host is reached through a static instance, so it is withdrawn before the objects it
        // refers to are torn down.
        events_core::EventsUiHost::Reset();
        MapServedBase::TearDown();
        localization.reset();
        themeManager.reset();
        themes::ThemeManager::ResetStatic();
        // Handlers of the static theme event would outlive this test's windows and be called when
        // the next test sets its theme.
        themes::ThemeManager::OnThemeChanged().Clear();
        core::ScreenUtils::ResetForTests();
    }

    // The served event with its packages registered, on a controller made with the settings now set.
    std::shared_ptr<MapSimpleEvent> Ready() {
        // The restart makes a new controller, so settings must be changed before Ready(), and
        // events or references from an earlier call should not be used after it.
        Restart();
        const auto served = Served("events.json");
        if (served.empty()) return nullptr;
        controller->SetEvents(served);
        auto ev = Event(served[0].Meta.EventId);
        // Waits until the packages are registered and the full interface may be shown, since the
        // screen cannot be opened from a half-loaded event. A timeout gives null, which the
        // callers assert on.
        if (!ev || !RunUntil([&] { return ev->PackagesRegistrar().IsAllRegistered() && ev->IsCanShowFullUi(); }))
            return nullptr;
        return ev;
    }
    // Adds the flag to those already set. It works on the current controller's record, so it comes
    // after Ready(), and it keeps the tutorial from covering the screen in tests about something
    // else.
    void TutorialAlreadySeen() {
        auto& common = controller->CommonData();
        common.SetFlagsEnum(common.FlagsEnum() | MapSimpleCommonFlags::TutorialShown);
    }
    // The cast is to a reference, so a provider of another type throws here instead of giving a
    // null to be used later.
    SubControllerUi& Ui() { return dynamic_cast<SubControllerUi&>(*controller->ProviderUi()); }
    // Opens the screen by the module's own path and steps at most 60 frames, about a second,
    // stopping at the first one that shows it. Null means that opening was refused or that another
    // window was still on top at the end.
    MapSimpleEventScreenVc* Open(MapSimpleEvent& ev, bool fromWinScreen = false) {
        if (!Ui().TryOpenEventScreen(ev, fromWinScreen, fromWinScreen ? "g_win_screen" : "g_startscreen"))
            return nullptr;
        // Frame by frame, so that the caller's clock starts at the show.
        for (int i = 0; i < 60 && !Top<MapSimpleEventScreenVc>(); ++i) engine::Engine::Frame(1.0f / 60.0f);
        return Top<MapSimpleEventScreenVc>();
    }
    // Gives the top window only if it is fully counted as shown and of the asked type, so null
    // covers an empty stack, a window still opening and a different window alike.
    template <class T>
    T* Top() const {
        auto* top = windows->GetTop();
        return top && top->IsShown() ? dynamic_cast<T*>(top) : nullptr;
    }
    std::string TopId() const { return windows->GetTop() ? windows->GetTop()->ScreenId() : "none"; }
    // Advances in steps of a sixtieth and runs the queue after each, so results for the main
    // thread arrive between frames. The sum is a float: 0.2 seconds is 12 steps, or one more where
    // rounding leaves it just short, so tests should not rely on an exact frame count.
    void Seconds(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) {
            engine::Engine::Frame(1.0f / 60.0f);
            mainQueue->RunPending();
        }
    }
    // Joins type and action in the order sent, as in "ge_screen:back"; comparing the whole list
    // also catches an action reported twice.
    std::vector<std::string> ScreenActions() const {
        std::vector<std::string> actions;
        for (const auto& sent : analytics.capture->Named("lo_screen_action"))
            actions.push_back(sent.params.value("type", std::string()) + ":" +
                              sent.params.value("action", std::string()));
        return actions;
    }

    std::shared_ptr<themes::ThemeManager> themeManager;
    std::shared_ptr<uielements::testing::MemoryLanguages> languages;
    std::unique_ptr<localization::LocalizationController> localization;
    // The root is given this object's address, so it is a member and has to stay in place while
    // windows are used.
    ui::UiSceneSettings sceneSettings;
    std::shared_ptr<events_core::EventCoreSettingsSceneAsset> eventsScene;
    ui::WindowsManager* windows = nullptr;
    std::shared_ptr<UiFakeAdapter> adapter = std::make_shared<UiFakeAdapter>();
    std::shared_ptr<events_core::uitest::UiFakeHost> host = std::make_shared<events_core::uitest::UiFakeHost>();
};

TEST_F(MapScreen, TheFirstVisitOpensTheTutorialAFractionOfASecondAfterTheShowAndLaterVisitsNone) {
    auto ev = Ready();
    ASSERT_NE(ev, nullptr);
    auto* screen = Open(*ev);
    ASSERT_NE(screen, nullptr) << "top: " << TopId();
    EXPECT_TRUE(screen->IsWaitTutorial());
    // The checks bracket the delay: nothing after 0.2 seconds, the tutorial after 0.4. They hold
    // only because Open() returns at the show itself.
    Seconds(0.2f);
    EXPECT_EQ(TopId(), MapSimpleEventScreenVc::ScreenIdName) << "not yet";
    // The flag is not set by the visit but with the tutorial's opening, so leaving before it
    // appears does not use it up.
    EXPECT_FALSE(controller->CommonData().HasFlag(MapSimpleCommonFlags::TutorialShown));
    Seconds(0.2f);
    EXPECT_EQ(TopId(), "map_simple_tutorial");
    EXPECT_FALSE(screen->IsWaitTutorial());
    EXPECT_TRUE(controller->CommonData().HasFlag(MapSimpleCommonFlags::TutorialShown));

    // The flag is the module's, kept on disk: no later visit shows the tutorial again.
    windows->CloseAll();
    Seconds(0.5f);
    // Ready() makes a new controller that reads the record from disk, so the flag must be written
    // before it.
    Flush();
    ev = Ready();
    ASSERT_NE(ev, nullptr);
    EXPECT_TRUE(controller->CommonData().HasFlag(MapSimpleCommonFlags::TutorialShown));
    screen = Open(*ev);
    ASSERT_NE(screen, nullptr) << "top: " << TopId();
    EXPECT_FALSE(screen->IsWaitTutorial());
    // A full second is well past the point where the first visit's tutorial had opened.
    Seconds(1);
    EXPECT_EQ(TopId(), MapSimpleEventScreenVc::ScreenIdName);
}

TEST_F(MapScreen, BackAndTheEscapeKeyBothLeaveForWhereTheScreenWasOpenedFrom) {
    struct Case {
        const char* name;
        bool escape;
        bool fromWinScreen;
    };
    const Case cases[] = {{"Back from the menu", false, false},
                          {"escape from the menu", true, false},
                          {"Back from the win screen", false, true},
                          {"escape from the win screen", true, true}};
    auto ev = Ready();
    ASSERT_NE(ev, nullptr);
    // Otherwise the tutorial would be on top after half a second and take the key or the click
    // meant for the screen.
    TutorialAlreadySeen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reports and counters are cleared for each case, so the expected values are those of one
        // departure.
        analytics.capture->sent.clear();
        adapter->startScreens = adapter->winScreens = 0;
        auto* screen = Open(*ev, c.fromWinScreen);
        ASSERT_NE(screen, nullptr) << "top: " << TopId();
        Seconds(0.5f);
        if (c.escape) {
            // The key is only fed to the input here; the frame that follows is what lets the
            // interface act on it.
            engine::InputFeed::KeyDown(engine::Key::Escape);
            engine::Engine::Frame(1.0f / 60.0f);
        } else {
            ASSERT_TRUE(engine::UiTestDriver().Click(screen->_backButton->gameObject()));
        }
        EXPECT_EQ(ScreenActions(), std::vector<std::string>{"ge_screen:back"});
        // Exactly one of the two destinations is asked for, and once: the win screen if it was the
        // origin, the start screen otherwise.
        EXPECT_EQ(adapter->winScreens, c.fromWinScreen ? 1 : 0);
        EXPECT_EQ(adapter->startScreens, c.fromWinScreen ? 0 : 1);
        windows->CloseAll();
        Seconds(0.5f);
    }
}

TEST_F(MapScreen, RotationsWithinThreeFramesRelayoutTheMapAndTheTopCoverOnce) {
    auto ev = Ready();
    ASSERT_NE(ev, nullptr);
    TutorialAlreadySeen();
    auto* screen = Open(*ev);
    ASSERT_NE(screen, nullptr) << "top: " << TopId();
    Seconds(0.5f);
    // The cover has already been laid out by opening, so the later check compares with this count
    // and not with zero.
    const int covers = screen->_topCover->LayoutCount();
    // Three turns, one per frame, end on the sideways size. Each differs from the size before it,
    // so every frame sees a rotation.
    for (const auto& [width, height] : {std::pair{1920, 1080}, std::pair{1080, 1920}, std::pair{1920, 1080}}) {
        engine::Screen::SetResolution(width, height);
        engine::Engine::Frame(1.0f / 60.0f);
    }
    EXPECT_EQ(screen->RelayoutCount(), 0) << "not within the three frames";
    Seconds(0.2f);
    // The three turns share one relayout, done after they have stopped, instead of one for each.
    EXPECT_EQ(screen->RelayoutCount(), 1);
    EXPECT_EQ(screen->_topCover->LayoutCount(), covers + 1);
    // A single turn later relayouts once more.
    engine::Screen::SetResolution(1080, 1920);
    Seconds(0.2f);
    EXPECT_EQ(screen->RelayoutCount(), 2);
}

// A turned screen has little height: the header takes one row, the cover behind it follows, and
// the map starts right under it; turned back, the header has its two rows again.
TEST_F(MapScreen, TurnedTheHeaderTakesOneRowAndTheMapTheRest) {
    auto ev = Ready();
    ASSERT_NE(ev, nullptr);
    TutorialAlreadySeen();
    auto* screen = Open(*ev);
    ASSERT_NE(screen, nullptr) << "top: " << TopId();
    Seconds(0.5f);
    // Corners are converted to the window's own space, so elements under different parents can be
    // compared by height.
    auto* root = engine::RectTransform::Of(screen->transform());
    // Bottom and top of an element in the window's units.
    const auto span = [root](const engine::Component* part) {
        // The corners run from the bottom left to the top left first, so these two are enough for
        // the vertical span.
        const auto corners = engine::RectTransform::Of(part->transform())->GetWorldCorners();
        const float bottom = root->transform()->InverseTransformPoint(corners[0]).y;
        const float top = root->transform()->InverseTransformPoint(corners[1]).y;
        return std::pair{bottom, top};
    };
    auto* header = screen->_title->gameObject()->parent()->GetComponent<engine::RectTransform>();
    // Checks the joints between header, cover and map each time it is called, so all three
    // orientations are covered, and returns the two values that are compared between them.
    const auto measure = [&] {
        const auto [headerBottom, headerTop] = span(header);
        (void)headerTop;
        const auto [coverBottom, coverTop] = span(screen->_topCover->_coverRt.Get());
        const auto [mapBottom, mapTop] = span(screen->_mapArea.Get());
        EXPECT_NEAR(coverBottom, headerBottom, 1) << "the cover ends where the header does";
        EXPECT_NEAR(mapTop, headerBottom, 1) << "the map starts under the header";
        const auto [titleBottom, titleTop] = span(screen->_title.Get());
        const auto [timerBottom, timerTop] = span(screen->_timer->_timer.Get());
        // In the header's own units, which a turn leaves as they are.
        return std::tuple{header->rect().height, timerTop > titleBottom + 1};
    };
    const auto [upright, besideUpright] = measure();
    EXPECT_FALSE(besideUpright) << "upright, the countdown stands under the title";
    engine::Screen::SetResolution(1920, 1080);
    Seconds(0.2f);
    const auto [turned, besideTurned] = measure();
    EXPECT_TRUE(besideTurned) << "turned, the countdown stands beside the title";
    // A plain "less" would pass on a rounding difference, so the turned header must lose more than
    // a fifth of its height.
    EXPECT_LT(turned, upright * 0.8f) << "the header is " << turned << " high turned, " << upright << " upright";
    engine::Screen::SetResolution(1080, 1920);
    Seconds(0.2f);
    // Turning back has to restore the height almost exactly, so that repeated turns do not add up
    // to a drift.
    EXPECT_NEAR(std::get<0>(measure()), upright, 0.001f);
}

TEST_F(MapScreen, TheRewardPopupTellsItsCallerWhetherItOpened) {
    auto ev = Ready();
    ASSERT_NE(ev, nullptr);
    // Without the game's windows the framework cannot open it: the caller must not wait for its close.
    auto* manager = adapter->manager;
    // Taking the manager away makes the adapter unable to open windows. It is put back at once, as
    // the second call needs it.
    adapter->manager = nullptr;
    EXPECT_FALSE(Ui().OpenRewardPopup(*ev, "ge_screen", 2009u, {}, nullptr, nullptr, false, 0));
    adapter->manager = manager;
    // The same arguments now succeed, so the refusal above was due to the missing manager alone.
    EXPECT_TRUE(Ui().OpenRewardPopup(*ev, "ge_screen", 2009u, {}, nullptr, nullptr, false, 0));
    Seconds(0.2f);
    EXPECT_EQ(TopId(), "map_simple_reward");
}

// The finish popups' band spans the popup's content row in the event's own colours for the app's
// theme, over the template's.
TEST_F(MapScreen, TheFinishPopupsBandSpansItsRowInTheEventsColours) {
    struct Case {
        bool win;
        // By the file names below, 1 is the dark theme and 0 the light one.
        int theme;
        engine::Color top, bottom;  // as the served event's themes give them
        const char* file;
    };
    const Case cases[] = {
        {true, 1, engine::Color::Rgba(0x3F, 0x8A, 0x48), engine::Color::Rgba(0x17, 0x33, 0x1D),
         "map_finish_win_phone_dark"},
        {false, 1, engine::Color::Rgba(0x5B, 0x64, 0x72), engine::Color::Rgba(0x2D, 0x32, 0x3A),
         "map_finish_lose_phone_dark"},
        {true, 0, engine::Color::Rgba(0x6D, 0xBA, 0x62), engine::Color::Rgba(0x2E, 0x6B, 0x3A),
         "map_finish_win_phone_light"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The theme is set before Ready(), so the event and its popup are built under it.
        themeManager->SetTheme(c.theme);
        auto ev = Ready();
        ASSERT_NE(ev, nullptr);
        engine::HeadlessBackend backend;
        ASSERT_TRUE(Ui().ShowFinishPopup(*ev, c.win, "g_startscreen", {}, {}, false));
        Seconds(0.5f);
        auto* popup = Top<events_core::CommonFinishPopupVc>();
        ASSERT_NE(popup, nullptr);
        auto* content = popup->gameObject()->GetComponentInChildren<MapFinishPopupContentBase>();
        ASSERT_NE(content, nullptr);
        const uielements::UIGradient* band = content->_gradient.Get();
        ASSERT_NE(band, nullptr);
        EXPECT_TRUE(band->enabled());
        // The band fills the popup's content row, where a player sees its colours.
        const engine::Rect row = engine::RectTransform::Of(content->transform()->parent())->rect();
        const engine::Rect art = engine::RectTransform::Of(band->transform())->rect();
        // Guards the next check: a row that collapsed to no width would match a band that did the
        // same.
        EXPECT_GT(row.width, 100);
        EXPECT_NEAR(art.width, row.width, 1);
        EXPECT_NEAR(art.height, content->_height, 1);
        // A step of an eight-bit channel is 1/255, about 0.004, so a tolerance of 0.01 lets two
        // steps pass (0.0078) but not three (0.0118).
        const auto near = [](engine::Color a, engine::Color b) {
            return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f && std::abs(a.b - b.b) < 0.01f &&
                   std::abs(a.a - b.a) < 0.01f;
        };
        EXPECT_TRUE(near(band->m_color1, c.top))
            << band->m_color1.r << " " << band->m_color1.g << " " << band->m_color1.b;
        EXPECT_TRUE(near(band->m_color2, c.bottom))
            << band->m_color2.r << " " << band->m_color2.g << " " << band->m_color2.b;
        // The picture is taken only after the checks and is not compared with anything; the test
        // fails only if it cannot be saved.
        backend.EnableOffscreenRendering();
        backend.Step(0.01f);
        auto saved =
            backend.SaveScreenshot(std::filesystem::path(EVENTS_MAP_TEST_OUTPUT) / (std::string(c.file) + ".png"));
        ASSERT_TRUE(saved) << saved.error().message;
        // The popup is closed and given time to go, so the next case does not find it on top.
        windows->Back(nullptr);
        Seconds(0.5f);
    }
}

TEST_F(MapScreen, TheOpenFadeCoversTheScreenOnlyWhereTheSettingsAskForIt) {
    for (const bool fade : {true, false}) {
        SCOPED_TRACE(fade ? "with the fade" : "without the fade");
        windows->CloseAll();
        Seconds(0.5f);
        // Set before Ready(), because a controller already made would keep the former choice.
        mapSettings.Data["UseOpenFade"] = fade;
        auto ev = Ready();
        ASSERT_NE(ev, nullptr);
        TutorialAlreadySeen();
        // Held as a Ref and not as a plain pointer, since the window may be destroyed on closing
        // and is still asked about afterwards; the Ref then tests false.
        engine::Ref<MapSimpleEventScreenVc> screen(Open(*ev));
        ASSERT_TRUE(screen) << "top: " << TopId();
        EXPECT_EQ(screen->Settings().WithFade, fade);
        engine::Ref<MapEventScreenFader> fader = screen->_fader;
        ASSERT_TRUE(fader);
        // Looked at before any more time passes, as the cover is already gone half a second later.
        EXPECT_EQ(fader->IsCoverActive(), fade) << "the cover fades out from the show";
        Seconds(0.5f);
        EXPECT_FALSE(fader->IsCoverActive());

        const auto type = ui::WindowTypes::Register<MapSimpleEventScreenVc>();
        ASSERT_TRUE(windows->Close(type, false));
        // One frame tells the two apart: with the fade the window must still be up under the
        // returning cover, without it the window is already hidden.
        engine::Engine::Frame(1.0f / 60.0f);
        // The window's view stays up until its hiding completes.
        const auto up = [&] { return screen && screen->gameObject()->activeInHierarchy(); };
        EXPECT_EQ(up(), fade) << "the fade in before hiding, or hidden at once";
        // The fader is only checked in the case with the fade, since otherwise it may have gone
        // with the window.
        if (fade) { EXPECT_TRUE(fader && fader->IsCoverActive()); }
        Seconds(0.5f);
        // Either way the window has to be down in the end, so a fade that never finished its
        // hiding would fail here.
        EXPECT_FALSE(up());
    }
}

}  // namespace
}  // namespace events_map::maptest
