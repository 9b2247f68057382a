#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "base/Object.hpp"
#include "modules/localdatastorage/LocalStorage.hpp"
#include "modules/wrappers/Config/IConfigController.hpp"
#include "modules/wrappers/ZellApp/IZellAppController.hpp"

namespace events_postcard {

// The postcard event's settings, kept as the asset's JSON until the module reads it.
struct PostcardSettingsAsset {
    nlohmann::json Data = nlohmann::json::object();
};

struct PostcardControllerInitializationData {
    PostcardSettingsAsset Settings;
    std::shared_ptr<wrappers::IConfigController> ConfigController;
    std::shared_ptr<wrappers::IZellAppController> AppController;
    std::shared_ptr<localdatastorage::LocalStorage> LocalStorage;
    // The default of the module's remote switch.
    bool IsEnabledByDefault = true;
    // The module's own animation and level preview; none plays the postcard without them.
    std::shared_ptr<base::Object> PostcardAnimation;
    std::shared_ptr<base::Object> LevelPreviewController;
};

}  // namespace events_postcard
