/*
 * Switches the module's windows between the game's texts and the module's own downloaded ones.
 * Initialize makes the game's set current and starts the download; success builds the module's
 * provider, text controller and fonts controller in that order, then picks a language.
 * SelectLocalizationController later decides which set is current from the flags this leaves
 * behind and from the font state. The current text controller, the current fonts controller and
 * the listener always change together.
 */
#include "modules/rateus/Localization/RateUsLocalizationFacade.hpp"

#include <algorithm>

#include "modules/localization/Parts/Providers/LocalizationTextFileProviderBase.hpp"

namespace rateus {

// Returns an empty string both without a controller and when the controller has no actual
// language.
std::string RateUsLocalizationListener::GetLanguageCode() {
    if (!controller_) return {};
    return controller_->GetActual().value_or(std::string());
}

std::string RateUsLocalizationListener::GetDefaultLanguageCode() {
    if (!controller_) return {};
    return controller_->GetDefault().value_or(std::string());
}

RateUsLocalizationFacade::RateUsLocalizationFacade(
    std::shared_ptr<IRateUsResourcesProvider> resourcesProvider,
    std::shared_ptr<localization::ILanguageDetector> languageDetector,
    std::shared_ptr<localization::LocalizationControllerBase> projectLocalization,
    std::shared_ptr<localization::LabelFontsControllerBase> projectFonts,
    std::shared_ptr<localization::CultureInfoConfig> cultureInfoConfig,
    std::shared_ptr<RateUsFontsSettings> fontsSettings, std::shared_ptr<wrappers::IConfigController> configController,
    std::shared_ptr<RateUsDataWrapper> dataWrapper)
    : _resourcesProvider(std::move(resourcesProvider)),
      _languageDetector(std::move(languageDetector)),
      _projectLocalization(std::move(projectLocalization)),
      _projectFonts(std::move(projectFonts)),
      _cultureInfoConfig(std::move(cultureInfoConfig)),
      _fontsSettings(std::move(fontsSettings)),
      _configController(std::move(configController)),
      _dataWrapper(std::move(dataWrapper)),
      _resourcesManager(std::make_unique<RateUsResourcesManager>(_resourcesProvider, false)) {}

// The game's set has to be current before the request starts: without a resource provider the
// manager reports failure inside the call itself. The callbacks hold a plain this, relying on the
// manager, which the facade owns, to drop answers that arrive after it is gone.
void RateUsLocalizationFacade::Initialize(RateUsLogicController* logicController, RateUsConfig defaultConfig) {
    _logicController = logicController;
    _defaultConfig = std::move(defaultConfig);
    // Windows opening while the archive loads speak the game's texts.
    UseProjectLocalization();
    _resourcesManager->LoadTextLocalization(
        std::string(LocalizationResourceId),
        [this](std::shared_ptr<RateUsLocalizationConfig> config) { OnLoadSuccess(std::move(config)); },
        [this] { OnLoadFail(); });
}

void RateUsLocalizationFacade::OnLoadSuccess(std::shared_ptr<RateUsLocalizationConfig> config) {
    auto files = std::make_shared<RateUsLocalizationTextFiles>(*config);
    auto provider = std::make_shared<RateUsLocalizationTextFileProvider>(_languageDetector, files, _cultureInfoConfig);
    provider->Initialize();
    _moduleController = std::make_shared<RateUsLocalizationController>(provider);
    _moduleController->Initialize();
    // The fonts controller gets a raw pointer to the text controller, so the latter must be built
    // first and kept alive by _moduleController.
    _moduleFontsController =
        std::make_shared<RateUsFontsController>(_moduleController.get(), _fontsSettings, _resourcesProvider);
    _moduleFontsController->Initialize();
    // Must be set before SelectModuleLanguage, which returns at once while it is false.
    _isModuleLocalizationInitialized = true;
    UseModuleLocalization();
    SelectModuleLanguage();
}

void RateUsLocalizationFacade::OnLoadFail() { UseProjectLocalization(); }

// Tries the normalized code, then its first part, so "de-DE" is found when the files list only
// "de".
bool RateUsLocalizationFacade::HasLanguage(const std::string& code) {
    if (code.empty() || !_moduleController) return false;
    std::vector<std::string> parts;
    const std::string normalized = localization::LocalizationTextFileProviderBase::FormatLangCode(code, parts);
    // Asked for once and then kept. The controller check above comes first, so an empty list is
    // not remembered before the archive has loaded.
    if (!languagesList_) languagesList_ = _moduleController->GetLanguagesList();
    const auto has = [&](const std::string& value) {
        return !value.empty() &&
               std::find(languagesList_->begin(), languagesList_->end(), value) != languagesList_->end();
    };
    return has(normalized) || (!parts.empty() && has(parts.front()));
}

// The saved preference wins, then the first matching device code. With no preference, device codes
// "ja" and "de-DE" and files for "en" and "de", "ja" is passed over, "de-DE" matches and the
// controller is set to "de".
void RateUsLocalizationFacade::SelectModuleLanguage() {
    if (!_isModuleLocalizationInitialized) return;
    _moduleHasSuchLanguage = true;
    std::string code;
    const std::string preferred = _dataWrapper ? _dataWrapper->Data().PreferredLanguageCode.value_or("") : "";
    if (HasLanguage(preferred)) code = preferred;
    else if (_languageDetector)
        for (const auto& device : _languageDetector->GetLocalizationCodes())
            if (HasLanguage(device)) {
                code = device;
                break;
            }
    // Nothing matched: the controller keeps its language, and the cleared flag sends
    // SelectLocalizationController to the game's texts.
    if (code.empty()) {
        _moduleHasSuchLanguage = false;
        return;
    }
    // The files list plain codes: "de-DE" is switched to as "de".
    std::vector<std::string> parts;
    std::string normalized = localization::LocalizationTextFileProviderBase::FormatLangCode(code, parts);
    // A full code listed by the files is kept; only otherwise is it cut to its first part,
    // matching the fallback in HasLanguage.
    if (!_moduleController->IsExist(normalized) && !parts.empty()) normalized = parts.front();
    _moduleController->SetLanguage(normalized);
}

// Stores the choice before selecting, because SelectModuleLanguage reads it back from the data
// wrapper. A choice made before the archive has loaded takes effect when OnLoadSuccess selects.
// Which controller is current does not change here.
void RateUsLocalizationFacade::SetPreferredLanguage(const std::string& code) {
    if (_dataWrapper) {
        _dataWrapper->Data().PreferredLanguageCode = code;
        (void)_dataWrapper->Write();
    }
    SelectModuleLanguage();
}

// An empty preference matches no language, so the selection falls back to the device codes.
void RateUsLocalizationFacade::ResetPreferredLanguage() { SetPreferredLanguage(std::string()); }

// All four conditions must hold for the module's texts. Font readiness is asked on each call, so a
// font that becomes ready later is picked up the next time this runs.
void RateUsLocalizationFacade::SelectLocalizationController() {
    if (_isModuleLocalizationInitialized && _moduleHasSuchLanguage && _moduleFontsController &&
        _moduleFontsController->IsFontReady())
        UseModuleLocalization();
    else UseProjectLocalization();
}

void RateUsLocalizationFacade::UseModuleLocalization() {
    // These three go together: texts from one source with fonts from the other could lack glyphs,
    // and the listener would report the wrong language.
    currentController_ = _moduleController;
    currentFontsController_ = _moduleFontsController;
    listener_->SetController(_moduleController);
}

void RateUsLocalizationFacade::UseProjectLocalization() {
    currentController_ = _projectLocalization;
    currentFontsController_ = _projectFonts;
    listener_->SetController(_projectLocalization);
}

}  // namespace rateus
