/*
 * Gives the device's preferred languages in two forms, as code strings and as lower-cased
 * LocalizationLanguage values. Each call asks the device utilities again and keeps their order.
 */
#include "modules/localization/Parts/Providers/LanguageDetector.hpp"

#include "base/Exceptions.hpp"
#include "modules/localization/Parts/LanguageFiles/LocalizationFiles.hpp"

namespace localization {

LanguageDetector::LanguageDetector(std::shared_ptr<wrappers::IZellUtils> utils) : utils_(std::move(utils)) {
    if (!utils_) throw base::ArgumentNullException("utils");
}

std::vector<std::string> LanguageDetector::GetLocalizationCodes() {
    std::vector<std::string> codes;
    for (const Language& language : utils_->GetDevicePreferredLanguages()) {
        const std::string code = language.Code.value_or("");
        // The more specific forms come first: code "zh", script "Hant" and country "TW" give
        // "zh_Hant", "zh_TW", "zh".
        if (language.Script && !language.Script->empty()) codes.push_back(code + "_" + *language.Script);
        if (language.Country && !language.Country->empty()) codes.push_back(code + "_" + *language.Country);
        // Added without a check, so a language without a code still yields an empty string.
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
