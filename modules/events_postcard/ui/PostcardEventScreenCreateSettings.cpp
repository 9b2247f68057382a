/*
 * Turns the JSON of a screen settings asset into the typed settings the event screen is built
 * from. FromAsset starts from Default() and writes over it only what the JSON names, so a partial
 * asset is enough. Reading is all or nothing: the first value of a wrong kind makes the whole
 * result null, and the values read before it are lost with it.
 */
#include "modules/events_postcard/ui/PostcardEventScreenCreateSettings.hpp"

#include "engine/core/JsonFloat.hpp"
#include "modules/events_postcard/ui/PostcardScreenTemplates.hpp"
#include "modules/qvr/AssetArchive/QvrAssetArchive.hpp"

namespace events_postcard {

// Sets just the template names. The layout values keep the initial values of their own struct, and
// those are what remains for keys the JSON lacks.
PostcardEventScreenCreateSettings PostcardEventScreenCreateSettings::Default() {
    PostcardEventScreenCreateSettings settings;
    settings.PostcardStageViewTemplate = PostcardScreenTemplates::StageView;
    settings.PostcardLevelViewTemplate = PostcardScreenTemplates::LevelView;
    settings.ParticleMakerTemplate = PostcardScreenTemplates::ParticleMaker;
    return settings;
}

std::shared_ptr<PostcardEventScreenSettingsAsset> PostcardEventScreenSettingsAsset::FromAsset(
    const qvr::SettingsAsset& asset) {
    if (asset.type != AssetType || !asset.data.is_object()) return nullptr;
    auto result = std::make_shared<PostcardEventScreenSettingsAsset>();
    auto& settings = result->EventScreenSettings;
    settings = PostcardEventScreenCreateSettings::Default();
    // An asset without this entry is valid and gives the defaults; an entry that is present but
    // not an object gives null.
    const auto it = asset.data.find("EventScreenSettings");
    if (it == asset.data.end()) return result;
    if (!it->is_object()) return nullptr;
    // Each key is paired with a pointer into `result`, so a name is stored as soon as it is read.
    // A later failure drops `result` as a whole, and no half-read settings get out.
    for (auto [key, field] : {std::pair{"PostcardStageViewTemplate", &settings.PostcardStageViewTemplate},
                              std::pair{"PostcardLevelViewTemplate", &settings.PostcardLevelViewTemplate},
                              std::pair{"ParticleMakerTemplate", &settings.ParticleMakerTemplate}}) {
        if (!it->contains(key)) continue;
        if (!(*it)[key].is_string()) return nullptr;
        // An empty name counts as missing and keeps the default template, so a package cannot
        // switch a piece off by naming nothing.
        if (auto name = (*it)[key].get<std::string>(); !name.empty()) *field = std::move(name);
    }
    if (const auto layout = it->find("DynamicConfiguratorSettings"); layout != it->end()) {
        if (!layout->is_object()) return nullptr;
        auto& s = settings.DynamicConfiguratorSettings;
        // A layout value needs a row here to be read: a key without one is ignored silently. Given
        // only {"PhoneConstButton": 80}, the loop writes 80 to that field and skips the other
        // rows.
        const std::pair<const char*, float*> fields[] = {
            {"PhoneConstTopOffset", &s.PhoneConstTopOffset},
            {"PhoneConstCardHeader", &s.PhoneConstCardHeader},
            {"PhoneConstPaginator", &s.PhoneConstPaginator},
            {"PhoneConstButton", &s.PhoneConstButton},
            {"PhoneDynamicTopSpacePercent", &s.PhoneDynamicTopSpacePercent},
            {"PhoneDynamicMiddleSpaceMax", &s.PhoneDynamicMiddleSpaceMax},
            {"PhoneDynamicBottomSpacePercent", &s.PhoneDynamicBottomSpacePercent},
            {"PhoneDynamicBottomShiftPercent", &s.PhoneDynamicBottomShiftPercent},
            {"PhoneConstCardXOffset", &s.PhoneConstCardXOffset},
            {"TabletConstTopOffset", &s.TabletConstTopOffset},
            {"TabletConstTimer", &s.TabletConstTimer},
            {"TabletConstCardHeader", &s.TabletConstCardHeader},
            {"TabletConstPaginator", &s.TabletConstPaginator},
            {"TabletConstButton", &s.TabletConstButton},
            {"TabletConstTimerOffset", &s.TabletConstTimerOffset},
            {"TabletConstPaginatorSpace", &s.TabletConstPaginatorSpace},
            {"TabletDynamicTopSpacePercent", &s.TabletDynamicTopSpacePercent},
            {"TabletDynamicMiddleSpacePercent", &s.TabletDynamicMiddleSpacePercent},
            {"TabletDynamicBottomSpacePercent", &s.TabletDynamicBottomSpacePercent},
            {"TabletCardPercent", &s.TabletCardPercent},
            {"TabletLConstTimerOffset", &s.TabletLConstTimerOffset},
            {"TabletLConstPaginatorSpace", &s.TabletLConstPaginatorSpace},
            {"TabletLDynamicTopSpacePercent", &s.TabletLDynamicTopSpacePercent},
            {"TabletLDynamicMiddleSpacePercent", &s.TabletLDynamicMiddleSpacePercent},
            {"TabletLDynamicBottomSpacePercent", &s.TabletLDynamicBottomSpacePercent},
            {"TabletLCardPercent", &s.TabletLCardPercent},
            {"DefaultAvatarBadgeOffset", &s.DefaultAvatarBadgeOffset},
            {"PhoneAvatarBadgeSmallPhoneOffset", &s.PhoneAvatarBadgeSmallPhoneOffset},
        };
        for (const auto& [key, field] : fields) {
            if (!layout->contains(key)) continue;
            // Past float's range a number would read as infinity.
            const auto value = engine::JsonFloat((*layout)[key], key);
            if (!value) return nullptr;
            *field = *value;
        }
    }
    return result;
}

}  // namespace events_postcard
