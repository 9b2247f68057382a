/*
 * Plugs the shared compact JSON writer and parser into the provider interface; parse failures
 * travel back in the Result.
 */
#include "modules/core/Utils/EngineJsonProvider.hpp"

#include "modules/core/Utils/JsonText.hpp"

namespace core {

std::string EngineJsonProvider::WriteJson(const nlohmann::json& value) const { return detail::WriteCompactJson(value); }

base::Result<nlohmann::json> EngineJsonProvider::ParseJson(std::string_view json) const {
    return detail::ParseJsonText(json);
}

}  // namespace core
