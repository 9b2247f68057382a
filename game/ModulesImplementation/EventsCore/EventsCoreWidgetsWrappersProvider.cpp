/*
 * Wraps the result-screen widgets the live events offer for a game mode and appends them to the
 * caller's list. Priorities come from configs registered by event type and are read while
 * providing, so a later registration does not reach wrappers already made.
 */
#include "game/ModulesImplementation/EventsCore/EventsCoreWidgetsWrappersProvider.hpp"

#include "game/UI/Windows/WinScreen/Widgets/EventsCoreWinScreenWidgetWrapper.hpp"

namespace game {

void EventsCoreWidgetsWrappersProvider::RegisterWidgetsConfig(
    CoreEventType type, std::shared_ptr<const EventsCoreFeatureWidgetsConfig> config) {
    // A null config is stored too: HasWidgetsConfig then answers true, yet the lookup below treats
    // it as absent.
    if (!_configs)
        _configs = std::make_unique<std::map<CoreEventType, std::shared_ptr<const EventsCoreFeatureWidgetsConfig>>>();
    (*_configs)[type] = std::move(config);
}

void EventsCoreWidgetsWrappersProvider::ProvideWidgetsWrappers(GameMode gameMode, WinScreenWidgetWrappers& targetList) {
    if (!_ui) return;
    const auto widgets = _ui->GetWinScreenWidgets(static_cast<int>(gameMode));
    if (!widgets) return;
    for (const auto& pair : *widgets) {
        std::int32_t priority = LowestPriority;
        // An unknown type id, an unregistered type or a null config keeps LowestPriority, and the
        // card is still added.
        if (const auto type = CoreEventTypeUtils::FromId(pair.EventTypeId); type && _configs) {
            if (const auto found = _configs->find(*type); found != _configs->end() && found->second)
                priority = found->second->WidgetsPriority;
        }
        targetList.push_back(std::make_shared<EventsCoreWinScreenWidgetWrapper>(
            uielements::ElementTemplate<events_core::EventWinScreenWidgetBase>{pair.WidgetTemplate}, pair.Data,
            priority));
    }
}

}  // namespace game
