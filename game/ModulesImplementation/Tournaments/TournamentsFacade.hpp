#pragma once

#include <functional>
#include <memory>

#include "base/TypeKey.hpp"
#include "game/Deeplinks/DeeplinkHandler.hpp"
#include "game/ModulesImplementation/Tournaments/ITournamentsFacade.hpp"
#include "game/ModulesImplementation/Tournaments/TournamentsAdapters.hpp"
#include "game/ModulesImplementation/Tournaments/TournamentsDeeplinkController.hpp"
#include "game/ModulesImplementation/Tournaments/TournamentsFeatureConfig.hpp"
#include "game/ModulesImplementation/Tournaments/TournamentsWinScreenWidgetProvider.hpp"
#include "game/WidgetProvider/WinScreenWidgetsProvidersRegistry.hpp"
#include "modules/backend/WebRequestProvider/IWebRequestProvider.hpp"
#include "modules/core/DI/QInitializeBase.hpp"
#include "modules/qgas/ResourcesProvider.hpp"

namespace game {

// The tournaments in the app: starts the module with the app's adapters and registers its deep
// links, main-menu banner and result-screen card. Bound while the tournaments settings asset is
// set (and the awards one, whose manager the module uses). It initializes whether or not the
// module turns itself on.
class TournamentsFacade final : public core::QInitializeBase, public ITournamentsFacade {
public:
    // The module's controller and the app's services; null services are taken from the project
    // context when the facade initializes. The hooks are the registries the feature joins.
    struct Services {
        std::shared_ptr<TournamentsController> controller;
        std::shared_ptr<SoundManager> soundManager;
        std::shared_ptr<wrappers::IZellAppController> appController;
        std::shared_ptr<wrappers::IZellAbController> abController;
        std::shared_ptr<base::Object> resourcesProvider;
        std::shared_ptr<game::AwardsManager> awardsManager;
        std::shared_ptr<wrappers::IConfigController> configController;
        std::shared_ptr<wrappers::IZellZendesk> zendesk;
        std::shared_ptr<localdatastorage::LocalStorage> localStorage;
        std::shared_ptr<WinScreenWidgetsProvidersRegistry> widgetsRegistry;
        // The module's own direct HTTP provider (gzip bodies on); null: a new one on the shared
        // routine host.
        std::shared_ptr<backend::IWebRequestProvider> requestsProvider;
        // Empty: the project context's deep link handler.
        std::function<void(std::shared_ptr<TournamentsDeeplinkController>)> addDeeplinkController;
        // The main-menu banner (the config's template and priority); empty: the project context's
        // banners registry.
        std::function<void(std::shared_ptr<TournamentsFeatureConfig>)> registerBannersProvider;
    };
    // The awards manager is bound only with the awards settings; the module needs the local
    // storage, which comes with the device utilities.
    using Dependencies =
        base::TypeList<game::AwardsManager, SoundManager, DeeplinkHandler, WinScreenWidgetsProvidersRegistry,
                       localdatastorage::LocalStorage, qgas::ResourcesProvider>;

    // The facade over the tournaments module itself, unless `services` names a controller.
    static std::shared_ptr<TournamentsFacade> WithModule(std::shared_ptr<TournamentsFeatureConfig> config,
                                                         Services services = {});

    // A null config or controller is an argument-null error.
    TournamentsFacade(std::shared_ptr<TournamentsFeatureConfig> config, Services services);

    bool IsEnabled() const override { return true; }
    ActiveOptions AwardsOption() const override { return ActiveOptions::Events; }
    bool HasActiveAndVisibleTournament() const override;
    std::shared_ptr<TournamentsScreenPopupProvider> PopUpProvider() const override {
        return _uiAdapter->PopUpProvider();
    }
    void OnLevelCompleted(int score) override { _appStateSender->OnLevelCompleted.Raise(score); }

    const std::shared_ptr<TournamentsAppStateSender>& AppStateSender() const noexcept { return _appStateSender; }
    const std::shared_ptr<TournamentsUiAdapter>& UiAdapter() const noexcept { return _uiAdapter; }
    const std::shared_ptr<TournamentsDeeplinkController>& DeeplinkController() const noexcept {
        return deeplinkController_;
    }

protected:
    void OnInitialize() override;

private:
    std::shared_ptr<TournamentsFeatureConfig> _featureConfig;
    Services services_;
    std::shared_ptr<TournamentsController> _controller;
    std::shared_ptr<TournamentsUiAdapter> _uiAdapter = std::make_shared<TournamentsUiAdapter>();
    std::shared_ptr<TournamentsAppStateSender> _appStateSender = std::make_shared<TournamentsAppStateSender>();
    std::shared_ptr<TournamentsDeeplinkController> deeplinkController_;
};

}  // namespace game
