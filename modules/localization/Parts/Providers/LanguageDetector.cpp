#include "modules/localization/Parts/Providers/LanguageDetector.hpp"

#include <cstdlib>

#include "base/Exceptions.hpp"
#include "modules/localization/Parts/LanguageFiles/LocalizationFiles.hpp"

namespace localization {

std::vector<Language> EnvironmentPreferredLanguages::Parse(const std::string& list) {
    std::vector<Language> languages;
    for (std::string item : Split(list, ':')) {
        if (const auto at = item.find_first_of(".@"); at != std::string::npos) item.resize(at);
        if (item.empty() || item == "C" || item == "POSIX") continue;
        const auto parts = Split(item, '_');
        Language language;
        language.Code = parts[0];
        if (parts.size() > 1 && !parts[1].empty()) language.Country = parts[1];
        languages.push_back(std::move(language));
    }
    return languages;
}

std::vector<Language> EnvironmentPreferredLanguages::GetDevicePreferredLanguages() {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) {
            auto parsed = Parse(value);
            if (!parsed.empty()) return parsed;
        }
    return {};
}

LanguageDetector::LanguageDetector(std::shared_ptr<IDevicePreferredLanguages> utils) : utils_(std::move(utils)) {
    if (!utils_) throw base::ArgumentNullException("utils");
}

std::vector<std::string> LanguageDetector::GetLocalizationCodes() {
    std::vector<std::string> codes;
    for (const Language& language : utils_->GetDevicePreferredLanguages()) {
        const std::string code = language.Code.value_or("");
        if (language.Script && !language.Script->empty()) codes.push_back(code + "_" + *language.Script);
        if (language.Country && !language.Country->empty()) codes.push_back(code + "_" + *language.Country);
        codes.push_back(code);
    }
    return codes;
}

std::vector<LocalizationLanguage> LanguageDetector::GetLanguages() {
    std::vector<LocalizationLanguage> languages;
    for (const Language& language : utils_->GetDevicePreferredLanguages()) languages.emplace_back(language);
    return languages;
}

}  // namespace localization
