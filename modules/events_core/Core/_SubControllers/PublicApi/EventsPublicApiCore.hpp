#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.hpp"
#include "modules/events_core/Core/IntegrationInterfaces/IEventTypeController.hpp"
#include "modules/events_core/EventsAdapters.hpp"
#include "modules/events_core/EventsPublicApi.hpp"

namespace events_core {

// What the public API reads of the framework at each call: whether it runs, and its event types
// in their order.
class IEventsPublicApiHost {
public:
    virtual ~IEventsPublicApiHost() = default;
    virtual bool IsEnabled() const = 0;
    virtual std::vector<std::shared_ptr<IEventTypeController>> Subs() const = 0;
};

// The walks and the lookups every API object shares: a disabled framework, an unknown type and a
// disabled type all answer empty.
class EventsPublicApiDispatch {
public:
    explicit EventsPublicApiDispatch(std::shared_ptr<IEventsPublicApiHost> host) : host_(std::move(host)) {}

protected:
    bool IsEnabled() const { return host_ && host_->IsEnabled(); }
    // The enabled type of that id, or null.
    std::shared_ptr<IEventTypeController> Sub(std::uint32_t eventType) const;
    // The enabled types in their order; none while the framework is off.
    std::vector<std::shared_ptr<IEventTypeController>> EnabledSubs() const;
    std::vector<std::shared_ptr<IEventTypeController>> AllSubs() const;

private:
    std::shared_ptr<IEventsPublicApiHost> host_;
};

class CoreEventsPublicApiLevels final : public EventsPublicApiLevels, private EventsPublicApiDispatch {
public:
    using EventsPublicApiDispatch::EventsPublicApiDispatch;

    // Every present type's level starts go to the game, whether the type is enabled or not.
    void Initialize(std::shared_ptr<IEventsAdapterLevels> adapter);

    void AnyLevelStarted(const std::optional<std::string>& id, int mode, int difficulty) override;
    void AnyLevelCompleted(const std::optional<std::string>& id, int mode, int difficulty,
                           const std::optional<std::string>& additionalSubsData) override;
    void AnyLevelLose(const std::optional<std::string>& id, int mode, int difficulty,
                      const std::optional<std::string>& additionalSubsData) override;
    void EventLevelStarted(const EventPlayRequest& request) override;
    void EventLevelCompleted(const EventPlayRequest& request, std::uint32_t timeSec,
                             const std::optional<std::map<std::string, std::string>>& boosters,
                             const std::any& additionalSubData) override;
    void EventLevelLose(const EventPlayRequest& request, std::uint32_t timeSec,
                        const std::any& additionalSubData) override;
    void EventsLevelProgressChanged(const EventPlayRequest& request, float progress) override;
    std::optional<std::vector<std::uint8_t>> GetBytesFromLevelPack(const EventPlayRequest& playRequest,
                                                                   const std::string& fileName) override;
    std::optional<std::vector<std::uint8_t>> GetBytesFromLevelPack(std::uint32_t eventType, std::uint32_t eventId,
                                                                   std::uint32_t fileHash);
    // The file as UTF-8 text, invalid sequences replaced; empty without the file, none while the
    // framework is off.
    std::optional<std::string> GetStringFromLevelPack(const EventPlayRequest& playRequest, const std::string& fileName);
    void ClearEventsLevelsProgress(std::uint32_t eventType, bool onlyLevelsInProgress);

private:
    std::shared_ptr<IEventsAdapterLevels> adapter_;
    std::vector<base::ScopedConnection> connections_;
};

class CoreEventsPublicApiUi final : public EventsPublicApiUi, private EventsPublicApiDispatch {
public:
    using EventsPublicApiDispatch::EventsPublicApiDispatch;

    // The UI sub-controller's call when an event has a popup to show; it works while disabled.
    void RequestShowPopup() { ShowPopupRequest.Raise(); }
    bool TryShowPopup(std::function<void()> onClose) override;
    bool TryShowPopupOnWinScreen(std::function<void()> onClose) override;
    // Every enabled type's cards in type order, each stamped with its type; a card whose data does
    // not name its template (`EventWinScreenWidgetByName`) cannot be made and is left out.
    std::optional<std::vector<EventWinScreenWidgetPair>> GetWinScreenWidgets(int gameMode) override;
    std::optional<std::string> GetEventTitle(const EventPlayRequest& request) override;
    std::shared_ptr<EventWinScreenData> GetWinScreenData(const EventPlayRequest& request) override;
    bool OpenEventScreen(const EventPlayRequest& request, const std::optional<std::string>& placement,
                         bool isBackToWinScreen) override;
};

class CoreEventsPublicApiEvents final : public EventsPublicApiEvents, private EventsPublicApiDispatch {
public:
    using EventsPublicApiDispatch::EventsPublicApiDispatch;

    std::optional<std::vector<EventNotificationData>> GetNotifications() override;
    bool TryOpenByDeeplink(const std::string& deeplink) override;
    std::optional<std::vector<EventPlayInfo>> GetEventsInfos();
};

// The three objects of the public API over one host.
SubControllerPublicApi MakeCorePublicApi(const std::shared_ptr<IEventsPublicApiHost>& host);

}  // namespace events_core
