// The daily challenge as a player meets it, headless and offline: the menu's tab opens the
// calendar, its Play starts today's level from the shipped month pack as a match against the bot,
// and a won match marks the day done while the default saved match stays as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/game/GameStart.hpp"
#include "app/game/PlayScenes.hpp"
#include "app/game/tests/PlayGame.hpp"
#include "engine/android/DesktopAnalyticsHost.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/LaunchOptions.hpp"
#include "engine/testing/UiTestDriver.hpp"
#include "engine/ui/Label.hpp"
#include "game/Game/Save/DataManagers.hpp"
#include "game/Game/Save/GameInProgress/DefaultStorage.hpp"
#include "game/Game/Save/GameInstanceSaver.hpp"
#include "game/Game/Save/SaveDataManager.hpp"
#include "game/GameMode/GameModeController.hpp"
#include "game/ModulesImplementation/DailyChallenge/DailyChallengeGameMode.hpp"
#include "game/ModulesImplementation/DailyChallenge/DailyChallengeModuleController.hpp"
#include "game/ModulesImplementation/DailyChallenge/IDailyChallengeFacade.hpp"
#include "game/UI/Windows/GameWindow/Components/SubmitButton.hpp"
#include "game/UI/Windows/MainMenuWindow/MainMenuWindowController.hpp"
#include "game/UI/Windows/WinScreen/WinScreenController.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/dailychallenge/Controller/DailyChallengeController.hpp"
#include "modules/dailychallenge/Controller/DailyChallengeTimeManager.hpp"
#include "modules/dailychallenge/Resource/DailyChallengeResourceServices.hpp"
#include "modules/dailychallenge/UI/DailyChallengeBanner.hpp"
#include "modules/dailychallenge/UI/DailyChallengeCalendarWindow.hpp"
#include "modules/dailychallenge/UI/DailyChallengeGameResultScreen.hpp"
#include "modules/dailychallenge/UI/DailyChallengeTutorialPopup.hpp"
#include "modules/ui/Implementation/WindowsManager.hpp"
#include "modules/uielements/UI/TabBar/TabBar.hpp"
#include "modules/uielements/UI/Windows/Popup/ZellPopup.hpp"

