// The playable start as a player meets it, headless: a returning player's game opens on the main
// menu, whose buttons start or continue a match, which is played to its last tile only through
// taps on cells and tiles and the Submit button, and the next match opens after it.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/game/GameStart.hpp"
#include "app/game/PlayScenes.hpp"
#include "app/game/tests/PlayGame.hpp"
#include "app/game/tests/ScreenShapes.hpp"
#include "engine/android/DesktopAdPlaceholder.hpp"
#include "engine/android/DesktopAnalyticsHost.hpp"
#include "engine/android/DesktopHost.hpp"
#include "engine/android/JavaBridge.hpp"
#include "engine/android/NativeClasses.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/LaunchOptions.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/testing/UiTestDriver.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/Game/GridView/GameGridView.hpp"
#include "game/Game/GridView/GameGridViewCreator.hpp"
#include "game/Game/GridView/NumberSlot.hpp"
#include "game/Game/Match/GameInstance.hpp"
#include "game/Game/Match/MatchRules.hpp"
#include "game/Game/Save/DataManagers.hpp"
#include "game/Game/Save/GameInProgress/DefaultStorage.hpp"
#include "game/Game/Save/SaveDataManager.hpp"
#include "game/Game/Tutorial/TutorialTemplates.hpp"
#include "game/ModulesImplementation/Ads/PendraAdsManager.hpp"
#include "game/Scenes/SceneHelper.hpp"
#include "game/Settings/UserProfile/UserProfileManager.hpp"
#include "game/UI/Windows/AboutWindow/AboutWindow.hpp"
#include "game/UI/Windows/GameWindow/Components/HintBehaviour.hpp"
#include "game/UI/Windows/GameWindow/Components/ScorePanel.hpp"
#include "game/UI/Windows/GameWindow/Components/SubmitButton.hpp"
#include "game/UI/Windows/GameWindow/Components/SwapBehaviour.hpp"
#include "game/UI/Windows/GameWindow/GameWindowController.hpp"
#include "game/UI/Windows/GameWindow/GameWindowTitle.hpp"
#include "game/UI/Windows/GameWindow/GameWindowView.hpp"
#include "game/UI/Windows/GameWindow/Hand/DraggableNumber.hpp"
#include "game/UI/Windows/MainMenuWindow/MainMenuWindowController.hpp"
#include "game/UI/Windows/MainMenuWindow/MainMenuWindowView.hpp"
#include "game/UI/Windows/SettingsWindow/SettingsWindow.hpp"
#include "game/UI/Windows/Swap/SwapPopupView.hpp"
#include "game/UI/Windows/TileBag/BagRemainingTiles.hpp"
#include "game/UI/Windows/TileBag/TileBagPopup.hpp"
#include "game/UI/Windows/WinScreen/WinScreenController.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/rateus/Controller/RateUsController.hpp"
#include "modules/rateus/UI/FeedbackWindow.hpp"
#include "modules/rateus/UI/RateUsFilteredWindow.hpp"
#include "modules/rewarded/UI/Buttons/RewardedButtons.hpp"
#include "modules/rewarded/UI/Popup/RewardedPopupVc.hpp"
#include "modules/ui/Implementation/WindowsManager.hpp"
#include "modules/uielements/UI/Windows/Popup/ZellPopup.hpp"
#include "tools/devserver/DevServer.hpp"
#include "tools/devserver/QgasService.hpp"

namespace {

using playtest::LayRightTiles;
using playtest::ScreenOf;
using playtest::Step;
using playtest::Tap;
using playtest::WaitForTurn;

class Play : public ::testing::Test {
protected:
    void SetUp() override { Launch(ExtraArgs()); }
    // The game started on a new profile with `extra` flags, the one running before stopped.
    void Launch(const std::vector<std::string>& extra) {
        if (running) app::StopGame(game);
        running = false;
        profile = std::filesystem::temp_directory_path() / ("game-play-" + std::to_string(::getpid()));
        std::filesystem::remove_all(profile);
        const std::string dataDir = profile.string();
        std::vector<std::string_view> args{"--headless", "--frames", "1000000", "--seed", "3", "--data-dir", dataDir};
        for (const auto& arg : extra) args.push_back(arg);
        auto options = engine::LaunchOptions::Parse(args);
        ASSERT_TRUE(options) << options.error().message;
        auto started = app::StartGame(*options);
        ASSERT_TRUE(started) << started.error().message;
        game = *started;
        running = true;
        // The bootstrap binds the services over its first frames; the saves are read before the
        // splash has ended.
        engine::Engine::SetRunning(true);
        for (int i = 0; i < 120 && !(app::PlayScenes::Saves() && app::PlayScenes::Saves()->IsInitialized()); ++i)
            Step();
        ASSERT_TRUE(app::PlayScenes::Saves() && app::PlayScenes::Saves()->IsInitialized());
    }
    void TearDown() override {
        // A test that plays offline gives the network back, whatever became of it.
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        if (running) app::StopGame(game);
        std::filesystem::remove_all(profile);
    }

    virtual std::vector<std::string> ExtraArgs() { return {}; }

    static void CompleteTutorial() {
        game::SaveDataManager* saves = app::PlayScenes::Saves();
        saves->TutorialProgress().SetWasOnboardingCompleted(true);
        saves->TutorialProgress().IncrementTutorialMovesAmount();
        saves->TutorialProgress().IncrementTutorialMovesAmount();
        saves->TutorialProgress().SetWasHintTutorialCompleted(true);
    }
    static void Shoot(const std::string& name) { playtest::Shoot(name); }
    static std::vector<std::string> HandNumbers(game::GameInstance& match) {
        std::vector<std::string> numbers;
        const game::LetterHandData& hand = game::MatchRules::Hand(match, game::PlayerType::User);
        for (int i = 0; i < hand.Length(); ++i) numbers.push_back(std::to_string(hand.Item(i)));
        return numbers;
    }
    static std::size_t Sent(const std::string& id) {
        std::size_t count = 0;
        for (const auto& event : engine::android::DesktopAnalyticsHost::Events()) count += event.eventId == id ? 1 : 0;
        return count;
    }

    // Frames until the main menu is the shown page on top (or `limit` frames).
    static game::MainMenuWindowView* WaitForMenu(int limit = 900) {
        for (int i = 0; i < limit; ++i) {
            auto views = engine::FindObjectsOfType<game::MainMenuWindowView>();
            std::shared_ptr<ui::WindowsManager> windows;
            if (!views.empty() && core::ProjectContext::TryGetInstance(windows) && windows) {
                ui::IWindowController* top = windows->GetTop();
                if (top && top->ScreenId() == game::MainMenuWindowController::Id && top->IsShown() &&
                    views[0]->gameObject()->activeInHierarchy())
                    return views[0];
            }
            Step();
        }
        return nullptr;
    }
    // A tap on one of the menu's start buttons, then frames until the next match has opened. The
    // menu's content fades in after the page is shown; the tap waits for it as a player would.
    static bool StartFromMenu(engine::Ref<game::ZellButton> game::MainMenuWindowView::*button) {
        game::MainMenuWindowView* menu = WaitForMenu();
        if (!menu || !((*menu).*button)) return false;
        Step(60);
        const int opened = app::PlayScenes::MatchesOpened();
        if (!engine::UiTestDriver().Click(((*menu).*button)->gameObject())) return false;
        for (int i = 0; i < 900 && app::PlayScenes::MatchesOpened() == opened; ++i) Step();
        return app::PlayScenes::MatchesOpened() == opened + 1;
    }

    // Frames until the rewarded popup is shown and takes taps (or `limit` frames).
    static rewarded::RewardedPopupVc* WaitForRewardedPopup(int limit = 300) {
        for (int i = 0; i < limit; ++i) {
            auto popups = engine::FindObjectsOfType<rewarded::RewardedPopupVc>();
            if (!popups.empty() && popups[0]->IsSubscribed()) return popups[0];
            Step();
        }
        return nullptr;
    }

    // Plays the started match to its end through the screen; whether it ended.
    static bool PlayToTheEnd() {
        int turns = 0;
        bool completed = false;
        while (turns < 60 && !completed) {
            if (!WaitForTurn(1800)) return false;
            game::GameInstance& match = *app::PlayScenes::Match();
            LayRightTiles(match);
            auto submits = engine::FindObjectsOfType<game::SubmitButton>();
            if (submits.size() != 1u || !engine::UiTestDriver().Click(submits[0]->_button->gameObject())) return false;
            ++turns;
            for (int i = 0; i < 1800 && app::PlayScenes::MatchesOpened() == 1; ++i) {
                if (match.Grid().IsGameCompleted()) completed = true;
                if (!match.InteractivityLocker().IsLocked() && match.GameStateMonitor().IsStable()) break;
                Step();
            }
        }
        return completed;
    }
    // Frames until a window of that id is on top (or `limit` frames); its controller or null.
    static ui::IWindowController* WaitForTop(std::string_view id, int limit = 1800) {
        for (int i = 0; i < limit; ++i) {
            auto managers = engine::FindObjectsOfType<ui::WindowsManager>();
            ui::IWindowController* top = managers.empty() ? nullptr : managers[0]->GetTop();
            if (top && top->ScreenId() == id) return top;
            Step();
        }
        return nullptr;
    }

