/*
 * Tells whether a font set lists a code and collects the codes of the language files. Without font
 * settings the answer is false, and without files the list is empty.
 */
#include "modules/localization/Parts/Providers/LocalizationSettingsChecker.hpp"

#include "modules/localization/LocalizationAnalytics.hpp"

namespace localization {

bool LocalizationSettingsChecker::HasFontForCode(const std::optional<std::string>& code) const {
    if (code && fonts_)
        for (const auto& meta : fonts_->Fonts)
            if (meta && meta->Lists(*code)) return true;
    // Reached for an absent code, absent font settings and a plain miss alike.
    LocalizationAnalytics::SendHandledException(
        "LocalizationSettingsChecker", LocalizationAnalytics::ExceptionReason::invalid_value,
        "LabelFontsControllerSettings", "HasFontForCode " + code.value_or("") + " - false. Need to fix settings");
    return false;
}

// Codes keep the order of the files, and duplicates stay.
std::vector<std::string> LocalizationSettingsChecker::GetLangCodes() const {
    std::vector<std::string> codes;
    if (files_)
        for (const auto& file : files_->Files())
            for (auto& code : file->LanguageCodes()) codes.push_back(std::move(code));
    return codes;
}

}  // namespace localization
