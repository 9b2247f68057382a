#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modules/localization/LocalizationController/ILocalizationFileProvider.hpp"
#include "modules/tournaments/TournamentsInitializationData.hpp"

namespace localization {
class LocalizationControllerBase;
}

namespace tournaments {

class TournamentsController;
struct TournamentsLoadedBundle;

// A tournament bundle's packed language files as an extra source of texts, named "Tournaments".
// A language the bundle lacks reads from its English file.
class TournamentsBundleTextsProvider final : public localization::IAdditionalLocalizationProvider {
public:
    static constexpr const char* Name = "Tournaments";

    explicit TournamentsBundleTextsProvider(std::map<std::string, std::vector<std::uint8_t>> languageTexts);

    std::int32_t ProviderPriority() const override { return 0; }
    std::optional<std::string> ProviderName() const override { return std::string(Name); }
    std::optional<std::string> InternalName() const override { return std::string(Name); }
    bool HasAnyLanguageFile() const override { return !languageTexts_.empty(); }
    // A file that does not decode gives no texts.
    void SetLanguageCode(const std::string& languageCode) override;
    bool HasLanguageCode(const std::string& languageCode) const override {
        return languageTexts_.contains(languageCode);
    }
    [[nodiscard]] bool TryGetValue(const std::string& key, std::string& value) const override;

private:
    std::map<std::string, std::vector<std::uint8_t>> languageTexts_;
    std::map<std::string, std::string> table_;
};

// The tournament bundles' texts in the app's localization.
class TournamentsLocalizationController {
public:
    TournamentsLocalizationController(TournamentsController& controller, const TournamentsInitializationData& data);
    // The localization used; the app's one when not set.
    void SetLocalization(localization::LocalizationControllerBase* localization) { _localization = localization; }

    void AddProvider(const TournamentsLoadedBundle& bundle);
    void TryRemoveProvider();
    const std::shared_ptr<TournamentsBundleTextsProvider>& CurrentProvider() const noexcept { return provider_; }

private:
    localization::LocalizationControllerBase* Localization() const;

    TournamentsController* _controller;
    localization::LocalizationControllerBase* _localization = nullptr;
    std::shared_ptr<TournamentsBundleTextsProvider> provider_;
};

}  // namespace tournaments
