#include "modules/awards/Backend/AwardsServerSettings.hpp"

#include "modules/backend/ServerLinks/ServerAddress.hpp"

namespace awards {

AwardsServerSettings AwardsServerSettings::Default() {
    return {backend::ServerAddress::Resolve(std::string(kShippedProfileServer) + "/api/v2/awards"),
            backend::ServerAddress::Resolve(std::string(kShippedAwardsServer) + "/api/v1/")};
}

}  // namespace awards
