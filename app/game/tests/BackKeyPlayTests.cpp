// The back key (Escape, the device's back) on the windows, sheets and popups a match opens, as a
// player presses it in the whole game: it closes each as the window's own close button does and
// leaves the same screen behind, and does nothing while a rewarded ad plays; where a window gives
// the key no job (an ad's offer, the result page, the rating prompt) it does nothing there. One
// shape a process (BACK_KEY_LOOK), since the device class is read once at start.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/game/PlayScenes.hpp"
#include "app/game/tests/PlayDriver.hpp"
#include "app/game/tests/PlayGame.hpp"
#include "app/game/tests/ScreenShapes.hpp"
#include "app/game/tests/ServedFeatures.hpp"
#include "app/game/tests/TournamentsRoad.hpp"
#include "engine/android/DesktopAnalyticsHost.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/testing/UiTestDriver.hpp"
#include "game/Game/Match/GameInstance.hpp"
#include "game/Game/Match/MatchRules.hpp"
#include "game/Game/Save/DataManagers.hpp"
#include "game/Game/Save/SaveDataManager.hpp"
#include "game/ModulesImplementation/Ads/PendraAdsManager.hpp"
#include "game/UI/Windows/AboutWindow/AboutWindow.hpp"
#include "game/UI/Windows/GameWindow/Components/HintBehaviour.hpp"
#include "game/UI/Windows/GameWindow/Components/SwapBehaviour.hpp"
#include "game/UI/Windows/GameWindow/GameWindowController.hpp"
#include "game/UI/Windows/GameWindow/GameWindowView.hpp"
#include "game/UI/Windows/MainMenuWindow/MainMenuWindowView.hpp"
#include "game/UI/Windows/SettingsWindow/SettingsWindow.hpp"
#include "game/UI/Windows/Swap/SwapPopupView.hpp"
#include "game/UI/Windows/TileBag/BagRemainingTiles.hpp"
#include "game/UI/Windows/TileBag/TileBagPopup.hpp"
#include "game/UI/Windows/WinScreen/WinScreenController.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/dailychallenge/UI/DailyChallengeTutorialPopup.hpp"
#include "modules/event_preparation/ui/EventPreparationBanner.hpp"
#include "modules/event_preparation/ui/EventPreparationScreen.hpp"
#include "modules/events_core/Ui/Common/Popups/CommonPagedPopupVc.hpp"
#include "modules/events_map/MapSimple/Data/MapSimpleDataProviders.hpp"
#include "modules/events_map/MapSimple/Ui/MapSimpleEventBanner.hpp"
#include "modules/events_map/MapSimple/Ui/MapSimpleEventScreen.hpp"
#include "modules/events_postcard/ui/PostcardEventBanner.hpp"
#include "modules/events_postcard/ui/PostcardEventScreenVc.hpp"
#include "modules/rateus/UI/RateUsFilteredWindow.hpp"
#include "modules/rewarded/UI/Buttons/RewardedButtons.hpp"
#include "modules/rewarded/UI/Popup/RewardedPopupVc.hpp"
#include "modules/tournaments/UI/TournamentsBanner.hpp"
#include "modules/tournaments/UI/TournamentsCalibrationScreen.hpp"
#include "modules/tournaments/UI/TournamentsTutorialPopUpVc.hpp"
#include "modules/uielements/UI/TabBar/TabBar.hpp"
#include "modules/zellbanners/Banner/SimpleBannerView.hpp"
#include "modules/zellbanners/BannersScroller/BannersScrollController.hpp"
#include "tools/devserver/DevServer.hpp"

