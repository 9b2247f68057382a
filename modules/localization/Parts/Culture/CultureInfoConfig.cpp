/*
 * Reads number separators per language from a JSON settings asset and looks them up by language
 * code. Parsing builds the whole configuration inside base::Try, so a broken file becomes a failed
 * result and not a half-filled object. Absent and null members stay unset, and the lookup steps
 * over them.
 */
#include "modules/localization/Parts/Culture/CultureInfoConfig.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/JsonInteger.hpp"
#include "modules/localization/Extensions/SettingsFile.hpp"

namespace localization {

// Codes "de" and "at" give "de,at"; without codes the text is empty. Changes to languageCodes
// after the first call do not show here, as the joined text is kept.
const std::string& CultureInfoData::languageCode() const {
    if (!joined_) {
        std::string text;
        if (languageCodes)
            for (std::size_t i = 0; i < languageCodes->size(); ++i) text += (i ? "," : "") + (*languageCodes)[i];
        joined_ = std::move(text);
    }
    return *joined_;
}

base::Result<CultureInfoConfig> CultureInfoConfig::FromJson(std::string_view json) {
    return base::Try([&] {
        const nlohmann::json root = nlohmann::json::parse(json);
        CultureInfoConfig config;
        // contains() comes first because operator[] on a const JSON object requires the key to
        // exist.
        if (!root.contains("CulturesInfo") || root["CulturesInfo"].is_null()) return config;
        config.CulturesInfo.emplace();
        for (const auto& entry : root.at("CulturesInfo")) {
            CultureInfoData data;
            if (entry.contains("languageCodes") && !entry["languageCodes"].is_null())
                data.languageCodes = entry["languageCodes"].get<std::vector<std::string>>();
            if (entry.contains("separators") && !entry["separators"].is_null()) {
                data.separators.emplace();
                for (const auto& s : entry["separators"]) {
                    SeparatorInfo info;
                    // A missing type counts as 0, the group separator. The cast does not check the
                    // range, so an unknown number is stored and simply matches no request for a
                    // known type.
                    info.type = static_cast<SeparatorType>(
                        engine::ValueOrThrow(engine::JsonMemberIntegerOr<std::int32_t>(s, "type", 0)));
                    if (s.contains("separator") && s["separator"].is_string())
                        info.separator = s["separator"].get<std::string>();
                    data.separators->push_back(std::move(info));
                }
            }
            config.CulturesInfo->push_back(std::move(data));
        }
        return config;
    });
}

base::Result<CultureInfoConfig> CultureInfoConfig::Load(const std::filesystem::path& path) {
    auto text = ReadSettingsFile(path);
    if (!text) return std::unexpected(text.error());
    return FromJson(*text);
}

std::optional<std::string> CultureInfoConfig::GetSeparator(SeparatorType type,
                                                           const std::optional<std::string>& code) const {
    if (!CulturesInfo) return std::nullopt;
    for (const CultureInfoData& entry : *CulturesInfo) {
        if (!entry.languageCodes || entry.languageCodes->empty()) continue;
        if (!code ||
            std::find(entry.languageCodes->begin(), entry.languageCodes->end(), *code) == entry.languageCodes->end())
            continue;
        if (!entry.separators) continue;
        // An entry without the wanted type does not end the search: if the first entry for "de"
        // has only type 0, a request for type 1 goes on to the next entry listing "de". A matching
        // type does end it, even when its separator is unset.
        for (const SeparatorInfo& info : *entry.separators)
            if (info.type == type) return info.separator;
    }
    return std::nullopt;
}

}  // namespace localization
