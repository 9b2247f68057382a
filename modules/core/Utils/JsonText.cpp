/*
 * Turns nlohmann JSON values into one-line text and text back into values; parse errors come back
 * as failed results, not exceptions.
 */
#include "modules/core/Utils/JsonText.hpp"

#include <nlohmann/json.hpp>

namespace core::detail {

std::string WriteCompactJson(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

base::Result<nlohmann::json> ParseJsonText(std::string_view json) {
    try {
        return nlohmann::json::parse(json.begin(), json.end());
    } catch (const nlohmann::json::exception& e) {
        // The caught exception travels in the error beside the message.
        return std::unexpected(base::Error{std::string("invalid JSON: ") + e.what(), std::current_exception()});
    } catch (...) { return std::unexpected(base::Error::FromCurrentException()); }
}

}  // namespace core::detail
