#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modules/event_preparation/Settings/EventPreparationFieldSettings.hpp"
#include "modules/event_preparation/Settings/EventPreparationSettingsBase.hpp"
#include "modules/ui/ZellUI/WindowContracts.hpp"

namespace event_preparation {

// The event's window templates: each view names its class, the orientations it serves and its
// "Template" asset, per device class.
//   {"phone": [{"view": "EventPreparationScreenView", "orientation": 1, "template": "<template>"}],
//    "tablet": [...]}
struct EventPreparationSceneSettings {
    struct View {
        std::string ViewClass;
        ui::ZellScreenOrientation Orientation = ui::ZellScreenOrientation::Everything;
        std::shared_ptr<events_core::PackageTemplate> Template;
    };
    std::vector<View> Phone;
    std::vector<View> Tablet;

    // The first view of the class serving the orientation whose template is there; null when none.
    std::shared_ptr<events_core::PackageTemplate> GetView(std::string_view viewClass, bool isTablet,
                                                          ui::ZellScreenOrientation orientation) const;
};

// The resources package's asset "EventPreparationData".
//   {"type": "EventPreparationData", "_sceneSettings": {...}, "_tutorialPages": ["<template>", ...],
//    "_finishWinContent": "<template>", "_finishLoseContent": "<template>",
//    "_fieldSettings": "<EventPreparationFieldSettings asset>", "_localizationTextFiles": "<asset>",
//    "_themesProvider": "<asset>", "_soundEngineSettings": "<asset>", "_needCustomActionSheet": false,
//    "_isNewAnimations": false, "_hasAvatarsSupport": false}
class EventPreparationData final : public EventPreparationSettingsBase {
public:
    static constexpr std::string_view AssetType = "EventPreparationData";
    static constexpr std::string_view AssetName = "EventPreparationData";
    static constexpr std::string_view ScreenViewClass = "EventPreparationScreenView";

    std::shared_ptr<EventPreparationSceneSettings> _sceneSettings;
    // A page whose template is not there reads as absent.
    std::optional<std::vector<std::shared_ptr<events_core::PackageTemplate>>> _tutorialPages;
    std::shared_ptr<events_core::PackageTemplate> _finishWinContent;
    std::shared_ptr<events_core::PackageTemplate> _finishLoseContent;
    std::shared_ptr<EventPreparationFieldSettings> _fieldSettings;
    std::optional<std::string> _localizationTextFiles;
    std::shared_ptr<events_core::CommonEventThemesProviderSimpleAssetStrings> _themesProvider;
    std::optional<std::string> _soundEngineSettings;
    bool _needCustomActionSheet = false;
    bool _isNewAnimations = false;
    bool _hasAvatarsSupport = false;

    [[nodiscard]] bool IsDataValid(std::optional<std::string>& error) const override;

    static base::Result<std::shared_ptr<EventPreparationData>> Read(qvr::QvrAssetArchive& archive,
                                                                    const qvr::SettingsAsset& asset);
    static std::shared_ptr<EventPreparationData> FromArchive(qvr::QvrAssetArchive& archive,
                                                             const qvr::SettingsAsset& asset);
};

}  // namespace event_preparation
