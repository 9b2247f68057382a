// The preparation type's windows: the popup queue, the finish popups, the screen's opening and
// its failures, the banner's tap, the win-screen colours.
#include <gtest/gtest.h>

#include <cmath>

#include "modules/event_preparation/tests/PreparationWindowsFixture.hpp"
#include "modules/event_preparation/ui/EventPreparationBanner.hpp"
#include "modules/events_core/Ui/Common/Popups/CommonFinishPopupVc.hpp"
#include "modules/events_core/Ui/Common/Popups/CommonPagedPopupVc.hpp"

namespace event_preparation::testing {
namespace {

using Reason = events_core::PackageCallbackReason;
using Type = events_core::EventPackageType;

// Gives one device kind whatever size is passed in, so a case decides between tablet and phone
// without regard to the machine the test runs on.
class PrepWinFixedDevice final : public core::IDeviceTypeDetector {
public:
    explicit PrepWinFixedDevice(bool tablet) : tablet_(tablet) {}
    core::TypeOfMobileDevice GetDeviceType(float) override {
        return tablet_ ? core::TypeOfMobileDevice::Tablet : core::TypeOfMobileDevice::Phone;
    }

private:
    bool tablet_;
};

class PreparationWindows : public PreparationWindowsTest {
protected:
    const char* Name() const override { return "ui"; }
    bool ResourcesOnDisk(PreparationEvent& ev) const { return ev.Packages().IsPackageDownloaded(Type::Resources); }
    // An empty string means either that no window is on top or that the top one is not an
    // AbstractWindowViewController; the cast of a null pointer yields null, so both ways end
    // alike.
    std::string TopScreenId() const {
        auto* top = windows->GetTop();
        auto* view = dynamic_cast<ui::AbstractWindowViewController*>(top);
        return view ? view->ScreenId() : std::string();
    }
};

// The event as the back-end serves it paints the result page: every colour the page reads is in
// its Resources package, so a won match ends on the event's page and nothing is reported.
TEST_F(PreparationWindows, TheServedEventCarriesEveryResultPageColour) {
    // The served packages as they are, not the fixture's own resources.
    Start(UiCore());
    const auto served = Served();
    ASSERT_EQ(served.size(), 1u);
    SetEvents(served);
    const std::uint32_t id = served[0].Meta.EventId;
    // The event is looked up again on each poll and tested for null first, since it need not exist
    // yet right after SetEvents.
    ASSERT_TRUE(RunUntil([&] { return Event(id) && Event(id)->Packages().IsLevelsValidated(); }));
    // Reports sent while the event was loading are dropped here, so Handled() below speaks for the
    // GetWinScreenData call alone.
    analytics.capture->sent.clear();
    const auto data = controller->Ui()->GetWinScreenData(id);
    const auto handled = Handled();
    ASSERT_NE(data, nullptr) << (handled.empty() ? "" : handled[0]);
    // Compares the red, green and blue channels with a small tolerance; alpha takes no part.
    auto near = [](engine::Color a, engine::Color b) {
        return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f && std::abs(a.b - b.b) < 0.01f;
    };
    EXPECT_TRUE(near(data->GradientTop, engine::Color::Rgba(0xC8, 0x50, 0x2D)));
    EXPECT_TRUE(near(data->ButtonFill, engine::Color::Rgba(0xFB, 0xEF, 0xD5)));
    EXPECT_TRUE(handled.empty());
}

// Runs one event through two versions of its Resources package. With every key present the data is
// filled in; with the shadow colour left out the whole answer is null and a single report names
// the absent key.
TEST_F(PreparationWindows, WinScreenColoursAreAllOrNothingAndNameWhatIsMissing) {
    struct Case {
        const char* name;
        bool withShadow;
        bool answered;
    };
    const Case cases[] = {{"every key", true, true}, {"no shadow", false, false}};
    PreparationEvent* ev = Ready();
    ASSERT_NE(ev, nullptr);
    // The package's description is copied out before the loop, so each turn overwrites the same
    // package on disk.
    const auto resources = *ev->Packages().GetDownloadedPackage(Type::Resources);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrepResourcesOptions options;
        options.withShadow = c.withShadow;
        Overwrite(resources, ResourcesBytes(options));
        // Settings read from the previous bytes have to go after the overwrite, or the second case
        // could be answered with the colours of the first.
        ev->RemoveThemeSettings(Type::Resources);
        analytics.capture->sent.clear();
        const auto data = controller->Ui()->GetWinScreenData(ev->EventId());
        const auto handled = Handled();
        ASSERT_EQ(data != nullptr, c.answered) << (handled.empty() ? "" : handled[0]);
        if (c.answered) {
            EXPECT_EQ(data->GradientTop, engine::Color::Rgba(255, 0, 0));
            EXPECT_EQ(data->Shadow, engine::Color::Rgba(0x44, 0x44, 0x44));
            EXPECT_TRUE(handled.empty());
        } else {
            ASSERT_EQ(handled.size(), 1u);
            const std::string end = "um_event_preparation_win_screen_shadow,";
            // The size is asserted before substr, because the subtraction is unsigned and would
            // wrap round for a message shorter than the expected ending.
            ASSERT_GE(handled[0].size(), end.size());
            EXPECT_EQ(handled[0].substr(handled[0].size() - end.size()), end) << handled[0];
            // Searching backwards from position 0 can match at the very start only, so this is a
            // prefix test: for an event id of 1001 the message has to begin with "event_id:1001.
            // error: ".
            EXPECT_EQ(handled[0].rfind("event_id:" + std::to_string(ev->EventId()) + ". error: ", 0), 0u);
        }
        // No custom action sheet is asked for: no answer, no report.
        analytics.capture->sent.clear();
        EXPECT_EQ(controller->Ui()->GetActionSheetData(ev->EventId()), nullptr);
        EXPECT_TRUE(Handled().empty());
        EXPECT_EQ(controller->Ui()->GetEventTitle(ev->EventId()), "Holiday preparation");
        // An id that is not this event's gets null rather than another event's colours.
        EXPECT_EQ(controller->Ui()->GetWinScreenData(987654), nullptr);
    }
}

// Opens the same event three times, on a phone, on a tablet and with a window that refuses, and
// checks what the screen is handed and that the resources' settings are released in each case.
TEST_F(PreparationWindows, TheScreenOpensWithItsSettingsOrUnloadsAtOnce) {
    struct Case {
        const char* name;
        bool tablet;
        bool windowOpens;
    };
    const Case cases[] = {
        {"phone", false, true},
        {"tablet with its field", true, true},
        {"the window refuses", false, false},
    };
    PrepResourcesOptions options;
    // The tablet field is in the package for all three cases, so the phone case also proves that a
    // field which is present is still not handed to a phone.
    options.withTabletSettings = true;
    PreparationEvent* ev = Ready(options);
    ASSERT_NE(ev, nullptr);
    // The detector is static state shared with other tests, so the one found here is kept and put
    // back after the loop.
    const auto previous = core::ScreenUtils::DeviceTypeDetector();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        core::ScreenUtils::SetDeviceTypeDetector(std::make_shared<PrepWinFixedDevice>(c.tablet));
        screens.clear();
        openScreens = c.windowOpens;
        analytics.capture->sent.clear();
        EXPECT_EQ(controller->Ui()->OpenEventScreen(ev->EventId(), std::string("banner"), true), c.windowOpens)
            << ::testing::PrintToString(Handled());
        EXPECT_TRUE(ResourcesOnDisk(*ev)) << ::testing::PrintToString(Handled());
        EXPECT_TRUE(ev->Packages().Data().BalanceSet());
        // One entry is expected in the refused case too: the opening gets as far as asking for the
        // window, and the refusal comes after that.
        ASSERT_EQ(screens.size(), 1u);
        const auto& opened = screens[0];
        if (c.windowOpens) {
            EXPECT_EQ(opened.Event, ev);
            EXPECT_EQ(opened.Placement, std::optional<std::string>("banner"));
            EXPECT_TRUE(opened.ReturnToWinScreen);
            EXPECT_NE(opened.FieldSettings, nullptr);
            EXPECT_EQ(opened.FieldTabletSettings != nullptr, c.tablet);
            ASSERT_NE(opened.FinishWinContent, nullptr);
            EXPECT_EQ(opened.FinishWinContent->Builder, EventPreparationTemplates::FinishWin);
            EXPECT_EQ(opened.TutorialPages.size(), 1u);
            EXPECT_TRUE(opened.ItemsSpritesSettings.empty()) << "the items carry their own pictures";
            // The resources' themes are there while the screen is; its unload, run once, gives
            // them back.
            EXPECT_TRUE(ev->HasSettings(PreparationEvent::SettingsType::Theme, Type::Resources));
            EXPECT_TRUE(ev->HasSettings(PreparationEvent::SettingsType::Localization, Type::Resources));
            // The second call stands for a repeated unload, which has to leave things as the first
            // one did.
            opened.OnUnload();
            opened.OnUnload();
        }
        // When the window refuses, the test calls no OnUnload, so these two checks show that the
        // failed opening gave the settings back by itself.
        EXPECT_FALSE(ev->HasSettings(PreparationEvent::SettingsType::Theme, Type::Resources));
        EXPECT_FALSE(ev->HasSettings(PreparationEvent::SettingsType::Sound, Type::Resources));
    }
    core::ScreenUtils::SetDeviceTypeDetector(previous);
}