    std::filesystem::path profile;
    app::StartedGame game;
    bool running = false;
};

// The same start against the loopback back-end, on a device whose first language is German.
class PlayInGerman : public Play {
protected:
    void SetUp() override {
        const char* language = std::getenv("LANGUAGE");
        savedLanguage = language ? std::optional<std::string>(language) : std::nullopt;
        ::setenv("LANGUAGE", "de_DE:en_US", 1);
        auto qgas = devserver::QgasService::FromContent(devserver::DevServer::DefaultContentDirectory());
        ASSERT_TRUE(qgas) << qgas.error().message;
        qgasService = *qgas;
        qgasService->Install(server);
        ASSERT_TRUE(server.Start());
        Play::SetUp();
    }
    void TearDown() override {
        Play::TearDown();
        server.Stop();
        if (savedLanguage) ::setenv("LANGUAGE", savedLanguage->c_str(), 1);
        else ::unsetenv("LANGUAGE");
    }
    std::vector<std::string> ExtraArgs() override { return {"--server", server.BaseUrl()}; }

    devserver::DevServer server;
    std::shared_ptr<devserver::QgasService> qgasService;
    std::optional<std::string> savedLanguage;
};

TEST_F(PlayInGerman, AWonMatchOpensTheStarWindowInTheDownloadedTextsAndALowRatingSendsATicket) {
    CompleteTutorial();
    engine::Engine::SetRunning(true);
    ASSERT_TRUE(StartFromMenu(&game::MainMenuWindowView::_newGameButton));
    ASSERT_TRUE(PlayToTheEnd());
    ASSERT_NE(WaitForTop("rate_us_filtered"), nullptr);
    EXPECT_EQ(server.RequestsTo("/cdn/rateus/rate_us_loc.bytes").size(), 1u);
    EXPECT_EQ(server.RequestsTo("/cdn/rateus/fonts/main.bytes").size(), 1u);
    Step(60);
    auto views = engine::FindObjectsOfType<rateus::RateUsFilteredWindowView>();
    ASSERT_EQ(views.size(), 1u);
    rateus::RateUsFilteredWindowView& view = *views[0];
    EXPECT_EQ(view.Title->Text()->text(), "Gefällt dir das Spiel?");
    EXPECT_EQ(view.Button1->Text()->text(), "1-4 Sterne");
    EXPECT_EQ(view.Button2->Text()->text(), "5 Sterne");
    // The downloaded font set is the one in use, not the game's.
    auto rateUs = core::ProjectContext::GetInstance<rateus::RateUsController>();
    ASSERT_NE(rateUs, nullptr);
    const auto& moduleFonts = rateUs->LocalizationFacade()->ModuleFontsController();
    ASSERT_NE(moduleFonts, nullptr);
    EXPECT_TRUE(moduleFonts->IsFontReady());
    EXPECT_EQ(rateUs->LocalizationFacade()->CurrentFontsController(), moduleFonts);
    const auto titleFont = moduleFonts->GetFont(localization::ProjectFontStyle::Title2Bold);
    ASSERT_NE(titleFont, nullptr);
    EXPECT_EQ(view.Title->Text()->font(), titleFont->Asset());
    Shoot("play-rate-us-filtered-de.png");
    ASSERT_TRUE(engine::UiTestDriver().Click(view.ButtonNo->gameObject()));
    // The low rating asks for a written message, which goes to the desk as a ticket.
    ASSERT_NE(WaitForTop("rate_us_feedback", 120), nullptr);
    Step(30);
    auto feedback = engine::FindObjectsOfType<rateus::FeedbackWindowView>();
    ASSERT_EQ(feedback.size(), 1u);
    EXPECT_EQ(feedback[0]->_titleTextField->Text()->text(), "Was sollen wir verbessern?");
    engine::InputFeed::Text("Der Bot ist zu schnell.");
    Step();
    engine::InputFeed::KeyDown(engine::Key::Return);
    Step();
    engine::InputFeed::Text("Mehr Steine!");
    Step(5);
    Shoot("play-rate-us-feedback-de.png");
    ASSERT_TRUE(engine::UiTestDriver().Click(feedback[0]->_sendButton->gameObject()));
    Step(60);
    auto desk = engine::android::JavaHosts::Find(engine::android::native_classes::Zendesk);
    ASSERT_NE(desk, nullptr);
    EXPECT_EQ(desk->CallCount("StartNewRequest"), 0u);
    ASSERT_EQ(desk->CallCount("SendTicketWithoutUI"), 1u);
    bool found = false;
    for (const auto& call : desk->Calls())
        if (call.method == "SendTicketWithoutUI") {
            const std::string sent =
                call.args.size() == 2 && !call.args[1].IsNull() ? call.args[1].As<std::string>() : std::string();
            found = sent.find("Der Bot ist zu schnell. Mehr Steine!") != std::string::npos;
        }
    EXPECT_TRUE(found);
}

TEST_F(Play, AMatchPlayedToItsLastTileThroughTheScreenThenTheNextOne) {
    // A returning player: past the guided match, so the bot plays its own moves.
    ASSERT_NE(app::PlayScenes::Saves(), nullptr);
    CompleteTutorial();

    engine::Engine::SetRunning(true);
    ASSERT_TRUE(StartFromMenu(&game::MainMenuWindowView::_newGameButton));
    ASSERT_EQ(app::PlayScenes::MatchesOpened(), 1);
    ASSERT_NE(app::PlayScenes::Match(), nullptr);
    int turns = 0;
    bool completed = false;
    while (turns < 60 && !completed) {
        // The opponent may open the match: the player waits for its move.
        ASSERT_TRUE(WaitForTurn(1800)) << "turn " << turns;
        game::GameInstance& match = *app::PlayScenes::Match();
        LayRightTiles(match);
        auto submits = engine::FindObjectsOfType<game::SubmitButton>();
        ASSERT_EQ(submits.size(), 1u);
        ASSERT_TRUE(engine::UiTestDriver().Click(submits[0]->_button->gameObject())) << "turn " << turns;
        ++turns;
        for (int i = 0; i < 1800 && app::PlayScenes::MatchesOpened() == 1; ++i) {
            if (match.Grid().IsGameCompleted()) completed = true;
            if (!match.InteractivityLocker().IsLocked() && match.GameStateMonitor().IsStable()) break;
            Step();
        }
    }
    ASSERT_TRUE(completed) << "after " << turns << " turns";
    // The match ends on the result page, after its interstitial; its next-game button opens the
    // next match.
    game::WinScreenView* page = nullptr;
    for (int i = 0; i < 1800; ++i) {
        auto pages = engine::FindObjectsOfType<game::WinScreenView>();
        page = pages.empty() ? nullptr : pages[0];
        if (page && !page->IsWaitingForInterstitial() && page->_mainCanvasGroup->alpha() >= 1) break;
        Step();
    }
    ASSERT_NE(page, nullptr) << "no result page";
    EXPECT_EQ(app::PlayScenes::MatchesOpened(), 1);
    // A first won match is the shipped rate prompt's first impression: the star window opens over
    // the page once its entrance ends, and its close button gives the page back.
    EXPECT_TRUE(page->IsWin()) << "the seeded match is won, so the prompt is asked for";
    if (page->IsWin()) {
        ui::IWindowController* top = nullptr;
        for (int i = 0; i < 120; ++i) {
            auto managers = engine::FindObjectsOfType<ui::WindowsManager>();
            top = managers.empty() ? nullptr : managers[0]->GetTop();
            if (top && top->ScreenId() == "rate_us_filtered") break;
            Step();
        }
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(top->ScreenId(), "rate_us_filtered");
        EXPECT_EQ(Sent("rate_us_display"), 1u);
        ASSERT_TRUE(engine::UiTestDriver().Click("Close"));
        Step(30);
        EXPECT_EQ(Sent("rate_us_action"), 1u);
    }
    ASSERT_TRUE(engine::UiTestDriver().Click(page->_button1->gameObject()));
    for (int i = 0; i < 600 && app::PlayScenes::MatchesOpened() < 2; ++i) Step();
    ASSERT_EQ(app::PlayScenes::MatchesOpened(), 2);
    // The next match is a fresh one.
    game::GameInstance* next = app::PlayScenes::Match();
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->Grid().IsGameCompleted());
    EXPECT_TRUE(WaitForTurn(1800));
}

