#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.hpp"
#include "base/Object.hpp"
#include "modules/events_core/EventsCoreTypes.hpp"

namespace events_core {

struct EventWinScreenData;

// The framework's popups over the main menu and the result screen.
class EventsPublicApiUi : public virtual base::Object {
public:
    // Raised when an event type has a popup to show.
    base::Event<> ShowPopupRequest;

    // Whether an event type showed its pending popup; `onClose` (may be empty) runs when it closes.
    virtual bool TryShowPopup(std::function<void()> onClose) = 0;
    virtual bool TryShowPopupOnWinScreen(std::function<void()> onClose) = 0;
    // The result-screen cards of the running events for a game mode; none when no event has one.
    // An events build without result-screen cards keeps this answer.
    virtual std::optional<std::vector<EventWinScreenWidgetPair>> GetWinScreenWidgets(int gameMode) {
        (void)gameMode;
        return std::nullopt;
    }
    // What the game shows of the event a level is played for; empty while no type answers.
    virtual std::optional<std::string> GetEventTitle(const EventPlayRequest& request) {
        (void)request;
        return std::nullopt;
    }
    virtual std::shared_ptr<EventWinScreenData> GetWinScreenData(const EventPlayRequest& request) {
        (void)request;
        return nullptr;
    }
    virtual bool OpenEventScreen(const EventPlayRequest& request, const std::optional<std::string>& placement,
                                 bool isBackToWinScreen) {
        (void)request, (void)placement, (void)isBackToWinScreen;
        return false;
    }
};

// The game's level results as the framework takes them; ids are decimal texts, none when the
// level has none.
class EventsPublicApiLevels : public virtual base::Object {
public:
    virtual void AnyLevelStarted(const std::optional<std::string>& id, int mode, int difficulty) = 0;
    virtual void AnyLevelCompleted(const std::optional<std::string>& id, int mode, int difficulty,
                                   const std::optional<std::string>& additionalSubsData) = 0;
    virtual void AnyLevelLose(const std::optional<std::string>& id, int mode, int difficulty,
                              const std::optional<std::string>& additionalSubsData) = 0;
    virtual void EventLevelStarted(const EventPlayRequest& request) = 0;
    virtual void EventLevelCompleted(const EventPlayRequest& request, std::uint32_t timeSec,
                                     const std::optional<std::map<std::string, std::string>>& boosters,
                                     const std::any& additionalSubData) = 0;
    virtual void EventLevelLose(const EventPlayRequest& request, std::uint32_t timeSec,
                                const std::any& additionalSubData) = 0;
    virtual void EventsLevelProgressChanged(const EventPlayRequest& request, float progress) = 0;
    // A file of the event's levels package, by name; none when absent or while no type answers.
    virtual std::optional<std::vector<std::uint8_t>> GetBytesFromLevelPack(const EventPlayRequest& playRequest,
                                                                           const std::string& fileName) {
        (void)playRequest, (void)fileName;
        return std::nullopt;
    }
};

class EventsPublicApiEvents : public virtual base::Object {
public:
    // None when the framework has nothing to remind of.
    virtual std::optional<std::vector<EventNotificationData>> GetNotifications() = 0;
    // Whether an event opened something for the link.
    virtual bool TryOpenByDeeplink(const std::string& deeplink) = 0;
};

struct SubControllerPublicApi {
    std::shared_ptr<EventsPublicApiLevels> Levels;
    std::shared_ptr<EventsPublicApiEvents> Events;
    std::shared_ptr<EventsPublicApiUi> Ui;
};

}  // namespace events_core
