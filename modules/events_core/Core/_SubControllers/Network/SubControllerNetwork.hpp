#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/DownloadHandler.hpp"
#include "modules/events_core/Core/IntegrationInterfaces/IEventTypeController.hpp"
#include "modules/events_core/Core/Settings/EventCoreSettingsAsset.hpp"
#include "modules/events_core/EventsAdapters.hpp"
#include "modules/network/QNetwork.hpp"
#include "modules/wrappers/ZellAb/ZellAbController.hpp"
#include "modules/wrappers/ZellApp/IZellAppController.hpp"

namespace events_core {

enum class PackageCallbackReason : std::int32_t { Success = 0, NoInternet = 1, NoSpace = 2, BadFile = 3, Error = 4 };

// The event types the framework runs, in their order; the events processor answers.
class IEventTypeControllersSource : public virtual base::Object {
public:
    virtual std::vector<std::shared_ptr<IEventTypeController>> GetEventTypeControllers() const = 0;
};

using Bytes = std::vector<std::uint8_t>;
using Text = std::optional<std::string>;
// success, data, reason, error (the response code as text), url.
using MaterConfigRequestCallbackDelegate =
    std::function<void(bool, const std::optional<Bytes>&, const Text&, const Text&, const std::string&)>;
using CdnRequestCallbackDelegate = MaterConfigRequestCallbackDelegate;
// packageReason, reason, error, url.
using PackageRequestCallbackDelegate =
    std::function<void(PackageCallbackReason, const Text&, const Text&, const std::string&)>;

// Builds and sends the framework's three kinds of request through the request queue: the master
// configuration, the CDN list and the package files.
class SubControllerNetwork {
public:
    static constexpr const char* ModuleVersion = "1.9.0";
    // Answers above these sizes are refused as unreadable; one past an API answer's cap fails the
    // request itself.
    static constexpr std::size_t MaxMasterConfigBytes = std::size_t{8} << 20;
    static constexpr std::size_t MaxCdnBytes = std::size_t{64} << 10;
    static constexpr const char* InvalidPackageUrl = "invalid package url";

    explicit SubControllerNetwork(std::shared_ptr<IEventTypeControllersSource> eventTypes);

    void Initialize(std::shared_ptr<network::QNetwork> eNetwork,
                    std::shared_ptr<EventCoreSettingsNetworkAsset> settings,
                    std::shared_ptr<wrappers::IZellAppController> appController,
                    std::shared_ptr<wrappers::IZellAbController> ab,
                    std::shared_ptr<IEventsAdapterBannerType> adapterBannerType);

    // Sends nothing while no event type is enabled. A request still in flight is dropped first.
    void RequestMasterConfig(MaterConfigRequestCallbackDelegate onConfigReceived);
    void RequestCdn(CdnRequestCallbackDelegate onCdnReceived);
    // The queue's request id; 0 when nothing was sent (a refused address calls back at once).
    // At most `maxBytes` of the body land in the file; the rest is read and dropped, so an overlong
    // body shows as a file of the wrong size. A body past a file download's cap fails the request.
    std::uint64_t RequestPackage(const Text& packageUrl, const std::string& cdn, const std::string& savePath,
                                 PackageRequestCallbackDelegate onPackageReceived,
                                 std::uint64_t maxBytes = engine::DownloadHandlerFile::kDefaultMaxBytes);
    void Abort(std::uint64_t requestId);

    // The master configuration request's headers, in the order they are built.
    std::vector<std::pair<std::string, std::optional<std::string>>> MasterConfigHeaders() const;
    // The package address: the CDN base joined with the package path as a URL. None for a base
    // that is not https (or http to a loopback host) and for a path with a scheme, a "." or ".."
    // segment, an empty segment, a backslash, NUL, "?" or "#".
    static std::optional<std::string> JoinPackageUrl(std::string_view cdnBase, std::string_view packagePath);

    // The enabled event types, in order.
    std::vector<std::shared_ptr<IEventTypeController>> EnabledEventTypes() const;
    std::uint64_t MasterConfigRequestId() const { return masterConfigRequestId_; }

private:
    std::uint64_t SendBodyRequest(const std::string& url, std::optional<network::QNetworkHeaders> headers,
                                  std::size_t maxBytes, bool isMasterConfig,
                                  MaterConfigRequestCallbackDelegate callback);

    std::shared_ptr<IEventTypeControllersSource> eventTypes_;
    std::shared_ptr<network::QNetwork> network_;
    std::shared_ptr<EventCoreSettingsNetworkAsset> settings_;
    std::shared_ptr<wrappers::IZellAppController> appController_;
    std::shared_ptr<wrappers::IZellAbController> ab_;
    std::shared_ptr<IEventsAdapterBannerType> bannerType_;
    std::uint64_t masterConfigRequestId_ = 0;
    // Guards callbacks of requests that were dropped while the queue still delivers.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace events_core
