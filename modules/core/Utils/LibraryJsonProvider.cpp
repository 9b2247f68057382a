/*
 * Binds the provider's two virtual hooks to the shared JSON text functions, adding no state of its
 * own.
 */
#include "modules/core/Utils/LibraryJsonProvider.hpp"

#include "modules/core/Utils/JsonText.hpp"

namespace core {

std::string LibraryJsonProvider::WriteJson(const nlohmann::json& value) const {
    return detail::WriteCompactJson(value);
}

base::Result<nlohmann::json> LibraryJsonProvider::ParseJson(std::string_view json) const {
    return detail::ParseJsonText(json);
}

}  // namespace core
