#pragma once

#include <memory>
#include <string>

#include "modules/events_postcard/ui/PostcardScreenDynamicConfigurator.hpp"

namespace qvr {
struct SettingsAsset;
}

namespace events_postcard {

// The templates the event screen builds its pieces from (names of registered builders) and its
// layout values.
struct PostcardEventScreenCreateSettings {
    std::string PostcardStageViewTemplate;
    std::string PostcardLevelViewTemplate;
    std::string ParticleMakerTemplate;
    PostcardEventScreenDynamicConfiguratorSettings DynamicConfiguratorSettings;

    // Our own builders, for a package that names none.
    static PostcardEventScreenCreateSettings Default();
};

// The screen settings of an event's resources package:
//   {"type": "PostcardEventScreenSettingsAsset", "EventScreenSettings": {"PostcardStageViewTemplate":
//    "...", "PostcardLevelViewTemplate": "...", "ParticleMakerTemplate": "...",
//    "DynamicConfiguratorSettings": {"PhoneConstTopOffset": 100, ...}}}
// Missing names and values keep our own; a value of the wrong type makes the asset unreadable.
struct PostcardEventScreenSettingsAsset {
    static constexpr const char* AssetType = "PostcardEventScreenSettingsAsset";
    PostcardEventScreenCreateSettings EventScreenSettings;

    static std::shared_ptr<PostcardEventScreenSettingsAsset> FromAsset(const qvr::SettingsAsset& asset);
};

}  // namespace events_postcard
