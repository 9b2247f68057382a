/*
 * Adapts the awards module's manager to the shell's interface by owning one, raising its count
 * event again as the shell's own, and repacking the setup into the module's type.
 */
#include "game/ModulesImplementation/Awards/AwardsModuleTypes.hpp"
#include "modules/network/QNetwork.hpp"

namespace game {

ModuleAwardsManager::ModuleAwardsManager() : module_(std::make_shared<awards::AwardsManager>()) {
    unwatched_ = module_->UnwatchedCountChanged.Connect([this] { UnwatchedCountChanged.Raise(); });
}

void ModuleAwardsManager::SetLocalizationController(std::shared_ptr<localization::LocalizationControllerBase> texts) {
    module_->SetLocalizationController(std::move(texts));
}

void ModuleAwardsManager::Init(AwardsManagerSetup setup, const AwardsManagerSettings& settings) {
    // The queue arrives as a plain base::Object; one that is not a QNetwork becomes null here
    // instead of raising an error.
    awards::AwardsManagerSetup moduleSetup(setup.dataProvider, setup.jsonProvider, setup.zellAppController,
                                           setup.awardsAdapterSounds,
                                           std::dynamic_pointer_cast<network::QNetwork>(setup.network),
                                           setup.localizationController, setup.abController, setup.adapterChallenges);
    module_->Init(std::move(moduleSetup), settings);
}

}  // namespace game
