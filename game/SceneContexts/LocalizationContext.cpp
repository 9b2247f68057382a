/*
 * Assembles the localization objects in dependency order: the detector and the checker feed the
 * file provider, which feeds the controller, which the listener and the fonts use. All but the
 * fonts are made at once; those wait for a callback from the project context.
 */
#include "game/SceneContexts/LocalizationContext.hpp"

#include "game/SceneContexts/QgasContext.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"

namespace game {

// The callback is null if InitContainer never ran, hence the test.
LocalizationContext::~LocalizationContext() {
    if (resourcesCallback_) resourcesCallback_->Stop();
}

void LocalizationContext::InitContainer() {
    Bind<localization::CultureInfoConfig>(_cultureInfoConfig);
    detector_ =
        std::make_shared<localization::LanguageDetector>(core::ProjectContext::GetInstance<wrappers::IZellUtils>());
    Bind<localization::ILanguageDetector>(detector_);
    checker_ = std::make_shared<localization::LocalizationSettingsChecker>(_languageFiles, _labelFontsSettings);
    fileProvider_ = std::make_shared<localization::LocalizationTextFileProvider>(detector_, _languageFiles,
                                                                                 _cultureInfoConfig, checker_);
    controller_ = std::make_shared<localization::LocalizationController>(fileProvider_);
    fileProvider_->Initialize();
    // Set after the provider's Initialize, so that en-US replaces the detected choice, and before
    // the controller's Initialize, so that the controller starts with it.
    fileProvider_->SetActualLocalization(ActualLocalization);
    controller_->Initialize();
    BindWithImplementation<localization::LocalizationControllerBase>(controller_);
    Bind<localization::ILocalizationController>(controller_);
    listener_ = std::make_shared<localization::LocalizationListener>(controller_.get());
    Bind<ui::ILocalizationListener>(listener_);

    // A weak pointer lets the project context hold the callback without keeping this context
    // alive.
    std::weak_ptr<LocalizationContext> self = std::static_pointer_cast<LocalizationContext>(shared_from_this());
    resourcesCallback_ = core::ProjectContext::AddCallback<ResourcesProvider>(
        [self](std::shared_ptr<ResourcesProvider> resources) {
            // Locking keeps the context alive until the fonts are built and bound.
            auto context = self.lock();
            if (!context) return;
            localization::LabelFontsControllerSetup setup{std::move(resources)};
            context->fonts_ = std::make_shared<localization::LabelFontsController>(
                context->controller_.get(), context->_labelFontsSettings, std::move(setup));
            context->fonts_->Initialize();
            context->Bind<localization::LabelFontsControllerBase>(context->fonts_);
        },
        false);
}

}  // namespace game
