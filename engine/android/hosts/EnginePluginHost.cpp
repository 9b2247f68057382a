#include "engine/android/DesktopHost.hpp"
#include "engine/android/NativeClasses.hpp"

namespace engine::android {
// What the desktop's engine plugin says of its version; the wrappers read the number from it.
inline constexpr std::string_view kDesktopEnginePluginVersion = "engine-plugin 3.4.2 (desktop)";
}  // namespace engine::android

DUEL_DESKTOP_HOST_FILE(EnginePluginHost) {
    using namespace engine::android;
    seeds.Define(native_classes::EnginePlugin, [](DesktopHost& host) {
        host.DefineMethod("GetModuleVersion", [](JavaArgs args) -> JavaValue {
            if (!args.empty()) throw JavaException("GetModuleVersion takes no arguments");
            return std::string(kDesktopEnginePluginVersion);
        });
    });
}
