/*
 * Keeps one settings asset for the process and passes lookups by module name on to it. Init has to
 * come first, because the lookups go through Instance(), which throws while no asset is held. The
 * tournaments link also gets its address here, resolved anew at each call.
 */
#include "modules/backend/ServerLinks/ServerSettings.hpp"

#include "modules/backend/ServerLinks/ServerAddress.hpp"
#include "modules/backend/ServerLinks/TournamentsServerLink.hpp"

namespace backend {

std::string TournamentsServerLink::GetLink() const { return ServerAddress::Resolve(link_); }

void ServerSettings::Init(std::shared_ptr<ServerSettingsAsset> instance) { _Instance = std::move(instance); }
void ServerSettings::Reset() { _Instance.reset(); }

const ServerSettingsAsset& ServerSettings::Instance() {
    if (!_Instance) throw base::InvalidOperationException("ServerSettings is not initialized: call Init first");
    // Init or Reset may free the asset, so the reference is not to be kept past the lookup.
    return *_Instance;
}

std::optional<std::string> ServerSettings::GetLink(std::string_view moduleName) {
    return Instance().GetLink(moduleName);
}
std::int32_t ServerSettings::GetTimeout(std::string_view moduleName) { return Instance().GetTimeout(moduleName); }
std::optional<std::vector<std::int32_t>> ServerSettings::GetRequestDelays(std::string_view moduleName) {
    return Instance().GetRequestDelays(moduleName);
}

}  // namespace backend
