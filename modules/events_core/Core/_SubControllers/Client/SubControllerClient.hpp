#pragma once

#include <cstdint>
#include <memory>

#include "modules/events_core/EventsAdapters.hpp"

namespace events_core {

// The player's segment as the game answers it; 0 before the game's levels adapter is handed.
class SubControllerClient {
public:
    void Initialize(std::shared_ptr<IEventsAdapterLevels> adapterLevels) { adapterLevels_ = std::move(adapterLevels); }

    int GetSegment() const { return adapterLevels_ ? adapterLevels_->GetSegment() : 0; }
    int GetSegmentationParameter(std::uint32_t eventTypeId) const {
        return adapterLevels_ ? adapterLevels_->GetSegmentationParameter(eventTypeId) : 0;
    }

private:
    std::shared_ptr<IEventsAdapterLevels> adapterLevels_;
};

}  // namespace events_core
