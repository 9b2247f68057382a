#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Log, Warning, Error, Exception };

// The engine's debug log. Lines go to a sink (standard error by default); tests install their
// own to read what was written. Callable from any thread.
class Debug {
public:
    using Sink = std::function<void(LogType, std::string_view)>;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void LogException(const std::exception& error);

    // Replaces the sink; an empty one restores the default. Returns the previous one.
    static Sink SetSink(Sink sink);
};

}  // namespace engine
