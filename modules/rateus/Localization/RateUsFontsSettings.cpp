/*
 * Reads the list of font sets from JSON, either from text already in memory or from a settings
 * file that is read first and then passed to the same parser. Parsing stops at the first malformed
 * entry, so a caller gets a complete list or an error, not a partial one.
 */
#include "modules/rateus/Localization/RateUsFontsSettings.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/ContentFile.hpp"

namespace rateus {

void RateUsFontsSettings::AddPrefixToLinks() {
    // Not idempotent: "abc" becomes "u6_abc", and a second call would make it "u6_u6_abc", so call
    // it once per loaded settings.
    for (auto& font : _fonts) font.QgasLink = "u6_" + font.QgasLink;
}

base::Result<RateUsFontsSettings> RateUsFontsSettings::Parse(std::string_view text) {
    // With exceptions switched off, bad JSON comes back as a discarded value, which the next check
    // turns into an error.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return base::Fail("RateUsFontsSettings: not a JSON object");
    std::vector<RateUsLabelFontFileMeta> fonts;
    // A missing "Fonts" key is accepted and gives settings with no font sets.
    if (json.contains("Fonts")) {
        const auto& list = json["Fonts"];
        if (!list.is_array()) return base::Fail("RateUsFontsSettings: \"Fonts\" is not a list");
        for (const auto& entry : list) {
            if (!entry.is_object() || !entry.contains("QgasLink") || !entry["QgasLink"].is_string())
                return base::Fail("RateUsFontsSettings: an entry has no \"QgasLink\" text");
            RateUsLabelFontFileMeta meta;
            meta.QgasLink = entry["QgasLink"].get<std::string>();
            // "Languages" is optional; without it the set is kept with an empty code list.
            if (entry.contains("Languages")) {
                if (!entry["Languages"].is_array())
                    return base::Fail("RateUsFontsSettings: \"Languages\" is not a list");
                for (const auto& code : entry["Languages"]) {
                    if (!code.is_string()) return base::Fail("RateUsFontsSettings: a language code is not a text");
                    meta.Languages.push_back(code.get<std::string>());
                }
            }
            fonts.push_back(std::move(meta));
        }
    }
    return RateUsFontsSettings(std::move(fonts));
}

base::Result<RateUsFontsSettings> RateUsFontsSettings::Load(const std::filesystem::path& path) {
    auto text = engine::ContentFile::ReadText(path, engine::ContentFile::kSettingsBytes);
    if (!text) return base::Fail(std::move(text.error().message));
    auto parsed = Parse(*text);
    if (!parsed) return base::Fail(path.string() + ": " + parsed.error().message);
    return parsed;
}

}  // namespace rateus
