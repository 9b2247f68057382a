/*
 * Gives the host one object through which it starts the tournaments module, asks it questions and
 * hears its events. Shared pointers to the settings, the storage and the sub-controllers are held
 * here, and the accessors hand out references to them. Public events carry news such as a changed
 * user or a finished tournament, and a private handler with the same arguments stands beside each.
 * `Initialize` has to run before the sub-controller accessors are of use, because those pointers
 * start out null.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/Event.hpp"
#include "modules/awards/Data/AwardsDataModels.hpp"
#include "modules/localdatastorage/LocalStorage.hpp"
#include "modules/tournaments/Data/TournamentsRecords.hpp"
#include "modules/tournaments/ITournamentsController.hpp"
#include "modules/tournaments/TournamentsInitializationData.hpp"
#include "modules/tournaments/TournamentsSettings.hpp"

namespace tournaments {

// Declarations are enough here because the class holds these types through shared pointers. Code
// that calls into one of them through an accessor must include that type's own header.
class AppInfoProvider;
class PlayerEntryFontsProvider;
class TimeStampController;
class TournamentsStatsEventsController;
class TournamentsUiController;
class TournamentsAwardsController;
class TournamentsDeepLinkController;
class TournamentsLocalizationController;
class TournamentsBackendController;
class TournamentsEventController;
class TournamentsAvatarController;
class TournamentEvent;
class CommonPersistentDataWrapper;

// The module's root: the only object the app talks to. `Initialize` reads the remote switch and,
// when it is on, migrates old files, records the module version and creates every sub-controller.
// Off, or before `Initialize`, there are no sub-controllers and every entry answers false.
class TournamentsController : public ITournamentsController {
public:
    // The one the app made last.
    static TournamentsController* Instance() noexcept { return instance_; }

    TournamentsController();
    ~TournamentsController() override;
    // A copy would share the sub-controllers with its source, while `instance_` can point at one
    // object only.
    TournamentsController(const TournamentsController&) = delete;
    TournamentsController& operator=(const TournamentsController&) = delete;

    // Does nothing once the module runs.
    void Initialize(TournamentsInitializationData initializationData, const TournamentsSettings& settings) override;

    bool IsEnabled() const noexcept { return isEnabled_; }
    // Test the optional before dereferencing it; it starts empty.
    const std::optional<TournamentsInitializationData>& Data() const noexcept { return data_; }
    const std::shared_ptr<localdatastorage::LocalStorage>& LocalStorage() const noexcept { return localStorage_; }
    // Dereferenced without a check: `settings_` starts with a default-made object, so this works
    // before `Initialize` too.
    const TournamentsSettings& Settings() const noexcept { return *settings_; }

    // The type carries its namespace because inside the class the plain name means this accessor;
    // the same goes for `TimeStampController` below. The reference is to the member itself, so
    // copy the pointer to keep the object alive beyond this controller.
    const std::shared_ptr<tournaments::AppInfoProvider>& AppInfoProvider() const noexcept { return appInfo_; }
    // The rows' normal and bold fonts from the settings.
    const std::shared_ptr<const tournaments::PlayerEntryFontsProvider>& FontsProvider() const noexcept {
        return fonts_;
    }
    const std::shared_ptr<tournaments::TournamentsStatsEventsController>& StatsEventsController() const noexcept {
        return stats_;
    }
    const std::shared_ptr<tournaments::TimeStampController>& TimeStampController() const noexcept {
        return timeStamps_;
    }
    const std::shared_ptr<tournaments::TournamentsUiController>& UiController() const noexcept { return ui_; }
    const std::shared_ptr<tournaments::TournamentsAwardsController>& AwardsController() const noexcept {
        return awards_;
    }
    const std::shared_ptr<tournaments::TournamentsDeepLinkController>& DeepLinkController() const noexcept {
        return deepLinks_;
    }
    const std::shared_ptr<tournaments::TournamentsLocalizationController>& LocalizationController() const noexcept {
        return localization_;
    }
    const std::shared_ptr<tournaments::TournamentsBackendController>& BackendController() const noexcept {
        return backend_;
    }
    const std::shared_ptr<tournaments::TournamentsEventController>& EventController() const noexcept { return events_; }
    const std::shared_ptr<tournaments::TournamentsAvatarController>& AvatarController() const noexcept {
        return avatars_;
    }
    const std::shared_ptr<CommonPersistentDataWrapper>& PersistentData() const noexcept { return persistent_; }

    // The event controller's current tournament, or null.
    std::shared_ptr<TournamentEvent> CurrentTournament() const;
    bool HasActiveAndVisibleTournament() const override;
    bool OpenTournamentsScreenFromDeeplink(const std::string& deeplink) override;
    bool TryShowPendingPopUp(std::function<void()> onClosed) override;
    // The main-menu banner shows the tournament.
    void IsBannerActive(bool isActive);
    // The progress an older host kept for the tournament, through its getter; none without one.
    std::optional<TournamentsEventProgressData> GetProgressDataFromLegacy(const std::string& uuid) const;

    // Awards and ids arrive by reference, so a handler that needs one later must keep its own
    // copy.
    base::Event<const awards::AwardEvent&> ApplyReward;
    base::Event<> UserChanged;
    base::Event<> TournamentUpdated;
    base::Event<const std::string&> OnBecameTournamentParticipant;
    base::Event<const std::string&, std::int32_t> OnTournamentFinished;

private:
    // These five match the public events above in order and arguments, so each can take what its
    // event carries.
    void OnApplyReward(const awards::AwardEvent& award);
    void OnUserChanged();
    void OnTournamentUpdated();
    void OnBecameParticipant(const std::string& tournamentId);
    void OnFinished(const std::string& tournamentId, std::int32_t rank);

    // Inline, so the header itself defines it; null until a controller has been made.
    static inline TournamentsController* instance_ = nullptr;

    bool isEnabled_ = false;
    // An optional, because the type has no default constructor and its own constructor throws when
    // a required service is missing.
    std::optional<TournamentsInitializationData> data_;
    std::shared_ptr<localdatastorage::LocalStorage> localStorage_;
    // Never null at the start, which `Settings` relies on; code that replaces it must put another
    // object in its place.
    std::shared_ptr<const TournamentsSettings> settings_ = std::make_shared<const TournamentsSettings>();
    // Members are destroyed from the bottom up, so unless the destructor resets them itself, the
    // sub-controllers are let go before the settings, the storage and the host data above.
    std::shared_ptr<CommonPersistentDataWrapper> persistent_;
    std::shared_ptr<tournaments::AppInfoProvider> appInfo_;
    std::shared_ptr<const tournaments::PlayerEntryFontsProvider> fonts_;
    std::shared_ptr<tournaments::TournamentsStatsEventsController> stats_;
    std::shared_ptr<tournaments::TimeStampController> timeStamps_;
    std::shared_ptr<tournaments::TournamentsUiController> ui_;
    std::shared_ptr<tournaments::TournamentsAwardsController> awards_;
    std::shared_ptr<tournaments::TournamentsDeepLinkController> deepLinks_;
    std::shared_ptr<tournaments::TournamentsLocalizationController> localization_;
    std::shared_ptr<tournaments::TournamentsBackendController> backend_;
    std::shared_ptr<tournaments::TournamentsEventController> events_;
    std::shared_ptr<tournaments::TournamentsAvatarController> avatars_;
};

}  // namespace tournaments
