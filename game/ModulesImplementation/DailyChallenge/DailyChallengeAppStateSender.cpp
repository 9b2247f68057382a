#include "game/ModulesImplementation/DailyChallenge/DailyChallengeAppStateSender.hpp"

#include "game/GameMode/GameModeController.hpp"
#include "game/ModulesImplementation/Features/FeaturePlayRequest.hpp"
#include "game/ModulesImplementation/Features/FeatureServices.hpp"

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
    return _appController ? _appController->SessionNumber() : 0;
}

void DailyChallengeAppStateSender::RequestLevelStart(core::DateTime, float, DcLevelSource, bool) {
    FeaturePlayRequest("DailyChallengeAppStateSender", _gameModeController).Start(GameMode::DailyChallenge, false);
}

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
        popupData.Button2Data->ButtonClick = [desk = _zendesk, click] {
            click();
            if (desk) desk->ShowHelpCenter(0);
        };
    }
    manager->Open<uielements::ZellPopupController, uielements::ZellPopupData>(std::move(popupData), true);
}

void DailyChallengeAppStateSender::OnLevelStarted(int levelId, core::DateTime date, float progress,
                                                  DcLevelSource source) {
    _levelId = std::to_string(levelId);
    LevelStarted.Raise(date, progress, source);
}

}  // namespace game
