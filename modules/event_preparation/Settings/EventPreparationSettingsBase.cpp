/*
 * Turns the JSON of one settings asset into typed values and turns bad input into one error text.
 * A load first runs CheckAssetType, then builds a reader for the asset and pulls each field
 * through it. The field getters share FieldOf, which treats a missing field and a null one alike,
 * and they report a value of the wrong kind through Fail. References to other assets pass through
 * Name before anything is loaded. Getters still return a usable default after a failure, so the
 * caller has to end with FinishRead, which looks at the stored failure.
 */
#include "modules/event_preparation/Settings/EventPreparationSettingsBase.hpp"

#include <cmath>
#include <limits>

#include "engine/core/JsonInteger.hpp"
#include "engine/render/Sprite.hpp"

namespace event_preparation {

// Works in one pass from left to right, and inserted text is not scanned again, so a "{1}" inside
// `first` stays as it is. For example "sprite_{0}_same_{1}_id" with "0" and "2" gives
// "sprite_0_same_2_id".
std::string SettingsMessage(std::string_view pattern, const std::string& first, const std::string& second) {
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern.substr(i, 3) == "{0}") {
            text += first;
            // Stops on the closing brace; the loop's own step then moves past it.
            i += 2;
        } else if (pattern.substr(i, 3) == "{1}") {
            text += second;
            i += 2;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

// Readers take fields from asset.data right after this check, so a failure has to end the load
// before the first field is read.
base::Result<void> CheckAssetType(const qvr::SettingsAsset& asset, std::string_view type) {
    if (asset.type != type) return base::Fail("asset '" + asset.name + "' is not of type " + std::string(type));
    if (!asset.data.is_object()) return base::Fail("asset '" + asset.name + "' is not an object");
    return {};
}

void SettingsAssetReader::Fail(const std::string& field, const std::string& what) {
    // Later failures of the same read are dropped, so the message names the first problem in
    // reading order.
    if (failure_) return;
    // Entry "_items[2]" with field "_id" gives "_items[2]._id". With an empty field the entry
    // stands alone, which is how a bad entry as a whole is reported.
    const auto place = entry_.empty() ? field : field.empty() ? entry_ : entry_ + "." + field;
    failure_ = "asset '" + assetName_ + "' field " + place + ": " + what;
}

namespace {

// The pointer leads into `object` and is valid only while that JSON lives unchanged. A value that
// is not an object has no fields here, so a caller can report a bad entry and still go on reading
// it.
const nlohmann::json* FieldOf(const nlohmann::json& object, const char* field) {
    if (!object.is_object()) return nullptr;
    const auto found = object.find(field);
    if (found == object.end() || found->is_null()) return nullptr;
    return &*found;
}

// Within a float's range, so the conversion keeps the value's size.
bool IsFinite(const nlohmann::json& value) {
    // The kind is tested first because get<double> throws on a value that is not a number.
    if (!value.is_number()) return false;
    const double number = value.get<double>();
    // 1e300 is finite as a double but lies beyond the float maximum of about 3.4e38, so it is
    // refused.
    return std::isfinite(number) && std::fabs(number) <= static_cast<double>(std::numeric_limits<float>::max());
}

}  // namespace

// A wrong kind and an absent field both return none; only the stored failure tells them apart. An
// empty text is returned as an empty text, not as none.
std::optional<std::string> SettingsAssetReader::Text(const nlohmann::json& object, const char* field) {
    const auto* value = FieldOf(object, field);
    if (!value) return std::nullopt;
    if (!value->is_string()) {
        Fail(field, "must be a text");
        return std::nullopt;
    }
    return value->get<std::string>();
}

bool SettingsAssetReader::Bool(const nlohmann::json& object, const char* field) {
    const auto* value = FieldOf(object, field);
    if (!value) return false;
    // Numbers are not taken as flags, so 0 or 1 is a failure here.
    if (!value->is_boolean()) {
        Fail(field, "must be true or false");
        return false;
    }
    return value->get<bool>();
}

std::int32_t SettingsAssetReader::Int(const nlohmann::json& object, const char* field, std::int32_t min,
                                      std::int32_t max) {
    const auto* value = FieldOf(object, field);
    // The range applies to a value that is present; an absent one gives 0 whatever `min` is.
    if (!value) return 0;
    // Compared as JSON, a huge unsigned number wraps to a negative one that may pass the range.
    const auto number = engine::JsonInteger<std::int32_t>(*value, field, min, max);
    if (!number) {
        Fail(field, "must be a whole number from " + std::to_string(min) + " to " + std::to_string(max));
        return 0;
    }
    return *number;
}

engine::Vector2 SettingsAssetReader::Vector(const nlohmann::json& object, const char* field) {
    const auto* value = FieldOf(object, field);
    if (!value) return {};
    // The size is tested before the elements, since indexing a const JSON array past its end is
    // undefined.
    if (!value->is_array() || value->size() != 2 || !IsFinite((*value)[0]) || !IsFinite((*value)[1])) {
        Fail(field, "must be [x, y]");
        return {};
    }
    return {(*value)[0].get<float>(), (*value)[1].get<float>()};
}

// The result is either the four components read or the whole fallback, never a mix of both.
EventPreparationColor SettingsAssetReader::Color(const nlohmann::json& object, const char* field,
                                                 EventPreparationColor fallback) {
    const auto* value = FieldOf(object, field);
    if (!value) return fallback;
    if (!value->is_array() || value->size() != 4) {
        Fail(field, "must be [r, g, b, a]");
        return fallback;
    }
    for (const auto& part : *value)
        if (!IsFinite(part)) {
            Fail(field, "must be [r, g, b, a]");
            return fallback;
        }
    return {(*value)[0].get<float>(), (*value)[1].get<float>(), (*value)[2].get<float>(), (*value)[3].get<float>()};
}

std::optional<std::vector<nlohmann::json>> SettingsAssetReader::List(const nlohmann::json& object, const char* field) {
    const auto* value = FieldOf(object, field);
    if (!value) return std::nullopt;
    if (!value->is_array()) {
        Fail(field, "must be a list");
        return std::nullopt;
    }
    // Copies the elements, so the list does not depend on the asset's JSON. Null elements stay in
    // place, which keeps the caller's indexes equal to the positions in the JSON.
    return value->get<std::vector<nlohmann::json>>();
}

// The gate for references: only a value that is neither null nor a text is a failure. The loads in
// this reader run on names that passed the listing test below.
std::optional<std::string> SettingsAssetReader::Name(const nlohmann::json& value, const std::string& field) {
    if (value.is_null()) return std::nullopt;
    if (!value.is_string()) {
        Fail(field, "must name an asset of the archive");
        return std::nullopt;
    }
    auto name = value.get<std::string>();
    if (name.empty() || !archive_.Contains(name)) return std::nullopt;
    return name;
}

std::shared_ptr<engine::Sprite> SettingsAssetReader::Sprite(const nlohmann::json& object, const char* field) {
    const auto* value = FieldOf(object, field);
    if (!value) return nullptr;
    const auto name = Name(*value, field);
    return name ? archive_.LoadSprite(*name) : nullptr;
}

// Takes the value itself, for callers that already hold an element of a list and have no field to
// look up.
std::shared_ptr<events_core::PackageTemplate> SettingsAssetReader::Template(const nlohmann::json& value,
                                                                            const std::string& field) {
    const auto name = Name(value, field);
    return name ? events_core::PackageAssetLoader<events_core::PackageTemplate>::Named(archive_, *name) : nullptr;
}

std::shared_ptr<events_core::PackageTemplate> SettingsAssetReader::Template(const nlohmann::json& object,
                                                                            const char* field) {
    const auto* value = FieldOf(object, field);
    // The std::string picks the overload that takes the value. A plain `field` would pick this
    // overload again and look for the field inside the value.
    return value ? Template(*value, std::string(field)) : nullptr;
}

std::optional<std::string> SettingsAssetReader::SettingsName(const nlohmann::json& object, const char* field) {
    const auto* value = FieldOf(object, field);
    if (!value) return std::nullopt;
    auto name = Name(*value, field);
    // The kind is tested before the load, so a listed picture or template is turned down without
    // being loaded as settings. The load only proves that the asset can be had; the caller gets
    // the name.
    if (!name || archive_.KindOf(*name) != qvr::AssetKind::Settings || !archive_.LoadSettings(*name))
        return std::nullopt;
    return name;
}

std::shared_ptr<events_core::CommonEventThemesProviderSimpleAssetStrings> SettingsAssetReader::Themes(
    const nlohmann::json& object, const char* field) {
    // Asset has already matched the type, so a settings asset of another type ends here as null.
    const auto asset = Asset(object, field, events_core::CommonEventThemesProviderSimpleAssetStrings::AssetType);
    if (!asset) return nullptr;
    // A theme that does not read is as good as none: the check names it.
    auto themes = events_core::CommonEventThemesProviderSimpleAssetStrings::FromArchive(archive_, *asset);
    return themes ? *themes : nullptr;
}

std::shared_ptr<const qvr::SettingsAsset> SettingsAssetReader::Asset(const nlohmann::json& object, const char* field,
                                                                     std::string_view type) {
    const auto* value = FieldOf(object, field);
    if (!value) return nullptr;
    const auto name = Name(*value, field);
    if (!name) return nullptr;
    auto asset = archive_.LoadSettings(*name);
    // Another type gives null without a failure, so the read goes on and the owner's check has to
    // notice the gap.
    return asset && asset->type == type ? asset : nullptr;
}

}  // namespace event_preparation
