/*
 * Builds the module's set of host services in two passes: first every required pointer is tested,
 * then all arguments are moved into the fields. A missing service throws from the first pass, so
 * no half-filled object ever reaches the host.
 */
#include "modules/tournaments/TournamentsInitializationData.hpp"

#include "base/Exceptions.hpp"

namespace tournaments {

namespace {
// Takes an untyped pointer so that one function can test services of unrelated types.
void Require(const void* service, const char* name) {
    if (!service) throw base::ArgumentNullException(name);
}
}  // namespace

TournamentsInitializationData::TournamentsInitializationData(
    std::shared_ptr<ITournamentsAppStateSender> appStateSender, std::shared_ptr<ITournamentsUiAdapter> uiAdapter,
    std::shared_ptr<ITournamentsSoundsAdapter> soundsAdapter, std::shared_ptr<core::IDataProvider> dataProvider,
    std::shared_ptr<localdatastorage::LocalStorage> localStorage,
    std::shared_ptr<backend::IWebRequestProvider> requestsProvider, bool enabledAutorotation,
    std::shared_ptr<wrappers::IZellAbController> abController, std::shared_ptr<base::Object> resourcesProvider,
    std::shared_ptr<base::Object> awardsManager, std::shared_ptr<wrappers::IZellAppController> appController,
    std::shared_ptr<wrappers::IConfigController> configController, std::shared_ptr<wrappers::IZellZendesk> zendesk,
    std::shared_ptr<IPlayerAvatarController> playerAvatarController, GetLegacyProgress legacyProgressGetter,
    bool isNeedRoundBanner, std::optional<std::string> bannerType) {
    // The host's programming errors are named in this order, whatever the parameters' order.
    Require(appStateSender.get(), "appStateSender");
    // With both `uiAdapter` and `zendesk` missing, the error names `uiAdapter`, since the first
    // failed test throws.
    Require(uiAdapter.get(), "uiAdapter");
    Require(abController.get(), "abController");
    Require(soundsAdapter.get(), "soundsAdapter");
    Require(dataProvider.get(), "dataProvider");
    Require(localStorage.get(), "localStorage");
    Require(requestsProvider.get(), "requestsProvider");
    Require(resourcesProvider.get(), "resourcesProvider");
    Require(awardsManager.get(), "awardsManager");
    Require(appController.get(), "appController");
    Require(configController.get(), "configController");
    Require(zendesk.get(), "zendesk");
    // Moving starts after the last test: a moved-from shared pointer is null and would be reported
    // as missing.
    AppStateSender = std::move(appStateSender);
    UiAdapter = std::move(uiAdapter);
    SoundsAdapter = std::move(soundsAdapter);
    DataProvider = std::move(dataProvider);
    LocalStorage = std::move(localStorage);
    RequestsProvider = std::move(requestsProvider);
    EnabledAutorotation = enabledAutorotation;
    AbController = std::move(abController);
    ResourcesProvider = std::move(resourcesProvider);
    AwardsManager = std::move(awardsManager);
    AppController = std::move(appController);
    ConfigController = std::move(configController);
    Zendesk = std::move(zendesk);
    // This store and the legacy getter below were not tested above, so code that uses them must
    // check them first.
    PlayerAvatarController = std::move(playerAvatarController);
    LegacyProgressGetter = std::move(legacyProgressGetter);
    IsNeedRoundBanner = isNeedRoundBanner;
    BannerType = std::move(bannerType);
}

}  // namespace tournaments
