#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/ModulesImplementation/DailyChallenge/DailyChallengeGameMode.hpp"
#include "game/ModulesImplementation/DailyChallenge/DailyChallengeLevelsProvider.hpp"
#include "game/ModulesImplementation/DailyChallenge/DailyChallengeModuleTypes.hpp"
#include "game/ModulesImplementation/Sound/SoundManager.hpp"
#include "game/UI/Windows/PopUps/DcPopUpProvider.hpp"
#include "modules/wrappers/ZellApp/IZellAppController.hpp"
#include "modules/wrappers/Zendesk/IZellZendesk.hpp"

namespace game {

class GameModeController;

// The app's state as the daily challenge reads it, and the module's requests to play a day.
class DailyChallengeAppStateSender final : public IDailyChallengeAppStateSender {
public:
    // Null services are taken from the project context when used.
    DailyChallengeAppStateSender(std::shared_ptr<wrappers::IZellAppController> appController,
                                 std::shared_ptr<wrappers::IZellZendesk> zendesk,
                                 std::shared_ptr<GameModeController> gameModeController,
                                 std::shared_ptr<DailyChallengeLevelsProvider> levelsProvider);

    std::int32_t SessionNumber() override;
    std::optional<std::string> UserLevel() override { return std::nullopt; }
    std::string LevelId() override { return _levelId; }
    // The day's level from its month pack, then a daily match of it; a day without a playable
    // level is reported and ends in the module's error popup.
    void RequestLevelStart(core::DateTime date, float progress, DcLevelSource source, bool isLocal) override;
    // The module's popup, its first button closing it, its second opening the help centre.
    void RequestLevelStartError(core::DateTime date, uielements::ZellPopupData popupData,
                                std::shared_ptr<core::IFallbackData> data) override;
    void OnMonthProgressChanged(core::DateTime, int) override {}
    void OnCompletedMonth(core::DateTime) override {}

    void OnLevelStarted(int levelId, core::DateTime date, float progress, DcLevelSource source);
    void OnLevelProgressChanged(core::DateTime date, float progress) { LevelProgressChanged.Raise(date, progress); }
    void OnLevelCompleted(core::DateTime date, float progress) { LevelComplete.Raise(date, progress); }
    void OnLevelFailed(core::DateTime date, float progress) { LevelFailed.Raise(date, progress); }

    // The day the last accepted request asked for; the daily mode's strategy plays it.
    const std::optional<DailyChallengeGameData>& PendingGame() const noexcept { return pending_; }

    const std::shared_ptr<DcPopUpProvider>& PopUpProvider() const noexcept { return _popUpProvider; }
    void SetPopUpProvider(std::shared_ptr<DcPopUpProvider> provider) { _popUpProvider = std::move(provider); }
    const std::shared_ptr<DailyChallengeLevelsProvider>& LevelsProvider() const noexcept { return _levelsProvider; }

private:
    void FailLevelStart(core::DateTime date, const std::string& message);

    std::shared_ptr<wrappers::IZellAppController> _appController;
    std::shared_ptr<wrappers::IZellZendesk> _zendesk;
    std::shared_ptr<GameModeController> _gameModeController;
    std::shared_ptr<DailyChallengeLevelsProvider> _levelsProvider;
    std::shared_ptr<DcPopUpProvider> _popUpProvider;
    std::string _levelId;
    std::optional<DailyChallengeGameData> pending_;
};

}  // namespace game
