#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Ref.hpp"
#include "game/ModulesImplementation/DailyChallenge/DailyChallengeModuleTypes.hpp"

namespace dailychallenge {
class DailyChallengeController;
}

namespace game {

// The daily-challenge module in the app: its root on the kept scene object
// "DailyChallengeController", started with the app's adapters.
class DailyChallengeModuleController final : public DailyChallengeController {
public:
    DailyChallengeModuleController();
    ~DailyChallengeModuleController() override;

    // Creates the scene object and starts the module; the module calls `data.initialized` before
    // this returns.
    void Initialize(DailyChallengeInitializationData data) override;
    void SetLocalizationController(std::shared_ptr<localization::LocalizationControllerBase> texts) override;
    void OpenCalendar(ShowCalendarPlacement placement, std::optional<std::array<engine::Vector3, 4>> corners,
                      std::optional<core::DateTime> openMonth, bool resetSelectedMonth, bool autoClickPlay) override;
    std::string GetResourceString(core::DateTime date, const std::string& assetName) override;

    // The module's root; null before Initialize and once its object is gone.
    dailychallenge::DailyChallengeController* Module() const;

private:
    struct Bridges;
    engine::Ref<dailychallenge::DailyChallengeController> module_;
    std::unique_ptr<Bridges> bridges_;
};

}  // namespace game