// The default options carry no tablet field, so on a tablet the screen cannot be built. The fault
// is laid on the Resources package, which is removed, while the balance stays set.
TEST_F(PreparationWindows, ATabletWithoutItsFieldRefusesTheScreenAndDropsTheResources) {
    PreparationEvent* ev = Ready();
    ASSERT_NE(ev, nullptr);
    const auto previous = core::ScreenUtils::DeviceTypeDetector();
    core::ScreenUtils::SetDeviceTypeDetector(std::make_shared<PrepWinFixedDevice>(true));
    EXPECT_FALSE(controller->Ui()->OpenEventScreen(ev->EventId(), std::string("banner"), false));
    // Put back before the checks, so the fixed tablet does not outlast the one call that needs it.
    core::ScreenUtils::SetDeviceTypeDetector(previous);
    EXPECT_TRUE(screens.empty());
    EXPECT_FALSE(ResourcesOnDisk(*ev));
    EXPECT_TRUE(ev->Packages().Data().BalanceSet());
}

TEST_F(PreparationWindows, ABalanceNamingItemsTheFieldLacksUnsetsTheBalance) {
    PrepResourcesOptions options;
    // The field is given a single item, fewer than the balance refers to. Here the balance is what
    // gets dropped and the Resources package stays, the reverse of the tablet case above.
    options.items = {"decoration_1"};
    PreparationEvent* ev = Ready(options);
    ASSERT_NE(ev, nullptr);
    EXPECT_FALSE(controller->Ui()->OpenEventScreen(ev->EventId(), std::string("banner"), false));
    EXPECT_TRUE(screens.empty());
    EXPECT_TRUE(ResourcesOnDisk(*ev));
    EXPECT_FALSE(ev->Packages().Data().BalanceSet());
    EXPECT_FALSE(ev->Packages().IsLevelsLoaded()) << "the Levels package goes, to be fetched again";
}

