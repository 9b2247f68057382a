/*
 * Feeds a tournament bundle's texts into the app's localization and formats the tournament timers.
 * AddProvider decodes the bundle's file for the actual language, registers it and reloads the unit
 * texts; a language change reloads them too, through the connection that Listen keeps. FormatTime
 * and TimerRoutine read those cached units, so a running timer follows a language change with its
 * next text. While no localization is set, the app's instance is looked up at each use.
 */
#include "modules/tournaments/SubController/TournamentsLocalizationController.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Label.hpp"
#include "modules/localization/Arabic/ArabicFixer.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"
#include "modules/localization/Parts/LanguageFiles/LocalizationData.hpp"
#include "modules/tournaments/Backend/TimeStampController.hpp"
#include "modules/tournaments/ResourceManager/TournamentsBundleData.hpp"

namespace tournaments {

TournamentsBundleTextsProvider::TournamentsBundleTextsProvider(
    std::map<std::string, std::vector<std::uint8_t>> languageTexts)
    : languageTexts_(std::move(languageTexts)) {}

void TournamentsBundleTextsProvider::SetLanguageCode(const std::string& languageCode) {
    // Cleared first, so a language without a usable file leaves an empty table and not the
    // previous language's texts.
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

// On a missing key value is left untouched, so the caller has to look at the return value.
bool TournamentsBundleTextsProvider::TryGetValue(const std::string& key, std::string& value) const {
    const auto found = table_.find(key);
    if (found == table_.end()) return false;
    value = found->second;
    return true;
}

TournamentsLocalizationController::TournamentsLocalizationController(TournamentsController& controller,
                                                                     const TournamentsInitializationData&)
    : _controller(&controller) {
    Listen();
    ReloadUnits();
}

TournamentsLocalizationController::TournamentsLocalizationController(
    localization::LocalizationControllerBase* localization)
    : _localization(localization) {
    Listen();
    ReloadUnits();
}

void TournamentsLocalizationController::SetLocalization(localization::LocalizationControllerBase* localization) {
    _localization = localization;
    Listen();
    ReloadUnits();
}

void TournamentsLocalizationController::Listen() {
    localization::LocalizationControllerBase* localization = Localization();
    // Returning early for the localization already listened to keeps a single connection and lets
    // ReloadUnits call this each time.
    if (localization == listened_) return;
    languageChange_.Disconnect();
    listened_ = localization;
    if (localization) languageChange_ = localization->OnLanguageChange.Connect([this] { ReloadUnits(); });
}

void TournamentsLocalizationController::ReloadUnits() {
    // The app's localization may come up after the module: pick it up on first use.
    Listen();
    localization::LocalizationControllerBase* localization = Localization();
    if (!localization) {
        units_ = {};
        script_ = TimerScript::LeftToRight;
        return;
    }
    const bool arabic = localization->IsArabic();
    // UseHindu is asked only in Arabic, so the digit setting does not affect the script of other
    // languages.
    const bool hindu = arabic && localization->UseHindu();
    const auto read = [&](const char* key) { return localization->GetValueByKey(std::string(key)); };
    units_.Days = read("tournaments_active_timer_d");
    units_.Hours = read("tournaments_active_timer_h");
    units_.Minutes = read("tournaments_active_timer_m");
    units_.Seconds = read("tournaments_active_timer_s");
    script_ = !arabic ? TimerScript::LeftToRight : hindu ? TimerScript::ArabicHinduDigits : TimerScript::Arabic;
}

std::string TournamentsLocalizationController::FormatTime(std::int64_t seconds) const {
    return FormatterUtils::FormatTime(seconds, units_, script_);
}

// The coroutine reads this after each wait, so the controller must outlive it; the label reference
// and the clock are held by value in its frame.
engine::Routine TournamentsLocalizationController::TimerRoutine(
    std::int64_t targetTime, engine::Ref<engine::Label> label,
    std::shared_ptr<TimeStampController> timeStampController) const {
    if (engine::Label* shown = label.Get()) shown->gameObject()->SetActive(true);
    for (;;) {
        // Fetched again after each wait, because the label may have been destroyed meanwhile.
        engine::Label* text = label.Get();
        if (!text) co_return;
        const std::int64_t now =
            timeStampController ? timeStampController->ServerTimeStamp() : TimeStampController::DeviceUtcSeconds();
        // With targetTime 1000 and a first now of 997, one-second steps show 3, 2, 1 and 0. The
        // zero is written before the loop ends, and a target already past shows it once.
        const std::int64_t remaining = targetTime > now ? targetTime - now : 0;
        text->SetText(FormatTime(remaining));
        if (remaining < 1) co_return;
        co_await engine::WaitSeconds(1.0f);
    }
}

localization::LocalizationControllerBase* TournamentsLocalizationController::Localization() const {
    return _localization ? _localization : localization::LocalizationControllerBase::Instance();
}

void TournamentsLocalizationController::AddProvider(const TournamentsLoadedBundle& bundle) {
    // Providers are removed by name and share one, so the old provider has to go before the new
    // one is added.
    TryRemoveProvider();
    provider_ = std::make_shared<TournamentsBundleTextsProvider>(bundle.LanguageTexts);
    localization::LocalizationControllerBase* localization = Localization();
    const std::optional<std::string> code = localization ? localization->GetActual() : std::nullopt;
    // Set before the provider is registered, so its table is filled when the first lookup comes.
    provider_->SetLanguageCode(code.value_or("en"));
    if (localization) (void)localization->TryAddAdditionalProvider(provider_);
    ReloadUnits();
}

void TournamentsLocalizationController::TryRemoveProvider() {
    // Goes by the shared name and not by provider_, so removal is tried even when no provider is
    // held here.
    if (localization::LocalizationControllerBase* localization = Localization())
        localization->TryRemoveProvider(std::string(TournamentsBundleTextsProvider::Name));
    provider_.reset();
}

}  // namespace tournaments
