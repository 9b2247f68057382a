#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "base/Event.hpp"
#include "modules/events_core/Core/IntegrationInterfaces/IEventTypeController.hpp"
#include "modules/wrappers/ZellApp/IZellAppController.hpp"

namespace events_core {

// Hands every session state to every event type, enabled or not, in their order. may_stop and
// stopped arrive on the native callback thread and are handed on from there: each type's handler
// of them is thread-safe.
class SubControllerSessionProcessor {
public:
    using SubsGetter = std::function<std::vector<std::shared_ptr<IEventTypeController>>()>;

    void Initialize(const std::shared_ptr<wrappers::IZellAppController>& appController, SubsGetter subs) {
        subs_ = std::move(subs);
        if (!appController) return;
        connection_ = appController->SessionStateChanged.Connect([this](wrappers::ZellSessionState state) {
            if (!subs_) return;
            for (const auto& sub : subs_())
                if (sub) sub->OnSessionStateChanged(state);
        });
    }

private:
    SubsGetter subs_;
    base::ScopedConnection connection_;
};

}  // namespace events_core
