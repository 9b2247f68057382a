#pragma once

#include "game/UI/Windows/WinScreen/Widgets/EventWinScreenWidgetBase.hpp"
#include "game/UI/Windows/WinScreen/Widgets/WinScreenWidgetWrapper.hpp"

namespace game {

// A live event's card, initialized with the event's own data.
class EventsCoreWinScreenWidgetWrapper final : public WinScreenWidgetWrapperOf<events_core::EventWinScreenWidgetBase> {
public:
    EventsCoreWinScreenWidgetWrapper(
        uielements::ElementTemplate<events_core::EventWinScreenWidgetBase> widgetController, std::any data,
        std::int32_t priority)
        : WinScreenWidgetWrapperOf(std::move(widgetController), std::move(data), priority) {}
};

}  // namespace game
