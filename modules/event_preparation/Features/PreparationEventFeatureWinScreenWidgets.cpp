#include "modules/event_preparation/Features/PreparationEventFeatureWinScreenWidgets.hpp"

#include <algorithm>

#include "modules/event_preparation/EventPreparationController.hpp"

namespace event_preparation {

namespace {

PreparationEventFeatureWinScreenWidgets::TemplateFactory& Factory() {
    static PreparationEventFeatureWinScreenWidgets::TemplateFactory factory;
    return factory;
}

}  // namespace

void PreparationEventFeatureWinScreenWidgets::SetTemplateFactory(TemplateFactory factory) {
    Factory() = std::move(factory);
}

bool PreparationEventFeatureWinScreenWidgets::IsSuitableGameMode(const WidgetGameModes& map, int mode, int levelsMode) {
    const auto found = map.find(levelsMode);
    return found != map.end() && std::find(found->second.begin(), found->second.end(), mode) != found->second.end();
}

std::vector<PreparationEventFeatureWinScreenWidgets::WinScreenWidgetPair>
PreparationEventFeatureWinScreenWidgets::GetWidgets(int currentGameMode) {
    std::vector<WinScreenWidgetPair> pairs;
    for (const auto& ev : std::vector<std::shared_ptr<PreparationEvent>>(_controller.Events())) {
        if (!ev->CanShowWidget()) continue;
        const int levelsMode = ev->Packages().Data().Balance().levelsMode;
        const bool byDefault = IsSuitableGameMode(_gameModesForDefaultWidget, currentGameMode, levelsMode);
        const bool promo = IsSuitableGameMode(_gameModesForPromoWidget, currentGameMode, levelsMode);
        if (!byDefault && !promo) continue;
        std::shared_ptr<events_core::EventWinScreenWidgetBase> widget;
        const auto& factory = Factory();
        if (byDefault && factory)
            if (const auto entry = ev->Packages().GetWidget(false)) widget = factory(*entry, false);
        if (!widget && promo && factory)
            if (const auto entry = ev->Packages().GetWidget(true)) widget = factory(*entry, true);
        if (!widget) continue;
        if (!ev->Packages().TryAddLocalizationSettings(events_core::EventPackageType::Resources) ||
            !ev->Packages().TryAddThemesSettings(events_core::EventPackageType::Resources))
            continue;
        pairs.emplace_back(std::move(widget), std::any(ev));
    }
    return pairs;
}

}  // namespace event_preparation