namespace {

using playtest::Step;

// Runs the whole game for each test on a fresh profile and drives it one step at a time. Waiting
// is done by polling what the game shows, with a cap on the number of steps, so a stuck game ends
// as a failed check and not a hang. The helpers build on each other: the calendar is opened first,
// then its Play is tapped, then the opened match is played out. Those returning bool or a pointer
// leave it to the test to stop on false or null.
class DailyPlay : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // profile.
        profile = std::filesystem::temp_directory_path() / ("game-daily-" + std::to_string(::getpid()));
        // Ids get reused, so a folder left by a run that never reached TearDown could bring old
        // progress into tests that expect an untouched day.
        std::filesystem::remove_all(profile);
        // A failure here makes gtest skip the test body but still run TearDown.
        ASSERT_TRUE(process.Start(profile, ""));
    }
    void TearDown() override {
        // Reachability is set through a static call, not on this fixture's process, so it is put
        // back for whatever test comes next.
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        // The game stops before its profile is deleted, so it is not running while its files go
        // away.
        process.Stop();
        std::filesystem::remove_all(profile);
    }

    // Null when no windows manager exists, for instance early in the start, so callers test the
    // result before asking for its id.
    static ui::IWindowController* Top() {
        auto managers = engine::FindObjectsOfType<ui::WindowsManager>();
        return managers.empty() ? nullptr : managers[0]->GetTop();
    }
    // Looks before it steps: a window already shown is returned without advancing the game. Being
    // on top is not enough, it must also report itself shown. Null means the limit ran out.
    static ui::IWindowController* WaitForTop(std::string_view id, int limit = 1800) {
        for (int i = 0; i < limit; ++i) {
            ui::IWindowController* top = Top();
            if (top && top->ScreenId() == id && top->IsShown()) return top;
            Step();
        }
        return nullptr;
    }
    static void Shoot(const std::string& name) { playtest::Shoot(name); }
    // Goes from the registered facade to the game's module controller and from there to the inner
    // module, giving null if any link is absent. The result is a bare pointer that owns nothing,
    // so it is only good while the game keeps the module alive.
    static dailychallenge::DailyChallengeController* Module() {
        std::shared_ptr<game::IDailyChallengeFacade> facade;
        if (!core::ProjectContext::TryGetInstance(facade) || !facade) return nullptr;
        auto shell =
            std::dynamic_pointer_cast<game::DailyChallengeModuleController>(facade->DailyChallengeController());
        return shell ? shell->Module() : nullptr;
    }
    // The calendar through the menu's tab, its tutorial closed the first time.
    static bool OpenCalendarFromTheTab() {
        if (!WaitForTop(game::MainMenuWindowController::Id)) {
            ADD_FAILURE() << "no menu; top: " << (Top() ? Top()->ScreenId() : "none");
            return false;
        }
        Step(60);
        uielements::TabBarButton* tab = nullptr;
        // Hidden buttons of the same type are passed over, as a tap has to land on one the player
        // could see.
        for (auto* button : engine::FindObjectsOfType<uielements::TabBarButton>())
            if (button->Type == uielements::TabBarButtonType::DailyChallenge &&
                button->gameObject()->activeInHierarchy())
                tab = button;
        if (!tab) {
            ADD_FAILURE() << "no daily-challenge tab among "
                          << engine::FindObjectsOfType<uielements::TabBarButton>().size();
            return false;
        }
        if (!engine::UiTestDriver().Click(tab->_button->gameObject())) {
            ADD_FAILURE() << "the tab takes no tap";
            return false;
        }
        // Counts passes in a row with the calendar on top, not the total. If the tutorial comes up
        // after 50 of them, the count falls back to 0 and a full new run is needed, so a calendar
        // about to be covered is not taken for ready.
        int calendarFrames = 0;
        for (int i = 0; i < 900; ++i) {
            ui::IWindowController* top = Top();
            if (top && top->ScreenId() == dailychallenge::DailyChallengeTutorialPopupVc::ScreenIdName &&
                top->IsShown()) {
                Step(60);
                auto popups = engine::FindObjectsOfType<dailychallenge::DailyChallengeTutorialPopupVc>();
                // The empty check comes first, since the next operand reads the first element.
                if (popups.empty() || !engine::UiTestDriver().Click(popups[0]->_button->gameObject())) {
                    ADD_FAILURE() << "the tutorial takes no tap";
                    return false;
                }
                Step(60);
            }
            // The tutorial opens over the calendar a moment after it is shown.
            calendarFrames = top && top->ScreenId() == "dc_calendar" && top->IsShown() ? calendarFrames + 1 : 0;
            // True on the 121st pass in a row; the 900 passes of the loop bound the whole wait.
            if (calendarFrames > 120) return true;
            Step();
        }
        ADD_FAILURE() << "no calendar; top: " << (Top() ? Top()->ScreenId() : "none");
        return false;
    }
    // The calendar's Play, once it takes taps.
    static bool TapPlay() {
        // The calendar and its button are looked up anew on each pass, so nothing is held across a
        // step. A button that is missing, not interactable or refuses the tap just means another
        // try, up to 600.
        for (int i = 0; i < 600; ++i) {
            auto calendars = engine::FindObjectsOfType<dailychallenge::DailyChallengeCalendarWindow>();
            auto* play = calendars.empty() ? nullptr : calendars[0]->_playButton.Get();
            if (play && play->IsInteractable() && play->gameObject()->activeInHierarchy() &&
                engine::UiTestDriver().Click(play->gameObject()))
                return true;
            Step();
        }
        // Looked up once more for the message, which tells a missing calendar from one whose
        // button is missing.
        auto calendars = engine::FindObjectsOfType<dailychallenge::DailyChallengeCalendarWindow>();
        ADD_FAILURE() << "calendars " << calendars.size() << ", play "
                      << (calendars.empty() ? false : static_cast<bool>(calendars[0]->_playButton.Get()));
        return false;
    }
    // Plays the started match to its end through the screen, with a picture half-way.
    static bool PlayToTheEnd(int opened) {
        // `opened` is the match counter after this match was opened, so any other value means a
        // further match has started. The result is false if a turn never comes, if there isn't
        // exactly one submit button that takes the tap, or if 60 turns pass without the grid being
        // completed.
        bool completed = false;
        for (int turns = 0; turns < 60 && !completed; ++turns) {
            if (!playtest::WaitForTurn(1800)) return false;
            // Fetched again for each turn; a match has to be open by now.
            game::GameInstance& match = *app::PlayScenes::Match();
            playtest::LayRightTiles(match);
            // Turns count from 0, so this is the third one, with the tiles laid but not yet
            // submitted. A shorter match leaves no picture.
            if (turns == 2) Shoot("daily_match.png");
            auto submits = engine::FindObjectsOfType<game::SubmitButton>();
            if (submits.size() != 1u || !engine::UiTestDriver().Click(submits[0]->_button->gameObject())) return false;
            // The counter is compared before the match is read, because once it moves the
            // reference no longer stands for the current match.
            for (int i = 0; i < 1800 && app::PlayScenes::MatchesOpened() == opened; ++i) {
                // Noted before the settled check below, so a grid completed in the very pass where
                // the game settles still counts. Completion alone does not leave the loop: it runs
                // on until the game settles, another match opens or the steps run out.
                if (match.Grid().IsGameCompleted()) completed = true;
                if (!match.InteractivityLocker().IsLocked() && match.GameStateMonitor().IsStable()) break;
                Step();
            }
        }
        return completed;
    }

    // Set in SetUp and deleted in TearDown; the game is started on it.
    std::filesystem::path profile;
    playtest::GameProcess process;
};

