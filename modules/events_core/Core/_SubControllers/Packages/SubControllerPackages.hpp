/*
 * Declares the single entry point that event types use for their packages, joining one caching
 * controller with two readers, one for bundle resources and one for qvr resources. Files are
 * fetched and removed through the caching controller, while reads go to the readers by package
 * type and id. The object subscribes itself to session starts in Initialize, so its address must
 * stay fixed and its members are ordered with teardown in mind.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "base/Event.hpp"
#include "modules/events_core/Core/Analytics/AnalyticsEventMeta.hpp"
#include "modules/events_core/Core/MasterConfig/MasterConfig.hpp"
#include "modules/events_core/Core/_SubControllers/Network/SubControllerNetwork.hpp"
#include "modules/events_core/Core/_SubControllers/Packages/AssetArchiveReader.hpp"
#include "modules/events_core/Core/_SubControllers/Packages/PackagesCachingController.hpp"
#include "modules/events_core/Core/_SubControllers/Packages/QvrReader.hpp"
#include "modules/wrappers/ZellApp/IZellAppController.hpp"
#include "modules/wrappers/ZellUtils/IZellUtils.hpp"

namespace events_core {

// The package API of the event types: downloads, presence checks, removal and reading of the
// packages of their events. Null packages are reported and answered as failures.
class SubControllerPackages {
public:
    // The network sub-controller the downloads go through (the events controller's).
    explicit SubControllerPackages(std::shared_ptr<SubControllerNetwork> network);
    // Ends the session subscription, if Initialize made one.
    ~SubControllerPackages();
    // A copy would share the session token and remove the original's subscription when destroyed,
    // while the handler would still point at the original.
    SubControllerPackages(const SubControllerPackages&) = delete;
    SubControllerPackages& operator=(const SubControllerPackages&) = delete;

    // Reads the registry and applies pending updates, starts the downloader (which asks for the
    // CDN list) and resumes waiting downloads at every session start.
    void Initialize(std::shared_ptr<wrappers::IZellAppController> appController,
                    std::shared_ptr<wrappers::IZellUtils> utils);

    // onDone may be empty. For a null package it is called at once with Error; useColdUpdate and
    // isOnNewSession are handed to the caching controller unchanged.
    void RequestDownloadPackage(const MasterConfigEventPackage* package, EventPackageDownloadCallbackDelegate onDone,
                                std::shared_ptr<AnalyticsEventMeta> eventMeta, bool useColdUpdate, bool isOnNewSession);
    // Does nothing for a null package.
    void RequestForceLastAttempt(const MasterConfigEventPackage* package, const AnalyticsEventMeta& eventMeta);
    void AbortDownloadPackage(const MasterConfigEventPackage* package);
    bool IsPackageDownloaded(const MasterConfigEventPackage* package, bool withVersionCheck);
    // Asks about a downloaded update for the package, a separate question from
    // IsPackageDownloaded; a null package is reported and gives false.
    bool IsPackageUpdateDownloaded(const MasterConfigEventPackage* package);
    void RemovePackage(const MasterConfigEventPackage* package);
    void RemovePackageUpdate(const MasterConfigEventPackage* package);

    bool TryCheckBundleResourcesExists(EventPackageType packageType, std::uint32_t packageId, std::uint32_t eventId,
                                       std::map<std::string, bool>& resources);
    // Defined in the header because T is chosen by the caller. This form names no resource; the
    // overload below takes a name as well.
    template <class T>
    std::shared_ptr<T> GetBundleResource(EventPackageType packageType, std::uint32_t packageId, std::uint32_t eventId) {
        return assets_.GetResource<T>(static_cast<std::uint32_t>(packageType), packageId, eventId);
    }
    template <class T>
    std::shared_ptr<T> GetBundleResource(EventPackageType packageType, std::uint32_t packageId, std::uint32_t eventId,
                                         const std::string& name) {
        return assets_.GetResource<T>(static_cast<std::uint32_t>(packageType), packageId, eventId, name);
    }

    // The name is hashed and passed to the overload below, so the two agree for the same resource.
    std::string GetQvrResourceString(EventPackageType packageType, std::uint32_t packageId, const std::string& name);
    std::string GetQvrResourceString(EventPackageType packageType, std::uint32_t packageId, std::uint32_t nameHash);
    // Prefer this over the string form when a missing resource must be told apart from an empty
    // one.
    std::optional<QvrReader::Bytes> GetQvrResourceBytes(EventPackageType packageType, std::uint32_t packageId,
                                                        const std::string& name);
    std::optional<QvrReader::Bytes> GetQvrResourceBytes(EventPackageType packageType, std::uint32_t packageId,
                                                        std::uint32_t nameHash);

    // Gives direct access past the null checks of this class. The reference is good only as long
    // as this object lives.
    PackagesCachingController& Caching() { return caching_; }

private:
    // Kept from construction until Initialize passes it to the caching controller.
    std::shared_ptr<SubControllerNetwork> network_;
    AssetArchiveReader assets_;
    QvrReader qvr_;
    PackagesCachingController caching_;
    // Shared ownership keeps the controller alive until the destructor has removed the handler
    // from it. Null before Initialize, or when Initialize was given none.
    std::shared_ptr<wrappers::IZellAppController> appController_;
    // Belongs to the controller in appController_ and means nothing to another one, so the two
    // change together.
    base::EventToken sessionToken_;
    // Declared last and therefore destroyed first: the weak pointer in the session handler has
    // expired before caching_ is torn down.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace events_core
