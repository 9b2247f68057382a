#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"
#include "modules/localization/Parts/LanguageFiles/LocalizationFiles.hpp"
#include "modules/localization/Parts/Providers/LocalizationTextFileProviderBase.hpp"

namespace events_core {

// Each event's own texts: one extra text provider per event and part, registered with the game's
// localization, and lookups that fall back to the game's main texts when asked.
class SubControllerLocalization {
public:
    SubControllerLocalization() = default;
    SubControllerLocalization(const SubControllerLocalization&) = delete;
    SubControllerLocalization& operator=(const SubControllerLocalization&) = delete;

    // The game's localization controller is read at each call (its static instance), so a
    // controller replaced or gone is never used.
    void Initialize();

    const std::string& GetProviderName(std::uint32_t eventType, std::uint32_t eventId);
    // Not registered; initialized for the current language when withInitialize.
    std::shared_ptr<localization::AdditionalLocalizationTextFileProvider> CreateAdditionalProvider(
        std::uint32_t eventType, std::uint32_t eventId,
        std::shared_ptr<localization::ILocalizationFiles> localizationFiles, const std::optional<std::string>& part,
        std::int32_t priority, bool withInitialize);
    bool TryAddLocalizationEvent(const std::shared_ptr<localization::IAdditionalLocalizationProvider>& provider);
    // An empty part removes every part of the event; true also when nothing was registered.
    bool TryRemoveLocalizationEvent(std::uint32_t eventType, std::uint32_t eventId,
                                    const std::optional<std::string>& part);
    // None when neither the event nor (when asked) the main texts have a non-empty value.
    std::optional<std::string> GetTranslation(const std::string& key, std::uint32_t eventType, std::uint32_t eventId,
                                              bool withFix, bool useGeneralAsFallback);
    template <class K>
        requires(!std::is_convertible_v<const K&, std::string>)
    std::optional<std::string> GetTranslation(const K& key, std::uint32_t eventType, std::uint32_t eventId,
                                              bool withFix, bool useGeneralAsFallback) {
        return GetTranslation(localization::KeyText(key), eventType, eventId, withFix, useGeneralAsFallback);
    }

    bool IsArabic() const;
    bool UseHindu() const;

private:
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::string> _providersNames;
    bool initialized_ = false;
};

}  // namespace events_core