// Follows one day from untouched to done: progress 0 before the match, 1 after it, with the daily
// slot empty again at the end. The default save is given known values at the start and compared
// with them last, after everything that might have overwritten it.
TEST_F(DailyPlay, CalendarPlayStartsTodaysMatchAndAWinMarksTheDayDone) {
    game::SaveDataManager* saves = app::PlayScenes::Saves();
    // A reference, so the two assignments below change the manager's own data, which is then
    // saved.
    game::GameInstanceData& kept = saves->GamesInProgress().Default().Data();
    // Level 5 and score 27 are marks to recognise this save by when it is read back at the end.
    kept.LevelKey = game::LevelKey(5, game::LevelDifficulty::Easy).ToSaveData();
    kept.UserScore = 27;
    saves->GamesInProgress().Save(true);

    ASSERT_TRUE(OpenCalendarFromTheTab());
    // The app's texts are bound after the module starts; the calendar still shows them, not keys.
    int labels = 0;
    // Hidden and empty labels say nothing about bound texts. An unbound one would show its raw
    // key, which starts with one of the two prefixes.
    for (auto* label : engine::FindObjectsOfType<engine::Label>()) {
        if (!label->gameObject()->activeInHierarchy() || label->text().empty()) continue;
        ++labels;
        EXPECT_FALSE(label->text().starts_with("dc_") || label->text().starts_with("month_")) << label->text();
    }
    // Without a visible label the loop above would pass having checked nothing.
    EXPECT_GT(labels, 0);
    dailychallenge::DailyChallengeController* module = Module();
    ASSERT_NE(module, nullptr);
    // Kept in a variable so that the progress before and after the match is asked for the same
    // date.
    const core::DateTime today = dailychallenge::DailyChallengeTimeManager::Today();
    EXPECT_FLOAT_EQ(module->GetProgressForDay(today), 0);

    // Read before the tap, since the start of a match is recognised by this counter going up.
    const int opened = app::PlayScenes::MatchesOpened();
    ASSERT_TRUE(TapPlay());
    for (int i = 0; i < 900 && app::PlayScenes::MatchesOpened() == opened; ++i) Step();
    // The game catches some exceptions and reports them as analytics events, so these are added to
    // the failure; otherwise only a wait that ran out would be seen.
    if (app::PlayScenes::MatchesOpened() != opened + 1)
        for (const auto& event : engine::android::DesktopAnalyticsHost::Events())
            if (event.eventId == "game_handled_exception") ADD_FAILURE() << event.json;
    // Exactly one more: a tap that opened two matches fails as well.
    ASSERT_EQ(app::PlayScenes::MatchesOpened(), opened + 1) << "top: " << (Top() ? Top()->ScreenId() : "none");
    std::shared_ptr<game::GameModeController> modes;
    ASSERT_TRUE(core::ProjectContext::TryGetInstance(modes));
    EXPECT_EQ(modes->ActualGameMode(), game::GameMode::DailyChallenge);
    game::GameInstance* match = app::PlayScenes::Match();
    ASSERT_NE(match, nullptr);
    // The cast is itself a check, as a saver of another kind gives null.
    auto saver = std::dynamic_pointer_cast<game::KeyedGameInstanceSaver>(match->Setup().InstanceSaver);
    ASSERT_NE(saver, nullptr);
    EXPECT_EQ(saver->Key(), game::DailyChallengeGameModeStrategy::SaveKey) << "the day's match has its own slot";

    // The counter has already gone up for this match, hence the plus one.
    ASSERT_TRUE(PlayToTheEnd(opened + 1));
    // A won day ends on the daily challenge's own win screen.
    dailychallenge::DailyChallengeWinScreen* win = nullptr;
    // Besides being shown, the screen must be subscribed before it is accepted, because its button
    // is tapped further down.
    for (int i = 0; i < 1800 && !win; ++i) {
        ui::IWindowController* top = Top();
        if (top && top->ScreenId() == "dc_win_screen" && top->IsShown() && top->IsSubscribed())
            win = dynamic_cast<dailychallenge::DailyChallengeWinScreen*>(top);
        Step();
    }
    ASSERT_NE(win, nullptr) << "top: " << (Top() ? Top()->ScreenId() : "none");
    for (int i = 0; i < 120; ++i) Step();
    Shoot("daily_win_screen.png");
    EXPECT_FALSE(win->_description->text().empty()) << "the day's description";
    EXPECT_FLOAT_EQ(module->GetProgressForDay(today), 1) << "the won day is done";
    // The finished match has left its slot, so there is no won match to resume.
    EXPECT_EQ(saves->GamesInProgress().GetData(game::DailyChallengeGameModeStrategy::SaveKey), nullptr);

    // Its button leads to the calendar over the menu, where the star flies to the won day.
    ASSERT_TRUE(engine::UiTestDriver().Click(win->_mainButton->gameObject()));
    ASSERT_NE(WaitForTop("dc_calendar"), nullptr) << "top: " << (Top() ? Top()->ScreenId() : "none");
    dailychallenge::DailyChallengeCalendarWindow* calendar = nullptr;
    bool flew = false;
    // `flew` stays true once a star has been seen, and the loop ends early only when that star is
    // gone again. A calendar that has no star yet is therefore not mistaken for one where it has
    // landed.
    for (int i = 0; i < 600; ++i) {
        auto calendars = engine::FindObjectsOfType<dailychallenge::DailyChallengeCalendarWindow>();
        calendar = calendars.empty() ? nullptr : calendars[0];
        if (calendar && calendar->FlyingStar()) flew = true;
        if (flew && !calendar->FlyingStar()) break;
        Step();
    }
    ASSERT_NE(calendar, nullptr);
    EXPECT_TRUE(flew) << "the win screen's star flies to the day";
    Shoot("daily_calendar_after_win.png");

    // Asked for by key and not through `kept`, so a slot that was removed shows up as null.
    const game::GameInstanceData* survived = saves->GamesInProgress().GetData("Default");
    ASSERT_NE(survived, nullptr);
    EXPECT_EQ(survived->LevelKey.IdInStorage, 5);
    EXPECT_EQ(survived->UserScore, 27);
}

