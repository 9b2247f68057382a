#include "game/ModulesImplementation/Tournaments/TournamentsFacade.hpp"

#include <exception>

#include "base/Exceptions.hpp"
#include "game/Deeplinks/DeeplinkHandler.hpp"
#include "game/ModulesImplementation/Features/DummyDataProvider.hpp"
#include "game/ModulesImplementation/Features/FeatureServices.hpp"
#include "game/UI/Banners/BannersProviderController.hpp"
#include "game/UI/Banners/TournamentsBannersControllerProvider.hpp"
#include "modules/backend/WebRequestProvider/EngineWebRequestProvider.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/core/Threading/RoutineManager.hpp"
#include "modules/tournaments/Backend/BackendControllerBase.hpp"
#include "modules/tournaments/TournamentsController.hpp"
#include "modules/tournaments/UI/TournamentsWindowTemplates.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"

namespace game {

TournamentsFacade::TournamentsFacade(std::shared_ptr<TournamentsFeatureConfig> config, Services services)
    : _featureConfig(std::move(config)), services_(std::move(services)), _controller(services_.controller) {
    if (!_featureConfig) throw base::ArgumentNullException("config");
    if (!_controller) throw base::ArgumentNullException("controller");
}

std::shared_ptr<TournamentsFacade> TournamentsFacade::WithModule(std::shared_ptr<TournamentsFeatureConfig> config,
                                                                 Services services) {
    // Named once, so the container reads the facade's dependencies when it starts it.
    (void)base::TypeKey::Of<TournamentsFacade>();
    if (!services.controller) services.controller = std::make_shared<tournaments::TournamentsController>();
    return std::make_shared<TournamentsFacade>(std::move(config), std::move(services));
}

bool TournamentsFacade::HasActiveAndVisibleTournament() const { return _controller->HasActiveAndVisibleTournament(); }

void TournamentsFacade::OnInitialize() {
    Services& s = services_;
    TakeService(s.soundManager);
    TakeService(s.appController);
    TakeService(s.abController);
    TakeService(s.awardsManager);
    TakeService(s.configController);
    TakeService(s.zendesk);
    TakeService(s.localStorage);
    TakeService(s.widgetsRegistry);
    if (!s.resourcesProvider) {
        std::shared_ptr<qgas::ResourcesProvider> resources;
        TakeService(resources);
        s.resourcesProvider = resources;
    }
    auto sounds = std::make_shared<TournamentsSoundsAdapter>(s.soundManager);
    _uiAdapter->Initialize(_controller);
    // The bundles name these builders; a bundle naming a missing one is refused.
    tournaments::TournamentsWindowTemplates::RegisterBuilders();
    try {
        // The module's requests go straight to its service, outside the app's request queue, and
        // read no more of an answer than the module takes.
        if (!s.requestsProvider)
            s.requestsProvider = std::make_shared<backend::EngineWebRequestProvider>(
                core::RoutineManager::Instance(), true, tournaments::BackendControllerBase::MaxAnswerBytes);
        // The module claims medals through the awards module's own manager.
        std::shared_ptr<base::Object> awards;
        if (s.awardsManager) {
            if (auto module = s.awardsManager->Module()) awards = std::move(module);
            else awards = s.awardsManager;
        }
        // The module keeps nothing in the app's key-value store.
        TournamentsInitializationData data(
            _appStateSender, _uiAdapter, std::move(sounds), std::make_shared<DummyDataProvider>(), s.localStorage,
            s.requestsProvider, core::ScreenUtils::IsTablet(), s.abController, s.resourcesProvider, std::move(awards),
            s.appController, s.configController, s.zendesk, nullptr, {}, false, std::nullopt);
        _controller->Initialize(std::move(data), _featureConfig->Settings);
    } catch (const std::exception& error) {
        // A module that cannot start stays off; the app starts all the same.
        wrappers::QuorvantaAnalytics::GameHandledException(
            "TournamentsFacade", wrappers::ToString(wrappers::HandledExceptionReason::invalid_value), std::nullopt,
            std::string("Tournaments not started: ") + error.what());
    }
    deeplinkController_ = std::make_shared<TournamentsDeeplinkController>(_controller);
    if (s.addDeeplinkController) {
        s.addDeeplinkController(deeplinkController_);
    } else {
        std::shared_ptr<DeeplinkHandler> deeplinks;
        TakeService(deeplinks);
        if (deeplinks) deeplinks->AddFeature(deeplinkController_);
    }
    // The banner and the result-screen card join once the config names their templates.
    if (!_featureConfig->BannerTemplate.empty()) {
        if (s.registerBannersProvider) {
            s.registerBannersProvider(_featureConfig);
        } else {
            std::shared_ptr<BannersProviderController> banners;
            TakeService(banners);
            if (banners)
                banners->Register(std::make_shared<TournamentsBannersControllerProvider>(
                    _featureConfig->BannersOrderPriority, _featureConfig->BannerTemplate));
        }
    }
    if (s.widgetsRegistry && _featureConfig->WidgetTemplate)
        s.widgetsRegistry->Register(std::make_shared<TournamentsWinScreenWidgetProvider>(
            _featureConfig->WidgetTemplate, _featureConfig->WidgetPriority));
    SetInitialized();
}

}  // namespace game
