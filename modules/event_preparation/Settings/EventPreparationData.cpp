/*
 * Builds the main settings object of an event from its JSON asset and answers which window
 * template fits a device and orientation. Read collects scene views, tutorial pages, finish
 * contents and flags through one reader, and loads the field settings from a second asset of the
 * same archive. IsDataValid then looks for gaps in the finished object, descending into the field
 * settings, which in turn check their items.
 */
#include "modules/event_preparation/Settings/EventPreparationData.hpp"

namespace event_preparation {

std::shared_ptr<events_core::PackageTemplate> EventPreparationSceneSettings::GetView(
    std::string_view viewClass, bool isTablet, ui::ZellScreenOrientation orientation) const {
    // Only the list of the asked device class is searched: a tablet request without a match gives
    // null and does not fall back to the phone views. The order of the list matters, as the first
    // match wins, but a matching view without a template is passed over and the search goes on.
    for (const auto& view : isTablet ? Tablet : Phone)
        if (view.ViewClass == viewClass && ui::SharesFlag(view.Orientation, orientation) && view.Template)
            return view.Template;
    return nullptr;
}

bool EventPreparationData::IsDataValid(std::optional<std::string>& error) const {
    ErrorList errors;
    // One view is mandatory: the screen view for phones in portrait. Other view classes, landscape
    // and the whole tablet list are not checked, so GetView can still return null for those after
    // a successful validation.
    if (!_sceneSettings) errors.Add("scene_settings_null");
    else if (!_sceneSettings->GetView(ScreenViewClass, false, ui::ZellScreenOrientation::Portrait))
        errors.Add("event_screen_null");
    // An absent list is an error while an empty one passes. Null pages are reported by position,
    // so a gap in the second page gives "tutorial_page_1_null".
    if (!_tutorialPages) {
        errors.Add("tutorial_pages_null");
    } else {
        for (std::size_t i = 0; i < _tutorialPages->size(); ++i)
            if (!(*_tutorialPages)[i]) errors.Add(SettingsMessage("tutorial_page_{0}_null", std::to_string(i)));
    }
    if (!_finishWinContent) errors.Add("finish_win_null");
    if (!_finishLoseContent) errors.Add("finish_lose_null");
    if (!_fieldSettings) {
        errors.Add("field_settings_null");
    } else {
        std::optional<std::string> nested;
        // The field settings' own messages are added to this list, so one call reports problems
        // from both levels.
        if (!_fieldSettings->IsDataValid(nested)) errors.Add(nested.value_or(""));
    }
    if (!_localizationTextFiles) errors.Add("localization_null");
    if (!_themesProvider) errors.Add("themes_null");
    if (!_soundEngineSettings) errors.Add("sounds_null");
    return errors.Finish(error);
}

namespace {

std::shared_ptr<EventPreparationSceneSettings> ReadSceneSettings(SettingsAssetReader& reader,
                                                                 const nlohmann::json& asset) {
    const auto found = asset.find("_sceneSettings");
    // An absent or null value is left for IsDataValid to report; a value of another kind is a read
    // failure.
    if (found == asset.end() || found->is_null()) return nullptr;
    if (!found->is_object()) {
        reader.Fail("_sceneSettings", "must be an object");
        return nullptr;
    }
    auto scene = std::make_shared<EventPreparationSceneSettings>();
    const auto readViews = [&](const char* device, std::vector<EventPreparationSceneSettings::View>& views) {
        const auto list = reader.List(*found, device);
        if (!list) return;
        for (const auto& json : *list) {
            if (!json.is_object()) {
                // A malformed entry is recorded and skipped, so the entries after it are still
                // read.
                reader.Fail(std::string("_sceneSettings.") + device, "entries must be objects");
                continue;
            }
            EventPreparationSceneSettings::View view;
            view.ViewClass = reader.Text(json, "view").value_or("");
            // Without the key a view gets 3, the top of the accepted range, with both low bits
            // set. It therefore overlaps a request for 1 as well as one for 2.
            const auto orientation = json.contains("orientation") ? reader.Int(json, "orientation", 0, 3) : 3;
            view.Orientation = static_cast<ui::ZellScreenOrientation>(orientation);
            view.Template = reader.Template(json, "template");
            views.push_back(std::move(view));
        }
    };
    readViews("phone", scene->Phone);
    readViews("tablet", scene->Tablet);
    return scene;
}

}  // namespace

base::Result<std::shared_ptr<EventPreparationData>> EventPreparationData::Read(qvr::QvrAssetArchive& archive,
                                                                               const qvr::SettingsAsset& asset) {
    if (auto type = CheckAssetType(asset, AssetType); !type) return std::unexpected(type.error());
    SettingsAssetReader reader(archive, asset.name);
    auto result = std::make_shared<EventPreparationData>();
    result->_sceneSettings = ReadSceneSettings(reader, asset.data);
    if (auto pages = reader.List(asset.data, "_tutorialPages")) {
        // Creating the list before the loop keeps an empty JSON list distinct from an absent one,
        // which IsDataValid treats differently.
        result->_tutorialPages.emplace();
        for (std::size_t i = 0; i < pages->size(); ++i)
            result->_tutorialPages->push_back(
                reader.Template((*pages)[i], "_tutorialPages[" + std::to_string(i) + "]"));
    }
    result->_finishWinContent = reader.Template(asset.data, "_finishWinContent");
    result->_finishLoseContent = reader.Template(asset.data, "_finishLoseContent");
    if (auto field = reader.Asset(asset.data, "_fieldSettings", EventPreparationFieldSettings::AssetType)) {
        auto read = EventPreparationFieldSettings::Read(archive, *field);
        // An error in the nested asset ends the read at once and is returned as it is, without
        // anything this reader has recorded so far.
        if (!read) return std::unexpected(read.error());
        result->_fieldSettings = *read;
    }
    result->_localizationTextFiles = reader.SettingsName(asset.data, "_localizationTextFiles");
    result->_themesProvider = reader.Themes(asset.data, "_themesProvider");
    result->_soundEngineSettings = reader.SettingsName(asset.data, "_soundEngineSettings");
    result->_needCustomActionSheet = reader.Bool(asset.data, "_needCustomActionSheet");
    result->_isNewAnimations = reader.Bool(asset.data, "_isNewAnimations");
    result->_hasAvatarsSupport = reader.Bool(asset.data, "_hasAvatarsSupport");
    return FinishRead(reader, std::move(result));
}

std::shared_ptr<EventPreparationData> EventPreparationData::FromArchive(qvr::QvrAssetArchive& archive,
                                                                        const qvr::SettingsAsset& asset) {
    auto result = Read(archive, asset);
    return result ? *result : nullptr;
}

}  // namespace event_preparation
