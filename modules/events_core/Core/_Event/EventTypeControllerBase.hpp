#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "base/TypeKey.hpp"
#include "modules/events_core/Core/IntegrationInterfaces/IEventTypeController.hpp"
#include "modules/events_core/Core/_Controller/EventInitializationData.hpp"
#include "modules/events_core/Core/_Event/CommonEventBinaryFilesProvider.hpp"

namespace events_core {

// What every event type shares: the framework's services kept from Initialize, a folder of its
// own, the one decision whether it runs, and the registry of optional features the public API
// looks up.
class EventTypeControllerBase : public virtual IEventTypeController {
public:
    EventTypeControllerBase() : BinaryFilesProvider_(std::make_shared<CommonEventBinaryFilesProvider>()) {}

    // The type's folder name, under both file roots.
    virtual std::optional<std::string> ModuleDirectory() const = 0;

    bool IsEnabled() const final { return IsEnabled_; }
    // Keeps the data, decides once whether the type runs, and sets it up only then.
    void Initialize(const EventInitializationData& initializationData, bool& needClearConfig) final;

    std::shared_ptr<base::Object> GetFeature(const base::TypeKey& type) const override;
    using IEventTypeController::GetFeature;

    const EventInitializationData& CoreInitializationData() const { return CoreInitializationData_; }
    const std::shared_ptr<CommonEventBinaryFilesProvider>& BinaryFilesProvider() const { return BinaryFilesProvider_; }

protected:
    // Each type reads its own remote switch here.
    virtual bool CheckIsEnabled() { return true; }
    virtual void OnInitialize(bool& needClearConfig) { needClearConfig = false; }

    // Registered under exactly T, replacing an earlier one; found under no other type.
    template <class T>
    void AddFeature(std::shared_ptr<T> feature) {
        Features_[base::TypeKey::Of<T>()] = std::move(feature);
    }

private:
    EventInitializationData CoreInitializationData_;
    std::shared_ptr<CommonEventBinaryFilesProvider> BinaryFilesProvider_;
    std::unordered_map<base::TypeKey, std::shared_ptr<base::Object>> Features_;
    bool IsEnabled_ = false;
};

}  // namespace events_core
