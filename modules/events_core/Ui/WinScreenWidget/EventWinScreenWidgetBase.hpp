#pragma once

#include <cstdint>

#include "modules/uielements/UI/Widget/AbstractWidgetController.hpp"

namespace events_core {

enum class EventWinScreenWidgetAnimationType : std::int32_t { Isolated = 0, Shared = 1 };

// The base of the event types' cards on the game's win screen.
class EventWinScreenWidgetBase : public uielements::AbstractWidgetController {
public:
    EventWinScreenWidgetAnimationType AnimationType() const {
        return static_cast<EventWinScreenWidgetAnimationType>(GetWidgetAnimationType());
    }
    void SetAnimationType(EventWinScreenWidgetAnimationType value) {
        SetWidgetAnimationType(static_cast<uielements::WidgetAnimationType>(value));
    }
    virtual bool IsWallet() const { return false; }
};

}  // namespace events_core
