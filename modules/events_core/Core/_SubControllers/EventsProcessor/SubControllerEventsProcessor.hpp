#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "base/Event.hpp"
#include "modules/events_core/Core/IntegrationInterfaces/IEventTypeController.hpp"
#include "modules/events_core/Core/MasterConfig/MasterConfig.hpp"

namespace events_core {

class SubControllerMasterConfig;

// Routes every announced master configuration to the event types by type id, and keeps the
// types that may not start new events: theirs are handed over as copies with an impossible start
// condition.
class SubControllerEventsProcessor {
public:
    // The start condition that can never be reached.
    static constexpr std::uint32_t ImpossibleToLaunch = 100;

    explicit SubControllerEventsProcessor(std::shared_ptr<SubControllerMasterConfig> masterConfig);
    SubControllerEventsProcessor(const SubControllerEventsProcessor&) = delete;
    SubControllerEventsProcessor& operator=(const SubControllerEventsProcessor&) = delete;

    // Two types with one id are a programming error (invalid argument), as is an absent entry.
    void Initialize(std::vector<std::shared_ptr<IEventTypeController>> subs,
                    const std::optional<std::vector<std::uint32_t>>& disabledNewEventsSubs);
    std::shared_ptr<IEventTypeController> GetSub(std::uint32_t eventType) const;
    void SetSubDisabledNewEventsState(std::uint32_t eventTypeId, bool isEnabled);
    void SendAnalyticsInitialAvailability() const;
    void OnMasterConfigReceived(const MasterConfig& masterConfig, bool isFromCache, bool isChanged);
    void ReSendEventsToSub(const std::shared_ptr<IEventTypeController>& sub);

    const std::vector<std::shared_ptr<IEventTypeController>>& Subs() const { return subs_; }
    bool AreSubsEmpty() const { return subs_.empty(); }
    const std::vector<std::uint32_t>& DisabledNewEventsSubs() const { return disabled_; }

private:
    bool IsDisabledNew(std::uint32_t eventType) const;
    MasterConfigEvent Prepare(const MasterConfigEvent& ev) const;

    std::shared_ptr<SubControllerMasterConfig> masterConfig_;
    std::vector<std::shared_ptr<IEventTypeController>> subs_;
    std::map<std::uint32_t, std::shared_ptr<IEventTypeController>> byId_;
    std::vector<std::uint32_t> disabled_;
    base::ScopedConnection configConnection_;
};

}  // namespace events_core
