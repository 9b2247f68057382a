/*
 * Registers Java hosts that answer the app's analytics, consent and crash-report calls by
 * recording them in one process-wide Store. Each handler first reads its arguments through Text,
 * then takes the Store's mutex and writes, so a malformed call throws before anything is recorded.
 * The public readers return copies made under the same mutex. Install has to run before calls can
 * reach these hosts, whereas the readers and Clear work at any time because the Store is made on
 * first use.
 */
#include "modules/wrappers/Desktop/DesktopAnalyticsHost.hpp"

#include <memory>
#include <mutex>

#include "engine/android/JavaBridge.hpp"
#include "modules/wrappers/Android/AndroidInvoker.hpp"

namespace wrappers {
namespace {

using engine::android::JavaArgs;
using engine::android::JavaException;
using engine::android::JavaHost;
using engine::android::JavaValue;

// One mutex guards all four containers. Analytics and consent events share `events`, which keeps
// their relative order.
struct Store {
    std::mutex mutex;
    std::vector<DesktopAnalyticsHost::SentEvent> events;
    std::map<std::string, std::string> common;
    std::vector<std::string> logs;
    std::map<std::string, std::string> custom;
};

Store& TheStore() {
    static Store store;
    return store;
}

// Reads argument `index` as text after checking that the call has exactly `count` arguments, so
// the index is in range as long as it is below `count`. With count 2, a call with one argument
// throws "AnalyticsSendEvent takes 2 arguments".
std::string Text(JavaArgs args, std::size_t index, std::string_view method, std::size_t count) {
    if (args.size() != count)
        throw JavaException(std::string(method) + " takes " + std::to_string(count) + " arguments");
    return args[index].As<std::string>();
}

std::shared_ptr<JavaHost> MakeAnalyticsHost() {
    auto host = std::make_shared<JavaHost>(AndroidInvoker::GetNativeClassName(AndroidModule::Analytics));
    host->DefineMethod("AnalyticsSendEvent", [](JavaArgs args) -> JavaValue {
        DesktopAnalyticsHost::SentEvent event{Text(args, 0, "AnalyticsSendEvent", 2),
                                              Text(args, 1, "AnalyticsSendEvent", 2), false};
        Store& store = TheStore();
        std::lock_guard lock(store.mutex);
        store.events.push_back(std::move(event));
        return {};
    });
    host->DefineMethod("AnalyticsSetProperty", [](JavaArgs args) -> JavaValue {
        std::string key = Text(args, 0, "AnalyticsSetProperty", 2);
        std::string value = Text(args, 1, "AnalyticsSetProperty", 2);
        Store& store = TheStore();
        std::lock_guard lock(store.mutex);
        // A later value for the same key replaces the earlier one, so CommonParams shows the
        // latest state and not a history.
        store.common[std::move(key)] = std::move(value);
        return {};
    });
    host->DefineMethod("AnalyticsRemoveProperty", [](JavaArgs args) -> JavaValue {
        std::string key = Text(args, 0, "AnalyticsRemoveProperty", 1);
        Store& store = TheStore();
        std::lock_guard lock(store.mutex);
        // Removing a key that was never set does nothing.
        store.common.erase(key);
        return {};
    });
    return host;
}

std::shared_ptr<JavaHost> MakeConsentHost() {
    auto host = std::make_shared<JavaHost>(AndroidInvoker::GetNativeClassName(AndroidModule::Consent));
    host->DefineMethod("SendEventWithConsentParams", [](JavaArgs args) -> JavaValue {
        // The flag tells these entries apart from analytics events whose JSON happens to be empty.
        DesktopAnalyticsHost::SentEvent event{Text(args, 0, "SendEventWithConsentParams", 1), {}, true};
        Store& store = TheStore();
        std::lock_guard lock(store.mutex);
        store.events.push_back(std::move(event));
        return {};
    });
    return host;
}

std::shared_ptr<JavaHost> MakeCrashlyticsHost() {
    auto host = std::make_shared<JavaHost>(AndroidInvoker::GetNativeClassName(AndroidModule::Crashlytics));
    host->DefineMethod("LogToFirebase", [](JavaArgs args) -> JavaValue {
        std::string line = Text(args, 0, "LogToFirebase", 1);
        Store& store = TheStore();
        std::lock_guard lock(store.mutex);
        store.logs.push_back(std::move(line));
        return {};
    });
    host->DefineMethod("SetFirebaseCustomValue", [](JavaArgs args) -> JavaValue {
        std::string key = Text(args, 0, "SetFirebaseCustomValue", 2);
        std::string value = Text(args, 1, "SetFirebaseCustomValue", 2);
        Store& store = TheStore();
        std::lock_guard lock(store.mutex);
        // Keeps the latest value per key, unlike the log lines, which pile up in call order until
        // Clear.
        store.custom[std::move(key)] = std::move(value);
        return {};
    });
    return host;
}

// Calls `make` only when no host is found under the class name, so a second Install keeps the
// hosts and the recorded data of the first.
void InstallOne(AndroidModule module, std::shared_ptr<JavaHost> (*make)()) {
    const std::string name = AndroidInvoker::GetNativeClassName(module);
    if (!engine::android::JavaHosts::Find(name)) engine::android::JavaHosts::Register(name, make());
}

}  // namespace

void DesktopAnalyticsHost::Install() {
    InstallOne(AndroidModule::Analytics, &MakeAnalyticsHost);
    InstallOne(AndroidModule::Consent, &MakeConsentHost);
    InstallOne(AndroidModule::Crashlytics, &MakeCrashlyticsHost);
}

// The copy is a snapshot: later events don't change it. Each reader locks separately, so the
// results of two readers may come from different moments.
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

// Empties all four containers under one lock, so no reader sees a half-cleared store. The hosts
// stay registered and go on recording.
void DesktopAnalyticsHost::Clear() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.events.clear();
    store.common.clear();
    store.logs.clear();
    store.custom.clear();
}

}  // namespace wrappers
