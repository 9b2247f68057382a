/*
 * Builds the settings from JSON and answers the endpoint and window-template queries made on them.
 * LoadShipped reads and parses the file and hands the document to FromJson, which checks the shape
 * of the four parts before it fills them in. The first bad value ends the reading with an error
 * that names it, and no asset is returned. After loading, the scene part holds template names
 * only; its look-ups go to a processor that has to be linked with SetProcessor first.
 */
#include "modules/events_core/Core/Settings/EventCoreSettingsAsset.hpp"

#include "engine/core/Application.hpp"
#include "engine/core/ContentFile.hpp"
#include "engine/core/JsonInteger.hpp"

namespace events_core {

std::string EventCoreSettingsNetworkAsset::ConfigUrl() const {
    // The choice goes through the virtual Target(), not the _target field, so the develop and
    // stage addresses are reached only through a class that overrides Target().
    switch (Target()) {
        case EventsCoreTarget::Stage: return _configUrlStage;
        case EventsCoreTarget::Develop: return _configUrlDevelop;
        default: return _configUrlRelease;
    }
}

std::string EventCoreSettingsNetworkAsset::CdnUrl() const {
    switch (Target()) {
        case EventsCoreTarget::Stage: return _cdnUrlStage;
        case EventsCoreTarget::Develop: return _cdnUrlDevelop;
        default: return _cdnUrlRelease;
    }
}

ui::WindowTemplate EventCoreSettingsSceneAsset::GetViewController(base::TypeKey type, bool isTablet) const {
    // The processor is held weakly, so it may be unlinked or already destroyed; both give an empty
    // template. The locked pointer keeps it alive until the call returns.
    const auto processor = _processor.lock();
    return processor ? processor->GetViewController(type, isTablet) : ui::WindowTemplate{};
}

ui::WindowTemplate EventCoreSettingsSceneAsset::GetTemplate(base::TypeKey type, bool isTablet) const {
    const auto processor = _processor.lock();
    return processor ? processor->GetTemplate(type, isTablet) : ui::WindowTemplate{};
}

ui::WindowTemplate EventCoreSettingsSceneAsset::GetView(base::TypeKey type, bool isTablet,
                                                        ui::ZellScreenOrientation orientation) const {
    const auto processor = _processor.lock();
    return processor ? processor->GetView(type, isTablet, orientation) : ui::WindowTemplate{};
}

// Nothing replaces the framework's own templates.
bool EventCoreSettingsSceneAsset::ReplaceTemplate(base::TypeKey, const ui::WindowTemplate&, bool) { return false; }
bool EventCoreSettingsSceneAsset::ReplaceViewController(base::TypeKey, const ui::WindowTemplate&, bool) {
    return false;
}
bool EventCoreSettingsSceneAsset::ReplaceView(base::TypeKey, const ui::WindowTemplate&, bool) { return false; }
// The three list queries answer empty whatever the asset registered; the registered lists are read
// through VcsPhone() and VcsTablet().
std::vector<ui::WindowTemplate> EventCoreSettingsSceneAsset::GetAllVc(bool) const { return {}; }
std::vector<ui::WindowTemplate> EventCoreSettingsSceneAsset::GetAllView(bool) const { return {}; }
std::vector<ui::WindowTemplate> EventCoreSettingsSceneAsset::GetAllTemplates(bool) const { return {}; }

namespace {

// Reads one optional value. A missing key is a success that leaves out untouched, so the field's
// initializer serves as the default. A key that is present with null counts as a wrong type and
// fails.
template <class T>
base::Status Take(const nlohmann::json& object, const char* key, T& out, const std::string& where) {
    const auto found = object.find(key);
    if (found == object.end()) return {};
    bool ok = false;
    if constexpr (std::is_same_v<T, bool>) ok = found->is_boolean();
    // Read as a signed 64-bit number, a huge unsigned one would wrap into range.
    else if constexpr (std::is_same_v<T, int>) ok = engine::JsonInteger<int>(*found, key).has_value();
    else ok = found->is_string();
    if (!ok) return base::Fail("EventCoreSettingsAsset: " + where + "." + key + " has the wrong type");
    // Reached only once the type is confirmed, so get does not throw over a mismatch.
    out = found->get<T>();
    return {};
}

// Fills network field by field, so a failure can leave it half filled; FromJson then drops the
// whole asset.
base::Status ReadNetwork(const nlohmann::json& json, EventCoreSettingsNetworkAsset& network) {
    // Zero is Release, which is what a missing _target gives.
    int target = 0;
    if (auto s = Take(json, "_target", target, "_network"); !s) return s;
    // Checked before the cast so that the enum holds one of its three named values: 2 becomes
    // Stage, 3 is refused.
    if (target < 0 || target > 2) return base::Fail("EventCoreSettingsAsset: _network._target is out of range");
    network._target = static_cast<EventsCoreTarget>(target);
    // The pairs carry pointers to the fields, so Take writes straight into network. The sign check
    // runs after it on whatever the field then holds: a missing _timeoutConfig stays 15 and
    // passes, while 0 or -5 is refused.
    for (auto [key, field] : {std::pair{"_timeoutConfig", &network._timeoutConfig},
                              std::pair{"_timeoutPackage", &network._timeoutPackage}}) {
        if (auto s = Take(json, key, *field, "_network"); !s) return s;
        if (*field <= 0)
            return base::Fail(std::string("EventCoreSettingsAsset: _network.") + key + " must be positive");
    }
    for (auto [key, field] :
         {std::pair{"_configUrlRelease", &network._configUrlRelease},
          std::pair{"_cdnUrlRelease", &network._cdnUrlRelease},
          std::pair{"_configUrlDevelop", &network._configUrlDevelop},
          std::pair{"_cdnUrlDevelop", &network._cdnUrlDevelop}, std::pair{"_configUrlStage", &network._configUrlStage},
          std::pair{"_cdnUrlStage", &network._cdnUrlStage}})
        if (auto s = Take(json, key, *field, "_network"); !s) return s;
    return {};
}

}  // namespace

base::Result<EventCoreSettingsAsset> EventCoreSettingsAsset::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) return base::Fail("EventCoreSettingsAsset: the asset is not a JSON object");
    EventCoreSettingsAsset asset;
    // The whole document is kept, including keys that nothing below reads.
    asset.Data = json;
    // All four parts are checked up front because the code below calls find on them as objects. A
    // part set to null is refused here, not treated as left out.
    for (const char* part : {"_network", "_scene", "_ui", "_avatars"}) {
        const auto found = json.find(part);
        if (found != json.end() && !found->is_object())
            return base::Fail(std::string("EventCoreSettingsAsset: ") + part + " is not an object");
    }
    if (const auto network = json.find("_network"); network != json.end()) {
        asset._network = std::make_shared<EventCoreSettingsNetworkAsset>();
        if (auto s = ReadNetwork(*network, *asset._network); !s) return std::unexpected(s.error());
    }
    if (const auto scene = json.find("_scene"); scene != json.end()) {
        asset._scene = std::make_shared<EventCoreSettingsSceneAsset>();
        // Only the names are collected; _vcsPhone and _vcsTablet stay empty at this point. Order
        // and duplicates are kept as listed, and a missing list leaves its names empty.
        for (auto [key, field] : {std::pair{"_vcsPhone", &asset._scene->_vcsPhoneNames},
                                  std::pair{"_vcsTablet", &asset._scene->_vcsTabletNames}}) {
            const auto list = scene->find(key);
            if (list == scene->end()) continue;
            if (!list->is_array())
                return base::Fail(std::string("EventCoreSettingsAsset: _scene.") + key + " is not a list");
            for (const auto& name : *list) {
                if (!name.is_string())
                    return base::Fail(std::string("EventCoreSettingsAsset: _scene.") + key + " holds a non-text entry");
                field->push_back(name.get<std::string>());
            }
        }
    }
    if (const auto ui = json.find("_ui"); ui != json.end()) {
        // Filled as a local and attached only after all four values were read.
        auto part = std::make_shared<EventCoreSettingsUiAsset>();
        if (auto s = Take(*ui, "_isOverrideSorting", part->_isOverrideSorting, "_ui"); !s)
            return std::unexpected(s.error());
        if (auto s = Take(*ui, "_sortingIndex", part->_sortingIndex, "_ui"); !s) return std::unexpected(s.error());
        if (auto s = Take(*ui, "_isOverrideParticlesSortingLayer", part->_isOverrideParticlesSortingLayer, "_ui"); !s)
            return std::unexpected(s.error());
        if (auto s = Take(*ui, "_particlesSortingLayer", part->_particlesSortingLayer, "_ui"); !s)
            return std::unexpected(s.error());
        asset._ui = std::move(part);
    }
    // Only the presence of the key matters here; its content stays in Data.
    if (json.contains("_avatars")) asset._avatars = std::make_shared<EventCoreSettingsAvatarsAsset>();
    return asset;
}

base::Result<EventCoreSettingsAsset> EventCoreSettingsAsset::LoadShipped() {
    const auto text = engine::ContentFile::ReadText(
        engine::Application::ContentPath() / "settings" / std::string(FileName), engine::ContentFile::kSettingsBytes);
    if (!text) return std::unexpected(text.error());
    // With exceptions turned off, malformed text comes back as a discarded value, which has to be
    // tested before the document is used.
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded()) return base::Fail("EventCoreSettingsAsset: the asset is not valid JSON");
    return FromJson(json);
}

}  // namespace events_core
