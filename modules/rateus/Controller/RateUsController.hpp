#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "modules/core/DataManagement/IDataProvider.hpp"
#include "modules/core/Utils/IJsonProvider.hpp"
#include "modules/localdatastorage/LocalStorage.hpp"
#include "modules/rateus/Analytics/RateUsAnalytics.hpp"
#include "modules/rateus/Controller/IRateUsController.hpp"
#include "modules/rateus/Controller/IRateUsUiAdapter.hpp"
#include "modules/rateus/Data/RateUsDataWrapper.hpp"
#include "modules/rateus/Localization/RateUsLocalizationFacade.hpp"
#include "modules/rateus/Logic/INativeRateUsProvider.hpp"
#include "modules/rateus/Logic/RateUsConfig.hpp"
#include "modules/rateus/Logic/RateUsLogicController.hpp"
#include "modules/rateus/UI/RateUsWindowSettings.hpp"
#include "modules/wrappers/Config/IConfigController.hpp"
#include "modules/wrappers/ZellUtils/IZellUtils.hpp"
#include "modules/wrappers/Zendesk/IZellZendesk.hpp"

namespace rateus {

// The module's entry point: decides with its logic controller whether the prompt is due and
// shows it as the platform's review dialog or one of the module's windows, reporting every
// attempt, display and answer. Lives for the process; main thread only.
class RateUsController : public virtual base::Object {
public:
    static constexpr int ShowRateDelayMs = 500;
    static constexpr std::string_view RateUsWindowScreenId = "rate_us";
    static constexpr std::string_view RateUsFilteredWindowScreenId = "rate_us_filtered";
    static constexpr std::string_view RateUsFeedbackWindowScreenId = "rate_us_feedback";

    RateUsController(RateUsConfig defaultConfig, std::shared_ptr<IRateUsUiAdapter> uiAdapter,
                     std::shared_ptr<core::IDataProvider> dataProvider,
                     std::shared_ptr<core::IJsonProvider> jsonProvider,
                     std::shared_ptr<wrappers::IConfigController> configController,
                     std::shared_ptr<wrappers::IZellUtils> utils, std::shared_ptr<wrappers::IZellZendesk> zendesk,
                     std::shared_ptr<IRateUsResourcesProvider> resourcesProvider,
                     std::shared_ptr<localization::ILanguageDetector> languageDetector,
                     std::shared_ptr<localization::LocalizationControllerBase> projectLocalizationController,
                     std::shared_ptr<localization::LabelFontsControllerBase> projectFontsController,
                     std::shared_ptr<localization::CultureInfoConfig> cultureInfoConfig,
                     std::shared_ptr<RateUsFontsSettings> rateUsFontsSettings,
                     localdatastorage::LocalStorage& localStorage);
    virtual ~RateUsController() = default;

    // Builds the logic controller (which moves the older counters over and reads the record)
    // and starts loading the module's texts.
    void Initialize();
    // Shows the prompt when it is due; whether it was shown. False before `Initialize`.
    bool ShowRateDialog(RateUsAnalytics::Placement placement);
    // Shows the prompt whenever the first gate allows it, moving no counter.
    bool ShowRateDialogForced(RateUsAnalytics::Placement placement);
    void OpenFeedbackWindow();
    void MigrateFromCustomRate(const RateUsMigrationData& data);

    bool IsInitialized() const { return _isInitialized; }
    RateUsLogicController* Controller() const { return _logicController.get(); }
    RateUsLocalizationFacade* LocalizationFacade() const { return _localizationFacade.get(); }
    INativeRateUsProvider* RateUsProvider() const { return _nativeRateUsProvider.get(); }
    wrappers::IZellZendesk* Zendesk() const { return _zendesk.get(); }
    const std::vector<RateUsAnalytics::RateFailedReason>* LastFailedReasons() const {
        return _logicController ? &_logicController->LastFailedReasons() : nullptr;
    }
    const RateUsConfig& DefaultConfig() const { return _defaultConfig; }
    IRateUsUiAdapter* UiAdapter() const { return _uiAdapter.get(); }

    // Tests give the platform side their own answer, before `Initialize`.
    void SetRateUsProvider(std::shared_ptr<INativeRateUsProvider> provider) {
        _nativeRateUsProvider = std::move(provider);
    }

    // The analytics type of a mode at the present impression index.
    RateUsAnalytics::Type GetRateType(RateUsConfig::RateUsMode mode) const;

private:
    void ShowRateUs(const RateUsConfig& config, RateUsAnalytics::Placement placement, RateUsAnalytics::Reason reason);
    void OpenRateWindow(bool filtered, RateUsAnalytics::Placement placement, RateUsConfig::RateUsNoButtonMode mode);

    RateUsConfig _defaultConfig;
    std::shared_ptr<IRateUsUiAdapter> _uiAdapter;
    std::shared_ptr<core::IDataProvider> _dataProvider;
    std::shared_ptr<core::IJsonProvider> _jsonProvider;
    std::shared_ptr<wrappers::IConfigController> _configController;
    std::shared_ptr<wrappers::IZellUtils> _utils;
    std::shared_ptr<wrappers::IZellZendesk> _zendesk;
    std::shared_ptr<INativeRateUsProvider> _nativeRateUsProvider;
    std::shared_ptr<RateUsDataWrapper> _dataWrapper;
    std::shared_ptr<RateUsLocalizationFacade> _localizationFacade;
    std::unique_ptr<RateUsLogicController> _logicController;
    bool _isInitialized = false;
};

}  // namespace rateus
