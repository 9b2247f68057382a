#pragma once

#include <map>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Object.hpp"
#include "modules/localdatastorage/LocalStorage.hpp"
#include "modules/wrappers/Config/IConfigController.hpp"
#include "modules/wrappers/ZellApp/IZellAppController.hpp"

namespace event_preparation {

// The preparation event's settings, kept as the asset's JSON until the module reads it.
struct EventPreparationSettings {
    nlohmann::json Data = nlohmann::json::object();
};

// What the preparation event asks of the app.
class IEventPreparationAdapter : public virtual base::Object {};

// Levels mode → the game modes (as integers) a widget is shown for.
using WidgetGameModes = std::map<int, std::vector<int>>;

// The arguments of the event's controller, in the order it takes them.
struct EventPreparationControllerInitializationData {
    std::shared_ptr<IEventPreparationAdapter> Adapter;
    std::shared_ptr<wrappers::IZellAppController> AppController;
    std::shared_ptr<wrappers::IConfigController> ConfigController;
    std::shared_ptr<localdatastorage::LocalStorage> LocalStorage;
    EventPreparationSettings Settings;
    // The game modes whose completed levels count towards the event.
    std::vector<int> GameModes;
    WidgetGameModes GameModesForDefaultWidget;
    WidgetGameModes GameModesForPromoWidget;
    bool IsEnabledDefaultValue = true;
};

}  // namespace event_preparation