namespace back_key_play {

using playtest::Step;

void Escape() {
    engine::InputFeed::KeyDown(engine::Key::Escape);
    Step();
}

game::GameWindowView* GameView() {
    auto views = engine::FindObjectsOfType<game::GameWindowView>();
    return views.size() == 1u ? views[0] : nullptr;
}
game::SwapBehaviour* Swap() {
    auto swaps = engine::FindObjectsOfType<game::SwapBehaviour>();
    return swaps.size() == 1u ? swaps[0] : nullptr;
}
game::SwapPopupView* SwapSheet() {
    auto sheets = engine::FindObjectsOfType<game::SwapPopupView>();
    return sheets.size() == 1u ? sheets[0] : nullptr;
}
rewarded::RewardedPopupVc* RewardedPopup() {
    auto popups = engine::FindObjectsOfType<rewarded::RewardedPopupVc>();
    return !popups.empty() && popups[0]->IsSubscribed() ? popups[0] : nullptr;
}
bool SwapSheetShown() { return Swap() && Swap()->IsSwapPopupShown(); }
// The sheet up and taking taps, its slide in done.
bool SwapSheetSettled() { return SwapSheetShown() && SwapSheet() && SwapSheet()->IsSubscribed(); }
bool SwapSheetGone() { return !SwapSheetShown() && (!SwapSheet() || !SwapSheet()->IsAnimating()); }
bool GameWindowOnTop() { return playtest::TopAs<game::GameWindowController>() != nullptr; }

// The first of `buttons` that takes a tap, tapped.
template <class Button>
bool TapFirstShown(const std::vector<engine::Ref<Button>>& buttons) {
    for (const auto& button : buttons)
        if (button && playtest::Click(button.Get())) return true;
    return false;
}

// What a player sees once a window has gone: the scene, the window on top, the sheet, whether the
// match is the one that was running and takes moves.
std::string Screen(const game::GameInstance* match) {
    game::GameInstance* now = app::PlayScenes::Match();
    std::string seen = engine::SceneManager::GetActiveScene().name() + ", " + playtest::TopId();
    if (SwapSheetShown()) seen += ", the swap sheet";
    if (match && now != match) seen += ", another match";
    if (now && !now->InteractivityLocker().IsLocked()) seen += ", taking moves";
    return seen;
}

class BackKeyPlay : public ::testing::Test {
protected:
    void SetUp() override {
        look = playtest::Look::FromEnvironment("BACK_KEY_LOOK", "1080x1920@420");
        profile = std::filesystem::temp_directory_path() / ("game-back-key-" + std::to_string(::getpid()));
        std::filesystem::remove_all(profile);
        ASSERT_TRUE(process.Start(profile, "", look.window));
        // No hints left, so that the hint asks for an ad.
        app::PlayScenes::Saves()->ConsumableItems().SetHints(0);
    }
    void TearDown() override {
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        process.Stop();
        playtest::RemoveProfile(profile);
    }

    // A new match from the menu, at the player's turn.
    void StartAMatch() {
        game::MainMenuWindowView* menu = nullptr;
        ASSERT_TRUE(playtest::Wait([&menu] {
            auto views = engine::FindObjectsOfType<game::MainMenuWindowView>();
            menu = views.empty() ? nullptr : views[0];
            return menu && playtest::MenuOnTop();
        })) << "top "
            << playtest::TopId();
        Step(60);
        const int opened = app::PlayScenes::MatchesOpened();
        ASSERT_TRUE(playtest::Click(menu->_newGameButton.Get()));
        ASSERT_TRUE(playtest::Wait([opened] { return app::PlayScenes::MatchesOpened() == opened + 1; }));
        ASSERT_TRUE(playtest::WaitForTurn(3600));
        match = app::PlayScenes::Match();
        Step(30);
    }

    // Rewarded ads on; with the network up the desktop's ad host has one to show.
    static void EnableRewardedAds() {
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        core::ProjectContext::GetInstance<game::PendraAdsManager>()->SetIsRewardedEnable(true);
        Step(5);
    }

    // The swap sheet opened by the swap button and settled, with its first two tiles picked.
    static ::testing::AssertionResult OpenTheSwapSheetWithTwoTilesPicked() {
        if (!Swap() || !playtest::Click(Swap()->SwapButton())) return ::testing::AssertionFailure() << "no swap button";
        if (!playtest::Wait(SwapSheetSettled, 600)) return ::testing::AssertionFailure() << "no swap sheet";
        for (const char* slot : {"Slot0", "Slot1"}) {
            engine::GameObject* place = engine::UiTestDriver::Find(slot);
            if (!place || !engine::UiTestDriver().Click(place->FindChild("Tile")))
                return ::testing::AssertionFailure() << "no tile in " << slot;
            Step(10);
        }
        return ::testing::AssertionSuccess();
    }