// Raises the errors straight through the module's state sender, so neither a lost connection nor a
// wrong clock has to be staged.
TEST_F(DailyPlay, TheDaysErrorPopupsShowOverTheCalendarAndClose) {
    ASSERT_TRUE(OpenCalendarFromTheTab());
    dailychallenge::DailyChallengeController* module = Module();
    ASSERT_NE(module, nullptr);
    ASSERT_NE(module->AppStateSender(), nullptr);
    using Provider = dailychallenge::DailyChallengePopupDataProvider;
    for (const auto& popup : {Provider::NoInternet(), Provider::WrongTime(), Provider::SomethingWrong()}) {
        // Names the popup in any failure below, as the three share the same checks.
        SCOPED_TRACE(popup.ScreenId);
        module->AppStateSender()->RequestLevelStartError(dailychallenge::DailyChallengeTimeManager::Today(), popup,
                                                         std::make_shared<core::NetworkFallbackData>());
        ui::IWindowController* shown = WaitForTop(popup.ScreenId);
        ASSERT_NE(shown, nullptr) << "top: " << (Top() ? Top()->ScreenId() : "none");
        Step(40);
        Shoot("daily_error_" + popup.ScreenId + ".png");
        // Its first button closes it and leaves the calendar.
        uielements::ZellPopupView* view = nullptr;
        // Only a view that is visible and whose first button is visible too will do; other popup
        // views may exist in the scene.
        for (auto* candidate : engine::FindObjectsOfType<uielements::ZellPopupView>())
            if (candidate->gameObject()->activeInHierarchy() && candidate->_button1 &&
                candidate->_button1->gameObject()->activeInHierarchy())
                view = candidate;
        ASSERT_NE(view, nullptr) << engine::FindObjectsOfType<uielements::ZellPopupView>().size() << " views";
        ASSERT_TRUE(engine::UiTestDriver().Click(view->_button1->gameObject()));
        Step(40);
        // The calendar has to be back on top before the next round puts its popup over it.
        EXPECT_NE(WaitForTop("dc_calendar"), nullptr) << "top: " << (Top() ? Top()->ScreenId() : "none");
    }
}

