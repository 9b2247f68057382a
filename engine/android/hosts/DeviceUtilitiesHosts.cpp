/*
 * Stands in for four small device modules: rating, stability, the engine plugin and the ZellUtils
 * wrapper. Most answers are read from DesktopDevice at the time of the call, so changed settings
 * take effect without a restart. Outcomes that a phone reports later, such as the rate dialog's
 * states and the permission result, go out through PostAutomatic rather than as return values.
 * Only the status bar's state is kept in the hosts.
 */
#include <filesystem>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/android/DesktopDevice.hpp"
#include "engine/android/DesktopHost.hpp"
#include "engine/android/NativeClasses.hpp"

namespace {

// Reached through host.State by the host that handles the call: EnginePlugin writes shown,
// ZellUtils writes light. Each write holds the mutex.
struct StatusBar {
    std::mutex mutex;
    bool shown = true;
    bool light = false;
};

// The volume index a phone's streams report when they are not muted.
constexpr std::int32_t kStreamVolume = 10;

}  // namespace

// The device utilities of a phone: the rate dialog is shown and closed, the notification
// permission is granted, free space is the profile's file system's, the streams follow --mute,
// and region, dark mode, launch parameters and deep link are settings.
DUEL_DESKTOP_HOST_FILE(DeviceUtilitiesHosts) {
    using namespace engine::android;
    seeds.Define(native_classes::Rate, [](DesktopHost& host) {
        host.DefineMethod("RateInit", [](JavaArgs) -> JavaValue { return {}; });
        host.DefineMethod("RateDialogShow", [&host](JavaArgs args) -> JavaValue {
            if (args.size() != 1) throw JavaException("RateDialogShow takes one argument");
            // Parsing does not throw, so malformed text and valid JSON of another kind, such as an
            // array, both end in the JavaException below.
            const auto request = nlohmann::json::parse(args[0].As<std::string>(), nullptr, false);
            if (!request.is_object()) throw JavaException("RateDialogShow needs a JSON object");
            // The order matters to a listener: shown has to be posted before closed. Both are
            // posted before the call returns true.
            host.PostAutomatic("QRDialogStateChanged", R"({"state":"shown"})");
            host.PostAutomatic("QRDialogStateChanged", R"({"state":"closed"})");
            return true;
        });
    });
    seeds.Define(native_classes::Stability, [](DesktopHost& host) {
        host.DefineMethod("GetAvailableDiskMemoryBytes", [](JavaArgs) -> JavaValue {
            auto folder = DesktopDevice::ProfileFolder();
            // Without a profile folder the path is empty, so the system's temporary folder decides
            // which file system is measured.
            if (folder.empty()) folder = std::filesystem::temp_directory_path();
            return DesktopDevice::FreeSpace(folder);
        });
    });
    seeds.Define(native_classes::EnginePlugin, [](DesktopHost& host) {
        host.DefineMethod("ShowStatusBar", [&host](JavaArgs) -> JavaValue {
            const auto bar = host.State<StatusBar>();
            std::lock_guard lock(bar->mutex);
            bar->shown = true;
            return {};
        });
        host.DefineMethod("HideStatusBar", [&host](JavaArgs) -> JavaValue {
            const auto bar = host.State<StatusBar>();
            std::lock_guard lock(bar->mutex);
            bar->shown = false;
            return {};
        });
        // The stream type has to be passed but does not affect the answer: one setting mutes all
        // streams together.
        host.DefineMethod("isStreamMute", [](JavaArgs args) -> JavaValue {
            if (args.size() != 1) throw JavaException("isStreamMute takes the stream type");
            (void)args[0].As<std::int32_t>();
            return DesktopDevice::CurrentSettings().streamsMuted;
        });
        host.DefineMethod("getStreamVolume", [](JavaArgs args) -> JavaValue {
            if (args.size() != 1) throw JavaException("getStreamVolume takes the stream type");
            (void)args[0].As<std::int32_t>();
            // Follows the same setting as isStreamMute, so the two agree: 0 when muted, otherwise
            // 10.
            return DesktopDevice::CurrentSettings().streamsMuted ? std::int32_t{0} : kStreamVolume;
        });
    });
    seeds.Define(native_classes::ZellUtils, [](DesktopHost& host) {
        host.DefineMethod("GetInstallDate",
                          [](JavaArgs) -> JavaValue { return DesktopDevice::Current().installDateMs; });
        host.DefineMethod("SetStatusBarStyle", [&host](JavaArgs args) -> JavaValue {
            if (args.size() != 1) throw JavaException("SetStatusBarStyle takes one argument");
            const auto bar = host.State<StatusBar>();
            std::lock_guard lock(bar->mutex);
            bar->light = args[0].As<bool>();
            return {};
        });
        host.DefineMethod("GetPreferredLanguages", [](JavaArgs) -> JavaValue {
            return DesktopDevice::LanguagesJson(DesktopDevice::EnvironmentLanguages());
        });
        // Grants at once without asking anyone. The result reaches the app only as the posted
        // message; the call itself returns nothing.
        host.DefineMethod("RequestNotificationPermission", [&host](JavaArgs) -> JavaValue {
            host.PostAutomatic("QPermissionRequestResult",
                               R"({"permission":"android.permission.POST_NOTIFICATIONS","result":true})");
            return {};
        });
        host.DefineMethod("GetIsDarkMode",
                          [](JavaArgs) -> JavaValue { return DesktopDevice::CurrentSettings().darkMode; });
        host.DefineMethod("GetDeviceScale",
                          [](JavaArgs) -> JavaValue { return DesktopDevice::CurrentSettings().deviceScale; });
        host.DefineMethod("GetLaunchParameters",
                          [](JavaArgs) -> JavaValue { return DesktopDevice::CurrentSettings().launchParameters; });
        // Reading leaves the link in place, so repeated calls give the same one until
        // ResetDeeplink clears it.
        host.DefineMethod("GetDeeplink",
                          [](JavaArgs) -> JavaValue { return DesktopDevice::CurrentSettings().deeplink; });
        // Works on a copy of the whole settings, empties the link and stores the copy back, which
        // carries the other settings over as they were read.
        host.DefineMethod("ResetDeeplink", [](JavaArgs) -> JavaValue {
            auto settings = DesktopDevice::CurrentSettings();
            settings.deeplink.clear();
            DesktopDevice::SetSettings(std::move(settings));
            return {};
        });
    });
}
