#pragma once

#include <cstdint>
#include <memory>

#include "base/Event.hpp"
#include "base/Object.hpp"
#include "modules/awards/Manager/AwardsManager.hpp"
#include "modules/awards/Manager/AwardsManagerTypes.hpp"
#include "modules/core/DataManagement/IDataProvider.hpp"
#include "modules/core/Utils/IJsonProvider.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"
#include "modules/wrappers/ZellAb/ZellAbController.hpp"
#include "modules/wrappers/ZellApp/IZellAppController.hpp"

namespace game {

// What the shell uses of the awards module: the module's own tab bits, adapters and settings,
// and an interface over its manager that tests can stand in for.

using ActiveOptions = awards::ActiveOptions;
using IAwardsAdapterChallenges = awards::IAwardsAdapterChallenges;
using AwardsSoundPlacements = awards::AwardsSoundPlacements;
using IAwardsAdapterSounds = awards::IAwardsAdapterSounds;
using AwardsManagerSettings = awards::AwardsManagerSettings;

// The app's services and adapters the manager starts with. `adapterChallenges` is null while the
// daily challenge is absent; `network` is the app's request queue.
struct AwardsManagerSetup {
    std::shared_ptr<core::IDataProvider> dataProvider;
    std::shared_ptr<core::IJsonProvider> jsonProvider;
    std::shared_ptr<wrappers::IZellAppController> zellAppController;
    std::shared_ptr<IAwardsAdapterSounds> awardsAdapterSounds;
    std::shared_ptr<base::Object> network;
    std::shared_ptr<localization::LocalizationControllerBase> localizationController;
    std::shared_ptr<wrappers::IZellAbController> abController;
    std::shared_ptr<IAwardsAdapterChallenges> adapterChallenges;
};

class AwardsManager : public virtual base::Object {
public:
    base::Event<> UnwatchedCountChanged;

    virtual void Init(AwardsManagerSetup setup, const AwardsManagerSettings& settings) = 0;
    // The app's texts, when they arrive after `Init`.
    virtual void SetLocalizationController(std::shared_ptr<localization::LocalizationControllerBase> texts) {
        (void)texts;
    }

    virtual ActiveOptions GetOptions() const = 0;
    virtual void SetOptions(ActiveOptions options) = 0;
    virtual int GetTotalUnwatched() const = 0;
    // The module's manager behind this one; null for stand-ins.
    virtual std::shared_ptr<awards::AwardsManager> Module() const { return nullptr; }
};

// The shell's manager: the awards module's own, started with the app's services.
class ModuleAwardsManager final : public AwardsManager {
public:
    ModuleAwardsManager();

    void Init(AwardsManagerSetup setup, const AwardsManagerSettings& settings) override;
    void SetLocalizationController(std::shared_ptr<localization::LocalizationControllerBase> texts) override;
    ActiveOptions GetOptions() const override { return module_->GetOptions(); }
    void SetOptions(ActiveOptions options) override { module_->SetOptions(options); }
    int GetTotalUnwatched() const override { return module_->GetTotalUnwatched(); }
    std::shared_ptr<awards::AwardsManager> Module() const override { return module_; }

private:
    std::shared_ptr<awards::AwardsManager> module_;
    base::ScopedConnection unwatched_;
};

}  // namespace game
