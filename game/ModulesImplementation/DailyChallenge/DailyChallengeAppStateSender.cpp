/*
 * Turns a daily challenge date into a game start. RequestLevelStart resolves the date to a daily
 * level and that to a game level, stores the result in pending_ and asks the game mode controller
 * to start the mode. Failures found on that path go through FailLevelStart, which clears pending_
 * and asks for an error popup. OnLevelStarted separately records the level id and raises
 * LevelStarted for its listeners.
 */
#include "game/ModulesImplementation/DailyChallenge/DailyChallengeAppStateSender.hpp"

#include <exception>

#include "base/Exceptions.hpp"
#include "game/GameMode/GameModeController.hpp"
#include "game/ModulesImplementation/Features/FeaturePlayRequest.hpp"
#include "game/ModulesImplementation/Features/FeatureServices.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"

namespace game {

DailyChallengeAppStateSender::DailyChallengeAppStateSender(std::shared_ptr<wrappers::IZellAppController> appController,
                                                           std::shared_ptr<wrappers::IZellZendesk> zendesk,
                                                           std::shared_ptr<GameModeController> gameModeController,
                                                           std::shared_ptr<DailyChallengeLevelsProvider> levelsProvider)
    : _appController(std::move(appController)),
      _zendesk(std::move(zendesk)),
      _gameModeController(std::move(gameModeController)),
      _levelsProvider(std::move(levelsProvider)) {}

std::int32_t DailyChallengeAppStateSender::SessionNumber() {
    TakeService(_appController);
    // Zero is returned when no controller can be found; the next call looks for one again.
    return _appController ? _appController->SessionNumber() : 0;
}

void DailyChallengeAppStateSender::RequestLevelStart(core::DateTime date, float progress, DcLevelSource source,
                                                     bool isLocal) {
    TakeService(_gameModeController);
    if (!_levelsProvider) {
        wrappers::QuorvantaAnalytics::GameHandledException("DailyChallengeAppStateSender", "no_data", std::nullopt,
                                                           "missing daily levels provider");
        return FailLevelStart(date, "missing daily levels provider");
    }
    std::optional<DcLevel> level;
    // A missing or broken pack is reported by the levels provider itself.
    if (!_levelsProvider->TryGetLevel(date, level) || !level)
        return FailLevelStart(date, "No daily level for " + DailyChallengeLevelsProvider::GetContentPackKey(date));
    // The daily level id becomes a LevelKey and then save data, by which the game's levels are
    // searched. An id without a key, a missing controller or levels provider, and an unknown level
    // all leave data empty, so the one check below covers them.
    const std::optional<LevelKey> key = DailyChallengeGameModeStrategy::LevelKeyOf(level->levelId);
    const auto& games = _gameModeController ? _gameModeController->Services().LevelsProvider : nullptr;
    std::optional<game::LevelData> data = key && games ? games->GetLevel(key->ToSaveData()) : std::nullopt;
    if (!data) {
        wrappers::QuorvantaAnalytics::GameHandledException(
            "DailyChallengeAppStateSender", "no_data", level->key,
            "No game level for daily level id " + std::to_string(level->levelId));
        return FailLevelStart(date, "No game level for daily level id " + std::to_string(level->levelId));
    }
    // Stored before the request so that it is in place while the controller handles it. Reaching
    // this point also proves that _gameModeController is set, since without it data would be
    // empty.
    pending_ = DailyChallengeGameData{date, progress, source, isLocal, std::move(*level), std::move(*data)};
    try {
        _gameModeController->RequestGameStart(GameMode::DailyChallenge, true,
                                              DailyChallengeGameModeStrategy::SourceName(source));
    } catch (const std::exception& exception) {
        wrappers::QuorvantaAnalytics::GameHandledException("DailyChallengeAppStateSender", "invalid_value",
                                                           std::nullopt, exception.what());
        FailLevelStart(date, exception.what());
    }
}

void DailyChallengeAppStateSender::FailLevelStart(core::DateTime date, const std::string& message) {
    // Also drops the data of an earlier request, so a failed start does not leave an old level
    // pending.
    pending_.reset();
    auto payload = std::make_shared<core::ExceptionFallbackData>(
        std::make_exception_ptr(base::InvalidOperationException(message)));
    RequestLevelStartError(date, dailychallenge::DailyChallengePopupDataProvider::SomethingWrong(), std::move(payload));
}

// The date and the fallback data are ignored here, so the failure message carried in the payload
// does not reach the popup.
void DailyChallengeAppStateSender::RequestLevelStartError(core::DateTime, uielements::ZellPopupData popupData,
                                                          std::shared_ptr<core::IFallbackData>) {
    ui::IWindowsManager* manager = FeaturePlayRequest::CurrentWindowsManager();
    if (!manager) return;
    std::shared_ptr<SoundManager> sound;
    TakeService(sound);
    TakeService(_zendesk);
    auto click = [sound] {
        if (sound) sound->PlayButtonClick();
    };
    // A popup without a first button could not be closed: it gets the usual one.
    if (!popupData.Button1Data) popupData.Button1Data = uielements::ZellPopupButtonData{"common_ok", {}};
    popupData.Button1Data->ButtonClick = [manager, click] {
        click();
        manager->Close<uielements::ZellPopupController>(true);
    };
    if (popupData.Button2Data) {
        // Unlike the first button, this one leaves the popup open. The handler holds its own
        // copies of the desk and the sound, so it does not depend on this object staying alive.
        popupData.Button2Data->ButtonClick = [desk = _zendesk, click] {
            click();
            if (desk) desk->ShowHelpCenter(0);
        };
    }
    manager->Open<uielements::ZellPopupController, uielements::ZellPopupData>(std::move(popupData), true);
}

void DailyChallengeAppStateSender::OnLevelStarted(int levelId, core::DateTime date, float progress,
                                                  DcLevelSource source) {
    // Set before the event is raised, so the new id is already in place when listeners run; level
    // 42 is kept as the text "42".
    _levelId = std::to_string(levelId);
    LevelStarted.Raise(date, progress, source);
}

}  // namespace game
