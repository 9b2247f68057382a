#include "engine/android/DesktopDevice.hpp"
#include "engine/android/DesktopHost.hpp"
#include "engine/android/NativeClasses.hpp"
#include "engine/core/Application.hpp"

#include <mutex>

#include <nlohmann/json.hpp>

namespace {

struct Session {
    std::mutex mutex;
    std::int32_t number = 0;
    bool started = false;
    // The window's focus moves the app between foreground and background; it goes with the host.
    base::ScopedConnection focus;
};

std::string StateMessage(std::string_view state) { return nlohmann::json{{"state", state}}.dump(); }
std::string SessionMessage(std::string_view state, std::int32_t id) {
    return nlohmann::json{{"state", state}, {"id", id}}.dump();
}

}  // namespace

// The lifecycle module: "LifecycleInit" starts the next numbered session of the profile in the
// foreground; losing the window's focus sends the app to the background (the session may stop),
// getting it back returns it (the session is merged).
DUEL_DESKTOP_HOST_FILE(LifecycleHost) {
    using namespace engine::android;
    seeds.Define(native_classes::Lifecycle, [](DesktopHost& host) {
        host.DefineMethod("LifecycleInit", [&host](JavaArgs args) -> JavaValue {
            if (!args.empty()) throw JavaException("LifecycleInit takes no arguments");
            const auto session = host.State<Session>();
            std::lock_guard lock(session->mutex);
            if (session->started) return {};
            session->started = true;
            session->focus = engine::Application::FocusChanged().Connect(
                [](bool hasFocus) { engine::android::DesktopLifecycle::FocusChanged(hasFocus); });
            session->number = DesktopDevice::Update([](DesktopDevice::Record& record) { ++record.sessions; }).sessions;
            host.PostAutomatic("QLApplicationStateChanged", StateMessage("foreground"));
            host.PostAutomatic("QLSessionStateChanged", SessionMessage("started", session->number));
            return {};
        });
        const auto number = [&host](JavaArgs) -> JavaValue {
            const auto session = host.State<Session>();
            std::lock_guard lock(session->mutex);
            return session->number;
        };
        host.DefineMethod("GetCurrentSessionId", number);
        host.DefineMethod("GetCurrentSessionNs", number);
    });
}

namespace engine::android {

void DesktopLifecycle::FocusChanged(bool hasFocus) {
    const auto host = DesktopMessaging::Host(native_classes::Lifecycle);
    if (!host) return;
    const auto session = host->State<Session>();
    std::lock_guard lock(session->mutex);
    if (!session->started) return;
    if (hasFocus) {
        host->PostAutomatic("QLApplicationStateChanged", StateMessage("foreground"));
        host->PostAutomatic("QLSessionStateChanged", SessionMessage("merged", session->number));
    } else {
        host->PostAutomatic("QLApplicationStateChanged", StateMessage("background"));
        host->PostAutomatic("QLSessionStateChanged", SessionMessage("may_stop", session->number));
    }
}

}  // namespace engine::android