    playtest::Look look;
    std::filesystem::path profile;
    playtest::GameProcess process;
    game::GameInstance* match = nullptr;
};

// A dialog the game screen opens: its opening through the screen's buttons (done once it takes
// taps), whether it is still there, and a tap on its close button.
struct MatchDialog {
    const char* name;
    std::function<bool()> open;
    std::function<bool()> shown;
    std::function<bool()> close;
};

bool OpenSettings() {
    return playtest::Click(GameView()->_widgets.SettingsButton.Get()) &&
           playtest::Wait([] { return playtest::IsTop(game::SettingsWindowController::Id); }, 600);
}
// The window's content on screen (a closed window's view may linger until it is unloaded).
template <class View>
auto* ShownContent() {
    for (View* view : engine::FindObjectsOfType<View>())
        if (view->gameObject()->activeInHierarchy()) return view->Content();
    return static_cast<decltype(std::declval<View&>().Content())>(nullptr);
}
game::SettingsContent* SettingsContent() { return ShownContent<game::SettingsWindowView>(); }
game::AboutContent* AboutContent() { return ShownContent<game::AboutWindowView>(); }

std::vector<MatchDialog> MatchDialogs() {
    return {
        {"the tile bag",
         [] {
             return playtest::Click(GameView()->_widgets.BagRemainingTiles->_button.Get()) &&
                    playtest::Wait([] { return playtest::IsTop(game::TileBagPopupController::Id); }, 600);
         },
         [] { return playtest::TopId() == game::TileBagPopupController::Id; },
         [] {
             auto views = engine::FindObjectsOfType<game::TileBagPopupView>();
             return views.size() == 1u && TapFirstShown(views[0]->_closeButtons);
         }},
        {"settings", OpenSettings, [] { return playtest::TopId() == game::SettingsWindowController::Id; },
         [] { return SettingsContent() && TapFirstShown(SettingsContent()->_doneButton); }},
        {"about over settings",
         [] {
             if (!OpenSettings()) return false;
             // Its item takes the tap once the page has come in.
             return playtest::Wait(
                 [] {
                     game::SettingsContent* content = SettingsContent();
                     game::ButtonMenuItem* about = content && content->_supportMenuBlock
                                                       ? content->_supportMenuBlock->_aboutGameButtonItem.Get()
                                                       : nullptr;
                     if (about && playtest::IsTop(game::SettingsWindowController::Id))
                         (void)playtest::Click(about->Button());
                     return playtest::IsTop(game::AboutWindowController::Id);
                 },
                 600);
         },
         [] { return playtest::TopId() == game::AboutWindowController::Id; },
         [] { return AboutContent() && playtest::Click(AboutContent()->_backButton.Get()); }},
        {"the swap sheet",
         [] { return playtest::Click(Swap()->SwapButton()) && playtest::Wait(SwapSheetSettled, 600); },
         [] { return !SwapSheetGone(); },
         [] { return SwapSheet() && playtest::Click(SwapSheet()->_closeButton.Get()); }},
    };
}

// Each dialog closed by its close button, then opened again and closed by the back key: the same
// screen is left behind, the match under it taking moves again. The settings page of a phone and
// the settings panel of a tablet alike.
TEST_F(BackKeyPlay, EachDialogOfTheMatchClosesByTheBackKeyAsByItsCloseButton) {
    ASSERT_NO_FATAL_FAILURE(StartAMatch());
    const std::string atRest = Screen(match);
    for (const MatchDialog& dialog : MatchDialogs()) {
        SCOPED_TRACE(std::string(dialog.name) + " at " + look.tag);
        ASSERT_TRUE(GameWindowOnTop()) << "top " << playtest::TopId();
        std::string byButton, byKey;
        for (std::string* left : {&byButton, &byKey}) {
            ASSERT_TRUE(dialog.open()) << "top " << playtest::TopId();
            Step(30);
            if (left == &byButton) {
                ASSERT_TRUE(dialog.close());
            } else {
                std::string file = "back-key-" + std::string(dialog.name) + "-" + look.tag + ".png";
                std::replace(file.begin(), file.end(), ' ', '-');
                playtest::Shoot(file);
                Escape();
            }
            EXPECT_TRUE(playtest::Wait([&] { return !dialog.shown(); }, 600)) << "still open: " << Screen(match);
            Step(60);
            *left = Screen(match);
            // About leaves settings on top, which its done button closes in turn.
            if (!GameWindowOnTop() && SettingsContent()) {
                ASSERT_TRUE(TapFirstShown(SettingsContent()->_doneButton));
                ASSERT_TRUE(playtest::Wait(GameWindowOnTop, 600)) << "top " << playtest::TopId();
                Step(60);
            }
            EXPECT_EQ(Screen(match), atRest);
        }
        EXPECT_EQ(byKey, byButton);
    }
    // The screen itself: its back button leaves for the menu, and so does the key.
    ASSERT_TRUE(playtest::Click(GameView()->_widgets.BackButton.Get()));
    ASSERT_TRUE(playtest::Wait(playtest::MenuOnTop)) << "top " << playtest::TopId();
    auto views = engine::FindObjectsOfType<game::MainMenuWindowView>();
    ASSERT_EQ(views.size(), 1u);
    Step(60);
    ASSERT_TRUE(playtest::Click(views[0]->_continueGameButtons.Get()));
    ASSERT_TRUE(playtest::WaitForTurn(3600));
    Step(30);
    Escape();
    EXPECT_TRUE(playtest::Wait(playtest::MenuOnTop)) << "top " << playtest::TopId();
}

namespace road = playtest::tournaments_road;

std::vector<std::uint8_t> HandOf(game::GameInstance& match) {
    const game::LetterHandData& hand = game::MatchRules::Hand(match, game::PlayerType::User);
    std::vector<std::uint8_t> numbers;
    for (int i = 0; i < hand.Length(); ++i) numbers.push_back(hand.Item(i));
    return numbers;
}
std::size_t Sent(const std::string& id) {
    std::size_t count = 0;
    for (const auto& event : engine::android::DesktopAnalyticsHost::Events()) count += event.eventId == id ? 1 : 0;
    return count;
}

// The back key now and then while an ad plays, all within it (it lasts five seconds): the ad plays
// on and nothing under it changes.
void PressThroughTheAd(const std::string& ad) {
    const std::string under = Screen(app::PlayScenes::Match());
    for (int press = 0; press < 4; ++press) {
        SCOPED_TRACE("press " + std::to_string(press + 1) + " during " + ad);
        Escape();
        Step(30);
        EXPECT_TRUE(road::AdShown());
        EXPECT_EQ(Screen(app::PlayScenes::Match()), under);
    }
}

// While a rewarded ad plays, the swap's (paid at once from the sheet) and the hint's (from its
// offer), the back key does nothing: the ad plays on, the sheet stays up under it, the match
// stays. Once the ad is over the key is the screen's again.
TEST_F(BackKeyPlay, TheBackKeyDoesNothingWhileARewardedAdPlays) {
    ASSERT_NO_FATAL_FAILURE(StartAMatch());
    EnableRewardedAds();
    const std::vector<std::uint8_t> before = HandOf(*match);
    ASSERT_TRUE(OpenTheSwapSheetWithTwoTilesPicked());
    ASSERT_TRUE(playtest::Click(SwapSheet()->_swapButton.Get()));
    ASSERT_TRUE(playtest::Wait(road::AdShown, 600)) << "no ad";
    playtest::Shoot("back-key-swap-ad-" + look.tag + ".png");
    EXPECT_TRUE(SwapSheetShown());
    PressThroughTheAd("the swap's ad");
    // Watched to its end, the ad pays for the swap; the sheet goes by itself.
    ASSERT_TRUE(playtest::Wait([this] { return SwapSheetGone() && !match->InteractivityLocker().IsLocked(); }, 1200));
    EXPECT_NE(HandOf(*match), before) << "the ad paid for the swap";
    Step(30);
    ASSERT_TRUE(playtest::Click(Swap()->SwapButton()));
    ASSERT_TRUE(playtest::Wait(SwapSheetSettled, 600));
    Escape();
    EXPECT_TRUE(playtest::Wait(SwapSheetGone, 600)) << "the key is the sheet's again";
    Step(60);

    // The hint's offer gives the key no job (its own buttons answer it); its ad button plays the ad.
    const std::size_t uses = Sent("g_hint_use");
    auto hints = engine::FindObjectsOfType<game::HintBehaviour>();
    ASSERT_EQ(hints.size(), 1u);
    ASSERT_TRUE(engine::UiTestDriver().Click(hints[0]->gameObject()));
    ASSERT_TRUE(playtest::Wait([] { return RewardedPopup() != nullptr; }, 600));
    Step(30);
    Escape();
    Step(30);
    EXPECT_NE(RewardedPopup(), nullptr) << "the offer stays";
    auto* adButton = dynamic_cast<rewarded::RewardedAdButton*>(RewardedPopup()->AdButton());
    ASSERT_NE(adButton, nullptr);
    ASSERT_TRUE(playtest::Click(adButton->_button.Get()));
    ASSERT_TRUE(playtest::Wait(road::AdShown, 600)) << "no ad";
    PressThroughTheAd("the hint's ad");
    ASSERT_TRUE(playtest::Wait([uses] { return Sent("g_hint_use") > uses; }, 1200)) << "the ad paid for the hint";
    ASSERT_TRUE(playtest::Wait([this] { return GameWindowOnTop() && !match->InteractivityLocker().IsLocked(); }));
    Step(60);
    ASSERT_TRUE(playtest::Click(GameView()->_widgets.BagRemainingTiles->_button.Get()));
    ASSERT_TRUE(playtest::Wait([] { return playtest::IsTop(game::TileBagPopupController::Id); }, 600));
    Escape();
    EXPECT_TRUE(playtest::Wait(GameWindowOnTop, 600)) << "the key closes the bag again; top " << playtest::TopId();
}

// Offline a swap cannot show its ad and offers the no-ad popup, which gives the key no job; its
// cancel leaves the sheet up, and the key closes the sheet then, as its close button does.
TEST_F(BackKeyPlay, OverTheSheetTheNoAdPopupKeepsTheKeyAndTheSheetTakesItAfter) {
    ASSERT_NO_FATAL_FAILURE(StartAMatch());
    EnableRewardedAds();
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    ASSERT_TRUE(OpenTheSwapSheetWithTwoTilesPicked());
    ASSERT_TRUE(engine::UiTestDriver().Click("SwapButton"));
    ASSERT_TRUE(playtest::Wait([] { return RewardedPopup() != nullptr; }, 600));
    EXPECT_EQ(RewardedPopup()->Reason(), rewarded::OpenReason::no_ads);
    Step(30);
    Escape();
    Step(30);
    ASSERT_NE(RewardedPopup(), nullptr) << "the popup stays";
    ASSERT_TRUE(playtest::Click(RewardedPopup()->CancelButton()->_button.Get()));
    ASSERT_TRUE(playtest::Wait([] { return engine::FindObjectsOfType<rewarded::RewardedPopupVc>().empty(); }, 600));
    Step(60);
    ASSERT_TRUE(SwapSheetShown()) << "the sheet stays up without its ad";
    Escape();
    EXPECT_TRUE(playtest::Wait(SwapSheetGone, 600)) << Screen(match);
    Step(60);
    EXPECT_EQ(Screen(match), "Game, game_screen, taking moves");
}

// The result page gives the back key no job, nor does the rating prompt over a won match's page:
// the key leaves both where they are, and their own buttons lead on.
TEST_F(BackKeyPlay, TheResultPageAndItsRatingPromptStayOnTheBackKey) {
    // Online, so that a first win asks for a rating.
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    ASSERT_NO_FATAL_FAILURE(StartAMatch());
    ASSERT_TRUE(playtest::PlayToTheEnd(*match));
    game::WinScreenView* page = playtest::ShownResultPage();
    ASSERT_NE(page, nullptr);
    if (page->IsWin()) {
        ASSERT_TRUE(playtest::Wait([] { return playtest::IsTop("rate_us_filtered"); }, 600))
            << "top " << playtest::TopId();
        Step(30);
        Escape();
        Step(60);
        EXPECT_TRUE(playtest::IsTop("rate_us_filtered"));
        auto prompts = engine::FindObjectsOfType<rateus::RateUsFilteredWindowView>();
        ASSERT_EQ(prompts.size(), 1u);
        ASSERT_TRUE(playtest::Click(prompts[0]->Close.Get()));
        ASSERT_TRUE(playtest::Wait([] { return playtest::TopAs<game::WinScreenController>() != nullptr; }));
    }
    Step(30);
    Escape();
    Step(60);
    EXPECT_NE(playtest::TopAs<game::WinScreenController>(), nullptr) << "top " << playtest::TopId();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Game");
    ASSERT_TRUE(playtest::LeaveTheResultPage(*page));
    EXPECT_TRUE(playtest::Wait(playtest::MenuOnTop)) << "top " << playtest::TopId();
}

// The features as `make play` serves them, from the menu: the daily challenge, the weekly tournament
// and the live events.
class BackKeyFeaturesPlay : public ::testing::Test {
protected:
    void SetUp() override {
        look = playtest::Look::FromEnvironment("BACK_KEY_LOOK", "1080x1920@420");
        ASSERT_TRUE(features.Install(server));
        const auto listening = server.Start();
        ASSERT_TRUE(listening) << listening.error().message;
        profile = std::filesystem::temp_directory_path() / ("game-back-key-features-" + std::to_string(::getpid()));
        std::filesystem::remove_all(profile);
        ASSERT_TRUE(process.Start(profile, server.BaseUrl(), look.window));
    }
    void TearDown() override {
        process.Stop();
        events_map::ResetMapSimpleProvidersForTests();
        server.Stop();
        playtest::RemoveProfile(profile);
    }

