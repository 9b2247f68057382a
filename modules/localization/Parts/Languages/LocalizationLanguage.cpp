/*
 * Normalises, joins and hashes languages made of an optional code, country and script. Only those
 * built from device data are lower-cased; the three-string constructor keeps the case it is given.
 */
#include "modules/localization/Parts/Languages/LocalizationLanguage.hpp"

#include <functional>

namespace localization {

// Changes only A to Z, whatever the locale, so the bytes of non-ASCII characters stay as they are.
std::string ToLower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

namespace {
std::optional<std::string> Lowered(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return ToLower(*text);
}
}  // namespace

LocalizationLanguage::LocalizationLanguage(const Language& language)
    : Code(Lowered(language.Code)), Country(Lowered(language.Country)), Script(Lowered(language.Script)) {}

std::string LocalizationLanguage::ToString() const {
    return Code.value_or("") + Country.value_or("") + Script.value_or("");
}

// An absent part counts as 0, and equal languages give equal hashes.
std::size_t LocalizationLanguage::Hash() const {
    auto h = [](const std::optional<std::string>& s) -> std::size_t { return s ? std::hash<std::string>{}(*s) : 0; };
    return ((h(Code) * 397) ^ h(Country)) * 397 ^ h(Script);
}

bool LocalizationLanguage::IsValid(std::string& error) const {
    if (!Code || Code->empty()) {
        error = "Code is null or empty";
        return false;
    }
    error.clear();
    return true;
}

}  // namespace localization
