#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/Object.hpp"
#include "modules/backend/WebRequestProvider/IWebRequestProvider.hpp"
#include "modules/core/DataManagement/IDataProvider.hpp"
#include "modules/localdatastorage/LocalStorage.hpp"
#include "modules/tournaments/ApiMigration/TournamentsLegacyProgressDataExtractor.hpp"
#include "modules/tournaments/Avatars/IPlayerAvatarController.hpp"
#include "modules/tournaments/TournamentsAdapters.hpp"
#include "modules/tournaments/TournamentsManager/TournamentsSession.hpp"
#include "modules/wrappers/Config/IConfigController.hpp"
#include "modules/wrappers/ZellAb/ZellAbController.hpp"
#include "modules/wrappers/ZellApp/IZellAppController.hpp"
#include "modules/wrappers/Zendesk/IZellZendesk.hpp"

namespace tournaments {

// Everything the module needs from the host, fixed for the life of the module. The avatar store,
// the legacy progress getter and the banner type may be none; a missing required service is an
// argument-null error naming the first one missing.
struct TournamentsInitializationData {
    TournamentsInitializationData(
        std::shared_ptr<ITournamentsAppStateSender> appStateSender, std::shared_ptr<ITournamentsUiAdapter> uiAdapter,
        std::shared_ptr<ITournamentsSoundsAdapter> soundsAdapter, std::shared_ptr<core::IDataProvider> dataProvider,
        std::shared_ptr<localdatastorage::LocalStorage> localStorage,
        std::shared_ptr<backend::IWebRequestProvider> requestsProvider, bool enabledAutorotation,
        std::shared_ptr<wrappers::IZellAbController> abController, std::shared_ptr<base::Object> resourcesProvider,
        std::shared_ptr<base::Object> awardsManager, std::shared_ptr<wrappers::IZellAppController> appController,
        std::shared_ptr<wrappers::IConfigController> configController, std::shared_ptr<wrappers::IZellZendesk> zendesk,
        std::shared_ptr<IPlayerAvatarController> playerAvatarController, GetLegacyProgress legacyProgressGetter,
        bool isNeedRoundBanner, std::optional<std::string> bannerType);

    std::shared_ptr<ITournamentsAppStateSender> AppStateSender;
    std::shared_ptr<ITournamentsUiAdapter> UiAdapter;
    std::shared_ptr<ITournamentsSoundsAdapter> SoundsAdapter;
    std::shared_ptr<core::IDataProvider> DataProvider;
    std::shared_ptr<localdatastorage::LocalStorage> LocalStorage;
    std::shared_ptr<backend::IWebRequestProvider> RequestsProvider;
    bool EnabledAutorotation = false;
    std::shared_ptr<wrappers::IZellAbController> AbController;
    // The asset/config service client the tournament bundles download through.
    std::shared_ptr<base::Object> ResourcesProvider;
    // The awards module's manager.
    std::shared_ptr<base::Object> AwardsManager;
    std::shared_ptr<wrappers::IZellAppController> AppController;
    std::shared_ptr<wrappers::IConfigController> ConfigController;
    std::shared_ptr<wrappers::IZellZendesk> Zendesk;
    std::shared_ptr<IPlayerAvatarController> PlayerAvatarController;
    GetLegacyProgress LegacyProgressGetter;
    bool IsNeedRoundBanner = false;
    std::optional<std::string> BannerType;
};

}  // namespace tournaments