// The tile bag and the swap popup, each opened and closed only through taps on the game screen,
// with a picture of the lower screen while two tiles are picked.
TEST_F(Play, TheBagAndTheSwapPopupThroughTheScreen) {
    CompleteTutorial();
    engine::Engine::SetRunning(true);
    ASSERT_TRUE(StartFromMenu(&game::MainMenuWindowView::_newGameButton));
    ASSERT_TRUE(WaitForTurn(1800));
    game::GameInstance& match = *app::PlayScenes::Match();
    engine::UiTestDriver driver;

    auto bags = engine::FindObjectsOfType<game::BagRemainingTiles>();
    ASSERT_EQ(bags.size(), 1u);
    ASSERT_TRUE(driver.Click(bags[0]->gameObject()));
    Step(40);
    ASSERT_EQ(engine::FindObjectsOfType<game::TileBagPopupView>().size(), 1u);
    EXPECT_TRUE(match.InteractivityLocker().IsLocked());
    ASSERT_TRUE(driver.Click("CloseButton"));
    Step(60);
    EXPECT_FALSE(match.InteractivityLocker().IsLocked());

    auto swaps = engine::FindObjectsOfType<game::SwapBehaviour>();
    ASSERT_EQ(swaps.size(), 1u);
    ASSERT_TRUE(driver.Click(swaps[0]->gameObject()));
    Step(60);
    auto popups = engine::FindObjectsOfType<game::SwapPopupView>();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_TRUE(swaps[0]->IsSwapPopupShown());
    EXPECT_TRUE(match.BackButtonLocker().IsLocked());
    for (const char* slot : {"Slot0", "Slot1"}) {
        engine::GameObject* place = engine::UiTestDriver::Find(slot);
        ASSERT_NE(place, nullptr) << slot;
        ASSERT_TRUE(driver.Click(place->FindChild("Tile"))) << slot;
        Step(10);
    }
    EXPECT_EQ(popups[0]->SelectedIndexes(), (std::vector<int>{0, 1}));
    EXPECT_TRUE(popups[0]->CanSwap());
    Shoot("play-swap-popup.png");
    ASSERT_TRUE(driver.Click(popups[0]->gameObject()->FindChild("Content/CloseButton")
                                 ? popups[0]->gameObject()->FindChild("Content/CloseButton")
                                 : engine::UiTestDriver::Find("CloseButton")));
    for (int i = 0; i < 120 && swaps[0]->IsSwapPopupShown(); ++i) Step();
    EXPECT_FALSE(swaps[0]->IsSwapPopupShown());
    Step(60);
    EXPECT_FALSE(match.InteractivityLocker().IsLocked());
    EXPECT_FALSE(match.BackButtonLocker().IsLocked());
}

// A fresh profile opens into the guided match: the tutorial level, the opponent first.
TEST_F(Play, AFreshProfileStartsWithTheGuidedMatch) {
    engine::Engine::SetRunning(true);
    for (int i = 0; i < 900 && app::PlayScenes::MatchesOpened() == 0; ++i) Step();
    ASSERT_EQ(app::PlayScenes::MatchesOpened(), 1);
    game::GameInstance& match = *app::PlayScenes::Match();
    EXPECT_TRUE(match.Setup().IsShowingOnboarding);
    EXPECT_EQ(match.Setup().FirstMovePlayer, game::PlayerType::Opponent);
    EXPECT_FALSE(match.Setup().EntryData.HasEntryData);
}

// Through the real buttons: the menu, a new game, a move, back to the menu, which now offers
// continue and restart; continue finds the match as it was, and a confirmed restart starts the
// saved level afresh. The screen stays awake only while the match is on screen.
TEST_F(Play, TheMenuStartsContinuesAndRestartsTheMatchThroughItsButtons) {
    CompleteTutorial();
    engine::Engine::SetRunning(true);
    game::MainMenuWindowView* menu = WaitForMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(game::SceneHelper::CurrentScene(), game::ProjectScenes::Menu);
    EXPECT_TRUE(menu->_singleButtonLayout->activeInHierarchy()) << "no saved match: new game only";
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::SystemSetting);
    ASSERT_TRUE(StartFromMenu(&game::MainMenuWindowView::_newGameButton));
    EXPECT_EQ(game::SceneHelper::CurrentScene(), game::ProjectScenes::Game);
    ASSERT_TRUE(WaitForTurn(1800));
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep) << "auto-lock is off by default";
    auto ads = core::ProjectContext::GetInstance<game::PendraAdsManager>();
    EXPECT_TRUE(ads->ShouldDisplayBanner()) << "the game scene wants its banner";
    auto user = core::ProjectContext::GetInstance<game::UserProfileManager>();
    ASSERT_NE(user, nullptr);
    user->SetIsAutolock(true);
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::SystemSetting);
    user->SetIsAutolock(false);
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);

    game::GameInstance* match = app::PlayScenes::Match();
    ASSERT_GT(LayRightTiles(*match), 0);
    auto submits = engine::FindObjectsOfType<game::SubmitButton>();
    ASSERT_EQ(submits.size(), 1u);
    ASSERT_TRUE(engine::UiTestDriver().Click(submits[0]->_button->gameObject()));
    ASSERT_TRUE(WaitForTurn(1800));
    match = app::PlayScenes::Match();
    const int userScore = match->ScoreController().GetScore(game::PlayerType::User);
    const int opponentScore = match->ScoreController().GetScore(game::PlayerType::Opponent);
    const int openLeft = match->Grid().OpenedCellsLeft();
    const std::vector<std::string> hand = HandNumbers(*match);
    const game::BotType bot = match->Setup().BotConfig.BotType;
    ASSERT_GT(userScore, 0);

    engine::UiTestDriver().Back();
    menu = WaitForMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(app::PlayScenes::Match(), nullptr) << "the match went with its scene";
    EXPECT_FALSE(ads->ShouldDisplayBanner());
    EXPECT_FALSE(ads->BannerLocker().IsLocked());
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::SystemSetting);
    EXPECT_TRUE(menu->_twoButtonsLayout->activeInHierarchy()) << "a saved match: continue and restart";
    ASSERT_TRUE(StartFromMenu(&game::MainMenuWindowView::_continueGameButtons));
    game::GameInstance* continued = app::PlayScenes::Match();
    ASSERT_NE(continued, nullptr);
    ASSERT_TRUE(WaitForTurn(1800));
    EXPECT_TRUE(continued->Setup().EntryData.HasEntryData);
    EXPECT_EQ(continued->ScoreController().GetScore(game::PlayerType::User), userScore);
    EXPECT_EQ(continued->ScoreController().GetScore(game::PlayerType::Opponent), opponentScore);
    EXPECT_EQ(continued->Grid().OpenedCellsLeft(), openLeft);
    EXPECT_EQ(HandNumbers(*continued), hand);
    EXPECT_EQ(continued->Setup().BotConfig.BotType, bot);
    EXPECT_EQ(continued->Setup().LetterHandSize, 5);

    // Restart asks first; accepted, it starts the saved level afresh.
    engine::UiTestDriver().Back();
    menu = WaitForMenu();
    ASSERT_NE(menu, nullptr);
    Step(60);
    ASSERT_TRUE(engine::UiTestDriver().Click(menu->_restartGameButton->gameObject()));
    uielements::ZellPopupView* popup = nullptr;
    for (int i = 0; i < 300 && !popup; ++i) {
        auto popups = engine::FindObjectsOfType<uielements::ZellPopupView>();
        if (!popups.empty() && popups[0]->gameObject()->activeInHierarchy()) popup = popups[0];
        Step();
    }
    ASSERT_NE(popup, nullptr) << "the restart confirmation";
    Step(60);
    const int opened = app::PlayScenes::MatchesOpened();
    ASSERT_TRUE(engine::UiTestDriver().Click(popup->_button1->gameObject()));
    for (int i = 0; i < 900 && app::PlayScenes::MatchesOpened() == opened; ++i) Step();
    ASSERT_EQ(app::PlayScenes::MatchesOpened(), opened + 1);
    game::GameInstance* restarted = app::PlayScenes::Match();
    ASSERT_NE(restarted, nullptr);
    EXPECT_FALSE(restarted->Setup().EntryData.HasEntryData);
    EXPECT_EQ(restarted->ScoreController().GetScore(game::PlayerType::User), 0);
}

// With rewarded ads on, a plain swap and a hint with none in stock are paid by ads of the desktop
// host, watched to their end; everything through taps.
TEST_F(Play, ASwapAndAHintPaidByAdsOfTheDesktopHost) {
    CompleteTutorial();
    app::PlayScenes::Saves()->ConsumableItems().SetHints(0);
    engine::Engine::SetRunning(true);
    ASSERT_TRUE(StartFromMenu(&game::MainMenuWindowView::_newGameButton));
    ASSERT_TRUE(WaitForTurn(1800));
    game::GameInstance& match = *app::PlayScenes::Match();
    core::ProjectContext::GetInstance<game::PendraAdsManager>()->SetIsRewardedEnable(true);
    Step(5);
    engine::UiTestDriver driver;

    const std::vector<std::string> before = HandNumbers(match);
    auto swaps = engine::FindObjectsOfType<game::SwapBehaviour>();
    ASSERT_EQ(swaps.size(), 1u);
    ASSERT_TRUE(driver.Click(swaps[0]->gameObject()));
    Step(60);
    for (const char* slot : {"Slot0", "Slot1"}) {
        engine::GameObject* place = engine::UiTestDriver::Find(slot);
        ASSERT_NE(place, nullptr) << slot;
        ASSERT_TRUE(driver.Click(place->FindChild("Tile"))) << slot;
        Step(10);
    }
    ASSERT_TRUE(driver.Click("SwapButton"));
    for (int i = 0; i < 900 && HandNumbers(match) == before; ++i) Step();
    for (int i = 0; i < 300 && (match.InteractivityLocker().IsLocked() || !match.GameStateMonitor().IsStable() ||
                                swaps[0]->IsSwapPopupShown());
         ++i)
        Step();
    Step(60);
    const std::vector<std::string> after = HandNumbers(match);
    EXPECT_NE(std::vector<std::string>(after.begin(), after.begin() + 2),
              std::vector<std::string>(before.begin(), before.begin() + 2));
    EXPECT_EQ(std::vector<std::string>(after.begin() + 2, after.end()),
              std::vector<std::string>(before.begin() + 2, before.end()));
    EXPECT_EQ(match.LastMovePlayer(), game::PlayerType::Opponent) << "a plain swap keeps the turn";

    // The hint offers its ad in the rewarded popup first; its ad button starts the ad.
    const std::size_t opens = Sent("rewarded_popup_open"), actions = Sent("rewarded_popup_action");
    auto hints = engine::FindObjectsOfType<game::HintBehaviour>();
    ASSERT_EQ(hints.size(), 1u);
    ASSERT_TRUE(driver.Click(hints[0]->gameObject()));
    rewarded::RewardedPopupVc* offer = WaitForRewardedPopup();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->Reason(), rewarded::OpenReason::show_popup);
    Shoot("play-hint-offer-popup.png");
    ASSERT_NE(offer->AdButton(), nullptr);
    auto* adButton = dynamic_cast<rewarded::RewardedAdButton*>(offer->AdButton());
    ASSERT_NE(adButton, nullptr);
    ASSERT_TRUE(driver.Click(adButton->_button->gameObject()));
    for (int i = 0; i < 900 && Sent("g_hint_use") == 0; ++i) Step();
    EXPECT_EQ(Sent("g_hint_needed"), 1u);
    EXPECT_EQ(Sent("g_hint_add"), 1u);
    EXPECT_EQ(Sent("g_hint_use"), 1u);
    EXPECT_EQ(Sent("rewarded_popup_open"), opens + 1);
    EXPECT_EQ(Sent("rewarded_popup_action"), actions + 1);
    Step(60);
    EXPECT_TRUE(engine::FindObjectsOfType<rewarded::RewardedPopupVc>().empty()) << "a one-off window";
}

