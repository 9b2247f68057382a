/*
 * Drives the event's window through a headless engine and checks what it shows, how it answers
 * clicks and how its layout fits the display. The tests start from one served event whose levels
 * have been validated, set its progress by hand, then open the window through the controller and
 * step frames. Progress lives in two numbers on the event, the current level and the last awarded
 * level, and the gap between them decides which items the window still has to reveal. Progress,
 * flags, resolution and detector are set before the window opens, because building it reads them.
 * Some tests also save a drawn frame as a PNG.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/render/DrawTarget.hpp"
#include "engine/render/RenderSystem.hpp"
#include "modules/event_preparation/tests/PreparationWindowsFixture.hpp"
#include "modules/event_preparation/ui/EventPreparationField.hpp"
#include "modules/event_preparation/ui/EventPreparationGiftBoxAnimation.hpp"
#include "modules/event_preparation/ui/EventPreparationItem.hpp"
#include "modules/event_preparation/ui/EventPreparationItemsContainer.hpp"
#include "modules/event_preparation/ui/EventPreparationLevelItem.hpp"
#include "modules/event_preparation/ui/EventPreparationLevelsPanel.hpp"
#include "modules/event_preparation/ui/EventPreparationScreen.hpp"
#include "modules/event_preparation/ui/EventPreparationScreenHelper.hpp"
#include "modules/event_preparation/ui/ThemedColorListForSelectionState.hpp"
#include "modules/events_core/Ui/Common/Components/CommonUiTimer.hpp"
#include "modules/events_core/Ui/Common/Popups/CommonFinishPopupVc.hpp"
#include "modules/events_core/Ui/Common/Popups/CommonPagedPopupVc.hpp"

namespace event_preparation::testing {
namespace {

// Gives a fixed answer whatever number it is asked with, so a test picks phone or tablet
// independently of the resolution. It is installed through a static setter, which is why the tests
// that use it put nullptr back as their last step.
class PrepScreenDevice final : public core::IDeviceTypeDetector {
public:
    explicit PrepScreenDevice(bool tablet) : tablet_(tablet) {}
    core::TypeOfMobileDevice GetDeviceType(float) override {
        return tablet_ ? core::TypeOfMobileDevice::Tablet : core::TypeOfMobileDevice::Phone;
    }

private:
    bool tablet_;
};

// The real event screen over the served event, its square and levels as the back-end serves them.
class PreparationScreen : public PreparationWindowsTest {
protected:
    // The base class sets up first, then the screen's controller is registered in the fixture's
    // settings, before a test asks to open the window.
    void SetUp() override {
        PreparationWindowsTest::SetUp();
        EventPreparationScreenController::Register(settings);
    }

    // Returns null when nothing is served, which callers turn into a fatal assertion. A wait that
    // runs out is recorded as a non-fatal failure and the event is still looked up and returned,
    // so a non-null result alone does not prove that the levels were validated.
    PreparationEvent* ServedReady() {
        Start(UiCore());
        const auto served = Served();
        if (served.empty()) return nullptr;
        SetEvents(served);
        const std::uint32_t id = served[0].Meta.EventId;
        // The event is looked up again by id on each poll, since it may not exist yet; a null
        // event counts as not ready.
        EXPECT_TRUE(RunUntil([&] {
            PreparationEvent* ev = Event(id);
            return ev && ev->Packages().IsLevelsValidated();
        }));
        return Event(id);
    }
    EventPreparationScreenController* Screen() const { return Window<EventPreparationScreenController>(); }
    // Gives -1 when there is no screen, view or container, so a missing window cannot pass for a
    // square with zero items. Counting by activeInHierarchy leaves out an item whose own flag is
    // on but whose parent is hidden.
    int ShownItems() const {
        auto* screen = Screen();
        auto* items = screen && screen->View() ? screen->View()->ItemsContainer() : nullptr;
        if (!items) return -1;
        int shown = 0;
        for (auto* item : items->gameObject()->GetComponentsInChildren<EventPreparationItem>())
            if (item->gameObject()->activeInHierarchy()) ++shown;
        return shown;
    }
    // A dynamic_cast of a null pointer yields null, so this is false both for another kind of
    // window and for no window at all.
    bool TopIsTutorial() const {
        return dynamic_cast<const events_core::CommonTutorialPopupVc*>(windows->GetTop()) != nullptr;
    }
    // Sets the same flag that showing the tutorial sets. Call it before opening the screen, or the
    // tutorial lands on top and holds back the buttons.
    void SkipTutorial() { controller->Processor()->Data()->SetIsTutorialPopUpShown(true); }
};

TEST_F(PreparationScreen, AFirstVisitExplainsTheEventThenThePlayButtonAsksForTheCurrentLevel) {
    PreparationEvent* ev = ServedReady();
    ASSERT_NE(ev, nullptr);
    // Declared before the connection because the lambda writes to it by reference; locals are
    // destroyed in reverse order, so the vector outlives the connection.
    std::vector<events_core::EventPlayRequest> requests;
    auto asked = controller->Levels()->RequestLevelStart.Connect(
        [&](const events_core::EventPlayRequest& request) { requests.push_back(request); });
    ASSERT_TRUE(controller->Ui()->OpenEventScreen(ev->EventId(), std::string("banner"), false))
        << ::testing::PrintToString(Handled());
    driver.Step();
    auto* screen = Screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->ScreenId(), "ge_screen");
    EXPECT_TRUE(ev->EventData().IsEventScreenShown());
    auto* view = screen->View();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->_title->activeSelf());
    EXPECT_FALSE(view->_titleCompleted->activeSelf());
    // The expected count comes from the helper and not from a literal, so the check follows the
    // event's content.
    EXPECT_EQ(ShownItems(), static_cast<int>(EventPreparationScreenHelper::GetOpenedItemsIds(*ev).size()));
    EXPECT_GT(view->LevelsPanel()->PlacedItemsCount(), 0u);
    EXPECT_TRUE(view->Timer()->IsRunning());

    // One frame after subscribing, the tutorial comes first; the buttons wait for it.
    driver.Step(2);
    ASSERT_TRUE(TopIsTutorial());
    EXPECT_TRUE(controller->Processor()->Data()->IsTutorialPopUpShown());
    // The click has to be refused here: the tutorial is the top window, and the button lies
    // beneath it.
    EXPECT_FALSE(driver.Click(view->ActionButton()->gameObject()));
    Settle();
    EXPECT_TRUE(controllerUi->CloseCommonTutorial(true));
    Settle();
    // With the tutorial closed the screen must be on top again. The second and a half that follows
    // gives it time to accept input before the same button is clicked once more.
    ASSERT_EQ(windows->GetTop(), screen);
    driver.StepSeconds(1.5f);
    EXPECT_TRUE(driver.Click(view->ActionButton()->gameObject()));
    driver.Step();
    // Exactly one request also proves that the click refused under the tutorial was dropped and
    // not kept for later.
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_TRUE(controller->Processor()->Data()->IsPlayButtonPressed());

    // Back returns to the game's start screen, the window's unload gives the themes back.
    EXPECT_TRUE(driver.Click(view->_backButton->gameObject()));
    driver.Step();
    EXPECT_EQ(adapter->startScreens, 1);
}

// Both rounds must end in the same state, because the award is recorded when the reveal is built
// and not when it finishes. Leaving after 0.3 seconds therefore loses nothing: the next visit
// shows the full square without playing the reveal again.
TEST_F(PreparationScreen, WonLevelsRevealTheirItemsOnReturnAndCountAsSeenEvenWhenLeftMidWay) {
    struct Case {
        const char* name;
        float watch;  // seconds on the screen before leaving
    };
    PreparationEvent* ev = ServedReady();
    ASSERT_NE(ev, nullptr);
    SkipTutorial();
    // Play has been pressed on an earlier visit, as the first test leaves it, so this opening
    // counts as a return.
    controller->Processor()->Data()->SetIsPlayButtonPressed(true);
    for (const Case c : {Case{"watched to the end", 8.0f}, Case{"left after the first wait", 0.3f}}) {
        SCOPED_TRACE(c.name);
        // The first group's last level (index 2) shows seven items.
        ev->SetCurrentLevel(3, 0);
        // Current level 3 means that levels 0 to 2 are won, and -1 means that none of them is
        // awarded. The helper answers with one entry, for index 2, and not with three. The reset
        // is needed in each round because the round before left the value at 2.
        ev->SetLastAwardedLevel(-1);
        const auto awarded = EventPreparationScreenHelper::GetNewAwardedLevelsInfo(*ev);
        ASSERT_EQ(awarded.size(), 1u);
        EXPECT_EQ(awarded[0].LevelIndex, 2);
        EXPECT_TRUE(awarded[0].IsLast);
        // Taken before the window opens, since opening moves the last awarded level to 2 and so
        // lengthens the list. The comparison at the end of the round relies on this earlier size.
        const auto before = EventPreparationScreenHelper::GetOpenedItemsIds(*ev);
        ASSERT_TRUE(controller->Ui()->OpenEventScreen(ev->EventId(), std::string("banner"), false));
        driver.Step(3);
        ASSERT_NE(Screen(), nullptr);
        EXPECT_EQ(ev->LastAwardedLevelIndex(), 2) << "recorded when the timeline is built";
        EXPECT_FALSE(Screen()->View()->ActionButton()->IsInteractable()) << "no input while the items arrive";
        driver.StepSeconds(c.watch);
        // Splits the two cases: 8.0 seconds is past the whole reveal, so the final state can be
        // checked, while at 0.3 seconds the items are still arriving and nothing is claimed about
        // them.
        if (c.watch > 5) {
            EXPECT_TRUE(Screen()->View()->ActionButton()->IsInteractable());
            EXPECT_EQ(ShownItems(), static_cast<int>(EventPreparationScreenHelper::GetOpenedItemsIds(*ev).size()));
        }
        // In the short case this closes the window in the middle of its reveal, which is the
        // situation the second visit then has to cope with.
        EXPECT_TRUE(windows->CloseTopmost(true));
        Settle();
        // The next visit has nothing new: the final square, and the strip's start animation.
        ASSERT_TRUE(controller->Ui()->OpenEventScreen(ev->EventId(), std::string("banner"), false));
        driver.Step(3);
        EXPECT_TRUE(EventPreparationScreenHelper::GetNewAwardedLevelsInfo(*ev).empty());
        EXPECT_GT(EventPreparationScreenHelper::GetOpenedItemsIds(*ev).size(), before.size());
        EXPECT_EQ(ShownItems(), static_cast<int>(EventPreparationScreenHelper::GetOpenedItemsIds(*ev).size()));
        EXPECT_TRUE(windows->CloseTopmost(true));
        Settle();
    }
}

TEST_F(PreparationScreen, AWonEventOpensCompletedAndOffersItsWonPopupOnce) {
    PreparationEvent* ev = ServedReady();
    ASSERT_NE(ev, nullptr);
    SkipTutorial();
    // Levels count from 0, so the last one is the size less one. Setting the current and the last
    // awarded level to the same index leaves no items to reveal, and the popup does not have to
    // wait for them.
    ev->SetCurrentLevel(static_cast<std::int32_t>(ev->Levels().size()) - 1, 0);
    ev->SetLastAwardedLevel(static_cast<std::int32_t>(ev->Levels().size()) - 1);
    ev->EventData().SetIsWin(true);
    ev->SetState(PreparationEventState::Completed);
    // A precondition: if the flag were already set, the popup would be skipped and the test would
    // fail further on for a less obvious reason.
    ASSERT_FALSE(ev->EventData().NeedSkipFinishPopup());
    ASSERT_TRUE(controller->Ui()->OpenEventScreen(ev->EventId(), std::string("banner"), false));
    driver.Step(3);
    auto* screen = Screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->View()->_title->activeSelf());
    EXPECT_TRUE(screen->View()->_titleCompleted->activeSelf());
    EXPECT_NE(dynamic_cast<const events_core::CommonFinishPopupVc*>(windows->GetTop()), nullptr)
        << "the won popup over the screen";
    // Showing the popup sets the flag, and this is what keeps it from being offered again on the
    // next visit.
    EXPECT_TRUE(ev->EventData().NeedSkipFinishPopup());
}

// Follows one box through time: copied but hidden, then flying, then down on the square, then
// burst with the items shown. The waits are cut from the gift step's length, so changing that
// length in the animation means changing it in the table too.
TEST_F(PreparationScreen, TheWonGroupsGiftBoxFliesOntoTheSquareBeforeItsItemsInBothLooks) {
    struct Case {
        const char* name;
        bool isNewAnimation;
        // Frames over frame rate: 94 / 60 is about 1.57 seconds for the flight path and 91 / 59
        // about 1.54 for the burst. A null picture means that no PNG is saved for that case.
        float gift;  // the gift step's length
        const char* picture;
    };
    PreparationEvent* ev = ServedReady();
    ASSERT_NE(ev, nullptr);
    SkipTutorial();
    controller->Processor()->Data()->SetIsPlayButtonPressed(true);
    for (const Case c : {Case{"flight path", true, 94.0f / 60, "preparation-gift-box-1080x1920-light.png"},
                         Case{"burst", false, 91.0f / 59, nullptr}}) {
        SCOPED_TRACE(c.name);
        ev->SetCurrentLevel(3, 0);
        ev->SetLastAwardedLevel(-1);
        ASSERT_TRUE(controller->Ui()->OpenEventScreen(ev->EventId(), std::string("banner"), false));
        auto* screen = Screen();
        ASSERT_NE(screen, nullptr);
        // The event's resources choose the look; the served ones choose the flight path.
        const_cast<EventPreparationScreenSettings&>(screen->OpenSettings()).IsNewAnimation = c.isNewAnimation;
        // No frame has been stepped since the window opened, so the look can still be changed
        // before the reveal is built. The strategy sets its animation again for the case's look,
        // and OnShow is then called by hand on the result.
        auto* strategy = dynamic_cast<EventPreparationScreenStrategyDefault*>(screen->Strategy());
        ASSERT_NE(strategy, nullptr);
        strategy->SetAnimation(c.isNewAnimation);
        strategy->Animation->OnShow();
        driver.Step(3);
        auto* animation = dynamic_cast<EventPreparationScreenAnimationNewItems*>(screen->Strategy()->Animation.get());
        ASSERT_NE(animation, nullptr);
        // The old look derives from the new one, so the cast above succeeds for both. This second
        // cast is what tells them apart.
        EXPECT_EQ(dynamic_cast<EventPreparationScreenAnimationNewItemsOld*>(animation) != nullptr, !c.isNewAnimation);
        auto* flying = animation->GiftBoxAnimation.Get();
        ASSERT_NE(flying, nullptr) << "the centred group's box is copied";
        EXPECT_FALSE(flying->gameObject()->activeSelf()) << "it waits half a second";
        auto* centred = screen->View()->LevelsPanel()->GetItem(animation->LevelsPanelIndex);
        ASSERT_NE(centred, nullptr);
        ASSERT_NE(centred->GiftBox(), nullptr);
        // Just past the half second of waiting, so the copy has appeared and the strip's own box
        // has been hidden in exchange. Checking both guards against two boxes, or none, being
        // visible.
        driver.StepSeconds(0.55f);
        EXPECT_TRUE(flying->gameObject()->activeSelf());
        EXPECT_FALSE(centred->GiftBox()->gameObject()->activeSelf()) << "the strip's own box left with it";
        const engine::Vector3 target =
            EventPreparationGiftBoxAnimation::WorldCentre(*screen->View()->Field()->RectTransform());
        // Measured in x and y alone, so a difference in depth between the box and the square does
        // not count.
        auto distance = [&] {
            const engine::Vector3 at = flying->transform()->position();
            return std::hypot(at.x - target.x, at.y - target.y);
        };
        // The starting distance, kept so that the landing is judged against it and not against a
        // fixed number of pixels.
        const float away = distance();
        // Six tenths of the step, about 0.94 seconds for the flight path, which leaves the box in
        // mid-air for the picture.
        driver.StepSeconds(c.gift * 0.6f);
        if (c.picture) {
            // Drawn once: a picture of the flight.
            engine::HeadlessBackend backend;
            backend.EnableOffscreenRendering();
            backend.Step();
            auto saved = backend.offscreenTarget()->SavePng(std::filesystem::path(DUEL_TEST_OUTPUT_DIR) / c.picture);
            ASSERT_TRUE(saved) << saved.error().message;
            engine::Engine::SetRunning(true);
        }
        // Completes the step less a tenth of a second: for the flight path 0.94 + 0.53 makes 1.47
        // of 1.57 seconds. The box is then close to the square while input is still blocked.
        driver.StepSeconds(c.gift * 0.4f - 0.1f);
        EXPECT_LT(distance(), away / 2) << "it came down on the square";
        EXPECT_FALSE(screen->View()->ActionButton()->IsInteractable()) << "no input while it flies";
        // Long enough for the burst and for the items that follow it, after which the controls
        // must be back.
        driver.StepSeconds(8);
        EXPECT_TRUE(screen->View()->ActionButton()->IsInteractable());
        // The copy still exists after its burst and has merely faded, so its graphics can be read
        // here; an alpha of 0 is what makes it invisible.
        for (const auto& graphic : flying->_graphics) EXPECT_NEAR(graphic->color().a, 0, 1e-3f) << "it burst";
        EXPECT_EQ(ShownItems(), static_cast<int>(EventPreparationScreenHelper::GetOpenedItemsIds(*ev).size()));
        EXPECT_TRUE(windows->CloseTopmost(true));
        Settle();
        engine::Engine::SetRunning(true);
    }
}

// The reveal depends on a box that it can copy. When there is none, the screen must neither stay
// locked nor mark the group as awarded.
TEST_F(PreparationScreen, WithoutAGiftBoxToFlyTheControlsComeBackAndTheLevelsWaitForTheNextVisit) {
    PreparationEvent* ev = ServedReady();
    ASSERT_NE(ev, nullptr);
    SkipTutorial();
    controller->Processor()->Data()->SetIsPlayButtonPressed(true);
    ev->SetCurrentLevel(3, 0);
    ev->SetLastAwardedLevel(-1);
    ASSERT_TRUE(controller->Ui()->OpenEventScreen(ev->EventId(), std::string("banner"), false));
    ASSERT_NE(Screen(), nullptr);
    // The boxes are cleared after the window has opened but before the first frame is stepped. The
    // reveal is built during those frames, so clearing them later would come after the box had
    // been copied.
    for (auto* item :
         Screen()->View()->LevelsPanel()->gameObject()->GetComponentsInChildren<EventPreparationLevelItem>())
        item->_giftBox = {};
    driver.Step(3);
    EXPECT_TRUE(Screen()->View()->ActionButton()->IsInteractable()) << "the controls are given back";
    // In the usual case this value is already 2 after three frames. Here it stays at -1, so the
    // helper still lists the group and a later visit can reveal it.
    EXPECT_EQ(ev->LastAwardedLevelIndex(), -1) << "the won group is still to reveal";
    EXPECT_EQ(EventPreparationScreenHelper::GetNewAwardedLevelsInfo(*ev).size(), 1u);
}

TEST_F(PreparationScreen, InArabicTheScreenAndItsPopupsMirrorAndTheirTextsReadRightToLeft) {
    // The flag is static and would carry over into later tests. A destructor resets it even when a
    // failed ASSERT leaves the test early.
    struct Restore {
        ~Restore() { PrepWinListener::arabic = false; }
    } restore;
    PrepWinListener::arabic = true;
    // The Arabic table is a copy of the English one, filled in before the language is switched.
    // The event's own labels get real Arabic from the host's texts below.
    languages->texts["ar"] = languages->texts["en"];
    localization->SetLanguage("ar");
    host->texts->arabic = true;
    host->texts->texts = {{"um_holiday_title", "التحضير للعطلة"},
                          {"um_holiday_completed_title", "الساحة جاهزة!"},
                          {"um_holiday_timer_d", "ي"},
                          {"um_holiday_timer_h", "س"},
                          {"um_holiday_timer_m", "د"},
                          {"um_holiday_timer_s", "ث"}};
    PreparationEvent* ev = ServedReady();
    ASSERT_NE(ev, nullptr);
    ev->SetCurrentLevel(4, 0);
    ev->SetLastAwardedLevel(2);
    // ASSERT_TRUE returns from the lambda alone, which is why the lambda returns void; the test
    // goes on after a picture that could not be saved. Each call makes its own backend and draws a
    // single frame.
    const auto shoot = [](const char* name) {
        engine::HeadlessBackend backend;
        backend.EnableOffscreenRendering();
        engine::RenderSystem::SetClearColor(engine::Color::Rgba(30, 30, 30));
        backend.Step();
        auto saved = backend.offscreenTarget()->SavePng(std::filesystem::path(DUEL_TEST_OUTPUT_DIR) / name);
        ASSERT_TRUE(saved) << saved.error().message;
        engine::Engine::SetRunning(true);
    };
    // The first visit: the tutorial over the screen.
    ASSERT_TRUE(controller->Ui()->OpenEventScreen(ev->EventId(), std::string("banner"), false));
    driver.Step(3);
    // The tutorial is deliberately not skipped in this test, since it is the first of the windows
    // to be pictured.
    ASSERT_TRUE(TopIsTutorial());
    Settle();
    shoot("preparation-tutorial-1080x1920-ar.png");
    EXPECT_TRUE(controllerUi->CloseCommonTutorial(true));
    Settle();
    auto* screen = Screen();
    ASSERT_NE(screen, nullptr);
    driver.StepSeconds(2.5f);
    shoot("preparation-screen-1080x1920-ar.png");
    // The window is mirrored, its labels turned back so that they read.
    EXPECT_LT(screen->transform()->localScale().x, 0) << "the screen mirrors itself";
    auto* timer = screen->View()->Timer();
    ASSERT_NE(timer, nullptr);
    // lossyScale multiplies the scales up the parent chain. A window at -1 and a label at -1 give
    // 1, so the text reads normally; a label that was not turned back would give -1.
    for (auto* label : timer->gameObject()->GetComponentsInChildren<engine::Label>())
        EXPECT_GT(label->transform()->lossyScale().x, 0) << label->gameObject()->name() << " reads left to right";
    // World positions are compared because local ones do not change when a parent is mirrored.
    auto* back = engine::RectTransform::Of(screen->View()->_backButton->transform());
    auto* help = engine::RectTransform::Of(screen->View()->HelpButton()->transform());
    EXPECT_GT(back->transform()->position().x, help->transform()->position().x) << "back sits on the right";
    // Its arrow and the question mark turn with the window: the arrow points to the right edge.
    for (auto* glyph : {back->gameObject()->GetComponentInChildren<engine::Label>(),
                        help->gameObject()->GetComponentInChildren<engine::Label>()}) {
        // Unlike the timer's labels, these two glyphs keep the window's negative scale.
        ASSERT_NE(glyph, nullptr);
        EXPECT_LT(glyph->transform()->lossyScale().x, 0) << glyph->text() << " is mirrored";
    }
    // Every level won: the won popup over the screen.
    EXPECT_TRUE(windows->CloseTopmost(true));
    Settle();
    // The window was closed first, so that opening it again builds it from the completed state.
    const auto last = static_cast<std::int32_t>(ev->Levels().size()) - 1;
    ev->SetCurrentLevel(last, 0);
    ev->SetLastAwardedLevel(last);
    ev->EventData().SetIsWin(true);
    ev->SetState(PreparationEventState::Completed);
    ASSERT_TRUE(controller->Ui()->OpenEventScreen(ev->EventId(), std::string("banner"), false));
    driver.Step(3);
    ASSERT_NE(dynamic_cast<const events_core::CommonFinishPopupVc*>(windows->GetTop()), nullptr);
    Settle();
    shoot("preparation-won-popup-1080x1920-ar.png");
    // The popup's own localScale is checked, not lossyScale, so a mirrored parent could not make
    // this pass. The cast is there to reach the transform from the pointer that GetTop returns.
    EXPECT_LT(dynamic_cast<ui::AbstractWindowViewController*>(windows->GetTop())->transform()->localScale().x, 0)
        << "the popup mirrors itself too";
}

// A tablet turned while the screen shows: the strip lays itself out for the new width, still
// showing whole groups only, clear of the Play button, and the square still covers the width.
TEST_F(PreparationScreen, TurnedTheStripShowsWholeGroupsClearOfPlay) {
    PreparationEvent* ev = ServedReady();
    ASSERT_NE(ev, nullptr);
    SkipTutorial();
    ev->SetCurrentLevel(4, 0);
    ev->SetLastAwardedLevel(2);
    // Size and device type are set before opening, so the first layout is already a tablet's and
    // the loop below tests turning alone. The fixture's device and the static detector are given
    // the same answer.
    engine::Screen::SetResolution(1536, 2048);
    device->tablet = true;
    core::ScreenUtils::SetDeviceTypeDetector(std::make_shared<PrepScreenDevice>(true));
    ASSERT_TRUE(controller->Ui()->OpenEventScreen(ev->EventId(), std::string("banner"), false));
    driver.StepSeconds(2.5f);
    auto* screen = Screen();
    ASSERT_NE(screen, nullptr);
    auto* view = screen->View();
    // An element's rectangle in screen pixels.
    const auto rectOf = [](const engine::GameObject* object) {
        // Corners 0 and 2 lie opposite each other: the first gives the origin, and the difference
        // between them the size.
        const auto c = object->GetComponent<engine::RectTransform>()->GetWorldCorners();
        return engine::Rect{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    };
    // The window opened at 1536x2048, so the first pass turns it and the second turns it back. It
    // stays open throughout, which makes this a test of laying out again and not of opening. The
    // later bounds allow half a pixel for rounding.
    for (const auto& [width, height] : {std::pair{2048, 1536}, std::pair{1536, 2048}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        engine::Screen::SetResolution(width, height);
        driver.StepSeconds(1.0f);
        auto* panel = view->LevelsPanel();
        const engine::Rect strip = rectOf(panel->_viewportTransform->gameObject());
        const engine::Rect play = rectOf(view->ActionButton()->gameObject());
        EXPECT_GE(strip.x, -0.5f);
        EXPECT_LE(strip.xMax(), static_cast<float>(width) + 0.5f);
        // One of the two is enough: the strip ends before Play begins along x, or it starts past
        // Play's far edge along y.
        EXPECT_TRUE(strip.xMax() <= play.x + 0.5f || strip.y >= play.yMax() - 0.5f) << "the strip runs under Play";
        int shown = 0;
        // The left index can be below zero, hence the clamp, and an index without an item is
        // skipped.
        for (int i = std::max(panel->CurrentLeftIndex(), 0); i <= panel->CurrentRightIndex(); ++i) {
            auto* item = panel->GetItem(i);
            if (!item) continue;
            const engine::Rect r = rectOf(item->gameObject());
            // Groups wholly outside the strip are passed over; one that overlaps it must fit
            // inside. With a strip from 0 to 1000, a group from 950 to 1100 overlaps and then
            // fails, because 1100 is more than 1000.5.
            if (r.xMax() <= strip.x + 0.5f || r.x >= strip.xMax() - 0.5f) continue;
            ++shown;
            EXPECT_GE(r.x, strip.x - 0.5f) << "the strip's edge cuts group " << i;
            EXPECT_LE(r.xMax(), strip.xMax() + 0.5f) << "the strip's edge cuts group " << i;
        }
        // Keeps the loop from passing with nothing to check, for instance when no group lies
        // within the strip.
        EXPECT_GE(shown, 3);
        // The square is a centre with a piece on either side, so the outermost edges of the three
        // together must reach both edges of the display.
        float left = rectOf(view->Field()->CenterRectTransform()->gameObject()).x;
        float right = rectOf(view->Field()->CenterRectTransform()->gameObject()).xMax();
        for (auto* side : {view->Field()->LeftSideRectTransform(), view->Field()->RightSideRectTransform()}) {
            left = std::min(left, rectOf(side->gameObject()).x);
            right = std::max(right, rectOf(side->gameObject()).xMax());
        }
        EXPECT_LE(left, 0.5f);
        EXPECT_GE(right, static_cast<float>(width) - 0.5f);
    }
    core::ScreenUtils::SetDeviceTypeDetector(nullptr);
}

TEST_F(PreparationScreen, PicturesOfTheScreen) {
    struct Case {
        int width, height;
        bool tablet;
        int theme;
        const char* name;
    };
    // Theme 0 is the light one and 1 the dark one, as the picture names say. The sizes cover
    // phones and tablets, upright and on their side.
    const Case cases[] = {
        {1080, 1920, false, 0, "preparation-screen-1080x1920-light.png"},
        {1080, 1920, false, 1, "preparation-screen-1080x1920-dark.png"},
        {1536, 2048, true, 0, "preparation-screen-1536x2048-light.png"},
        {2048, 1536, true, 0, "preparation-screen-2048x1536-light.png"},
        {2048, 1536, true, 1, "preparation-screen-2048x1536-dark.png"},
        {720, 1280, false, 0, "preparation-screen-720x1280-light.png"},
        {1024, 768, true, 0, "preparation-screen-1024x768-light.png"},
    };
    PreparationEvent* ev = ServedReady();
    ASSERT_NE(ev, nullptr);
    SkipTutorial();
    ev->SetCurrentLevel(4, 0);
    ev->SetLastAwardedLevel(2);
    // The texts the event's labels read through the framework's host.
    host->texts->texts = {{"um_holiday_title", "Holiday preparation"},
                          {"um_holiday_completed_title", "The square is ready!"},
                          {"um_holiday_timer_d", "d"},
                          {"um_holiday_timer_h", "h"},
                          {"um_holiday_timer_m", "m"},
                          {"um_holiday_timer_s", "s"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Screen::SetResolution(c.width, c.height);
        device->tablet = c.tablet;
        // Replaced for each case before the window opens, so that the layout is built for that
        // case's device.
        core::ScreenUtils::SetDeviceTypeDetector(std::make_shared<PrepScreenDevice>(c.tablet));
        themeManager->SetTheme(c.theme);
        engine::HeadlessBackend backend;
        engine::RenderSystem::SetClearColor(engine::Color::Rgba(30, 30, 30));
        ASSERT_TRUE(controller->Ui()->OpenEventScreen(ev->EventId(), std::string("banner"), false))
            << ::testing::PrintToString(Handled());
        // Undrawn but for the last frame, the one pictured: at these sizes the software renderer
        // takes most of a frame's time.
        driver.StepSeconds(2.5f - 1.0f / 60);
        {
            // Its single step supplies the frame held back above: 149 undrawn frames and this one
            // make 150, or 2.5 seconds at 60 a second. The inner block destroys this backend
            // before the checks go on.
            engine::HeadlessBackend camera;
            camera.EnableOffscreenRendering();
            camera.Step();
            const auto path = std::filesystem::path(DUEL_TEST_OUTPUT_DIR) / c.name;
            auto saved = camera.offscreenTarget()->SavePng(path);
            ASSERT_TRUE(saved) << saved.error().message;
        }
        engine::Engine::SetRunning(true);
        auto* screen = Screen();
        ASSERT_NE(screen, nullptr);
        // The header and the bottom bar lie inside the screen, and the square fills what they leave.
        const auto canvas = screen->gameObject()->GetComponent<engine::RectTransform>()->rect();
        // Compares opposite corners with the display's size in pixels, allowing half a pixel for
        // rounding.
        const auto inside = [&](engine::GameObject* object) {
            const auto corners = object->GetComponent<engine::RectTransform>()->GetWorldCorners();
            const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
            return corners[0].x >= -0.5f && corners[0].y >= -0.5f && corners[2].x <= w + 0.5f &&
                   corners[2].y <= h + 0.5f;
        };
        auto* view = screen->View();
        for (engine::GameObject* part :
             {view->_backButton->gameObject(), view->_helpButton->gameObject(), view->_title.Get(),
              view->_timer->gameObject(), view->ActionButton()->gameObject()})
            EXPECT_TRUE(inside(part)) << part->name();
        const auto field = view->Field()->RectTransform()->rect();
        const auto center = view->Field()->CenterRectTransform()->rect();
        // Either side reaching nine tenths is enough, since the square and its field need not
        // share proportions. A 1000x1000 square in a 1000x1500 field passes by its width, though
        // its height is just two thirds.
        EXPECT_TRUE(center.width >= 0.9f * field.width || center.height >= 0.9f * field.height)
            << "the square is " << center.width << "x" << center.height << " in " << field.width << "x" << field.height
            << " of " << canvas.width << "x" << canvas.height;
        EXPECT_TRUE(windows->CloseTopmost(true));
        Settle();
        // Each size gets its own window, as a device has only one.
        windows->UnloadController(screen);
        driver.Step();
        engine::Engine::SetRunning(true);
    }
    // Takes the last case's detector away, so that its fixed answer does not reach the tests that
    // follow.
    core::ScreenUtils::SetDeviceTypeDetector(nullptr);
}

}  // namespace
}  // namespace event_preparation::testing
