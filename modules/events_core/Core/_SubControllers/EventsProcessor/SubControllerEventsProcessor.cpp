#include "modules/events_core/Core/_SubControllers/EventsProcessor/SubControllerEventsProcessor.hpp"

#include <algorithm>

#include "base/Exceptions.hpp"
#include "modules/events_core/Core/Analytics/EventsCoreAnalytics.hpp"
#include "modules/events_core/Core/Extensions/MasterConfigExt.hpp"
#include "modules/events_core/Core/_SubControllers/MasterConfig/SubControllerMasterConfig.hpp"

namespace events_core {

SubControllerEventsProcessor::SubControllerEventsProcessor(std::shared_ptr<SubControllerMasterConfig> masterConfig)
    : masterConfig_(std::move(masterConfig)) {}

void SubControllerEventsProcessor::Initialize(std::vector<std::shared_ptr<IEventTypeController>> subs,
                                              const std::optional<std::vector<std::uint32_t>>& disabledNewEventsSubs) {
    std::map<std::uint32_t, std::shared_ptr<IEventTypeController>> byId;
    for (const auto& sub : subs) {
        if (!sub) throw base::ArgumentNullException("subs");
        if (!byId.emplace(sub->EventTypeId(), sub).second)
            throw base::ArgumentException("An item with the same key has already been added. Key: " +
                                          std::to_string(sub->EventTypeId()));
    }
    subs_ = std::move(subs);
    byId_ = std::move(byId);
    disabled_ = disabledNewEventsSubs.value_or(std::vector<std::uint32_t>{});
    if (masterConfig_)
        configConnection_ = masterConfig_->MasterConfigReceived.Connect(
            [this](const MasterConfig& config, bool fromCache, bool changed) {
                OnMasterConfigReceived(config, fromCache, changed);
            });
}

std::shared_ptr<IEventTypeController> SubControllerEventsProcessor::GetSub(std::uint32_t eventType) const {
    const auto found = byId_.find(eventType);
    return found == byId_.end() ? nullptr : found->second;
}

bool SubControllerEventsProcessor::IsDisabledNew(std::uint32_t eventType) const {
    return std::ranges::find(disabled_, eventType) != disabled_.end();
}

void SubControllerEventsProcessor::SetSubDisabledNewEventsState(std::uint32_t eventTypeId, bool isEnabled) {
    if (isEnabled == !IsDisabledNew(eventTypeId)) return;
    if (isEnabled) std::erase(disabled_, eventTypeId);
    else disabled_.push_back(eventTypeId);
    const auto sub = GetSub(eventTypeId);
    if (!sub) return;
    EventsCoreAnalytics::AvailabilityChanged(*sub, isEnabled);
    if (sub->IsEnabled()) ReSendEventsToSub(sub);
}

void SubControllerEventsProcessor::SendAnalyticsInitialAvailability() const {
    for (const auto& sub : subs_) EventsCoreAnalytics::AvailabilityChanged(*sub, !IsDisabledNew(sub->EventTypeId()));
}

MasterConfigEvent SubControllerEventsProcessor::Prepare(const MasterConfigEvent& ev) const {
    if (!IsDisabledNew(ev.Meta.EventType)) return ev;
    auto copy = MasterConfigEventExt::CreateCopy(&ev).value_or(ev);
    if (!copy.Meta.StartConditions) copy.Meta.StartConditions.emplace();
    (*copy.Meta.StartConditions)[ImpossibleToLaunch] = 0;
    return copy;
}

void SubControllerEventsProcessor::OnMasterConfigReceived(const MasterConfig& masterConfig, bool, bool) {
    if (AreSubsEmpty()) return;
    if (!masterConfig.Content || masterConfig.Content->empty()) {
        for (const auto& sub : subs_)
            if (sub->IsEnabled()) sub->SetEvents(std::nullopt);
        return;
    }
    std::map<std::uint32_t, std::vector<MasterConfigEvent>> lists;
    for (const auto& sub : subs_) lists[sub->EventTypeId()];
    for (const auto& ev : *masterConfig.Content) {
        std::optional<std::string> error;
        if (!MasterConfigEventExt::IsValid(&ev, error)) {
            EventsCoreAnalytics::GameHandledExceptionInternal(
                std::string("config"), EventsCoreAnalytics::ExceptionReason::invalid_value, std::nullopt, error);
            continue;
        }
        const auto found = lists.find(ev.Meta.EventType);
        if (found != lists.end()) found->second.push_back(Prepare(ev));
    }
    for (const auto& sub : subs_) {
        if (!sub->IsEnabled()) continue;
        auto& list = lists[sub->EventTypeId()];
        if (list.empty()) sub->SetEvents(std::nullopt);
        else sub->SetEvents(list);
    }
}

void SubControllerEventsProcessor::ReSendEventsToSub(const std::shared_ptr<IEventTypeController>& sub) {
    if (!sub || !masterConfig_) return;
    const auto& current = masterConfig_->CurrentMasterConfig();
    if (!current || !current->Content) return;
    std::vector<MasterConfigEvent> list;
    for (const auto& ev : *current->Content) {
        std::optional<std::string> error;
        if (!MasterConfigEventExt::IsValid(&ev, error) || ev.Meta.EventType != sub->EventTypeId()) continue;
        list.push_back(Prepare(ev));
    }
    if (!list.empty()) sub->SetEvents(list);
}

}  // namespace events_core
