#include "modules/rateus/Localization/RateUsLocalizationFacade.hpp"

namespace rateus {

std::string RateUsLocalizationListener::GetLanguageCode() {
    if (!controller_) return {};
    return controller_->GetActual().value_or(std::string());
}

std::string RateUsLocalizationListener::GetDefaultLanguageCode() {
    if (!controller_) return {};
    return controller_->GetDefault().value_or(std::string());
}

RateUsLocalizationFacade::RateUsLocalizationFacade(
    std::shared_ptr<localization::IResourcesProvider> resourcesProvider,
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
      _dataWrapper(std::move(dataWrapper)) {}

void RateUsLocalizationFacade::Initialize(RateUsLogicController* logicController, RateUsConfig defaultConfig) {
    _logicController = logicController;
    _defaultConfig = std::move(defaultConfig);
    UseProjectLocalization();
}

void RateUsLocalizationFacade::SelectLocalizationController() { UseProjectLocalization(); }

void RateUsLocalizationFacade::UseProjectLocalization() {
    currentController_ = _projectLocalization;
    currentFontsController_ = _projectFonts;
    listener_->SetController(_projectLocalization);
}

}  // namespace rateus
