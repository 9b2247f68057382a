/*
 * Sets out what callers may ask of the localization: texts by key, facts about the current
 * language, number formatting, and the switch to another language. Implementations answer from the
 * file provider they expose, and subscribers of the change event re-read what they show.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.hpp"
#include "base/Object.hpp"
#include "modules/localization/LocalizationController/CultureNumberFormatter.hpp"
#include "modules/localization/LocalizationController/ILocalizationFileProvider.hpp"

namespace localization {

class ILocalizationController : public virtual base::Object {
public:
    // Raised after the language changed (and once at initialization).
    base::Event<> OnLanguageChange;

    virtual const std::shared_ptr<ILocalizationFileProvider>& Provider() const = 0;
    // Still owned by the controller; LocalizationControllerBase answers null until Initialize has
    // run or a formatter has been set.
    virtual CultureNumberFormatter* NumberFormatter() const = 0;
    virtual void Initialize() = 0;
    // LocalizationControllerBase answers an empty string for an unknown key.
    virtual std::string GetValueByKey(const std::string& key) const = 0;
    virtual std::vector<std::string> GetLanguagesList() const = 0;
    virtual std::vector<std::string> GetLanguagesListUnique() const = 0;
    virtual std::vector<LocalizationLanguage> GetLanguages() const = 0;
    virtual std::vector<LocalizationLanguage> GetLanguagesUnique() const = 0;
    virtual std::optional<std::string> GetActual() const = 0;
    virtual std::optional<std::string> GetDefault() const = 0;
    virtual bool IsExist(const std::string& language) const = 0;
    virtual bool IsArabic() const = 0;
    virtual bool UseHindu() const = 0;
    virtual bool UseHijriCalendar() const = 0;
    virtual void SetLanguage(const std::string& languageCode) = 0;
};

}  // namespace localization
