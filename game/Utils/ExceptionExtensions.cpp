#include "game/Utils/ExceptionExtensions.hpp"

#include <utility>

#include "base/Utf.hpp"

namespace game {

std::string ExceptionExtensions::GetExceptionShortName(std::string_view typeName) {
    static constexpr std::pair<std::string_view, std::string_view> Common[] = {
        {"NullReferenceException", "NullRef"},     {"MissingReferenceException", "MissRef"},
        {"MissingComponentException", "MissComp"}, {"UnassignedReferenceException", "UnassRef"},
        {"IndexOutOfRangeException", "Index"},     {"ArgumentNullException", "ArgNull"},
        {"InvalidOperationException", "InvOp"},
    };
    for (const auto& [full, shortName] : Common)
        if (typeName == full) return std::string(shortName);
    constexpr std::string_view suffix = "Exception";
    if (typeName.size() > suffix.size() && typeName.ends_with(suffix)) typeName.remove_suffix(suffix.size());
    return std::string(typeName);
}

std::string ExceptionExtensions::GetExceptionSummary(const base::Error& error, std::size_t maxLen) {
    try {
        std::string_view typeName = "Exception";
        if (error.exception) {
            try {
                std::rethrow_exception(error.exception);
            } catch (const base::Exception& e) { typeName = e.TypeName(); } catch (...) {
            }
        }
        return base::TruncateUtf16(GetExceptionShortName(typeName) + " | " + error.message, maxLen);
    } catch (...) { return base::TruncateUtf16(error.message, maxLen); }
}

}  // namespace game
