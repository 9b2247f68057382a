#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/Event.hpp"
#include "base/Exceptions.hpp"
#include "base/Object.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/ModulesImplementation/Awards/AwardsModuleTypes.hpp"
#include "modules/core/DataManagement/IDataProvider.hpp"
#include "modules/localdatastorage/LocalStorage.hpp"
#include "modules/ui/ZellUI/IWindowsManager.hpp"
#include "modules/wrappers/Config/IConfigController.hpp"
#include "modules/wrappers/Zendesk/IZellZendesk.hpp"

namespace game {

// What the shell uses of the tournaments module. The module implements the controller; the app
// implements the adapters. Until the module is part of the app, tests use doubles.

// The app's state as the module reads it, and the module's request to play.
class ITournamentsAppStateSender : public virtual base::Object {
public:
    base::Event<int> OnLevelCompleted;
    virtual int ScoreGroup() = 0;
    virtual void PlayLevelRequested(engine::RectTransform* rect) = 0;
};

class ITournamentsUiAdapter : public virtual base::Object {
public:
    virtual ui::IWindowsManager* GetWindowsManager() = 0;
    virtual void RequestShowPopUp() = 0;
    virtual void CancelRequestShowPopup() = 0;
    virtual void OnLeaderboardsOpened() = 0;
    virtual void OnLeaderboardsClosed() = 0;
};

enum class TournamentsSoundPlacement : std::int32_t { click = 0 };

class ITournamentsSoundsAdapter : public virtual base::Object {
public:
    virtual void SoundRequested(TournamentsSoundPlacement placement) = 0;
};

// The module's own settings asset; read by the module only.
struct TournamentsSettings {};

// The module's running tournament, when it has one.
class ITournamentsEventController : public virtual base::Object {
public:
    virtual bool HasActiveAndVisibleTournament() const = 0;
};

// What the module starts with. The services from the app state sender to the support desk are
// required; the avatar controller, the legacy progress getter and the banner type may be none.
struct TournamentsInitializationData {
    TournamentsInitializationData(
        std::shared_ptr<ITournamentsAppStateSender> appStateSender, std::shared_ptr<ITournamentsUiAdapter> uiAdapter,
        std::shared_ptr<ITournamentsSoundsAdapter> soundsAdapter, std::shared_ptr<core::IDataProvider> dataProvider,
        std::shared_ptr<localdatastorage::LocalStorage> localStorage, std::shared_ptr<base::Object> requestsProvider,
        bool enabledAutorotation, std::shared_ptr<wrappers::IZellAbController> abController,
        std::shared_ptr<base::Object> resourcesProvider, std::shared_ptr<game::AwardsManager> awardsManager,
        std::shared_ptr<wrappers::IZellAppController> appController,
        std::shared_ptr<wrappers::IConfigController> configController, std::shared_ptr<wrappers::IZellZendesk> zendesk,
        std::shared_ptr<base::Object> playerAvatarController, std::function<int()> legacyProgressGetter,
        bool isNeedRoundBanner, std::optional<std::int32_t> bannerType)
        : AppStateSender(Required(std::move(appStateSender), "appStateSender")),
          UiAdapter(Required(std::move(uiAdapter), "uiAdapter")),
          SoundsAdapter(Required(std::move(soundsAdapter), "soundsAdapter")),
          DataProvider(Required(std::move(dataProvider), "dataProvider")),
          LocalStorage(Required(std::move(localStorage), "localStorage")),
          RequestsProvider(Required(std::move(requestsProvider), "requestsProvider")),
          EnabledAutorotation(enabledAutorotation),
          AbController(Required(std::move(abController), "abController")),
          ResourcesProvider(Required(std::move(resourcesProvider), "resourcesProvider")),
          AwardsManager(Required(std::move(awardsManager), "awardsManager")),
          AppController(Required(std::move(appController), "appController")),
          ConfigController(Required(std::move(configController), "configController")),
          Zendesk(Required(std::move(zendesk), "zendesk")),
          PlayerAvatarController(std::move(playerAvatarController)),
          LegacyProgressGetter(std::move(legacyProgressGetter)),
          IsNeedRoundBanner(isNeedRoundBanner),
          BannerType(bannerType) {}

    std::shared_ptr<ITournamentsAppStateSender> AppStateSender;
    std::shared_ptr<ITournamentsUiAdapter> UiAdapter;
    std::shared_ptr<ITournamentsSoundsAdapter> SoundsAdapter;
    std::shared_ptr<core::IDataProvider> DataProvider;
    std::shared_ptr<localdatastorage::LocalStorage> LocalStorage;
    std::shared_ptr<base::Object> RequestsProvider;
    bool EnabledAutorotation;
    std::shared_ptr<wrappers::IZellAbController> AbController;
    std::shared_ptr<base::Object> ResourcesProvider;
    std::shared_ptr<game::AwardsManager> AwardsManager;
    std::shared_ptr<wrappers::IZellAppController> AppController;
    std::shared_ptr<wrappers::IConfigController> ConfigController;
    std::shared_ptr<wrappers::IZellZendesk> Zendesk;
    std::shared_ptr<base::Object> PlayerAvatarController;
    std::function<int()> LegacyProgressGetter;
    bool IsNeedRoundBanner;
    std::optional<std::int32_t> BannerType;

private:
    template <class T>
    static std::shared_ptr<T> Required(std::shared_ptr<T> service, const char* name) {
        if (!service) throw base::ArgumentNullException(name);
        return service;
    }
};

// The module's controller.
class TournamentsController : public virtual base::Object {
public:
    virtual void Initialize(TournamentsInitializationData data, const TournamentsSettings& settings) = 0;
    // None while the module runs no tournament.
    virtual std::shared_ptr<ITournamentsEventController> EventController() const = 0;
    // Whether the module opened a screen for the link.
    virtual bool OpenTournamentsScreenFromDeeplink(const std::string& deeplink) = 0;
    // Shows the popup the module holds back, if any; `onClosed` (may be empty) runs when it closes.
    virtual bool TryShowPendingPopUp(std::function<void()> onClosed) = 0;
};

// The tournaments' side of the main menu's popup chain. The module asks for its popup through the
// UI adapter: shown at once while the menu listens (`RequestToShowPopup` set), else held as
// pending for the menu's next walk of the chain.
class TournamentsScreenPopupProvider {
public:
    explicit TournamentsScreenPopupProvider(std::shared_ptr<TournamentsController> controller)
        : _controller(std::move(controller)) {}

    const std::function<void()>& RequestToShowPopup() const noexcept { return _requestToShowPopup; }
    void SetRequestToShowPopup(std::function<void()> action) { _requestToShowPopup = std::move(action); }

    bool IsNeedToShowPopup() const noexcept { return _hasPendingPopUp; }
    bool TryShowPopup() { return _controller && _controller->TryShowPendingPopUp(nullptr); }

    void RequestShowPopUp() {
        if (_requestToShowPopup) _requestToShowPopup();
        else _hasPendingPopUp = true;
    }
    void CancelRequestShowPopup() { _hasPendingPopUp = false; }

private:
    std::function<void()> _requestToShowPopup;
    bool _hasPendingPopUp = false;
    std::shared_ptr<TournamentsController> _controller;
};

}  // namespace game
