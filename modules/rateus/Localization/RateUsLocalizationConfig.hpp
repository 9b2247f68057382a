/*
 * Declares the parsed language table, the adapter that presents it as a plain file source, and the
 * provider and controller that serve texts from it. A config is read first, its files are copied
 * into the adapter, and the provider is built on that adapter together with a language detector
 * and culture data. The text files are shared by pointer along this chain, not duplicated. The
 * provider's base class does the language switching and calls back into OnActualCodeSet, while the
 * provider adds the lists, flags and lookups of the interface.
 */
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Result.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"
#include "modules/localization/Parts/Culture/CultureInfoConfig.hpp"
#include "modules/localization/Parts/LanguageFiles/LocalizationFiles.hpp"
#include "modules/localization/Parts/Providers/LanguageDetector.hpp"
#include "modules/localization/Parts/Providers/LocalizationTextFileProviderBase.hpp"

namespace rateus {

// The language table of the downloaded "rate_us_loc" archive, its settings entry of this type:
//   {"type":"RateUsLocalizationConfig","_useHindu":false,"_useHijriCalendar":false,
//    "FilesList":[{"Languages":[{"Code":"de","Country":"de"}],"LanguageCode":"de",
//                  "Text":{"LocalizationList":[{"Key":..,"Value":..}]},"IsArabic":false,"IsDefault":false}]}
// It comes from the network: anything but this form is refused with the reason.
class RateUsLocalizationConfig {
public:
    // Used both to find the settings entry in a downloaded archive and to write it, so changing it
    // makes archives packed earlier unreadable.
    static constexpr std::string_view TypeName = "RateUsLocalizationConfig";
    // Upper limit on "FilesList", inclusive; FromJson refuses a longer list before parsing its
    // entries.
    static constexpr std::size_t MaxFiles = 256;

    bool _useHindu = false;
    bool _useHijriCalendar = false;
    // In the order of the JSON list. FromJson adds only files that parsed, so it puts no null
    // pointers here.
    std::vector<std::shared_ptr<localization::LocalizationTextFile>> FilesList;

    bool UseHindu() const { return _useHindu; }
    bool UseHijriCalendar() const { return _useHijriCalendar; }
    // Builds a new vector of interface pointers on each call, since a vector of derived pointers
    // does not convert by itself. The files stay shared with the config.
    std::vector<std::shared_ptr<localization::ILocalizationFile>> Files() const {
        return {FilesList.begin(), FilesList.end()};
    }

    [[nodiscard]] static base::Result<std::shared_ptr<RateUsLocalizationConfig>> FromJson(const nlohmann::json& json);
    // The language archive holding `config` (a JSON object; its "type" is set here) as its one
    // settings entry "RateUsLocalizationConfig.json", gzip-compressed, the same bytes on every run.
    [[nodiscard]] static base::Result<std::vector<std::uint8_t>> PackArchive(const std::string& packageName,
                                                                             const nlohmann::ordered_json& config);
};

// Takes a snapshot of a config in the form the provider expects. It shares ownership of the files
// and copies the two flags, so the config may be released once this is built, and files added to
// the config later do not appear here.
class RateUsLocalizationTextFiles final : public localization::ILocalizationFiles {
public:
    explicit RateUsLocalizationTextFiles(const RateUsLocalizationConfig& config)
        : files_(config.Files()), useHindu_(config.UseHindu()), useHijri_(config.UseHijriCalendar()) {}
    std::vector<std::shared_ptr<localization::ILocalizationFile>> Files() const override { return files_; }
    bool UseHindu() const override { return useHindu_; }
    bool UseHijriCalendar() const override { return useHijri_; }

private:
    std::vector<std::shared_ptr<localization::ILocalizationFile>> files_;
    bool useHindu_, useHijri_;
};

// The module's own language files: the first device code that resolves to one, else the default.
class RateUsLocalizationTextFileProvider final : public localization::ILocalizationFileProvider,
                                                 public localization::LocalizationTextFileProviderBase {
public:
    RateUsLocalizationTextFileProvider(std::shared_ptr<localization::ILanguageDetector> detector,
                                       std::shared_ptr<localization::ILocalizationFiles> files,
                                       std::shared_ptr<localization::CultureInfoConfig> cultureInfo);

    // Needed once after construction, before the actual code or texts are asked for.
    void Initialize() override;
    bool IsExist(const std::string& lanCode) const override;
    // False while no language data is active, so callers need no separate check.
    bool IsArabic() const override { return actualData_ && actualData_->IsArabic; }
    std::optional<std::string> GetActualCode() const override { return actualCode_; }
    std::vector<localization::LocalizationLanguage> GetActualLanguages() const override { return actualLanguages_; }
    std::vector<std::string> GetActualCodes() const override { return actualCodes_; }
    std::optional<std::string> GetDefaultCode() const override { return defaultCode_; }
    std::vector<localization::LocalizationLanguage> GetDefaultLanguages() const override { return defaultLanguages_; }
    // The reference belongs to the active language data; copy the map if it has to survive a
    // language switch.
    const std::map<std::string, std::string>& GetActualLocalization() const override;
    std::vector<std::string> GetLanguagesList() const override;
    std::vector<std::string> GetLanguagesListUnique() const override;
    std::vector<localization::LocalizationLanguage> GetLanguages() const override;
    std::vector<localization::LocalizationLanguage> GetLanguagesUnique() const override;
    // Leaves the switch to the base class and returns nothing; to learn whether a code is
    // available, ask IsExist first.
    void SetActualLocalization(const std::string& code) override { TryUpdateLanguageCode(code); }
    // Both calendar and digit flags come from the file source, not from the active language, and
    // are false without a source.
    bool UseHindu() const override { return files_ && files_->UseHindu(); }
    bool UseHijriCalendar() const override { return files_ && files_->UseHijriCalendar(); }
    std::optional<std::string> GetSeparator(localization::SeparatorType separator) const override;
    // Joins the interface's lookup to the one inherited from the base, which bears another name.
    [[nodiscard]] bool TryGetValue(const std::string& key, std::string& value) const override {
        return TryGetValueByKey(key, value);
    }

protected:
    // Keeps the codes of the file just chosen. One file can serve several codes, so this list may
    // hold more than the single actual code.
    void OnActualCodeSet(localization::ILocalizationFile& file) override { actualCodes_ = file.LanguageCodes(); }

private:
    // May be null; Initialize then works without device codes.
    std::shared_ptr<localization::ILanguageDetector> detector_;
    // May be null; GetSeparator then returns no value.
    std::shared_ptr<localization::CultureInfoConfig> cultureInfo_;
    std::vector<std::string> actualCodes_;
};

// The module's texts; never the process's global controller.
class RateUsLocalizationController final : public localization::LocalizationControllerBase {
public:
    using localization::LocalizationControllerBase::LocalizationControllerBase;
};

}  // namespace rateus
