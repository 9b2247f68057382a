/*
 * Listens to the engine's log, drops repeated errors and passes the rest to a replaceable logger.
 * Start connects one of two log handlers; both filter by log type and go through Guarded to
 * LogException, which counts reports by a hash of the trace's beginning. The counts, settings,
 * logger and subscription live in one static state without a lock, so everything has to stay on
 * one thread.
 */
#include "modules/wrappers/Firebase/ZellCrashlytics.hpp"

#include <cstdio>

#include "base/Utf.hpp"
#include "engine/core/GameObject.hpp"
#include "modules/wrappers/Firebase/ZellExceptionLoggerAndroid.hpp"

namespace wrappers {
namespace {

// The repeat key looks at the start of the trace only.
constexpr std::size_t kKeyLength = 100;

struct CrashlyticsState {
    std::shared_ptr<IZellExceptionLogger> implementation;
    int spamCount = 2;
    std::map<std::int32_t, int> exceptions;
    bool initialized = false;
    base::ScopedConnection subscription;
};

CrashlyticsState& TheCrashlyticsState() {
    static CrashlyticsState state;
    return state;
}

// The 32-bit string hash of the key (FNV-1a over its bytes).
std::int32_t Hash(std::string_view text) {
    // Unsigned, so that the multiplication wraps modulo 2^32; signed overflow would be undefined.
    std::uint32_t hash = 2166136261u;
    for (char c : text) {
        // The cast keeps bytes above 127 from being sign-extended where char is signed.
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);
}

void Report(std::string_view message, std::string_view stacktrace) {
    ZellCrashlytics::Implementation()->LogException(message, stacktrace);
}

// Runs in the engine's log handler: a report that fails must not raise into the code that
// logged, and a report that logs must not report itself again.
void Guarded(const std::string& message, const std::string& trace) {
    static bool reporting = false;
    if (reporting) return;
    reporting = true;
    try {
        ZellCrashlytics::LogException(message, trace);
    } catch (...) { std::fputs("crash report failed\n", stderr); }
    // Reached after a failure too, since the catch takes everything. Were the flag left set, no
    // later error would be reported.
    reporting = false;
}

}  // namespace

void ZellCrashlytics::LogException(std::string_view message, std::string_view stacktrace) {
    CrashlyticsState& state = TheCrashlyticsState();
    // The message is not part of the key: different messages with the same first 100 UTF-16 units
    // of trace count as repeats.
    const std::int32_t key = Hash(base::TruncateUtf16(stacktrace, kKeyLength));
    // The count is stored before reporting, so a report that throws still counts as the first.
    auto [it, added] = state.exceptions.try_emplace(key, 1);
    if (added) {
        Report(message, stacktrace);
        return;
    }
    // Only the exact count matches. With a spam count of 2 the first call is reported plain, the
    // second marked, and the third reaches 3 and is dropped.
    if (++it->second == state.spamCount) {
        std::string marked(_SpamTag);
        marked += message;
        Report(marked, stacktrace);
    }
}

std::shared_ptr<IZellExceptionLogger> ZellCrashlytics::Implementation() {
    CrashlyticsState& state = TheCrashlyticsState();
    // Made on first use, and again after the logger has been set to null or Reset.
    if (!state.implementation) state.implementation = std::make_shared<ZellExceptionLoggerAndroid>();
    return state.implementation;
}

void ZellCrashlytics::SetImplementation(std::shared_ptr<IZellExceptionLogger> implementation) {
    TheCrashlyticsState().implementation = std::move(implementation);
}

bool ZellCrashlytics::IsInitialized() { return TheCrashlyticsState().initialized; }
int ZellCrashlytics::SpamCount() { return TheCrashlyticsState().spamCount; }

void ZellCrashlytics::Reset() {
    CrashlyticsState& state = TheCrashlyticsState();
    state.subscription.Disconnect();
    state.implementation.reset();
    state.spamCount = 2;
    state.exceptions.clear();
    state.initialized = false;
}

void ZellCrashlytics::Start() {
    CrashlyticsState& state = TheCrashlyticsState();
    // A later component returns before its settings are copied, so those of the first stay in
    // force.
    if (state.initialized) return;
    engine::DontDestroyOnLoad(gameObject());
    state.spamCount = _spamCount;
    // The handler is chosen once; changing `_errorAsNonFatal` after Start has no effect.
    state.subscription =
        engine::Debug::LogMessageReceived().Connect(_errorAsNonFatal ? &LogErrorsAndExceptions : &LogExceptions);
    state.initialized = true;
}

void ZellCrashlytics::LogErrorsAndExceptions(const std::string& message, const std::string& trace,
                                             engine::LogType type) {
    if (type == engine::LogType::Error || type == engine::LogType::Exception) Guarded(message, trace);
}

void ZellCrashlytics::LogExceptions(const std::string& message, const std::string& trace, engine::LogType type) {
    if (type == engine::LogType::Exception) Guarded(message, trace);
}

}  // namespace wrappers
