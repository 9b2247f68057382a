#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Object.hpp"
#include "modules/localization/Parts/Languages/LocalizationLanguage.hpp"

namespace localization {

// The device's preferred languages, in its order of preference.
class IDevicePreferredLanguages : public virtual base::Object {
public:
    virtual std::vector<Language> GetDevicePreferredLanguages() = 0;
};

// The desktop's preferred languages: LANGUAGE (a ":" list), else LC_ALL, LC_MESSAGES or LANG
// ("pt_BR.UTF-8", "sr_RS@latin"); "C" and "POSIX" name none.
class EnvironmentPreferredLanguages : public IDevicePreferredLanguages {
public:
    std::vector<Language> GetDevicePreferredLanguages() override;
    static std::vector<Language> Parse(const std::string& list);
};

class ILanguageDetector : public virtual base::Object {
public:
    virtual std::vector<std::string> GetLocalizationCodes() = 0;
    virtual std::vector<LocalizationLanguage> GetLanguages() = 0;
};

class LanguageDetector : public ILanguageDetector {
public:
    explicit LanguageDetector(std::shared_ptr<IDevicePreferredLanguages> utils);
    // Per device language: code_script, code_country (when not empty), then the code; not lower-cased.
    std::vector<std::string> GetLocalizationCodes() override;
    std::vector<LocalizationLanguage> GetLanguages() override;

private:
    std::shared_ptr<IDevicePreferredLanguages> utils_;
};

}  // namespace localization
