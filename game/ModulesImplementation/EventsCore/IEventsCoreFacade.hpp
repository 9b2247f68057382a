#pragma once

#include <functional>
#include <memory>

#include "game/ModulesImplementation/EventsCore/EventsCoreModuleTypes.hpp"
#include "game/ModulesImplementation/EventsCore/IEventsCoreAppStateSender.hpp"
#include "game/ModulesImplementation/Features/IAwardsFeature.hpp"
#include "game/UI/Windows/PopUps/IPopUpProvider.hpp"

namespace game {

// The shell's entry to the live events.
class IEventsCoreFacade : public virtual IAwardsFeature, public virtual IFeature {
public:
    // Null while the feature is absent.
    virtual const SubControllerPublicApi* PublicApi() const = 0;
    virtual std::shared_ptr<EventsCoreFeatureConfig> FeatureConfig() const = 0;
    virtual std::shared_ptr<game::EventsController> EventsController() const = 0;
    // Null while the feature is absent: level results then go nowhere.
    virtual std::shared_ptr<IEventsCoreAppStateSender> AppStateSender() const = 0;
    // The popup providers of the main menu and the result screen; false and null while absent.
    virtual bool TryCreatePopUpProvider(std::shared_ptr<IPopUpProvider>& result, std::function<void()> onComplete) = 0;
    virtual bool TryCreateWinScreenPopUpProvider(std::shared_ptr<IPopUpProvider>& result,
                                                 std::function<void()> onComplete) = 0;
};

// Bound while the live events' settings asset is absent.
class DummyEventsCoreFacade final : public IEventsCoreFacade {
public:
    bool IsEnabled() const override { return false; }
    ActiveOptions AwardsOption() const override { return ActiveOptions::None; }
    const SubControllerPublicApi* PublicApi() const override { return nullptr; }
    std::shared_ptr<EventsCoreFeatureConfig> FeatureConfig() const override { return nullptr; }
    std::shared_ptr<game::EventsController> EventsController() const override { return nullptr; }
    std::shared_ptr<IEventsCoreAppStateSender> AppStateSender() const override { return nullptr; }
    bool TryCreatePopUpProvider(std::shared_ptr<IPopUpProvider>& result, std::function<void()>) override {
        result = nullptr;
        return false;
    }
    bool TryCreateWinScreenPopUpProvider(std::shared_ptr<IPopUpProvider>& result, std::function<void()>) override {
        result = nullptr;
        return false;
    }
};

}  // namespace game
