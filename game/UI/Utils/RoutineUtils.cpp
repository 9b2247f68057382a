/*
 * Runs delayed actions as routines on a component, after checking that the component and its
 * object can host them. `DoAfterFrame` and `DoAfterFrames` build a coroutine and hand it to
 * `SafeStartRoutine`. Just the single-frame variant catches what the action throws and reports it
 * to analytics.
 */
#include "game/UI/Utils/RoutineUtils.hpp"

#include <exception>
#include <utility>

#include "base/Utf.hpp"
#include "engine/core/GameObject.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"

namespace game {

namespace {

// The message's fixed prefix takes 28 characters, so an error text of 100 or more leaves no room
// for the host and invoker.
constexpr std::size_t kMessageLimit = 128;

// Liveness is tested before the object is read through the host. `activeInHierarchy` also refuses
// a host whose own object is on but sits under an inactive parent.
bool CanHost(const engine::Component* host) {
    return host && host->IsAlive() && host->gameObject() && host->gameObject()->IsAlive() &&
           host->gameObject()->activeInHierarchy();
}

}  // namespace

engine::RoutineHandle RoutineUtils::SafeStartRoutine(engine::Component* host, engine::Routine routine) {
    if (!CanHost(host)) return {};
    return host->StartRoutine(std::move(routine));
}

// Unlike starting, stopping does not ask for an active object, so a routine on a hidden host can
// still be stopped.
void RoutineUtils::SafeStopRoutine(engine::Component* host, const engine::RoutineHandle& routine) {
    if (!host || !host->IsAlive() || !routine) return;
    host->StopRoutine(routine);
}

engine::RoutineHandle RoutineUtils::DoAfterFrame(engine::Component* host, std::function<void()> completed,
                                                 std::string_view invoker) {
    // No portable stack trace here: the host and the invoker name the caller instead.
    std::string stackTrace;
    // Checked before the coroutine is built, so a refused host costs no coroutine frame.
    if (!CanHost(host)) return {};
    return SafeStartRoutine(host,
                            IeDoAfterFrame(std::move(completed), std::move(stackTrace), host, std::string(invoker)));
}

engine::RoutineHandle RoutineUtils::DoAfterFrames(engine::Component* host, int framesCount,
                                                  std::function<void()> completed) {
    if (!CanHost(host)) return {};
    return SafeStartRoutine(host, IeDoAfterFrames(framesCount, std::move(completed)));
}

engine::Routine RoutineUtils::IeDoAfterFrames(int framesCount, std::function<void()> completed) {
    for (int i = 0; i < framesCount; ++i) co_await engine::EndOfFrame();
    // An exception from the action is not caught here, unlike in `IeDoAfterFrame`.
    if (completed) completed();
}

// The strings and the function are taken by value because the coroutine is suspended past the
// caller's return, when a view or reference could dangle.
engine::Routine RoutineUtils::IeDoAfterFrame(std::function<void()> completed, std::string stackTrace,
                                             engine::Component* obj, std::string invoker) {
    // The name is copied before the wait, as the host may be gone when the action fails; `obj` is
    // not touched after this line.
    const std::string hostName = obj && obj->IsAlive() ? obj->name() : std::string();
    co_await engine::EndOfFrame();
    if (!completed) co_return;
    // Empty means success: `ComposeFailure` always writes its fixed prefix, so a failure can't
    // leave this empty.
    std::string failure;
    try {
        completed();
    } catch (const std::exception& error) {
        failure = ComposeFailure(error.what(), hostName, invoker, stackTrace, {});
    } catch (...) { failure = ComposeFailure("unknown error", hostName, invoker, stackTrace, {}); }
    // The debug log is off, so the report is what keeps the failure from passing for success.
    if (!failure.empty())
        wrappers::QuorvantaAnalytics::GameHandledException("RoutineUtils", "logic_error", std::nullopt,
                                                           base::TruncateUtf16(failure, kMessageLimit));
}

std::string RoutineUtils::ComposeFailure(std::string_view error, std::string_view hostName, std::string_view invoker,
                                         std::string_view invokeStackTrace, std::string_view exceptionStackTrace) {
    std::string text = "IeDoAfterFrame - Exception: ";
    text += error;
    text += ", object: ";
    text += hostName;
    text += ", invoker: ";
    text += invoker;
    text += ", invoke stackTrace: ";
    text += invokeStackTrace;
    text += ", exception stackTrace: ";
    text += exceptionStackTrace;
    return text;
}

}  // namespace game
