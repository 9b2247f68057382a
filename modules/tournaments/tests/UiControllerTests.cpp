/*
 * Drives the tournaments UI controller through a whole module root and checks which screen, popup,
 * analytics event and service post follow from a click, a deep link or a move of the server clock.
 * A typical test reaches the running state with StartActive, sets the clock, the connection or the
 * service's behaviour, acts through Ui(), then runs frames or polls with Wait before it reads the
 * window stack. The popup list, the analytics log and the service's posts build up over a test, so
 * a test clears them or takes a count just before the step it measures. Settings that the module
 * takes at its start are changed before Start, on a fresh controller.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"
#include "modules/themes/ThemeManager.hpp"
#include "modules/themes/ThemesCatalogLoader.hpp"
#include "modules/tournaments/Backend/TimeStampController.hpp"
#include "modules/tournaments/SubController/TournamentsDeepLinkController.hpp"
#include "modules/tournaments/UI/TournamentsCalibrationScreen.hpp"
#include "modules/tournaments/UI/TournamentsLeaderboardsScreen.hpp"
#include "modules/tournaments/UI/TournamentsTutorialPopUpVc.hpp"
#include "modules/tournaments/UI/TournamentsWindowTemplates.hpp"
#include "modules/tournaments/tests/TournamentsRootKit.hpp"
#include "modules/tournaments/tests/TournamentsWindowsKit.hpp"
#include "modules/ui/Implementation/SceneSettings/RegisterWindow.hpp"
#include "modules/ui/Implementation/UiRoot.hpp"
#include "modules/uielements/Templates/UiElementsTemplates.hpp"
#include "modules/uielements/UI/Windows/LoadingScreens/LoadingScreens.hpp"
#include "modules/uielements/tests/UiElementsTestSupport.hpp"

namespace tournaments {
namespace {

using Analytics = engine::android::DesktopAnalyticsHost;

// The module root over the loopback service with the app's windows: a menu page, the shared
// loading screen, and popup handlers that record what they were asked to show.
class TournamentsUiControllerTest : public testing::TournamentsWindowsFixture {
protected:
    // The orientation is static state of the engine and outlives the fixture, so it is put back
    // here; otherwise a held orientation could leak into the next test.
    void TearDown() override {
        TournamentsWindowsFixture::TearDown();
        engine::Screen::SetOrientation(engine::ScreenOrientation::AutoRotation);
    }
    // The tournament is running, its bundle loaded; every popup asked for is recorded.
    void StartActive() {
        // A test may have called Start itself, as the banner template test does; then this just
        // waits for the running state.
        if (!controller->IsEnabled()) Start();
        // Both conditions are needed: the state says that the tournament runs, CanShowUi that its
        // screens can be opened. A timeout leaves this helper early, with the handlers below not
        // set.
        ASSERT_TRUE(Wait([&] {
            return Current() != nullptr && Current()->State() == TournamentState::Active &&
                   controller->UiController()->CanShowUi();
        }));
        // The type is captured by value because the loop variable is gone when a popup is asked
        // for later. The handler returns true and does not run the callback it is given.
        for (PopUpType type : {PopUpType::CalibrationPassed, PopUpType::EventEnded, PopUpType::NoEvent,
                               PopUpType::NoInternet, PopUpType::LeaderboardUpdateFail, PopUpType::SmthWrong})
            Ui().SetPopUpHandler(type, [this, type](TournamentEvent&, std::function<void()>) {
                popups.push_back(type);
                return true;
            });
        // The frames let work left over from the start finish first, so that clearing afterwards
        // leaves a log with just the test's own events.
        Frames(10);
        Analytics::Clear();
    }
    // Looked up on each call, so it stays right in the tests that replace the controller.
    TournamentsUiController& Ui() { return *controller->UiController(); }

    // Holds the popup types in the order they were asked for, repeats included.
    std::vector<PopUpType> popups;
};

TEST_F(TournamentsUiControllerTest, ABannerClickWhilePendingOpensNothingAndSendsNothing) {
    StartActive();
    // The state is read on the next line with no frame in between: it follows the server clock
    // directly, and 100 before the start is already Pending.
    ServerTimeIs(Current()->StartDate() - 100);
    ASSERT_EQ(Current()->State(), TournamentState::Pending);
    // Counted after the start and the clock move, so the comparison at the end sees posts from the
    // click and the direct call alone.
    const std::size_t posts = service->Posts().size();
    Ui().OnBannerClicked();
    EXPECT_FALSE(Ui().OpenCurrentTournamentInfoScreen({}, "main_menu", true));
    // The frames give a late opening the time to appear; without them the checks below could pass
    // too early.
    Frames(30);
    EXPECT_TRUE(popups.empty());
    EXPECT_EQ(windows->GetTop()->ScreenId(), "main_menu");
    EXPECT_TRUE(Analytics::Events().empty());
    EXPECT_EQ(service->Posts().size(), posts);
}

TEST_F(TournamentsUiControllerTest, AFirstOpeningOfflineGivesNoInternetAndAVisitedTournamentOpens) {
    StartActive();
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    Ui().OnBannerClicked();
    EXPECT_EQ(popups, (std::vector<PopUpType>{PopUpType::NoInternet}));
    EXPECT_TRUE(Sent("tournaments_screen_action").empty()) << "nothing opened";
    // The widget is refused the same way as the banner. The list is not cleared in between, so the
    // second NoInternet stands behind the first.
    Ui().OnWidgetClicked();
    EXPECT_EQ(popups, (std::vector<PopUpType>{PopUpType::NoInternet, PopUpType::NoInternet}));

    // Once visited, the saved tournament opens without the service.
    Current()->Data().SetVisitedTournamentScreen(true);
    popups.clear();
    Ui().OnBannerClicked();
    EXPECT_TRUE(popups.empty());
    const auto actions = Sent("tournaments_screen_action");
    ASSERT_EQ(actions.size(), 1u);
    // The quotes are part of the searched text, so a longer value such as "replay" would not pass
    // for "play".
    EXPECT_NE(actions[0].json.find("\"tr_banner\""), std::string::npos) << actions[0].json;
    EXPECT_NE(actions[0].json.find("\"play\""), std::string::npos) << actions[0].json;
}

TEST_F(TournamentsUiControllerTest, TheWidgetOpensCalibrationFirstAndTwoOpensInARowOpenTheBoardsOnce) {
    StartActive();
    // Still calibrating: the widget opens the calibration screen, not the leaderboards.
    Ui().OnWidgetClicked();
    Frames(40);
    // The two queries differ here: a calibration screen counts as a tournaments screen, but not as
    // the leaderboards.
    EXPECT_TRUE(windows->IsOpened<TournamentsCalibrationScreenController>());
    EXPECT_FALSE(Ui().IsLeaderboardsScreenOpened());
    EXPECT_TRUE(Ui().IsOnTournamentsScreen());
    // The first visit shows the tutorial over it; back out of both.
    EXPECT_TRUE(Ui().IsTutorialPopUpShown());
    // The number of windows to leave is not fixed, so this goes back until the menu is on top. The
    // limit of four tries keeps a Back that has no effect from looping forever; the assertion
    // after the loop then reports it.
    for (int i = 0; i < 4 && windows->GetTop()->ScreenId() != "main_menu"; ++i) {
        windows->Back(nullptr);
        Frames(40);
    }
    ASSERT_EQ(windows->GetTop()->ScreenId(), "main_menu");
    EXPECT_FALSE(Ui().IsOnTournamentsScreen()) << "its view hid";

    // Calibration counts three games at the start, so three levels use it up and the fourth is
    // played beyond it. The boards need not be there at once, hence the Wait.
    for (int i = 0; i < 4; ++i) PlayLevel(50);
    ASSERT_TRUE(Wait([&] { return Current()->IsCalibrated() && !Current()->Leaderboards().empty(); }));
    int boardsOpened = 0;
    // Counts by the base controller type, so another variant of the leaderboards screen would be
    // counted too.
    auto opened = windows->OpenWindow.Connect([&](ui::IWindowController* window) {
        if (dynamic_cast<TournamentsLeaderboardsScreenControllerBase*>(window)) ++boardsOpened;
    });
    // No frame runs between the clicks, so the second arrives before the first opening has had a
    // frame to finish. One board must open, although both clicks are reported.
    Ui().OnBannerClicked();
    Ui().OnBannerClicked();
    Frames(40);
    EXPECT_EQ(boardsOpened, 1);
    EXPECT_TRUE(windows->IsOpened<TournamentsLeaderboardsScreenController>());
    EXPECT_EQ(Sent("tournaments_screen_action").size(), 2u) << "each click reports its play";

    // An open board answers a deep link by itself, with nothing sent.
    Analytics::Clear();
    EXPECT_TRUE(controller->DeepLinkController()->OpenTournamentsScreenFromDeeplink("numberduel://tournaments"));
    Frames(10);
    EXPECT_EQ(boardsOpened, 1);
    EXPECT_TRUE(Sent("tournaments_deeplink").empty());
}

TEST_F(TournamentsUiControllerTest, AResultUnderAPopUpGoesBackToTheBoardsWhichPlayTheEndBeforeTheFinishPopUp) {
    StartActive();
    for (int i = 0; i < 4; ++i) PlayLevel(50);
    ASSERT_TRUE(Wait([&] { return Current()->IsCalibrated() && !Current()->Leaderboards().empty(); }));
    Ui().OnBannerClicked();
    Frames(40);
    ASSERT_TRUE(windows->IsOpened<TournamentsLeaderboardsScreenController>());
    // Puts a popup over the boards, so that they are open but not the top window when the result
    // arrives.
    Ui().ShowTutorialPopUp();
    Frames(40);
    ASSERT_NE(dynamic_cast<TournamentsTutorialPopUpVc*>(windows->GetTop()), nullptr);

    // The list is cleared and the ending is set up before the level is played, since it is the
    // answer to that level that must end the tournament.
    popups.clear();
    service->SetBehaviour({.endNow = true});
    PlayLevel();
    // Polls for the popup and not for the finished state, because the boards play the end first
    // and ask for the popup after that.
    ASSERT_TRUE(Wait([&] { return !popups.empty(); }));
    EXPECT_EQ(popups, (std::vector<PopUpType>{PopUpType::EventEnded}));
    EXPECT_NE(dynamic_cast<TournamentsLeaderboardsScreenController*>(windows->GetTop()), nullptr);
    EXPECT_FALSE(windows->IsOpened<TournamentsTutorialPopUpVc>());
    EXPECT_FALSE(Ui().IsShowPopUpRequested()) << "shown at once, not left for the main menu";
}

TEST_F(TournamentsUiControllerTest, AnEndedTournamentWaitsBehindTheLoadingScreenForTheServicesAnswer) {
    StartActive();
    // The clock passed the end, but no result came yet.
    ServerTimeIs(Current()->FinishDate() + 10);
    // The two checks look alike but differ: State follows the clock, while IsFinished stays false
    // until a result is applied.
    ASSERT_EQ(Current()->State(), TournamentState::Finished);
    ASSERT_FALSE(Current()->IsFinished());
    const std::size_t posts = service->Posts().size();
    const int publishedBefore = published;
    // The delay holds the answer back, so the second click below still finds the loading screen
    // waiting.
    service->SetBehaviour({.delayMs = 300});
    Ui().OnBannerClicked();
    // Read right after the click with no frames, so the loading screen must be on top by the time
    // the click returns. The raw pointer is used just until the second click is checked, before
    // the wait for the answer that closes the window.
    auto* loading = dynamic_cast<uielements::LoadingScreen*>(windows->GetTop());
    ASSERT_NE(loading, nullptr);
    // A second opener on top joins the same wait: one request, both closing actions kept.
    Ui().OnBannerClicked();
    EXPECT_EQ(loading->PendingClosingActions(), 2u);

    // This path shows no popup to wait for, so the published counter marks the answer's arrival;
    // the frames then let the loading screen close.
    ASSERT_TRUE(Wait([&] { return published > publishedBefore; }));
    Frames(60);
    const auto sent = service->Posts();
    // Two clicks, one post: the second joined the running request.
    ASSERT_EQ(sent.size(), posts + 1);
    EXPECT_EQ(sent.back().action, "click");
    EXPECT_FALSE(windows->IsOpened<uielements::LoadingScreen>());
    EXPECT_EQ(sounds->clicks, 0) << "the answer closed it, not the player";
    EXPECT_TRUE(popups.empty());
    // The answer reached the tournament through this screen, and the tournament runs again.
    EXPECT_EQ(Current()->State(), TournamentState::Active);

    // The event controller hears the service again.
    service->SetBehaviour({});
    // No level was played in this test, so calibration games are left and the count has room to
    // fall.
    const int left = Current()->CalibrationGamesLeft();
    PlayLevel();
    ASSERT_TRUE(Wait([&] { return Current()->CalibrationGamesLeft() < left; }));
}

TEST_F(TournamentsUiControllerTest, AFailedAnswerShowsSmthWrongAndAPlayerCloseClicks) {
    StartActive();
    ServerTimeIs(Current()->FinishDate() + 10);
    // A 503 is a server failure, so the wait ends with an answer that carries no result.
    service->SetBehaviour({.statuses = {503}});
    Ui().OnBannerClicked();
    ASSERT_TRUE(windows->IsOpened<uielements::LoadingScreen>());
    ASSERT_TRUE(Wait([&] { return !popups.empty(); }));
    Frames(60);
    EXPECT_EQ(popups, (std::vector<PopUpType>{PopUpType::SmthWrong}));
    EXPECT_FALSE(windows->IsOpened<uielements::LoadingScreen>());
    // The click sound belongs to a close by the player. The failed answer closed the screen, so
    // the count is still 0; the Back below makes it 1.
    EXPECT_EQ(sounds->clicks, 0);

    // The player closes the next wait before any answer (the failed answer set the clock again).
    service->SetBehaviour({.delayMs = 500});
    ServerTimeIs(Current()->FinishDate() + 10);
    Ui().OnBannerClicked();
    ASSERT_TRUE(windows->IsOpened<uielements::LoadingScreen>());
    windows->Back(nullptr);
    Frames(60);
    EXPECT_FALSE(windows->IsOpened<uielements::LoadingScreen>());
    EXPECT_EQ(sounds->clicks, 1);
    // Its late answer goes to the event controller alone: no screen opens and no popup shows.
    const int publishedBefore = published;
    ASSERT_TRUE(Wait([&] { return published > publishedBefore; }));
    Frames(10);
    // The one entry is from the first, failed answer; the late one added none. It was still
    // applied, as the state is Active again.
    EXPECT_EQ(popups, (std::vector<PopUpType>{PopUpType::SmthWrong}));
    EXPECT_EQ(Current()->State(), TournamentState::Active);
}

TEST_F(TournamentsUiControllerTest, AnAppliedResultOpensTheFinishPopUp) {
    StartActive();
    for (int i = 0; i < 4; ++i) PlayLevel(50);
    // HasPoints is waited for as well as calibration, so the tournament ends with a score to show.
    ASSERT_TRUE(Wait([&] { return Current()->IsCalibrated() && Current()->HasPoints(); }));
    popups.clear();
    service->SetBehaviour({.endNow = true});
    PlayLevel();
    ASSERT_TRUE(Wait([&] { return Current()->IsFinished(); }));
    // Not forced, over a menu: it waits for the main menu's chain.
    EXPECT_TRUE(Ui().IsShowPopUpRequested());
    EXPECT_TRUE(popups.empty());
    service->SetBehaviour({});
    // The click serves the waiting request: EventEnded is asked for before the call returns, the
    // request flag goes down, and the tournament is marked to force its finish popup.
    Ui().OnBannerClicked();
    EXPECT_EQ(popups, (std::vector<PopUpType>{PopUpType::EventEnded}));
    EXPECT_TRUE(Current()->ForceShowFinishPopUp());
    EXPECT_FALSE(Ui().IsShowPopUpRequested());
}

TEST_F(TournamentsUiControllerTest, DeepLinksOpenTheCurrentTournamentAndReportTheOutcome) {
    StartActive();
    auto& links = *controller->DeepLinkController();
    // Refused before anything is asked: nothing is sent.
    EXPECT_FALSE(links.OpenTournamentsScreenFromDeeplink("https://tournaments"));
    // The link before has a known target under a foreign scheme; this one has the right scheme but
    // a target that is refused.
    EXPECT_FALSE(links.OpenTournamentsScreenFromDeeplink("numberduel://leaderboards"));
    // Without a window manager there is nothing to open a screen in, so even a valid link is
    // refused. It is restored below because the cases need real windows.
    ui->manager = nullptr;
    EXPECT_FALSE(links.OpenTournamentsScreenFromDeeplink("numberduel://tournaments"));
    EXPECT_TRUE(Sent("tournaments_deeplink").empty());
    ui->manager = windows;

    struct Case {
        const char* link;
        bool pending;
        bool result;
        const char* url;
    };
    const Case cases[] = {
        {"numberduel://tournaments?tab=1", false, true, "tournaments"},
        {"NumberDuel://UNIVERSAL", false, true, "universal"},
        {"numberduel://tournaments", true, false, "tournaments"},
    };
    for (const Case& c : cases) {
        // Set for each case in both directions, so a case does not depend on the clock left by the
        // one before. The log is cleared after the move, and one event per link is then an exact
        // count.
        ServerTimeIs(c.pending ? Current()->StartDate() - 100 : Current()->StartDate() + 100);
        Analytics::Clear();
        EXPECT_EQ(links.OpenTournamentsScreenFromDeeplink(c.link), c.result) << c.link;
        const auto sent = Sent("tournaments_deeplink");
        ASSERT_EQ(sent.size(), 1u) << c.link;
        EXPECT_NE(sent[0].json.find(std::string("\"url\":\"") + c.url + "\""), std::string::npos) << sent[0].json;
        // The outcome is reported as a number, and a refusal is reported too: the pending case
        // returns false and still sends "result":0.
        EXPECT_NE(sent[0].json.find(std::string("\"result\":") + (c.result ? "1" : "0")), std::string::npos)
            << sent[0].json;
    }
}

// A bundle with banner views, as the bundle controller would hold it.
std::shared_ptr<const TournamentsLoadedBundle> BundleWithBanners() {
    auto bundle = std::make_shared<TournamentsLoadedBundle>();
    const std::map<std::string, std::string> phone = {{"TournamentsBannerView", "tournaments_banner"},
                                                      {"TournamentsRoundBannerView", "tournaments_round_banner"}};
    // The tablet differs from the phone in the plain banner alone, so a test that gets
    // "tournaments_banner" also shows that the phone's entry was read.
    std::map<std::string, std::string> tablet = phone;
    tablet["TournamentsBannerView"] = "tournaments_banner_tablet";
    bundle->Data.UiScreenSettings =
        std::map<std::string, std::map<std::string, std::string>>{{"Phone", phone}, {"Tablet", tablet}};
    // The list maps a banner type to its template; "weekly" is the one type it knows.
    bundle->Data.Banners = std::vector<std::optional<TournamentsBundleBannerData>>{
        TournamentsBundleBannerData{"weekly", "tournaments_weekly_banner"}};
    return bundle;
}

TEST_F(TournamentsUiControllerTest, BannerTemplatesComeFromTheCurrentBundle) {
    Start();
    EXPECT_EQ(Ui().GetBannerTemplate(), std::nullopt) << "no tournament yet";
    // The controller is already enabled, so this does not start it again but waits for the
    // tournament and its bundle.
    StartActive();
    EXPECT_EQ(Ui().GetBannerTemplate(), std::optional<std::string>("tournaments_banner_view"))
        << "the shipped bundles' own view";
    auto& current = controller->EventController()->ResourcesLoader().BundleData();
    // The template is read from the current bundle at each call: swapping the bundle changes the
    // answer at once, with no restart.
    current.SetCurrentBundleData("banners", BundleWithBanners());
    EXPECT_EQ(Ui().GetBannerTemplate(), std::optional<std::string>("tournaments_banner"));
    current.SetCurrentBundleData("banners", nullptr);
    EXPECT_EQ(Ui().GetBannerTemplate(), std::nullopt) << "no bundle";
}

TEST_F(TournamentsUiControllerTest, ARoundBannerOrABannerTypeIsAskedForAtTheStart) {
    // The shape, an optional banner type, and the template that this pair must give.
    struct Case {
        bool round;
        std::optional<std::string> type;
        const char* banner;
    };
    // A named banner type picks from the bundle's banner list, whatever the shape.
    const Case cases[] = {{true, std::nullopt, "tournaments_round_banner"},
                          {false, "weekly", "tournaments_weekly_banner"},
                          {true, "weekly", "tournaments_weekly_banner"}};
    for (const Case& c : cases) {
        // The shape and the type are taken at the start, so each case needs a new controller and
        // must set both fields before Start.
        controller = std::make_unique<TournamentsController>();
        roundBanner = c.round;
        bannerType = c.type;
        Start();
        // A required banner type the shipped bundle lacks refuses it; the tournament is there.
        ASSERT_TRUE(Wait([&] {
            return Current() != nullptr && !controller->EventController()->ResourcesLoader().IsLoading() &&
                   !controller->EventController()->ResourcesLoader().IsDownloading();
        }));
        // The loader is idle by now, so no load still under way can put the shipped bundle in
        // place of this one.
        controller->EventController()->ResourcesLoader().BundleData().SetCurrentBundleData("banners",
                                                                                           BundleWithBanners());
        EXPECT_EQ(Ui().GetBannerTemplate(), std::optional<std::string>(c.banner)) << c.type.value_or("no type");
    }
}

TEST_F(TournamentsUiControllerTest, PromotionsShowOncePerBoardAndTheTutorialIsRemembered) {
    StartActive();
    // None names no board, so there is no promotion to show for it.
    EXPECT_FALSE(Ui().CanShowPromotionPopup(LeaderboardType::None));
    for (LeaderboardType type : {LeaderboardType::max_score, LeaderboardType::total_score}) {
        // On the second pass the first board's promotion has been shown, yet this must still hold:
        // the boards keep separate marks.
        EXPECT_TRUE(Ui().CanShowPromotionPopup(type));
        Ui().ShowPromotionPopup(type, TournamentsAvatarInfo{}, {});
        EXPECT_FALSE(Ui().CanShowPromotionPopup(type));
    }
    EXPECT_TRUE(Current()->Data().IsPromotionShownMax());
    EXPECT_TRUE(Current()->Data().IsPromotionShownTotal());

    EXPECT_FALSE(Ui().IsTutorialPopUpShown());
    Ui().ShowTutorialPopUp();
    EXPECT_TRUE(Ui().IsTutorialPopUpShown());
    // Flush comes before the read below, which builds a new wrapper from the storage. It thus sees
    // what was saved, not what the controller holds in memory.
    Flush();
    EXPECT_TRUE(TournamentsUiDataWrapper::Create(*storage)->Data().IsTutorialShown);
}

TEST_F(TournamentsUiControllerTest, AutorotationIsHeldOnlyOnRotatingDevices) {
    for (const bool rotating : {false, true}) {
        SCOPED_TRACE(rotating);
        controller = std::make_unique<TournamentsController>();
        enabledAutorotation = rotating;
        Start();
        // The orientation is static and carries over from the pass before, so both passes set the
        // same starting value.
        engine::Screen::SetOrientation(engine::ScreenOrientation::AutoRotation);
        Ui().DisableAutorotation();
        // Both sides are booleans: on a rotating device the orientation must have left
        // AutoRotation (true == true), on a fixed one it must be untouched (false == false).
        EXPECT_EQ(engine::Screen::orientation() != engine::ScreenOrientation::AutoRotation, rotating);
        Ui().EnableAutorotation();
        EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::AutoRotation);
    }
}

}  // namespace
}  // namespace tournaments