    playtest::Look look;
    playtest::ServedFeatures features;
    devserver::DevServer server;
    std::filesystem::path profile;
    playtest::GameProcess process;
};

// A feature's card in the menu's carousel, its first visit's paged tutorial and its screen with
// the screen's back button.
struct FeatureScreen {
    const char* name;
    std::function<engine::Button*()> card;
    std::function<engine::Button*()> tutorialButton;
    std::function<engine::Button*()> backButton;
};

template <class Banner>
engine::Button* ShownCard() {
    for (Banner* banner : engine::FindObjectsOfType<Banner>())
        if (banner->gameObject()->activeInHierarchy()) return banner->_button.Get();
    return nullptr;
}

std::vector<FeatureScreen> FeatureScreens() {
    return {
        {"the tournament's calibration screen", ShownCard<tournaments::TournamentsBannerView>,
         [] {
             auto* tutorial = playtest::TopAs<tournaments::TournamentsTutorialPopUpVc>();
             return tutorial ? tutorial->_activeButton.Get() : nullptr;
         },
         [] {
             auto* screen = playtest::TopAs<tournaments::TournamentsCalibrationScreenController>();
             return screen ? screen->_backBtn.Get() : nullptr;
         }},
        {"the map event's screen", ShownCard<events_map::MapSimpleEventBanner>,
         [] {
             auto* tutorial = playtest::TopAs<events_core::CommonTutorialPopupVc>();
             return tutorial && tutorial->_button ? tutorial->_button->Button() : nullptr;
         },
         [] {
             auto* screen = playtest::TopAs<events_map::MapSimpleEventScreenVc>();
             return screen && !screen->IsMapAnimating() ? screen->_backButton.Get() : nullptr;
         }},
        {"the postcard event's screen", ShownCard<events_postcard::PostcardEventBanner>,
         [] {
             auto* tutorial = playtest::TopAs<events_core::CommonTutorialPopupVc>();
             return tutorial && tutorial->_button ? tutorial->_button->Button() : nullptr;
         },
         [] {
             auto* screen = playtest::TopAs<events_postcard::PostcardEventScreenVc>();
             return screen ? screen->_backButton.Get() : nullptr;
         }},
        {"the preparation event's screen", ShownCard<event_preparation::EventPreparationBanner>,
         [] {
             auto* tutorial = playtest::TopAs<events_core::CommonTutorialPopupVc>();
             return tutorial && tutorial->_button ? tutorial->_button->Button() : nullptr;
         },
         []() -> engine::Button* {
             if (!playtest::TopAs<event_preparation::EventPreparationScreenController>()) return nullptr;
             for (auto* view : engine::FindObjectsOfType<event_preparation::EventPreparationScreenView>())
                 if (view->gameObject()->activeInHierarchy()) return view->_backButton.Get();
             return nullptr;
         }},
    };
}

// The card brought into view and tapped until what it opens is on top.
::testing::AssertionResult OpenFromItsCard(const FeatureScreen& feature) {
    if (!playtest::Wait(playtest::MenuOnTop, 3600)) return ::testing::AssertionFailure() << "top " << playtest::TopId();
    if (!playtest::Wait([&] { return feature.card() != nullptr; }, 6000))
        return ::testing::AssertionFailure() << "no card";
    Step(60);
    if (auto* card = feature.card()->gameObject()->GetComponentInParent<zellbanners::SimpleBannerView>())
        for (auto* scroller : engine::FindObjectsOfType<zellbanners::BannersScrollController>())
            if (scroller->gameObject()->activeInHierarchy()) scroller->FocusOnBanner(card->Transform(), true);
    Step(30);
    // A tap the carousel took for the start of a swipe opens nothing: the player taps again.
    int frames = 0;
    if (!playtest::Wait(
            [&] {
                if (!playtest::MenuOnTop()) return true;
                if (frames++ % 120 == 0 && feature.card()) (void)playtest::Click(feature.card());
                return false;
            },
            3600))
        return ::testing::AssertionFailure() << "the card opens nothing";
    return ::testing::AssertionSuccess();
}

// Each feature's screen left by the back key as by its back button: the menu again. Its first
// visit's paged tutorial keeps the key on its first page (the key turns a page back, never closes
// it) and is paged through by its button.
TEST_F(BackKeyFeaturesPlay, EachFeaturesScreenIsLeftByTheBackKeyAsByItsBackButton) {
    for (const FeatureScreen& feature : FeatureScreens()) {
        SCOPED_TRACE(std::string(feature.name) + " at " + look.tag);
        std::string byButton, byKey;
        for (std::string* left : {&byButton, &byKey}) {
            ASSERT_TRUE(OpenFromItsCard(feature));
            if (left == &byButton) {
                ASSERT_TRUE(playtest::Wait([&] { return feature.tutorialButton() || feature.backButton(); }))
                    << "top " << playtest::TopId();
                // The tutorial may come a frame after the screen, over it.
                Step(60);
                if (feature.tutorialButton()) {
                    const std::string tutorial = playtest::TopId();
                    Step(60);
                    Escape();
                    Step(60);
                    EXPECT_EQ(playtest::TopId(), tutorial) << "the tutorial's first page keeps the key";
                    for (int page = 0; page < 12 && feature.tutorialButton(); ++page) {
                        (void)playtest::Click(feature.tutorialButton());
                        Step(60);
                    }
                }
            }
            ASSERT_TRUE(playtest::Wait([&] { return feature.backButton() != nullptr; })) << "top " << playtest::TopId();
            Step(60);
            ASSERT_NE(feature.backButton(), nullptr) << "top " << playtest::TopId();
            if (left == &byButton) {
                ASSERT_TRUE(playtest::Click(feature.backButton()));
            } else {
                Escape();
            }
            EXPECT_TRUE(playtest::Wait(playtest::MenuOnTop, 1200)) << "top " << playtest::TopId();
            Step(30);
            *left = Screen(nullptr);
        }
        EXPECT_EQ(byKey, byButton);
    }

    // The daily challenge's tab: its tutorial keeps the key on its first page; the calendar's
    // key leads to the menu, as its tab bar's main tab does.
    std::string byTab, byKey;
    for (std::string* left : {&byTab, &byKey}) {
        ASSERT_TRUE(playtest::Wait(playtest::MenuOnTop)) << "top " << playtest::TopId();
        Step(60);
        // The tab bar of the window on top, where it has one of its own.
        const auto tab = [](uielements::TabBarButtonType type) -> engine::Button* {
            engine::Button* found = nullptr;
            const engine::GameObject* top = playtest::Top() ? playtest::Top()->GetView() : nullptr;
            for (auto* button : engine::FindObjectsOfType<uielements::TabBarButton>()) {
                if (button->Type != type || !button->gameObject()->activeInHierarchy()) continue;
                if (!found || (top && playtest::IsWithin(button->gameObject(), top))) found = button->_button.Get();
            }
            return found;
        };
        ASSERT_TRUE(playtest::Click(tab(uielements::TabBarButtonType::DailyChallenge)));
        const auto tutorial = [] { return playtest::TopAs<dailychallenge::DailyChallengeTutorialPopupVc>(); };
        const auto calendarOnTop = [] { return playtest::IsTop("dc_calendar"); };
        ASSERT_TRUE(playtest::Wait([&] { return calendarOnTop() || tutorial(); })) << "top " << playtest::TopId();
        // The first visit's tutorial comes a frame after the calendar, over it.
        Step(60);
        if (tutorial()) {
            Escape();
            Step(60);
            EXPECT_NE(tutorial(), nullptr) << "the tutorial's first page keeps the key";
            for (int page = 0; page < 12 && tutorial(); ++page) {
                (void)playtest::Click(tutorial()->_button.Get());
                Step(60);
            }
        }
        ASSERT_TRUE(playtest::Wait(calendarOnTop)) << "top " << playtest::TopId();
        Step(60);
        if (left == &byTab) {
            ASSERT_TRUE(playtest::Click(tab(uielements::TabBarButtonType::Main)));
        } else {
            Escape();
        }
        EXPECT_TRUE(playtest::Wait(playtest::MenuOnTop, 1200)) << "top " << playtest::TopId();
        Step(30);
        *left = Screen(nullptr);
    }
    EXPECT_EQ(byKey, byTab);
}

}  // namespace back_key_play
