#include "tools/devserver/QgasService.hpp"

#include "modules/qgas/QGASFacade.hpp"

namespace devserver::qgas_service {

std::string CoordAnswer(const std::string& cdnBase) {
    qgas::CoordResponseModelV2 answer;
    answer.Success = true;
    answer.Errors = std::vector<std::string>{};
    answer.Content.Cdns = std::vector<std::string>{cdnBase};
    std::vector<std::uint8_t> bytes;
    std::optional<base::Error> error;
    if (!qgas::QGASFacade().TrySerialize(answer, bytes, error)) return {};
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace devserver::qgas_service
