/*
 * Turns a device's languages or a requested code into one loaded language file and answers key
 * lookups from it. The shared base holds the file list, the default and actual codes and the
 * loaded data, and both concrete providers forward their public calls to its protected helpers.
 * Where they differ, the base goes through two virtual hooks: one is asked about fonts, the other
 * is handed a file so that the main provider can copy its codes. The main provider starts from a
 * language detector, while an additional one is started with a code chosen elsewhere.
 */
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modules/localization/LocalizationController/ILocalizationFileProvider.hpp"
#include "modules/localization/Parts/Culture/CultureInfoConfig.hpp"
#include "modules/localization/Parts/LanguageFiles/LocalizationFiles.hpp"

namespace localization {

struct LocalizationFileExtensions {
    static constexpr char Delimiter = ',';
    static bool EqualsCode(const ILocalizationFile& file, const std::string& code);
    static bool EqualsStartOfCode(const ILocalizationFile& file, const std::string& code);
    static bool EqualsCode(const std::string& codes, const std::string& code);
};

// Matches device languages against the languages each file declares, at five levels.
class LocalizationFileSelector {
public:
    using FilePtr = std::shared_ptr<ILocalizationFile>;
    // The array has five slots, as many as the levels 0 to 4 that MatchLevel reports, so a change
    // in the number of levels has to change this size too.
    static std::array<FilePtr, 5> SelectPreferredFiles(const LocalizationLanguage& deviceLanguage,
                                                       const std::vector<FilePtr>& files);
    static FilePtr SelectPreferredFile(const LocalizationLanguage& deviceLanguage, const std::vector<FilePtr>& files);
    // The closest level (0-4) at which `fileLanguage` matches, or -1.
    static int MatchLevel(const LocalizationLanguage& fileLanguage, const LocalizationLanguage& deviceLanguage);
};

class LocalizationTextFileProviderBase {
public:
    // Shares ownership of the file list. The inline methods test files_ for null before they use
    // it, so a provider without a list behaves like one with no languages.
    explicit LocalizationTextFileProviderBase(std::shared_ptr<ILocalizationFiles> files);
    virtual ~LocalizationTextFileProviderBase() = default;

    // Lower-cased, split at space, "-" and "_"; the first two pieces run together.
    static std::string FormatLangCode(const std::string& code, std::vector<std::string>& parts);
    // For callers that need only the joined code: the pieces go into a local vector and are
    // dropped on return.
    static std::string FormatLangCode(const std::string& code) {
        std::vector<std::string> parts;
        return FormatLangCode(code, parts);
    }

protected:
    // The base accepts any code, nullopt included, so a provider that does not override this turns
    // no language down for want of a font.
    virtual bool HasFontForCode(const std::optional<std::string>&) { return true; }
    virtual void OnActualCodeSet(ILocalizationFile&) {}

    std::optional<std::string> ParseLanguageCode(const std::string& langCode) const;
    std::optional<std::string> FixCode(const std::string& code) const;
    void ConfigureDefaultCode();
    void ParseLanguageCodes(const std::vector<std::string>& preferredCodes);
    [[nodiscard]] bool TrySetCode(const std::optional<std::string>& code);
    void ParseLanguages(const std::vector<LocalizationLanguage>& languages);
    [[nodiscard]] bool TrySetLanguages(const std::vector<LocalizationLanguage>& deviceLanguages);
    [[nodiscard]] bool TrySetLanguage(const std::shared_ptr<ILocalizationFile>& file);
    void SetActualLanguage(ILocalizationFile& file, LocalizationData data);
    // Returns nothing, so a caller that needs to know which language was taken has to read the
    // actual code afterwards. The controller tests ask for an unknown "fr" and find the default
    // "en" there.
    void TryUpdateLanguageCode(const std::string& code);
    [[nodiscard]] bool TryGetValueByKey(const std::string& key, std::string& value) const;

    // Returns a copy of the list, empty when there is no file object, so callers can loop without
    // a null check. The copied pointers keep the files alive as long as the copy lives.
    std::vector<std::shared_ptr<ILocalizationFile>> FileList() const {
        return files_ ? files_->Files() : std::vector<std::shared_ptr<ILocalizationFile>>{};
    }

