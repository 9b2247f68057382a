/*
 * Reports a handled exception as a single analytics event. SendGameHandledException passes the
 * source and message through HidePersistentPath, shortens the message alone with Truncate, and
 * adds the subject and message only when they hold text.
 */
#include "modules/themes/Analytics/ThemesAnalyticsController.hpp"

#include "base/Utf.hpp"
#include "modules/core/Utils/ApplicationUtils.hpp"
#include "modules/themes/Constants.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"

namespace themes {
namespace {

// Replaces each exact occurrence of the persistent directory's path; text that spells the same
// folder differently stays as it is.
std::string HidePersistentPath(std::string_view text) {
    std::string result(text);
    const std::string path = core::ApplicationUtils::PersistentDirectory().string();
    // An empty search text matches at every position, so without this return the loop would insert
    // placeholders forever.
    if (path.empty()) return result;
    constexpr std::string_view kPlaceholder = "_persistentDataPath";
    // The search resumes behind the inserted placeholder. With the path "/data/app", the text
    // "/data/app/a.json" becomes "_persistentDataPath/a.json".
    for (std::size_t at = result.find(path); at != std::string::npos; at = result.find(path, at + kPlaceholder.size()))
        result.replace(at, path.size(), kPlaceholder);
    return result;
}

}  // namespace

std::string_view ToString(ExceptionReason reason) noexcept {
    switch (reason) {
        case ExceptionReason::no_data: return "no_data";
        case ExceptionReason::invalid_value: return "invalid_value";
        case ExceptionReason::parse_error: return "parse_error";
        case ExceptionReason::converting_exception: return "converting_exception";
        case ExceptionReason::no_file: return "no_file";
        case ExceptionReason::read_exception: return "read_exception";
        case ExceptionReason::write_exception: return "write_exception";
        case ExceptionReason::download_error: return "download_error";
        case ExceptionReason::invalid_usage: return "invalid_usage";
        case ExceptionReason::threading_exception: return "threading_exception";
        case ExceptionReason::logic_error: return "logic_error";
    }
    // Reached only by a number cast to the enumeration that matches no case.
    return "?";
}

std::string ThemesAnalyticsController::Truncate(std::string_view value, int maxLength) {
    // The sign is tested before the cast, since a negative int would turn into a huge unsigned
    // limit.
    if (value.empty() || maxLength < 0 || base::Utf16Length(value) <= static_cast<std::size_t>(maxLength))
        return std::string(value);
    return base::TruncateUtf16(value, static_cast<std::size_t>(maxLength));
}

void ThemesAnalyticsController::SendGameHandledException(std::string_view source, ExceptionReason reason,
                                                         std::string_view subject, std::string_view message) {
    // The path is hidden before the cut: cutting first could leave part of a path, which no longer
    // matches and would be sent.
    const std::string cut = Truncate(HidePersistentPath(message), static_cast<int>(kMaxMessageLength));
    auto& event = wrappers::QuorvantaAnalytics::Create("game_handled_exception");
    event.AddParam("module_ver", Constants::ModuleVersion)
        .AddParam("module", Constants::ModuleShortName)
        .AddParam("version", Constants::ModuleVersion)
        .AddParam("source", HidePersistentPath(source))
        .AddParam("reason", ToString(reason));
    if (!subject.empty()) event.AddParam("object", subject);
    if (!cut.empty()) event.AddParam("message", cut);
    event.Send(false, "ThemesAnalyticsController");
}

}  // namespace themes
