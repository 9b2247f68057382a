#pragma once

#include <cstdint>

#include "base/Event.hpp"
#include "base/Object.hpp"
#include "modules/events_core/Core/MasterConfig/MasterConfig.hpp"

namespace events_core {

// One live event object of an event type, as the per-type processor drives it.
class ICommonEventInstance : public virtual base::Object {
public:
    virtual std::uint32_t EventId() const = 0;
    virtual bool IsLevelsValid() const = 0;
    virtual bool IsCanShowBanner() const = 0;
    virtual bool IsCanShowFullUi() const = 0;
    // Raised when the full UI becomes available.
    base::Event<> CanShowFullUi;
    virtual void Initialize() = 0;
    virtual void UpdateConfig(const MasterConfigEvent& config) = 0;
};

}  // namespace events_core
