#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <memory>

#include "game/ModulesImplementation/EventsCore/CoreEventType.hpp"
#include "game/ModulesImplementation/EventsCore/EventsCoreFeatureConfig.hpp"
#include "game/WidgetProvider/IWidgetWrappersProvider.hpp"
#include "modules/events_core/EventsPublicApi.hpp"

namespace game {

// The running events' result-screen cards, each placed by its event type's widgets priority.
class EventsCoreWidgetsWrappersProvider final : public IWidgetWrappersProvider {
public:
    // The place of a card whose event type has no widgets config.
    static constexpr std::int32_t LowestPriority = std::numeric_limits<std::int32_t>::min();

    explicit EventsCoreWidgetsWrappersProvider(std::shared_ptr<events_core::EventsPublicApiUi> ui)
        : _ui(std::move(ui)) {}

    // A later registration for the same type replaces the earlier one.
    void RegisterWidgetsConfig(CoreEventType type, std::shared_ptr<const EventsCoreFeatureWidgetsConfig> config);
    bool HasWidgetsConfig(CoreEventType type) const { return _configs && _configs->contains(type); }

    void ProvideWidgetsWrappers(GameMode gameMode, WinScreenWidgetWrappers& targetList) override;

private:
    std::shared_ptr<events_core::EventsPublicApiUi> _ui;
    // Made on the first registration.
    std::unique_ptr<std::map<CoreEventType, std::shared_ptr<const EventsCoreFeatureWidgetsConfig>>> _configs;
};

}  // namespace game
