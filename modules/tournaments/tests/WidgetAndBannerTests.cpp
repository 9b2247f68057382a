/*
 * Checks the tournament card and the carousel banner as live objects on a canvas, reading their
 * labels, child objects and states after a clock move, a played level or a button press. The Card
 * and Banner helpers take an object through its set-up calls; Card also shows it, while Banner
 * leaves that to the test. The banner draws on a recording animation, which tells the tests
 * whether it was shown and if that was animated. Tests bring the tournament up with StartActive
 * first, then set the clock, the connection or the saved data that the card or banner is to find.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "modules/core/Threading/RoutineManager.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"
#include "modules/themes/ThemeManager.hpp"
#include "modules/themes/ThemesCatalogLoader.hpp"
#include "modules/tournaments/Backend/TimeStampController.hpp"
#include "modules/tournaments/UI/TournamentsBanner.hpp"
#include "modules/tournaments/UI/TournamentsCalibrationScreen.hpp"
#include "modules/tournaments/UI/TournamentsWidgetController.hpp"
#include "modules/tournaments/UI/TournamentsWidgetTemplates.hpp"
#include "modules/tournaments/UI/TournamentsWindowTemplates.hpp"
#include "modules/tournaments/tests/TournamentsRootKit.hpp"
#include "modules/tournaments/tests/TournamentsWindowsKit.hpp"
#include "modules/ui/Implementation/SceneSettings/RegisterWindow.hpp"
#include "modules/ui/Implementation/UiRoot.hpp"
#include "modules/uielements/Templates/UiElementsTemplates.hpp"
#include "modules/uielements/tests/UiElementsTestSupport.hpp"

namespace tournaments {
namespace {

using Analytics = engine::android::DesktopAnalyticsHost;

// The carousel's side of a banner: what it was asked to show or hide, and how.
class RecordingBannerAnimation final : public uielements::IBannerAnimation {
public:
    // The callback runs inside the call, so a show or hide is complete when it returns and the
    // tests need no frames for it.
    void Show(bool animated, ui::Action callback) override {
        calls.push_back(animated ? "show animated" : "show");
        if (callback) callback();
    }
    void Hide(bool animated, ui::Action callback) override {
        calls.push_back(animated ? "hide animated" : "hide");
        if (callback) callback();
    }
    void DoFinalize() override {}
    std::vector<std::string> calls;
};

// The module root over the loopback service with its bundle's texts, the app's windows and the
// card's and banner's builders.
class TournamentsCardsTest : public testing::TournamentsWindowsFixture {
protected:
    // Reachability is static engine state. The retry test restores it midway, but a failed
    // assertion would skip that line, so it is set again here.
    void TearDown() override {
        TournamentsWindowsFixture::TearDown();
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    // Waits for a running tournament with UI that can be shown, then clears the log after the
    // start's frames, so that counts of sent events begin at zero.
    void StartActive() {
        if (!controller->IsEnabled()) Start();
        ASSERT_TRUE(Wait([&] {
            return Current() != nullptr && Current()->State() == TournamentState::Active &&
                   controller->UiController()->CanShowUi();
        }));
        Frames(10);
        Analytics::Clear();
    }
    // Makes a new canvas at each call. Anchors from 0 to 1 with a zero size delta stretch it over
    // its whole parent area.
    engine::GameObject* Canvas() {
        auto* canvas = engine::GameObject::Create("CardsCanvas");
        auto* rect = canvas->AddComponent<engine::RectTransform>();
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetSizeDelta({0, 0});
        canvas->AddComponent<engine::Canvas>();
        return canvas;
    }
    // A card as the result screen makes one: initialized, configured, hidden, then shown.
    TournamentsWidgetController* Card(bool isNew = false) {
        // Gives null when the template or its controller component is missing, so callers assert
        // the result before they use it.
        engine::GameObject* object = engine::Resources::Instantiate(TournamentsWidgetTemplates::Widget, Canvas());
        auto* widget = object ? object->GetComponent<TournamentsWidgetController>() : nullptr;
        if (!widget) return nullptr;
        widget->Initialize(std::any{});
        widget->SetWidgetConfiguration(isNew, false, LeaderboardType::None);
        widget->Group()->SetAlpha(0);
        widget->Hide();
        // Subscribed before the first Show, so a card that is on screen also takes in the updates
        // that come later.
        widget->Subscribe();
        widget->Show();
        return widget;
    }
    // The banner is set up but not shown: the tests call Show themselves, after they have set the
    // clock or the saved flags it depends on.
    TournamentsBanner* Banner() {
        auto* object = engine::GameObject::Create("Banner", Canvas());
        object->AddComponent<engine::RectTransform>()->SetSizeDelta({420, 300});
        auto* banner = object->AddComponent<TournamentsBanner>();
        banner->Initialize(animation);
        banner->SetIsBannerAllowed(true);
        banner->Subscribe();
        return banner;
    }
    static std::string Text(const engine::Ref<engine::Label>& label) {
        return label.Get() ? label.Get()->text() : std::string("<none>");
    }

    // Shared with the banner, so the fixture can read the calls that the banner made on it.
    std::shared_ptr<RecordingBannerAnimation> animation = std::make_shared<RecordingBannerAnimation>();
};

// ---- widget -------------------------------------------------------------------------------------

TEST_F(TournamentsCardsTest, TheCardCountsTheCalibrationGamesDownAndItsButtonOpensTheCalibrationScreen) {
    StartActive();
    ASSERT_EQ(Current()->CalibrationGamesLeft(), 3);
    auto* card = Card();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->gameObject()->activeSelf());
    // The cast brings both sides to the interface type that CurrentState returns, so the same
    // object compares equal.
    EXPECT_EQ(card->CurrentState(), static_cast<ITournamentsWidgetState*>(card->_calibrationState.Get()));
    EXPECT_EQ(Text(card->_calibrationState.Get()->_calibrationLabel), "Play 3 levels to join the tournament");
    // The title depends on the number of boards: the plural standings are named just when there is
    // more than one.
    EXPECT_EQ(Text(card->_titleLabel), Current()->Leaderboards().size() > 1 ? "Tournament standings" : "Tournament");
    EXPECT_FALSE(card->_activeState.Get()->gameObject()->activeSelf());
    EXPECT_TRUE(card->IsLoadedDataTournament());
    EXPECT_EQ(card->WidgetScrollState(), TournamentsWidgetScrollState::NoScroll);
    // The card is as tall as its parts.
    const float parts = card->CurrentState()->PreferredHeight() + card->_baseElements[0].Get()->preferredHeight() +
                        card->_baseElements[1].Get()->preferredHeight();
    EXPECT_FLOAT_EQ(card->_layoutElement.Get()->preferredHeight(), parts);

    // Three games less two leaves one, where the text changes from a number to its own wording for
    // the last game. The count is read without a Wait, so it has to be up to date when PlayLevel
    // returns.
    PlayLevel(40);
    PlayLevel(40);
    ASSERT_EQ(Current()->CalibrationGamesLeft(), 1);
    EXPECT_EQ(Text(card->_calibrationState.Get()->_calibrationLabel), "Play one more level to join the tournament")
        << "the card follows each update while shown";

    // Raising the event stands in for a tap; the frames let the screen finish opening.
    card->_seeAllButton.Get()->onClick.Raise();
    Frames(40);
    EXPECT_TRUE(windows->IsOpened<TournamentsCalibrationScreenController>());
}

TEST_F(TournamentsCardsTest, AfterCalibrationTheCardShowsBothPlacesAndNoScoreRow) {
    StartActive();
    for (int i = 0; i < 4; ++i) PlayLevel(60);
    // Two boards are waited for because both rows are checked below, one row for each board.
    ASSERT_TRUE(Wait([&] { return Current()->IsCalibrated() && Current()->Leaderboards().size() == 2; }));
    auto* card = Card();
    ASSERT_NE(card, nullptr);
    auto* active = card->_activeState.Get();
    EXPECT_EQ(card->CurrentState(), static_cast<ITournamentsWidgetState*>(active));
    EXPECT_FALSE(card->_calibrationState.Get()->gameObject()->activeSelf());
    // Ranks count from 0 and the card from 1, so rank 0 is shown as "1". Row one belongs to board
    // 0, the total score, and row two to board 1, the best score.
    EXPECT_EQ(Text(active->_row1.positionLabel), std::to_string(Current()->GetPlayerRank(0) + 1));
    EXPECT_EQ(Text(active->_row2.positionLabel), std::to_string(Current()->GetPlayerRank(1) + 1));
    EXPECT_EQ(Text(active->_row1.nameLabel), "Place, total score");
    EXPECT_EQ(Text(active->_row2.nameLabel), "Place, best score");
    EXPECT_TRUE(active->_row1.container.Get()->activeSelf());
    EXPECT_TRUE(active->_row2.container.Get()->activeSelf());
    EXPECT_FALSE(active->_scoreContainer.Get()->activeSelf());
    EXPECT_TRUE(card->_seeAllButton.Get()->gameObject()->activeSelf());
}

TEST_F(TournamentsCardsTest, ANewCardWithoutConnectionLoadsForFiveSecondsThenOffersARetryThatAsksTheService) {
    StartActive();
    for (int i = 0; i < 4; ++i) PlayLevel(60);
    ASSERT_TRUE(Wait([&] { return Current()->IsCalibrated(); }));
    // The connection drops after the levels are played, as calibration needs the service, and
    // before the card is made, so that its first look at the data already finds no connection.
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    auto* card = Card(true);
    ASSERT_NE(card, nullptr);
    auto* board = card->_animationState.Get();
    EXPECT_TRUE(card->IsLoadedDataTournament());
    EXPECT_EQ(board->DisplayState(), WidgetState::NoInternet) << "the data step knew at once";
    board->StartLoading();
    EXPECT_EQ(board->DisplayState(), WidgetState::Loading);
    // At 60 frames a second, 290 frames are about 4.83 s, just short of the five-second limit; the
    // 15 that follow make 305, or about 5.08 s, just past it.
    Frames(290);
    EXPECT_EQ(board->DisplayState(), WidgetState::Loading) << "4.8 s";
    Frames(15);
    EXPECT_EQ(board->DisplayState(), WidgetState::NoInternet) << "after 5 s";
    // The retry button's width has a lower and an upper bound, whatever the length of its text.
    const float width = board->_retryLayout.Get()->preferredWidth();
    EXPECT_GE(width, WidgetAnimationState::RetryButtonWidthMin);
    EXPECT_LE(width, WidgetAnimationState::RetryButtonWidthMax);
    EXPECT_FALSE(Sent("tournaments_screen").empty()) << "the no-connection screen is reported";

    Analytics::Clear();
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // Counted before the press, so the Wait below ends with the retry's own post.
    const std::size_t before = service->Posts().size();
    board->_retryButton.Get()->onClick.Raise();
    // Loading shows within the press itself, before the service has answered.
    EXPECT_EQ(board->DisplayState(), WidgetState::Loading);
    const auto actions = Sent("tournaments_screen_action");
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_NE(actions[0].json.find("\"retry\""), std::string::npos) << actions[0].json;
    ASSERT_TRUE(Wait([&] { return service->Posts().size() > before; }));
    EXPECT_EQ(service->Posts().back().action, "click");
    // Being connected does not cut the loading short in this check: 310 frames are about 5.17 s,
    // so the whole five seconds have passed before the board is looked at.
    Frames(310);
    EXPECT_EQ(board->DisplayState(), WidgetState::Show) << "connected again, the board shows";
}

TEST_F(TournamentsCardsTest, WithoutARunningTournamentTheCardStaysHidden) {
    StartActive();
    ServerTimeIs(Current()->StartDate() - 100);
    ASSERT_EQ(Current()->State(), TournamentState::Pending);
    int hides = 0;
    // Built by hand and not with Card(), which calls Hide itself and would blur the count of hide
    // events.
    engine::GameObject* object = engine::Resources::Instantiate(TournamentsWidgetTemplates::Widget, Canvas());
    auto* card = object->GetComponent<TournamentsWidgetController>();
    // Connected before Init, so a hide raised during the set-up would be counted as well.
    auto hidden = card->OnHide().Connect([&] { ++hides; });
    card->Init();
    EXPECT_FALSE(card->GetWidgetStateOnShow());
    card->Show();
    EXPECT_FALSE(card->gameObject()->activeSelf());
    // A card that has nothing to show still raises OnHide, and does so once over Init and Show
    // together.
    EXPECT_EQ(hides, 1);
}

// ---- banner -------------------------------------------------------------------------------------

TEST_F(TournamentsCardsTest, TheFirstShowIsAnimatedAndReportedOnceAndTheCountdownEndsAtZero) {
    StartActive();
    auto* banner = Banner();
    // The first call to Show makes the view, reports the first showing and starts the countdown.
    banner->Show();
    EXPECT_EQ(banner->State(), uielements::BannerState::Active);
    EXPECT_EQ(animation->calls, (std::vector<std::string>{"show animated"}));
    ASSERT_NE(banner->View(), nullptr);
    EXPECT_EQ(banner->View()->EventId, Current()->Id());
    EXPECT_TRUE(banner->View()->IsTimerRunning());
    EXPECT_EQ(Sent("tournaments_show_banner_first").size(), 1u);
    EXPECT_EQ(Text(banner->View()->_descriptionLabel), "Your score: " + std::to_string(Current()->Score()));
    // Hiding stops the countdown but keeps the view, which is why it can still be read on the next
    // line.
    banner->Hide();
    EXPECT_FALSE(banner->View()->IsTimerRunning());
    banner->Show();
    EXPECT_EQ(animation->calls.back(), "show") << "later shows are not animated";
    EXPECT_EQ(Sent("tournaments_show_banner_first").size(), 1u);

    // A tournament waiting to start has no card, and a tap on the old one opens nothing.
    engine::Ref<engine::Button> button = banner->View()->_button;
    // The button was taken as a Ref beforehand because the view is gone after this move. The
    // banner is not called here: the clock alone turns it to Hidden.
    ServerTimeIs(Current()->StartDate() - 100);
    EXPECT_EQ(banner->State(), uielements::BannerState::Hidden);
    EXPECT_EQ(banner->View(), nullptr);
    // The old button may be destroyed along with its view, so the Ref is tested before the tap.
    if (auto* old = button.Get()) old->onClick.Raise();
    Frames(30);
    EXPECT_EQ(windows->GetTop()->ScreenId(), "main_menu");
}

TEST_F(TournamentsCardsTest, TheCountdownEndsAtAZeroDuration) {
    StartActive();
    // The view is used alone, without a banner around it, so that the countdown is the one thing
    // that can change the label.
    engine::GameObject* object = engine::Resources::Instantiate(TournamentsWidgetTemplates::BannerView, Canvas());
    auto* view = object->GetComponent<TournamentsBannerView>();
    view->Initialize(controller.get(), controller->LocalizationController());
    const auto& texts = *controller->LocalizationController();
    // Puts the clock 90 before the end, so the first text must be the format of 90.
    controller->TimeStampController()->UpdateTimeStamp(Current()->FinishDate() - 90);
    view->StartTimer();
    EXPECT_EQ(Text(view->_timerLabel), texts.FormatTime(90));
    EXPECT_TRUE(view->IsTimerRunning());
    // Jumps to 30 past the end. The plain difference would be -30, yet the label must read as 0.
    // The 70 frames are a little over one second, which gives the countdown time to notice.
    controller->TimeStampController()->UpdateTimeStamp(Current()->FinishDate() + 30);
    Frames(70);
    EXPECT_EQ(Text(view->_timerLabel), texts.FormatTime(0)) << "never a negative span";
    EXPECT_FALSE(view->IsTimerRunning()) << "the routine ended";
}

TEST_F(TournamentsCardsTest, AFinishedTournamentShowsTheStubOnlyWhenItsCardWasSeen) {
    StartActive();
    ServerTimeIs(Current()->FinishDate() + 10);
    ASSERT_EQ(Current()->State(), TournamentState::Finished);
    auto* banner = Banner();
    // Never shown while it ran: no card.
    banner->Show();
    // The banner was made after the end, and nothing marks it as seen while the tournament ran, so
    // Show leaves it without a view.
    EXPECT_EQ(banner->State(), uielements::BannerState::Hidden);
    EXPECT_EQ(banner->View(), nullptr);
    // Shown before: the finished stub with a zero timer.
    Current()->Data().SetIsBannerShown(true);
    // The same banner is shown again: the saved flag is looked up at each Show, and it alone
    // changes the outcome here.
    banner->Show();
    EXPECT_EQ(banner->State(), uielements::BannerState::ActiveStub);
    ASSERT_NE(banner->View(), nullptr);
    EXPECT_EQ(Text(banner->View()->_timerLabel), controller->LocalizationController()->FormatTime(0));
    EXPECT_FALSE(banner->View()->IsTimerRunning());
    // The stub swaps the active part for the finished one and hides the timer's text container,
    // although the timer label itself is still set to zero.
    EXPECT_TRUE(banner->View()->_finishedState.Get()->activeSelf());
    EXPECT_FALSE(banner->View()->_activeState.Get()->activeSelf());
    EXPECT_FALSE(banner->View()->_timerTextContainer.Get()->activeSelf());
}

TEST_F(TournamentsCardsTest, AnEmptyDescriptionKeyBlanksTheDescription) {
    // Cleared before the start, so the module never runs with the usual key in this test.
    moduleSettings._bannerDescKey.clear();
    StartActive();
    auto* banner = Banner();
    banner->Show();
    ASSERT_NE(banner->View(), nullptr);
    EXPECT_EQ(Text(banner->View()->_descriptionLabel), "");
    EXPECT_FALSE(banner->View()->_additionalDescription.Get()->activeSelf());
}

}  // namespace
}  // namespace tournaments
