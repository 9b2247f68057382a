/*
 * Drives the daily challenge calendar, its tutorial, the win and lose screens and the cup screen
 * on a headless engine and checks what they show, log and send. A test calls Start to build the UI
 * root and the controller, opens a window, steps time with Frames, then reads widgets, recorded
 * analytics and the sender's calls. DcResult and DcCupScreen build on the DcCalendar fixture and
 * count the callbacks of the screens they open. Choices such as customImages and previews are read
 * inside Start, so they are set before it. Tests that call Start more than once reset Engine and
 * DailyChallengeContext first, because both outlive a single Start. The tests with pictures in
 * their name also render frames and save screenshots.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Utf.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/testing/UiTestDriver.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/dailychallenge/Controller/DailyChallengeContext.hpp"
#include "modules/dailychallenge/Controller/DailyChallengeController.hpp"
#include "modules/dailychallenge/DataControllers/DailyChallengeCalendarDataController.hpp"
#include "modules/dailychallenge/DataControllers/DailyChallengeDataController.hpp"
#include "modules/dailychallenge/Resource/DailyChallengeResourceServices.hpp"
#include "modules/dailychallenge/Sounds/DailyChallengeSoundController.hpp"
#include "modules/dailychallenge/UI/DailyChallengeCalendarWindow.hpp"
#include "modules/dailychallenge/UI/DailyChallengeCupImage.hpp"
#include "modules/dailychallenge/UI/DailyChallengeCupWindow.hpp"
#include "modules/dailychallenge/UI/DailyChallengeGameResultScreen.hpp"
#include "modules/dailychallenge/UI/DailyChallengeTemplates.hpp"
#include "modules/dailychallenge/UI/DailyChallengeTheme.hpp"
#include "modules/dailychallenge/UI/DailyChallengeTutorialPopup.hpp"
#include "modules/dailychallenge/UI/DailyChallengeWinScreenDynamicEmptySpace.hpp"
#include "modules/dailychallenge/UI/DailyThemedMeshEffectColor.hpp"
#include "modules/dailychallenge/tests/DcScreenFixture.hpp"
#include "modules/localization/Arabic/ArabicFixer.hpp"
#include "modules/localization/Extensions/MaskFormat.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"
#include "modules/localization/LocalizationController/LocalizationListener.hpp"
#include "modules/network/QNetwork.hpp"
#include "modules/soundengine/PlaybackController.hpp"
#include "modules/soundengine/Settings/ISoundEngineSettings.hpp"
#include "modules/themes/ThemeManager.hpp"
#include "modules/themes/ThemesCatalogLoader.hpp"
#include "modules/ui/Implementation/UiRoot.hpp"
#include "modules/uielements/Templates/UiElementsCompositeTemplates.hpp"
#include "modules/uielements/Templates/UiElementsTemplates.hpp"
#include "modules/uielements/UI/Animations/SmallAnimations.hpp"
#include "tools/devserver/DevServer.hpp"

namespace {

using core::DateTime;
using namespace dailychallenge;
namespace fs = std::filesystem;

// The app's level pictures, answered at once (or with nothing, or later), logging what is asked
// and given back.
class DcTestPreviews final : public IDailyChallengeLevelPreviewProvider {
public:
    // Handed out for whichever day is asked while byDay is empty. Left null, it makes the provider
    // answer with no picture, which is how the tests play an app that has none for the day.
    std::shared_ptr<engine::Sprite> sprite;
    // Days of the month whose picture does not come; a picture per day of the month mod 3.
    std::set<int> missing;
    // Takes precedence over sprite once it has entries. With three pictures, day 3 gets entry 0,
    // day 4 entry 1 and day 17 entry 2, so neighbouring days can be told apart by their picture.
    std::vector<std::shared_ptr<engine::Sprite>> byDay;
    // Answers kept until `AnswerAll`, as a provider that loads from disk would.
    bool deferred = false;
    // Each entry already holds the picture picked when it was asked for. Changing sprite, byDay or
    // missing later does not alter an answer that is waiting here.
    std::vector<std::function<void()>> waiting;
    // Requests in the order they came, written as "day 3" for a calendar cell and "win 17" for the
    // flying picture. The two prefixes let a test tell which of the two calls was made for the
    // same date.
    std::vector<std::string> asked;
    // A plain day number means the image still held its sprite when it was handed back. A cell
    // that cleared the sprite before giving it back would leave the longer text here, and
    // comparisons with a bare "3" would fail.
    std::vector<std::string> released;
    // The request is logged before it is answered, so a picture that is missing or deferred still
    // counts as asked for.
    void GetCalendarDayLevelPreview(DateTime date, SpriteCallback onComplete) override {
        asked.push_back("day " + std::to_string(date.Day()));
        Answer(date, std::move(onComplete));
    }
    void GetWinScreenLevelPreview(DateTime date, SpriteCallback onComplete) override {
        asked.push_back("win " + std::to_string(date.Day()));
        Answer(date, std::move(onComplete));
    }
    // Nothing is really unloaded; the call is only recorded. A null image and an image without a
    // sprite are logged the same way.
    void UnloadSprite(DateTime date, engine::Image* image) override {
        released.push_back(std::to_string(date.Day()) + (image && image->sprite() ? "" : " without its picture"));
    }
    // Plays the moment when the loads finish, giving the answers in the order they were asked for.
    void AnswerAll() {
        // The list is moved out before the callbacks run, because a callback may ask for another
        // picture and so push into waiting. Looping over waiting itself would break if it grew
        // meanwhile. The clear that follows gives the moved-from vector a known empty state.
        auto answers = std::move(waiting);
        waiting.clear();
        for (auto& answer : answers) answer();
    }

private:
    // Chooses the picture in a fixed order: a day in missing gets null, otherwise byDay decides if
    // it has entries, otherwise sprite. With missing holding 11 and three pictures in byDay, day
    // 11 gets null and day 8 gets entry 2.
    void Answer(DateTime date, SpriteCallback onComplete) {
        std::shared_ptr<engine::Sprite> picture = missing.contains(date.Day()) ? nullptr
                                                  : byDay.empty()
                                                      ? sprite
                                                      : byDay[static_cast<std::size_t>(date.Day()) % byDay.size()];
        // Picture and callback are captured by value, since both are parameters or locals that are
        // gone by the time AnswerAll runs.
        if (deferred) waiting.push_back([picture, onComplete] { onComplete(picture); });
        else onComplete(picture);
    }
};

// The whole module on a headless screen with the shipped themes, texts and month packs, offline,
// on 2026-05-17.
class DcCalendar : public dc_test::DcScreenFixture {
protected:
    // Each pair is a text key and its Arabic text. Where a mask holds {0}, the number or name is
    // put in at run time. Tests that need other Arabic keys, such as those of the toast or the
    // cup, add them to texts->texts["ar"] themselves.
    DcCalendar()
        : DcScreenFixture(
              {{"dc_short_1", "\u0623\u062d\u062f"},
               {"dc_short_2", "\u0627\u062b\u0646"},
               {"dc_short_3", "\u062b\u0644\u0627"},
               {"dc_short_4", "\u0623\u0631\u0628"},
               {"dc_short_5", "\u062e\u0645\u064a"},
               {"dc_short_6", "\u062c\u0645\u0639"},
               {"dc_short_7", "\u0633\u0628\u062a"},
               {"dc_calendar_play", "\u0627\u0644\u0639\u0628"},
               {"month_5_year", "\u0645\u0627\u064a\u0648 {0}"},
               {"month_5_day", "{0} \u0645\u0627\u064a\u0648"},
               {"dc_complete_no_reward", "\u0644\u0642\u062f \u062d\u0644\u0644\u062a \u062a\u062d\u062f\u064a {0}"},
               {"dc_losescreen_title", "\u062a\u0642\u062f\u0645 \u0627\u0644\u062a\u062d\u062f\u064a {0}%"},
               {"win_screen_continue", "\u0645\u062a\u0627\u0628\u0639\u0629"},
               {"main_menu_restart", "\u0625\u0639\u0627\u062f\u0629"},
               {"dc_tutorial_title", "\u0627\u0644\u062a\u062d\u062f\u064a \u0627\u0644\u064a\u0648\u0645\u064a"},
               {"dc_tutorial_page_1",
                "\u064a\u0646\u062a\u0638\u0631\u0643 \u0644\u063a\u0632 \u062c\u062f\u064a\u062f \u0643\u0644 "
                "\u064a\u0648\u0645. \u0627\u0644\u0639\u0628\u0647 \u0636\u062f "
                "\u0627\u0644\u0631\u0648\u0628\u0648\u062a \u0648\u0627\u0631\u0628\u062d "
                "\u0644\u062a\u0639\u0644\u064a\u0645 \u0627\u0644\u064a\u0648\u0645 \u0641\u064a "
                "\u0627\u0644\u062a\u0642\u0648\u064a\u0645"}}) {
        adapter->tabButtons = {uielements::TabBarButtonType::Main, uielements::TabBarButtonType::DailyChallenge,
                               uielements::TabBarButtonType::Me};
    }

    // The server and the queue are this fixture's own additions, so they go first and in that
    // order. The base fixture then takes down the screen and controller that were built before
    // them.
    void TearDown() override {
        server.Stop();
        queue.reset();
        DcScreenFixture::TearDown();
    }

    // Starts the module on a screen of that size; `packs`: with the shipped month packs.
    void Start(int width = 1080, int height = 1920, bool tablet = false, bool packs = true, bool tutorialShown = true) {
        // The result screens are registered along with the root, so that DcResult can open them by
        // type through the same manager.
        MakeRoot(width, height, tablet,
                 [](ui::UiSceneSettings& windows) { DailyChallengeTemplates::RegisterResultScreens(windows); });
        // Read again on every Start, because each Start makes a new root. A test that starts
        // several times must not hold on to the manager or windows of an earlier round.
        manager = root.Manager();
        DailyChallengeInitializationData data = NewController();
        data.Settings = std::make_shared<DailyChallengeSettings>();
        // A content service that never answers: a requested pack stays on its way.
        if (server.port() == 0) {
            // Reached only while the server has no port, so the first Start of a test launches it
            // and later ones share it. The hanging route is set up before the server starts, so
            // that the very first content request already stays open.
            network::QNetwork::SetIsQuit(false);
            server.SetKnobs("/dailychallenge/api/v1/dc-content", devserver::Knobs{.hang = true});
            (void)server.Start();
        }
        // Every Start gets a queue of its own. The fixture keeps a reference too, so that TearDown
        // decides when it is let go.
        queue = std::make_shared<network::QNetwork>();
        data.Network = queue;
        // The address can be written only now, since the server's port is known once it runs. The
        // settings are held through a pointer to const; casting that away is allowed because the
        // object created above is itself not const.
        std::const_pointer_cast<DailyChallengeSettings>(data.Settings)->Url = server.BaseUrl() + "/dailychallenge/";
        std::const_pointer_cast<DailyChallengeSettings>(data.Settings)->UseCustomImagesForDays = customImages;
        data.LevelPreviewProvider = previews;
        // Without packs the module has no level for a day until one is downloaded, and the server
        // above never delivers it. That is the state in which Play shows its error or its loading
        // display.
        if (packs) {
            auto shipped =
                DailyChallengeLocalContentSettings::Load(engine::Application::ContentPath() / "settings" /
                                                         std::string(DailyChallengeLocalContentSettings::AssetName));
            // A settings file that does not load is not reported here. The module then starts as
            // it does with packs set to false, and the tests that expect a "start" call are the
            // ones that show it.
            if (shipped) data.LocalContent = *shipped;
        }
        // The data is moved into the controller, so every field has to be filled in before this
        // line.
        controller->Initialize(std::move(data));
        // Written into the controller's live data after Initialize has set it up and before a
        // window is opened. With false, the first opening of the calendar brings up the tutorial
        // on top of it.
        controller->DataController()->Data().IsTutorialShown = tutorialShown;
        Frames(10);
    }
    // Passing corners plays the way out of the win screen, and passing none plays a tap on the
    // banner. The frame count is a parameter because some checks look at the first moments of an
    // animation: 3 frames catch the star just after it sets off, while the default 30 let the
    // opening settle. What comes back is null when the opened object is not a calendar window.
    DailyChallengeCalendarWindow* Open(std::optional<std::array<engine::Vector3, 4>> star = std::nullopt,
                                       int frames = 30) {
        // From the win screen the calendar keeps the won day's month and flag.
        base::Object* opened =
            star ? controller->OpenCalendar(ShowCalendarPlacement::win_screen, star, std::nullopt, false, false)
                 : controller->OpenCalendar(ShowCalendarPlacement::banner, star, std::nullopt, true, false);
        window_ = engine::Ref<DailyChallengeCalendarWindow>(dynamic_cast<DailyChallengeCalendarWindow*>(opened));
        Frames(frames);
        return Window();
    }
    DailyChallengeCalendarWindow* Window() const { return window_.Get(); }
    // Null before the first Start and also when another window is on top, because the dynamic cast
    // then fails. Tests can therefore use it to ask whether the tutorial is showing.
    DailyChallengeTutorialPopupVc* Tutorial() const {
        return manager ? dynamic_cast<DailyChallengeTutorialPopupVc*>(manager->GetTop()) : nullptr;
    }
    std::vector<std::string> MonthShows() const {
        std::vector<std::string> out;
        for (const auto& e : analytics->Named("dc_calendar_month_show"))
            out.push_back(e.params.value("by", "") + " " + e.params.value("month", ""));
        return out;
    }
    // The day views of the page on screen by day of the month: whichever cell, the star cell, the
    // picture cell.
    DailyChallengeCalendarDayAbstractBehaviour* Cell(int day) {
        // The search covers only the page on screen. The same day number exists in the
        // neighbouring months, and those pages must not answer for this one.
        auto* page = Window() ? Window()->GetCurrentMonth() : nullptr;
        if (!page) return nullptr;
        // A page holds 31 cells whatever the month, so a cell counts only while its object is
        // active. Without that check an unused cell could match through the date in its data.
        for (const auto& ref : page->Days())
            if (auto* view = ref.Get(); view && view->gameObject()->activeSelf() && view->Data().Date.Day() == day)
                return view;
        return nullptr;
    }
    // Null both when the day is not on the page and when the page is built of picture cells, since
    // the cast picks the kind. The same holds the other way round for ImageDay.
    DailyChallengeCalendarDayStarBehaviour* Day(int day) {
        return dynamic_cast<DailyChallengeCalendarDayStarBehaviour*>(Cell(day));
    }
    DailyChallengeCalendarDayImageBehaviour* ImageDay(int day) {
        return dynamic_cast<DailyChallengeCalendarDayImageBehaviour*>(Cell(day));
    }

    // Set before Start: the days show level pictures from this provider.
    bool customImages = false;
    // Left null, the module runs with no provider at all, which is a case of its own: picture
    // cells then fall back to the star of their template.
    std::shared_ptr<IDailyChallengeLevelPreviewProvider> previews;
    ui::WindowsManager* manager = nullptr;
    // Clicks through the UI as a user would, unlike a direct call of Tap or OnPlayButtonClick, so
    // it also proves that the button can be reached.
    engine::UiTestDriver driver;
    // Cell, Day and ImageDay look through this reference. A test that opens the calendar without
    // Open has to set it itself.
    engine::Ref<DailyChallengeCalendarWindow> window_;
    devserver::DevServer server;
    std::shared_ptr<network::QNetwork> queue;
};

// The fixture is offline, yet Play starts at once, because the shipped month pack already holds
// the level. The call text reads month and day, then 0 for not done, then 2 for the calendar.
TEST_F(DcCalendar, PlayWithTheShippedPackStartsTheSelectedDayFromTheCalendar) {
    Start();
    DailyChallengeCalendarWindow* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Top(), "dc_calendar");
    ASSERT_NE(window->GetCurrentMonth(), nullptr);
    EXPECT_EQ(window->GetCurrentMonth()->Data()->MonthDate.Month(), 5);
    ASSERT_EQ(analytics->Named("dc_calendar_show").size(), 1u);
    // Nothing has been tapped yet, so Play takes the day that the page selected by itself: the
    // 17th, which is today and not done.
    window->OnPlayButtonClick();
    ASSERT_EQ(sender->calls.size(), 1u);
    EXPECT_EQ(sender->calls[0], "start 5-17 0 2") << "today, not done, from the calendar";
    EXPECT_EQ(controller->LastRequestedLevelDate.Day(), 17);

    // Another available day, tapped, is the one Play starts; a future day cannot be tapped.
    ASSERT_NE(Day(18), nullptr);
    EXPECT_TRUE(Day(18)->IsLocked());
    // The tap on a locked cell has to leave the selection alone. After it the 3rd is tapped, and
    // the last call must name that day: "start 5-3 0 2" differs from the first only in the day.
    Day(18)->Tap();
    EXPECT_FALSE(Day(18)->IsSelected());
    Day(3)->Tap();
    window->OnPlayButtonClick();
    EXPECT_EQ(sender->calls.back(), "start 5-3 0 2");
}

// Starts without packs, so the same button has two outcomes depending on the network: an error
// call when offline, a request and a loading display when online.
TEST_F(DcCalendar, WithoutItsPackPlayOfflineShowsTheNoInternetPopupAndOnlineStartsTheDownload) {
    Start(1080, 1920, false, false);
    DailyChallengeCalendarWindow* window = Open();
    ASSERT_NE(window, nullptr);
    window->OnPlayButtonClick();
    ASSERT_EQ(sender->calls.size(), 1u);
    EXPECT_EQ(sender->calls[0], "error 17 dc_no_internet");
    // Calls and payloads are parallel lists. The payload of the first call carries an error code,
    // which is checked apart from the text.
    ASSERT_NE(sender->payloads[0], nullptr);
    EXPECT_EQ(sender->payloads[0]->Code(), 10002);
    EXPECT_FALSE(window->IsLoadingActive());

    // Only the reachability changes between the two presses. That no further call is sent shows
    // that the window is waiting for the pack and has neither started a level nor reported an
    // error.
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    window->OnPlayButtonClick();
    EXPECT_EQ(sender->calls.size(), 1u) << "no start and no popup while the pack is fetched: " << sender->calls.back();
    EXPECT_TRUE(window->IsLoadingActive());
    // The popover appears after a second.
    Frames(30);
    // Half a second in, the window is already loading but the popover is still invisible. Sixty
    // more frames make 1.5 s, past its delay of one second and its fade.
    EXPECT_EQ(window->_popover->alpha(), 0);
    Frames(60);
    EXPECT_GT(window->_popover->alpha(), 0.99f);
    // One request after two presses: the offline press did not reach the server.
    EXPECT_EQ(server.RequestsTo("/dailychallenge/api/v1/dc-content").size(), 1u) << "the content is asked for";
    // Paging ends the loading display.
    window->MoveToPreviousSlide(CalendarMoving::arrow_tap);
    EXPECT_FALSE(window->IsLoadingActive());
}

TEST_F(DcCalendar, ArrowsAndSwipesPageTheMonthsAndSayHow) {
    Start();
    DailyChallengeCalendarWindow* window = Open();
    ASSERT_NE(window, nullptr);
    // The count depends on how many months the calendar offers, so the test works from the last
    // page, n - 1, which is May. The bound below stands for February, March, April and May.
    const int n = window->PageCount();
    ASSERT_GE(n, 4) << "three months before the first start, and this one";
    // Opening the calendar may log month events of its own. They are cleared so that the counts
    // below belong to paging alone.
    analytics->Clear();
    window->MoveToPreviousSlide(CalendarMoving::arrow_tap);
    Frames(20);
    // One step back from the last page, n - 1, gives n - 2. The index is read from the data
    // controller and not from the window, so the new page must have been reported there as well.
    EXPECT_EQ(controller->CalendarDataController()->OpeningMonthIndex(), n - 2);
    EXPECT_EQ(window->GetCurrentMonth()->Data()->MonthDate.Month(), 4);
    window->MoveToNextSlide(CalendarMoving::arrow_tap);
    Frames(20);
    // Two events, one for the step to April and one for the step back to May. Each carries the
    // means of paging that was passed in.
    ASSERT_EQ(analytics->Named("dc_calendar_month_show").size(), 2u);
    EXPECT_EQ(analytics->Named("dc_calendar_month_show")[0].params.value("by", ""), "arrow_tap");
    // On the last page a swipe further stays there and says nothing.
    analytics->Clear();
    window->MoveToNextSlide(CalendarMoving::swipe);
    Frames(20);
    // The index stays on the last page, with no wrap to the first one and no event for a page that
    // did not change.
    EXPECT_EQ(controller->CalendarDataController()->OpeningMonthIndex(), n - 1);
    EXPECT_TRUE(analytics->Named("dc_calendar_month_show").empty());
    // Play during a page change does nothing.
    window->MoveToPreviousSlide(CalendarMoving::swipe);
    // No frame has passed since the swipe, so the page change is still running when Play is
    // pressed. If Play were accepted now, it would be unclear which month's day it should start.
    ASSERT_TRUE(window->IsJumpActive());
    window->OnPlayButtonClick();
    EXPECT_TRUE(sender->calls.empty());
}

TEST_F(DcCalendar, TheFirstSubscriptionEverOpensTheTutorialOnceAndSavesIt) {
    // The last argument marks the tutorial as not shown yet; the packs are present, so nothing
    // else can come up over the calendar.
    Start(1080, 1920, false, true, false);
    Open();
    Frames(10);
    EXPECT_EQ(Top(), "dc_tutorial");
    // The flag is already set while the tutorial is still on its first slide. Leaving halfway
    // therefore does not bring it back at the next opening.
    EXPECT_TRUE(controller->DataController()->Data().IsTutorialShown);
    EXPECT_EQ(analytics->Named("dc_calendar_info_show").size(), 1u);
    auto* tutorial = Tutorial();
    ASSERT_NE(tutorial, nullptr);
    ASSERT_EQ(tutorial->SlidesCount(), 3);
    EXPECT_EQ(tutorial->ButtonState(), CommonTutorialButtonStates::Next);
    // The back key on the first slide does nothing; the dots walk forward, then back.
    manager->OnEscape()();
    EXPECT_EQ(tutorial->CurrentSlideIndex(), 0);
    // The direction is read from the paginator before each click. From slide 0 it goes 1, 2, turns
    // at the last slide to 1, 0, then turns again to 1. The walk ends on the middle slide, which
    // the next step relies on.
    for (int expected : {1, 2, 1, 0, 1}) {
        tutorial->OnPaginatorClick(tutorial->_paginator->IsForwardMove());
        EXPECT_EQ(tutorial->CurrentSlideIndex(), expected);
    }
    // From slide 1 the button moves on to slide 2, the last of three, where its state changes from
    // Next to Done. The same handler pressed again then closes the tutorial instead of paging.
    tutorial->OnActiveButtonPressed();
    EXPECT_EQ(tutorial->CurrentSlideIndex(), 2);
    EXPECT_EQ(tutorial->ButtonState(), CommonTutorialButtonStates::Done);
    tutorial->OnActiveButtonPressed();
    Frames(30);
    EXPECT_EQ(Top(), "dc_calendar");
    // The next opening shows no tutorial.
    manager->Back(nullptr);
    Frames(30);
    Open();
    Frames(10);
    EXPECT_EQ(Top(), "dc_calendar");
    EXPECT_EQ(analytics->Named("dc_calendar_info_show").size(), 1u);
}

// The win screen's star, in the middle of the screen.
const std::array<engine::Vector3, 4> kStarCorners{engine::Vector3{0.45f, 0.45f, 0}, engine::Vector3{0.45f, 0.55f, 0},
                                                  engine::Vector3{0.55f, 0.55f, 0}, engine::Vector3{0.55f, 0.45f, 0}};

// Corners 0 and 2 lie opposite each other, so their mean is the middle of the rect even when a
// mirrored window swaps left and right.
engine::Vector2 Centre(const engine::RectTransform* rect) {
    const auto c = rect->GetWorldCorners();
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

// Covers three ways for a won day to appear: at once when no star is given, after the star's
// flight, and at once when the device is turned during the flight. The common rule is that a
// flying star and the done look of its day are not shown together.
TEST_F(DcCalendar, AWonDayShowsDoneOnlyOnceItsStarHasLanded) {
    struct Case {
        const char* name;
        bool star;
        bool rotate;
        int day;  // each case wins a day of its own: the profile keeps the earlier wins
    };
    for (const Case c :
         {Case{"faded in", false, false, 15}, Case{"star", true, false, 17}, Case{"rotated", true, true, 16}}) {
        SCOPED_TRACE(c.name);
        engine::HeadlessBackend backend;
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        DailyChallengeContext::ResetForTests();
        Start(1080, 1920);
        // Stands for the app's report that the level was finished. It must both store full
        // progress for the day and leave the mark that a level was just completed, which the two
        // checks below confirm before the calendar opens.
        sender->LevelComplete.Raise(DateTime::FromFields(2026, 5, c.day), 1.0f);
        ASSERT_FLOAT_EQ(controller->DataController()->GetProgressForDay(DateTime::FromFields(2026, 5, c.day)), 1);
        ASSERT_TRUE(controller->CalendarDataController()->IsLevelCompleted());
        // Three frames are enough for the window to exist and for the flight to begin, while the
        // star is still at its starting place.
        DailyChallengeCalendarWindow* window = Open(c.star ? std::optional(kStarCorners) : std::nullopt, 3);
        ASSERT_NE(window, nullptr);
        ASSERT_NE(Day(c.day), nullptr);
        if (!c.star) {
            EXPECT_TRUE(Day(c.day)->ShowsDone()) << "no star to wait for";
            EXPECT_EQ(window->FlyingObject(), nullptr);
            continue;
        }
        // With a star the window opens under a cover that has a growing hole, so the ordinary fade
        // image has to stay off. Both together would hide the star.
        EXPECT_FALSE(window->_fadeImage->gameObject()->activeSelf());
        EXPECT_TRUE(window->IsStarFlyPlaying());
        ASSERT_NE(window->FlyingObject(), nullptr);
        ASSERT_NE(window->Mask(), nullptr);
        EXPECT_TRUE(window->FlyingObject()->Shown());
        EXPECT_TRUE(window->Mask()->Shown());
        EXPECT_FALSE(Day(c.day)->ShowsDone()) << "the star has not landed yet";
        // It starts where the win screen's star was.
        const engine::Vector2 start = Centre(window->FlyingObject()->Rect.Get());
        // The corners are shares of the screen from 0.45 to 0.55, so their middle is 0.5 of 1080
        // by 1920: 540 and 960 pixels.
        EXPECT_NEAR(start.x, 540, 1);
        EXPECT_NEAR(start.y, 960, 1);
        if (c.rotate) {
            Frames(20);
            // The turn comes 23 frames in, well before the flight would end. The target cell moves
            // when the pages are laid out again, so the flight is ended and the day is shown as
            // done straight away.
            engine::Screen::SetResolution(1920, 1080);
            Frames(2);
            EXPECT_FALSE(window->IsStarFlyPlaying()) << "turning the device ends the fly";
            EXPECT_FALSE(window->FlyingObject()->Shown());
            EXPECT_TRUE(Day(c.day)->ShowsDone());
            continue;
        }
        // Now about 0.9 s after opening. The hole is done growing after 0.6 s, but the flight of
        // 0.8 s that follows it is still under way, so the cover is gone and the star is not.
        Frames(50);
        EXPECT_FALSE(window->Mask()->Shown()) << "the cover is gone once its hole has grown";
        EXPECT_TRUE(window->FlyingObject()->Shown());
        Frames(60);
        EXPECT_FALSE(window->IsStarFlyPlaying());
        EXPECT_FALSE(window->FlyingObject()->Shown());
        EXPECT_TRUE(Day(c.day)->ShowsDone());
        // The star is hidden by now, but its rect still keeps the place and size it had on
        // landing, which can be compared with the cell.
        const engine::Vector2 end = Centre(window->FlyingObject()->Rect.Get());
        const engine::Vector2 cell = Centre(Day(c.day)->rectTransform());
        EXPECT_NEAR(end.x, cell.x, 1) << "it lands on the day";
        EXPECT_NEAR(end.y, cell.y, 1);
        // The star shrinks on the way; its width has to match the cell's so that the swap to the
        // cell's own done look does not jump.
        EXPECT_NEAR(window->FlyingObject()->Rect->rect().width, Day(c.day)->rectTransform()->rect().width, 1);
        // Paging away and back keeps the day done.
        window->MoveToPreviousSlide(CalendarMoving::arrow_tap);
        Frames(20);
        window->MoveToNextSlide(CalendarMoving::arrow_tap);
        Frames(20);
        EXPECT_TRUE(Day(c.day)->ShowsDone());
        // The next opening flies nothing.
        manager->Back(nullptr);
        Frames(30);
        // The same corners are passed again, and still nothing flies. It takes a freshly completed
        // level as well as corners, and the first opening has used that mark up.
        window = Open(kStarCorners, 3);
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(window->IsStarFlyPlaying());
        EXPECT_TRUE(Day(c.day)->ShowsDone());
    }
}

// Each kind of toast can appear once while the window is shown, and only for the month on screen.
// Refused requests leave no analytics, so the event count also proves the refusals.
TEST_F(DcCalendar, CupImageToastsShowOnceATypePerShowingAndCloseThemselves) {
    Start();
    DailyChallengeCalendarWindow* window = Open();
    ASSERT_NE(window, nullptr);
    const DateTime may = DateTime::FromFields(2026, 5, 1);
    // The calendar stands on May, so a request that names April comes from a page out of view and
    // is dropped. It must not use up the offline toast, which the next request still gets.
    window->OnToastRequest(DateTime::FromFields(2026, 4, 1), DailyChallengeToastType::offline);
    EXPECT_FALSE(window->IsToastShown()) << "not the month on screen";
    window->OnToastRequest(may, DailyChallengeToastType::offline);
    ASSERT_TRUE(window->IsToastShown());
    ASSERT_NE(window->Toast(), nullptr);
    EXPECT_EQ(window->Toast()->Settings().TitleText, texts->texts["en"]["dc_toast_offline_title"]);
    ASSERT_EQ(analytics->Named("dc_toast_show").size(), 1u);
    EXPECT_EQ(analytics->Named("dc_toast_show")[0].params.value("type", ""), "offline");
    EXPECT_EQ(analytics->Named("dc_toast_show")[0].params.value("screen", ""), "calendar");
    // It closes itself after five seconds.
    Frames(4 * 60);
    EXPECT_TRUE(window->IsToastShown());
    Frames(80);
    EXPECT_FALSE(window->IsToastShown());
    window->OnToastRequest(may, DailyChallengeToastType::offline);
    EXPECT_FALSE(window->IsToastShown()) << "one offline toast a showing";
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // The offline kind is spent, but the error kind has its own allowance, so this request is
    // granted in the same showing.
    window->OnToastRequest(may, DailyChallengeToastType::error);
    EXPECT_TRUE(window->IsToastShown());
    EXPECT_EQ(window->Toast()->Settings().TitleText, texts->texts["en"]["dc_toast_title"]);
    // Its close button closes it, once it is in.
    Frames(30);
    window->Toast()->_closeButton->onClick.Raise();
    Frames(30);
    EXPECT_FALSE(window->IsToastShown());
    // Four requests named May or April so far and two were shown, one of each kind. The count
    // stays at two because a refused one logs nothing.
    EXPECT_EQ(analytics->Named("dc_toast_show").size(), 2u);
    // A new showing arms both again.
    manager->Back(nullptr);
    Frames(30);
    window = Open();
    window->OnToastRequest(may, DailyChallengeToastType::error);
    EXPECT_TRUE(window->IsToastShown());
}

// An open toast takes the new language's texts at once, by the reachability of the moment.
TEST_F(DcCalendar, AnOpenToastTakesTheNewLanguagesTexts) {
    Start();
    DailyChallengeCalendarWindow* window = Open();
    ASSERT_NE(window, nullptr);
    const std::string title = "\u063a\u064a\u0631 \u0645\u062a\u0635\u0644";
    const std::string description = "\u062a\u062d\u0642\u0642 \u0645\u0646 \u0627\u0644\u0627\u062a\u0635\u0627\u0644";
    // The Arabic texts are put in by the test itself before the toast opens. Only the language
    // changes later, so the new words can come from nowhere but the change.
    texts->texts["ar"]["dc_toast_offline_title"] = title;
    texts->texts["ar"]["dc_toast_offline_description"] = description;
    window->OnToastRequest(DateTime::FromFields(2026, 5, 1), DailyChallengeToastType::offline);
    ASSERT_NE(window->Toast(), nullptr);
    Frames(30);
    EXPECT_EQ(window->Toast()->_title->text(), texts->texts["en"]["dc_toast_offline_title"]);
    // The toast is already open and fully in. It has to react to the language change itself, since
    // nothing asks for it again.
    localization->SetLanguage("ar");
    Frames(2);
    // The expected text goes through the same shaping function that the label must use. A label
    // filled with the raw text would differ.
    EXPECT_EQ(window->Toast()->_title->text(), localization::ArabicFixer::Fix(title, false, false));
    EXPECT_EQ(window->Toast()->_description->text(), localization::ArabicFixer::Fix(description, false, false));
    // Back online, the next change names the other kind.
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    localization->SetLanguage("en");
    Frames(2);
    // The toast was opened as the offline kind, and no new one has been asked for. Its kind is
    // worked out again at the moment of the language change, so it now carries the title used when
    // the network is there.
    EXPECT_EQ(window->Toast()->_title->text(), texts->texts["en"]["dc_toast_title"]);
    EXPECT_EQ(window->Toast()->_description->text(), texts->texts["en"]["dc_toast_description"]);
}

// Pages are as wide as the calendar, so a turn changes the width of each and with it the scroll
// offset of every month after the first. The month on screen has to survive that.
TEST_F(DcCalendar, TurningATabletLaysThePagesOutAgainOnTheSameMonth) {
    Start(1536, 2048, true);
    DailyChallengeCalendarWindow* window = Open();
    ASSERT_NE(window, nullptr);
    window->MoveToPreviousSlide(CalendarMoving::arrow_tap);
    Frames(20);
    // April's index is kept to prove that laying the pages out again does not count as paging.
    const int index = controller->CalendarDataController()->OpeningMonthIndex();
    for (const auto& [w, h] : {std::pair{2048, 1536}, std::pair{1536, 2048}}) {
        SCOPED_TRACE(w);
        engine::Screen::SetResolution(w, h);
        Frames(5);
        auto* page = window->GetCurrentMonth();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->Data()->MonthDate.Month(), 4);
        const float width = window->_calendarRect->rect().width;
        EXPECT_NEAR(page->rectTransform()->rect().width, width, 0.5f);
        // The offset of a page is its index times the page width. Had the old offset been kept
        // after the width changed, the list would stop between two months.
        EXPECT_NEAR(window->_scrollList->Position(), width * static_cast<float>(index), 1);
        // The page's centre is the calendar's: nothing of a neighbour shows.
        EXPECT_NEAR(Centre(page->rectTransform()).x, Centre(window->_calendarRect.Get()).x, 1);
        EXPECT_EQ(controller->CalendarDataController()->OpeningMonthIndex(), index);
    }
}

// The cup's wave over a done day: its back swells to the wave's size and a star lights up over it,
// both there and back within the duration, and the star goes at the end.
TEST_F(DcCalendar, ADoneDaysWinAnimationSwellsItsBackAndFlashesAStar) {
    Start();
    controller->DataController()->UpdateProgressForDay(DateTime::FromFields(2026, 5, 10), 1);
    // Writing progress does not rebuild the months that the calendar shows. This call does, so it
    // has to come after the progress and before the window opens.
    controller->CalendarDataController()->UpdateAllData();
    ASSERT_NE(Open(), nullptr);
    auto* day = Day(10);
    ASSERT_NE(day, nullptr);
    ASSERT_TRUE(day->_completed->activeSelf());
    const engine::Vector2 rest = day->_completedBackground->rectTransform()->sizeDelta();
    // Guards the rest of the test: the back can be seen to swell only if the wave's size is larger
    // than the size at rest.
    ASSERT_LT(rest.x, day->_winAnimationDaySize.x);
    day->ShowWinAnimation(0.8f);
    auto* star = day->WinAnimationStar();
    ASSERT_NE(star, nullptr);
    EXPECT_TRUE(star->gameObject()->activeSelf());
    // The star exists from the call itself but starts fully transparent, so it does not pop up on
    // the first frame.
    EXPECT_NEAR(star->color().a, 0, 1e-3f);
    EXPECT_GT(star->gameObject()->GetSiblingIndex(), day->_completed->GetSiblingIndex()) << "drawn over the done star";
    Frames(24);  // half the duration
    EXPECT_NEAR(star->color().a, 1, 0.05f);
    EXPECT_NEAR(day->_completedBackground->rectTransform()->sizeDelta().x, day->_winAnimationDaySize.x, 1);
    // 26 more frames make 50, or about 0.83 s, just past the duration of 0.8 s. The star must be
    // off and the back must have its old width again.
    Frames(26);
    EXPECT_FALSE(star->gameObject()->activeSelf());
    EXPECT_NEAR(day->_completedBackground->rectTransform()->sizeDelta().x, rest.x, 0.5f);
    // A second wave reuses the star.
    day->ShowWinAnimation(0.8f);
    // The star is compared by pointer. Making a new one for each wave would leave one more hidden
    // object in the cell every time.
    EXPECT_EQ(day->WinAnimationStar(), star);
    Frames(60);
    EXPECT_FALSE(star->gameObject()->activeSelf());
}

// The month's wave swells the selected day's selection to its own size and back.
TEST_F(DcCalendar, TheCupWavePulsesTheSelectionToItsWaveSize) {
    Start();
    ASSERT_NE(Open(), nullptr);
    auto* page = Window()->GetCurrentMonth();
    ASSERT_NE(page, nullptr);
    engine::Image* selection = page->_selection.Get();
    ASSERT_NE(selection, nullptr);
    ASSERT_TRUE(selection->gameObject()->activeSelf());
    const engine::Vector2 rest = selection->rectTransform()->sizeDelta();
    const engine::Vector2 wave = page->_winAnimationDaySelectSize;
    ASSERT_GT(wave.x, rest.x * 1.2f) << "the wave's size is more than a small bump over the cell";
    bool done = false;
    // The routine is run on the page without the window's own cup sequence, so only the wave
    // plays. The callback is the sign that it has come to its end.
    page->StartRoutine(page->CupAnimation([&] { done = true; }, nullptr));
    float largest = 0;
    // The limit of 150 frames, 2.5 s, makes a wave that does not finish fail at the check below
    // and not loop forever.
    for (int frame = 0; frame < 150 && !done; ++frame) {
        Frames(1);
        // The frame of the peak depends on where the selected day sits in the wave, so the largest
        // width seen is kept instead of sampling one moment.
        largest = std::max(largest, selection->rectTransform()->sizeDelta().x);
    }
    EXPECT_TRUE(done);
    EXPECT_NEAR(largest, wave.x, 0.5f);
    Frames(5);
    EXPECT_NEAR(selection->rectTransform()->sizeDelta().x, rest.x, 0.5f) << "back at rest";
}

// The circle strip takes its two colours from the theme, again on every theme change; a key the
// theme lacks keeps both colours as they were.
TEST_F(DcCalendar, TheCircleStripFollowsTheThemeOnlyWhenBothKeysResolve) {
    Start();
    engine::GameObject* object = engine::GameObject::Create("Strip");
    object->AddComponent<engine::RectTransform>()->SetSizeDelta({200, 100});
    object->AddComponent<engine::Image>();
    // The effect is added before the component that colours it, because that component finds the
    // effect on its own object; the check two lines down confirms the link.
    auto* effect = object->AddComponent<DailyChallengeCircleMeshEffect>();
    auto* themed = object->AddComponent<DailyThemedMeshEffectColor>("bg_gradient_top", "bg_gradient_bottom");
    EXPECT_EQ(themed->MeshEffect.Get(), effect) << "the strip on its own object";
    auto same = [](engine::Color a, engine::Color b) {
        return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f &&
               std::abs(a.a - b.a) < 1e-4f;
    };
    themeManager->SetTheme(1);
    // Both themes are read once up front to make sure that their gradient colours differ. If they
    // were equal, a strip that ignored the theme would pass the loop below.
    const engine::Color darkTop = DailyColor(DailyThemeColorKey::bg_gradient_top);
    themeManager->SetTheme(0);
    ASSERT_FALSE(same(DailyColor(DailyThemeColorKey::bg_gradient_top), darkTop)) << "the themes differ";
    // Goes there and back so that each round but the first is a real change, and the strip has to
    // follow more than the first of them.
    for (int theme : {0, 1, 0}) {
        SCOPED_TRACE(theme);
        themeManager->SetTheme(theme);
        Frames(1);
        EXPECT_TRUE(same(effect->TopColor, DailyColor(DailyThemeColorKey::bg_gradient_top)));
        EXPECT_TRUE(same(effect->BottomColor, DailyColor(DailyThemeColorKey::bg_gradient_bottom)));
    }
    // With one key missing, a theme change leaves the strip as it was.
    themeManager->SetTheme(0);
    Frames(1);
    const engine::Color top = effect->TopColor, bottom = effect->BottomColor;
    // Only the lower key is broken; the upper one still resolves. The upper colour must stay as
    // well, or the strip would mix the colours of two themes.
    themed->ColorKeyBottom = "no_such_colour";
    themeManager->SetTheme(1);
    Frames(1);
    EXPECT_TRUE(same(effect->TopColor, top));
    EXPECT_TRUE(same(effect->BottomColor, bottom));
}

// The calendar carries the themed strip: a glow behind the cup, sized from the page's top area.
TEST_F(DcCalendar, TheCalendarsGlowBehindTheCupTakesTheThemesGradient) {
    Start();
    ASSERT_NE(Open(), nullptr);
    engine::RectTransform* glow = Window()->_gradientRect.Get();
    ASSERT_NE(glow, nullptr);
    auto* themed = glow->gameObject()->GetComponent<DailyThemedMeshEffectColor>();
    ASSERT_NE(themed, nullptr);
    auto* effect = themed->MeshEffect.Get();
    ASSERT_NE(effect, nullptr);
    // The dark theme comes first, so that the round for the light one is a change too and not the
    // state the test began in.
    for (int theme : {1, 0}) {
        SCOPED_TRACE(theme);
        themeManager->SetTheme(theme);
        Frames(1);
        const engine::Color top = DailyColor(DailyThemeColorKey::bg_gradient_top);
        const engine::Color bottom = DailyColor(DailyThemeColorKey::bg_gradient_bottom);
        EXPECT_NEAR(effect->TopColor.r, top.r, 1e-4f);
        EXPECT_NEAR(effect->TopColor.b, top.b, 1e-4f);
        EXPECT_NEAR(effect->BottomColor.r, bottom.r, 1e-4f);
        EXPECT_NEAR(effect->BottomColor.b, bottom.b, 1e-4f);
    }
    // The glow is sized from the current page's top area, where the cup stands, so its width is
    // that height times the window's multiplier. Its height is compared with the width, which
    // keeps the circle from turning into an ellipse.
    auto* cupArea = Window()->GetCurrentMonth()->_cupArea.Get();
    ASSERT_NE(cupArea, nullptr);
    const float top = cupArea->rect().height;
    ASSERT_GT(top, 0);
    EXPECT_NEAR(glow->rect().width, Window()->_gradientRectMultiplier * top, 1);
    EXPECT_NEAR(glow->rect().height, glow->rect().width, 1) << "round";
}

TEST(DcCalendarRules, ShortDayKeysStartAtTheFirstDayOfTheWeek) {
    using Keys = std::array<std::string, 7>;
    // The keys count from 1 for Sunday to 7 for Saturday, while the argument counts days from 0. A
    // week starting on day 1 thus begins with dc_short_2 and ends by wrapping to dc_short_1.
    EXPECT_EQ(DailyChallengeCalendarMonthBehaviour::ShortDayKeys(1, false),
              (Keys{"dc_short_2", "dc_short_3", "dc_short_4", "dc_short_5", "dc_short_6", "dc_short_7", "dc_short_1"}));
    // The second argument makes the keys run downwards, for a mirrored page. From dc_short_6 they
    // go down to dc_short_1 and wrap to dc_short_7.
    EXPECT_EQ(DailyChallengeCalendarMonthBehaviour::ShortDayKeys(1, true),
              (Keys{"dc_short_6", "dc_short_5", "dc_short_4", "dc_short_3", "dc_short_2", "dc_short_1", "dc_short_7"}));
    EXPECT_EQ(DailyChallengeCalendarMonthBehaviour::ShortDayKeys(0, false)[0], "dc_short_1");
}

// The function returns an index into the month's days and not a day of the month, so 3 stands for
// the 4th. It gives -1 when no day should be selected.
TEST(DcCalendarRules, TheSelectedDayFollowsTheMonthsState) {
    // Builds a month out of a list of progress values, where entry i becomes day i + 1 of May. The
    // two flags are set by hand and are not derived from the values, so a test can make them
    // disagree.
    auto month = [](std::vector<float> progress, bool complete = false, bool allAvailable = false) {
        DailyChallengeCalendarMonthData m;
        m.MonthDate = DateTime::FromFields(2026, 5, 1);
        for (std::size_t i = 0; i < progress.size(); ++i)
            m.Days.push_back({DateTime::FromFields(2026, 5, static_cast<int>(i) + 1), m.MonthDate, progress[i]});
        m.IsCompletedMonth = complete;
        m.IsCompletedAllAvailableDays = allAvailable;
        return m;
    };
    const DateTime today = DateTime::FromFields(2026, 5, 4);
    // A default date stands for no day having just been won.
    const DateTime none;
    struct Case {
        const char* what;
        DailyChallengeCalendarMonthData month;
        DateTime won;
        int expected;
    };
    // In the second case today, the 4th, is done, so the search goes back over the 3rd, also done,
    // to the 2nd at 0.5, which is index 1. In the case that expects -1 the days are just as
    // complete as in the one before it, and only the missing flag makes the difference.
    const std::vector<Case> cases = {
        {"today when not done", month({1, 0, 0, 0, 0, 0}), none, 3},
        {"the latest not done when today is done", month({1, 0.5f, 1, 1, 0, 0}), none, 1},
        {"today when every day up to it is done", month({1, 1, 1, 1, 0, 0}, false, true), none, 3},
        {"the just-won day even with later days open", month({0, 1, 0, 0, 0, 0}), DateTime::FromFields(2026, 5, 2), 1},
        {"nothing when every day up to today is done but not flagged", month({1, 1, 1, 1, 0, 0}), none, -1},
        {"a day of 1 - 1e-7 counts as done", month({1, 1, 1, 1.0f - 1e-7f, 0, 0}, false, true), none, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DailyChallengeCalendarMonthBehaviour::ChooseSelectedDay(c.month, c.won, today), c.expected) << c.what;
    // A complete past month selects its last day.
    DailyChallengeCalendarMonthData past = month({1, 1, 1}, true, true);
    EXPECT_EQ(DailyChallengeCalendarMonthBehaviour::ChooseSelectedDay(past, none, DateTime::FromFields(2026, 6, 2)), 2);
}

// The ring tops out at 0.975 for a day still in progress, so that 0.99 cannot be mistaken for
// done. Values below zero and values that are not a number give an empty ring, since neither can
// be drawn as a fill.
TEST(DcCalendarRules, TheRingStopsShortOfFullAndTenDigitsMeetAtTheCentre) {
    EXPECT_FLOAT_EQ(DailyChallengeCalendarDayStarBehaviour::RingFill(0.99f), 0.975f);
    EXPECT_FLOAT_EQ(DailyChallengeCalendarDayStarBehaviour::RingFill(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(DailyChallengeCalendarDayStarBehaviour::RingFill(-1), 0);
    EXPECT_FLOAT_EQ(DailyChallengeCalendarDayStarBehaviour::RingFill(std::numeric_limits<float>::quiet_NaN()), 0);
    // A wider units digit shifts both digits left by the difference.
    EXPECT_FLOAT_EQ(DailyChallengeCalendarDayStarBehaviour::DigitsX(20, 30, 100), -10);
    // The other way round, with the first digit wider by 10, the result is 0 and not +10: the
    // shift goes left only.
    EXPECT_FLOAT_EQ(DailyChallengeCalendarDayStarBehaviour::DigitsX(30, 20, 100), 0);
}

TEST_F(DcCalendar, DayCellsDrawTheirStatesAndDayTenItsTwoDigits) {
    Start();
    // Day 3 done, day 5 at 0.99, day 10 half-way; today the 17th.
    auto* data = controller->DataController();
    data->UpdateProgressForDay(DateTime::FromFields(2026, 5, 3), 1);
    data->UpdateProgressForDay(DateTime::FromFields(2026, 5, 5), 0.99f);
    data->UpdateProgressForDay(DateTime::FromFields(2026, 5, 10), 0.5f);
    controller->CalendarDataController()->UpdateAllData();
    Open();
    auto* done = Day(3);
    auto* almost = Day(5);
    auto* ten = Day(10);
    ASSERT_TRUE(done && almost && ten);
    EXPECT_TRUE(done->ShowsDone());
    EXPECT_TRUE(done->_completed->activeSelf());
    // A done cell shows its star in the place of the number, so the digits are switched off and
    // not merely covered.
    EXPECT_FALSE(done->_digitsParent->gameObject()->activeSelf());
    EXPECT_TRUE(almost->InProgress());
    // The stored 0.99 is drawn as 0.975, the ceiling of RingFill.
    EXPECT_FLOAT_EQ(almost->_progressBar->fillAmount(), 0.975f);
    EXPECT_TRUE(ten->_progressContent->activeSelf());
    ASSERT_TRUE(ten->Num2->gameObject()->activeSelf());
    // Sprites are indexed by the digit they show. Day 10 thus takes entry 1 for its first digit
    // and entry 0 for its second.
    EXPECT_EQ(ten->Num1->sprite(), DailyChallengeNumberSprites::Shared(ten->DigitPixels).NumbersBoldSprites[1]);
    EXPECT_EQ(ten->Num2->sprite(), DailyChallengeNumberSprites::Shared(ten->DigitPixels).NumbersBoldSprites[0]);
    // The first digit has its pivot on its right edge and the second on its left edge. Placed at
    // the same x they touch there and spread outwards, whatever their widths.
    EXPECT_EQ(ten->Num1->rectTransform()->pivot().x, 1);
    EXPECT_EQ(ten->Num2->rectTransform()->pivot().x, 0);
    EXPECT_FALSE(Day(9)->Num2->gameObject()->activeSelf()) << "one digit, centred";
    EXPECT_EQ(Day(18)->Num1->sprite(), DailyChallengeNumberSprites::Shared(ten->DigitPixels).NumbersDefaultSprites[1])
        << "future days draw regular digits";
    // 2026-05-01 is a Friday: with Sunday first it sits in slot 5.
    auto* page = Window()->GetCurrentMonth();
    // FirstDayOfWeek holds the slot of the month's first day, counted from 0, and not the day on
    // which weeks begin.
    EXPECT_EQ(page->Data()->FirstDayOfWeek, 5);
    // A day's own button selects it.
    ASSERT_TRUE(driver.Click(ten->gameObject()));
    Frames(2);
    EXPECT_TRUE(ten->IsSelected());
    // The selection is one image for the whole page that moves into the chosen cell as a child, so
    // its parent tells which day is selected.
    EXPECT_EQ(page->_selection->gameObject()->parent(), ten->gameObject());
}

// The tolerance of 0.002 is about half of one step of an 8-bit channel, 1/255 or roughly 0.0039.
// It forgives rounding but keeps apart two colours that differ by a single step.
bool SameColor(engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) < 2e-3f && std::abs(a.g - b.g) < 2e-3f && std::abs(a.b - b.b) < 2e-3f &&
           std::abs(a.a - b.a) < 2e-3f;
}

// A level picture as the app would give it: a board of tiles in one of three hues, its corners
// rounded off.
std::shared_ptr<engine::Sprite> LevelPicture(int hue) {
    // The side of 96 divides into four tiles of 24 pixels each way.
    constexpr int side = 96;
    const engine::Color tiles[] = {engine::Color::Rgba(255, 149, 0), engine::Color::Rgba(52, 199, 89),
                                   engine::Color::Rgba(175, 82, 222)};
    const engine::Color tile = tiles[hue % 3];
    auto texture = engine::Texture::Create(side, side, engine::Color::Clear());
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Clamping finds the nearest point of the inner square from 16 to 79. A pixel more
            // than 16 away from it lies in a cut corner and stays clear: for (0, 0) the squares
            // add up to 512, over 256, while (0, 48) gives exactly 256 and is painted.
            const int cx = std::clamp(x, 16, side - 17), cy = std::clamp(y, 16, side - 17);
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > 16 * 16) continue;
            const bool gap = x % 24 < 3 || y % 24 < 3;
            // Lights every third diagonal of tiles, moved along by the hue. With hue 0 the tile at
            // (0, 0) is lit, with hue 1 it is not, so the pictures differ in pattern as well as in
            // colour.
            const bool lit = (x / 24 + y / 24 + hue) % 3 == 0;
            texture->SetPixel(x, y, gap ? engine::Color::Rgba(40, 44, 52) : lit ? engine::Color::White() : tile);
        }
    // The name carries the hue, so a texture can be told from its siblings.
    texture->SetName("TestLevelPicture" + std::to_string(hue));
    return engine::Sprite::Create(std::move(texture));
}

// The calendar's setting picks the day cell for every page: picture cells when days show level
// pictures, star cells otherwise; only picture cells ask the app for pictures.
TEST_F(DcCalendar, DaysShowingLevelPicturesGetPictureCellsAndOtherwiseStarCells) {
    for (const bool pictures : {true, false}) {
        SCOPED_TRACE(pictures ? "pictures" : "stars");
        engine::HeadlessBackend backend;
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        DailyChallengeContext::ResetForTests();
        // The provider is there in both rounds. Its empty log in the round with star cells
        // therefore means that they did not ask, not that there was nobody to ask.
        auto provider = std::make_shared<DcTestPreviews>();
        provider->sprite = LevelPicture(0);
        previews = provider;
        customImages = pictures;
        Start();
        controller->DataController()->UpdateProgressForDay(DateTime::FromFields(2026, 5, 3), 1);
        controller->CalendarDataController()->UpdateAllData();
        ASSERT_NE(Open(), nullptr);
        int pages = 0;
        // PageAt gives null for a month whose page has not been built, so just the built ones are
        // checked. The count keeps the test from passing when there were none.
        for (int i = 0; i < Window()->PageCount(); ++i)
            if (auto* page = Window()->PageAt(i)) {
                ++pages;
                // The page keeps 31 cells in shorter months too, April among them, and leaves it
                // to the active state which of them are seen.
                ASSERT_EQ(page->Days().size(), 31u);
                for (const auto& ref : page->Days()) {
                    // Both casts are checked, so a cell must be of the wanted kind and also not of
                    // the other one.
                    EXPECT_EQ(dynamic_cast<DailyChallengeCalendarDayImageBehaviour*>(ref.Get()) != nullptr, pictures);
                    EXPECT_EQ(dynamic_cast<DailyChallengeCalendarDayStarBehaviour*>(ref.Get()) != nullptr, !pictures);
                }
            }
        EXPECT_GE(pages, 1);
        // Asked once however often the page is drawn.
        EXPECT_EQ(std::count(provider->asked.begin(), provider->asked.end(), "day 3"), pictures ? 1 : 0);
    }
    previews = nullptr;
    customImages = false;
}

// Every state of a picture cell, with today (the 17th) selected, then the selection following taps.
TEST_F(DcCalendar, PictureCellsDrawEveryDayStateAndCarryTheSelection) {
    auto provider = std::make_shared<DcTestPreviews>();
    provider->sprite = LevelPicture(1);
    // The 4th is done but gets no picture. It is the one day that shows how a done cell falls back
    // to the star of its template.
    provider->missing = {4};
    previews = provider;
    customImages = true;
    Start();
    auto* data = controller->DataController();
    data->UpdateProgressForDay(DateTime::FromFields(2026, 5, 3), 1);
    data->UpdateProgressForDay(DateTime::FromFields(2026, 5, 4), 1);
    data->UpdateProgressForDay(DateTime::FromFields(2026, 5, 5), 0.99f);
    controller->CalendarDataController()->UpdateAllData();
    ASSERT_NE(Open(), nullptr);
    auto* page = Window()->GetCurrentMonth();
    ASSERT_NE(page, nullptr);
    using K = DailyThemeColorKey;
    // One row for each look of a cell. The flags follow the order of the checks in the loop:
    // digits shown, bold digits, round back, picture, placeholder star, ring, and the plain
    // selection used.
    struct Case {
        int day;
        const char* what;
        bool digits, bold, back, picture, placeholder, ring, plainSelection;
        K digitColour;
    };
    const Case cases[] = {
        {3, "done with its picture", false, true, false, true, false, false, false, K::text_calendar_day_unlocked},
        {4, "done, no picture came: the template's star", false, true, true, false, true, false, true,
         K::text_calendar_day_unlocked},
        {5, "in progress", true, true, true, false, false, true, true, K::text_calendar_day_unlocked},
        {6, "available", true, true, true, false, false, false, true, K::text_calendar_day_unlocked},
        {17, "today, selected", true, true, true, false, false, false, true, K::text_calendar_day_selected},
        {18, "future", true, false, true, false, false, false, true, K::text_calendar_day_locked},
    };
    // The number sprites are shared by pixel size, so they are fetched with the size that this
    // cell uses. Sprites of another size would be other objects and fail the comparison.
    const auto& digits = DailyChallengeNumberSprites::Shared(ImageDay(3)->DigitPixels);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* cell = ImageDay(c.day);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->_digitsParent->gameObject()->activeSelf(), c.digits);
        const auto& set = c.bold ? digits.NumbersBoldSprites : digits.NumbersDefaultSprites;
        // The first digit is the tens for days from 10 on and the day itself below that: 17 gives
        // entry 1, 6 gives entry 6. It is checked for done days too, whose digits are set though
        // hidden.
        EXPECT_EQ(cell->Num1->sprite(), set[static_cast<std::size_t>(c.day >= 10 ? c.day / 10 : c.day)]);
        EXPECT_TRUE(SameColor(cell->Num1->color(), DailyColor(c.digitColour)));
        EXPECT_EQ(cell->_imageSelectionBackCenter->gameObject()->activeSelf(), c.back);
        // The round back has had its 0.2 s to take the selection colour, or the page's.
        EXPECT_TRUE(
            SameColor(cell->_imageSelectionBackCenter->color(),
                      DailyColor(cell->IsSelected() ? K::calendar_day_progress_bar_default : K::back_calendar_month)));
        EXPECT_EQ(cell->_imageCompleted->gameObject()->activeSelf(), c.picture);
        EXPECT_EQ(cell->_starPreviewRect->gameObject()->activeSelf(), c.placeholder);
        // The ring is made when a cell first needs it, so the pointer is tested before its content
        // is read. A cell without a ring counts the same as one whose ring is off.
        EXPECT_EQ(cell->ProgressBar() != nullptr && cell->ProgressBar()->ContentProgressBar->activeSelf(), c.ring);
        EXPECT_EQ(cell->UseDefaultSelection(), c.plainSelection);
        EXPECT_EQ(cell->IsSelected(), c.day == 17);
        // Of these days only the 18th lies after today, so it alone must not react to a press.
        EXPECT_EQ(cell->_button->interactable(), c.day != 18);
    }
    EXPECT_EQ(ImageDay(3)->_imageCompleted->sprite(), provider->sprite);
    EXPECT_FLOAT_EQ(ImageDay(5)->ProgressBar()->ImageProgressBar->fillAmount(), 0.975f);
    EXPECT_EQ(ImageDay(6)->ProgressBar(), nullptr) << "made only for a day in progress";
    // Only done days ask for their pictures.
    std::vector<std::string> asked = provider->asked;
    // The log is copied and sorted first, because the order in which the cells ask is not part of
    // the rule. That each done day asks once is.
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<std::string>{"day 3", "day 4"}));

    // Today's plain selection lies under its number.
    engine::Image* selection = page->_selection.Get();
    ASSERT_NE(selection, nullptr);
    EXPECT_EQ(selection->gameObject()->parent(), ImageDay(17)->gameObject());
    // Children are drawn in order, so index 0 puts the selection beneath the number and the rest
    // of the cell.
    EXPECT_EQ(selection->gameObject()->GetSiblingIndex(), 0u);
    EXPECT_EQ(selection->sprite(), page->_selectionSpriteDefault);

    // A future day's tap does nothing; the done day's picture takes the selection over it.
    ImageDay(18)->Tap();
    EXPECT_FALSE(ImageDay(18)->IsSelected());
    ASSERT_TRUE(driver.Click(ImageDay(3)->gameObject()));
    // Fifteen frames are 0.25 s, enough for the 0.2 s change of the round back and for the fade of
    // the selection.
    Frames(15);
    EXPECT_TRUE(ImageDay(3)->IsSelected());
    EXPECT_FALSE(ImageDay(17)->IsSelected());
    EXPECT_EQ(selection->gameObject()->parent(), ImageDay(3)->gameObject());
    // Last among the children means drawn on top. A picture fills its cell and would hide a
    // selection that lay beneath it, which is also why another sprite is used here.
    EXPECT_EQ(selection->gameObject()->GetSiblingIndex(), ImageDay(3)->gameObject()->children().size() - 1);
    EXPECT_EQ(selection->sprite(), page->_selectionSpriteImage);
    // The cell that was left must return to the colours of an ordinary open day: its back to the
    // colour of the page and its number to that of an unlocked day.
    EXPECT_TRUE(SameColor(ImageDay(17)->_imageSelectionBackCenter->color(), DailyColor(K::back_calendar_month)));
    EXPECT_TRUE(SameColor(ImageDay(17)->Num1->color(), DailyColor(K::text_calendar_day_unlocked)));
    // A done day still waiting for its picture keeps the plain selection, under it.
    ASSERT_TRUE(driver.Click(ImageDay(4)->gameObject()));
    Frames(15);
    EXPECT_EQ(selection->gameObject()->parent(), ImageDay(4)->gameObject());
    EXPECT_EQ(selection->gameObject()->GetSiblingIndex(), 0u);
    EXPECT_EQ(selection->sprite(), page->_selectionSpriteDefault);
    EXPECT_TRUE(
        SameColor(ImageDay(4)->_imageSelectionBackCenter->color(), DailyColor(K::calendar_day_progress_bar_default)));

    // The cup's wave swells the picture and brings it back.
    auto* picture = ImageDay(3)->_completedImageRect.Get();
    const engine::Vector2 rest = picture->sizeDelta();
    // As for the star cells, the wave's size must exceed the size at rest, or the swelling could
    // not be told from standing still.
    ASSERT_LT(rest.x, ImageDay(3)->_winAnimationDaySelectSize.x);
    ImageDay(3)->ShowWinAnimation(0.8f);
    // 24 frames are 0.4 s, the middle of the wave, where the picture is largest. The 26 after them
    // carry it past the end at 0.8 s.
    Frames(24);
    EXPECT_NEAR(picture->sizeDelta().x, ImageDay(3)->_winAnimationDaySelectSize.x, 1);
    Frames(26);
    EXPECT_NEAR(picture->sizeDelta().x, rest.x, 0.5f);
    previews = nullptr;
    customImages = false;
}

// The screen rect of a UI element: left, bottom, right, top, whichever way the window is mirrored.
std::array<float, 4> ScreenBox(const engine::RectTransform* rect) {
    // The smaller and the larger value are taken on each axis, since a mirrored window puts corner
    // 0 on the right and corner 2 on the left. Code that compares edges can then ignore the
    // mirroring.
    const auto c = rect->GetWorldCorners();
    return {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y)};
}

// The title's icon follows how days are drawn, sits beside the progress on its reading side and
// keeps its place however often the page is drawn again.
TEST_F(DcCalendar, TheMonthTitleShowsTheIconOfHowDaysAreDrawnBesideItsProgress) {
    // Pairs both kinds of cells with both scripts, because the icon changes with the one and its
    // side with the other.
    struct Row {
        bool customImages;
        const char* language;
    };
    for (const Row& row : {Row{false, "en"}, Row{true, "en"}, Row{false, "ar"}, Row{true, "ar"}}) {
        const bool arabic = std::string(row.language) == "ar";
        SCOPED_TRACE(std::string(row.customImages ? "pictures " : "stars ") + row.language);
        engine::HeadlessBackend backend;
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        DailyChallengeContext::ResetForTests();
        // The profile folder is emptied for each row so that exactly the three days set below are
        // done and the title reads 3/31.
        fs::remove_all(profile_);
        fs::create_directories(profile_);
        customImages = row.customImages;
        localization->SetLanguage(row.language);
        Start();
        auto* data = controller->DataController();
        for (int day : {2, 3, 4}) data->UpdateProgressForDay(DateTime::FromFields(2026, 5, day), 1);
        controller->CalendarDataController()->UpdateAllData();
        ASSERT_NE(Open(), nullptr);
        DailyChallengeCalendarMonthBehaviour* page = Window()->GetCurrentMonth();
        ASSERT_NE(page, nullptr);
        DailyChallengeCalendarMonthInfo* info = page->_monthInfo.Get();
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->_progressText->text(), "3/31");
        EXPECT_EQ(info->_starProgressIcon->gameObject()->activeSelf(), !row.customImages);
        EXPECT_EQ(info->_imageProgressIcon->gameObject()->activeSelf(), row.customImages);
        engine::RectTransform* icon =
            (row.customImages ? info->_imageProgressIcon : info->_starProgressIcon)->rectTransform();
        // In a script read from the left the icon is tied to the left edge of the progress by its
        // own right edge, so it extends outwards from the text. In Arabic both move to the
        // opposite edge, hence the swapped 0 and 1.
        const engine::Vector2 anchor{arabic ? 1.0f : 0.0f, 0.5f}, pivot{arabic ? 0.0f : 1.0f, 0.5f};
        EXPECT_EQ(icon->anchorMin(), anchor);
        EXPECT_EQ(icon->anchorMax(), anchor);
        EXPECT_EQ(icon->pivot(), pivot);
        // Kept as the reference for the two redraws below. The value is the offset from the
        // anchor, not a place on the screen.
        const engine::Vector2 shown = icon->anchoredPosition();

        // On screen the icon comes just before the progress as it is read: to its left, or to its
        // right in Arabic, never over it.
        const auto text = ScreenBox(info->_progressText->rectTransform());
        const auto mark = ScreenBox(icon);
        // Measured between the two facing edges. It is negative when icon and text overlap, and
        // the second bound, the icon's own width, catches an icon that has wandered off.
        const float gap = arabic ? mark[0] - text[2] : text[0] - mark[2];
        EXPECT_GT(gap, 0) << "the icon overlaps the progress";
        EXPECT_LT(gap, mark[2] - mark[0]) << "the icon has drifted away from the progress";
        // Bottom plus top is twice the middle, so half the difference of the two sums is how far
        // the centres lie apart.
        EXPECT_LT(std::abs((mark[1] + mark[3]) - (text[1] + text[3])) / 2, 1) << "the icon is not level with the text";

        // Drawn again, and in the other script, the place comes from the template each time.
        const DateTime today = DateTime::FromFields(2026, 5, 17);
        // Draws the page and its title again with nothing changed. If the offset were worked out
        // from the icon's current place, it would add up with each redraw.
        page->UpdateDayStateAfterStarAnimation(today);
        EXPECT_EQ(icon->anchoredPosition(), shown);
        localization->SetLanguage(arabic ? "en" : "ar");
        page->UpdateDayStateAfterStarAnimation(today);
        // In the other script the offset is the same with both signs turned and the pivot is on
        // the opposite edge. It equals the first value only mirrored, so it was not built on top
        // of the earlier placement.
        EXPECT_EQ(icon->anchoredPosition(), (engine::Vector2{-shown.x, -shown.y}));
        EXPECT_EQ(icon->pivot(), (engine::Vector2{1 - pivot.x, 0.5f}));
        localization->SetLanguage("en");
    }
    customImages = false;
}

// The month's name: its two-digit key when the texts have one, else the shipped one-digit key,
// filled with the year before Arabic shaping so that the year is shaped with the rest.
TEST_F(DcCalendar, TheMonthTitleTakesItsTwoDigitKeyFirstAndIsShapedWithItsYear) {
    // The extra key is added before Start, with a wording the shipped text does not have, so the
    // label shows which of the two keys was used.
    texts->texts["en"]["month_05_year"] = "Month five of {0}";
    Start();
    ASSERT_NE(Open(), nullptr);
    DailyChallengeCalendarMonthInfo* info = Window()->GetCurrentMonth()->_monthInfo.Get();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->_monthText->text(), "Month five of 2026");
    texts->texts["en"].erase("month_05_year");
    localization->SetLanguage("ar");
    // The month title is filled again when the days are redrawn. This call is used to do so
    // without waiting for an animation.
    Window()->GetCurrentMonth()->UpdateDayStateAfterStarAnimation(DateTime::FromFields(2026, 5, 17));
    EXPECT_EQ(info->_monthText->text(), localization::ArabicFixer::Fix("\u0645\u0627\u064a\u0648 2026", false, false));
    localization->SetLanguage("en");
    Window()->GetCurrentMonth()->UpdateDayStateAfterStarAnimation(DateTime::FromFields(2026, 5, 17));
    // The two-digit key was erased above, so this is the fallback and not a leftover of the first
    // text.
    EXPECT_EQ(info->_monthText->text(), "May 2026") << "the shipped one-digit key";
}

// A tapped day's selection fades in over a fifth of a second.
TEST_F(DcCalendar, ATappedDaysSelectionFadesIn) {
    Start();
    ASSERT_NE(Open(), nullptr);
    engine::Image* selection = Window()->GetCurrentMonth()->_selection.Get();
    ASSERT_NE(selection, nullptr);
    // The theme decides how opaque a finished selection is, so the fade is measured against that
    // alpha and not against 1.
    const float full = DailyColor(DailyThemeColorKey::calendar_day_selected).a;
    ASSERT_GT(full, 0.5f);
    EXPECT_FLOAT_EQ(selection->color().a, full) << "today was handed over without a fade";

    ASSERT_TRUE(driver.Click(Day(6)->gameObject()));
    ASSERT_EQ(selection->gameObject()->parent(), Day(6)->gameObject());
    // The click itself takes a couple of frames.
    EXPECT_LT(selection->color().a, 0.35f * full);
    float last = selection->color().a;
    // Steps of 0.05 s cut the fade of 0.2 s into four. The three in the loop have to rise without
    // reaching the end, and the fourth has to get there.
    for (int step = 1; step <= 3; ++step) {
        Frames(1, 0.05f);
        SCOPED_TRACE(step);
        EXPECT_GT(selection->color().a, last);
        EXPECT_LT(selection->color().a, full);
        last = selection->color().a;
    }
    Frames(1, 0.05f);
    EXPECT_FLOAT_EQ(selection->color().a, full);
    // Three more steps show that the alpha stops at the theme's value and does not run past it.
    Frames(3, 0.05f);
    EXPECT_FLOAT_EQ(selection->color().a, full);
}

// A selection that is handed over, or moved over a picture that has just come, is there at once,
// and a tap's fade still running does not dim it afterwards.
TEST_F(DcCalendar, ASelectionNotMadeByATapIsThereAtOnce) {
    struct Row {
        const char* name;
        // Does the thing that must make the selection appear at once. It gets both the page and
        // the provider because one row acts on the page and the other on the waiting pictures.
        std::function<void(DailyChallengeCalendarMonthBehaviour*, DcTestPreviews*)> handOver;
        // Where the selection has to be afterwards. A redraw of the page chooses again and goes to
        // today, while an arriving picture leaves it on the tapped day.
        int selectedDay;
    };
    const Row rows[] = {
        {"the page draws its days again",
         [](DailyChallengeCalendarMonthBehaviour* page, DcTestPreviews*) {
             page->UpdateDayStateAfterStarAnimation(DateTime::FromFields(2026, 5, 17));
         },
         17},
        {"the tapped day's picture comes",
         [](DailyChallengeCalendarMonthBehaviour*, DcTestPreviews* p) { p->AnswerAll(); }, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        engine::HeadlessBackend backend;
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        DailyChallengeContext::ResetForTests();
        fs::remove_all(profile_);
        fs::create_directories(profile_);
        auto provider = std::make_shared<DcTestPreviews>();
        provider->sprite = LevelPicture(0);
        // With answers held back, the 3rd is done but still waits for its picture when it is
        // tapped. The picture can then come in the middle of the fade.
        provider->deferred = true;
        previews = provider;
        customImages = true;
        Start();
        controller->DataController()->UpdateProgressForDay(DateTime::FromFields(2026, 5, 3), 1);
        controller->CalendarDataController()->UpdateAllData();
        ASSERT_NE(Open(), nullptr);
        DailyChallengeCalendarMonthBehaviour* page = Window()->GetCurrentMonth();
        engine::Image* selection = page->_selection.Get();
        ASSERT_NE(selection, nullptr);
        const float full = DailyColor(DailyThemeColorKey::calendar_day_selected).a;

        ASSERT_TRUE(driver.Click(ImageDay(3)->gameObject()));
        // One step of 0.05 s, a quarter of the fade. The check that follows makes sure that there
        // is a running fade to be cut short.
        Frames(1, 0.05f);
        ASSERT_LT(selection->color().a, full) << "the tap's fade should still be running";
        row.handOver(page, provider.get());
        EXPECT_EQ(selection->gameObject()->parent(), ImageDay(row.selectedDay)->gameObject());
        EXPECT_FLOAT_EQ(selection->color().a, full);
        // Five steps of 0.05 s are 0.25 s, longer than the whole fade. A fade left running would
        // dim the selection in one of these frames.
        for (int step = 0; step < 5; ++step) {
            Frames(1, 0.05f);
            EXPECT_FLOAT_EQ(selection->color().a, full) << "after " << step + 1 << " frames";
        }
    }
    previews = nullptr;
    customImages = false;
}

// Pictures that come late, to a cell that has moved on, or never; and no provider at all.
TEST_F(DcCalendar, APictureCellGivesBackItsDaysPictureAndTakesNoStaleOne) {
    auto provider = std::make_shared<DcTestPreviews>();
    provider->sprite = LevelPicture(2);
    provider->deferred = true;
    previews = provider;
    customImages = true;
    Start();
    auto* data = controller->DataController();
    for (int day : {3, 4}) data->UpdateProgressForDay(DateTime::FromFields(2026, 5, day), 1);
    controller->CalendarDataController()->UpdateAllData();
    ASSERT_NE(Open(), nullptr);
    const DateTime today = DateTime::FromFields(2026, 5, 17);
    auto* cell = ImageDay(3);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->_starPreviewRect->gameObject()->activeSelf()) << "the star until the picture comes";
    EXPECT_FALSE(cell->_imageCompleted->gameObject()->activeSelf());
    // Answers both done days at once. The answer reaches the cell inside this call, so the checks
    // need no frame in between.
    provider->AnswerAll();
    EXPECT_TRUE(cell->IsSpriteSet());
    EXPECT_TRUE(cell->_imageCompleted->gameObject()->activeSelf());
    EXPECT_FALSE(cell->_starPreviewRect->gameObject()->activeSelf());

    // Reused for the 4th: the 3rd's picture goes back before the 4th's is asked for.
    const DailyChallengeCalendarDayData third = cell->Data();
    DailyChallengeCalendarDayData fourth = third;
    fourth.Date = DateTime::FromFields(2026, 5, 4);
    provider->asked.clear();
    // A cell takes another day without being made anew. The plain "3" in the log means that its
    // image still held the picture when it was given back, and the star stands in until the new
    // one arrives.
    cell->SetData(fourth, today, false);
    EXPECT_EQ(provider->released, (std::vector<std::string>{"3"}));
    EXPECT_EQ(provider->asked, (std::vector<std::string>{"day 4"}));
    EXPECT_FALSE(cell->IsSpriteSet());
    EXPECT_TRUE(cell->_starPreviewRect->gameObject()->activeSelf());
    // Back on the 3rd before the 4th's picture came: that one is not taken when it comes late.
    provider->byDay = {LevelPicture(0), LevelPicture(1), LevelPicture(2)};
    cell->SetData(third, today, false);
    EXPECT_EQ(provider->released.size(), 1u) << "the 4th's picture had not come";
    provider->AnswerAll();  // the 4th's answer, then the 3rd's
    EXPECT_TRUE(cell->IsSpriteSet());
    EXPECT_EQ(cell->_imageCompleted->sprite(), provider->byDay[0]);
    // Redrawn for the same day, it keeps its picture and asks nothing.
    provider->asked.clear();
    // Same date and a picture already there: the cell must neither ask nor give back. Otherwise
    // each redraw of the page would load its pictures again.
    cell->SetData(third, today, false);
    EXPECT_TRUE(provider->asked.empty());
    EXPECT_TRUE(cell->_imageCompleted->gameObject()->activeSelf());

    // A cell that goes gives its picture back; an answer that comes after its cell has gone
    // harms nothing.
    auto* other = ImageDay(4);
    ASSERT_NE(other, nullptr);
    // The 4th's cell is moved to the 5th as a done day. Its new picture is left waiting, so this
    // cell will be destroyed with a request still open.
    DailyChallengeCalendarDayData later = other->Data();
    later.Date = DateTime::FromFields(2026, 5, 5);
    later.Progress = 1;
    other->SetData(later, today, false);
    ASSERT_EQ(provider->waiting.size(), 1u);
    // Moving the cell on gave back the 4th's picture. The log is cleared so that it holds only
    // what the two destroyed cells give back.
    provider->released.clear();
    engine::DestroyImmediate(cell->gameObject());
    engine::DestroyImmediate(other->gameObject());
    // Only the 3rd had a picture to return. The other cell was still waiting and must not give
    // back something it did not receive.
    EXPECT_EQ(provider->released, (std::vector<std::string>{"3"}));
    // The answer for the 5th now arrives with its cell gone. The callback must notice that and
    // touch nothing, and the two frames give a late effect the time to show.
    provider->AnswerAll();
    Frames(2);
    previews = nullptr;
    customImages = false;
}

// A picture cell with no provider, or one that answers nothing, shows the template's star.
TEST_F(DcCalendar, APictureCellWithoutPicturesShowsTheTemplatesStar) {
    for (const bool withProvider : {true, false}) {
        SCOPED_TRACE(withProvider ? "a provider that answers nothing" : "no provider");
        engine::HeadlessBackend backend;
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        DailyChallengeContext::ResetForTests();
        // Created in both rounds, but handed to the module in just one. Its log can then be
        // checked either way, and its sprite stays null, so it answers with nothing.
        auto provider = std::make_shared<DcTestPreviews>();
        previews = withProvider ? provider : nullptr;
        customImages = true;
        Start();
        controller->DataController()->UpdateProgressForDay(DateTime::FromFields(2026, 5, 3), 1);
        controller->CalendarDataController()->UpdateAllData();
        ASSERT_NE(Open(), nullptr);
        auto* cell = ImageDay(3);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(provider->asked.size(), withProvider ? 1u : 0u);
        EXPECT_TRUE(cell->_starPreviewRect->gameObject()->activeSelf());
        // The placeholder must have a sprite of its own, or the day would look empty although its
        // object is active.
        EXPECT_NE(cell->_starPreviewRect->GetComponent<engine::Image>()->sprite(), nullptr);
        EXPECT_FALSE(cell->_imageCompleted->gameObject()->activeSelf());
        EXPECT_TRUE(cell->_imageSelectionBackCenter->gameObject()->activeSelf());
        EXPECT_FALSE(cell->_digitsParent->gameObject()->activeSelf());
        // A cell without its picture has to stay usable: the click must still select the day.
        ASSERT_TRUE(driver.Click(cell->gameObject()));
        Frames(2);
        EXPECT_TRUE(cell->IsSelected());
    }
    previews = nullptr;
    customImages = false;
}

// Runs the calendar through screen shapes, themes and languages. The checks of places run for each
// combination, while a picture is written only for the sizes marked as saved.
TEST_F(DcCalendar, Pictures) {
    struct Shot {
        int width, height;
        bool tablet, saved;
    };
    const Shot shots[] = {
        {1080, 1920, false, true}, {1536, 2048, true, true}, {2048, 1536, true, true}, {720, 1280, false, false}};
    for (const Shot& s : shots)
        for (int theme : {0, 1})
            for (const char* language : {"en", "ar"}) {
                // Arabic is drawn on phones in the light theme only, which keeps the number of
                // combinations down. Three checks of four would otherwise repeat what the English
                // ones cover.
                if (std::string(language) == "ar" && (theme == 1 || s.tablet)) continue;
                const std::string name = std::string("dc-calendar-") + std::to_string(s.width) + "x" +
                                         std::to_string(s.height) + "-" + (theme ? "dark" : "light") +
                                         (std::string(language) == "ar" ? "-ar" : "");
                SCOPED_TRACE(name);
                engine::HeadlessBackend backend;
                engine::Engine::Reset();
                engine::Engine::SetRunning(true);
                DailyChallengeContext::ResetForTests();
                sender->calls.clear();
                localization->SetLanguage(language);
                Start(s.width, s.height, s.tablet);
                // Drawing is switched on after Start, so the frames in which the module settles
                // are not rendered.
                backend.EnableOffscreenRendering();
                themeManager->SetTheme(theme);
                auto* data = controller->DataController();
                data->UpdateProgressForDay(DateTime::FromFields(2026, 5, 2), 1);
                data->UpdateProgressForDay(DateTime::FromFields(2026, 5, 3), 1);
                data->UpdateProgressForDay(DateTime::FromFields(2026, 5, 6), 0.4f);
                data->UpdateProgressForDay(DateTime::FromFields(2026, 5, 10), 0.99f);
                data->UpdateProgressForDay(DateTime::FromFields(2026, 5, 11), 1);
                controller->CalendarDataController()->UpdateAllData();
                DailyChallengeCalendarWindow* window = Open();
                ASSERT_NE(window, nullptr);
                // Moves the selection off today, so that the picture shows a selected day with a
                // ring, the 6th at 0.4, and today without a selection.
                Day(6)->Tap();
                if (std::string(language) == "en" && theme == 0 && !s.tablet) {
                    // The popover over Play while the pack of an older month is fetched.
                    engine::Application::SetInternetReachability(
                        engine::NetworkReachability::ReachableViaLocalAreaNetwork);
                }
                backend.Run(20);
                // Each short day name stands over its days' column: 2 May 2026 is a Saturday.
                if (auto* saturday = Day(2); saturday != nullptr) {
                    const float x = saturday->rectTransform()->position().x;
                    const engine::Label* above = nullptr;
                    float best = 1e9f;
                    // Looks for the label whose x is nearest to the cell of the 2nd. Comparing
                    // places rather than indices also holds for Arabic, where the columns run the
                    // other way.
                    for (const auto& ref : window->GetCurrentMonth()->_shortDays)
                        if (const engine::Label* label = ref.Get()) {
                            const float distance = std::abs(label->rectTransform()->position().x - x);
                            if (distance < best) best = distance, above = label;
                        }
                    ASSERT_NE(above, nullptr);
                    EXPECT_EQ(above->text(), std::string(language) == "ar"
                                                 ? localization::ArabicFixer::Fix("\u0633\u0628\u062a", false, false)
                                                 : "Sa");
                }
                for (const auto& corner : window->_playButton->rectTransform()->GetWorldCorners()) {
                    // The half pixel on each side allows for rounding in the layout; beyond it a
                    // corner of Play would be cut off by the screen.
                    EXPECT_GE(corner.x, -0.5f);
                    EXPECT_LE(corner.x, static_cast<float>(s.width) + 0.5f);
                    EXPECT_GE(corner.y, -0.5f);
                    EXPECT_LE(corner.y, static_cast<float>(s.height) + 0.5f);
                }
                if (s.saved) {
                    // The output folder comes from a macro that the build defines, and the name
                    // built above keeps the combinations from overwriting one another.
                    auto saved = backend.SaveScreenshot(fs::path(DC_TEST_OUTPUT) / (name + ".png"));
                    ASSERT_TRUE(saved) << saved.error().message;
                }
                // Reachability and language belong to the process and the fixture, not to one
                // Start. Both are put back so that the next combination begins offline and in
                // English.
                engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
                localization->SetLanguage("en");
            }
}

// The calendar of a month whose days show level pictures: done days with their pictures, one
// whose picture did not come, one in progress, today selected and a picture day selected.
TEST_F(DcCalendar, PicturesOfAMonthOfLevelPictures) {
    for (const auto& [width, height, tablet] : {std::tuple{1080, 1920, false}, std::tuple{1536, 2048, true}})
        for (int theme : {0, 1})
            for (const int selected : {17, 3}) {
                const std::string name = "dc-calendar-pictures-" + std::to_string(width) + "x" +
                                         std::to_string(height) + (theme ? "-dark" : "-light") +
                                         (selected == 17 ? "" : "-picture-selected");
                SCOPED_TRACE(name);
                engine::HeadlessBackend backend;
                engine::Engine::Reset();
                engine::Engine::SetRunning(true);
                DailyChallengeContext::ResetForTests();
                fs::remove_all(profile_);
                fs::create_directories(profile_);
                auto provider = std::make_shared<DcTestPreviews>();
                // The days that are done below get their pictures by remainder: 2 and 8 take entry
                // 2, 3 takes entry 0 and 4 takes entry 1. The 11th would take entry 2 but is
                // listed as missing.
                provider->byDay = {LevelPicture(0), LevelPicture(1), LevelPicture(2)};
                provider->missing = {11};
                previews = provider;
                customImages = true;
                Start(width, height, tablet);
                backend.EnableOffscreenRendering();
                themeManager->SetTheme(theme);
                auto* data = controller->DataController();
                for (int day : {2, 3, 4, 8, 11}) data->UpdateProgressForDay(DateTime::FromFields(2026, 5, day), 1);
                data->UpdateProgressForDay(DateTime::FromFields(2026, 5, 6), 0.4f);
                data->UpdateProgressForDay(DateTime::FromFields(2026, 5, 10), 0.99f);
                controller->CalendarDataController()->UpdateAllData();
                ASSERT_NE(Open(), nullptr);
                // The 17th needs no tap, because today is selected by itself while it is not done.
                // Only the picture with the 3rd selected needs one.
                if (selected != 17) ImageDay(selected)->Tap();
                backend.Run(20);
                ASSERT_NE(ImageDay(3), nullptr);
                EXPECT_TRUE(ImageDay(3)->_imageCompleted->gameObject()->activeSelf());
                EXPECT_TRUE(ImageDay(11)->_starPreviewRect->gameObject()->activeSelf());
                auto saved = backend.SaveScreenshot(fs::path(DC_TEST_OUTPUT) / (name + ".png"));
                ASSERT_TRUE(saved) << saved.error().message;
            }
    previews = nullptr;
    customImages = false;
}

TEST_F(DcCalendar, PicturesOfTheTutorialAndTheLoadingPopover) {
    // The frames between the pictures run undrawn: the software renderer takes most of a frame's
    // time at these sizes, and only the last frame before each picture is looked at.
    const auto shoot = [](const std::string& file) {
        // A backend of its own, alive just for this one frame. The frames stepped by the caller's
        // backend stay undrawn.
        engine::HeadlessBackend camera;
        camera.EnableOffscreenRendering();
        camera.Step();
        auto saved = camera.SaveScreenshot(fs::path(DC_TEST_OUTPUT) / file);
        EXPECT_TRUE(saved) << saved.error().message;
    };
    for (const auto& [width, height, tablet] : {std::tuple{1080, 1920, false}, std::tuple{1536, 2048, true}})
        for (int theme : {0, 1}) {
            const std::string size =
                std::to_string(width) + "x" + std::to_string(height) + (theme ? "-dark" : "-light");
            engine::HeadlessBackend backend;
            engine::Engine::Reset();
            engine::Engine::SetRunning(true);
            DailyChallengeContext::ResetForTests();
            // Without packs and with the tutorial not shown yet, one run gives both pictures:
            // first the tutorial over the calendar, then the popover of a download that does not
            // end.
            Start(width, height, tablet, false, false);
            themeManager->SetTheme(theme);
            Open();
            // 39 frames here and the one that shoot draws make 40.
            backend.Run(39);
            ASSERT_EQ(Top(), "dc_tutorial");
            shoot("dc-tutorial-" + size + ".png");
            // shoot has run and ended a backend of its own, so the engine is marked as running
            // again before the outer one steps on. The same is done after the second picture.
            engine::Engine::SetRunning(true);
            // Three slides need three presses: two to reach the last one and a third to close the
            // tutorial and uncover the calendar.
            Tutorial()->OnActiveButtonPressed();
            Tutorial()->OnActiveButtonPressed();
            Tutorial()->OnActiveButtonPressed();
            backend.Run(40);
            engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
            // Online and without a pack, Play asks the hanging server for the content, so the
            // loading display stays up for as long as the picture needs.
            Window()->OnPlayButtonClick();
            backend.Run(99);
            shoot("dc-popover-" + size + ".png");
            engine::Engine::SetRunning(true);
            engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
        }
}

// In Arabic the tutorial's window mirrors itself; every text in it still reads, shaped, with the
// description's first words on its top line, and reads again after a change back.
TEST_F(DcCalendar, TheTutorialReadsInArabicAndAfterAChangeBack) {
    engine::HeadlessBackend backend;
    engine::Engine::Reset();
    engine::Engine::SetRunning(true);
    DailyChallengeContext::ResetForTests();
    Start(1080, 1920, false, false, false);
    backend.EnableOffscreenRendering();
    // Set before the calendar opens, so that the tutorial is built in Arabic. The change while it
    // is open is tested at the end, in the other direction.
    localization->SetLanguage("ar");
    Open();
    backend.Run(40);
    ASSERT_EQ(Top(), "dc_tutorial");
    auto* tutorial = Tutorial();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_LT(tutorial->transform()->localScale().x, 0) << "the window mirrors itself";
    // Collects the labels anew on each call, since a language change may switch labels on or off
    // or fill them. Empty and inactive ones are left out because nobody can see them.
    const auto shown = [&] {
        std::vector<engine::Label*> labels;
        for (engine::Label* label : tutorial->gameObject()->GetComponentsInChildren<engine::Label>())
            if (label->gameObject()->activeInHierarchy() && !label->text().empty()) labels.push_back(label);
        return labels;
    };
    // The scale that counts is the product along the parents. In the mirrored window, at -1, a
    // label needs -1 of its own to come out positive and be drawn the right way round.
    const auto readable = [&](const char* when) {
        SCOPED_TRACE(when);
        for (engine::Label* label : shown())
            EXPECT_GT(label->transform()->lossyScale().x, 0) << label->gameObject()->name() << " drawn mirrored";
    };
    readable("in Arabic");
    EXPECT_EQ(tutorial->_title->text(), localization::ArabicFixer::Fix("\u0627\u0644\u062a\u062d\u062f\u064a "
                                                                       "\u0627\u0644\u064a\u0648\u0645\u064a",
                                                                       false, false));
    engine::Label* description = nullptr;
    for (engine::Label* label : shown())
        if (label->gameObject()->name() == "Description") {
            description = label;
            break;
        }
    ASSERT_NE(description, nullptr);
    const engine::TextInfo& info = description->textInfo();
    // With one line the search for the first word on the top line would prove nothing, so the text
    // must wrap.
    ASSERT_GE(info.lineCount, 2) << "a description long enough to wrap";
    // The layout keeps its characters in drawing order, line by line.
    std::u32string topLine;
    // The characters are gathered by line number from the finished layout, not cut out of the
    // label's text. That is the only way to see which words ended up on top.
    for (const engine::CharacterInfo& c : info.characterInfo)
        if (c.lineNumber == 0) topLine += c.character;
    // The layout stores one code point per character, so the shaped word is turned into UTF-32
    // before the search. It is shaped alone here and must come out as it does within the sentence.
    EXPECT_NE(topLine.find(base::Utf8ToUtf32(
                  localization::ArabicFixer::Fix("\u064a\u0646\u062a\u0638\u0631\u0643", false, false))),
              std::u32string::npos)
        << "the first word on the top line";
    auto saved = backend.SaveScreenshot(fs::path(DC_TEST_OUTPUT) / "dc-tutorial-1080x1920-light-ar.png");
    ASSERT_TRUE(saved) << saved.error().message;

    // The window is still open, so both the mirroring of the window and that of its texts must be
    // undone. If just one were undone, the labels would read backwards.
    localization->SetLanguage("en");
    backend.Run(2);
    EXPECT_EQ(tutorial->transform()->localScale().x, 1);
    readable("after the change back");
}

// ---- win and lose screens ------------------------------------------------------------------------

// A plain card for the result screens' lists.
class DcTestCard final : public uielements::AbstractWidgetController {
public:
    // The screens fade a card in through this group. It is filled in by the template and not
    // looked up, so a template has to set group_ itself.
    engine::CanvasGroup* Group() const override { return group_.Get(); }
    engine::RectTransform* ContentParent() const override { return engine::RectTransform::Of(transform()); }
    base::Event<>& OnShow() override { return shown_; }
    base::Event<>& OnHide() override { return hidden_; }
    // The card listens to nothing, so subscribing and unsubscribing have no work to do.
    void Subscribe() override {}
    void Unsubscribe() override {}
    // The object is switched on before the event is raised, so a listener such as the list that
    // lays out spacers already finds the card active. Hide keeps the same order.
    void Show() override {
        gameObject()->SetActive(true);
        shown_.Raise();
    }
    void Hide() override {
        gameObject()->SetActive(false);
        hidden_.Raise();
    }
    engine::Ref<engine::CanvasGroup> group_;
    base::Event<> shown_, hidden_;
};

constexpr const char* kTestCard = "DcTestCard";

// Called from Cards each time and directly by a test that builds on this card. Registering under
// the same name again is needed after an engine reset as well.
void RegisterTestCard() {
    engine::Resources::RegisterTemplate(kTestCard, [] {
        engine::GameObject* object = engine::GameObject::Create(kTestCard);
        object->AddComponent<engine::RectTransform>();
        auto* image = object->AddComponent<engine::Image>();
        image->SetColor(engine::Color(0.3f, 0.6f, 0.9f, 1));
        // The height of 180 is a layout wish and not a size. The growing card below raises it by
        // 90.
        object->AddComponent<engine::LayoutElement>()->SetPreferredHeight(180);
        auto* card = object->AddComponent<DcTestCard>();
        card->group_ = object->AddComponent<engine::CanvasGroup>();
        return object;
    });
}

// Opens the win and lose screens directly through the window manager, with no game before them.
// The callbacks given to the screens write into this object, so the tests can count restarts,
// finished card sequences and hand-overs of the star.
class DcResult : public DcCalendar {
protected:
    // Registers the template first, since the screen makes its cards from the name. The second
    // part of each pair stays empty, and n = 0 gives an empty list, the case of a screen without
    // cards.
    std::vector<DailyChallengeWidgetPair> Cards(int n) {
        RegisterTestCard();
        std::vector<DailyChallengeWidgetPair> cards;
        for (int i = 0; i < n; ++i) cards.push_back({{kTestCard}, {}});
        return cards;
    }
    // The date is today, the 17th. The 120 frames are two seconds, long enough for the cards to
    // have come in and for the end of their sequence to be counted.
    DailyChallengeWinScreen* OpenWin(std::vector<DailyChallengeWidgetPair> cards = {}) {
        auto screenSettings = std::make_shared<DailyChallengeImageGameResultScreenSettings>(
            DateTime::FromFields(2026, 5, 17), [this](std::array<engine::Vector2, 2> c) { corners.push_back(c); }, 1.0f,
            std::move(cards), nullptr, [this] { ++animationsDone; }, true, true, true);
        // The manager is given the settings under their common base type, the same for win and
        // lose. The cast gives null if something else was opened, which the tests check before
        // going on.
        auto* window = dynamic_cast<DailyChallengeWinScreen*>(
            manager->Open<DailyChallengeWinScreen, std::shared_ptr<DailyChallengeGameResultScreenSettings>>(
                screenSettings, false));
        Frames(120);
        return window;
    }
    // progress is what the title and its percentage are made of. canRestart is the answer that the
    // restart check gives when it is asked.
    DailyChallengeLoseScreen* OpenLose(float progress, bool canRestart,
                                       std::vector<DailyChallengeWidgetPair> cards = {}) {
        auto screenSettings = std::make_shared<DailyChallengeLoseScreenSettings>(
            DateTime::FromFields(2026, 5, 17), [this](std::array<engine::Vector2, 2> c) { corners.push_back(c); },
            [this] { ++restarts; }, progress, std::move(cards), [canRestart] { return canRestart; },
            [this] { ++animationsDone; }, true, true);
        auto* window = dynamic_cast<DailyChallengeLoseScreen*>(
            manager->Open<DailyChallengeLoseScreen, std::shared_ptr<DailyChallengeGameResultScreenSettings>>(
                screenSettings, false));
        Frames(120);
        return window;
    }
    // A fresh engine and module on a screen of that size, for one case of a table of screens.
    void StartAfresh(int width, int height, bool tablet) {
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        DailyChallengeContext::ResetForTests();
        // Whether the screen counts as a tablet is asked through ScreenUtils, so its state from
        // the case before is dropped before the next size is set up.
        core::ScreenUtils::ResetForTests();
        Start(width, height, tablet);
    }
    // The way each closing was reported, in order. A comparison with the whole list also catches a
    // second event for the same way out.
    std::vector<std::string> Closes() const {
        std::vector<std::string> out;
        for (const auto& e : analytics->Named("dc_lose_screen_close")) out.push_back(e.params.value("action", ""));
        return out;
    }

    // One entry for each time a screen hands its star over on the way to the calendar. An empty
    // list means that no such way out was taken.
    std::vector<std::array<engine::Vector2, 2>> corners;
    int restarts = 0;
    // Must be 1 after a screen has opened, whatever its number of cards, because the end of the
    // card sequence is reported even when the list is empty.
    int animationsDone = 0;
};

TEST_F(DcResult, TheLoseTitleFloorsTheProgressAndTheCloseEventsFollowTheWayOut) {
    const struct {
        float progress;
        // 0.999 is 99.9 percent and becomes 99, so an unfinished level cannot read as complete.
        // Results outside the range are held at 0 and 100.
        int percent;
    } cases[] = {{0.999f, 99}, {1.2f, 100}, {-0.5f, 0}, {0.5f, 50}};
    for (const auto& c : cases)
        EXPECT_EQ(DailyChallengeLoseScreen::CompletedPercent(c.progress), c.percent) << c.progress;

    Start();
    auto* lose = OpenLose(0.999f, true);
    ASSERT_NE(lose, nullptr);
    EXPECT_EQ(Top(), "dc_lose_screen");
    EXPECT_EQ(lose->_title->text(), "Challenge progress: 99%");
    const auto shown = analytics->Named("dc_lose_screen");
    ASSERT_EQ(shown.size(), 1u);
    // The type says whether the screen has cards: "default" without, "widget" with some.
    EXPECT_EQ(shown[0].params.value("type", ""), "default");
    EXPECT_EQ(shown[0].params.value("widgets", "x"), "");
    EXPECT_EQ(lose->EmptySpaces().size(), 0u);
    EXPECT_FALSE(lose->_scroll->enabled()) << "no cards: the list does not scroll";
    EXPECT_EQ(animationsDone, 1) << "the card sequence ends once, with no cards";

    // The back key leads to the calendar as the main button does, with "back" only.
    manager->OnEscape()();
    // The star is handed over when the screen has finished hiding, so a second of frames has to
    // pass first.
    Frames(60);
    EXPECT_EQ(Closes(), (std::vector<std::string>{"back"}));
    // The star goes to the calendar although the key was pressed and not the button, while the
    // list above holds a single "back" and no event of the button.
    ASSERT_EQ(corners.size(), 1u);
    EXPECT_GT(corners[0][1].x, corners[0][0].x) << "the star's corners: bottom-left, top-right";
    EXPECT_GT(corners[0][1].y, corners[0][0].y);
}

TEST_F(DcResult, RestartReplaysWhateverTheCheckSaysAndOnlyAPassingCheckClosesTheScreen) {
    Start();
    // The check answers no here. The restart callback still has to run, and only the closing
    // depends on the answer.
    auto* lose = OpenLose(0.3f, false);
    ASSERT_NE(lose, nullptr);
    ASSERT_TRUE(driver.Click(lose->_restartButton->gameObject()));
    Frames(60);
    EXPECT_EQ(restarts, 1);
    EXPECT_TRUE(lose->IsShown()) << "the check failed: the screen stays";
    // The event is logged at the press, even though the screen stays.
    EXPECT_EQ(Closes(), (std::vector<std::string>{"restart"}));
    EXPECT_TRUE(corners.empty());

    // The screen is closed from outside, not by one of its buttons, so that the second round can
    // open a new one.
    manager->Close<DailyChallengeLoseScreen>(false);
    Frames(10);
    lose = OpenLose(0.3f, true);
    ASSERT_TRUE(driver.Click(lose->_restartButton->gameObject()));
    Frames(60);
    // The count goes on from the first round: one restart for each press.
    EXPECT_EQ(restarts, 2);
    EXPECT_FALSE(lose->IsShown());
    EXPECT_TRUE(corners.empty()) << "a restart does not go to the calendar";
}

TEST_F(DcResult, TheWinScreenListsItsCardsWithSpacersAndItsButtonHandsTheStarToTheCalendar) {
    Start();
    auto* win = OpenWin(Cards(3));
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(Top(), "dc_win_screen");
    EXPECT_EQ(win->_description->text(), "You solved the challenge of May 17. Come back tomorrow for a new one!");
    ASSERT_EQ(win->WidgetsList().size(), 3u);
    // Three cards have two gaps. A gap gets a spacer of its own object, so that it can be switched
    // off together with a card.
    ASSERT_EQ(win->EmptySpaces().size(), 2u);
    for (const auto& space : win->EmptySpaces())
        EXPECT_EQ(space->GetComponent<engine::LayoutElement>()->preferredHeight(),
                  DailyChallengeGameResultScreen::SpaceBetweenWidgets * win->_unit);
    const auto shown = analytics->Named("dc_win_screen");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].params.value("type", ""), "widget");
    // The calendar notes the date it last asked for when Play is pressed. No one pressed it here,
    // so even today's date counts as "past".
    EXPECT_EQ(shown[0].params.value("day", ""), "past") << "no day was requested through the calendar";
    EXPECT_EQ(animationsDone, 1);
    for (const auto& card : win->WidgetsList()) EXPECT_NEAR(card->Group()->alpha(), 1.0f, 1e-3f);

    // Hiding the middle card hides the spacer of the same index.
    win->WidgetsList()[1]->Hide();
    // Spacer 0 belongs to the first card, which is still there, and stays. Leaving the middle
    // card's spacer on would put a double gap before the third card.
    EXPECT_TRUE(win->EmptySpaces()[0]->activeSelf());
    EXPECT_FALSE(win->EmptySpaces()[1]->activeSelf());

    ASSERT_TRUE(driver.Click(win->_mainButton->gameObject()));
    EXPECT_TRUE(corners.empty()) << "the hide animation runs first";
    Frames(60);
    ASSERT_EQ(corners.size(), 1u);
    EXPECT_FALSE(win->IsShown());
}

TEST_F(DcResult, TheCalendarOpenedWithTheStarsCornersFliesTheStarToTheWonDay) {
    Start();
    // The day is stored as done without the app reporting a win. A done day and corners are enough
    // for the flight in this test.
    controller->DataController()->UpdateProgressForDay(DateTime::FromFields(2026, 5, 17), 1);
    controller->CalendarDataController()->UpdateAllData();
    // A wide, flat place at 0.45 to 0.55 across and 0.7 to 0.75 up, as shares of the screen, in
    // the order bottom left, top left, top right, bottom right.
    const std::array<engine::Vector3, 4> star{engine::Vector3{0.45f, 0.7f, 0}, engine::Vector3{0.45f, 0.75f, 0},
                                              engine::Vector3{0.55f, 0.75f, 0}, engine::Vector3{0.55f, 0.7f, 0}};
    auto* window = dynamic_cast<DailyChallengeCalendarWindow*>(
        controller->OpenCalendar(ShowCalendarPlacement::win_screen, star, std::nullopt, false, false));
    ASSERT_NE(window, nullptr);
    // The window was opened through the controller and not through Open, so the reference that Day
    // looks through is set by hand.
    window_ = window;
    Frames(2);
    ASSERT_NE(window->FlyingStar(), nullptr);
    ASSERT_NE(Day(17), nullptr);
    EXPECT_FALSE(Day(17)->_completed->activeSelf()) << "the day's star waits for the flying one";
    // The cover opens for 0.6 s, then the star flies for 0.8 s.
    Frames(90);
    EXPECT_EQ(window->FlyingStar(), nullptr);
    EXPECT_TRUE(Day(17)->_completed->activeSelf());
}

// The win screen's stars live in the main camera's world, from the screen's top edge down; they
// go when the device turns and when the screen hides. The lose screen has none.
TEST_F(DcResult, TheWinScreensStarsFallFromItsTopAndGoWithTheScreen) {
    for (const bool withCamera : {true, false}) {
        SCOPED_TRACE(withCamera ? "camera" : "no camera");
        engine::HeadlessBackend backend;
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        DailyChallengeContext::ResetForTests();
        // The list belongs to the fixture and outlives a round, so it is emptied for the count of
        // one at the end of each round.
        corners.clear();
        Start();
        engine::Camera* camera = nullptr;
        if (withCamera) {
            // Without a main camera there is no world height to measure, so the effect must stay
            // where its template put it, unscaled.
            camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
            camera->SetOrthographicSize(7.5f);
        }
        auto* win = OpenWin();
        ASSERT_NE(win, nullptr);
        engine::GameObject* particles = win->Particles();
        ASSERT_NE(particles, nullptr);
        auto* setter = particles->GetComponent<uielements::ParticleSystemScaleSetter>();
        ASSERT_NE(setter, nullptr);
        ASSERT_FALSE(setter->ParticleSystems().empty());
        int alive = 0;
        // The systems are summed up, because single ones may be between two bursts at this moment.
        // It is enough that some stars are alive.
        for (engine::ParticleSystem* system : setter->ParticleSystems()) alive += system->particleCount();
        EXPECT_GT(alive, 0) << "the stars are out two seconds in";
        if (withCamera) {
            // A camera 7.5 units half-high: the top edge is 7.5 up, and the effect made for 5 is
            // half as large again.
            EXPECT_NEAR(particles->transform()->position().y, 7.5f, 1e-3f);
            EXPECT_NEAR(particles->transform()->localScale().x, 1.5f, 1e-3f);
        } else {
            EXPECT_NEAR(particles->transform()->position().y, 0, 1e-6f) << "neither placed";
            EXPECT_NEAR(particles->transform()->localScale().x, 1, 1e-6f) << "nor scaled";
        }
        ASSERT_TRUE(driver.Click(win->_mainButton->gameObject()));
        Frames(60);
        EXPECT_EQ(corners.size(), 1u);
        // Hiding lets go of the effect altogether. Turning the device, tested below, only switches
        // it off and keeps the object.
        EXPECT_EQ(win->Particles(), nullptr) << "hidden with the screen";
    }

    // Turning the device puts the effect away: it was laid out for the other side.
    engine::HeadlessBackend backend;
    engine::Engine::Reset();
    engine::Engine::SetRunning(true);
    DailyChallengeContext::ResetForTests();
    Start(1536, 2048, true);
    auto* win = OpenWin();
    ASSERT_NE(win, nullptr);
    ASSERT_NE(win->Particles(), nullptr);
    EXPECT_TRUE(win->Particles()->activeSelf());
    engine::Screen::SetResolution(2048, 1536);
    Frames(5);
    ASSERT_NE(win->Particles(), nullptr);
    EXPECT_FALSE(win->Particles()->activeSelf());

    auto* lose = OpenLose(0.4f, true);
    ASSERT_NE(lose, nullptr);
    // The lose screen opens on the same tablet as the win screen, so a missing effect is due to
    // the kind of screen and not to its shape.
    EXPECT_EQ(lose->Particles(), nullptr);
}

// On a tablet the spacer above the cards grows with the screen's height while there are cards;
// the cards' list takes the free height with cards and none without. Phones keep the spacer flat.
TEST_F(DcResult, TheListAndItsSpacerFollowTheCardsAndTheScreen) {
    const struct {
        bool tablet;
        int cards;
        float spaceShare;  // of the screen's height
        float listFlexible;
    } cases[] = {{true, 2, 0.02f, 1}, {true, 0, 0, 0}, {false, 2, 0, 1}, {false, 0, 0, 0}};
    // Tablet and phone, each with and without cards. The expected share is 0.02 of the height for
    // a tablet with cards in portrait and 0 in the other three cases.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tablet ? "tablet" : "phone") + " with " + std::to_string(c.cards) + " cards");
        engine::HeadlessBackend backend;
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        DailyChallengeContext::ResetForTests();
        core::ScreenUtils::ResetForTests();
        if (c.tablet) Start(1536, 2048, true);
        else Start();
        auto* win = OpenWin(Cards(c.cards));
        ASSERT_NE(win, nullptr);
        ASSERT_EQ(win->_dynamicSpaces.size(), 1u);
        ASSERT_EQ(win->_widgetsDependentElements.size(), 1u);
        // A share of the height the screen's content stands in (above a tablet's bottom band).
        const float height = win->_dynamicSpaces[0]->_safeArea->rect().height;
        // With a safe area 2000 units high, the spacer of a tablet with cards would be 40. It is
        // read from the layout element and not from the drawn rect, so it is the value that was
        // asked for.
        EXPECT_NEAR(win->_dynamicSpaces[0]->_layoutElement->preferredHeight(), height * c.spaceShare, 0.5f);
        EXPECT_EQ(win->_widgetsDependentElements[0]->HasWidgets(), c.cards > 0);
        // A flexible height of 1 lets the list take what the other parts leave. At 0 it claims
        // nothing, and an empty list does not push the rest apart.
        EXPECT_EQ(win->_widgetsDependentElements[0]->_layoutElement->flexibleHeight(), c.listFlexible);
        if (c.cards > 0) {
            EXPECT_GT(win->_scroll->viewport()->rect().height, 100) << "the list has room for its cards";
        }

        if (!c.tablet || c.cards == 0) continue;
        // Turned sideways, the spacer takes the landscape share of the new height and the list
        // goes back to its top.
        win->_scroll->SetVerticalNormalizedPosition(0);
        engine::Screen::SetResolution(2048, 1536);
        Frames(5);
        const float turned = win->_dynamicSpaces[0]->_safeArea->rect().height;
        EXPECT_LT(turned, height);
        // In landscape the share is 0.01, half of the portrait one, and the height it is taken
        // from is smaller as well.
        EXPECT_NEAR(win->_dynamicSpaces[0]->_layoutElement->preferredHeight(), turned * 0.01f, 0.5f);
        // Turned, the two cards fit the taller list: its content stands at its top, scrolled or not.
        EXPECT_NEAR(win->_content->anchoredPosition().y, 0, 0.5f);
    }

    // The lose screen's flares take their device's scale again after a turn.
    engine::HeadlessBackend backend;
    engine::Engine::Reset();
    engine::Engine::SetRunning(true);
    DailyChallengeContext::ResetForTests();
    Start(1536, 2048, true);
    auto* lose = OpenLose(0.4f, true);
    ASSERT_NE(lose, nullptr);
    // A scale that is plainly wrong is set by hand. The turn must write the right one again, which
    // a screen that only scales its flares on opening would not do.
    lose->_flares->SetLocalScale({3, 3, 1});
    engine::Screen::SetResolution(2048, 1536);
    Frames(5);
    EXPECT_NEAR(lose->_flares->localScale().x, lose->_flaresScale, 1e-6f);
}

// An event's card (132 points high) shows whole on the win and lose screens in every shape, and
// after a tablet turns while the screen shows: the list is not shorter than the card, so nothing
// of it hides under the list's edge or its bottom fade, and the list stands clear of the screen's
// own text, bar and buttons. A turned tablet is too short for the upright stack.
TEST_F(DcResult, AnEventCardShowsWholeClearOfTheScreensOwnPartsInEveryShape) {
    constexpr const char* kEventCard = "DcEventSizedCard";
    // The template is registered after StartAfresh in each round, since its height depends on
    // ScreenUtils::IsTablet at the time the card is made.
    auto registerCard = [] {
        engine::Resources::RegisterTemplate(kEventCard, [] {
            const float unit = core::ScreenUtils::IsTablet() ? DailyChallengeTemplates::TabletUnit
                                                             : DailyChallengeTemplates::PhoneUnit;
            engine::GameObject* object = engine::GameObject::Create(kEventCard);
            object->AddComponent<engine::RectTransform>();
            object->AddComponent<engine::Image>();
            auto* element = object->AddComponent<engine::LayoutElement>();
            element->SetPreferredHeight(132 * unit);
            // The minimum matches the preferred height, so the layout cannot squeeze the card to
            // make it fit. A list that is too short must then show up as a card that sticks out.
            element->SetMinHeight(132 * unit);
            auto* card = object->AddComponent<DcTestCard>();
            card->group_ = object->AddComponent<engine::CanvasGroup>();
            return object;
        });
    };
    // Turns the corners into a rect by way of the bottom left and the top right one, so that
    // places in different parents can be compared.
    const auto bounds = [](const engine::RectTransform* rect) {
        const auto c = rect->GetWorldCorners();
        return engine::Rect{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    };
    const auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
        // Each rect is taken half a pixel smaller, so parts that just touch do not count as
        // overlapping. With a ending at 100 and b starting at 99.7, 99.7 is not below 99.5 and
        // they are apart.
        return a.x < b.xMax() - 0.5f && b.x < a.xMax() - 0.5f && a.y < b.yMax() - 0.5f && b.y < a.yMax() - 0.5f;
    };
    const struct {
        int width, height;
        bool tablet;
    } screens[] = {{1080, 1920, false}, {720, 1280, false}, {1080, 2340, false},
                   {1536, 2048, true},  {2048, 1536, true}, {1024, 768, true}};
    for (const auto& screen : screens)
        for (const bool lose : {false, true}) {
            const std::string shape = std::to_string(screen.width) + "x" + std::to_string(screen.height);
            SCOPED_TRACE(shape + (lose ? " lose" : " win"));
            engine::HeadlessBackend backend;
            StartAfresh(screen.width, screen.height, screen.tablet);
            registerCard();
            std::vector<DailyChallengeWidgetPair> cards{{{kEventCard}, {}}};
            DailyChallengeGameResultScreen* opened =
                lose ? static_cast<DailyChallengeGameResultScreen*>(OpenLose(0.6f, true, std::move(cards)))
                     : OpenWin(std::move(cards));
            ASSERT_NE(opened, nullptr);
            ASSERT_EQ(opened->WidgetsList().size(), 1u);
            // The parts that the list must not run into, with names for the messages. Win and lose
            // share the first two and add their own below.
            std::vector<std::pair<std::string, const engine::RectTransform*>> own{
                {"the main button", opened->_mainButton->rectTransform()}, {"the bar's star", opened->_starRect.Get()}};
            if (auto* win = dynamic_cast<DailyChallengeWinScreen*>(opened))
                own.emplace_back("the description", win->_description->rectTransform());
            if (auto* loseScreen = dynamic_cast<DailyChallengeLoseScreen*>(opened)) {
                own.emplace_back("the title", loseScreen->_title->rectTransform());
                own.emplace_back("the restart button", loseScreen->_restartButton->rectTransform());
            }
            // As it opens, and on a tablet turned into the other shape and back.
            std::vector<std::pair<int, int>> stages{{screen.width, screen.height}};
            if (screen.tablet) {
                stages.emplace_back(screen.height, screen.width);
                stages.emplace_back(screen.width, screen.height);
            }
            for (std::size_t stage = 0; stage < stages.size(); ++stage) {
                SCOPED_TRACE(stage == 0 ? "as it opens" : stage == 1 ? "turned" : "turned back");
                if (stage > 0) {
                    engine::Screen::SetResolution(stages[stage].first, stages[stage].second);
                    Frames(5);
                }
                // Measured anew in each stage, since both the card and the list move when the
                // screen is laid out again.
                const engine::Rect card = bounds(engine::RectTransform::Of(opened->WidgetsList()[0]->transform()));
                const engine::Rect list = bounds(opened->_scroll->viewport());
                EXPECT_GE(card.y, list.y - 0.5f) << "the card's bottom inside the list";
                EXPECT_LE(card.yMax(), list.yMax() + 0.5f) << "the card's top inside the list";
                // The gradient at the list's lower edge hints at more to scroll to. One card that
                // fits leaves nothing to hint at, and a visible fade would lie over it.
                EXPECT_NEAR(opened->_bottomGradient->color().a, 0.0f, 1e-3f) << "no fade over the card";
                for (const auto& [name, rect] : own) {
                    const engine::Rect part = bounds(rect);
                    EXPECT_FALSE(overlap(part, list)) << name << " runs into the list";
                    EXPECT_TRUE(part.x >= -0.5f && part.y >= -0.5f &&
                                part.xMax() <= static_cast<float>(engine::Screen::width()) + 0.5f &&
                                part.yMax() <= static_cast<float>(engine::Screen::height()) + 0.5f)
                        << name << " is cut by the screen's edge";
                }
            }
        }
}

// The screen makes room for its cards only while it shows any: a turned tablet's stands beside
// them and in the middle of the screen without; a phone's stack over the list goes up for them
// and back down without, its button staying where it is.
TEST_F(DcResult, TheScreenMakesRoomForCardsOnlyWhileItShowsAny) {
    const struct {
        int width, height;
        bool tablet;
    } screens[] = {{2048, 1536, true}, {1080, 1920, false}};
    for (const auto& screen : screens) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        engine::HeadlessBackend backend;
        StartAfresh(screen.width, screen.height, screen.tablet);
        auto* win = OpenWin(Cards(1));
        ASSERT_NE(win, nullptr);
        const auto middle = [](const engine::RectTransform* rect) {
            const auto c = rect->GetWorldCorners();
            return engine::Vector2{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
        };
        const float half = static_cast<float>(engine::Screen::width()) / 2;
        // The places with the card are kept, both to compare with the state without it and to see
        // that they come back at the end.
        const engine::Vector2 button = middle(win->_mainButton->rectTransform());
        const engine::Vector2 star = middle(win->_starRect.Get());
        if (screen.tablet) {
            // The margin of 100 pixels on both sides of the middle shows a real split into two
            // halves and not just a small shift.
            EXPECT_LT(button.x, half - 100) << "on the left of the cards";
            EXPECT_GT(middle(win->_scroll->viewport()).x, half + 100) << "the cards on the right";
        }
        // The card is hidden, not removed: it stays in the list. The room depends on the cards
        // that are visible and not on how many there are.
        win->WidgetsList()[0]->Hide();
        Frames(5);
        const engine::Vector2 buttonAlone = middle(win->_mainButton->rectTransform());
        const engine::Vector2 starAlone = middle(win->_starRect.Get());
        if (screen.tablet) {
            EXPECT_NEAR(buttonAlone.x, half, 0.5f);
            EXPECT_NEAR(middle(win->_description->rectTransform()).x, half, 0.5f);
        } else {
            EXPECT_NEAR(buttonAlone.y, button.y, 0.5f) << "the button stays";
            // The star stands for the whole stack above the list. On a phone it has to drop by
            // more than 10 pixels, while the button has not moved.
            EXPECT_LT(starAlone.y, star.y - 10) << "the stack goes back down";
        }
        // Shown again, the card gets its room back, so the layout follows the card in both
        // directions.
        win->WidgetsList()[0]->Show();
        Frames(5);
        EXPECT_NEAR(middle(win->_mainButton->rectTransform()).x, button.x, 0.5f) << "as with the card before";
        EXPECT_NEAR(middle(win->_starRect.Get()).y, star.y, 0.5f);
    }
}

// A card that grows while it moves in (its text filled and wrapped a moment after it shows) ends
// in its place in the list, not where the move started from: all of it within the list's
// content, which is what scrolling reaches.
class DcGrowingCard final : public engine::Component {
public:
    // Filled in by the template. While it is empty, Update only counts its frames.
    engine::Ref<engine::LayoutElement> element;
    int frames = 0;

protected:
    // On the third frame, in the middle of the move, 90 is added to the wished height. The counter
    // runs on and does not meet 3 again, so the card grows once.
    void Update() override {
        if (++frames == 3 && element) element->SetPreferredHeight(element->preferredHeight() + 90);
    }
};

TEST_F(DcResult, ACardThatGrowsAsItMovesInEndsInItsPlace) {
    constexpr const char* kGrowingCard = "DcGrowingCard";
    Start();
    RegisterTestCard();
    engine::Resources::RegisterTemplate(kGrowingCard, [] {
        // Built on the plain test card, so it already has the group, the layout element and the
        // controller that the screen expects.
        engine::GameObject* object = engine::Resources::Instantiate(kTestCard);
        object->SetName(kGrowingCard);
        object->AddComponent<DcGrowingCard>()->element = object->GetComponent<engine::LayoutElement>();
        return object;
    });
    // The growing card comes second, so its right place depends on the first card and on the
    // spacer between them.
    auto* win = OpenWin({{{kTestCard}, {}}, {{kGrowingCard}, {}}});
    ASSERT_NE(win, nullptr);
    ASSERT_EQ(win->WidgetsList().size(), 2u);
    const auto cornersOf = [](const engine::Transform* transform) {
        // Finding the rect needs a pointer that is not const, although the corners are merely
        // read. The cast serves that call and nothing is changed through it.
        return engine::RectTransform::Of(const_cast<engine::Transform*>(transform))->GetWorldCorners();
    };
    const auto first = cornersOf(win->WidgetsList()[0]->transform());
    const auto grown = cornersOf(win->WidgetsList()[1]->transform());
    const auto content = cornersOf(win->_content->transform());
    // 180 from the template and 90 added on the way give 270.
    EXPECT_NEAR(grown[2].y - grown[0].y, 270, 0.5f) << "the card grew";
    // The top of the second card, corner 1, lies one spacer below the bottom of the first, corner
    // 0. A move that ended at the place worked out before the card grew would miss this.
    EXPECT_NEAR(grown[1].y, first[0].y - DailyChallengeGameResultScreen::SpaceBetweenWidgets * win->_unit, 0.5f)
        << "right under the first card and its spacer";
    EXPECT_GE(grown[0].y, content[0].y - 0.5f) << "within the content";
}

// With level pictures for days, the win screen's way out flies the day's picture (the star
// otherwise); a picture that does not come leaves the template's own.
TEST_F(DcResult, TheCalendarFliesTheDaysLevelPictureWhenDaysShowPictures) {
    const std::array<engine::Vector3, 4> star{engine::Vector3{0.45f, 0.7f, 0}, engine::Vector3{0.45f, 0.75f, 0},
                                              engine::Vector3{0.55f, 0.75f, 0}, engine::Vector3{0.55f, 0.7f, 0}};
    const auto picture = engine::Sprite::Create(engine::Texture::Create(8, 8, engine::Color::White()));
    // customImages decides which object flies, while answered decides which picture it wears. The
    // last row keeps a picture on offer to show that the star does not ask for it.
    const struct {
        bool customImages;
        bool answered;
        const char* flying;
    } cases[] = {{true, true, "FlyingLevelImage"}, {true, false, "FlyingLevelImage"}, {false, true, "FlyingStar"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.flying) + (c.answered ? "" : ", no picture"));
        engine::HeadlessBackend backend;
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        DailyChallengeContext::ResetForTests();
        // A fresh profile: the day is won anew each time.
        fs::remove_all(profile_);
        fs::create_directories(profile_);
        auto provider = std::make_shared<DcTestPreviews>();
        provider->sprite = c.answered ? picture : nullptr;
        previews = provider;
        customImages = c.customImages;
        Start();
        controller->DataController()->UpdateProgressForDay(DateTime::FromFields(2026, 5, 17), 1);
        controller->CalendarDataController()->UpdateAllData();
        auto* window = dynamic_cast<DailyChallengeCalendarWindow*>(
            controller->OpenCalendar(ShowCalendarPlacement::win_screen, star, std::nullopt, false, false));
        ASSERT_NE(window, nullptr);
        window_ = window;
        Frames(2);
        auto* flying = window->FlyingObject();
        ASSERT_NE(flying, nullptr);
        EXPECT_EQ(flying->gameObject()->name(), c.flying);
        if (c.customImages) {
            // Only the flying picture has been asked for so far. The cell of the 17th waits until
            // it has landed, so no "day 17" may stand here yet.
            EXPECT_EQ(provider->asked, (std::vector<std::string>{"win 17"}));
            if (c.answered) EXPECT_EQ(flying->Image->sprite(), picture);
            else EXPECT_NE(flying->Image->sprite(), nullptr) << "the template's own";
        } else {
            EXPECT_TRUE(provider->asked.empty());
        }
        Frames(90);
        // A landed object is no longer reported as flying, whichever of the two kinds it was.
        EXPECT_EQ(window->FlyingStar(), nullptr) << "landed";
        ASSERT_NE(Cell(17), nullptr);
        EXPECT_TRUE(Cell(17)->ShowsDone());
        if (auto* starCell = Day(17)) {
            EXPECT_TRUE(starCell->_completed->activeSelf());
        } else {
            // The landed day asks for its own picture, the day cell's.
            auto* cell = ImageDay(17);
            ASSERT_NE(cell, nullptr);
            // The cell's request is the last one in the log, after that of the flight. The two go
            // through different calls of the provider and may bring different pictures.
            EXPECT_EQ(provider->asked.back(), "day 17");
            EXPECT_EQ(cell->_imageCompleted->gameObject()->activeSelf(), c.answered);
            EXPECT_EQ(cell->_starPreviewRect->gameObject()->activeSelf(), !c.answered);
        }
    }
    previews = nullptr;
    customImages = false;
}

TEST_F(DcResult, Pictures) {
    struct Shot {
        int width, height;
        bool tablet, saved;
    };
    const Shot shots[] = {{1080, 1920, false, true},
                          {1536, 2048, true, true},
                          {720, 1280, false, false},
                          {2048, 1536, true, true},
                          {1024, 768, true, false}};
    for (const Shot& s : shots)
        for (int theme : {0, 1})
            for (const char* language : {"en", "ar"})
                for (const char* screen : {"win", "lose"}) {
                    // As for the calendar, Arabic is drawn only on phones in the light theme.
                    if (std::string(language) == "ar" && (theme == 1 || s.tablet)) continue;
                    const std::string name = std::string("dc-") + screen + "-screen-" + std::to_string(s.width) + "x" +
                                             std::to_string(s.height) + "-" + (theme ? "dark" : "light") +
                                             (std::string(language) == "ar" ? "-ar" : "");
                    SCOPED_TRACE(name);
                    engine::HeadlessBackend backend;
                    engine::Engine::Reset();
                    engine::Engine::SetRunning(true);
                    DailyChallengeContext::ResetForTests();
                    localization->SetLanguage(language);
                    Start(s.width, s.height, s.tablet);
                    themeManager->SetTheme(theme);
                    DailyChallengeGameResultScreen* opened = nullptr;
                    // The win screen comes with two cards and the lose screen with none, so the
                    // pictures show a filled and an empty list.
                    if (std::string(screen) == "win") opened = OpenWin(Cards(2));
                    else opened = OpenLose(0.64f, true);
                    ASSERT_NE(opened, nullptr);
                    backend.EnableOffscreenRendering();
                    backend.Run(2);
                    // The window is mirrored for Arabic; every text on it reads the right way round.
                    std::vector<engine::Label*> shownTexts;
                    // Labels whose text comes straight from a key are kept by the screen as pairs.
                    // The description and the title are filled with a date or a percentage, so
                    // they are not among them and are added by hand.
                    for (auto& [label, key] : opened->_staticTexts) shownTexts.push_back(label.Get());
                    if (auto* win = dynamic_cast<DailyChallengeWinScreen*>(opened))
                        shownTexts.push_back(win->_description.Get());
                    if (auto* lose = dynamic_cast<DailyChallengeLoseScreen*>(opened))
                        shownTexts.push_back(lose->_title.Get());
                    for (engine::Label* text : shownTexts) {
                        ASSERT_NE(text, nullptr);
                        EXPECT_GT(text->transform()->lossyScale().x, 0) << text->text();
                    }
                    for (const auto& corner : opened->_mainButton->rectTransform()->GetWorldCorners()) {
                        EXPECT_GE(corner.y, -0.5f);
                        EXPECT_LE(corner.x, static_cast<float>(s.width) + 0.5f);
                    }
                    if (s.saved) {
                        auto saved = backend.SaveScreenshot(fs::path(DC_TEST_OUTPUT) / (name + ".png"));
                        ASSERT_TRUE(saved) << saved.error().message;
                    }
                    localization->SetLanguage("en");
                }
}

// ---- cup screen --------------------------------------------------------------------------------

class DcCupScreen : public DcCalendar {
protected:
    // Clicks become countable: the module's sounds with a click of their own.
    void WithClickSound() {
        // Loads the module's shipped sound settings and gives them a click with a name of its own.
        // That name is all that Clicks looks for, so other sounds do not disturb the count.
        auto asset = soundengine::SoundEngineSettingsAsset::Load("sounds/dailychallenge_sounds.json");
        ASSERT_TRUE(asset) << asset.error().message;
        auto sounds = std::make_shared<DailyChallengeSoundController>(*asset, "DcClick");
        sounds->Initialize();
        // The earlier controller is taken out of the context before the new one goes in, so the
        // windows opened afterwards find the one whose click can be counted.
        DailyChallengeContext::Unbind<DailyChallengeSoundController>();
        DailyChallengeContext::Bind<DailyChallengeSoundController>(sounds);
    }
    // Counts the clicks that are still sounding, not all that were ever made. Tests therefore read
    // it right before and right after a press, with no frame in between for a sound to end.
    static int Clicks() { return soundengine::PlaybackController::GetPlayingSounds("DcClick"); }
    // Opens the screen by itself, without a completed month behind it. The two corners, bottom
    // left and top right as shares of the screen, are where the cup starts from; in the game they
    // are those of the calendar's cup.
    DailyChallengeCupWindow* OpenCup(DateTime month = DateTime::FromFields(2026, 4, 1)) {
        DailyChallengeCupWindowSettings cupSettings(
            month, {engine::Vector2{0.4f, 0.7f}, engine::Vector2{0.6f, 0.8f}}, [this] { ++hides; },
            [this] { ++closes; });
        auto* window = dynamic_cast<DailyChallengeCupWindow*>(
            manager->Open<DailyChallengeCupWindow, DailyChallengeCupWindowSettings>(std::move(cupSettings), true));
        cup_ = engine::Ref<DailyChallengeCupWindow>(window);
        return window;
    }
    DailyChallengeCupWindow* Cup() const { return cup_.Get(); }
    // Completes every day of a month.
    void CompleteMonth(int year, int month, int days) {
        // The number of days comes from the caller, so it has to match the month, as with 30 for
        // April. The calendar's data is rebuilt once after the loop and not for each day.
        for (int d = 1; d <= days; ++d)
            controller->DataController()->UpdateProgressForDay(DateTime::FromFields(year, month, d), 1);
        controller->CalendarDataController()->UpdateAllData();
    }

    // How often the screen said that its cup covers the calendar's one. closes counts the message
    // that the screen is gone. Both must come once per showing.
    int hides = 0;
    int closes = 0;
    engine::Ref<DailyChallengeCupWindow> cup_;
};

TEST_F(DcCupScreen, CollectAndBackOnlyClickUntilTheCupHasLanded) {
    Start();
    WithClickSound();
    // Both ways out, each tried before and after closing unlocks at 1.0 s.
    for (const bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "back key" : "collect");
        hides = closes = 0;
        DailyChallengeCupWindow* cup = OpenCup();
        ASSERT_NE(cup, nullptr);
        EXPECT_EQ(Top(), "dc_get_award");
        Frames(2);
        EXPECT_EQ(hides, 1) << "the calendar hides its cup once this one has taken its place";
        // Both ways out go through one helper, so the same checks run for each. The key makes no
        // click sound, hence the different counts below.
        auto press = [&] {
            if (byBackKey) manager->OnEscape()();
            else ASSERT_TRUE(driver.Click(cup->_collectButton->gameObject()));
        };
        // With the two frames above this is frame 54, or 0.9 s.
        Frames(52);  // about 0.9 s in
        const int clicks = Clicks();
        press();
        EXPECT_EQ(Clicks(), clicks + (byBackKey ? 0 : 1)) << "collect only clicks; the back key does nothing";
        Frames(1);
        EXPECT_EQ(Top(), "dc_get_award");
        // The press was noticed but had no effect, and it is not remembered either: nothing closes
        // by itself once closing is unlocked.
        EXPECT_FALSE(cup->CanBeClosed());
        EXPECT_EQ(closes, 0);
        // Frame 65, about 1.08 s. The flight of the cup and the fading in of the button are over
        // by then too.
        Frames(10);  // past 1.0 s
        EXPECT_TRUE(cup->CanBeClosed());
        // The cup has flown to its place and turned from locked to unlocked.
        const auto* target = cup->_cupTarget.Get();
        const auto* flown = cup->_cupGraphic->rectTransform();
        EXPECT_NEAR(flown->anchoredPosition().y, target->anchoredPosition().y, 0.5f);
        EXPECT_NEAR(flown->sizeDelta().x, target->sizeDelta().x, 0.5f);
        const engine::Color unlocked = DailyColor(DailyThemeColorKey::cup_unlocked);
        // One channel of the colour is enough to tell that the cup has changed over to its
        // unlocked look.
        EXPECT_NEAR(cup->_cupGraphic->color().r, unlocked.r, 1e-3f);
        EXPECT_NEAR(cup->_buttonGroup->alpha(), 1, 1e-3f);
        const int before = Clicks();
        press();
        EXPECT_EQ(Clicks(), before + (byBackKey ? 0 : 1));
        // Closing takes some frames of its own, and the message to the calendar must come once
        // although the button was pressed twice.
        Frames(30);
        EXPECT_NE(Top(), "dc_get_award");
        EXPECT_EQ(closes, 1) << "the calendar learns once that the cup screen closed";
    }
}

TEST_F(DcCupScreen, TheDescriptionNamesTheMonthByItsTwoDigitKeyAndIsMirroredInArabic) {
    Start();
    const struct {
        int month;
        const char* twoDigitText;  // null: the shipped texts only
        const char* expected;
    } cases[] = {
        {4, nullptr, "You completed every daily challenge of April 2026 and won its cup!"},
        {11, nullptr, "You completed every daily challenge of November 2025 and won its cup!"},
        {4, "the fourth month of {0}",
         "You completed every daily challenge of the fourth month of 2026 and won its cup!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.month);
        // Clears what an earlier case put in, so that each case starts from the shipped texts.
        texts->texts["en"].erase("month_04_year_in_sentence");
        if (c.twoDigitText) texts->texts["en"]["month_04_year_in_sentence"] = c.twoDigitText;
        // November is taken from 2025, because in May 2026 it has not come yet. It also has two
        // digits by nature, so there is only one key for it.
        const DateTime month = DateTime::FromFields(c.month == 11 ? 2025 : 2026, c.month, 1);
        // The sentence is first checked as a plain function and then on the label, which tells a
        // wrong text from one that was not put on the screen.
        EXPECT_EQ(DailyChallengeCupWindow::Description(month), c.expected);
        DailyChallengeCupWindow* cup = OpenCup(month);
        ASSERT_NE(cup, nullptr);
        // 70 frames are more than the second for which the screen refuses to close, so the key
        // below really closes it.
        Frames(70);
        EXPECT_EQ(cup->_description->text(), c.expected);
        EXPECT_EQ(cup->_description->transform()->localScale().x, 1);
        manager->OnEscape()();
        Frames(30);
    }
    texts->texts["en"].erase("month_04_year_in_sentence");

    const std::string reward = "\u0644\u0642\u062f \u0641\u0632\u062a \u0628\u0643\u0623\u0633 {0}";
    texts->texts["ar"]["dc_complete_reward"] = reward;
    texts->texts["ar"]["month_4_year_in_sentence"] = "\u0623\u0628\u0631\u064a\u0644 {0}";
    localization->SetLanguage("ar");
    DailyChallengeCupWindow* cup = OpenCup();
    ASSERT_NE(cup, nullptr);
    Frames(2);
    // The window is mirrored, and a negative width turns the cup back so that it is not drawn the
    // wrong way round.
    EXPECT_LT(cup->_cupGraphic->rectTransform()->sizeDelta().x, 0) << "the cup's width is negated before it flies";
    Frames(70);
    // The month with its year is put into the sentence before shaping, so the expected text is
    // shaped as a whole and not in pieces.
    const std::string raw = localization::FillMask(reward, "\u0623\u0628\u0631\u064a\u0644 2026");
    EXPECT_EQ(cup->_description->text(), localization::ArabicFixer::Fix(raw, true, false)) << "shaped for reading";
    EXPECT_NE(cup->_description->text(), raw);
    // The window has -1 and the label has -1, which multiply to 1.
    EXPECT_EQ(cup->_description->transform()->localScale().x, -1) << "mirrored back inside the mirrored window";
    EXPECT_EQ(cup->transform()->localScale().x, -1);
    localization->SetLanguage("en");
}

TEST_F(DcCupScreen, ACompletedMonthPlaysItsCupSequenceOnceAndMarksItsCupAsGot) {
    Start();
    // April lies wholly in the past and has 30 days, so it counts as complete while May, the month
    // on screen, does not.
    CompleteMonth(2026, 4, 30);
    Frames(5);
    // A single frame, because the sequence starts by itself and the loop below wants to follow it
    // from the beginning.
    DailyChallengeCalendarWindow* window = Open(std::nullopt, 1);
    ASSERT_NE(window, nullptr);
    // The day wave, then the cup screen over the calendar.
    for (int frame = 0; frame < 300 && Top() != "dc_get_award"; ++frame) Frames(1);
    ASSERT_EQ(Top(), "dc_get_award");
    ASSERT_NE(window->GetCurrentMonth(), nullptr);
    EXPECT_EQ(window->GetCurrentMonth()->Data()->MonthDate.Month(), 4) << "the calendar pages to the month";
    // The award is already stored when the cup screen appears. Leaving the app during the
    // celebration therefore does not bring it back.
    EXPECT_TRUE(controller->DataController()->GetProgressForMonth(DateTime::FromFields(2026, 4, 1)).IsAwardReceived);
    const auto got = analytics->Named("dc_calendar_cupGot");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].params.value("count", ""), "1");
    // Months from today's to the cup's: April against May gives -1.
    EXPECT_EQ(got[0].params.value("month_diff", ""), "-1");
    EXPECT_EQ(got[0].params.value("month", ""), "2026_04");
    EXPECT_FALSE(window->IsSubscribed()) << "the calendar waits under the popup";

    auto* cup = dynamic_cast<DailyChallengeCupWindow*>(manager->GetTop());
    ASSERT_NE(cup, nullptr);
    EXPECT_EQ(cup->Settings()->Month.Month(), 4);
    // These corners come from the calendar's real cup and not from the fixed ones of OpenCup, so
    // their order is checked here as well.
    const auto corners = cup->Settings()->CupRectCorners;
    EXPECT_GT(corners[1].x, corners[0].x) << "the calendar's cup: bottom-left, top-right";
    EXPECT_GT(corners[1].y, corners[0].y);
    // Collect does nothing but click during the first second, so the test waits past it.
    Frames(70);
    ASSERT_TRUE(driver.Click(cup->_collectButton->gameObject()));
    Frames(30);
    EXPECT_EQ(Top(), "dc_calendar");
    // The calendar takes up its work again when the popup has closed, and the routine that waited
    // for the popup has come to its end.
    EXPECT_TRUE(window->IsSubscribed());
    EXPECT_FALSE(window->GetCurrentMonth()->IsCupAnimationRunning());

    // Shown again, the month's cup is already got: no sequence.
    manager->Close<DailyChallengeCalendarWindow>(false);
    Frames(5);
    // 200 frames would be enough for the wave and the cup screen to start again if the month still
    // counted as open.
    window = Open(std::nullopt, 200);
    EXPECT_EQ(Top(), "dc_calendar");
    EXPECT_EQ(analytics->Named("dc_calendar_cupGot").size(), 1u);
}

TEST_F(DcCupScreen, Pictures) {
    struct Shot {
        int width, height;
        bool tablet, saved;
    };
    const Shot shots[] = {{1080, 1920, false, true},
                          {1536, 2048, true, true},
                          {720, 1280, false, false},
                          {2048, 1536, true, true},
                          {1024, 768, true, false}};
    for (const Shot& s : shots)
        for (int theme : {0, 1})
            for (const char* language : {"en", "ar"}) {
                if (std::string(language) == "ar" && (theme == 1 || s.tablet)) continue;
                const std::string name = "dc-cup-screen-" + std::to_string(s.width) + "x" + std::to_string(s.height) +
                                         "-" + (theme ? "dark" : "light") +
                                         (std::string(language) == "ar" ? "-ar" : "");
                SCOPED_TRACE(name);
                engine::HeadlessBackend backend;
                engine::Engine::Reset();
                engine::Engine::SetRunning(true);
                DailyChallengeContext::ResetForTests();
                // The sentence and the month's name are needed in Arabic here, and the fixture's
                // own list has neither. They are set for the English rounds too, where they have
                // no effect.
                texts->texts["ar"]["dc_complete_reward"] =
                    "\u0644\u0642\u062f \u0623\u0643\u0645\u0644\u062a \u0643\u0644 "
                    "\u062a\u062d\u062f\u064a\u0627\u062a "
                    "{0} \u0648\u0641\u0632\u062a \u0628\u0627\u0644\u0643\u0623\u0633!";
                texts->texts["ar"]["month_4_year_in_sentence"] = "\u0623\u0628\u0631\u064a\u0644 {0}";
                localization->SetLanguage(language);
                Start(s.width, s.height, s.tablet);
                themeManager->SetTheme(theme);
                DailyChallengeCupWindow* cup = OpenCup();
                ASSERT_NE(cup, nullptr);
                // The screen runs undrawn until the cup has landed and the button is in, so that
                // only the two settled frames are rendered.
                Frames(90);
                backend.EnableOffscreenRendering();
                backend.Run(2);
                for (const auto& corner : cup->_collectButton->rectTransform()->GetWorldCorners()) {
                    EXPECT_GE(corner.y, -0.5f);
                    EXPECT_GE(corner.x, -0.5f);
                    EXPECT_LE(corner.x, static_cast<float>(s.width) + 0.5f);
                }
                // The description is checked for its width only: long month names and the Arabic
                // sentence must wrap within the screen.
                for (const auto& corner : cup->_description->rectTransform()->GetWorldCorners()) {
                    EXPECT_GE(corner.x, -0.5f);
                    EXPECT_LE(corner.x, static_cast<float>(s.width) + 0.5f);
                }
                if (s.saved) {
                    auto saved = backend.SaveScreenshot(fs::path(DC_TEST_OUTPUT) / (name + ".png"));
                    ASSERT_TRUE(saved) << saved.error().message;
                }
                localization->SetLanguage("en");
            }
}

// The toast hangs just below the screen's bars and cut-outs, and stays there when a second kind is
// asked for while the first still slides in.
TEST_F(DcCupScreen, TheToastHangsBelowTheScreensTopInsetHoweverOftenItIsAskedFor) {
    struct Case {
        const char* name;
        float topInset;  // pixels
    };
    const Case cases[] = {{"no bars", 0}, {"a status bar and a cut-out", 132}};
    // Clears the safe area when the test ends, also when an ASSERT leaves it early. The area
    // belongs to the whole process and would otherwise shift the layouts of later tests.
    struct ClearedSafeArea {
        ~ClearedSafeArea() { engine::Screen::ClearSafeArea(); }
    } cleared;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        DailyChallengeContext::ResetForTests();
        Start();
        // 132 pixels are taken off the top, so the area ends at 1788 of 1920. In the first case
        // nothing is taken off and it spans the full height.
        engine::Screen::SetSafeArea({0, 0, 1080, 1920 - c.topInset});
        DailyChallengeCupWindow* cup = OpenCup();
        ASSERT_NE(cup, nullptr);
        Frames(2);
        ASSERT_NE(cup->_cupImage.Get(), nullptr);
        // Raised on the cup image, as the image does itself when its picture cannot be had, so
        // that the screen's own way to the toast is used.
        cup->_cupImage->ToastRequest.Raise(DailyChallengeToastType::error);
        Frames(60);
        ASSERT_NE(cup->Toast(), nullptr);
        float settledTop = 0;
        // The largest y is the top edge, whichever corner it belongs to.
        for (const auto& corner : cup->Toast()->Rect()->GetWorldCorners()) settledTop = std::max(settledTop, corner.y);
        // The second kind arrives mid-slide.
        cup->_cupImage->ToastRequest.Raise(DailyChallengeToastType::offline);
        // Five frames leave the slide of the new toast unfinished. If the next request took the
        // place of that moment as the resting place, the toast would end up a little off each
        // time.
        Frames(5);
        cup->_cupImage->ToastRequest.Raise(DailyChallengeToastType::error);
        Frames(60);
        float top = 0;
        for (const auto& corner : cup->Toast()->Rect()->GetWorldCorners()) top = std::max(top, corner.y);
        EXPECT_NEAR(top, settledTop, 0.5f) << "the same resting place every time";
        // With the bars this is 1788, so the top of the toast has to lie between 1728 and 1788;
        // without them between 1860 and 1920.
        const float safeTop = 1920 - c.topInset;
        EXPECT_LT(top, safeTop) << "below the bars";
        EXPECT_GT(top, safeTop - 60) << "just below them";
        engine::Screen::ClearSafeArea();
    }
}

}  // namespace
