#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modules/localization/Parts/Fonts/LabelFonts.hpp"
#include "modules/localization/Parts/LanguageFiles/LocalizationFiles.hpp"

namespace localization {

// Refuses languages that no font set serves.
class LocalizationSettingsChecker {
public:
    LocalizationSettingsChecker(std::shared_ptr<const ILocalizationFiles> files,
                                std::shared_ptr<const LabelFontsControllerSettings> fonts)
        : files_(std::move(files)), fonts_(std::move(fonts)) {}

    // False, and reported, when no font set lists the code.
    bool HasFontForCode(const std::optional<std::string>& code) const;
    std::vector<std::string> GetLangCodes() const;
    void CheckLocalizationFilesSettings() const {}
    void CheckFontsSettings() const {}

private:
    std::shared_ptr<const ILocalizationFiles> files_;
    std::shared_ptr<const LabelFontsControllerSettings> fonts_;
};

}  // namespace localization
