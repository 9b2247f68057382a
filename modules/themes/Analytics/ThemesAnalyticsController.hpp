#pragma once

#include <string>
#include <string_view>

namespace themes {

enum class ExceptionReason {
    no_data = 0,
    invalid_value = 1,
    parse_error = 2,
    converting_exception = 3,
    no_file = 4,
    read_exception = 5,
    write_exception = 6,
    download_error = 7,
    invalid_usage = 8,
    threading_exception = 9,
    logic_error = 10,
};
std::string_view ToString(ExceptionReason reason) noexcept;

class ThemesAnalyticsController {
public:
    static constexpr std::size_t kMaxMessageLength = 128;

    // "game_handled_exception" with module_ver, module, version, source, reason, then object and
    // message when not empty. The persistent data folder in the source and the message becomes
    // "_persistentDataPath" (no user's folder leaves the device), and the message is cut to 128
    // characters.
    static void SendGameHandledException(std::string_view source, ExceptionReason reason, std::string_view subject,
                                         std::string_view message);
    // An empty text or a negative limit leaves the text; otherwise its first `maxLength`
    // characters (UTF-16 units, never splitting a character).
    static std::string Truncate(std::string_view value, int maxLength);
};

}  // namespace themes
