/*
 * Keeps one process-wide weak link to the events controller, which is locked anew on each call, so
 * nothing here prolongs the controller's life.
 */
#include "modules/events_core/Ui/Common/EventsUiHost.hpp"

namespace events_core {

namespace {
std::weak_ptr<IEventsUiHost>& Slot() {
    static std::weak_ptr<IEventsUiHost> host;
    return host;
}
}  // namespace

std::shared_ptr<IEventsUiHost> EventsUiHost::Instance() { return Slot().lock(); }

void EventsUiHost::SetInstance(std::weak_ptr<IEventsUiHost> host) { Slot() = std::move(host); }

std::shared_ptr<SubControllerUi> EventsUiHost::Ui() {
    // The local strong reference keeps the host alive until its answer is returned.
    auto host = Instance();
    return host ? host->Ui() : nullptr;
}

std::shared_ptr<IEventsUiTexts> EventsUiHost::Texts() {
    auto host = Instance();
    return host ? host->Texts() : nullptr;
}

}  // namespace events_core
