/*
 * Builds the tournaments module and stands between it and the app. Initialize decides whether the
 * module runs at all, moves older saved data over, creates the services, connects their callbacks
 * and only then starts the backend. News from the statistics, awards and event controllers comes
 * back through those callbacks and leaves as public events. While the module is off, the public
 * calls test for a missing service and answer null, false or nothing.
 */
#include "modules/tournaments/TournamentsController.hpp"

#include <exception>

#include "modules/backend/ServerLinks/ServerSettings.hpp"
#include "modules/backend/ServerLinks/TournamentsServerLink.hpp"
#include "modules/tournaments/Analytics/TournamentsAnalytics.hpp"
#include "modules/tournaments/ApiMigration/TournamentsLegacyProgressDataExtractor.hpp"
#include "modules/tournaments/ApiMigration/TournamentsMigrateTo21Command.hpp"
#include "modules/tournaments/ApiMigration/TournamentsMigrateToLocalStorageCommand.hpp"
#include "modules/tournaments/Avatars/TournamentsAvatarController.hpp"
#include "modules/tournaments/Backend/AppInfoProvider.hpp"
#include "modules/tournaments/Backend/TimeStampController.hpp"
#include "modules/tournaments/Constants.hpp"
#include "modules/tournaments/Model/TournamentsDataWrappers.hpp"
#include "modules/tournaments/SubController/TournamentsAwardsController.hpp"
#include "modules/tournaments/SubController/TournamentsDeepLinkController.hpp"
#include "modules/tournaments/SubController/TournamentsEventController.hpp"
#include "modules/tournaments/SubController/TournamentsLocalizationController.hpp"
#include "modules/tournaments/SubController/TournamentsUiController.hpp"
#include "modules/tournaments/TournamentsManager/TournamentsSession.hpp"
#include "modules/tournaments/TournamentsStatsEventsController.hpp"
#include "modules/tournaments/UI/PlayerEntryFontsProvider.hpp"
#include "modules/tournaments/UI/TournamentsPopUpHandlers.hpp"

