#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "modules/localization/LocalizationController/ILocalizationFileProvider.hpp"

namespace localization {

// English texts held in memory: the one language of a start that runs before the localization's
// own start-up, and of tests. `texts` may be filled directly or from a language file.
class EnglishTextsProvider : public ILocalizationFileProvider {
public:
    std::map<std::string, std::string> texts;

    // Reads a JSON language file into `texts`; a missing or broken file leaves them as they were
    // and answers false, so the keys show and the game stays usable.
    bool LoadJson(const std::filesystem::path& path);

    void Initialize() override {}
    bool IsExist(const std::string& code) const override { return code == "en"; }
    bool IsArabic() const override { return false; }
    std::optional<std::string> GetActualCode() const override { return std::string("en"); }
    std::vector<LocalizationLanguage> GetActualLanguages() const override { return {}; }
    std::vector<std::string> GetActualCodes() const override { return {"en"}; }
    std::optional<std::string> GetDefaultCode() const override { return std::string("en"); }
    std::vector<LocalizationLanguage> GetDefaultLanguages() const override { return {}; }
    const std::map<std::string, std::string>& GetActualLocalization() const override { return texts; }
    std::vector<std::string> GetLanguagesList() const override { return {"en"}; }
    std::vector<std::string> GetLanguagesListUnique() const override { return {"en"}; }
    std::vector<LocalizationLanguage> GetLanguages() const override { return {}; }
    std::vector<LocalizationLanguage> GetLanguagesUnique() const override { return {}; }
    void SetActualLocalization(const std::string&) override {}
    bool UseHindu() const override { return false; }
    bool UseHijriCalendar() const override { return false; }
    std::optional<std::string> GetSeparator(SeparatorType) const override { return std::nullopt; }
    bool TryGetValue(const std::string& key, std::string& value) const override {
        const auto found = texts.find(key);
        if (found == texts.end()) return false;
        value = found->second;
        return true;
    }
};

}  // namespace localization
