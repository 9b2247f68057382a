/*
 * Separates where texts come from, and which language is current, from the controller that serves
 * them. A controller selects a language on the file provider and then reads texts, codes and
 * separators back from it. Feature-specific sources have an interface of their own, so that they
 * can be asked by key without taking part in choosing the language.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/Object.hpp"
#include "modules/localization/Parts/Languages/LocalizationLanguage.hpp"

namespace localization {

// The numbers are part of the settings format: CultureInfoConfig casts the JSON "type" straight to
// this enumeration, so existing values must not be renumbered.
enum class SeparatorType : std::int32_t { NumberGroupSeparator = 0, NumberDecimalSeparator = 1 };

// Picks and loads the language files; the controller answers through it.
class ILocalizationFileProvider : public virtual base::Object {
public:
    virtual void Initialize() = 0;
    virtual bool IsExist(const std::string& lanCode) const = 0;
    virtual bool IsArabic() const = 0;
    virtual std::optional<std::string> GetActualCode() const = 0;
    virtual std::vector<LocalizationLanguage> GetActualLanguages() const = 0;
    virtual std::vector<std::string> GetActualCodes() const = 0;
    virtual std::optional<std::string> GetDefaultCode() const = 0;
    virtual std::vector<LocalizationLanguage> GetDefaultLanguages() const = 0;
    virtual const std::map<std::string, std::string>& GetActualLocalization() const = 0;
    virtual std::vector<std::string> GetLanguagesList() const = 0;
    virtual std::vector<std::string> GetLanguagesListUnique() const = 0;
    virtual std::vector<LocalizationLanguage> GetLanguages() const = 0;
    virtual std::vector<LocalizationLanguage> GetLanguagesUnique() const = 0;
    // The controller calls this before it reconfigures the number formatter, which reads the
    // separators of the current code.
    virtual void SetActualLocalization(const std::string& code) = 0;
    virtual bool UseHindu() const = 0;
    virtual bool UseHijriCalendar() const = 0;
    virtual std::optional<std::string> GetSeparator(SeparatorType separator) const = 0;
    // Answers whether the key was found; use `value` only after true.
    [[nodiscard]] virtual bool TryGetValue(const std::string& key, std::string& value) const = 0;
    // These two have default answers, so a provider without file codes, such as
    // EnglishTextsProvider, need not override them.
    virtual std::string GetActualFileCode() const { return std::string(); }
    virtual std::vector<std::string> GetAllFileCodes() const { return {}; }
};

// An extra key source registered by a feature.
class IAdditionalLocalizationProvider : public virtual base::Object {
public:
    virtual std::int32_t ProviderPriority() const = 0;
    virtual std::optional<std::string> ProviderName() const = 0;
    virtual std::optional<std::string> InternalName() const = 0;
    virtual bool HasAnyLanguageFile() const = 0;
    virtual void SetLanguageCode(const std::string& languageCode) = 0;
    virtual bool HasLanguageCode(const std::string& languageCode) const = 0;
    [[nodiscard]] virtual bool TryGetValue(const std::string& key, std::string& value) const = 0;
};

}  // namespace localization