// Declining the hint's offer uses no hint; offline, a swap cannot show its ad and offers the
// no-ad popup, which waits for the network; its cancel keeps the hand.
TEST_F(Play, TheHintOfferCanBeDeclinedAndAnOfflineSwapOffersTheNoAdPopup) {
    CompleteTutorial();
    app::PlayScenes::Saves()->ConsumableItems().SetHints(0);
    engine::Engine::SetRunning(true);
    ASSERT_TRUE(StartFromMenu(&game::MainMenuWindowView::_newGameButton));
    ASSERT_TRUE(WaitForTurn(1800));
    game::GameInstance& match = *app::PlayScenes::Match();
    core::ProjectContext::GetInstance<game::PendraAdsManager>()->SetIsRewardedEnable(true);
    Step(5);
    engine::UiTestDriver driver;

    // The analytics host keeps what every started game sent.
    const std::size_t addsBefore = Sent("g_hint_add"), usesBefore = Sent("g_hint_use");
    auto hints = engine::FindObjectsOfType<game::HintBehaviour>();
    ASSERT_EQ(hints.size(), 1u);
    ASSERT_TRUE(driver.Click(hints[0]->gameObject()));
    rewarded::RewardedPopupVc* offer = WaitForRewardedPopup();
    ASSERT_NE(offer, nullptr);
    ASSERT_NE(offer->CancelButton(), nullptr);
    ASSERT_TRUE(driver.Click(offer->CancelButton()->_button->gameObject()));
    for (int i = 0; i < 120 && !engine::FindObjectsOfType<rewarded::RewardedPopupVc>().empty(); ++i) Step();
    EXPECT_TRUE(engine::FindObjectsOfType<rewarded::RewardedPopupVc>().empty());
    Step(30);
    EXPECT_EQ(Sent("g_hint_add"), addsBefore);
    EXPECT_EQ(Sent("g_hint_use"), usesBefore);
    EXPECT_EQ(app::PlayScenes::Saves()->ConsumableItems().Hints(), 0);

    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    const std::vector<std::string> before = HandNumbers(match);
    auto swaps = engine::FindObjectsOfType<game::SwapBehaviour>();
    ASSERT_EQ(swaps.size(), 1u);
    ASSERT_TRUE(driver.Click(swaps[0]->gameObject()));
    Step(60);
    for (const char* slot : {"Slot0", "Slot1"}) {
        engine::GameObject* place = engine::UiTestDriver::Find(slot);
        ASSERT_NE(place, nullptr) << slot;
        ASSERT_TRUE(driver.Click(place->FindChild("Tile"))) << slot;
        Step(10);
    }
    ASSERT_TRUE(driver.Click("SwapButton"));
    rewarded::RewardedPopupVc* noAd = WaitForRewardedPopup();
    ASSERT_NE(noAd, nullptr);
    EXPECT_EQ(noAd->Reason(), rewarded::OpenReason::no_ads);
    auto* adButton = dynamic_cast<rewarded::RewardedAdButton*>(noAd->AdButton());
    ASSERT_NE(adButton, nullptr);
    EXPECT_EQ(adButton->State(), rewarded::RewardedButtonAdState::no_wifi);
    Step(120);
    EXPECT_EQ(adButton->State(), rewarded::RewardedButtonAdState::no_wifi) << "it keeps waiting for the network";
    Shoot("play-swap-no-ad-popup.png");
    ASSERT_TRUE(driver.Click(noAd->CancelButton()->_button->gameObject()));
    for (int i = 0; i < 120 && !engine::FindObjectsOfType<rewarded::RewardedPopupVc>().empty(); ++i) Step();
    EXPECT_TRUE(engine::FindObjectsOfType<rewarded::RewardedPopupVc>().empty());
    Step(60);
    EXPECT_EQ(HandNumbers(match), before) << "no swap without its ad";
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
}

// A won match's result page with the rating prompt opened over it while its confetti falls: the
// prompt is drawn after (above) every piece of the celebration.
TEST_F(Play, TheRatingPromptOverTheResultPageIsDrawnAboveItsConfetti) {
    CompleteTutorial();
    ASSERT_TRUE(StartFromMenu(&game::MainMenuWindowView::_newGameButton));
    ASSERT_TRUE(PlayToTheEnd());
    ASSERT_NE(WaitForTop("rate_us_filtered"), nullptr);
    Step(30);
    auto pages = engine::FindObjectsOfType<game::WinScreenView>();
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_NE(pages[0]->_particles.Get(), nullptr);
    // The burst again, so that it falls over the page while the prompt is up.
    pages[0]->_particles->StopParticles();
    pages[0]->_particles->StartParticles();
    Step(40);
    auto prompts = engine::FindObjectsOfType<rateus::RateUsFilteredWindowView>();
    ASSERT_EQ(prompts.size(), 1u);
    // The canvas that draws the prompt: its own, or the nearest above it that draws on its own.
    const engine::Canvas* prompt = prompts[0]->Canvas.Get();
    while (prompt && !prompt->drawsOnItsOwn()) {
        const engine::GameObject* up = prompt->gameObject()->parent();
        prompt = up ? up->GetComponentInParent<engine::Canvas>() : nullptr;
    }
    ASSERT_NE(prompt, nullptr);
    const std::vector<engine::DrawEntry> drawn = engine::RenderSystem::CollectSorted();
    const auto position = [&drawn](const engine::IDrawItem* item) {
        std::ptrdiff_t last = -1;
        for (std::size_t i = 0; i < drawn.size(); ++i)
            if (drawn[i].item == item) last = static_cast<std::ptrdiff_t>(i);
        return last;
    };
    const std::ptrdiff_t promptAt = position(prompt);
    ASSERT_GE(promptAt, 0) << "the prompt is not drawn";
    int falling = 0;
    for (engine::ParticleSystem* confetti : engine::FindObjectsOfType<engine::ParticleSystem>()) {
        falling += confetti->particleCount();
        const std::ptrdiff_t at = position(confetti->renderer());
        ASSERT_GE(at, 0) << confetti->gameObject()->name() << " is not drawn";
        EXPECT_LT(at, promptAt) << confetti->gameObject()->name() << " is drawn over the prompt";
    }
    EXPECT_GT(falling, 0) << "no confetti falls";
    Shoot("result-rate-us-over-confetti.png");
}

// A match on screens of every shape: the game window laid out for the shape it has, at start
// and whenever the screen turns or is resized under a running match.

