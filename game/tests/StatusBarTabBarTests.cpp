/*
 * Checks which shows, hides and styles reach the device's status bar as windows, ads and themes
 * change, and which buttons the tab bar gets. The status bar tests open small generated windows
 * through a real windows manager, while a StatusBarController drives a recording fake whose call
 * list is then compared. The tab bar tests bind the daily challenge in one of three states through
 * an asset context and look at the list that TabBarHelper builds. That list is shared by all
 * callers, so it is cleared after each test. Some tests run TearDown and SetUp themselves to give
 * each case a fresh fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Resources.hpp"
#include "engine/ui/Image.hpp"
#include "game/ModulesImplementation/DailyChallenge/IDailyChallengeFacade.hpp"
#include "game/UI/StatusBarController.hpp"
#include "game/UI/TabBar/TabBarHelper.hpp"
#include "game/tests/KitFixture.hpp"
#include "modules/core/Contexts/AssetContext.hpp"
#include "modules/ui/Implementation/AbstractWindowController.hpp"
#include "modules/ui/Implementation/SceneSettings/RegisterWindow.hpp"
#include "modules/ui/Implementation/UiRoot.hpp"
#include "modules/ui/Implementation/WindowsManager.hpp"
#include "modules/uielements/Templates/UiElementsCompositeTemplates.hpp"
#include "modules/wrappers/Testing/FakeZellUtils.hpp"

namespace gametest {
namespace {

using Style = wrappers::StatusBarStyle;
using Tab = uielements::TabBarButtonType;

// The device's status bar as the utilities would set it: every show and hide is recorded.
class RecordingStatusBar final : public wrappers::testing::FakeZellUtils {
public:
    // Holds shows and hides only. The style is read through StatusBar(), which this class does not
    // override, so a change of style leaves no entry here.
    std::vector<std::string> calls;
    void ShowStatusBar() override { calls.push_back("show"); }
    void HideStatusBar() override { calls.push_back("hide"); }
};

// Adds nothing to the interface; it exists so that a test can own the events and raise ad states
// by hand.
class AdsEvents final : public wrappers::IAdsEvents {};

// Pages and a popup whose templates ask for a visible or a hidden bar of a given style.
template <int N>
class BarView final : public ui::AbstractWindowView {
protected:
    void OnUnsubscribe() override {}
};
// The number makes each window a type of its own, which is needed because windows are registered
// and opened by type. It also keeps the screen ids apart: BarWindow<2> answers "bar_window_2".
template <int N>
class BarWindow final : public ui::AbstractWindowController<BarView<N>> {
public:
    std::string ScreenId() const override { return "bar_window_" + std::to_string(N); }

protected:
    void OnSubscribe() override {}
};
using PageWithBar = BarWindow<0>;     // visible, the theme's style
using PageWithoutBar = BarWindow<1>;  // hidden
using PopupWithBar = BarWindow<2>;    // visible, light
using PageLight = BarWindow<3>;       // visible, light

template <int N>
void RegisterBarWindow(ui::UiSceneSettings& settings, bool visible, Style style) {
    // The flag and the style are captured by value, because the builder can run after this
    // function has returned.
    auto build = [visible, style] {
        auto* root = engine::GameObject::Create("BarWindow" + std::to_string(N));
        auto* rect = root->AddComponent<engine::RectTransform>();
        // Anchors from corner to corner stretch the window over its whole parent.
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        root->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.2f});
        auto* view = root->AddComponent<BarView<N>>();
        // The wishes for the bar are set while the object is built, so they are in place before
        // the controller of the window gets its view.
        view->SetIsStatusBar(visible);
        view->SetStatusBar(style);
        return root;
    };
    // Phone and tablet share one builder, so the result does not depend on the device type.
    ui::RegisterWindow<BarView<N>>(settings, {.phone = build, .tablet = build});
}

class StatusBarTest : public KitTest {
protected:
    // The base goes first because it provides the theme manager used below, and the windows are
    // registered before the root is created from the settings. utils and ads are not made here, so
    // a test that calls SetUp again keeps the old recorder unless it replaces it.
    void SetUp() override {
        KitTest::SetUp();
        RegisterBarWindow<0>(settings, true, Style::Default);
        RegisterBarWindow<1>(settings, false, Style::Default);
        RegisterBarWindow<2>(settings, true, Style::Light);
        RegisterBarWindow<3>(settings, true, Style::Light);
        // The member has the same name as the namespace. This works because a name in front of ::
        // is looked up among namespaces and types, not variables.
        ui = ui::UiRoot::Create({.settings = {&settings}});
        statusBar = std::make_unique<game::StatusBarController>(utils, ads, themeManager, themeManager->Catalog());
    }
    // The controller is dropped while the theme manager it was given is still in place; the base
    // is taken down after it.
    void TearDown() override {
        statusBar.reset();
        KitTest::TearDown();
    }
    // Half a second of engine time lets the opening finish before the test looks at the calls.
    // Back waits as long for the same reason.
    template <class W>
    void Open(bool popup) {
        ui.Manager()->Open<W>(popup);
        Advance(0.5f);
    }
    void Back() {
        ui.Manager()->Back(nullptr);
        Advance(0.5f);
    }

    ui::UiSceneSettings settings;
    ui::UiRoot ui;
    std::shared_ptr<RecordingStatusBar> utils = std::make_shared<RecordingStatusBar>();
    std::shared_ptr<AdsEvents> ads = std::make_shared<AdsEvents>();
    std::unique_ptr<game::StatusBarController> statusBar;
};

TEST_F(StatusBarTest, APageSetsTheBarAndAPopupKeepsThePagesBar) {
    // The first page that asks for a bar shows it, in the light theme's default style.
    Open<PageWithBar>(false);
    EXPECT_EQ(utils->calls, std::vector<std::string>{"show"});
    EXPECT_EQ(utils->StatusBar(), Style::Dark);
    // A page without a bar hides it.
    Open<PageWithoutBar>(false);
    EXPECT_EQ(utils->calls, (std::vector<std::string>{"show", "hide"}));
    // A popup that would show a light bar over it changes nothing, opened or closed.
    Open<PopupWithBar>(true);
    Back();
    EXPECT_EQ(utils->calls, (std::vector<std::string>{"show", "hide"}));
    // Dark is still the style of the first page, so the popup's Light was not applied even for a
    // moment that lasted.
    EXPECT_EQ(utils->StatusBar(), Style::Dark);
    EXPECT_FALSE(statusBar->IsStatusBar());
    // A page's own style wins over the theme's.
    Open<PageLight>(false);
    EXPECT_EQ(utils->calls, (std::vector<std::string>{"show", "hide", "show"}));
    EXPECT_EQ(utils->StatusBar(), Style::Light);
}

// Each case opens one page and then takes an ad through showing, shown and closed. With a bar the
// page gives "show", the ad a single "hide" for its first two states together, and the closing a
// second "show". Without a bar the closing adds nothing.
TEST_F(StatusBarTest, AFullScreenAdHidesTheBarWhileItShowsAndOnlyAPageWithABarGetsItBack) {
    struct Case {
        const char* name;
        bool pageWithBar;
        bool rewarded;
        std::vector<std::string> afterClose;
    };
    const Case cases[] = {
        {"interstitial over a page with a bar", true, false, {"show", "hide", "show"}},
        {"rewarded over a page with a bar", true, true, {"show", "hide", "show"}},
        {"interstitial over a page without one", false, false, {"hide"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already called SetUp, so that fixture is ended first, and its own
        // TearDown ends the last pass. The new recorder starts with an empty list, and the cleared
        // settings let SetUp register the windows again.
        TearDown();
        utils = std::make_shared<RecordingStatusBar>();
        settings = {};
        SetUp();
        if (c.pageWithBar) Open<PageWithBar>(false);
        else Open<PageWithoutBar>(false);
        // The reference matters: the states have to be raised on the event the controller listens
        // to, not on a copy of it.
        auto& event = c.rewarded ? ads->RewardedStateChanged : ads->InterstitialStateChanged;
        event.Raise(wrappers::AdState::showing);
        event.Raise(wrappers::AdState::shown);
        event.Raise(wrappers::AdState::closed);
        // A page without a bar was never shown one: its hide comes from the ad only.
        EXPECT_EQ(utils->calls, c.afterClose);
        EXPECT_EQ(statusBar->IsStatusBar(), c.pageWithBar);
    }
}

TEST_F(StatusBarTest, AThemeChangeRestylesADefaultPageButNotAPageWithItsOwnStyle) {
    Open<PageWithBar>(false);
    EXPECT_EQ(utils->StatusBar(), Style::Dark);
    // A page with Style::Default follows the theme: Dark under theme 0, Light under theme 1.
    themeManager->SetTheme(1);
    EXPECT_EQ(utils->StatusBar(), Style::Light);
    themeManager->SetTheme(0);
    EXPECT_EQ(utils->StatusBar(), Style::Dark);

    // The bar is already visible from the page before, so this page changes the style without a
    // second "show".
    Open<PageLight>(false);
    themeManager->SetTheme(1);
    EXPECT_EQ(utils->StatusBar(), Style::Light);
    // This is the telling step: under theme 0 a default page would go back to Dark, while this one
    // stays Light.
    themeManager->SetTheme(0);
    EXPECT_EQ(utils->StatusBar(), Style::Light);
    // Only the shows and hides of pages reach the device.
    EXPECT_EQ(utils->calls, std::vector<std::string>{"show"});
}

// ---- tab bar ----

class DailyChallengeSwitch final : public core::AssetContext {
public:
    // A null facade is allowed and means that nothing is bound, which is how the tests get a
    // container without the feature.
    explicit DailyChallengeSwitch(std::shared_ptr<game::IDailyChallengeFacade> facade) : facade_(std::move(facade)) {}

protected:
    void InitContainer() override {
        if (facade_) Bind<game::IDailyChallengeFacade>(facade_);
    }

private:
    std::shared_ptr<game::IDailyChallengeFacade> facade_;
};

// IsEnabled is the answer that counts here. The rest return null, None or false, and the out
// parameter is set to null so that a caller never reads an old provider.
class EnabledDailyChallenge final : public game::IDailyChallengeFacade {
public:
    bool IsEnabled() const override { return true; }
    game::ActiveOptions AwardsOption() const override { return game::ActiveOptions::None; }
    std::shared_ptr<game::DailyChallengeController> DailyChallengeController() const override { return nullptr; }
    std::shared_ptr<game::DailyChallengeAppStateSender> DailyChallengeAppStateSender() const override {
        return nullptr;
    }
    std::shared_ptr<game::DailyChallengeFeatureConfig> FeatureConfig() const override { return nullptr; }
    void OpenCalendar(game::ShowCalendarPlacement) override {}
    void OpenCalendar(game::ShowCalendarPlacement, core::DateTime) override {}
    bool OpenCalendar(int, int) override { return false; }
    bool TryCreatePopUpProvider(std::shared_ptr<game::IPopUpProvider>& provider) override {
        provider = nullptr;
        return false;
    }
    void ResetPopUpProvider() override {}
};

class ProjectContextOfTabs final : public core::ProjectContext {
protected:
    void InitContainer() override {}
};

class TabBarHelperTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        // The project context made by this template binds nothing, so a daily challenge facade can
        // come only from the context that Bind creates.
        engine::Resources::RegisterTemplate("ProjectContext", [] {
            auto* object = engine::GameObject::Create("ProjectContext");
            object->AddComponent<ProjectContextOfTabs>();
            return object;
        });
        uielements::UiElementsCompositeTemplates::Register();
    }
    // The button list is static and would otherwise carry over into the next test.
    void TearDown() override {
        context.reset();
        game::TabBarHelper::ClearButtons();
        KitTest::TearDown();
    }
    // The daily challenge: absent, bound but off, or on.
    enum class Feature { Absent, Off, On };
    // Absent leaves the pointer null, so no facade is bound, while Off binds one that is present
    // but not enabled. Both must lead to the same list, yet the helper meets them in different
    // ways.
    void Bind(Feature feature) {
        std::shared_ptr<game::IDailyChallengeFacade> facade;
        if (feature == Feature::Off) facade = std::make_shared<game::DummyDailyChallengeFacade>();
        if (feature == Feature::On) facade = std::make_shared<EnabledDailyChallenge>();
        context = core::AssetContext::Create<DailyChallengeSwitch>(facade);
        context->Initialize();
    }
    std::shared_ptr<DailyChallengeSwitch> context;
};

TEST_F(TabBarHelperTest, TheListHasMainTheDailyChallengeWhenOnAndTheMandatoryButtonOnce) {
    struct Case {
        const char* name;
        Feature feature;
        Tab mandatory;
        std::vector<Tab> expected;
    };
    // The order is Main, then the daily challenge if it is on, then the mandatory button unless it
    // is already there. Tab::Empty asks for no extra button. A mandatory daily challenge is added
    // even when the feature is off, and with the feature on it still appears once.
    const Case cases[] = {
        {"no feature", Feature::Absent, Tab::Empty, {Tab::Main}},
        {"feature off", Feature::Off, Tab::Empty, {Tab::Main}},
        {"feature on", Feature::On, Tab::Empty, {Tab::Main, Tab::DailyChallenge}},
        {"daily challenge asked, on", Feature::On, Tab::DailyChallenge, {Tab::Main, Tab::DailyChallenge}},
        {"daily challenge asked, off", Feature::Off, Tab::DailyChallenge, {Tab::Main, Tab::DailyChallenge}},
        {"me, on", Feature::On, Tab::Me, {Tab::Main, Tab::DailyChallenge, Tab::Me}},
        {"me, off", Feature::Off, Tab::Me, {Tab::Main, Tab::Me}},
        {"main asked", Feature::On, Tab::Main, {Tab::Main, Tab::DailyChallenge}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Bind(c.feature);
        // A list left from before is replaced, and the returned one is the shared list.
        game::TabBarHelper::AddMeButton(game::TabBarHelper::GetButtons());
        // Kept as a reference so that its address can be compared with that of the shared list.
        auto& list = game::TabBarHelper::CreateAllButtons(c.mandatory);
        EXPECT_EQ(list, c.expected);
        EXPECT_EQ(&list, &game::TabBarHelper::GetButtons());
    }
    // The last case left two buttons behind, so an empty result shows that the call really clears
    // them.
    EXPECT_TRUE(game::TabBarHelper::ClearInternalCache().empty());
}

TEST_F(TabBarHelperTest, TheBarAndItsBackgroundShowOnlyWithMoreThanOneButton) {
    auto* canvas = MakeCanvas();
    auto* bar = Make<uielements::TabBarController>(uielements::UiElementsCompositeTemplates::TabBar, canvas);
    auto* background = engine::GameObject::Create("SafeAreaBackground");
    // With the feature off the list holds Main alone, and one button is not enough to show the
    // bar.
    Bind(Feature::Off);
    game::TabBarHelper::ShowLogicTabBar(bar, Tab::Main, background);
    EXPECT_FALSE(bar->_contentParent->gameObject()->activeSelf());
    EXPECT_FALSE(background->activeSelf());

    TearDown();
    SetUp();
    canvas = MakeCanvas();
    bar = Make<uielements::TabBarController>(uielements::UiElementsCompositeTemplates::TabBar, canvas);
    background = engine::GameObject::Create("SafeAreaBackground");
    // Starting from inactive makes the check below prove that the helper switches the background
    // on, not just that it leaves it alone.
    background->SetActive(false);
    Bind(Feature::On);
    game::TabBarHelper::ShowLogicTabBar(bar, Tab::DailyChallenge, background);
    EXPECT_TRUE(bar->_contentParent->gameObject()->activeSelf());
    EXPECT_TRUE(background->activeSelf());
    ASSERT_EQ(bar->Buttons().size(), 2u);
    // The tab passed to the helper is also the one selected.
    EXPECT_EQ(bar->ActualButton()->Type, Tab::DailyChallenge);
    // No background given: only the bar follows.
    game::TabBarHelper::ShowLogicTabBar(bar, Tab::Main, {Tab::Main}, nullptr);
    // This overload takes the list from the caller. One button hides the bar even though the daily
    // challenge is still on.
    EXPECT_FALSE(bar->_contentParent->gameObject()->activeSelf());
}

}  // namespace
}  // namespace gametest
