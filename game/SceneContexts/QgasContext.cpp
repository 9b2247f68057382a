/*
 * Fills the container of the asset/config client with services the project context already holds,
 * and keeps the resulting provider for `Resources()`.
 */
#include "game/SceneContexts/QgasContext.hpp"

#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/qgas/Network/DefaultRequestsHeadersProvider.hpp"

namespace game {

void QgasContext::InitContainer() {
    // The test endpoint is for builds against the staging service; the app never reads it.
    _serverLink->SetLink(_endpoints.ProductionEndpoint);
    using core::ProjectContext;
    auto json = ProjectContext::GetInstance<core::IJsonProvider>();
    auto app = ProjectContext::GetInstance<wrappers::IZellAppController>();
    auto listener = ProjectContext::GetInstance<ui::ILocalizationListener>();
    auto config = ProjectContext::GetInstance<wrappers::IConfigController>();
    auto network = ProjectContext::GetInstance<network::QNetwork>();
    auto headers = std::make_shared<qgas::DefaultRequestsHeadersProvider>(app, listener);
    // The provider receives the link object itself, not its text, and by now the link holds its
    // address. `Resources()` returns null until this line has run.
    resources_ = std::make_shared<ResourcesProvider>(config, _serverLink, json, headers, network, RequestsQueueSize);
    Bind<ResourcesProvider>(resources_);
}

}  // namespace game
