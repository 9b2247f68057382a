#include "engine/core/Debug.hpp"

#include <cstdio>
#include <exception>
#include <mutex>

namespace engine {
namespace {

void DefaultSink(LogType type, std::string_view message) {
    const char* prefix = type == LogType::Log ? "" : type == LogType::Warning ? "warning: " : "error: ";
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

std::recursive_mutex& SinkMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

Debug::Sink& TheSink() {
    static Debug::Sink sink = DefaultSink;
    return sink;
}

void Write(LogType type, std::string_view message) {
    std::lock_guard lock(SinkMutex());
    TheSink()(type, message);
}

}  // namespace

void Debug::Log(std::string_view message) { Write(LogType::Log, message); }
void Debug::LogWarning(std::string_view message) { Write(LogType::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogType::Error, message); }
void Debug::LogException(const std::exception& error) { Write(LogType::Exception, error.what()); }

Debug::Sink Debug::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    Sink previous = std::move(TheSink());
    TheSink() = sink ? std::move(sink) : Sink(DefaultSink);
    return previous;
}

}  // namespace engine
