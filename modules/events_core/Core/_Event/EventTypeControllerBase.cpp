/*
 * Starts an event type if its own check allows it, and looks up its optional features by exact
 * type.
 */
#include "modules/events_core/Core/_Event/EventTypeControllerBase.hpp"

namespace events_core {

void EventTypeControllerBase::Initialize(const EventInitializationData& initializationData, bool& needClearConfig) {
    CoreInitializationData_ = initializationData;
    // Cleared before the early return, so a disabled type never asks for the cache to be dropped.
    needClearConfig = false;
    IsEnabled_ = CheckIsEnabled();
    if (!IsEnabled_) return;
    BinaryFilesProvider_->Initialize(ModuleDirectory());
    OnInitialize(needClearConfig);
}

std::shared_ptr<base::Object> EventTypeControllerBase::GetFeature(const base::TypeKey& type) const {
    const auto it = Features_.find(type);
    return it == Features_.end() ? nullptr : it->second;
}

}  // namespace events_core
