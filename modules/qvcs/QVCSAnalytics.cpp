/*
 * Turns handled errors and CRC mismatches of the content service into analytics events. Both
 * senders follow the same path: create an event by name, chain its parameters, then send it at
 * once. No state is kept between calls.
 */
#include "modules/qvcs/QVCSAnalytics.hpp"

#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"

namespace qvcs {

// The views point at string literals, so they stay valid for as long as the program runs. A value
// outside the enumerators gives an empty text.
std::string_view ToString(GameHandledExceptionReason reason) noexcept {
    switch (reason) {
        case GameHandledExceptionReason::no_data: return "no_data";
        case GameHandledExceptionReason::invalid_value: return "invalid_value";
        case GameHandledExceptionReason::parse_error: return "parse_error";
        case GameHandledExceptionReason::no_file: return "no_file";
        case GameHandledExceptionReason::read_exception: return "read_exception";
        case GameHandledExceptionReason::write_exception: return "write_exception";
    }
    return "";
}

void QVCSAnalytics::SendGameHandledException(GameHandledExceptionReason reason,
                                             const std::optional<std::string>& object,
                                             const std::optional<std::string>& message) {
    auto& event = wrappers::QuorvantaAnalytics::Create("game_handled_exception");
    event.AddParam("module", ModuleName)
        .AddParam("version", ModuleVersion)
        .AddParam("source", ModuleName)
        .AddParam("reason", ToString(reason));
    // An absent object or message leaves its parameter out of the event, while a present but empty
    // string is still added.
    if (object) event.AddParam("object", std::string_view(*object));
    if (message) event.AddParam("message", std::string_view(*message));
    event.Send(false, "QVCSAnalytics");
}

// The content provider passes 0 as the calculated CRC when the file could not be read for the
// check.
void QVCSAnalytics::SendCrcFail(std::string_view path, std::uint32_t expectedCrc, std::uint32_t calculatedCrc,
                                std::string_view cdn) {
    wrappers::QuorvantaAnalytics::Create("qvcs_crcfail")
        .AddParam("module", ModuleName)
        .AddParam("version", ModuleVersion)
        .AddParam("path", path)
        .AddParam("exp_crc", expectedCrc)
        .AddParam("calc_crc", calculatedCrc)
        .AddParam("cdn", cdn)
        .Send(false, "QVCSAnalytics");
}

}  // namespace qvcs
