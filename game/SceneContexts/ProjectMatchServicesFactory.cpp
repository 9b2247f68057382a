/*
 * Gathers a match's services from the project context. Each lookup may fail and then leaves its
 * service null, and GameSceneContext fills in a missing mode handler or ads manager afterwards.
 * The factory keeps no state, so every call looks the services up afresh.
 */
#include "game/SceneContexts/ProjectMatchServicesFactory.hpp"

#include "game/Analytics/PendraAnalytics.hpp"
#include "game/Game/Save/SaveDataManager.hpp"
#include "game/Game/Save/SaveDataMatchProgress.hpp"
#include "game/GameMode/GameModeController.hpp"
#include "game/ModulesImplementation/Ads/GsInterController.hpp"
#include "game/ModulesImplementation/Ads/PendraAdsManager.hpp"
#include "game/ModulesImplementation/Rewarded/RewardedFacade.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/wrappers/Config/IConfigController.hpp"

namespace game {

namespace {
// Turns a failed lookup into a null pointer, so that callers can assign the result directly.
template <class T>
std::shared_ptr<T> Bound() {
    std::shared_ptr<T> found;
    return core::ProjectContext::TryGetInstance(found) ? found : nullptr;
}
}  // namespace

MatchServices ProjectMatchServicesFactory::Create(bool isTablet) {
    MatchServices services;
    auto saves = Bound<SaveDataManager>();
    auto modes = Bound<GameModeController>();
    auto ads = Bound<PendraAdsManager>();
    services.AdsManager = ads;
    services.RewardedFacade = Bound<RewardedFacade>();
    if (saves) services.Progress = std::make_shared<SaveDataMatchProgress>(saves);
    services.Analytics = Bound<PendraAnalytics>();
    // The handler and the tutorial both come from the mode controller, so without it both keep
    // their defaults.
    if (modes) {
        services.GameModeController = modes->MatchHandler();
        services.Tutorial = modes->Services().Tutorial;
    }
    services.IsTablet = isTablet;
    GsInterServices inter;
    inter.AdsManager = ads;
    inter.Config = Bound<wrappers::IConfigController>();
    // The completions callback can outlive this call, so it holds the saves weakly and reports 0
    // once they are gone or if they were never bound.
    const std::weak_ptr<SaveDataManager> weakSaves = saves;
    inter.TotalCompletions = [weakSaves] {
        auto locked = weakSaves.lock();
        return locked ? static_cast<int>(locked->LevelsProgress().GetTotalCompletionsCount()) : 0;
    };
    services.CreateGsInterController = GsInterController::Factory(std::move(inter));
    return services;
}

}  // namespace game
