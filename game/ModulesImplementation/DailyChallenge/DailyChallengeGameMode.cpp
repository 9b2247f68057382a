/*
 * Plays one day's level as a match against a bot and reports its course to the daily-challenge
 * module through the app state sender. A day must be pending in the sender before StartGame, which
 * copies it and then resumes the board saved under the mode's own key or starts a fresh one. While
 * the match runs, its saver passes saves to OnMatchSaved, which turns filled cells into progress,
 * and OnLevelCompleted reports the end once. The result is shown on the module's own screens when
 * they can be opened, otherwise in the app's result window. The provider at the end makes a new
 * strategy for each ProvideMode call.
 */
#include "game/ModulesImplementation/DailyChallenge/DailyChallengeGameMode.hpp"

#include <algorithm>
#include <cstdio>

#include "game/Game/Constants.hpp"
#include "game/Game/Match/GameInstance.hpp"
#include "game/ModulesImplementation/DailyChallenge/DailyChallengeAppStateSender.hpp"
#include "game/ModulesImplementation/Features/FeaturePlayRequest.hpp"
#include "game/ModulesImplementation/Features/FeatureServices.hpp"
#include "game/UI/CommandsProvider/Commands.hpp"
#include "game/UI/Windows/WinScreen/WinScreenController.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"

