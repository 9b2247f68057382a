#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "base/Object.hpp"

namespace core {

class IZellLogger : public virtual base::Object {
public:
    virtual void Log(std::string_view log) = 0;
    virtual void LogWarning(std::string_view log) = 0;
    virtual void LogError(std::string_view log) = 0;
    virtual void LogAssert(std::string_view log) = 0;
    virtual void LogException(const std::exception& e) = 0;
};

// Writes to the engine's debug log; asserts are dropped.
class EngineLog final : public IZellLogger {
public:
    void Log(std::string_view log) override;
    void LogWarning(std::string_view log) override;
    void LogError(std::string_view log) override;
    void LogAssert(std::string_view) override {}
    void LogException(const std::exception& e) override;
};

// The platform's log-type values.
enum class LogType : std::int32_t { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

// Collects entries as text, one buffer per kind, each line ending with a line feed.
class StringBuilderLog final : public IZellLogger {
public:
    void Log(std::string_view log) override { Append(log_, log); }
    void LogWarning(std::string_view log) override { Append(warning_, log); }
    void LogError(std::string_view log) override { Append(error_, log); }
    void LogAssert(std::string_view log) override { Append(assert_, log); }
    // The error's kind and message.
    void LogException(const std::exception& e) override;

    // Each kind goes to its own buffer, except asserts, which go to the plain one. A value
    // outside the five kinds is an out-of-range error for "logType".
    void Log(std::string_view log, LogType logType);

    // The empty text for a kind never written; out-of-range kinds as above.
    std::string GetLog(LogType logType) const;
    // Exception, Error, Assert, Warning and Log texts, in that order.
    std::string GetLog() const;

private:
    static void Append(std::optional<std::string>& buffer, std::string_view text);

    std::optional<std::string> log_, warning_, error_, assert_, exception_;
};

}  // namespace core
