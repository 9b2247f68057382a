/*
 * Builds the list of event widgets for a result screen. GetWidgets filters the events by state and
 * by the game modes set for their levels mode, finds a widget in the event's Resources package,
 * and adds the package's texts and themes before offering it. A template factory, shared by all
 * instances, can take over the making of widgets; otherwise only a builder name is passed on.
 */
#include "modules/event_preparation/Features/PreparationEventFeatureWinScreenWidgets.hpp"

#include <algorithm>

#include "modules/event_preparation/EventPreparationController.hpp"
#include "modules/events_core/Core/_SubControllers/Packages/PackageAssets.hpp"
#include "modules/events_core/Ui/WinScreenWidget/EventWinScreenWidgetByName.hpp"

namespace event_preparation {

namespace {

// Created on first use and then kept for the life of the program; it stays empty until
// SetTemplateFactory is called.
PreparationEventFeatureWinScreenWidgets::TemplateFactory& Factory() {
    static PreparationEventFeatureWinScreenWidgets::TemplateFactory factory;
    return factory;
}

}  // namespace

void PreparationEventFeatureWinScreenWidgets::SetTemplateFactory(TemplateFactory factory) {
    Factory() = std::move(factory);
}

// A levels mode absent from the map suits no game mode.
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
        // The package entry names a registered builder, which the result screen copies; a test
        // may stand its own widget in.
        std::shared_ptr<events_core::EventWinScreenWidgetBase> widget;
        std::string name;
        // Leaves its result in widget or name. An installed factory decides alone: if it returns
        // null, the packaged builder is not tried.
        const auto templateOf = [&](bool asPromo) {
            const auto entry = ev->Packages().GetWidget(asPromo);
            if (!entry) return false;
            if (const auto& factory = Factory()) {
                widget = factory(*entry, asPromo);
                return widget != nullptr;
            }
            const auto packaged = events_core::PackageTemplate::FromAsset(*entry);
            if (packaged) name = packaged->Builder;
            return packaged != nullptr;
        };
        // The progress widget goes first; the promo one is tried only if the first is not set for
        // this mode or is not found in the package.
        if (!(byDefault && templateOf(false)) && !(promo && templateOf(true))) continue;
        // An event whose texts or themes cannot be added is left out altogether.
        if (!ev->Packages().TryAddLocalizationSettings(events_core::EventPackageType::Resources) ||
            !ev->Packages().TryAddThemesSettings(events_core::EventPackageType::Resources))
            continue;
        // A ready widget travels with its event. Otherwise the first half is null, and the second
        // half carries both the builder name and the event.
        if (widget) pairs.emplace_back(std::move(widget), std::any(ev));
        else
            pairs.emplace_back(nullptr,
                               std::any(events_core::EventWinScreenWidgetByName{std::move(name), std::any(ev)}));
    }
    return pairs;
}

}  // namespace event_preparation
