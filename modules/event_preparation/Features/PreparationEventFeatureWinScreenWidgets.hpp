#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "modules/events_core/Core/IntegrationInterfaces/IEventTypeController.hpp"
#include "modules/qvr/AssetArchive/QvrAssetArchive.hpp"

namespace event_preparation {

class EventPreparationController;
// Levels mode → the game modes (as integers) a widget is shown for.
using WidgetGameModes = std::map<int, std::vector<int>>;

// The widget a result screen offers for each running event: the progress widget, or the promo
// widget where only that one is set for the game mode.
class PreparationEventFeatureWinScreenWidgets final : public events_core::IEventTypeFeatureWinScreenWidgets {
public:
    // Makes a widget template of a package's widget entry (the event screens register it); none
    // when the entry names nothing it knows.
    using TemplateFactory = std::function<std::shared_ptr<events_core::EventWinScreenWidgetBase>(
        const qvr::SettingsAsset& entry, bool promo)>;

    PreparationEventFeatureWinScreenWidgets(EventPreparationController& controller, WidgetGameModes defaultWidget,
                                            WidgetGameModes promoWidget)
        : _controller(controller),
          _gameModesForDefaultWidget(std::move(defaultWidget)),
          _gameModesForPromoWidget(std::move(promoWidget)) {}

    std::vector<WinScreenWidgetPair> GetWidgets(int currentGameMode) override;
    const WidgetGameModes& GameModesForDefaultWidget() const { return _gameModesForDefaultWidget; }
    const WidgetGameModes& GameModesForPromoWidget() const { return _gameModesForPromoWidget; }
    static bool IsSuitableGameMode(const WidgetGameModes& map, int mode, int levelsMode);

    static void SetTemplateFactory(TemplateFactory factory);

private:
    EventPreparationController& _controller;
    WidgetGameModes _gameModesForDefaultWidget;
    WidgetGameModes _gameModesForPromoWidget;
};

}  // namespace event_preparation
