/*
 * Declares the reasons for handled errors and the static senders that report them, with the module
 * name and version that both events carry.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qvcs {

// A new reason also needs its case in ToString, or it is reported with an empty text.
enum class GameHandledExceptionReason {
    no_data = 0,
    invalid_value = 1,
    parse_error = 2,
    no_file = 3,
    read_exception = 4,
    write_exception = 5
};

std::string_view ToString(GameHandledExceptionReason reason) noexcept;

// The service's analytics, sent without the consent parameters. Main thread.
class QVCSAnalytics {
public:
    // There is nothing to instantiate, as all members are static.
    QVCSAnalytics() = delete;
    static constexpr std::string_view ModuleName = "qvcs";
    static constexpr std::string_view ModuleVersion = "1.3.0";

    static void SendGameHandledException(GameHandledExceptionReason reason, const std::optional<std::string>& object,
                                         const std::optional<std::string>& message);
    static void SendCrcFail(std::string_view path, std::uint32_t expectedCrc, std::uint32_t calculatedCrc,
                            std::string_view cdn);
};

}  // namespace qvcs
