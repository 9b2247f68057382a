/*
 * Reads the live events' config from JSON text or a file into typed parts, and turns each show
 * list into the map the preparation module takes. The helpers throw ConfigError with the path of
 * the wrong value, and FromJson turns that into a failed result, so no caller sees a half-read
 * config. Sections are optional: an absent or null one leaves its part unset, and a set part is
 * what makes the facade build that event type. The widget maps are built later, at their first
 * use.
 */
#include "game/ModulesImplementation/EventsCore/EventsCoreFeatureConfig.hpp"

#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/ContentFile.hpp"

namespace game {

namespace {

using nlohmann::json;

// On a repeated levels mode try_emplace keeps the first entry: two items for mode 3 leave only the
// first one's game modes. FromJson refuses such lists, so this matters for lists filled in code.
event_preparation::WidgetGameModes BuildWidgetGameModes(const std::vector<WidgetShowSettingsItem>& items) {
    event_preparation::WidgetGameModes map;
    for (const auto& item : items) {
        std::vector<int> modes;
        modes.reserve(item.GameModes.size());
        for (GameMode mode : item.GameModes) modes.push_back(static_cast<int>(mode));
        map.try_emplace(item.LevelsMode, std::move(modes));
    }
    return map;
}

// Thrown inside the reader only; turned into the failed result at its end.
struct ConfigError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A missing key and an explicit null both give a null pointer, so "postcards": null leaves the
// event type out while "postcards": {} turns it on with empty settings. The pointer leads into the
// given object and must not outlive it.
const json* Member(const json& object, const char* key, const std::string& where) {
    if (!object.is_object()) throw ConfigError(where + " is not an object");
    const auto found = object.find(key);
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

// Floating-point numbers are refused even when whole, so 3.0 fails where 3 passes. The unsigned
// check has to come before the signed read: 18446744073709551615 read as signed would be -1 and
// pass the range test.
int ReadInt(const json& value, const std::string& where) {
    if (!value.is_number_integer()) throw ConfigError(where + " is not an integer");
    // Read as signed, a huge unsigned number would wrap into range.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX))
        throw ConfigError(where + " is out of range");
    const auto number = value.get<std::int64_t>();
    if (number < INT32_MIN || number > INT32_MAX) throw ConfigError(where + " is out of range");
    return static_cast<int>(number);
}

// A missing list means no modes, not an error. The check is a plain range from Default to
// CoreMapsSimple, so a mode added after CoreMapsSimple is refused until the upper bound moves with
// it.
std::vector<GameMode> ReadGameModes(const json* value, const std::string& where) {
    std::vector<GameMode> modes;
    if (!value) return modes;
    if (!value->is_array()) throw ConfigError(where + " is not an array");
    for (const json& entry : *value) {
        const int mode = ReadInt(entry, where);
        if (mode < static_cast<int>(GameMode::Default) || mode > static_cast<int>(GameMode::CoreMapsSimple))
            throw ConfigError(where + " holds the unknown game mode " + std::to_string(mode));
        modes.push_back(static_cast<GameMode>(mode));
    }
    return modes;
}

// The duplicate check covers one list only: the same levels mode may stand in both the widget list
// and the promo list. An entry without gameModes is accepted with no modes, but one without
// levelsMode fails the config.
std::vector<WidgetShowSettingsItem> ReadShowList(const json* value, const std::string& where) {
    std::vector<WidgetShowSettingsItem> items;
    if (!value) return items;
    if (!value->is_array()) throw ConfigError(where + " is not an array");
    std::set<int> seen;
    for (const json& entry : *value) {
        WidgetShowSettingsItem item;
        const json* levelsMode = Member(entry, "levelsMode", where);
        if (!levelsMode) throw ConfigError(where + " has an entry without levelsMode");
        item.LevelsMode = ReadInt(*levelsMode, where + ".levelsMode");
        // The module keys its widgets by levels mode: a second entry would silently lose one.
        if (!seen.insert(item.LevelsMode).second)
            throw ConfigError(where + " lists the levels mode " + std::to_string(item.LevelsMode) + " twice");
        item.GameModes = ReadGameModes(Member(entry, "gameModes", where), where + ".gameModes");
        items.push_back(std::move(item));
    }
    return items;
}

// Missing settings become an empty object, not a JSON null, so the modules get an object either
// way.
json ReadSettings(const json& object, const std::string& where) {
    const json* settings = Member(object, "settings", where);
    if (!settings) return json::object();
    if (!settings->is_object()) throw ConfigError(where + ".settings is not an object");
    return *settings;
}

}  // namespace

// The map is built at the first call and kept, so changes made to WidgetShowSettings afterwards
// are not seen. The reference points into this object's cache. The promo variant below works the
// same way with its own cache.
const event_preparation::WidgetGameModes& EventsCoreFeatureWidgetsConfig::WidgetsShowSettings() const {
    if (!widgetsCache_) widgetsCache_ = BuildWidgetGameModes(WidgetShowSettings);
    return *widgetsCache_;
}

const event_preparation::WidgetGameModes& EventsCoreFeatureWidgetsConfig::PromoWidgetsShowSettings() const {
    if (!promoWidgetsCache_) promoWidgetsCache_ = BuildWidgetGameModes(PromoWidgetShowSettings);
    return *promoWidgetsCache_;
}

// Parsing and reading have separate try blocks, since the reader's own errors already start with
// "events config". Unknown keys are ignored, and {} gives a valid config without event types. The
// first error ends the reading and the partly filled config is dropped.
base::Result<std::shared_ptr<EventsCoreFeatureConfig>> EventsCoreFeatureConfig::FromJson(std::string_view text) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& e) { return base::Fail(std::string("events config: ") + e.what()); }
    try {
        auto config = std::make_shared<EventsCoreFeatureConfig>();
        const std::string top = "events config";
        if (const json* core = Member(root, "eventCoreSettings", top)) {
            if (!core->is_object()) throw ConfigError(top + ".eventCoreSettings is not an object");
            // Read into its parts: the framework refuses to start on settings it cannot see.
            auto settings = events_core::EventCoreSettingsAsset::FromJson(*core);
            if (!settings) throw ConfigError(top + ".eventCoreSettings: " + settings.error().message);
            config->EventCoreSettings = std::move(*settings);
        }
        if (const json* banners = Member(root, "bannersContainerTemplate", top)) {
            if (!banners->is_string()) throw ConfigError(top + ".bannersContainerTemplate is not a text");
            config->BannersContainerTemplate = banners->get<std::string>();
        }
        if (const json* preparation = Member(root, "preparation", top)) {
            // The path grows with the depth, so a bad value names its place, as in "events
            // config.preparation.widgets.widgetsPriority is not an integer".
            const std::string where = top + ".preparation";
            auto sub = std::make_shared<EventPreparationFeatureConfig>();
            sub->Settings.Data = ReadSettings(*preparation, where);
            sub->GameModesAffectingProgress = ReadGameModes(Member(*preparation, "gameModesAffectingProgress", where),
                                                            where + ".gameModesAffectingProgress");
            if (const json* widgets = Member(*preparation, "widgets", where)) {
                const std::string w = where + ".widgets";
                // Without this key WidgetsPriority keeps the value the struct starts with.
                if (const json* priority = Member(*widgets, "widgetsPriority", w))
                    sub->Widgets.WidgetsPriority = ReadInt(*priority, w + ".widgetsPriority");
                sub->Widgets.WidgetShowSettings =
                    ReadShowList(Member(*widgets, "widgetShowSettings", w), w + ".widgetShowSettings");
                sub->Widgets.PromoWidgetShowSettings =
                    ReadShowList(Member(*widgets, "promoWidgetShowSettings", w), w + ".promoWidgetShowSettings");
            }
            // Assigned only after the whole section has been read.
            config->Preparation = std::move(sub);
        }
        if (const json* postcards = Member(root, "postcards", top)) {
            auto sub = std::make_shared<PostcardsFeatureConfig>();
            sub->Settings.Data = ReadSettings(*postcards, top + ".postcards");
            config->Postcards = std::move(sub);
        }
        if (const json* maps = Member(root, "mapsSimple", top)) {
            auto sub = std::make_shared<MapsSimpleFeatureConfig>();
            sub->Settings.Data = ReadSettings(*maps, top + ".mapsSimple");
            config->MapsSimple = std::move(sub);
        }
        return config;
    } catch (const ConfigError& e) { return base::Fail(e.what()); } catch (const json::exception& e) {
        return base::Fail(std::string("events config: ") + e.what());
    }
}

base::Result<std::shared_ptr<EventsCoreFeatureConfig>> EventsCoreFeatureConfig::Load(
    const std::filesystem::path& path) {
    auto text = engine::ContentFile::ReadText(path, engine::ContentFile::kSettingsBytes);
    // A read error gets the prefix here; errors from FromJson already carry it and pass through
    // unchanged.
    if (!text) return base::Fail("events config: " + text.error().message);
    return FromJson(*text);
}

}  // namespace game