namespace game {

namespace {

// The daily match's saver: its own key, and every save tells the strategy, which reports the
// day's progress.
class DailyMatchSaver final : public KeyedGameInstanceSaver {
public:
    DailyMatchSaver(std::shared_ptr<game::SaveDataManager> saves, DailyChallengeGameModeStrategy& owner)
        : KeyedGameInstanceSaver(std::move(saves), DailyChallengeGameModeStrategy::SaveKey), owner_(&owner) {}

protected:
    void SaveInternal() override {
        if (const game::GameInstance* match = GameInstance_()) owner_->OnMatchSaved(*match);
    }

private:
    // Not owned: the strategy that creates the saver must outlive it.
    DailyChallengeGameModeStrategy* owner_;
};

// Counts the cells revealed at the start too; FilledShare subtracts them.
int FilledCells(const game::GameInstance& match) {
    int filled = 0;
    for (const GridCell& cell : match.Grid())
        if (cell.IsFilled()) ++filled;
    return filled;
}

}  // namespace

DailyChallengeGameModeStrategy::DailyChallengeGameModeStrategy(
    GameModeServices services, GameModeController& controller, std::shared_ptr<DailyChallengeAppStateSender> sender,
    std::shared_ptr<localization::ILocalizationController> texts, Hooks hooks)
    : BaseGameModeStrategy(std::move(services), controller),
      sender_(std::move(sender)),
      texts_(std::move(texts)),
      hooks_(std::move(hooks)) {
    CommandsProvider().AddCommand(GameModeCommand::OpenActionSheet, std::make_shared<OpenActionSheetCommand>());
}

std::optional<LevelKey> DailyChallengeGameModeStrategy::LevelKeyOf(std::int32_t levelId) {
    constexpr std::int32_t perDifficulty = 300;
    // 1-900: the catalogs' levels, as packs made before the daily had levels of its own name them;
    // 901-1800: the daily's own, kept in the storage after each difficulty's catalog levels.
    if (levelId < 1 || levelId > 6 * perDifficulty) return std::nullopt;
    const bool own = levelId > 3 * perDifficulty;
    const std::int32_t index = levelId - 1 - (own ? 3 * perDifficulty : 0);
    // Relies on the three difficulties having consecutive values that start at Easy.
    const auto difficulty =
        static_cast<LevelDifficulty>(static_cast<int>(LevelDifficulty::Easy) + index / perDifficulty);
    return LevelKey(index % perDifficulty + 1 + (own ? perDifficulty : 0), difficulty);
}

std::string DailyChallengeGameModeStrategy::SourceName(DcLevelSource source) {
    // Indexed by the source's value, so the order must follow those values: 2 gives "calendar". A
    // value outside the table is written as its number, so 7 gives "7".
    static constexpr const char* names[] = {"action_sheet", "banner", "calendar", "win_screen", "lose_screen"};
    if (source >= 0 && source < static_cast<DcLevelSource>(std::size(names))) return names[source];
    return std::to_string(source);
}

float DailyChallengeGameModeStrategy::FailedProgress(int userScore, int botScore) {
    if (userScore <= 0) return 0;
    // A bot without points is outscored by any positive score: the cap holds.
    if (botScore <= 0) return MaxOpenProgress;
    // The user's share of the bot's score: 30 against 60 gives 0.5. A draw gives 1 before the cap
    // is applied.
    return std::min(MaxOpenProgress, static_cast<float>(userScore) / static_cast<float>(botScore));
}

float DailyChallengeGameModeStrategy::FilledShare(const game::GameInstance& match, const game::LevelData& level) {
    // A zero marks a cell the player has to fill. With 81 cells, 31 of them revealed, 50 are open;
    // 41 filled cells then give (41 - 31) / 50 = 0.2.
    const auto open = static_cast<int>(
        std::count(level.RevealedByDefaultValues.begin(), level.RevealedByDefaultValues.end(), std::uint8_t{0}));
    // A level with nothing to fill counts as complete, which also avoids dividing by zero.
    if (open <= 0) return 1;
    const int revealed = static_cast<int>(level.RevealedByDefaultValues.size()) - open;
    return std::clamp(static_cast<float>(FilledCells(match) - revealed) / static_cast<float>(open), 0.0f, 1.0f);
}

void DailyChallengeGameModeStrategy::ReportNoGame() const {
    // Reported before the windows manager is looked up, so that without one only the popup is
    // lost.
    wrappers::QuorvantaAnalytics::GameHandledException(ExceptionSource, "no_data", std::nullopt,
                                                       "a daily match was asked for without its day");
    ui::IWindowsManager* windows =
        hooks_.windowsManager ? hooks_.windowsManager() : FeaturePlayRequest::CurrentWindowsManager();
    if (!windows) return;
    OpenSmthWrongPopUpCommand command(windows);
    CommandError error;
    (void)command.Execute(static_cast<const EmptyCommandData*>(nullptr), error);
}

void DailyChallengeGameModeStrategy::StartGame(bool tryContinueGame, const std::string& gameStartPlacement) {
    namespace Ads = Constants::AdsPlacements;
    const auto sender = sender_.lock();
    // The day is copied, so a later request changes the sender's pending day but not the match in
    // play.
    game_ = sender ? sender->PendingGame() : std::nullopt;
    if (!game_) {
        ReportNoGame();
        return;
    }
    // Reset before the base class starts the match: while started_ is false, saves made during the
    // set-up are not reported. -1 lies outside the range of progress, so it equals no real value.
    lastProgress_ = -1;
    started_ = false;
    finished_ = false;
    GamesInProgressManager& games = SaveDataManager().GamesInProgress();
    const GameInstanceData* saved = games.GetData(SaveKey);
    // A board left on this day's level goes on; one of another day is dropped.
    const bool continues = tryContinueGame && saved && saved->LevelKey.IdInStorage > 0 &&
                           LevelKey(saved->LevelKey) == game_->LevelData.LevelKey;
    GameInstanceEntryData entry = continues ? GameInstanceEntryData(*saved) : GameInstanceEntryData::Empty();
    // With tryContinueGame false, even a board of this same day is dropped.
    if (!continues) ClearGameInstanceData();
    BaseGameModeStrategy::StartGame(game_->LevelData, std::move(entry),
                                    std::string(continues ? Ads::GameContinue : Ads::GameStart), gameStartPlacement);
}

std::shared_ptr<BaseGameInstanceSaver> DailyChallengeGameModeStrategy::CreateGameInstanceSaver() {
    return std::make_shared<DailyMatchSaver>(_services.SaveDataManager, *this);
}

void DailyChallengeGameModeStrategy::ClearGameInstanceData() {
    // Removes only the daily slot; games saved under other keys stay.
    SaveDataManager().GamesInProgress().RemoveData(SaveKey);
}

void DailyChallengeGameModeStrategy::OnLevelStarted() {
    BaseGameModeStrategy::OnLevelStarted();
    // The board as it opens (fresh or continued) is the day's progress already: only moves
    // after it are reported.
    if (const auto& match = GameInstance(); match && game_)
        lastProgress_ = MaxOpenProgress * FilledShare(*match, game_->LevelData);
    // Set after the opening progress has been noted, so a save made inside the base call is not
    // taken for a move. The sender hears of the start even if there is no match to measure.
    started_ = true;
    if (auto sender = sender_.lock(); sender && game_)
        sender->OnLevelStarted(game_->Level.levelId, game_->Date, game_->Progress, game_->Source);
}

void DailyChallengeGameModeStrategy::OnMatchSaved(const game::GameInstance& match) {
    const auto sender = sender_.lock();
    // Saves count only between the start and the end of a match. Without the day or the sender
    // there is nothing to report, or nobody to report it to.
    if (!started_ || finished_ || !game_ || !sender) return;
    // Computed exactly as in OnLevelStarted, so the same number of filled cells gives the same
    // float and the equality test below holds. A lower count differs too and is reported.
    const float progress = MaxOpenProgress * FilledShare(match, game_->LevelData);
    // Saves that fill no cell (a tile moved in the hand) change nothing on the calendar.
    if (progress == lastProgress_) return;
    lastProgress_ = progress;
    sender->OnLevelProgressChanged(game_->Date, progress);
}

void DailyChallengeGameModeStrategy::OnLevelCompleted() {
    // One end per match, however often it is heard.
    if (finished_) return;
    // A copy of the pointer, not a reference, so the scores can still be read after the base call
    // even if the strategy lets go of its match there.
    const std::shared_ptr<game::GameInstance> match = GameInstance();
    // Set before the base call, so that saves made while the match is being closed are no longer
    // reported as progress.
    finished_ = true;
    if (_services.Analytics && match) _services.Analytics->SendFinish(*match, match->AnalyticsData());
    // The any-level reports, the rate prompt, the tournaments and the slot's clearing; the
    // difficulty blocks belong to the regular games only.
    BaseGameModeStrategy::OnLevelCompleted();
    GameProgressAnalyticsDataManager& progress = SaveDataManager().ProgressAnalytics();
    // Counted before the check below, so the total grows even when there is no day or sender to
    // report to.
    progress.SetTotalMatches(progress.TotalMatches() + 1);
    const auto sender = sender_.lock();
    if (!match || !game_ || !sender) return;
    const int user = match->ScoreController().GetScore(PlayerType::User);
    const int bot = match->ScoreController().GetScore(PlayerType::Opponent);
    // Only a strictly higher score wins; a draw goes to the failure branch.
    if (user > bot) {
        sender->OnLevelCompleted(game_->Date, 1);
    } else {
        // A loss sends two reports in this order: open progress goes back to 0, then the failure
        // carries the score share. For 30 against 60 these are 0 and 0.5.
        sender->OnLevelProgressChanged(game_->Date, 0);
        sender->OnLevelFailed(game_->Date, FailedProgress(user, bot));
    }
}

// The level's own title comes first, then the localized text of the month, then the bare day
// number. For 7 March the keys tried are month_03_day and month_3_day; a text "March {0}" becomes
// "March 7", and with no text the title is "7". A text without {0} is returned as it stands.
std::string DailyChallengeGameModeStrategy::GetLevelTitle() {
    if (!game_) return BaseGameModeStrategy::GetLevelTitle();
    if (!game_->Level.title.empty()) return game_->Level.title;
    std::string text;
    if (texts_) {
        char key[24];
        std::snprintf(key, sizeof key, "month_%02d_day", game_->Date.Month());
        text = texts_->GetValueByKey(key);
        // The shipped texts name their months without a leading zero.
        if (text.empty()) {
            std::snprintf(key, sizeof key, "month_%d_day", game_->Date.Month());
            text = texts_->GetValueByKey(key);
        }
    }
    if (text.empty()) text = "{0}";
    if (const auto at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, std::to_string(game_->Date.Day()));
    return text;
}

// Returns true only if one of the module's screens really opened; on false, OpenWinScreen goes on
// to the app's own window.
bool DailyChallengeGameModeStrategy::OpenDailyResultScreen(ui::IWindowsManager& screens) {
    const auto& match = GameInstance();
    if (!match || !game_) return false;
    const int user = match->ScoreController().GetScore(PlayerType::User);
    const int bot = match->ScoreController().GetScore(PlayerType::Opponent);
    std::vector<dailychallenge::DailyChallengeWidgetPair> widgets;
    if (hooks_.widgets) widgets = hooks_.widgets();
    // Captures a copy of the hook rather than this, so the screen can call it even after the
    // strategy is gone. The restart and check hooks below are copied for the same reason.
    auto toCalendar = [open = hooks_.openCalendarWithStar](std::array<engine::Vector2, 2> corners) {
        if (open) open(corners);
    };
    try {
        if (user > bot) {
            auto settings = std::make_shared<dailychallenge::DailyChallengeImageGameResultScreenSettings>(
                game_->Date, toCalendar, 1.0f, std::move(widgets), nullptr, nullptr, true, true, true);
            return screens.Open<dailychallenge::DailyChallengeWinScreen,
                                std::shared_ptr<dailychallenge::DailyChallengeGameResultScreenSettings>>(
                       std::move(settings), false) != nullptr;
        }
        auto restart = hooks_.restartFromLoseScreen;
        auto check = hooks_.canRestartDay;
        // Reached on a draw as well as on a loss. Without a canRestartDay hook the restart is
        // allowed, and without a restart hook pressing it does nothing.
        auto settings = std::make_shared<dailychallenge::DailyChallengeLoseScreenSettings>(
            game_->Date, toCalendar,
            [restart] {
                if (restart) restart();
            },
            FailedProgress(user, bot), std::move(widgets), [check] { return check ? check() : true; }, nullptr, true,
            true);
        return screens.Open<dailychallenge::DailyChallengeLoseScreen,
                            std::shared_ptr<dailychallenge::DailyChallengeGameResultScreenSettings>>(
                   std::move(settings), false) != nullptr;
    } catch (const std::exception&) {
        // The scene was built without the module's screens: the result page stands in.
        return false;
    }
}

void DailyChallengeGameModeStrategy::OpenWinScreen(IWindowsManager* windowsManager) {
    ui::IWindowsManager* screens = windowsManager ? windowsManager->UiManager() : nullptr;
    // A ResultWindow service takes precedence and needs no windows manager. Past this line a
    // missing ResultWindow means that screens is set, which the last branch relies on when it
    // dereferences it.
    if (!_services.ResultWindow && !screens) return;
    if (!_services.ResultWindow && screens && OpenDailyResultScreen(*screens)) return;
    WinScreenSettings settings;
    if (const auto& match = GameInstance()) {
        settings.UserScore = match->ScoreController().GetScore(PlayerType::User);
        settings.OpponentScore = match->ScoreController().GetScore(PlayerType::Opponent);
    }
    settings.GameMode = GameMode::DailyChallenge;
    settings.IsInterstitial = true;
    settings.EventData = GetWinScreenEventData();
    // Holds the strategy by raw pointer, so the strategy must live as long as the window can still
    // report clicks.
    settings.OnButtonClick = [this](IWinScreenWindow& window, WinScreenButton button) {
        OnWinScreenButton(window, button);
    };
    settings.ButtonSettings = WinScreenButtons();
    if (_services.ResultWindow) _services.ResultWindow->OpenWinScreen(std::move(settings), windowsManager);
    else WinScreenController::OpenWindow(*screens, std::move(settings));
}

void DailyChallengeGameModeStrategy::OnWinScreenButton(IWinScreenWindow& window, WinScreenButton button) {
    const std::string screen = window.ScreenId();
    switch (button) {
        case WinScreenButton::Button1WithLevelNumber:
            if (_services.Analytics) _services.Analytics->SendScreenAction(screen, "calendar");
            // Without the calendar hook the player still leaves the result page, for the main
            // screen.
            if (hooks_.openCalendarFromMenu) hooks_.openCalendarFromMenu();
            else OpenMainScreen(nullptr);
            break;
        case WinScreenButton::Button3WithoutBackground: {
            if (_services.Analytics) _services.Analytics->SendScreenAction(screen, "main_screen");
            const auto& match = GameInstance();
            OpenMainScreen(match ? match->WindowsManager() : nullptr);
            break;
        }
        // Other buttons do nothing in this mode and send no analytics.
        default: break;
    }
}

void DailyChallengeGameModeStrategy::OnGameScreenBackClick() {
    // The board stays saved: the day shows in progress and its next Play goes on with it.
    const auto& match = GameInstance();
    // Only the quit event is sent. finished_ stays false and the slot is not cleared, which is
    // what lets StartGame resume the board.
    if (_services.Analytics && match) _services.Analytics->SendQuit(*match, match->AnalyticsData());
}

DailyChallengeGameModeProvider::DailyChallengeGameModeProvider(
    GameModeServices services, GameModeController& controller, std::shared_ptr<DailyChallengeAppStateSender> sender,
    std::shared_ptr<localization::ILocalizationController> texts, DailyChallengeGameModeStrategy::Hooks hooks)
    : services_(std::move(services)),
      controller_(&controller),
      sender_(std::move(sender)),
      texts_(std::move(texts)),
      hooks_(std::move(hooks)) {}

std::unique_ptr<BaseGameModeStrategy> DailyChallengeGameModeProvider::ProvideMode() {
    // Services still unresolved when the provider was made are the controller's by now.
    const GameModeServices& services = services_.SaveDataManager ? services_ : controller_->Services();
    // The app's texts may have been bound after the provider was made.
    if (!texts_) TakeService(texts_);
    // If the sender is gone, the strategy is still made, but its StartGame finds no pending day
    // and shows the error popup instead of a match.
    return std::make_unique<DailyChallengeGameModeStrategy>(services, *controller_, sender_.lock(), texts_, hooks_);
}

}  // namespace game
