/*
 * Turns an error into one short line for reports. GetExceptionSummary rethrows the stored
 * exception to get its tag from GetExceptionShortName, then appends the message and the trace's
 * first line, and cuts the result last.
 */
#include "game/Utils/ExceptionExtensions.hpp"

#include <typeinfo>

#include "base/Exceptions.hpp"
#include "base/Utf.hpp"
#include "engine/core/Debug.hpp"
#include "engine/core/EngineErrors.hpp"

namespace game {

namespace {

// Also matches types derived from Kind, so a narrower kind must be tested before any base of it.
template <class Kind>
bool Is(const std::exception& exception) {
    return dynamic_cast<const Kind*>(&exception) != nullptr;
}

// The result is a view into `text`, so it must not outlive the caller's characters.
std::string_view Trim(std::string_view text) {
    constexpr std::string_view space = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(space);
    // Blank text has to leave here, since substr throws when given npos as its start.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// The trace's first line; a trace that opens with a line feed, or has none, counts whole.
std::string_view FirstLine(std::string_view trace) {
    const auto feed = trace.find('\n');
    if (feed == std::string_view::npos || feed == 0) return Trim(trace);
    // Trimming also drops the carriage return of a CRLF line end.
    return Trim(trace.substr(0, feed));
}

}  // namespace

std::string ExceptionExtensions::GetExceptionShortName(const std::exception& exception) {
    if (Is<base::NullReferenceException>(exception)) return "NullRef";
    if (Is<engine::MissingReferenceException>(exception)) return "MissRef";
    if (Is<engine::MissingComponentException>(exception)) return "MissComp";
    if (Is<engine::UnassignedReferenceException>(exception)) return "UnassRef";
    // Compares the exact type, unlike the casts around it, so a derived type goes on to the checks
    // below.
    if (typeid(exception) == typeid(base::IndexOutOfRangeException)) return "Index";
    if (Is<base::ArgumentNullException>(exception)) return "ArgNull";
    if (Is<base::ArgumentException>(exception)) return "Arg";
    if (Is<base::InvalidOperationException>(exception)) return "InvOp";
    if (Is<engine::EngineException>(exception)) return "Engine";
    const auto* own = dynamic_cast<const base::Exception*>(&exception);
    // Exceptions outside base::Exception, such as std::runtime_error, get an empty tag.
    if (own == nullptr) return {};
    constexpr std::string_view suffix = "Exception";
    std::string_view name = own->TypeName();
    // A name that is nothing but the suffix gives an empty tag too; "TimeoutException" (16
    // characters less 9) gives "Timeout".
    if (name.size() <= suffix.size() || !name.ends_with(suffix)) return {};
    name.remove_suffix(suffix.size());
    return std::string(name);
}

std::string ExceptionExtensions::GetExceptionSummary(const base::Error& error, std::size_t maxLen,
                                                     std::string_view stackTrace) {
    try {
        std::string summary;
        if (error.exception) {
            // An exception_ptr can only be inspected by rethrowing it; an object not derived from
            // std::exception leaves the tag empty.
            try {
                std::rethrow_exception(error.exception);
            } catch (const std::exception& e) { summary = GetExceptionShortName(e); } catch (...) {
            }
        }
        // Added even when the tag is empty, so the text then starts with the separator.
        summary += " | ";
        summary += error.message;
        if (const std::string_view line = FirstLine(stackTrace); !line.empty()) {
            summary += " at ";
            summary += line;
        }
        // Cutting last means the trace line is lost first: "Arg | bad id at Load" with a limit of
        // 10 becomes "Arg | bad ".
        return base::TruncateUtf16(summary, maxLen);
    } catch (const std::exception& inner) {
        // A standard exception raised while building the summary is logged here and the bare
        // message returned.
        engine::Debug::LogError(std::string("GetExceptionSummary failed: ") + inner.what());
        return error.message;
    }
}

}  // namespace game
