/*
 * Formats the device's preferred languages as code, country and script joined by underscores,
 * either for the whole list in its order or for the first entry alone.
 */
#include "modules/wrappers/ZellUtils/IZellUtils.hpp"

namespace wrappers {
namespace {

std::string ObsoleteForm(const Language& language) {
    // Absent parts leave their underscores: "en" without a country but with "Latn" gives
    // "en__Latn".
    return language.Code.value_or("") + "_" + language.Country.value_or("") + "_" + language.Script.value_or("");
}

}  // namespace

std::vector<std::string> ZellUtilsObsoleteExtensions::GetPreferredLanguages(IZellUtils& utils) {
    std::vector<std::string> codes;
    for (const Language& language : utils.GetDevicePreferredLanguages()) codes.push_back(ObsoleteForm(language));
    return codes;
}

std::string ZellUtilsObsoleteExtensions::GetLocalizationCode(IZellUtils& utils) {
    const auto languages = utils.GetDevicePreferredLanguages();
    return languages.empty() ? std::string() : ObsoleteForm(languages.front());
}

}  // namespace wrappers
