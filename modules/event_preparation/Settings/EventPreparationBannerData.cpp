/*
 * Turns a banner package's settings asset into an object, checks it for gaps and picks the banner
 * to show. Read fills the fields from the asset's JSON; IsDataValid is a separate step that
 * reports fields left null, so a successful Read alone does not mean the data is complete.
 */
#include "modules/event_preparation/Settings/EventPreparationBannerData.hpp"

#include "modules/core/Screen/ScreenUtils.hpp"

namespace event_preparation {

std::shared_ptr<events_core::PackageTemplate> EventPreparationBannerData::GetBanner() const {
    // The phone banner is also the fallback for tablets, so null comes back only when _bannerPhone
    // is missing.
    if (_bannerTablet && core::ScreenUtils::IsTablet()) return _bannerTablet;
    return _bannerPhone;
}

// A missing _bannerTablet is no error because GetBanner falls back; a missing _bannerPhone is one
// even when a tablet template exists.
bool EventPreparationBannerData::IsDataValid(std::optional<std::string>& error) const {
    ErrorList errors;
    if (!_bannerPhone) errors.Add("banner_phone_null");
    if (!_themesProvider) errors.Add("themes_null");
    if (!_localizationTextFiles) errors.Add("localization_null");
    if (!_soundEngineSettings) errors.Add("sounds_null");
    return errors.Finish(error);
}

base::Result<std::shared_ptr<EventPreparationBannerData>> EventPreparationBannerData::Read(
    qvr::QvrAssetArchive& archive, const qvr::SettingsAsset& asset) {
    if (auto type = CheckAssetType(asset, AssetType); !type) return std::unexpected(type.error());
    SettingsAssetReader reader(archive, asset.name);
    auto result = std::make_shared<EventPreparationBannerData>();
    result->_bannerPhone = reader.Template(asset.data, "_bannerPhone");
    result->_bannerTablet = reader.Template(asset.data, "_bannerTablet");
    result->_localizationTextFiles = reader.SettingsName(asset.data, "_localizationTextFiles");
    result->_themesProvider = reader.Themes(asset.data, "_themesProvider");
    result->_soundEngineSettings = reader.SettingsName(asset.data, "_soundEngineSettings");
    return FinishRead(reader, std::move(result));
}

std::shared_ptr<EventPreparationBannerData> EventPreparationBannerData::FromArchive(qvr::QvrAssetArchive& archive,
                                                                                    const qvr::SettingsAsset& asset) {
    // A failed read becomes null here; callers that need the error must use Read.
    auto result = Read(archive, asset);
    return result ? *result : nullptr;
}

}  // namespace event_preparation
