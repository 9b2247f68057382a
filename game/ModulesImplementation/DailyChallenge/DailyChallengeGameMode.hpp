#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/Game/Save/GameInstanceSaver.hpp"
#include "game/GameMode/BaseGameModeStrategy.hpp"
#include "game/GameMode/GameModeController.hpp"
#include "game/ModulesImplementation/DailyChallenge/DailyChallengeLevelsProvider.hpp"
#include "game/ModulesImplementation/DailyChallenge/DailyChallengeModuleTypes.hpp"
#include "modules/dailychallenge/UI/DailyChallengeGameResultScreen.hpp"
#include "modules/localization/LocalizationController/ILocalizationController.hpp"
#include "modules/ui/ZellUI/IWindowsManager.hpp"

namespace game {

class DailyChallengeAppStateSender;

// The day a daily match plays, as the calendar asked for it.
struct DailyChallengeGameData {
    core::DateTime Date;
    float Progress = 0;
    DcLevelSource Source = 0;
    bool IsLocal = false;
    DcLevel Level;
    game::LevelData LevelData;
};

// One match of a day's level against the bot. It lives under its own games-in-progress key, so
// the default saved match is never touched; the day's progress goes to the calendar after every
// saved move and at the end.
class DailyChallengeGameModeStrategy final : public BaseGameModeStrategy {
public:
    struct Hooks {
        // The calendar over the menu, opened from the result page.
        std::function<void()> openCalendarFromMenu;
        // Where a match without a day opens "smth_wrong_popup"; empty: the project's.
        std::function<ui::IWindowsManager*()> windowsManager;
        // The calendar over the menu, the star flying from the win or lose screen's corners
        // (viewport bottom-left and top-right).
        std::function<void(std::array<engine::Vector2, 2>)> openCalendarWithStar;
        // The lose screen's restart, and whether the day can be replayed now.
        std::function<void()> restartFromLoseScreen;
        std::function<bool()> canRestartDay;
        // The feature cards of the daily mode.
        std::function<std::vector<dailychallenge::DailyChallengeWidgetPair>()> widgets;
    };

    DailyChallengeGameModeStrategy(GameModeServices services, GameModeController& controller,
                                   std::shared_ptr<DailyChallengeAppStateSender> sender,
                                   std::shared_ptr<localization::ILocalizationController> texts, Hooks hooks);

    static constexpr const char* SaveKey = "DailyChallenge";
    static constexpr const char* ExceptionSource = "DailyChallengeGameModeStrategy";
    // Progress of a match that is not over yet never reaches a whole day.
    static constexpr float MaxOpenProgress = 0.99f;

    game::GameMode GameMode() const override { return GameMode::DailyChallenge; }
    RateUsPlacement GetPlacement() const override { return RateUsPlacement::core; }
    void StartGame(bool tryContinueGame, const std::string& gameStartPlacement) override;
    void OnLevelStarted() override;
    void OnLevelCompleted() override;
    void ClearGameInstanceData() override;
    std::shared_ptr<BaseGameInstanceSaver> CreateGameInstanceSaver() override;
    std::string GetLevelTitle() override;
    void OpenWinScreen(IWindowsManager* windowsManager) override;
    void OnGameScreenBackClick() override;

    void OnWinScreenButton(IWinScreenWindow& window, WinScreenButton button);
    // The match was just saved: the day's progress moves with the cells filled since the start.
    void OnMatchSaved(const game::GameInstance& match);
    const std::optional<DailyChallengeGameData>& Game() const { return game_; }

    // The filled share of the cells the level opened with, 0 to 1.
    static float FilledShare(const game::GameInstance& match, const game::LevelData& level);
    // What a lost or tied day keeps: min(0.99, user / bot), 0 for a user score of 0 or less.
    static float FailedProgress(int userScore, int botScore);
    // "calendar", "banner", ...; an unknown source as its number.
    static std::string SourceName(DcLevelSource source);
    // The game level of a daily level id: 1-300 Easy, 301-600 Medium, 601-900 Hard.
    static std::optional<LevelKey> LevelKeyOf(std::int32_t levelId);

private:
    void ReportNoGame() const;
    // The module's win or lose screen; false when the scene has neither.
    bool OpenDailyResultScreen(ui::IWindowsManager& screens);

    // Weak: the sender reaches the game modes, which hold this strategy.
    std::weak_ptr<DailyChallengeAppStateSender> sender_;
    std::shared_ptr<localization::ILocalizationController> texts_;
    Hooks hooks_;
    std::optional<DailyChallengeGameData> game_;
    float lastProgress_ = -1;
    bool started_ = false;
    bool finished_ = false;
};

// Builds the strategy of the daily-challenge mode.
class DailyChallengeGameModeProvider final : public GameModeProviderBase {
public:
    DailyChallengeGameModeProvider(GameModeServices services, GameModeController& controller,
                                   std::shared_ptr<DailyChallengeAppStateSender> sender,
                                   std::shared_ptr<localization::ILocalizationController> texts,
                                   DailyChallengeGameModeStrategy::Hooks hooks);

    std::unique_ptr<BaseGameModeStrategy> ProvideMode() override;

private:
    GameModeServices services_;
    GameModeController* controller_;
    std::weak_ptr<DailyChallengeAppStateSender> sender_;
    std::shared_ptr<localization::ILocalizationController> texts_;
    DailyChallengeGameModeStrategy::Hooks hooks_;
};

}  // namespace game
