#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.hpp"
#include "base/Object.hpp"
#include "modules/events_core/EventsCoreTypes.hpp"

namespace events_core {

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
    virtual void EventLevelCompleted(const EventPlayRequest& request, float timeSec, int boosters,
                                     const std::optional<std::string>& additionalSubData) = 0;
    virtual void EventLevelLose(const EventPlayRequest& request, float timeSec,
                                const std::optional<std::string>& additionalSubData) = 0;
    virtual void EventsLevelProgressChanged(const EventPlayRequest& request, float progress) = 0;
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
