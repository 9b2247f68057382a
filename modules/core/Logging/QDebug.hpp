#pragma once

#include <exception>
#include <string_view>

namespace core {

// The debug facade. Its calls belong to developer builds, which define "DEV_LOG" or
// "ERROR_LOG"; this build defines neither, so the bodies are empty. Call it through the macros
// below: without the build symbol they compile the call, and the evaluation of its arguments,
// to nothing, while still type-checking it.
class QDebug {
public:
    QDebug() = delete;

    static constexpr std::string_view DevLog = "DEV_LOG";
    static constexpr std::string_view ErrorLog = "ERROR_LOG";

    template <class M>
    static void Log(const M&) {}
    template <class M>
    static void LogWarning(const M&) {}
    template <class M>
    static void LogError(const M&) {}
    static void LogException(const std::exception&) {}
    template <class M>
    static void LogD(std::string_view, const M&) {}
    template <class M>
    static void LogW(std::string_view, const M&) {}
    template <class M>
    static void LogE(std::string_view, const M&) {}
};

}  // namespace core

#define CORE_QDEBUG_DISCARD(call)      \
    do {                               \
        if constexpr (false) { call; } \
    } while (false)

#if defined(DEV_LOG)
#define QDEBUG_LOG(message) ::core::QDebug::Log(message)
#define QDEBUG_LOG_WARNING(message) ::core::QDebug::LogWarning(message)
#define QDEBUG_LOG_D(tag, message) ::core::QDebug::LogD(tag, message)
#define QDEBUG_LOG_W(tag, message) ::core::QDebug::LogW(tag, message)
#else
#define QDEBUG_LOG(message) CORE_QDEBUG_DISCARD(::core::QDebug::Log(message))
#define QDEBUG_LOG_WARNING(message) CORE_QDEBUG_DISCARD(::core::QDebug::LogWarning(message))
#define QDEBUG_LOG_D(tag, message) CORE_QDEBUG_DISCARD(::core::QDebug::LogD(tag, message))
#define QDEBUG_LOG_W(tag, message) CORE_QDEBUG_DISCARD(::core::QDebug::LogW(tag, message))
#endif

#if defined(DEV_LOG) || defined(ERROR_LOG)
#define QDEBUG_LOG_ERROR(message) ::core::QDebug::LogError(message)
#define QDEBUG_LOG_EXCEPTION(error) ::core::QDebug::LogException(error)
#define QDEBUG_LOG_E(tag, message) ::core::QDebug::LogE(tag, message)
#else
#define QDEBUG_LOG_ERROR(message) CORE_QDEBUG_DISCARD(::core::QDebug::LogError(message))
#define QDEBUG_LOG_EXCEPTION(error) CORE_QDEBUG_DISCARD(::core::QDebug::LogException(error))
#define QDEBUG_LOG_E(tag, message) CORE_QDEBUG_DISCARD(::core::QDebug::LogE(tag, message))
#endif
