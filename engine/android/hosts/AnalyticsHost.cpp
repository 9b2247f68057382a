/*
 * Answers the app's analytics, consent-event and crash-report calls on desktop by recording them
 * instead of sending them. A call is checked, appended as one JSON line to the analytics or the
 * crashes file, and then kept in a process-wide store. The static readers of DesktopAnalyticsHost
 * hand that store out, and Clear empties it. Hosts and readers meet only in the store, under its
 * single mutex, so calls and reads may come from different threads.
 */
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/android/DesktopAnalyticsHost.hpp"
#include "engine/android/DesktopHost.hpp"
#include "engine/android/DesktopJsonLines.hpp"
#include "engine/android/NativeClasses.hpp"

namespace engine::android {
namespace {

// One mutex guards all five collections. The lists keep calls in the order they were stored and
// are trimmed by Keep; the maps hold just the latest value per key and are not trimmed.
struct Store {
    std::mutex mutex;
    std::vector<DesktopAnalyticsHost::SentEvent> events;
    std::map<std::string, std::string> common;
    std::vector<std::string> logs;
    std::map<std::string, std::string> custom;
    std::vector<DesktopAnalyticsHost::EngineException> exceptions;
};

// Built on first use, which C++ makes thread-safe, and shared by the three hosts seeded below. It
// belongs to the process and not to a host, so its contents outlast any one host.
Store& TheStore() {
    static Store store;
    return store;
}

// Keeps the memory of a long desktop run bounded; the JSON lines keep everything.
constexpr std::size_t kKept = 4096;

// Call with the store's mutex held, as it takes no lock itself. At the limit the oldest entry goes
// first: with 4096 events kept, the next one drops the first and the size stays 4096.
template <class T>
void Keep(std::vector<T>& list, T value) {
    if (list.size() >= kKept) list.erase(list.begin());
    list.push_back(std::move(value));
}

// Demands the exact count, not a minimum: a call with three arguments to a method of two throws
// just as a call with one does. The index must be below the count, since only the count is
// checked.
std::string Text(JavaArgs args, std::size_t index, std::string_view method, std::size_t count) {
    if (args.size() != count)
        throw JavaException(std::string(method) + " takes " + std::to_string(count) + " arguments");
    return args[index].As<std::string>();
}

// The event's parameters as sent; a text that is no JSON is written as it came.
nlohmann::json Parameters(const std::string& json) {
    // The last argument turns parse exceptions off, so malformed or empty text comes back as a
    // discarded value. Thus {"a":1} is logged as a nested object, while abc is logged as the
    // string "abc".
    nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
    if (parsed.is_discarded()) return json;
    return parsed;
}

}  // namespace

// Returns a copy made under the lock, so a caller can walk it while hosts go on recording. The
// other readers do the same; two of them called in turn are two separate moments, not one
// snapshot.
std::vector<DesktopAnalyticsHost::SentEvent> DesktopAnalyticsHost::Events() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.events;
}

std::map<std::string, std::string> DesktopAnalyticsHost::CommonParams() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.common;
}

std::vector<std::string> DesktopAnalyticsHost::FirebaseLogs() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.logs;
}

std::map<std::string, std::string> DesktopAnalyticsHost::FirebaseCustomValues() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.custom;
}

std::vector<DesktopAnalyticsHost::EngineException> DesktopAnalyticsHost::EngineExceptions() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.exceptions;
}

// Empties the memory only; lines already written to the files stay. One lock spans all five, so no
// reader finds them half cleared.
void DesktopAnalyticsHost::Clear() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.events.clear();
    store.common.clear();
    store.logs.clear();
    store.custom.clear();
    store.exceptions.clear();
}

}  // namespace engine::android

