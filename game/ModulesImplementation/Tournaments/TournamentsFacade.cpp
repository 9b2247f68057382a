#include "game/ModulesImplementation/Tournaments/TournamentsFacade.hpp"

#include <exception>

#include "base/Exceptions.hpp"
#include "game/Deeplinks/DeeplinkHandler.hpp"
#include "game/ModulesImplementation/Features/DummyDataProvider.hpp"
#include "game/ModulesImplementation/Features/FeatureServices.hpp"
#include "game/UI/Banners/BannersProviderController.hpp"
#include "game/UI/Banners/TournamentsBannersControllerProvider.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"

namespace game {

TournamentsFacade::TournamentsFacade(std::shared_ptr<TournamentsFeatureConfig> config, Services services)
    : _featureConfig(std::move(config)), services_(std::move(services)), _controller(services_.controller) {
    if (!_featureConfig) throw base::ArgumentNullException("config");
    if (!_controller) throw base::ArgumentNullException("controller");
}

bool TournamentsFacade::HasActiveAndVisibleTournament() const {
    const auto events = _controller->EventController();
    return events && events->HasActiveAndVisibleTournament();
}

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
    auto sounds = std::make_shared<TournamentsSoundsAdapter>(s.soundManager);
    _uiAdapter->Initialize(_controller);
    try {
        // The module keeps nothing in the app's key-value store.
        TournamentsInitializationData data(
            _appStateSender, _uiAdapter, std::move(sounds), std::make_shared<DummyDataProvider>(), s.localStorage,
            s.requestsProvider, core::ScreenUtils::IsTablet(), s.abController, s.resourcesProvider, s.awardsManager,
            s.appController, s.configController, s.zendesk, nullptr, nullptr, false, std::nullopt);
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
    if (s.registerBannersProvider) {
        s.registerBannersProvider(_featureConfig);
    } else {
        std::shared_ptr<BannersProviderController> banners;
        TakeService(banners);
        if (banners)
            banners->Register(std::make_shared<TournamentsBannersControllerProvider>(
                _featureConfig->BannersOrderPriority, _featureConfig->BannerTemplate));
    }
    if (s.widgetsRegistry)
        s.widgetsRegistry->Register(std::make_shared<TournamentsWinScreenWidgetProvider>(
            _featureConfig->WidgetTemplate, _featureConfig->WidgetPriority));
    SetInitialized();
}

}  // namespace game
