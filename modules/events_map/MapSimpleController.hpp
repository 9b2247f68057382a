#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "modules/localdatastorage/LocalStorage.hpp"
#include "modules/wrappers/Config/IConfigController.hpp"
#include "modules/wrappers/ZellApp/IZellAppController.hpp"

namespace events_map {

// The map event's settings, kept as the asset's JSON until the module reads it.
struct MapSimpleSettingsAsset {
    nlohmann::json Data = nlohmann::json::object();
};

struct MapSimpleControllerInitializationData {
    MapSimpleSettingsAsset Settings;
    std::shared_ptr<wrappers::IConfigController> ConfigController;
    std::shared_ptr<wrappers::IZellAppController> AppController;
    std::shared_ptr<localdatastorage::LocalStorage> LocalStorage;
    // The default of the module's remote switch.
    bool IsEnabledByDefault = true;
};

}  // namespace events_map
