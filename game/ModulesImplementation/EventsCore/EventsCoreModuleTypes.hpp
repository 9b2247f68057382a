#pragma once

#include <functional>
#include <memory>

#include "base/Event.hpp"
#include "base/Object.hpp"

namespace game {

// What the shell uses of the live events framework. The framework implements these; tests use
// doubles, and while the feature is absent the do-nothing facade answers none.

// The framework's popups over the main menu and the result screen.
class EventsPublicApiUi : public virtual base::Object {
public:
    // Raised when an event type has a popup to show.
    base::Event<> ShowPopupRequest;

    // Whether an event type showed its pending popup; `onClose` (may be empty) runs when it closes.
    virtual bool TryShowPopup(std::function<void()> onClose) = 0;
    virtual bool TryShowPopupOnWinScreen(std::function<void()> onClose) = 0;
};

class EventsPublicApiLevels : public virtual base::Object {};
class EventsPublicApiEvents : public virtual base::Object {};

struct SubControllerPublicApi {
    std::shared_ptr<EventsPublicApiLevels> Levels;
    std::shared_ptr<EventsPublicApiEvents> Events;
    std::shared_ptr<EventsPublicApiUi> Ui;
};

class EventsController : public virtual base::Object {};
class EventsCoreFeatureConfig : public virtual base::Object {};

}  // namespace game
