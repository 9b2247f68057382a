/*
 * Guards and forwards the package requests of event types to the caching controller and to the two
 * readers. Download, presence and removal calls take a package pointer, check it for null and pass
 * a reference on; resource reads take type and id and go straight to a reader. Initialize has to
 * run before downloads are expected to work, since it is what hands the network and utils to the
 * caching controller. It also ties that controller to session starts, a subscription that the
 * destructor undoes.
 */
#include "modules/events_core/Core/_SubControllers/Packages/SubControllerPackages.hpp"

#include "modules/events_core/Core/Analytics/EventsCoreAnalytics.hpp"
#include "modules/qvr/HashValue.hpp"

namespace events_core {

namespace {

using Reason = EventsCoreAnalytics::ExceptionReason;

// Names the event in a report as type name and id: "quest" with id 7 gives "quest_7". A missing
// type name leaves "_7", and a null meta gives "_0", so the report can be made without an event.
std::string EventObject(const AnalyticsEventMeta* meta) {
    return (meta && meta->EventTypeName ? *meta->EventTypeName : std::string()) + "_" +
           std::to_string(meta ? meta->EventId : 0);
}

}  // namespace

SubControllerPackages::SubControllerPackages(std::shared_ptr<SubControllerNetwork> network)
    : network_(std::move(network)) {}

// The session handler captures this, so it has to be taken off the app controller, which is shared
// and may outlive this object.
SubControllerPackages::~SubControllerPackages() {
    if (appController_) appController_->SessionStateChanged.Remove(sessionToken_);
}

// Caching is set up before the session subscription, so a session start can't reach it through
// this handler uninitialized. With a null app controller the caching still works, but nothing
// resumes it at session starts.
void SubControllerPackages::Initialize(std::shared_ptr<wrappers::IZellAppController> appController,
                                       std::shared_ptr<wrappers::IZellUtils> utils) {
    caching_.InitializeAndApplyUpdates(network_, std::move(utils));
    // On a second call the token belongs to the previous controller, so it is removed there before
    // appController_ is replaced; otherwise the old handler would stay subscribed.
    if (appController_) appController_->SessionStateChanged.Remove(sessionToken_);
    appController_ = std::move(appController);
    if (!appController_) return;
    // The handler holds only a weak reference: a strong one would keep the flag alive and the
    // expiry test could no longer tell that this object is gone.
    std::weak_ptr<bool> alive = alive_;
    sessionToken_ = appController_->SessionStateChanged.Add([this, alive](wrappers::ZellSessionState state) {
        // Other session states are ignored. The expiry test comes first because caching_ is
        // reached through this.
        if (!alive.expired() && state == wrappers::ZellSessionState::started) caching_.OnSessionChanged();
    });
}

// A null package is reported and onDone, if set, is called with Error before this returns, so a
// caller must be ready for the callback during the call. Otherwise the callback and the shared
// event meta are moved into the caching controller.
void SubControllerPackages::RequestDownloadPackage(const MasterConfigEventPackage* package,
                                                   EventPackageDownloadCallbackDelegate onDone,
                                                   std::shared_ptr<AnalyticsEventMeta> eventMeta, bool useColdUpdate,
                                                   bool isOnNewSession) {
    if (!package) {
        EventsCoreAnalytics::GameHandledExceptionInternal(std::string("RequestDownloadPackage"), Reason::invalid_value,
                                                          EventObject(eventMeta.get()),
                                                          std::string("Try download null package"));
        if (onDone) onDone(PackageCallbackReason::Error);
        return;
    }
    caching_.Download(*package, std::move(onDone), std::move(eventMeta), useColdUpdate, isOnNewSession);
}

// Unlike a download request, a null package is ignored here without a report or an answer, as it
// is in the abort and remove calls below.
void SubControllerPackages::RequestForceLastAttempt(const MasterConfigEventPackage* package,
                                                    const AnalyticsEventMeta& eventMeta) {
    if (package) caching_.ForceRunLastAttempt(*package, eventMeta);
}

void SubControllerPackages::AbortDownloadPackage(const MasterConfigEventPackage* package) {
    if (package) caching_.AbortDownload(*package);
}

// A null package is reported and answered false, so false alone does not tell a missing package
// from a bad argument.
bool SubControllerPackages::IsPackageDownloaded(const MasterConfigEventPackage* package, bool withVersionCheck) {
    if (!package) {
        EventsCoreAnalytics::GameHandledExceptionInternal(std::string("IsPackageDownloaded"), Reason::invalid_value,
                                                          std::string("Try check null package"), std::nullopt);
        return false;
    }
    // The caching controller also hands out the meta it matched; callers of this method get only
    // the yes or no.
    std::optional<CachedPackageMeta> meta;
    return caching_.IsPackageDownloaded(*package, withVersionCheck, meta);
}

bool SubControllerPackages::IsPackageUpdateDownloaded(const MasterConfigEventPackage* package) {
    if (!package) {
        EventsCoreAnalytics::GameHandledExceptionInternal(std::string("IsPackageUpdateDownloaded"),
                                                          Reason::invalid_value, std::string("Try check null package"),
                                                          std::nullopt);
        return false;
    }
    // The match is an output that this call needs and then drops.
    std::pair<std::optional<CachedPackageMeta>, bool> match;
    return caching_.IsPackageDownloadedUpdatable(*package, match);
}

void SubControllerPackages::RemovePackage(const MasterConfigEventPackage* package) {
    if (package) caching_.Remove(*package);
}

void SubControllerPackages::RemovePackageUpdate(const MasterConfigEventPackage* package) {
    if (package) caching_.RemoveUpdate(*package);
}

// The enum is turned into the plain number that the reader takes as package type. The results per
// resource come back through the map, which the caller passes in.
bool SubControllerPackages::TryCheckBundleResourcesExists(EventPackageType packageType, std::uint32_t packageId,
                                                          std::uint32_t eventId,
                                                          std::map<std::string, bool>& resources) {
    return assets_.TryCheckResourcesExistsReal(static_cast<std::uint32_t>(packageType), packageId, eventId, resources);
}

// Hashes the name and goes on to the hash overload, so both forms read the same resource. Callers
// that already hold the hash can skip this step.
std::string SubControllerPackages::GetQvrResourceString(EventPackageType packageType, std::uint32_t packageId,
                                                        const std::string& name) {
    return GetQvrResourceString(packageType, packageId, qvr::HashValue::Hash(name));
}

// The empty string also stands for a missing package or resource; use GetQvrResourceBytes where
// that has to be told apart from empty text.
std::string SubControllerPackages::GetQvrResourceString(EventPackageType packageType, std::uint32_t packageId,
                                                        std::uint32_t nameHash) {
    return qvr_.GetString(static_cast<std::uint32_t>(packageType), packageId, nameHash);
}

std::optional<QvrReader::Bytes> SubControllerPackages::GetQvrResourceBytes(EventPackageType packageType,
                                                                           std::uint32_t packageId,
                                                                           const std::string& name) {
    return GetQvrResourceBytes(packageType, packageId, qvr::HashValue::Hash(name));
}

// An empty optional means that nothing could be read, while a resource of zero length comes back
// as an empty vector if the parser delivers one.
std::optional<QvrReader::Bytes> SubControllerPackages::GetQvrResourceBytes(EventPackageType packageType,
                                                                           std::uint32_t packageId,
                                                                           std::uint32_t nameHash) {
    return qvr_.GetBytesReal(static_cast<std::uint32_t>(packageType), packageId, nameHash);
}

}  // namespace events_core
