#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/Object.hpp"
#include "base/Result.hpp"
#include "modules/localization/LocalizationController/ILocalizationFileProvider.hpp"

namespace localization {

struct SeparatorInfo {
    SeparatorType type = SeparatorType::NumberGroupSeparator;
    std::optional<std::string> separator;
};

struct CultureInfoData {
    std::optional<std::vector<std::string>> languageCodes;
    std::optional<std::vector<SeparatorInfo>> separators;

    // The codes joined by ",", built on first read and kept.
    const std::string& languageCode() const;

private:
    mutable std::optional<std::string> joined_;
};

// The number conventions per language code (a settings asset), bound as a service at start-up.
struct CultureInfoConfig : public virtual base::Object {
    std::optional<std::vector<CultureInfoData>> CulturesInfo;

    // The JSON settings asset {"CulturesInfo":[{"languageCodes":[...],"separators":[{"type":0,"separator":"."}]}]}.
    [[nodiscard]] static base::Result<CultureInfoConfig> FromJson(std::string_view json);
    [[nodiscard]] static base::Result<CultureInfoConfig> Load(const std::filesystem::path& path);

    // The separator of `type` for `code` by the first entries listing the code exactly.
    std::optional<std::string> GetSeparator(SeparatorType type, const std::optional<std::string>& code) const;
};

}  // namespace localization
