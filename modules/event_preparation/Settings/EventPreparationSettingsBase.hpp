#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Object.hpp"
#include "base/Result.hpp"
#include "engine/core/Math.hpp"
#include "modules/event_preparation/Balance/EventPreparationBalance.hpp"
#include "modules/events_core/Core/_CommonSubmodules/Themes/CommonEventThemesProviderAssets.hpp"
#include "modules/events_core/Core/_SubControllers/Packages/PackageAssets.hpp"
#include "modules/qvr/AssetArchive/QvrAssetArchive.hpp"

namespace engine {
class Sprite;
}

namespace event_preparation {

// A settings asset of the event's packages that checks itself before use.
class EventPreparationSettingsBase : public virtual base::Object {
public:
    // True with no text, or false with the messages joined by commas.
    [[nodiscard]] virtual bool IsDataValid(std::optional<std::string>& error) const = 0;
};

// An RGBA tint, components from 0 to 1.
struct EventPreparationColor {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const EventPreparationColor&) const = default;
};

// "{0}" and "{1}" of a message replaced by the given texts.
std::string SettingsMessage(std::string_view pattern, const std::string& first, const std::string& second = {});

// Reads the fields of one settings asset's JSON. References to pictures, templates and other
// assets are names of the archive's listing, looked up in that archive only; a name the listing
// lacks reads as absent, so the checks report it. A value of the wrong kind is a parse failure
// naming the asset and the field; the first one is kept and the rest of the read goes on.
class SettingsAssetReader {
public:
    SettingsAssetReader(qvr::QvrAssetArchive& archive, std::string assetName)
        : archive_(archive), assetName_(std::move(assetName)) {}

    qvr::QvrAssetArchive& Archive() { return archive_; }
    const std::optional<std::string>& Failure() const { return failure_; }
    void Fail(const std::string& field, const std::string& what);
    // Fields read next belong to this entry of a list ("_items[2]"); empty for the asset's own.
    void SetEntry(std::string entry) { entry_ = std::move(entry); }

    // Null or absent reads as none.
    std::optional<std::string> Text(const nlohmann::json& object, const char* field);
    bool Bool(const nlohmann::json& object, const char* field);
    std::int32_t Int(const nlohmann::json& object, const char* field, std::int32_t min = INT32_MIN,
                     std::int32_t max = INT32_MAX);
    // [x, y]
    engine::Vector2 Vector(const nlohmann::json& object, const char* field);
    // [r, g, b, a]; absent keeps `fallback`.
    EventPreparationColor Color(const nlohmann::json& object, const char* field, EventPreparationColor fallback = {});
    // A list of JSON values; none when absent or null.
    std::optional<std::vector<nlohmann::json>> List(const nlohmann::json& object, const char* field);

    std::shared_ptr<engine::Sprite> Sprite(const nlohmann::json& object, const char* field);
    std::shared_ptr<events_core::PackageTemplate> Template(const nlohmann::json& value, const std::string& field);
    std::shared_ptr<events_core::PackageTemplate> Template(const nlohmann::json& object, const char* field);
    // The name when the listing holds a settings asset of that name.
    std::optional<std::string> SettingsName(const nlohmann::json& object, const char* field);
    std::shared_ptr<events_core::CommonEventThemesProviderSimpleAssetStrings> Themes(const nlohmann::json& object,
                                                                                     const char* field);
    // The settings asset of that name when it is of type `type`.
    std::shared_ptr<const qvr::SettingsAsset> Asset(const nlohmann::json& object, const char* field,
                                                    std::string_view type);

private:
    std::optional<std::string> Name(const nlohmann::json& value, const std::string& field);

    qvr::QvrAssetArchive& archive_;
    std::string assetName_;
    std::string entry_;
    std::optional<std::string> failure_;
};

// The common end of every asset's load: the asset, or the reader's failure.
template <class T>
base::Result<std::shared_ptr<T>> FinishRead(const SettingsAssetReader& reader, std::shared_ptr<T> asset) {
    if (reader.Failure()) return base::Fail(*reader.Failure());
    return asset;
}

// Checks the asset's type before its fields are read.
base::Result<void> CheckAssetType(const qvr::SettingsAsset& asset, std::string_view type);

}  // namespace event_preparation
