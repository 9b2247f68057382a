#pragma once

#include <memory>

#include "game/SceneContexts/QgasEndpoints.hpp"
#include "modules/core/Contexts/AssetContext.hpp"
#include "modules/core/Utils/IJsonProvider.hpp"
#include "modules/network/QNetwork.hpp"
#include "modules/qgas/Network/QGASServerLink.hpp"
#include "modules/qgas/ResourcesProvider.hpp"
#include "modules/ui/ZellUI/ILocalizationListener.hpp"
#include "modules/wrappers/Config/IConfigController.hpp"
#include "modules/wrappers/ZellApp/IZellAppController.hpp"

namespace game {

// The asset/config client as the rest of the start-up names it.
using ResourcesProvider = qgas::ResourcesProvider;
using QGASServerLink = qgas::QGASServerLink;

// The asset/config client's set-up: points the server link at the production endpoint and binds
// the one resources provider over the project's network queue, its language header read through
// the windows' localization listener.
class QgasContext final : public core::AssetContext {
public:
    static constexpr int RequestsQueueSize = ResourcesProvider::_DefaultRequestsQueueSize;
    using Dependencies = base::TypeList<ui::ILocalizationListener, network::QNetwork, core::IJsonProvider,
                                        wrappers::IZellAppController, wrappers::IConfigController>;

    QgasContext(std::shared_ptr<QGASServerLink> serverLink, QgasEndpoints endpoints)
        : _serverLink(std::move(serverLink)), _endpoints(std::move(endpoints)) {}

    const std::shared_ptr<QGASServerLink>& ServerLink() const { return _serverLink; }
    const std::shared_ptr<ResourcesProvider>& Resources() const { return resources_; }

protected:
    void InitContainer() override;

private:
    std::shared_ptr<QGASServerLink> _serverLink;
    QgasEndpoints _endpoints;
    std::shared_ptr<ResourcesProvider> resources_;
};

}  // namespace game
