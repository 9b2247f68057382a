#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modules/wrappers/Firebase/IZellExceptionLogger.hpp"

namespace wrappers {

// Rebuilds a report as a Java exception with a proper stack trace and hands it to the maker's
// crash-report class ("LogEngineException"). Main thread only.
class ZellExceptionLoggerAndroid final : public IZellExceptionLogger {
public:
    static constexpr std::string_view CrashlyticsClassPath = "com/quorvanta/wrappers/Crashlytics";
    static constexpr std::string_view FilenameUnknown = "<filename unknown>";

    struct Frame {
        std::string className;
        std::string method;
        std::string file;
        std::string line;
        friend bool operator==(const Frame&, const Frame&) = default;
    };

    void LogException(std::string_view message, std::string_view stacktrace) override;

    // The Java exception's text: "name : reason. trace", the name and reason split at the
    // message's first colon and trimmed ("Exception" and the whole message without a colon).
    static std::string ExceptionText(std::string_view message, std::string_view stacktrace);

    // The frames of a trace, by the pattern its first line matches exactly once (with file
    // information, else without); none when neither does.
    static std::vector<Frame> ParseStackTraceString(std::string_view stacktrace);
};

}  // namespace wrappers