// Feeds each download result straight to TryOpenEventScreenFromBanner. Success opens the event
// screen; every other reason leads to the start screen once, and three of them add an alert, while
// a bad file adds none.
TEST_F(PreparationWindows, ABannerTapOpensTheScreenOrTheStartScreenWithTheAlertOfTheFailure) {
    struct Case {
        const char* name;
        Reason reason;
        const char* alert;  // the alert's screen id; empty for none
        bool screen;
    };
    const Case cases[] = {
        {"success", Reason::Success, "", true},
        {"no internet", Reason::NoInternet, "no_internet_popup", false},
        {"no space", Reason::NoSpace, "storage_full_popup", false},
        {"an error", Reason::Error, "smth_wrong_popup", false},
        {"a bad file", Reason::BadFile, "", false},
    };
    PreparationEvent* ev = Ready();
    ASSERT_NE(ev, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both records are emptied for each case, because the counts checked below are per tap and
        // not running totals.
        screens.clear();
        adapter->startScreens = 0;
        controller->Ui()->TryOpenEventScreenFromBanner(c.reason, ev->EventId());
        Settle();
        EXPECT_EQ(screens.size(), c.screen ? 1u : 0u);
        if (c.screen) {
            EXPECT_EQ(screens[0].Placement, std::optional<std::string>("banner"));
            // A banner tap does not come from a won match, so the screen must not be told to
            // return to the win screen.
            EXPECT_FALSE(screens[0].ReturnToWinScreen);
            screens[0].OnUnload();
        }
        EXPECT_EQ(adapter->startScreens, c.screen ? 0 : 1);
        auto* alert = Window<uielements::ZellPopupController>();
        if (std::string(c.alert).empty()) {
            // The popup object of an earlier case may still be found after it was closed, as for
            // the bad file that follows three alerts. Either no object or one that is not open
            // passes.
            EXPECT_TRUE(!alert || !windows->IsOpened(ui::WindowTypes::Register<uielements::ZellPopupController>()));
        } else {
            ASSERT_NE(alert, nullptr);
            EXPECT_EQ(alert->ScreenId(), c.alert);
            // The alert is closed before the next case, which would otherwise find this one still
            // open.
            windows->CloseTopmost(true);
            Settle();
        }
    }
}