DUEL_DESKTOP_HOST_FILE(AnalyticsHost) {
    using namespace engine::android;
    seeds.Define(native_classes::Analytics, [](DesktopHost& host) {
        host.DefineMethod("AnalyticsSendEvent", [](JavaArgs args) -> JavaValue {
            // The store keeps the parameters as the raw text received, while the file gets the
            // parsed form. The final flag tells a plain event from one sent through the consent
            // module.
            DesktopAnalyticsHost::SentEvent event{Text(args, 0, "AnalyticsSendEvent", 2),
                                                  Text(args, 1, "AnalyticsSendEvent", 2), false};
            // Has to come before Keep, which moves the event away. It also runs before the lock is
            // taken, so readers of the store don't wait for the append.
            DesktopJsonLines::Append(DesktopJsonLines::AnalyticsFile,
                                     {{"type", "event"}, {"event", event.eventId}, {"params", Parameters(event.json)}});
            Store& store = TheStore();
            std::lock_guard lock(store.mutex);
            Keep(store.events, std::move(event));
            return {};
        });
        host.DefineMethod("AnalyticsSetProperty", [](JavaArgs args) -> JavaValue {
            std::string key = Text(args, 0, "AnalyticsSetProperty", 2);
            std::string value = Text(args, 1, "AnalyticsSetProperty", 2);
            DesktopJsonLines::Append(DesktopJsonLines::AnalyticsFile,
                                     {{"type", "property"}, {"key", key}, {"value", value}});
            Store& store = TheStore();
            std::lock_guard lock(store.mutex);
            // Setting a key again replaces its value here, while the file gains a line for each
            // call. The moves are fine only because the JSON line has already copied both texts.
            store.common[std::move(key)] = std::move(value);
            return {};
        });
        host.DefineMethod("AnalyticsRemoveProperty", [](JavaArgs args) -> JavaValue {
            std::string key = Text(args, 0, "AnalyticsRemoveProperty", 1);
            DesktopJsonLines::Append(DesktopJsonLines::AnalyticsFile, {{"type", "property_removed"}, {"key", key}});
            Store& store = TheStore();
            std::lock_guard lock(store.mutex);
            // Removing a key that was never set changes nothing in the store, but the removal is
            // still logged.
            store.common.erase(key);
            return {};
        });
    });
    // The consent module sends the event with its own consent parameters.
    seeds.Define(native_classes::Consent, [](DesktopHost& host) {
        // ConsentHost.cpp seeds the same Java class with the methods of the consent flow; this one
        // is here because it records into the analytics store.
        host.DefineMethod("SendEventWithConsentParams", [](JavaArgs args) -> JavaValue {
            // No parameters arrive with the call, so the text stays empty and the flag alone marks
            // the event.
            DesktopAnalyticsHost::SentEvent event{Text(args, 0, "SendEventWithConsentParams", 1), {}, true};
            DesktopJsonLines::Append(DesktopJsonLines::AnalyticsFile,
                                     {{"type", "event_with_consent_params"}, {"event", event.eventId}});
            Store& store = TheStore();
            std::lock_guard lock(store.mutex);
            Keep(store.events, std::move(event));
            return {};
        });
    });
    seeds.Define(native_classes::Crashlytics, [](DesktopHost& host) {
        host.DefineMethod("LogToFirebase", [](JavaArgs args) -> JavaValue {
            std::string line = Text(args, 0, "LogToFirebase", 1);
            DesktopJsonLines::Append(DesktopJsonLines::CrashesFile, {{"type", "log"}, {"line", line}});
            Store& store = TheStore();
            std::lock_guard lock(store.mutex);
            Keep(store.logs, std::move(line));
            return {};
        });
        // Reads a Java throwable through its own methods and builds two forms side by side: the
        // exception for the store and a JSON array for the file. All Java calls are finished
        // before the store is locked.
        host.DefineMethod("LogEngineException", [](JavaArgs args) -> JavaValue {
            if (args.size() != 1) throw JavaException("LogEngineException takes one argument");
            const JavaObject throwable = args[0].As<JavaObject>();
            if (throwable.IsNull()) throw JavaException("LogEngineException needs an exception");
            DesktopAnalyticsHost::EngineException exception;
            // Java lets getMessage return null, so the result is taken as a plain value first and
            // turned into text only when present; null becomes an empty message.
            const JavaValue message = throwable.Call<JavaValue>("getMessage");
            exception.message = message.IsNull() ? std::string() : message.As<std::string>();
            nlohmann::json frames = nlohmann::json::array();
            // A null trace skips the loop, and the exception is still recorded, with an empty
            // stack.
            if (auto trace = throwable.Call<std::shared_ptr<JavaObjectArray>>("getStackTrace")) {
                for (const JavaObject& element : trace->elements) {
                    // Java gives null here when the source file is unknown, which is kept as an
                    // empty name.
                    const JavaValue file = element.Call<JavaValue>("getFileName");
                    DesktopAnalyticsHost::Frame frame{element.Call<std::string>("getClassName"),
                                                      element.Call<std::string>("getMethodName"),
                                                      file.IsNull() ? std::string() : file.As<std::string>(),
                                                      element.Call<std::int32_t>("getLineNumber")};
                    // Copies the frame's fields into the JSON before the next statement moves the
                    // frame away.
                    frames.push_back({{"class", frame.className},
                                      {"method", frame.method},
                                      {"file", frame.file},
                                      {"line", frame.line}});
                    exception.frames.push_back(std::move(frame));
                }
            }
            DesktopJsonLines::Append(DesktopJsonLines::CrashesFile,
                                     {{"type", "exception"}, {"message", exception.message}, {"stack", frames}});
            Store& store = TheStore();
            std::lock_guard lock(store.mutex);
            Keep(store.exceptions, std::move(exception));
            return {};
        });
        host.DefineMethod("SetFirebaseCustomValue", [](JavaArgs args) -> JavaValue {
            std::string key = Text(args, 0, "SetFirebaseCustomValue", 2);
            std::string value = Text(args, 1, "SetFirebaseCustomValue", 2);
            DesktopJsonLines::Append(DesktopJsonLines::CrashesFile,
                                     {{"type", "custom_value"}, {"key", key}, {"value", value}});
            Store& store = TheStore();
            std::lock_guard lock(store.mutex);
            store.custom[std::move(key)] = std::move(value);
            return {};
        });
    });
}
