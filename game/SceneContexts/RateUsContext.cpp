/*
 * Builds the rate prompt's controller from project services and the game's own adapters, starts it
 * and then binds it. Callers can reach it as the controller itself, through its logic part when
 * there is one, or through an adapter behind the module's interface.
 */
#include "game/SceneContexts/RateUsContext.hpp"

#include "game/ModulesImplementation/RateUs/RateUsControllerAdapter.hpp"
#include "game/ModulesImplementation/RateUs/RateUsResourcesAdapter.hpp"
#include "game/ModulesImplementation/RateUs/RateUsUIAdapter.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/wrappers/Zendesk/IZellZendesk.hpp"

namespace game {

void RateUsContext::InitContainer() {
    using core::ProjectContext;
    // Zendesk is the one service fetched with `FindInstance`, and it is not listed in
    // `Dependencies`; the others are. The storage is dereferenced here, so it must be bound before
    // this runs.
    controller_ = std::make_shared<rateus::RateUsController>(
        _defaultConfig, std::make_shared<RateUsUIAdapter>(), ProjectContext::GetInstance<core::IDataProvider>(),
        ProjectContext::GetInstance<core::IJsonProvider>(), ProjectContext::GetInstance<wrappers::IConfigController>(),
        ProjectContext::GetInstance<wrappers::IZellUtils>(), ProjectContext::FindInstance<wrappers::IZellZendesk>(),
        std::make_shared<RateUsResourcesAdapter>(ProjectContext::GetInstance<ResourcesProvider>()),
        ProjectContext::GetInstance<localization::ILanguageDetector>(),
        ProjectContext::GetInstance<localization::LocalizationControllerBase>(),
        ProjectContext::GetInstance<localization::LabelFontsControllerBase>(),
        ProjectContext::GetInstance<localization::CultureInfoConfig>(),
        _rateUsFontsSettings ? _rateUsFontsSettings : std::make_shared<rateus::RateUsFontsSettings>(),
        *ProjectContext::GetInstance<localdatastorage::LocalStorage>());
    controller_->Initialize();
    Bind<rateus::RateUsController>(controller_);
    // The logic part is read only after `Initialize`. Its pointer shares ownership with
    // `controller_`, so whoever holds the logic keeps the whole controller alive, and the logic is
    // never deleted on its own.
    if (auto* logic = controller_->Controller())
        Bind<rateus::RateUsLogicController>(std::shared_ptr<rateus::RateUsLogicController>(controller_, logic));
    BindWithImplementation<rateus::IRateUsController>(std::make_shared<RateUsControllerAdapter>(controller_));
}

}  // namespace game
