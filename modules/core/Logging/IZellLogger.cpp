/*
 * Implements two loggers: one forwards entries to the engine's debug log, the other gathers text
 * in memory. In the second, each write goes through one append step that ends the entry with a
 * line feed, and reads copy the text out without clearing it. An exception is first turned into a
 * single text of kind and message.
 */
#include "modules/core/Logging/IZellLogger.hpp"

#include "base/Exceptions.hpp"
#include "engine/core/Debug.hpp"

namespace core {

namespace {
// An error that is not a base::Exception is labelled "std::exception" whatever its real type:
// std::runtime_error("x") gives "std::exception: x".
std::string FullText(const std::exception& e) {
    const auto* known = dynamic_cast<const base::Exception*>(&e);
    const std::string kind = known ? std::string(known->TypeName()) : std::string("std::exception");
    return kind + ": " + e.what();
}
}  // namespace

void EngineLog::Log(std::string_view log) { engine::Debug::Log(log); }
void EngineLog::LogWarning(std::string_view log) { engine::Debug::LogWarning(log); }
void EngineLog::LogError(std::string_view log) { engine::Debug::LogError(log); }
void EngineLog::LogException(const std::exception& e) { engine::Debug::LogException(e); }

void StringBuilderLog::LogException(const std::exception& e) { Append(exception_, FullText(e)); }

void StringBuilderLog::Log(std::string_view log, LogType logType) {
    switch (logType) {
        case LogType::Error: return LogError(log);
        // This overload writes to log_, so GetLog(LogType::Assert) returns only what LogAssert
        // wrote.
        case LogType::Assert: return Log(log);
        case LogType::Warning: return LogWarning(log);
        case LogType::Log: return Log(log);
        case LogType::Exception: return Append(exception_, log);
    }
    throw base::ArgumentOutOfRangeException("logType");
}

std::string StringBuilderLog::GetLog(LogType logType) const {
    const std::optional<std::string>* buffer = nullptr;
    switch (logType) {
        case LogType::Error: buffer = &error_; break;
        case LogType::Assert: buffer = &assert_; break;
        case LogType::Warning: buffer = &warning_; break;
        case LogType::Log: buffer = &log_; break;
        case LogType::Exception: buffer = &exception_; break;
        default: throw base::ArgumentOutOfRangeException("logType");
    }
    return buffer->value_or(std::string());
}

std::string StringBuilderLog::GetLog() const {
    // No separators are needed, since a buffer that was written to already ends with a line feed.
    return GetLog(LogType::Exception) + GetLog(LogType::Error) + GetLog(LogType::Assert) + GetLog(LogType::Warning) +
           GetLog(LogType::Log);
}

void StringBuilderLog::Append(std::optional<std::string>& buffer, std::string_view text) {
    if (!buffer) buffer.emplace();
    buffer->append(text);
    buffer->push_back('\n');
}

}  // namespace core
