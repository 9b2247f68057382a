/*
 * Declares the facade that decides whose texts and fonts the module's windows use, and the
 * listener through which windows ask about the language. Initialize comes first and sets the
 * game's controllers as current. SelectLocalizationController then runs before a window reads the
 * current controllers, because a finished download, a new language choice or a font that became
 * ready may change the outcome. The module's own controllers exist only after a successful load,
 * while the listener object stays the same throughout.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"
#include "modules/localization/Parts/Culture/CultureInfoConfig.hpp"
#include "modules/localization/Parts/Fonts/LabelFonts.hpp"
#include "modules/localization/Parts/Providers/LanguageDetector.hpp"
#include "modules/rateus/Data/RateUsDataWrapper.hpp"
#include "modules/rateus/Localization/IRateUsResourcesProvider.hpp"
#include "modules/rateus/Localization/RateUsFontsController.hpp"
#include "modules/rateus/Localization/RateUsFontsSettings.hpp"
#include "modules/rateus/Localization/RateUsLocalizationConfig.hpp"
#include "modules/rateus/Localization/RateUsResourcesManager.hpp"
#include "modules/rateus/Logic/RateUsConfig.hpp"
#include "modules/ui/ZellUI/ILocalizationListener.hpp"
#include "modules/wrappers/Config/IConfigController.hpp"

namespace rateus {

// A forward declaration is enough, as only a pointer to it is used here.
class RateUsLogicController;

// The windows' view of whichever texts the facade made current; empty answers without any.
class RateUsLocalizationListener final : public ui::ILocalizationListener {
public:
    // Null is allowed: the codes then come back empty and IsArabic is false.
    void SetController(std::shared_ptr<localization::LocalizationControllerBase> controller) {
        controller_ = std::move(controller);
    }
    std::string GetLanguageCode() override;
    std::string GetDefaultLanguageCode() override;
    bool IsArabic() override { return controller_ && controller_->IsArabic(); }

private:
    // Shared ownership keeps the controller alive for as long as the listener points at it.
    std::shared_ptr<localization::LocalizationControllerBase> controller_;
};

// Chooses the texts and fonts of the module's windows each time one opens: the module's own
// downloaded ones when they are there for the player's language, else the game's.
class RateUsLocalizationFacade : public virtual base::Object {
public:
    // Only stores its dependencies and creates the resource manager; no controller is current
    // until Initialize runs.
    RateUsLocalizationFacade(std::shared_ptr<IRateUsResourcesProvider> resourcesProvider,
                             std::shared_ptr<localization::ILanguageDetector> languageDetector,
                             std::shared_ptr<localization::LocalizationControllerBase> projectLocalization,
                             std::shared_ptr<localization::LabelFontsControllerBase> projectFonts,
                             std::shared_ptr<localization::CultureInfoConfig> cultureInfoConfig,
                             std::shared_ptr<RateUsFontsSettings> fontsSettings,
                             std::shared_ptr<wrappers::IConfigController> configController,
                             std::shared_ptr<RateUsDataWrapper> dataWrapper);
    virtual ~RateUsLocalizationFacade() = default;

    void Initialize(RateUsLogicController* logicController, RateUsConfig defaultConfig);
    // Chooses between the controllers but not the language; that is settled when the archive loads
    // and when the preference changes.
    void SelectLocalizationController();

    // Returns a reference to the member itself, which changes with the next selection. Copy the
    // pointer to hold on to one controller while a window is open.
    const std::shared_ptr<localization::LocalizationControllerBase>& CurrentController() const {
        return currentController_;
    }
    const std::shared_ptr<localization::LabelFontsControllerBase>& CurrentFontsController() const {
        return currentFontsController_;
    }
    const std::shared_ptr<RateUsLocalizationListener>& LocalizationListener() const { return listener_; }

    // Resource id under which the language archive is requested from the provider.
    static constexpr std::string_view LocalizationResourceId = "rate_us_loc";

    // An empty code clears the preference, which is what ResetPreferredLanguage passes.
    void SetPreferredLanguage(const std::string& code);
    void ResetPreferredLanguage();

    // Becomes true once an archive has loaded and its controllers are built; a failed load leaves
    // it as it was.
    bool IsModuleLocalizationInitialized() const { return _isModuleLocalizationInitialized; }
    // Result of the last language selection, and false before the first one. It does not tell
    // whether the fonts are ready.
    bool ModuleHasSuchLanguage() const { return _moduleHasSuchLanguage; }
    // Null until the archive has loaded, as is the fonts controller below.
    const std::shared_ptr<RateUsLocalizationController>& ModuleController() const { return _moduleController; }
    const std::shared_ptr<RateUsFontsController>& ModuleFontsController() const { return _moduleFontsController; }

private:
    void UseProjectLocalization();
    void UseModuleLocalization();
    void OnLoadSuccess(std::shared_ptr<RateUsLocalizationConfig> config);
    void OnLoadFail();
    void SelectModuleLanguage();
    // Not const because the first call after loading fills languagesList_.
    bool HasLanguage(const std::string& code);

    // Declared before _resourcesManager on purpose: the constructor builds the manager from this
    // member after the parameter has been moved into it, and members are initialized in
    // declaration order.
    std::shared_ptr<IRateUsResourcesProvider> _resourcesProvider;
    std::shared_ptr<localization::ILanguageDetector> _languageDetector;
    std::shared_ptr<localization::LocalizationControllerBase> _projectLocalization;
    std::shared_ptr<localization::LabelFontsControllerBase> _projectFonts;
    std::shared_ptr<localization::CultureInfoConfig> _cultureInfoConfig;
    std::shared_ptr<RateUsFontsSettings> _fontsSettings;
    std::shared_ptr<wrappers::IConfigController> _configController;
    std::shared_ptr<RateUsDataWrapper> _dataWrapper;
    std::unique_ptr<RateUsResourcesManager> _resourcesManager;
    // The fonts controller below holds a raw pointer to this object, so replace the two together.
    std::shared_ptr<RateUsLocalizationController> _moduleController;
    std::shared_ptr<RateUsFontsController> _moduleFontsController;
    // No value means the controller has not been asked yet, which differs from a list that is
    // empty.
    std::optional<std::vector<std::string>> languagesList_;
    bool _isModuleLocalizationInitialized = false;
    bool _moduleHasSuchLanguage = false;
    RateUsLogicController* _logicController = nullptr;
    RateUsConfig _defaultConfig;
    // Created once and only pointed at another controller, so whoever keeps it follows each switch
    // without fetching it again.
    std::shared_ptr<RateUsLocalizationListener> listener_ = std::make_shared<RateUsLocalizationListener>();
    // Null until Initialize; afterwards it is the game's or the module's controller, set along
    // with the fonts controller below.
    std::shared_ptr<localization::LocalizationControllerBase> currentController_;
    std::shared_ptr<localization::LabelFontsControllerBase> currentFontsController_;
};

}  // namespace rateus
