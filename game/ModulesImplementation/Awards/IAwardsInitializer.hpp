#pragma once

#include <functional>
#include <memory>

#include "game/ModulesImplementation/Awards/AwardsModuleTypes.hpp"
#include "game/ModulesImplementation/Features/IAwardsFeature.hpp"

namespace game {

// The shell's entry to the awards feature.
class IAwardsInitializer : public virtual base::Object {
public:
    virtual bool IsAwardsFeatureEnabled() const = 0;
    // Null while the feature is absent.
    virtual std::shared_ptr<game::AwardsManager> AwardsManager() const = 0;
    // The handler is told whenever the count of unseen awards changes. A handler is known by
    // the function object it was given; subscribing the same one twice counts once.
    virtual void Subscribe(std::shared_ptr<std::function<void()>> awardsManagerOnUnwatchedCountChanged) = 0;
    virtual void Unsubscribe(std::shared_ptr<std::function<void()>> awardsManagerOnUnwatchedCountChanged) = 0;
    virtual int GetTotalUnwatched() const = 0;
    virtual void AddFeatureOptions(const IAwardsFeature& feature) = 0;
};

// Bound while the awards settings asset is absent.
class DummyAwardsInitializer final : public IAwardsInitializer {
public:
    bool IsAwardsFeatureEnabled() const override { return false; }
    std::shared_ptr<game::AwardsManager> AwardsManager() const override { return nullptr; }
    void Subscribe(std::shared_ptr<std::function<void()>>) override {}
    void Unsubscribe(std::shared_ptr<std::function<void()>>) override {}
    int GetTotalUnwatched() const override { return 0; }
    void AddFeatureOptions(const IAwardsFeature&) override {}
};

}  // namespace game