// A rect of the game window's canvas on screen, in pixels.
engine::Rect OnScreen(const engine::GameObject& object) {
    const auto* rect = engine::RectTransform::Of(object.transform());
    if (rect == nullptr) return {};
    const auto corners = rect->GetWorldCorners();
    const engine::Vector2 a = ScreenOf(corners[0]);
    const engine::Vector2 b = ScreenOf(corners[2]);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

engine::Rect CellOnScreen(const game::NumberSlot& slot) {
    const engine::Vector3 c = slot.transform()->position();
    const engine::Vector2 a = ScreenOf({c.x - slot.Size().x / 2, c.y - slot.Size().y / 2, 0});
    const engine::Vector2 b = ScreenOf({c.x + slot.Size().x / 2, c.y + slot.Size().y / 2, 0});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    constexpr float tolerance = 0.5f;
    return inner.x >= outer.x - tolerance && inner.y >= outer.y - tolerance &&
           inner.xMax() <= outer.xMax() + tolerance && inner.yMax() <= outer.yMax() + tolerance;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    constexpr float tolerance = 0.5f;
    return a.x + tolerance < b.xMax() && b.x + tolerance < a.xMax() && a.y + tolerance < b.yMax() &&
           b.y + tolerance < a.yMax();
}

std::string NameOf(const engine::GameObject* object) {
    std::string path = object ? object->name() : "nothing";
    for (const engine::GameObject* up = object ? object->parent() : nullptr; up; up = up->parent())
        path = up->name() + "/" + path;
    return path;
}

// What a player would find wrong with the running match's screen: a cell a tap at its centre
// misses (off the board's hit test, or under something of the window), a hand tile off the screen
// or under something else, two interactive elements over each other, or one outside the safe area.
std::vector<std::string> ScreenShapeProblems(game::GameInstance& match) {
    std::vector<std::string> problems;
    const engine::Rect screen{0, 0, static_cast<float>(engine::Screen::width()),
                              static_cast<float>(engine::Screen::height())};
    const engine::Rect safeArea = engine::Screen::safeArea();
    auto* board = game::GameGridView::Of(match.GridView());
    if (board == nullptr) return {"no board"};
    for (game::NumberSlot* slot : board->NumberSlots()) {
        const std::string name =
            "cell " + std::to_string(slot->Position().X()) + "," + std::to_string(slot->Position().Y());
        const engine::Rect cell = CellOnScreen(*slot);
        const engine::Vector2 centre{cell.x + cell.width / 2, cell.y + cell.height / 2};
        if (!Inside(cell, screen)) problems.push_back(name + " is off the screen");
        if (board->NumberSlotProvider().GetNumberSlot(centre) != slot)
            problems.push_back(name + " is missed by a tap at its centre");
        const engine::GameObject* hit = engine::UiTestDriver::TopAt(centre).gameObject;
        const auto* lying = dynamic_cast<const game::DraggableNumber*>(slot->CurrentNumber());
        if (hit != nullptr && !(lying && (hit == lying->gameObject() || hit->IsChildOf(lying->gameObject()))))
            problems.push_back(name + " lies under " + NameOf(hit));
    }
    std::vector<std::pair<std::string, engine::Rect>> interactive;
    const auto tiles = playtest::HandTiles(match);
    if (tiles.size() != 5u) problems.push_back(std::to_string(tiles.size()) + " tiles in the hand");
    for (game::DraggableNumber* tile : tiles) {
        const std::string name = "tile " + std::to_string(tile->DeckIndex());
        if (!tile->gameObject()->activeInHierarchy()) {
            problems.push_back(name + " is hidden");
            continue;
        }
        const engine::Rect rect = OnScreen(*tile->gameObject());
        if (!Inside(rect, screen)) problems.push_back(name + " reaches off the screen");
        const engine::GameObject* hit =
            engine::UiTestDriver::TopAt({rect.x + rect.width / 2, rect.y + rect.height / 2}).gameObject;
        if (hit == nullptr || !(hit == tile->gameObject() || hit->IsChildOf(tile->gameObject())))
            problems.push_back(name + " cannot be touched: " + NameOf(hit) + " is over it");
        // A tile at rest is drawn a little larger than its place; the places are what the layout
        // keeps apart.
        if (!tile->IsPlacedInSlot()) interactive.emplace_back(name, OnScreen(*tile->HandContainer()->gameObject()));
    }
    auto views = engine::FindObjectsOfType<game::GameWindowView>();
    if (views.size() != 1u) return problems;
    const auto visit = [&](auto& self, engine::GameObject* object) -> void {
        if (!object->activeInHierarchy()) return;
        if (object->GetComponent<engine::Selectable>()) {
            const engine::Rect rect = OnScreen(*object);
            if (!Inside(rect, safeArea)) problems.push_back(NameOf(object) + " reaches outside the safe area");
            interactive.emplace_back(NameOf(object), rect);
        }
        for (engine::GameObject* child : object->children()) self(self, child);
    };
    visit(visit, views[0]->gameObject());
    const engine::Rect first = CellOnScreen(board->GetSlot(game::GridPosition(0, 0)));
    const engine::Rect last = CellOnScreen(board->GetSlot(game::GridPosition(8, 8)));
    interactive.emplace_back("the board", engine::Rect{first.x, last.y, last.xMax() - first.x, first.yMax() - last.y});
    for (std::size_t i = 0; i < interactive.size(); ++i)
        for (std::size_t j = i + 1; j < interactive.size(); ++j)
            if (Overlap(interactive[i].second, interactive[j].second))
                problems.push_back(interactive[i].first + " overlaps " + interactive[j].first);
    return problems;
}

// What the game screen draws around the board keeps apart: the top bar's buttons and title, the
// score panel, the board's border, the bag's pill, the hand's tiles at rest, the bottom buttons
// and the banner's area, each as drawn (its visible graphics' bounds, the tiles larger than their
// places). None comes within a pixel of another, and the pill keeps from the board's border at
// least the least gap a shape with room for the whole pill gives it: 2.96 px at 1024×768 (10.6 at
// 1536×2048, 6.8 at 2048×1536), where the phones' band once pressed it to 0.7 px at 720×1280 and
// 0.9 px at 1080×1920.
constexpr float kLeastGap = 1;
constexpr float kLeastPillGap = 2.9f;

// The bounds of what is visible under `root` on screen, when anything is.
std::optional<engine::Rect> DrawnBounds(const engine::GameObject& root) {
    std::optional<engine::Rect> bounds;
    for (engine::Graphic* graphic : root.GetComponentsInChildren<engine::Graphic>()) {
        if (!graphic->isActiveAndEnabled()) continue;
        float alpha = graphic->color().a;
        for (const engine::GameObject* up = graphic->gameObject(); up; up = up->parent()) {
            bool ignoreParents = false;
            for (const auto* group : up->GetComponents<engine::CanvasGroup>())
                if (group->enabled()) {
                    alpha *= group->alpha();
                    ignoreParents = ignoreParents || group->ignoreParentGroups();
                }
            if (ignoreParents) break;
        }
        if (alpha < 0.01f) continue;
        const engine::Rect r = playtest::DrawnRect(*graphic);
        if (r.width < 0.5f || r.height < 0.5f) continue;
        const float x = bounds ? std::min(bounds->x, r.x) : r.x, y = bounds ? std::min(bounds->y, r.y) : r.y;
        const float xMax = bounds ? std::max(bounds->xMax(), r.xMax()) : r.xMax();
        const float yMax = bounds ? std::max(bounds->yMax(), r.yMax()) : r.yMax();
        bounds = engine::Rect{x, y, xMax - x, yMax - y};
    }
    return bounds;
}

// The board's border as drawn: the bounds of its outer lines, which lie half outside the cells.
engine::Rect BorderOnScreen(game::GameInstance& match) {
    auto* board = game::GameGridView::Of(match.GridView());
    engine::Transform* lines = board && board->Creator() ? board->Creator()->OuterLinesParent() : nullptr;
    std::vector<engine::Vector2> corners;
    if (lines)
        for (const engine::SpriteRenderer* line :
             lines->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>()) {
            const engine::Vector3 c = line->transform()->position();
            const engine::Vector2 size = line->size();
            corners.push_back(ScreenOf({c.x - size.x / 2, c.y - size.y / 2, 0}));
            corners.push_back(ScreenOf({c.x + size.x / 2, c.y + size.y / 2, 0}));
        }
    return playtest::BoundsOf(corners, [](engine::Vector2 corner) { return corner; });
}

std::vector<std::string> TouchingProblems(game::GameInstance& match) {
    auto views = engine::FindObjectsOfType<game::GameWindowView>();
    if (views.size() != 1u) return {"no game screen"};
    const game::GameWindowView::Widgets& w = views[0]->_widgets;
    std::vector<std::pair<std::string, engine::Rect>> drawn;
    const auto add = [&drawn](const std::string& name, const engine::Component* part) {
        if (part == nullptr) return;
        if (const auto bounds = DrawnBounds(*part->gameObject())) drawn.emplace_back(name, *bounds);
    };
    add("back", w.BackButton.Get());
    add("title", w.Title ? w.Title->_gameTitleText.Get() : nullptr);
    add("settings", w.SettingsButton.Get());
    add("score panel", w.Score.Get());
    drawn.emplace_back("the board's border", BorderOnScreen(match));
    add("the bag's pill", w.BagRemainingTiles.Get());
    for (game::DraggableNumber* tile : playtest::HandTiles(match))
        if (!tile->IsPlacedInSlot() && tile->gameObject()->activeInHierarchy())
            add("tile " + std::to_string(tile->DeckIndex()), tile);
    for (auto* swap : engine::FindObjectsOfType<game::SwapBehaviour>()) add("swap", swap);
    add("submit", w.Submit.Get());
    for (auto* hint : engine::FindObjectsOfType<game::HintBehaviour>()) add("hint", hint);
    if (const engine::RectTransform* banner = w.BannerTransform.Get())
        drawn.emplace_back("banner area", playtest::ScreenRect(banner->gameObject()));
    std::vector<std::string> problems;
    for (std::size_t i = 0; i < drawn.size(); ++i)
        for (std::size_t j = i + 1; j < drawn.size(); ++j) {
            const engine::Rect& a = drawn[i].second;
            const engine::Rect& b = drawn[j].second;
            // How far apart they are across the gap between them; below 0 they overlap.
            const float gap = std::max(std::max(a.x, b.x) - std::min(a.xMax(), b.xMax()),
                                       std::max(a.y, b.y) - std::min(a.yMax(), b.yMax()));
            const bool pill = drawn[i].first == "the board's border" && drawn[j].first == "the bag's pill";
            if (gap < (pill ? kLeastPillGap : kLeastGap))
                problems.push_back(drawn[i].first + " and " + drawn[j].first + " are " + std::to_string(gap) +
                                   " px apart");
        }
    return problems;
}

// A running match whose screen is resized under it: the phone the game started on, turned to a
// tablet's landscape shapes and back.
class ShapePlay : public Play {
protected:
    void SetUp() override {
        // The device class is taken from the first screen the process sees: a phone's.
        core::ScreenUtils::ResetForTests();
        Play::SetUp();
    }
    std::vector<std::string> ExtraArgs() override { return {"--width", "1080", "--height", "1920", "--dpi", "420"}; }

    // Submits what lies on the grid and waits for the player's next turn; whether the saved match
    // holds every one of `cells` filled.
    static bool SubmitAndSave(game::GameInstance& match, const std::vector<game::GridPosition>& cells) {
        auto submits = engine::FindObjectsOfType<game::SubmitButton>();
        if (submits.size() != 1u || !engine::UiTestDriver().Click(submits[0]->_button->gameObject())) return false;
        if (!WaitForTurn(1800)) return false;
        const auto& opened = app::PlayScenes::Saves()->GamesInProgress().Default().Data().EncodedOpenedPositions;
        if (!opened) return false;
        return std::all_of(cells.begin(), cells.end(), [&](game::GridPosition cell) {
            return match.Grid().Item(cell).IsFilled() &&
                   std::find(opened->begin(), opened->end(), cell.Encoded()) != opened->end();
        });
    }
    static std::vector<game::GridPosition> LaidCells(game::GameInstance& match) {
        std::vector<game::GridPosition> cells;
        for (game::DraggableNumber* tile : playtest::HandTiles(match))
            if (tile->CurrentSlot()) cells.push_back(tile->CurrentSlot()->Position());
        return cells;
    }
};

TEST_F(ShapePlay, AMatchResizedToLandscapeAndBackLaysItselfOutAgainAndGoesOn) {
    CompleteTutorial();
    ASSERT_TRUE(StartFromMenu(&game::MainMenuWindowView::_newGameButton));
    ASSERT_TRUE(WaitForTurn(1800));
    game::GameInstance& match = *app::PlayScenes::Match();
    EXPECT_EQ(ScreenShapeProblems(match), std::vector<std::string>{});
    ASSERT_GT(LayRightTiles(match), 0);
    ASSERT_TRUE(SubmitAndSave(match, LaidCells(match)));

    struct Size {
        int width, height;
    };
    for (const auto& [width, height] : {Size{2048, 1536}, Size{1024, 768}, Size{1080, 1920}}) {
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        SCOPED_TRACE(size);
        // Tiles wait on the grid while the screen changes; they stay on their cells.
        ASSERT_GT(LayRightTiles(match), 0);
        const std::vector<game::GridPosition> laid = LaidCells(match);
        engine::Screen::SetResolution(width, height);
        Step(2);
        EXPECT_EQ(LaidCells(match), laid);
        EXPECT_EQ(ScreenShapeProblems(match), std::vector<std::string>{});
        Shoot("play-resized-match-" + size + ".png");
        // A tap on a free cell and one on a tile still lay it on the changed screen.
        LayRightTiles(match);
        EXPECT_TRUE(SubmitAndSave(match, LaidCells(match)));
    }
}

struct FreshShape {
    const char* name;
    int width, height;
    const char* dpi;
};

// A first start on a tablet, upright or turned at either density: the guided match comes up with
// the whole board on screen, square and with cells at least as large as the hand's tiles.
class ShapeStart : public Play, public ::testing::WithParamInterface<FreshShape> {
protected:
    void SetUp() override {
        core::ScreenUtils::ResetForTests();
        Play::SetUp();
    }
    std::vector<std::string> ExtraArgs() override {
        const FreshShape& shape = GetParam();
        return {"--width", std::to_string(shape.width), "--height", std::to_string(shape.height), "--dpi", shape.dpi};
    }
};

TEST_P(ShapeStart, TheGuidedMatchShowsTheWholeBoardInProportion) {
    const FreshShape& shape = GetParam();
    ASSERT_TRUE(playtest::StepUntil([] { return app::PlayScenes::MatchesOpened() == 1; }, 1500));
    ASSERT_TRUE(playtest::StepUntil(
        [] {
            game::GameInstance* match = app::PlayScenes::Match();
            return match && !match->InteractivityLocker().IsLocked() && match->GameStateMonitor().IsStable() &&
                   match->LastMovePlayer() == game::PlayerType::Opponent;
        },
        1800));
    Step(120);
    game::GameInstance& match = *app::PlayScenes::Match();
    ASSERT_TRUE(match.Setup().IsShowingOnboarding);
    const engine::Rect screen{0, 0, static_cast<float>(shape.width), static_cast<float>(shape.height)};
    const auto tiles = playtest::HandTiles(match);
    ASSERT_EQ(tiles.size(), 5u);
    // The tiles as drawn in the hand, a little larger than their places.
    float tile = 0;
    for (game::DraggableNumber* number : tiles) tile = std::max(tile, OnScreen(*number->gameObject()).width);
    for (game::NumberSlot* slot : game::GameGridView::Of(match.GridView())->NumberSlots()) {
        const engine::Rect cell = CellOnScreen(*slot);
        EXPECT_TRUE(Inside(cell, screen)) << slot->Position().X() << "," << slot->Position().Y();
        EXPECT_NEAR(cell.width, cell.height, 0.5f);
        EXPECT_GE(cell.width + 0.5f, tile) << "a cell is smaller than a hand tile";
    }
    for (game::DraggableNumber* number : tiles) EXPECT_TRUE(Inside(OnScreen(*number->gameObject()), screen));
    Shoot(std::string("play-first-start-") + shape.name + ".png");
}

INSTANTIATE_TEST_SUITE_P(Tablets, ShapeStart,
                         ::testing::Values(FreshShape{"1024x768", 1024, 768, "264"},
                                           FreshShape{"1024x768_low_density", 1024, 768, "132"},
                                           FreshShape{"1536x2048", 1536, 2048, "264"}),
                         [](const auto& param) {
                             std::string name = param.param.name;
                             std::replace(name.begin(), name.end(), 'x', '_');
                             return name;
                         });

// One thing drawn this frame: a graphic of a canvas, or a world item (the board's sprites).
struct DrawnThing {
    const engine::IDrawItem* item = nullptr;
    const engine::Graphic* graphic = nullptr;
    const engine::GameObject* object = nullptr;
};

// What the frame draws, in drawing order: the visible graphics of every canvas that draws on its
// own, in its order among the world items.
std::vector<DrawnThing> DrawnInOrder() {
    std::vector<DrawnThing> drawn;
    for (const engine::DrawEntry& entry : engine::RenderSystem::CollectSorted()) {
        if (auto* canvas = dynamic_cast<const engine::Canvas*>(entry.item)) {
            std::vector<engine::CanvasGraphic> graphics;
            canvas->CollectGraphics(graphics);
            for (const engine::CanvasGraphic& g : graphics)
                if (g.alpha > 0 && g.graphic->color().a > 0)
                    drawn.push_back({entry.item, g.graphic, g.graphic->gameObject()});
        } else {
            const auto* component = dynamic_cast<const engine::Component*>(entry.item);
            drawn.push_back({entry.item, nullptr, component ? component->gameObject() : nullptr});
        }
    }
    return drawn;
}

// A dialog a player opens over the match: how it opens, the object that holds what it draws, and
// how it is closed again.
struct MatchDialog {
    const char* name;
    std::function<bool()> open;
    std::function<engine::GameObject*()> root;
    std::function<void()> close;
};

// A match on a tablet, upright or turned, with each dialog the game screen opens over it.
class DialogsOverTheMatch : public ShapeStart {
protected:
    static game::GameWindowView* GameView() {
        auto views = engine::FindObjectsOfType<game::GameWindowView>();
        return views.size() == 1u ? views[0] : nullptr;
    }
    static bool GameWindowOnTop() { return playtest::TopAs<game::GameWindowController>() != nullptr; }
    static void Escape() {
        engine::InputFeed::KeyDown(engine::Key::Escape);
        Step();
    }

    // What the dialog covers that is drawn after its first graphic, one line each: the game
    // screen's graphics (its top bar included) and the board.
    static std::vector<std::string> DrawnOverTheDim(const engine::GameObject* dialog) {
        const engine::GameObject* screen = GameView() ? GameView()->gameObject() : nullptr;
        const std::vector<DrawnThing> drawn = DrawnInOrder();
        std::size_t first = drawn.size();
        for (std::size_t i = 0; i < drawn.size() && first == drawn.size(); ++i)
            if (drawn[i].object && playtest::IsWithin(drawn[i].object, dialog)) first = i;
        if (first == drawn.size()) return {"the dialog draws nothing"};
        std::vector<std::string> over;
        for (std::size_t i = first + 1; i < drawn.size(); ++i) {
            const engine::GameObject* object = drawn[i].object;
            if (object && playtest::IsWithin(object, dialog)) continue;
            const bool ofTheScreen = object && screen && playtest::IsWithin(object, screen);
            if (ofTheScreen || !drawn[i].graphic)
                over.push_back((object ? playtest::NameOf(object) : std::string("a world item")) +
                               " is drawn over the dialog");
        }
        return over;
    }

    // The same, frame after frame for `frames` frames, each line once.
    static std::vector<std::string> DrawnOverTheDimFor(const engine::GameObject* dialog, int frames) {
        std::vector<std::string> over;
        for (int i = 0; i < frames; ++i) {
            for (const std::string& line : DrawnOverTheDim(dialog))
                if (std::find(over.begin(), over.end(), line) == over.end()) over.push_back(line);
            Step();
        }
        return over;
    }

    std::vector<MatchDialog> Dialogs() {
        const auto topView = [] {
            ui::IWindowController* top = playtest::Top();
            return top ? top->GetView() : nullptr;
        };
        const auto backToTheMatch = [] {
            for (int i = 0; i < 4 && !GameWindowOnTop(); ++i) {
                Escape();
                (void)playtest::WaitFrames(GameWindowOnTop, 120);
            }
        };
        return {
            {"settings",
             [] {
                 return engine::UiTestDriver().Click(GameView()->_widgets.SettingsButton->gameObject()) &&
                        playtest::Wait([] { return playtest::IsTop(game::SettingsWindowController::Id); }, 600);
             },
             topView, backToTheMatch},
            {"about",
             [] {
                 if (!engine::UiTestDriver().Click(GameView()->_widgets.SettingsButton->gameObject()) ||
                     !playtest::Wait([] { return playtest::IsTop(game::SettingsWindowController::Id); }, 600))
                     return false;
                 Step(30);
                 auto views = engine::FindObjectsOfType<game::SettingsWindowView>();
                 game::SettingsContent* content = views.size() == 1u ? views[0]->Content() : nullptr;
                 if (!content || !content->_supportMenuBlock) return false;
                 game::ButtonMenuItem* about = content->_supportMenuBlock->_aboutGameButtonItem.Get();
                 return about && about->Button() && engine::UiTestDriver().Click(about->Button()->gameObject()) &&
                        playtest::Wait([] { return playtest::IsTop(game::AboutWindowController::Id); }, 600);
             },
             topView, backToTheMatch},
            {"hint-offer",
             [] {
                 core::ProjectContext::GetInstance<game::PendraAdsManager>()->SetIsRewardedEnable(true);
                 Step(5);
                 auto hints = engine::FindObjectsOfType<game::HintBehaviour>();
                 return hints.size() == 1u && engine::UiTestDriver().Click(hints[0]->gameObject()) &&
                        WaitForRewardedPopup() != nullptr;
             },
             topView,
             [backToTheMatch] {
                 auto offers = engine::FindObjectsOfType<rewarded::RewardedPopupVc>();
                 if (!offers.empty() && offers[0]->CancelButton())
                     (void)engine::UiTestDriver().Click(offers[0]->CancelButton()->_button->gameObject());
                 (void)playtest::Wait([] { return engine::FindObjectsOfType<rewarded::RewardedPopupVc>().empty(); },
                                      300);
                 backToTheMatch();
             }},
            {"tile-bag",
             [] {
                 return engine::UiTestDriver().Click(GameView()->_widgets.BagRemainingTiles->_button->gameObject()) &&
                        playtest::Wait([] { return playtest::IsTop(game::TileBagPopupController::Id); }, 600);
             },
             topView, backToTheMatch},
            {"swap",
             [] {
                 auto swaps = engine::FindObjectsOfType<game::SwapBehaviour>();
                 return swaps.size() == 1u && engine::UiTestDriver().Click(swaps[0]->gameObject()) &&
                        playtest::Wait([swap = swaps[0]] { return swap->IsSwapPopupShown(); }, 600);
             },
             [] {
                 auto views = engine::FindObjectsOfType<game::SwapPopupView>();
                 return views.empty() ? nullptr : views[0]->gameObject();
             },
             [] {
                 auto views = engine::FindObjectsOfType<game::SwapPopupView>();
                 auto swaps = engine::FindObjectsOfType<game::SwapBehaviour>();
                 if (!views.empty() && views[0]->_closeButton)
                     (void)engine::UiTestDriver().Click(views[0]->_closeButton->gameObject());
                 (void)playtest::WaitFrames([swaps] { return swaps.empty() || !swaps[0]->IsSwapPopupShown(); }, 600);
             }},
        };
    }
};

// Each dialog over the match draws its dim over the whole game screen, its top bar (title, back
// and settings) included, and a tap where the back chevron shows does not leave the match.
TEST_P(DialogsOverTheMatch, EachDimsTheWholeScreenAndKeepsTheMatchUnderIt) {
    const FreshShape& shape = GetParam();
    CompleteTutorial();
    // No hints left, so that the hint offers its ad.
    app::PlayScenes::Saves()->ConsumableItems().SetHints(0);
    ASSERT_TRUE(StartFromMenu(&game::MainMenuWindowView::_newGameButton));
    ASSERT_TRUE(WaitForTurn(1800));
    Step(30);
    game::GameWindowView* view = GameView();
    ASSERT_NE(view, nullptr);
    const game::GameWindowView::Widgets& w = view->_widgets;
    const engine::GameObject* topBar = w.BackButton->gameObject()->parent();
    ASSERT_NE(topBar, nullptr);
    // The top bar is drawn, as a part of the screen that the dims must cover.
    int topBarDrawn = 0;
    for (const DrawnThing& thing : DrawnInOrder())
        topBarDrawn += thing.object && playtest::IsWithin(thing.object, topBar) ? 1 : 0;
    EXPECT_GE(topBarDrawn, 5) << "the back and settings buttons and the title";
    const engine::Rect back = playtest::ScreenRect(w.BackButton->gameObject());
    const game::GameInstance& match = *app::PlayScenes::Match();

    for (const MatchDialog& dialog : Dialogs()) {
        SCOPED_TRACE(dialog.name);
        ASSERT_TRUE(GameWindowOnTop()) << "top " << playtest::TopId();
        ASSERT_TRUE(dialog.open()) << "top " << playtest::TopId();
        engine::GameObject* root = dialog.root();
        ASSERT_NE(root, nullptr);
        // Through its opening animation and after it.
        EXPECT_EQ(DrawnOverTheDimFor(root, 60), std::vector<std::string>{});
        // Every button of the dialog lies on the screen, however short a turned tablet's is; those
        // of a list scroll into view.
        for (const engine::Button* button : root->GetComponentsInChildren<engine::Button>()) {
            if (button->gameObject()->GetComponentInParent<engine::ScrollRect>()) continue;
            const engine::Rect box = playtest::ScreenRect(button->gameObject());
            const bool dim = box.width >= static_cast<float>(engine::Screen::width()) &&
                             box.height >= static_cast<float>(engine::Screen::height());
            if (dim) continue;  // the tap-to-close layer covers the screen
            EXPECT_TRUE(box.x >= -0.5f && box.y >= -0.5f &&
                        box.x + box.width <= static_cast<float>(engine::Screen::width()) + 0.5f &&
                        box.y + box.height <= static_cast<float>(engine::Screen::height()) + 0.5f)
                << button->gameObject()->name() << " lies off the screen";
        }
        Shoot(std::string("play-dialog-") + dialog.name + "-over-the-match-" + shape.name + ".png");
        // The chevron shows through the dim; a tap there is the dialog's, never the screen's back.
        Tap({back.x + back.width / 2, back.y + back.height / 2});
        Step(60);
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Game");
        EXPECT_EQ(app::PlayScenes::Match(), &match) << "the match is gone";
        EXPECT_EQ(GameView(), view) << "the match's screen is gone";
        dialog.close();
        ASSERT_TRUE(playtest::Wait(GameWindowOnTop, 600)) << "top " << playtest::TopId();
        Step(30);
    }
}

// The hint button's pointer and tooltip, shown after a while without a move, go as the settings
// panel opens: while they fade they are drawn under its dim, never over the panel.
TEST_P(DialogsOverTheMatch, TheHintButtonsPointerFadesUnderTheSettingsPanel) {
    CompleteTutorial();
    app::PlayScenes::Saves()->TutorialProgress().SetWasHintTutorialCompleted(false);
    ASSERT_TRUE(StartFromMenu(&game::MainMenuWindowView::_newGameButton));
    ASSERT_TRUE(WaitForTurn(1800));
    const auto pointerShown = [] {
        engine::GameObject* pointer = engine::UiTestDriver::Find(std::string(game::TutorialTemplates::PointerTablet));
        return pointer && pointer->activeInHierarchy();
    };
    // Twenty seconds without a touch.
    ASSERT_TRUE(playtest::WaitFrames(pointerShown, 60 * 25));
    Step(30);
    ASSERT_TRUE(engine::UiTestDriver().Click(GameView()->_widgets.SettingsButton->gameObject()));
    Step();
    ui::IWindowController* settings = playtest::Top();
    ASSERT_TRUE(settings && settings->ScreenId() == game::SettingsWindowController::Id) << "top " << playtest::TopId();
    EXPECT_EQ(DrawnOverTheDimFor(settings->GetView(), 60), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Tablets, DialogsOverTheMatch,
                         ::testing::Values(FreshShape{"1536x2048", 1536, 2048, "264"},
                                           FreshShape{"2048x1536", 2048, 1536, "264"},
                                           FreshShape{"1024x768", 1024, 768, "264"}),
                         [](const auto& param) {
                             std::string name = param.param.name;
                             std::replace(name.begin(), name.end(), 'x', '_');
                             return name;
                         });

// The five shapes a device gives the game, each with its density.
struct DeviceShape {
    const char* name;
    int width, height;
    float dpi;
};
constexpr DeviceShape kDeviceShapes[] = {{"1080x1920", 1080, 1920, 420},
                                         {"720x1280", 720, 1280, 320},
                                         {"1536x2048", 1536, 2048, 264},
                                         {"2048x1536", 2048, 1536, 264},
                                         {"1024x768", 1024, 768, 264}};

std::vector<std::string> FlagsOf(const DeviceShape& shape) {
    return {"--width",  std::to_string(shape.width),
            "--height", std::to_string(shape.height),
            "--dpi",    std::to_string(static_cast<int>(shape.dpi))};
}

// What the game screen lays out, on screen in pixels, by name: the board, the hand's places and
// the tiles, and every button.
using ScreenLayout = std::vector<std::pair<std::string, engine::Rect>>;

ScreenLayout GameScreenLayout(game::GameInstance& match) {
    ScreenLayout layout;
    auto* board = game::GameGridView::Of(match.GridView());
    if (board != nullptr) {
        const engine::Rect first = CellOnScreen(board->GetSlot(game::GridPosition(0, 0)));
        const engine::Rect last = CellOnScreen(board->GetSlot(game::GridPosition(8, 8)));
        layout.emplace_back("board", engine::Rect{first.x, last.y, last.xMax() - first.x, first.yMax() - last.y});
    }
    for (game::DraggableNumber* tile : playtest::HandTiles(match)) {
        const std::string index = std::to_string(tile->DeckIndex());
        layout.emplace_back("hand place " + index, OnScreen(*tile->HandContainer()->gameObject()));
        layout.emplace_back("tile " + index, OnScreen(*tile->gameObject()));
    }
    auto views = engine::FindObjectsOfType<game::GameWindowView>();
    if (views.size() != 1u) return layout;
    const game::GameWindowView::Widgets& w = views[0]->_widgets;
    const auto add = [&layout](const char* name, const engine::Component* part) {
        if (part != nullptr) layout.emplace_back(name, OnScreen(*part->gameObject()));
    };
    add("back", w.BackButton.Get());
    add("settings", w.SettingsButton.Get());
    add("submit", w.Submit.Get());
    add("bag", w.BagRemainingTiles.Get());
    for (auto* swap : engine::FindObjectsOfType<game::SwapBehaviour>()) add("swap", swap);
    for (auto* hint : engine::FindObjectsOfType<game::HintBehaviour>()) add("hint", hint);
    // The banner's area and the desktop's ad placeholder, whose canvas is the screen's own.
    if (const engine::RectTransform* banner = w.BannerTransform.Get())
        layout.emplace_back("banner area", playtest::ScreenRect(banner->gameObject()));
    if (const engine::GameObject* strip =
            engine::UiTestDriver::Find(std::string(engine::android::DesktopAdPlaceholder::kBannerName) + "/Strip"))
        layout.emplace_back("ad placeholder", playtest::ScreenRect(strip));
    return layout;
}

// The rectangles of `got` more than a pixel off those of `want`, one line each.
std::vector<std::string> LayoutDifferences(const ScreenLayout& got, const ScreenLayout& want) {
    std::vector<std::string> differences;
    const auto text = [](const engine::Rect& r) {
        return "(" + std::to_string(static_cast<int>(r.x)) + ", " + std::to_string(static_cast<int>(r.y)) + ", " +
               std::to_string(static_cast<int>(r.width)) + " x " + std::to_string(static_cast<int>(r.height)) + ")";
    };
    for (const auto& [name, wanted] : want) {
        const auto found =
            std::find_if(got.begin(), got.end(), [&name](const auto& entry) { return entry.first == name; });
        if (found == got.end()) {
            differences.push_back(name + " is missing");
            continue;
        }
        const engine::Rect& r = found->second;
        if (std::abs(r.x - wanted.x) > 1 || std::abs(r.y - wanted.y) > 1 || std::abs(r.width - wanted.width) > 1 ||
            std::abs(r.height - wanted.height) > 1)
            differences.push_back(name + " is " + text(r) + ", a start lays it at " + text(wanted));
    }
    return differences;
}

// A match started on one shape and resized to each other shape and back: after every resize the
// game screen is laid out as a start on that shape lays it out, tiles waiting on the grid
// included.
class ResizedMatch : public Play, public ::testing::WithParamInterface<DeviceShape> {
protected:
    void SetUp() override { StartOn(GetParam()); }
    void StartOn(const DeviceShape& shape) {
        // The device class is taken from the first screen a process sees.
        core::ScreenUtils::ResetForTests();
        Launch(FlagsOf(shape));
        CompleteTutorial();
    }
    // A new match from the menu with a tile laid on the grid; its layout.
    ::testing::AssertionResult NewMatchWithTilesLaid(ScreenLayout& layout) {
        if (!StartFromMenu(&game::MainMenuWindowView::_newGameButton))
            return ::testing::AssertionFailure() << "no match from the menu";
        if (!WaitForTurn(1800)) return ::testing::AssertionFailure() << "no turn";
        game::GameInstance& match = *app::PlayScenes::Match();
        if (LayRightTiles(match, 1) == 0) return ::testing::AssertionFailure() << "no tile laid";
        Step(30);
        layout = GameScreenLayout(match);
        return ::testing::AssertionSuccess();
    }
    // The device of that shape: its size and its density.
    static void ResizeTo(const DeviceShape& shape) {
        engine::Screen::SetDpi(shape.dpi);
        playtest::Resize(shape.width, shape.height);
        // The turn's event waits for the new size, the screens lay themselves out after it.
        Step(30);
    }
};

TEST_P(ResizedMatch, LaysTheScreenOutAsAStartOnEachShapeDoes) {
    const DeviceShape& source = GetParam();
    std::vector<std::pair<const DeviceShape*, ScreenLayout>> started;
    for (const DeviceShape& shape : kDeviceShapes) {
        SCOPED_TRACE(std::string("a start on ") + shape.name);
        StartOn(shape);
        ScreenLayout layout;
        ASSERT_TRUE(NewMatchWithTilesLaid(layout));
        // The top bar's buttons are at least 7 mm on a side, whatever the shape.
        // (A hundredth of a pixel for the rounding of the canvas's units.)
        const float least = 7 / 25.4f * shape.dpi - 0.01f;
        for (const auto& [name, rect] : layout) {
            if (name == "back" || name == "settings") {
                EXPECT_GE(std::min(rect.width, rect.height), least) << name << " at " << shape.dpi << " dpi";
            }
        }
        // The ad placeholder fills the banner's area, at the scale of the screen around it.
        const auto named = [&layout](const char* name) {
            const auto found =
                std::find_if(layout.begin(), layout.end(), [name](const auto& e) { return e.first == name; });
            return found == layout.end() ? engine::Rect{} : found->second;
        };
        EXPECT_GT(named("ad placeholder").height, 0) << "no ad placeholder";
        EXPECT_NEAR(named("ad placeholder").height, named("banner area").height, 1);
        EXPECT_EQ(TouchingProblems(*app::PlayScenes::Match()), std::vector<std::string>{});
        if (source.name == std::string_view(kDeviceShapes[0].name))
            Shoot(std::string("play-game-screen-") + shape.name + ".png");
        started.emplace_back(&shape, std::move(layout));
    }
    const auto startedOn = [&started](const DeviceShape& shape) -> const ScreenLayout& {
        for (const auto& [s, layout] : started)
            if (std::string_view(s->name) == shape.name) return layout;
        return started.front().second;
    };

    StartOn(source);
    ScreenLayout first;
    ASSERT_TRUE(NewMatchWithTilesLaid(first));
    game::GameInstance& match = *app::PlayScenes::Match();
    for (const DeviceShape& target : kDeviceShapes) {
        if (std::string_view(target.name) == source.name) continue;
        for (const DeviceShape* shape : {&target, &source}) {
            SCOPED_TRACE(std::string(source.name) + " resized to " + target.name +
                         (shape == &source ? " and back" : ""));
            ResizeTo(*shape);
            EXPECT_EQ(LayoutDifferences(GameScreenLayout(match), startedOn(*shape)), std::vector<std::string>{});
            EXPECT_EQ(ScreenShapeProblems(match), std::vector<std::string>{});
            EXPECT_EQ(TouchingProblems(match), std::vector<std::string>{});
        }
    }
}

INSTANTIATE_TEST_SUITE_P(FromEachShape, ResizedMatch, ::testing::ValuesIn(kDeviceShapes), [](const auto& param) {
    std::string name = param.param.name;
    std::replace(name.begin(), name.end(), 'x', '_');
    return name;
});

}  // namespace
