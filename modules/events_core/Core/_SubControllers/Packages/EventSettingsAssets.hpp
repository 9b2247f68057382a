#pragma once

#include <memory>
#include <string>

#include "modules/localization/Parts/LanguageFiles/LocalizationFiles.hpp"
#include "modules/qvr/AssetArchive/QvrAssetArchive.hpp"
#include "modules/soundengine/Settings/ISoundEngineSettings.hpp"
#include "modules/ui/Implementation/SceneSettings/UiSceneSettingsBase.hpp"

namespace events_core {

// The settings files every event type's resource package carries in the same form. Each reader
// returns null when the file is not what it should be, so the event goes without it.
namespace EventSettingsAssets {

// A string field of a JSON object; empty when absent, not a string, or `data` is no object.
std::string Text(const nlohmann::json& data, const char* key);
// A boolean field of a JSON object; false when absent or not a boolean.
bool Flag(const nlohmann::json& data, const char* key);

// "Files": a list of {"LanguageCode", "Texts": {key: text}, "IsArabic", "IsDefault"}, and the
// "UseHindu" and "UseHijriCalendar" flags. One bad file or text refuses the whole asset.
std::shared_ptr<localization::LocalizationTextFiles> LocalizationFiles(const qvr::SettingsAsset& asset);
std::shared_ptr<soundengine::SoundEngineSettingsAsset> SoundSettings(const qvr::SettingsAsset& asset);
std::shared_ptr<ui::UiSceneSettings> UiSceneSettings(const qvr::SettingsAsset& asset);

}  // namespace EventSettingsAssets

}  // namespace events_core
