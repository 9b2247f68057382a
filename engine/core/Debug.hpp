#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "base/Event.hpp"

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
    // The event's message is the error's type name, a colon, a blank and its message; `trace`
    // says where it was raised, one frame per line ("Class.Method ()").
    static void LogException(const std::exception& error);
    static void LogException(const std::exception& error, std::string_view trace);

    // Replaces the sink; an empty one restores the default. Returns the previous one.
    static Sink SetSink(Sink sink);

    // Every logged line as (message, stack trace, type), on the main thread: a line logged on
    // another thread is raised at the start of the next frame.
    using LogMessageEvent = base::SharedEvent<const std::string&, const std::string&, LogType>;
    static LogMessageEvent& LogMessageReceived();
    // Raises the lines other threads logged since the last call (the frame loop calls it).
    static void RaiseThreadedMessages();

    // "TypeName: message" of an error: the program's own errors name their kind, others their
    // C++ type.
    static std::string ExceptionText(const std::exception& error);
    // The same for a caught error of any kind; one that is no std::exception is "unknown error".
    static std::string ExceptionText(const std::exception_ptr& error);
    // The type's readable name, dotted ("game.ScorePanel") and without blanks (a frame's class
    // must be one word).
    static std::string TypeNameOf(const std::type_info& type);
};

}  // namespace engine
