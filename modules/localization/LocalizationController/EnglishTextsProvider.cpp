/*
 * Fills the in-memory English texts from a JSON language file, parsing into a separate object
 * first so that a failure leaves `texts` untouched.
 */
#include "modules/localization/LocalizationController/EnglishTextsProvider.hpp"

#include "engine/core/ContentFile.hpp"
#include "modules/localization/Parts/LanguageFiles/LocalizationData.hpp"

namespace localization {

bool EnglishTextsProvider::LoadJson(const std::filesystem::path& path) {
    const auto text = engine::ContentFile::ReadText(path, engine::ContentFile::kSettingsBytes);
    if (!text) return false;
    std::optional<LocalizationData> data;
    std::string error;
    if (!LocalizationTextFileUtils::TryParse(*text, false, true, data, error) || !data) return false;
    // Merges: a key already present is overwritten, other keys stay.
    for (const auto& [key, value] : data->LocalizationDictionary) texts[key] = value;
    return true;
}

}  // namespace localization