namespace tournaments {

namespace {
// The service's address from the shared server settings; none when the app ships no link.
std::shared_ptr<const backend::BaseServerLink> FindServerLink() {
    // A failed lookup throws; turning that into null lets Initialize handle it as an ordinary
    // reason to stay off.
    try {
        return backend::ServerSettings::GetLinkObject<backend::BaseServerLink>(Constants::ModuleName);
    } catch (const std::exception&) { return nullptr; }
}
}  // namespace

TournamentsController::TournamentsController() { instance_ = this; }

TournamentsController::~TournamentsController() {
    // The session and its routines go before the services they use.
    events_.reset();
    // Resetting by hand keeps this order independent of how the members are declared.
    backend_.reset();
    // A controller created later has already taken the pointer over, and destroying this one must
    // not clear it.
    if (instance_ == this) instance_ = nullptr;
}

// ConfigController must be set, since it is dereferenced before any check. A repeated call after
// success does nothing, while one that stopped at the switch or the link leaves isEnabled_ false,
// so it can be tried again.
void TournamentsController::Initialize(TournamentsInitializationData initializationData,
                                       const TournamentsSettings& settings) {
    if (isEnabled_) return;
    // The local setting counts only when the remote config is not loaded or has no value of its
    // own. For example, a local true gives 1, but a loaded remote 0 still keeps the module off,
    // and a remote 1 turns it on over a local false.
    const std::int32_t defaultSwitch = settings.IsTournamentsEnabled ? 1 : 0;
    const auto& config = *initializationData.ConfigController;
    const std::int32_t remoteSwitch = config.IsConfigLoaded()
                                          ? config.GetConfigValue<std::int32_t>("tournaments_enabled", defaultSwitch)
                                          : defaultSwitch;
    // Only 1 turns the module on.
    if (remoteSwitch != 1) return;
    // Looked up before any member is assigned, so stopping here leaves no half-built module
    // behind.
    auto serverLink = FindServerLink();
    if (!serverLink) {
        // Without an address the module could only fail every request: it stays off.
        TournamentsAnalytics::GameHandledException("TournamentsController",
                                                   TournamentsAnalytics::ExceptionReason::no_data, "server_link",
                                                   "No server link for Tournaments");
        return;
    }

    data_.emplace(std::move(initializationData));
    localStorage_ = data_->LocalStorage;
    settings_ = std::make_shared<const TournamentsSettings>(settings);
    isEnabled_ = true;
    // The parameter was moved from above, so everything below has to read the stored copy.
    const TournamentsInitializationData& data = *data_;

    // The order matters: data has to be in local storage before the persistent record is opened
    // from it, and the second migration works on that opened record. The version is stamped last,
    // so the migration still sees what the previous run saved.
    TournamentsMigrateToLocalStorageCommand(data.DataProvider, *localStorage_).Execute();
    persistent_ = CommonPersistentDataWrapper::Create(*localStorage_);
    TournamentsMigrateTo21Command(*localStorage_, persistent_, Constants::ModuleVersion).Execute();
    persistent_->Data().ModuleVersion = std::string(Constants::ModuleVersion);
    // Written at once: a later version must find what ran before, whatever happens next.
    (void)persistent_->Write();

    appInfo_ = std::make_shared<tournaments::AppInfoProvider>(data.AppController, data.AbController,
                                                              data.ConfigController, settings_);
    stats_ = std::make_shared<TournamentsStatsEventsController>();
    timeStamps_ = std::make_shared<tournaments::TimeStampController>();
    fonts_ = std::make_shared<const PlayerEntryFontsProvider>(*settings_);
    // The controllers built from here on receive *this while backend_, events_ and avatars_ are
    // still null, so their constructors cannot rely on those services.
    ui_ = std::make_shared<TournamentsUiController>(*this, data);
    InstallTournamentsPopUpHandlers(*ui_, *this);
    awards_ = std::make_shared<TournamentsAwardsController>(*this, data);
    deepLinks_ = std::make_shared<TournamentsDeepLinkController>(*this, data);
    localization_ = std::make_shared<TournamentsLocalizationController>(*this, data);
    TournamentsBackendSetup setup;
    // A plain pointer: localStorage_ is what keeps the storage alive for the backend.
    setup.storage = localStorage_.get();
    setup.provider = data.RequestsProvider;
    // Known to be non-null after the check above, and empty once moved.
    setup.serverLink = std::move(serverLink);
    setup.appInfo = appInfo_;
    setup.timeStamps = timeStamps_;
    setup.appState = data.AppStateSender;
    setup.appController = data.AppController;
    setup.persistent = persistent_;
    backend_ = std::make_shared<TournamentsBackendController>(std::move(setup));
    events_ = std::make_shared<TournamentsEventController>(*this, data);
    avatars_ = std::make_shared<TournamentsAvatarController>(*this, data.PlayerAvatarController);

    // The callbacks capture a bare this, so they must not run after the controller is gone.
    stats_->Initialize([this](const std::string& id) { OnBecameParticipant(id); },
                       [this](const std::string& id, std::int32_t rank) { OnFinished(id, rank); });
    awards_->Initialize([this](const awards::AwardEvent& award) { OnApplyReward(award); });
    // The event controller hears the log-in the backend makes at once when a user id is there.
    events_->Initialize([this] { OnTournamentUpdated(); }, [this] { OnUserChanged(); });
    // Started only after the callbacks above are connected, so nothing it triggers right away is
    // missed.
    backend_->Initialize();
    avatars_->Initialize();
}

// Null means either that the module is off or that there is no current tournament; callers cannot
// tell which.
std::shared_ptr<TournamentEvent> TournamentsController::CurrentTournament() const {
    return events_ ? events_->CurrentTournament : nullptr;
}

bool TournamentsController::HasActiveAndVisibleTournament() const {
    return events_ && events_->HasActiveAndVisibleTournament();
}

bool TournamentsController::OpenTournamentsScreenFromDeeplink(const std::string& deeplink) {
    return deepLinks_ && deepLinks_->OpenTournamentsScreenFromDeeplink(deeplink);
}

// When the module is off, onClosed is discarded without being run, so the caller has to go on by
// itself on false.
bool TournamentsController::TryShowPendingPopUp(std::function<void()> onClosed) {
    return ui_ && ui_->TryShowPendingPopUp(std::move(onClosed));
}

// A setter despite its name. A value passed before the module is enabled is not remembered.
void TournamentsController::IsBannerActive(bool isActive) {
    if (events_) events_->SetIsBannerActive(isActive);
}

std::optional<TournamentsEventProgressData> TournamentsController::GetProgressDataFromLegacy(
    const std::string& uuid) const {
    // Tests data_ and not events_, so it already answers while Initialize is still creating the
    // services.
    if (!data_) return std::nullopt;
    return TournamentsLegacyProgressDataExtractor::Extract(data_->LegacyProgressGetter, uuid);
}

// This and the handlers below pass their arguments on unchanged and skip the raise when nobody has
// subscribed.
void TournamentsController::OnApplyReward(const awards::AwardEvent& award) {
    if (!ApplyReward.Empty()) ApplyReward.Raise(award);
}
void TournamentsController::OnUserChanged() {
    if (!UserChanged.Empty()) UserChanged.Raise();
}
void TournamentsController::OnTournamentUpdated() {
    if (!TournamentUpdated.Empty()) TournamentUpdated.Raise();
}
void TournamentsController::OnBecameParticipant(const std::string& tournamentId) {
    if (!OnBecameTournamentParticipant.Empty()) OnBecameTournamentParticipant.Raise(tournamentId);
}
void TournamentsController::OnFinished(const std::string& tournamentId, std::int32_t rank) {
    if (!OnTournamentFinished.Empty()) OnTournamentFinished.Raise(tournamentId, rank);
}

}  // namespace tournaments