// The other way into the day's match, straight from the menu without the calendar. It ends at the
// start of the match and checks the mode and the requested date.
TEST_F(DailyPlay, TheMenusCardPlaysTodaysMatchThroughItsButton) {
    ASSERT_NE(WaitForTop(game::MainMenuWindowController::Id), nullptr);
    dailychallenge::DailyChallengeBannerController* card = nullptr;
    // A card counts once its content is active, not when its controller merely exists.
    for (int i = 0; i < 600 && !card; ++i) {
        for (auto* candidate : engine::FindObjectsOfType<dailychallenge::DailyChallengeBannerController>())
            if (candidate->ContentParent() && candidate->ContentParent()->gameObject()->activeInHierarchy())
                card = candidate;
        Step();
    }
    ASSERT_NE(card, nullptr) << "the menu's carousel shows the daily card";
    Step(60);
    EXPECT_EQ(card->_buttonText->text(), "Play");
    // The date must be filled in and must not show a raw month key.
    EXPECT_FALSE(card->_dateText->text().empty() || card->_dateText->text().starts_with("month_"));
    Shoot("daily_menu_card.png");

    const int opened = app::PlayScenes::MatchesOpened();
    ASSERT_TRUE(engine::UiTestDriver().Click(card->Button()->gameObject()));
    for (int i = 0; i < 900 && app::PlayScenes::MatchesOpened() == opened; ++i) Step();
    ASSERT_EQ(app::PlayScenes::MatchesOpened(), opened + 1) << "top: " << (Top() ? Top()->ScreenId() : "none");
    std::shared_ptr<game::GameModeController> modes;
    ASSERT_TRUE(core::ProjectContext::TryGetInstance(modes));
    EXPECT_EQ(modes->ActualGameMode(), game::GameMode::DailyChallenge);
    dailychallenge::DailyChallengeController* module = Module();
    ASSERT_NE(module, nullptr);
    // The game mode alone would not tell which day was started, so the date is compared too.
    EXPECT_EQ(module->LastRequestedLevelDate, dailychallenge::DailyChallengeTimeManager::Today());
}

}  // namespace
