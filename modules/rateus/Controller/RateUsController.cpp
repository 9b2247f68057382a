/*
 * Answers requests for the rate prompt and turns the configured mode into the platform's review
 * dialog or one of the module's windows. Initialize comes first: until then both show calls return
 * false and migration data is ignored. A planned request asks the logic controller, then either
 * goes on to ShowRateUs or reports why it failed; a forced one passes a single gate and shares the
 * same display path. Both clear the logic controller's cached response before returning. Windows
 * receive raw pointers to this controller and its localization facade, so both must outlive them.
 */
#include "modules/rateus/Controller/RateUsController.hpp"

#include <utility>

#include "modules/rateus/Logic/NativeRateUsProviders.hpp"
#include "modules/rateus/UI/FeedbackWindow.hpp"
#include "modules/rateus/UI/RateUsFilteredWindow.hpp"
#include "modules/rateus/UI/RateUsWindow.hpp"
#include "modules/rateus/UI/RateUsWindowCommon.hpp"

namespace rateus {

using Mode = RateUsConfig::RateUsMode;

// The facade is built in the body from the members _configController and _dataWrapper, because the
// configController parameter has already been moved from. The native provider reads the member
// _utils for the same reason, which works because _utils is declared before it in the class.
RateUsController::RateUsController(
    RateUsConfig defaultConfig, std::shared_ptr<IRateUsUiAdapter> uiAdapter,
    std::shared_ptr<core::IDataProvider> dataProvider, std::shared_ptr<core::IJsonProvider> jsonProvider,
    std::shared_ptr<wrappers::IConfigController> configController, std::shared_ptr<wrappers::IZellUtils> utils,
    std::shared_ptr<wrappers::IZellZendesk> zendesk, std::shared_ptr<IRateUsResourcesProvider> resourcesProvider,
    std::shared_ptr<localization::ILanguageDetector> languageDetector,
    std::shared_ptr<localization::LocalizationControllerBase> projectLocalizationController,
    std::shared_ptr<localization::LabelFontsControllerBase> projectFontsController,
    std::shared_ptr<localization::CultureInfoConfig> cultureInfoConfig,
    std::shared_ptr<RateUsFontsSettings> rateUsFontsSettings, localdatastorage::LocalStorage& localStorage)
    : _defaultConfig(std::move(defaultConfig)),
      _uiAdapter(std::move(uiAdapter)),
      _dataProvider(std::move(dataProvider)),
      _jsonProvider(std::move(jsonProvider)),
      _configController(std::move(configController)),
      _utils(std::move(utils)),
      _zendesk(std::move(zendesk)),
      _nativeRateUsProvider(std::make_shared<NativeRateUsProviderAndroid>(_utils)),
      _dataWrapper(RateUsDataWrapper::Create(localStorage)) {
    _localizationFacade = std::make_shared<RateUsLocalizationFacade>(
        std::move(resourcesProvider), std::move(languageDetector), std::move(projectLocalizationController),
        std::move(projectFontsController), std::move(cultureInfoConfig), std::move(rateUsFontsSettings),
        _configController, _dataWrapper);
}

void RateUsController::Initialize() {
    // The native provider is handed over here, so a replacement has to be set before this call for
    // the logic controller and ShowRateUs to work with the same one.
    _logicController = std::make_unique<RateUsLogicController>(_dataProvider, _configController, _nativeRateUsProvider,
                                                               _defaultConfig, _jsonProvider, _dataWrapper);
    _isInitialized = true;
    // The facade gets a raw pointer, so the logic controller must exist by now and stay in place
    // while the facade uses it.
    _localizationFacade->Initialize(_logicController.get(), _defaultConfig);
}

bool RateUsController::ShowRateDialog(RateUsAnalytics::Placement placement) {
    if (!_isInitialized) return false;
    const auto response = _logicController->NeedShowRateUs();
    if (response.Result) {
        ShowRateUs(response.Config, placement, RateUsAnalytics::Reason::planned);
    } else {
        // The list is the logic controller's own and SendFailed takes it by mutable reference, so
        // LastFailedReasons shows the edited list afterwards.
        RateUsAnalytics::SendFailed(_logicController->SuccessCounter(), _logicController->LastFailedReasons(),
                                    GetRateType(response.Config.Mode), placement);
    }
    _logicController->ClearCachedResponse();
    return response.Result;
}

// Skips NeedShowRateUs and asks only CanShowRateUs, with a config obtained from the defaults. A
// refusal returns false without a failed event, unlike ShowRateDialog.
bool RateUsController::ShowRateDialogForced(RateUsAnalytics::Placement placement) {
    if (!_isInitialized) return false;
    const RateUsConfig config = _logicController->GetConfigFromNative(_defaultConfig);
    const bool allowed = _logicController->CanShowRateUs(config);
    if (allowed) ShowRateUs(config, placement, RateUsAnalytics::Reason::extended);
    _logicController->ClearCachedResponse();
    return allowed;
}

RateUsAnalytics::Type RateUsController::GetRateType(Mode mode) const {
    // Before Initialize there is no logic controller, and the index counts as 0.
    const std::int32_t index = _logicController ? _logicController->ActualImpressionIndex() : 0;
    switch (mode) {
        case Mode::CustomRate: return RateUsAnalytics::Type::custom;
        case Mode::FilteredRate: return RateUsAnalytics::Type::filtred;
        case Mode::FilteredRateForFirstPlacement:
            return index == 0 ? RateUsAnalytics::Type::filtred : RateUsAnalytics::Type::standart;
        case Mode::FilteredRateFromSecondPlacement:
            return index >= 1 ? RateUsAnalytics::Type::filtred : RateUsAnalytics::Type::standart;
        case Mode::Native: break;
    }
    return RateUsAnalytics::Type::standart;
}

void RateUsController::ShowRateUs(const RateUsConfig& config, RateUsAnalytics::Placement placement,
                                  RateUsAnalytics::Reason reason) {
    // Has to come before the index is read below, whose thresholds count the prompt being shown. A
    // forced prompt skips this and is judged by the index the earlier prompts left.
    if (reason == RateUsAnalytics::Reason::planned) _logicController->RegisterEvent(RateEventType::ShowingRateUs);
    RateUsAnalytics::SendDisplay(_logicController->SuccessCounter(), GetRateType(config.Mode), placement, reason);
    const std::int32_t index = _logicController->ActualImpressionIndex();
    const auto native = [this] { _nativeRateUsProvider->ShowRateDialog(ShowRateDelayMs); };
    // At index 1 FilteredRateForFirstPlacement opens the filtered window and
    // FilteredRateFromSecondPlacement the native dialog; at 2 they swap. At 0 both go native.
    switch (config.Mode) {
        case Mode::Native: native(); break;
        // The custom window takes the default button mode whatever the config says; the filtered
        // windows follow config.NoButtonMode.
        case Mode::CustomRate: OpenRateWindow(false, placement, RateUsConfig::RateUsNoButtonMode::Default); break;
        case Mode::FilteredRate: OpenRateWindow(true, placement, config.NoButtonMode); break;
        case Mode::FilteredRateForFirstPlacement:
            if (index == 1) OpenRateWindow(true, placement, config.NoButtonMode);
            else native();
            break;
        case Mode::FilteredRateFromSecondPlacement:
            if (index >= 2) OpenRateWindow(true, placement, config.NoButtonMode);
            else native();
            break;
    }
}

void RateUsController::OpenRateWindow(bool filtered, RateUsAnalytics::Placement placement,
                                      RateUsConfig::RateUsNoButtonMode mode) {
    // Done at each opening and before the window exists, so the facade in the settings has already
    // made its choice.
    _localizationFacade->SelectLocalizationController();
    auto manager = _uiAdapter ? _uiAdapter->WindowsManager() : nullptr;
    if (!manager) return;
    // The sorting order comes from the default config, even when the prompt itself runs on a
    // config the logic controller returned.
    RateUsWindowSettings settings{placement, _localizationFacade.get(), this, _defaultConfig.CustomSortingOrder, mode};
    if (filtered) manager->Open<RateUsFilteredWindowController>(settings, true);
    else manager->Open<RateUsWindowController>(settings, true);
}

// Registers nothing and sends no event itself; the settings carry no placement.
void RateUsController::OpenFeedbackWindow() {
    _localizationFacade->SelectLocalizationController();
    auto manager = _uiAdapter ? _uiAdapter->WindowsManager() : nullptr;
    if (!manager) return;
    FeedbackWindowSettings settings{_localizationFacade.get(), this, _defaultConfig.CustomSortingOrder};
    manager->Open<FeedbackWindowController>(settings, true);
}

void RateUsController::MigrateFromCustomRate(const RateUsMigrationData& data) {
    if (_logicController) _logicController->MigrateFromCustomRate(&data);
}

}  // namespace rateus
