/*
 * Supplies the ids under which ticket values are sent. The settings asset is read, parsed and
 * checked as a whole, and a failure at any step falls back to the complete built-in set, so ids
 * from the two sources never mix.
 */
#include "modules/wrappers/Zendesk/ZendeskCustomFields.hpp"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Application.hpp"
#include "engine/core/ContentFile.hpp"
#include "engine/core/Debug.hpp"

namespace wrappers {

base::Result<ZendeskCustomFields> ZendeskCustomFields::Parse(std::string_view json, std::string_view assetName) {
    // With exceptions turned off, malformed text gives a discarded value, which the next check
    // reports as an error.
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    const std::string name(assetName);
    if (root.is_discarded() || !root.is_object()) return base::Fail(name + ": not a JSON object");
    ZendeskCustomFields fields;
    // Pairs each JSON key with the member it fills. Entries are checked in this order, so the
    // error names the first bad one.
    const std::pair<const char*, std::string*> entries[] = {
        {"AbGroupsKey", &fields.AbGroupsKey},           {"QuidKey", &fields.QuidKey},
        {"GameplayLanguage", &fields.GameplayLanguage}, {"InstallDate", &fields.InstallDate},
        {"FreeStorageBytes", &fields.FreeStorageBytes}, {"TournamentKey", &fields.TournamentKey},
    };
    for (const auto& [key, target] : entries) {
        const auto found = root.find(key);
        if (found == root.end()) return base::Fail(name + ": \"" + key + "\" is missing");
        if (!found->is_string()) return base::Fail(name + ": \"" + key + "\" is not a text");
        const auto& text = found->get_ref<const std::string&>();
        // The desk names its fields by number; anything else would attach the value nowhere.
        if (text.empty() || text.size() > 20 ||
            !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return base::Fail(name + ": \"" + key + "\" is not a decimal field id");
        *target = text;
    }
    return fields;
}

base::Result<ZendeskCustomFields> ZendeskCustomFields::Load(const std::filesystem::path& file) {
    auto text = engine::ContentFile::ReadText(file, engine::ContentFile::kSettingsBytes);
    if (!text) return std::unexpected(text.error());
    return Parse(*text, file.filename().string());
}

ZendeskCustomFields ZendeskCustomFields::BuiltIn() {
    // Filled by position: the order must match the member declarations in the struct.
    return {"360021857311", "360021857331", "360021857351", "360021857371", "360021857391", "360021857411"};
}

const ZendeskCustomFields& ZendeskCustomFields::Shipped() {
    // A function-local static is initialized once, even with concurrent first calls. A fallback
    // therefore also lasts until the process ends.
    static const ZendeskCustomFields fields = [] {
        auto loaded = Load(engine::Application::ContentPath() / "settings" / std::string(AssetName));
        if (loaded) return *loaded;
        engine::Debug::LogError("[zendesk] " + loaded.error().message);
        return BuiltIn();
    }();
    return fields;
}

}  // namespace wrappers