    std::shared_ptr<ILocalizationFiles> files_;
    // nullopt stands for "no code" and can so be told apart from an empty string.
    std::optional<std::string> actualCode_, defaultCode_;
    std::string actualFileCode_;
    std::vector<LocalizationLanguage> actualLanguages_, defaultLanguages_;
    // Empty as long as no language is loaded, which is why IsArabic tests it before reading the
    // flag.
    std::optional<LocalizationData> actualData_;
    bool initialized_ = false;
};

// Naming the classes is enough here, because shared_ptr can hold an incomplete type; code that
// uses their members has to include their own headers.
class ILanguageDetector;
class LocalizationSettingsChecker;

// The game's main language-file provider.
class LocalizationTextFileProvider : public ILocalizationFileProvider, public LocalizationTextFileProviderBase {
public:
    // The controller tests pass null for the checker and, in some cases, for the culture data, so
    // code that uses either has to cope with null.
    LocalizationTextFileProvider(std::shared_ptr<ILanguageDetector> detector, std::shared_ptr<ILocalizationFiles> files,
                                 std::shared_ptr<const CultureInfoConfig> cultureInfo,
                                 std::shared_ptr<LocalizationSettingsChecker> checker);

    void Initialize() override;
    bool IsExist(const std::string& lanCode) const override;
    // The flag comes from the loaded data and not from the language code, so the answer is false
    // before anything is loaded.
    bool IsArabic() const override { return actualData_ && actualData_->IsArabic; }
    std::optional<std::string> GetActualCode() const override { return actualCode_; }
    std::vector<LocalizationLanguage> GetActualLanguages() const override { return actualLanguages_; }
    std::vector<std::string> GetActualCodes() const override { return actualCodes_; }
    std::optional<std::string> GetDefaultCode() const override { return defaultCode_; }
    std::vector<LocalizationLanguage> GetDefaultLanguages() const override { return defaultLanguages_; }
    // Handed out by reference, unlike the getters around it, so a caller that needs the table
    // beyond a change of language should copy it.
    const std::map<std::string, std::string>& GetActualLocalization() const override;
    std::vector<std::string> GetLanguagesList() const override;
    std::vector<std::string> GetLanguagesListUnique() const override;
    std::vector<LocalizationLanguage> GetLanguages() const override;
    std::vector<LocalizationLanguage> GetLanguagesUnique() const override;
    void SetActualLocalization(const std::string& code) override { TryUpdateLanguageCode(code); }
    bool UseHindu() const override { return files_ && files_->UseHindu(); }
    bool UseHijriCalendar() const override { return files_ && files_->UseHijriCalendar(); }
    std::optional<std::string> GetSeparator(SeparatorType separator) const override;
    [[nodiscard]] bool TryGetValue(const std::string& key, std::string& value) const override {
        return TryGetValueByKey(key, value);
    }
    std::string GetActualFileCode() const override { return actualFileCode_; }
    std::vector<std::string> GetAllFileCodes() const override;

protected:
    bool HasFontForCode(const std::optional<std::string>& code) override;
    void OnActualCodeSet(ILocalizationFile& file) override { actualCodes_ = file.LanguageCodes(); }

private:
    std::shared_ptr<ILanguageDetector> detector_;
    std::shared_ptr<const CultureInfoConfig> cultureInfo_;
    std::shared_ptr<LocalizationSettingsChecker> checker_;
    std::vector<std::string> actualCodes_;
};

// Language files that a feature adds as an extra key source.
class AdditionalLocalizationTextFileProvider : public IAdditionalLocalizationProvider,
                                               public LocalizationTextFileProviderBase {
public:
    AdditionalLocalizationTextFileProvider(std::optional<std::string> type, std::optional<std::string> name,
                                           std::shared_ptr<ILocalizationFiles> files, std::int32_t priority);

    void Initialize(const std::string& actualCode);
    std::int32_t ProviderPriority() const override { return priority_; }
    // Reports type_, which the controller tests use as the group, while InternalName reports
    // name_, the name inside that group. Swapping the two would register the provider under the
    // wrong group.
    std::optional<std::string> ProviderName() const override { return type_; }
    std::optional<std::string> InternalName() const override { return name_; }
    // A null list and an empty one both count as having no files; the controller tests expect a
    // provider with an empty list to be refused.
    bool HasAnyLanguageFile() const override { return files_ && !files_->Files().empty(); }
    void SetLanguageCode(const std::string& languageCode) override { TryUpdateLanguageCode(languageCode); }
    bool HasLanguageCode(const std::string& languageCode) const override;
    [[nodiscard]] bool TryGetValue(const std::string& key, std::string& value) const override {
        return TryGetValueByKey(key, value);
    }
    std::optional<std::string> ActualCode() const { return actualCode_; }

private:
    std::optional<std::string> type_, name_;
    std::int32_t priority_;
    // Mutable so that a const method can fill it. Being optional, it can tell a list not yet
    // gathered from one that is empty.
    mutable std::optional<std::vector<std::string>> allCodes_;
};

}  // namespace localization