// Covers both paths of a tap: with packages and balance ready the screen opens within OnClick, and
// with the Resources package removed it opens after the download and the rest of the loading
// screen's minimum time.
TEST_F(PreparationWindows, ATapWithItsPackagesPresentOpensAtOnceAndALateDownloadWaitsOutTheSecond) {
    PreparationEvent* ev = Ready();
    ASSERT_NE(ev, nullptr);
    auto* object = engine::GameObject::Create("banner");
    auto* view = object->AddComponent<EventPreparationBanner>();
    // The banner works without a holder here; the event id is all that the tap needs.
    view->Configure(nullptr, ev->EventId());
    view->OnClick();
    ASSERT_EQ(screens.size(), 1u) << "the packages are there: no loading screen";
    EXPECT_EQ(screens[0].Placement, std::optional<std::string>("banner"));
    EXPECT_EQ(TopScreenId(), "base_page");
    // The first screen is unloaded and its record cleared, so that the later size checks count the
    // second tap alone.
    screens[0].OnUnload();
    screens.clear();

    // The Resources package gone: the tap waits for it behind the loading screen.
    const auto resources = ev->Packages().GetDownloadedPackage(Type::Resources);
    ASSERT_TRUE(resources);
    // The test's own resources are prepared now because the download below brings the served
    // package, which has to be replaced before the screen reads it.
    const auto bytes = ResourcesBytes({});
    ev->Packages().RemovePackage(*resources);
    ASSERT_FALSE(ResourcesOnDisk(*ev));
    bool loaded = false;
    // A listener of the test's own, since the banner's connection is internal and the wait below
    // needs to know when the download has reported.
    auto watch = ev->Packages().ResourcesLoaded.Connect([&](Reason) { loaded = true; });
    view->OnClick();
    EXPECT_TRUE(view->Strategy()->IsWaitingForResources());
    // These 300 ms count towards the minimum second and leave 1000 - 300 = 700 ms to wait. The 0.6
    // s step below falls short of that, and the further 0.2 s makes 0.8 s and passes it.
    clock.Step(std::chrono::duration_cast<core::QTime::Ticks>(std::chrono::milliseconds(300)));
    ASSERT_TRUE(RunUntil([&] { return loaded; }));
    // The served package came back; the test's own takes its place again.
    Overwrite(*ev->Packages().GetDownloadedPackage(Type::Resources), bytes);
    EXPECT_TRUE(screens.empty());
    driver.StepSeconds(0.6f);
    EXPECT_TRUE(screens.empty()) << "the loading screen stays a full second";
    driver.StepSeconds(0.2f);
    ASSERT_EQ(screens.size(), 1u);
    screens[0].OnUnload();
    engine::Destroy(object);
}

// Follows one won event through the popup queue: refused under the event screen, shown once,
// refused while it is open, and not offered again after it closes.
TEST_F(PreparationWindows, ThePopupQueueWaitsUnderItsWindowsAndTheWonPopupEndsTheEvent) {
    PreparationEvent* ev = Ready();
    ASSERT_NE(ev, nullptr);
    const std::uint32_t id = ev->EventId();
    // Win flag and Finished state together make the event one with a won popup due.
    ev->EventData().SetIsWin(true);
    ev->SetState(PreparationEventState::Finished);
    analytics.capture->sent.clear();

    screenOnTop = true;
    EXPECT_FALSE(controller->Ui()->TryShowPopup(nullptr)) << "nothing over the event screen";
    // A refusal must not use the popup up, so the skip flag is still unset and the next attempt
    // can succeed.
    EXPECT_FALSE(ev->EventData().NeedSkipFinishPopup());
    screenOnTop = false;

    int closed = 0;
    ASSERT_TRUE(controller->Ui()->TryShowPopup([&] { ++closed; }));
    Settle();
    auto* popup = Window<events_core::CommonFinishPopupVc>();
    ASSERT_NE(popup, nullptr);
    // The flag is already set while the popup is open, not first when it closes.
    EXPECT_TRUE(ev->EventData().NeedSkipFinishPopup());
    EXPECT_EQ(controller->Ui()->FirstAwardId, 2003u) << "the award of the lowest value";
    EXPECT_FALSE(controller->Ui()->TryShowPopup(nullptr)) << "nothing over a finish popup";
    const auto screensSent = analytics.capture->Named("lo_screen");
    // Asserted first because back() on an empty list is undefined.
    ASSERT_FALSE(screensSent.empty());
    EXPECT_EQ(screensSent.back().params["placement"], "g_startscreen");

    windows->CloseTopmost(true);
    Settle();
    // The callback given to TryShowPopup runs at the close, and exactly once.
    EXPECT_EQ(closed, 1);
    // Closing the popup also releases the themes it took from the Resources package.
    EXPECT_FALSE(ev->HasSettings(PreparationEvent::SettingsType::Theme, Type::Resources));
    EXPECT_FALSE(controller->Ui()->TryShowPopup(nullptr)) << "a skipped popup is not offered again";
    (void)id;
}

}  // namespace
}  // namespace event_preparation::testing
