#include "modules/core/Utils/IFallbackData.hpp"

#include <nlohmann/json.hpp>

namespace core {
namespace {

// A JSON string literal of `text`, quotes included. Text that is not valid UTF-8 gets U+FFFD
// rather than an error: a report must always be written.
std::string Quoted(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string ErrorMessage(const std::exception_ptr& error) {
    if (!error) return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) { return e.what(); } catch (...) {
        return {};
    }
}

std::string CodePrefix(int code) { return "{\"Code\": " + std::to_string(code); }

}  // namespace

std::string StorageFallbackData::ToString() const {
    return CodePrefix(Code()) + ",\"Available\":" + std::to_string(AvailableSpace) +
           ",\"Required\":" + std::to_string(RequiredStorageSpace) + "}";
}

std::string NetworkFallbackData::ToString() const { return CodePrefix(Code()) + "}"; }

std::string ExceptionFallbackData::ToString() const {
    return CodePrefix(Code()) + ",\"Message\":" + Quoted(ErrorMessage(Exception)) + "}";
}

std::string MessageFallbackData::ToString() const {
    return CodePrefix(Code()) + ",\"Message\":" + Quoted(Message) + "}";
}

std::string ServerFallbackData::ToString() const {
    return CodePrefix(Code()) + ",\"Message\":" + Quoted(Message) + ",\"ServerCode\":" + std::to_string(ServerCode) +
           ",\"Url\":" + Quoted(Url) + "}";
}

}  // namespace core
