#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "modules/event_preparation/Settings/EventPreparationSettingsBase.hpp"

namespace event_preparation {

// The banner package's asset "EventPreparationBannerData". Templates are "Template" assets of the
// archive; the texts and sounds are settings assets of the archive, kept by name.
//   {"type": "EventPreparationBannerData", "_bannerPhone": "<template>", "_bannerTablet": "<template>",
//    "_localizationTextFiles": "<asset>", "_themesProvider": "<CommonEventThemesProviderSimpleAssetStrings asset>",
//    "_soundEngineSettings": "<asset>"}
class EventPreparationBannerData final : public EventPreparationSettingsBase {
public:
    static constexpr std::string_view AssetType = "EventPreparationBannerData";
    static constexpr std::string_view AssetName = "EventPreparationBannerData";

    std::shared_ptr<events_core::PackageTemplate> _bannerPhone;
    std::shared_ptr<events_core::PackageTemplate> _bannerTablet;
    std::optional<std::string> _localizationTextFiles;
    std::shared_ptr<events_core::CommonEventThemesProviderSimpleAssetStrings> _themesProvider;
    std::optional<std::string> _soundEngineSettings;

    // The tablet template on a tablet when there is one, else the phone template.
    std::shared_ptr<events_core::PackageTemplate> GetBanner() const;

    [[nodiscard]] bool IsDataValid(std::optional<std::string>& error) const override;

    static base::Result<std::shared_ptr<EventPreparationBannerData>> Read(qvr::QvrAssetArchive& archive,
                                                                          const qvr::SettingsAsset& asset);
    static std::shared_ptr<EventPreparationBannerData> FromArchive(qvr::QvrAssetArchive& archive,
                                                                   const qvr::SettingsAsset& asset);
};

}  // namespace event_preparation
