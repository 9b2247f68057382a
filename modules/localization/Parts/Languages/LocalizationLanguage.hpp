#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "modules/wrappers/ZellUtils/DeviceTypes.hpp"

namespace localization {

// A language of the device, as the device utilities report it; any part may be empty or absent.
using Language = wrappers::Language;

// A language that a file declares or the device prefers.
struct LocalizationLanguage {
    std::optional<std::string> Code, Country, Script;

    LocalizationLanguage() = default;
    LocalizationLanguage(std::optional<std::string> code, std::optional<std::string> country,
                         std::optional<std::string> script)
        : Code(std::move(code)), Country(std::move(country)), Script(std::move(script)) {}
    // Lower-cased; the variant is not used.
    explicit LocalizationLanguage(const Language& language);

    // Code, country and script run together ("pt", "br" gives "ptbr").
    std::string ToString() const;
    std::size_t Hash() const;
    bool IsValid(std::string& error) const;

    friend bool operator==(const LocalizationLanguage&, const LocalizationLanguage&) = default;
};

std::string ToLower(std::string text);

}  // namespace localization
