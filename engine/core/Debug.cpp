/*
 * Sends each logged line two ways: at once to a replaceable sink, on the thread that logs, and as
 * an event for subscribers. The main thread raises the event directly, while other threads queue
 * their lines until RaiseThreadedMessages takes them. The sink and the queue have separate
 * mutexes, and neither is held while the event is raised. The text helpers turn errors and C++
 * types into the readable names the event carries.
 */
#include "engine/core/Debug.hpp"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "base/Exceptions.hpp"

namespace engine {
namespace {

void DefaultSink(LogType type, std::string_view message) {
    const char* prefix = type == LogType::Log ? "" : type == LogType::Warning ? "warning: " : "error: ";
    // The view need not end in a null character, so its length is passed as the precision.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

// Recursive, so that a sink which itself logs does not deadlock on its own thread.
std::recursive_mutex& SinkMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

Debug::Sink& TheSink() {
    static Debug::Sink sink = DefaultSink;
    return sink;
}

// The thread the program started on is the engine's main thread.
const std::thread::id mainThread = std::this_thread::get_id();

struct Threaded {
    struct Line {
        std::string message;
        std::string trace;
        LogType type;
    };
    // Guards the queued lines, which workers add and RaiseThreadedMessages takes.
    std::mutex mutex;
    std::vector<Line> lines;
};

Threaded& TheThreaded() {
    static Threaded threaded;
    return threaded;
}

// The sink gets `line` and the event gets `message`. They differ for exceptions: the sink sees
// only what(), the event also the type name.
void Write(LogType type, std::string_view line, std::string message, std::string trace) {
    {
        // Held while the sink runs, so lines from several threads reach it one at a time and
        // SetSink cannot replace it midway on another thread.
        std::lock_guard lock(SinkMutex());
        TheSink()(type, line);
    }
    if (std::this_thread::get_id() == mainThread) {
        Debug::LogMessageReceived().Raise(message, trace, type);
        return;
    }
    Threaded& threaded = TheThreaded();
    std::lock_guard lock(threaded.mutex);
    // A worker that logs without end must not grow memory before the next frame.
    if (threaded.lines.size() < 1024) threaded.lines.push_back({std::move(message), std::move(trace), type});
}

void Write(LogType type, std::string_view message) { Write(type, message, std::string(message), {}); }

}  // namespace

void Debug::Log(std::string_view message) { Write(LogType::Log, message); }
void Debug::LogWarning(std::string_view message) { Write(LogType::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogType::Error, message); }
void Debug::LogException(const std::exception& error) { LogException(error, {}); }
void Debug::LogException(const std::exception& error, std::string_view trace) {
    Write(LogType::Exception, error.what(), ExceptionText(error), std::string(trace));
}

Debug::Sink Debug::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    Sink previous = std::move(TheSink());
    TheSink() = sink ? std::move(sink) : Sink(DefaultSink);
    // Passing this value back to SetSink restores the earlier sink.
    return previous;
}

Debug::LogMessageEvent& Debug::LogMessageReceived() {
    static LogMessageEvent event;
    return event;
}

void Debug::RaiseThreadedMessages() {
    std::vector<Threaded::Line> lines;
    {
        Threaded& threaded = TheThreaded();
        std::lock_guard lock(threaded.mutex);
        // Swapping empties the queue in one short step, so workers can log while the handlers run.
        // What they add then waits for the next call.
        lines.swap(threaded.lines);
    }
    for (const auto& line : lines) LogMessageReceived().Raise(line.message, line.trace, line.type);
}

std::string Debug::TypeNameOf(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    // A name that cannot be demangled is used in its raw form.
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    constexpr std::string_view anonymous = "(anonymous namespace)";
    // Must come before the blanks are erased, as the searched text contains one. "game::(anonymous
    // namespace)::Panel" ends up as "game.anonymous.Panel".
    for (auto at = name.find(anonymous); at != std::string::npos; at = name.find(anonymous, at))
        name.replace(at, anonymous.size(), "anonymous");
    std::erase(name, ' ');
    // Dotted as the platform writes type names: a "::" would be read as the colon that ends the
    // type name of an error's text.
    for (auto at = name.find("::"); at != std::string::npos; at = name.find("::", at)) name.replace(at, 2, ".");
    return name;
}

std::string Debug::ExceptionText(const std::exception& error) {
    if (const auto* own = dynamic_cast<const base::Exception*>(&error))
        return std::string(own->TypeName()) + ": " + own->Message();
    // typeid of a reference to a polymorphic class gives the object's real type, not
    // std::exception.
    return TypeNameOf(typeid(error)) + ": " + error.what();
}

std::string Debug::ExceptionText(const std::exception_ptr& error) {
    try {
        // Rethrowing is how the stored error's type is recovered. The pointer must not be null.
        std::rethrow_exception(error);
    } catch (const std::exception& e) { return ExceptionText(e); } catch (...) {
        return "unknown error";
    }
}

}  // namespace engine
