/*
 * Declares the context that owns the localization objects and keeps them reachable after start-up.
 * The constructor only stores the three configuration assets; InitContainer creates the rest, so
 * the accessors return null before it runs. The fonts come later still, through a callback that
 * the destructor stops.
 */
#pragma once

#include <memory>

#include "modules/core/Contexts/AssetContext.hpp"
#include "modules/core/DI/IStoppable.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"
#include "modules/localization/LocalizationController/LocalizationListener.hpp"
#include "modules/localization/Parts/Culture/CultureInfoConfig.hpp"
#include "modules/localization/Parts/Fonts/LabelFonts.hpp"
#include "modules/localization/Parts/LanguageFiles/LocalizationFiles.hpp"
#include "modules/localization/Parts/Providers/LanguageDetector.hpp"
#include "modules/localization/Parts/Providers/LocalizationSettingsChecker.hpp"
#include "modules/localization/Parts/Providers/LocalizationTextFileProviderBase.hpp"
#include "modules/wrappers/ZellUtils/IZellUtils.hpp"

namespace game {

// The localization's start-up: the device's languages (from the utilities) choose a file, then
// the game settles on English ("en-US"); binds the controller, the window framework's listener
// over it, and, once the asset/config client is there, the label fonts.
class LocalizationContext final : public core::AssetContext {
public:
    // The file provider is switched to this culture whatever languages the device reports.
    static constexpr const char* ActualLocalization = "en-US";
    using Dependencies = base::TypeList<wrappers::IZellUtils>;

    // The assets are shared, not copied, and are first used in InitContainer.
    LocalizationContext(std::shared_ptr<localization::LocalizationLabelFiles> languageFiles,
                        std::shared_ptr<localization::CultureInfoConfig> cultureInfoConfig,
                        std::shared_ptr<localization::LabelFontsControllerSettings> labelFontsSettings)
        : _languageFiles(std::move(languageFiles)),
          _cultureInfoConfig(std::move(cultureInfoConfig)),
          _labelFontsSettings(std::move(labelFontsSettings)) {}
    ~LocalizationContext() override;

    const std::shared_ptr<localization::LocalizationController>& Controller() const { return controller_; }
    const std::shared_ptr<localization::LocalizationTextFileProvider>& FileProvider() const { return fileProvider_; }
    // Can still be null after InitContainer, until the resources provider arrives; test it before
    // use.
    const std::shared_ptr<localization::LabelFontsController>& Fonts() const { return fonts_; }

protected:
    void InitContainer() override;

private:
    std::shared_ptr<localization::LocalizationLabelFiles> _languageFiles;
    std::shared_ptr<localization::CultureInfoConfig> _cultureInfoConfig;
    // Used twice: by the checker at start-up and by the fonts controller when it is made later, so
    // it has to be kept.
    std::shared_ptr<localization::LabelFontsControllerSettings> _labelFontsSettings;
    std::shared_ptr<localization::LanguageDetector> detector_;
    std::shared_ptr<localization::LocalizationSettingsChecker> checker_;
    std::shared_ptr<localization::LocalizationTextFileProvider> fileProvider_;
    // The listener and the fonts hold bare pointers to this controller. Members are destroyed in
    // reverse order, so keep it declared above both.
    std::shared_ptr<localization::LocalizationController> controller_;
    std::shared_ptr<localization::LocalizationListener> listener_;
    std::shared_ptr<localization::LabelFontsController> fonts_;
    // The handle of the pending resources request, kept so that the destructor can stop it.
    std::shared_ptr<core::IStoppable> resourcesCallback_;
};

}  // namespace game
