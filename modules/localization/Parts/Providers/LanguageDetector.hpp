#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Object.hpp"
#include "modules/localization/Parts/Languages/LocalizationLanguage.hpp"
#include "modules/wrappers/ZellUtils/IZellUtils.hpp"

namespace localization {

class ILanguageDetector : public virtual base::Object {
public:
    virtual std::vector<std::string> GetLocalizationCodes() = 0;
    virtual std::vector<LocalizationLanguage> GetLanguages() = 0;
};

class LanguageDetector : public ILanguageDetector {
public:
    // The device's preferred languages come from the device utilities, in their order.
    explicit LanguageDetector(std::shared_ptr<wrappers::IZellUtils> utils);
    // Per device language: code_script, code_country (when not empty), then the code; not lower-cased.
    std::vector<std::string> GetLocalizationCodes() override;
    std::vector<LocalizationLanguage> GetLanguages() override;

private:
    std::shared_ptr<wrappers::IZellUtils> utils_;
};

}  // namespace localization
