/*
 * Exercises controllerUi against the fixture's window stack: alerts, the loading screen, template
 * lookup and the settings it passes on. A test shows a window, lets the stack finish with Settle,
 * acts through the driver's clicks or Back key, and then checks the top window, the callbacks and
 * the captured analytics events. Captured events add up until the fixture is rebuilt, so loops
 * that expect exactly one event run TearDown and SetUp themselves in each round.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/events_core/tests/EventsUiWindowsFixture.hpp"

namespace events_core {
namespace {

using namespace uitest;

class UiSubController : public EventsUiWindowsFixture {
protected:
    uielements::ZellPopupView* AlertView() const { return windows->GetView<uielements::ZellPopupView>(); }
    // Looks at the top window only, so an alert covered by another window counts as not open. With
    // nothing on the stack the cast gives null and the answer is false.
    bool AlertOpen() const { return dynamic_cast<uielements::ZellPopupController*>(windows->GetTop()) != nullptr; }
};

TEST_F(UiSubController, TheThreeAlertsShowTheirTextsButtonsAndScreens) {
    struct Case {
        EventsAlertPopupType type;
        const char* title;
        // The popup's own id and its name in analytics are separate strings: the first alert is
        // "smth_wrong_popup" on the stack but "g_event_smth_wrong" in the events.
        const char* screenId;
        // Only the SomethingWrong alert has a second button; for the other two Button2Data must be
        // empty.
        bool contactUs;
        const char* analyticsScreen;
    };
    const Case cases[] = {
        {EventsAlertPopupType::SomethingWrong, "Something went wrong", "smth_wrong_popup", true, "g_event_smth_wrong"},
        {EventsAlertPopupType::NoInternet, "No internet connection", "no_internet_popup", false,
         "g_event_no_connection"},
        {EventsAlertPopupType::NoDiskSpace, "Not enough storage", "storage_full_popup", false, "g_event_full_storage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screenId);
        // Rebuilds the fixture so that the capture starts empty. Otherwise the second case would
        // find two lo_screen events where the check expects one.
        TearDown();
        SetUp();
        int ok = 0;
        // The placement and the segment 3 are passed in here to be found again in the lo_screen
        // event. The final true is useBack, which makes the alert leave the stack after a click.
        ASSERT_TRUE(controllerUi->ShowAlertPopup(
            c.type, [&] { ++ok; }, nullptr, std::string("g_startscreen"), Meta(), 3, std::nullopt, false, 0, true));
        Settle();
        auto* popup = Window<uielements::ZellPopupController>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->ScreenId(), c.screenId);
        EXPECT_EQ(AlertView()->Title->text(), c.title);
        EXPECT_EQ(AlertView()->Button1Text()->text(), "OK");
        EXPECT_EQ(popup->Data()->Button2Data.has_value(), c.contactUs);
        if (c.contactUs) { EXPECT_EQ(AlertView()->Button2Text()->text(), "Contact us"); }
        // Showing the alert sends one lo_screen event and no lo_screen_action; the action is
        // reported only once a button is used.
        const auto screens = Sent("lo_screen");
        ASSERT_EQ(screens.size(), 1u);
        EXPECT_EQ(screens[0].params["type"], c.analyticsScreen);
        EXPECT_EQ(screens[0].params["placement"], "g_startscreen");
        EXPECT_EQ(screens[0].params["segment_id"], 3);
        EXPECT_TRUE(Sent("lo_screen_action").empty());

        // OK reports, runs the callback, then goes back one window.
        ASSERT_TRUE(driver.Click(AlertView()->_button1->gameObject()));
        Settle();
        EXPECT_EQ(ok, 1);
        EXPECT_FALSE(AlertOpen());
        const auto actions = Sent("lo_screen_action");
        ASSERT_EQ(actions.size(), 1u);
        EXPECT_EQ(actions[0].params["type"], c.analyticsScreen);
        EXPECT_EQ(actions[0].params["action"], "ok");
    }
}

TEST_F(UiSubController, TheBackKeyActsAsOkAndWithoutBackTheAlertStays) {
    int ok = 0;
    ASSERT_TRUE(controllerUi->ShowAlertPopup(
        EventsAlertPopupType::NoInternet, [&] { ++ok; }, nullptr, std::nullopt, Meta(), 0, std::nullopt, false, 0,
        true));
    Settle();
    // No button is clicked, yet the OK callback runs and the alert closes, so leaving with the
    // Back key cannot skip the caller's action.
    driver.Back();
    Settle();
    EXPECT_EQ(ok, 1);
    EXPECT_FALSE(AlertOpen());

    // Without useBack the button only runs its action: the opener's action leaves the screen.
    ASSERT_TRUE(controllerUi->ShowAlertPopup(
        EventsAlertPopupType::NoDiskSpace, [&] { ++ok; }, nullptr, std::nullopt, Meta(), 0, std::nullopt, false, 0,
        false));
    Settle();
    ASSERT_TRUE(driver.Click(AlertView()->_button1->gameObject()));
    Settle();
    // The counter goes from 1 to 2, so the click ran its action once even though the alert stays
    // open.
    EXPECT_EQ(ok, 2);
    EXPECT_TRUE(AlertOpen());
}

// The two rounds differ only in whether the desk is ready. The report, the callback and the
// closing of the alert must be the same in both.
TEST_F(UiSubController, ContactUsReportsCallsBackOpensTheDeskAndSurvivesAnUninitializedDesk) {
    for (const bool initialized : {true, false}) {
        SCOPED_TRACE(initialized ? "desk ready" : "desk not initialized");
        TearDown();
        SetUp();
        desk->initialized = initialized;
        std::vector<std::string> order;
        auto actions = analytics->capture;
        // The callback notes how many lo_screen_action events exist at the moment it runs.
        // "callback after 1" therefore proves that the click is reported before the caller's code
        // runs; the reverse order would give "callback after 0".
        ASSERT_TRUE(controllerUi->ShowAlertPopup(
            EventsAlertPopupType::SomethingWrong, nullptr,
            [&] { order.push_back("callback after " + std::to_string(actions->Named("lo_screen_action").size())); },
            std::nullopt, Meta(), 0, std::nullopt, false, 0, true));
        Settle();
        ASSERT_TRUE(driver.Click(AlertView()->_button2->gameObject()));
        Settle();
        EXPECT_EQ(order, std::vector<std::string>{"callback after 1"});
        const auto sent = Sent("lo_screen_action");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].params["type"], "g_event_smth_wrong");
        EXPECT_EQ(sent[0].params["action"], "contact_us");
        EXPECT_FALSE(AlertOpen()) << "the click still goes back";
        const auto handled = Sent("game_handled_exception");
        // A ready desk gets one ticket and nothing is logged. A desk that is not ready gets no
        // ticket, and the failure shows up as one game_handled_exception event instead of stopping
        // the click.
        if (initialized) {
            EXPECT_EQ(desk->tickets, std::vector<std::int32_t>{0});
            EXPECT_TRUE(handled.empty());
        } else {
            EXPECT_TRUE(desk->tickets.empty());
            ASSERT_EQ(handled.size(), 1u);
            EXPECT_EQ(handled[0].params["module"], "events.core");
            EXPECT_EQ(handled[0].params["source"], "contact_us");
            EXPECT_EQ(handled[0].params["reason"], "no_data");
            EXPECT_EQ(handled[0].params["message"], "support desk is not initialized");
        }
    }
}

TEST_F(UiSubController, AlertsThatCannotOpenReportNothing) {
    // Runs while the window manager is still in place, so the refusal comes from the type 7, which
    // has no alert, and not from a missing manager.
    EXPECT_FALSE(controllerUi->ShowAlertPopup(static_cast<EventsAlertPopupType>(7), nullptr, nullptr, std::nullopt,
                                              Meta(), 0, std::nullopt, false, 0, true));
    // From here on controllerUi has no window manager to work with, and each show or close call
    // has to answer false without sending analytics.
    adapter->manager = nullptr;
    EXPECT_FALSE(controllerUi->ShowAlertPopup(EventsAlertPopupType::NoInternet, nullptr, nullptr, std::nullopt, Meta(),
                                              0, std::nullopt, false, 0, true));
    EXPECT_FALSE(controllerUi->ShowLoadingScreen(nullptr, Meta()));
    EXPECT_FALSE(controllerUi->CloseLoadingScreen());
    EXPECT_FALSE(controllerUi->OpenCommonFinish({}, true));
    EXPECT_FALSE(controllerUi->CloseCommonTutorial());
    Settle();
    // Still works without the adapter's manager, because AlertOpen reads the fixture's own windows
    // pointer.
    EXPECT_FALSE(AlertOpen());
    EXPECT_TRUE(analytics->capture->sent.empty());
}

TEST_F(UiSubController, TheLoadingScreenRunsEveryClosingActionOnceAndReportsEachShow) {
    EXPECT_FALSE(controllerUi->CloseLoadingScreen()) << "none is open";
    // The actions add different amounts, so the sum tells which of them ran. After two shows and
    // one close, 11 is 1 + 10; a lost action would leave 1 or 10, and a repeated one would give 12
    // or 21.
    int closed = 0;
    ASSERT_TRUE(controllerUi->ShowLoadingScreen([&] { ++closed; }, Meta()));
    Settle();
    ASSERT_TRUE(windows->IsOpened<uielements::LoadingScreen>());
    // A second show while it is on top keeps the action that the stack would drop.
    ASSERT_TRUE(controllerUi->ShowLoadingScreen([&] { closed += 10; }, Meta()));
    // Both shows are reported, although the second finds the loading screen already on top and
    // only adds its closing action to that window.
    EXPECT_EQ(Sent("lo_show_loading").size(), 2u);
    EXPECT_EQ(Window<uielements::LoadingScreen>()->PendingClosingActions(), 2u);
    driver.Back();
    Settle();
    EXPECT_EQ(windows->GetTop()->ScreenId(), "base_page");
    EXPECT_EQ(closed, 11);

    // Opened anew after the first one closed. The total then moves from 11 to 12, so the earlier
    // actions are not run again, and closing from code runs the action just as the Back key does.
    ASSERT_TRUE(controllerUi->ShowLoadingScreen([&] { ++closed; }, nullptr));
    Settle();
    EXPECT_TRUE(controllerUi->CloseLoadingScreen());
    Settle();
    EXPECT_EQ(closed, 12);
    EXPECT_EQ(Sent("lo_show_loading").size(), 2u) << "no meta, no report";
}

TEST_F(UiSubController, TemplateLookupsPreferTheEventThenItsTypeThenTheFramework) {
    struct Fake : ui::AbstractWindowViewController {
        std::string ScreenId() const override { return "fake"; }
    };
    // Registers a template that builds a bare object with a RectTransform, and returns an entry
    // typed as CommonFinishPopupVc. The name is what later shows which list a lookup was answered
    // from.
    const auto named = [](const char* name) {
        engine::Resources::RegisterTemplate(name, [name] {
            auto* root = engine::GameObject::Create(name);
            root->AddComponent<engine::RectTransform>();
            return root;
        });
        return ui::WindowTemplate::Of<CommonFinishPopupVc>(name);
    };
    auto typeSettings = std::make_shared<ui::UiSceneSettings>();
    typeSettings->Phone().ViewControllers = {named("TypeFinish")};
    // Only the type's settings hold a view; the event's settings have none. The view checks
    // further down depend on this entry.
    typeSettings->Phone().Windows = {ui::WindowTemplate::Of<ui::AbstractWindowView>("TypeFinish")};
    auto eventSettings = std::make_shared<ui::UiSceneSettings>();
    eventSettings->Phone().ViewControllers = {named("EventFinish")};
    // Type 108 gets settings of its own, and event 5 of that type gets a more specific set.
    controllerUi->AddSceneSettingsSub(108, typeSettings);
    controllerUi->AddSceneSettingsEvent(108, 5, eventSettings);
    const auto key = ui::WindowTypes::Register<CommonFinishPopupVc>();
    struct Case {
        std::uint32_t type, id;
        bool tablet;
        const char* expected;
    };
    // 108/5 finds the event's template. 108/6 has no event settings and falls to its type. 0/5
    // shows that the event id alone does not match, and 109/1 is a type with no settings, so both
    // end at the framework's template. The last row asks for a tablet and gets the framework's
    // tablet variant.
    const Case cases[] = {{108, 5, false, "EventFinish"},
                          {108, 6, false, "TypeFinish"},
                          {0, 5, false, "CommonFinishPopupVc"},
                          {109, 1, false, "CommonFinishPopupVc"},
                          {0, 0, true, "CommonFinishPopupVc-tablet"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.id));
        // The lookup takes no event argument; it follows whatever SetCurrent chose last, so this
        // must come before each query.
        controllerUi->SetCurrent(c.type, c.id);
        EXPECT_EQ(scene->GetViewController(key, c.tablet).name, c.expected);
    }
    // With no tablet list, or no match in it, tablets fall back to the phone list.
    scene->_vcsTablet.clear();
    controllerUi->SetCurrent(0, 0);
    EXPECT_EQ(scene->GetViewController(key, true).name, "CommonFinishPopupVc");
    scene->_vcsTablet = {named("OnlyOther")};
    // The helper types its entries as CommonFinishPopupVc, so the type is changed here to give a
    // tablet list that is not empty but has no match for the key.
    scene->_vcsTablet.back().type = ui::WindowTypes::Register<CommonRewardPopupVc>();
    EXPECT_EQ(scene->GetViewController(key, true).name, "CommonFinishPopupVc");

    // Views never come from the framework's lists; an "Everything" view serves each orientation.
    const auto viewKey = ui::WindowTypes::Register<ui::AbstractWindowView>();
    controllerUi->SetCurrent(0, 0);
    // With 0/0 current, the type's view is out of reach, and the result is empty rather than a
    // framework view.
    EXPECT_FALSE(scene->GetView(viewKey, false, ui::ZellScreenOrientation::Portrait));
    controllerUi->SetCurrent(108, 6);
    EXPECT_EQ(scene->GetView(viewKey, false, ui::ZellScreenOrientation::Landscape).name, "TypeFinish");
    controllerUi->RemoveSceneSettingsEvent(108, 5);
    // Nothing was added for type 999, so this removal has to pass without effect on the others.
    controllerUi->RemoveSceneSettingsEvent(999, 5);
    controllerUi->SetCurrent(108, 5);
    // With its own settings removed, 108/5 falls back to the type's template, the same answer
    // 108/6 got before.
    EXPECT_EQ(scene->GetViewController(key, false).name, "TypeFinish");

    // Nothing replaces the framework's own templates.
    EXPECT_FALSE(scene->ReplaceViewController(key, named("Other"), false));
    (void)sizeof(Fake);
}

// The settings are changed after the fixture was built and the getters still return the new
// values. Each pair holds the override flag first and the sorting value second.
TEST_F(UiSubController, SortingOverridesComeFromTheUiSettings) {
    uiSettings->_isOverrideSorting = true;
    uiSettings->_sortingIndex = 100;
    uiSettings->_isOverrideParticlesSortingLayer = true;
    uiSettings->_particlesSortingLayer = 4;
    EXPECT_EQ(controllerUi->GetOverrideSettings(), (std::pair{true, 100}));
    EXPECT_EQ(controllerUi->GetParticlesOverrideSettings(), (std::pair{true, 4}));
    // Both calls are passed on to the adapter, once each; its counters are the only trace they
    // leave here.
    controllerUi->OpenStartScreen();
    controllerUi->ReturnToWinScreen();
    EXPECT_EQ(adapter->startScreens, 1);
    EXPECT_EQ(adapter->winScreens, 1);
}

}  // namespace
}  // namespace events_core
