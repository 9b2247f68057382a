#pragma once

// The asset/config client's services the start-up binds, in their least form: they hold their
// settings and send nothing. The asset/config client replaces this file.

#include <functional>
#include <memory>
#include <string>

#include "base/Object.hpp"
#include "base/Result.hpp"
#include "modules/localization/Parts/Fonts/LabelFonts.hpp"

namespace ui {
class ILocalizationListener;
}
namespace wrappers {
class IConfigController;
class IZellAppController;
}  // namespace wrappers
namespace core {
class IJsonProvider;
}
namespace network {
class QNetwork;
}

namespace game {

// The asset/config service's address.
class QGASServerLink : public virtual base::Object {
public:
    const std::string& Link() const { return link_; }
    void SetLink(std::string link) { link_ = std::move(link); }

private:
    std::string link_;
};

// The headers every request to the asset/config service carries.
class DefaultRequestsHeadersProvider : public virtual base::Object {
public:
    DefaultRequestsHeadersProvider(std::shared_ptr<wrappers::IZellAppController> appController,
                                   std::shared_ptr<ui::ILocalizationListener> localization)
        : appController_(std::move(appController)), localization_(std::move(localization)) {}

private:
    std::shared_ptr<wrappers::IZellAppController> appController_;
    std::shared_ptr<ui::ILocalizationListener> localization_;
};

// The asset/config client. Nothing is cached and nothing is fetched: every asynchronous request
// fails at once, so callers keep their shipped resources.
class ResourcesProvider : public localization::IResourcesProvider {
public:
    ResourcesProvider(std::shared_ptr<wrappers::IConfigController> configController,
                      std::shared_ptr<QGASServerLink> serverLink, std::shared_ptr<core::IJsonProvider> jsonProvider,
                      std::shared_ptr<DefaultRequestsHeadersProvider> requestsHeadersProvider,
                      std::shared_ptr<network::QNetwork> network, int requestsQueueSize);

    bool IsResourceCached(const std::string&) override { return false; }
    [[nodiscard]] bool GetResourcePath(const std::string&, std::string&) override { return false; }
    void GetResourcePathAsync(const std::string& resourceId, std::function<void(const std::string&)> onSuccess,
                              std::function<void()> onFailed, std::function<void(const std::string&)> onRetrySuccess,
                              int priority) override;
    void InvalidateResource(const std::string&) override {}

    int RequestsQueueSize() const { return requestsQueueSize_; }
    const std::shared_ptr<network::QNetwork>& Network() const { return network_; }
    const std::shared_ptr<QGASServerLink>& ServerLink() const { return serverLink_; }

private:
    std::shared_ptr<wrappers::IConfigController> configController_;
    std::shared_ptr<QGASServerLink> serverLink_;
    std::shared_ptr<core::IJsonProvider> jsonProvider_;
    std::shared_ptr<DefaultRequestsHeadersProvider> headersProvider_;
    std::shared_ptr<network::QNetwork> network_;
    int requestsQueueSize_;
};

// The asset/config service's endpoints, a settings asset: {"TestEndpoint": "...",
// "ProductionEndpoint": "..."}. Both must be http(s) addresses ending in "/api/v2/".
struct QgasEndpoints {
    static constexpr const char* AssetName = "QgasEndpoints.json";
    static constexpr const char* Path = "/api/v2/";

    std::string TestEndpoint;
    std::string ProductionEndpoint;

    [[nodiscard]] static base::Result<QgasEndpoints> FromJson(std::string_view json);
    [[nodiscard]] static base::Result<QgasEndpoints> Load(const std::filesystem::path& path);
};

}  // namespace game
