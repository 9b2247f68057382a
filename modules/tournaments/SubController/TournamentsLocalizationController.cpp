#include "modules/tournaments/SubController/TournamentsLocalizationController.hpp"

#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"
#include "modules/localization/Parts/LanguageFiles/LocalizationData.hpp"
#include "modules/tournaments/ResourceManager/TournamentsBundleData.hpp"

namespace tournaments {

TournamentsBundleTextsProvider::TournamentsBundleTextsProvider(
    std::map<std::string, std::vector<std::uint8_t>> languageTexts)
    : languageTexts_(std::move(languageTexts)) {}

void TournamentsBundleTextsProvider::SetLanguageCode(const std::string& languageCode) {
    table_.clear();
    auto found = languageTexts_.find(languageCode);
    if (found == languageTexts_.end()) found = languageTexts_.find("en");
    if (found == languageTexts_.end()) return;
    std::optional<localization::LocalizationData> data;
    std::string error;
    if (!localization::LocalizationTextFileUtils::TryParse(found->second, languageCode == "ar", false, data, error) ||
        !data)
        return;
    table_ = std::move(data->LocalizationDictionary);
}

bool TournamentsBundleTextsProvider::TryGetValue(const std::string& key, std::string& value) const {
    const auto found = table_.find(key);
    if (found == table_.end()) return false;
    value = found->second;
    return true;
}

TournamentsLocalizationController::TournamentsLocalizationController(TournamentsController& controller,
                                                                     const TournamentsInitializationData&)
    : _controller(&controller) {}

localization::LocalizationControllerBase* TournamentsLocalizationController::Localization() const {
    return _localization ? _localization : localization::LocalizationControllerBase::Instance();
}

void TournamentsLocalizationController::AddProvider(const TournamentsLoadedBundle& bundle) {
    TryRemoveProvider();
    provider_ = std::make_shared<TournamentsBundleTextsProvider>(bundle.LanguageTexts);
    localization::LocalizationControllerBase* localization = Localization();
    const std::optional<std::string> code = localization ? localization->GetActual() : std::nullopt;
    provider_->SetLanguageCode(code.value_or("en"));
    if (localization) (void)localization->TryAddAdditionalProvider(provider_);
}

void TournamentsLocalizationController::TryRemoveProvider() {
    if (localization::LocalizationControllerBase* localization = Localization())
        localization->TryRemoveProvider(std::string(TournamentsBundleTextsProvider::Name));
    provider_.reset();
}

}  // namespace tournaments
