#include "engine/android/DesktopDevice.hpp"
#include "engine/android/DesktopHost.hpp"
#include "engine/android/NativeClasses.hpp"

// The identification module: identifiers made once for the profile and kept.
DUEL_DESKTOP_HOST_FILE(IdentificationHost) {
    using namespace engine::android;
    seeds.Define(native_classes::Id, [](DesktopHost& host) {
        host.DefineMethod("GetQuid", [](JavaArgs) -> JavaValue { return DesktopDevice::Current().quid; });
        host.DefineMethod("SetQuid", [](JavaArgs args) -> JavaValue {
            if (args.size() != 1) throw JavaException("SetQuid takes one argument");
            std::string quid = args[0].As<std::string>();
            if (quid.empty() || quid.size() > 256) throw JavaException("SetQuid needs an id of 1 to 256 bytes");
            DesktopDevice::Update([&](DesktopDevice::Record& record) { record.quid = std::move(quid); });
            return {};
        });
        host.DefineMethod("GetZellAppId", [](JavaArgs) -> JavaValue { return DesktopDevice::Current().appId; });
        host.DefineMethod("GetInstallationId",
                          [](JavaArgs) -> JavaValue { return DesktopDevice::Current().installationId; });
        host.DefineMethod("GetAdvertisingId",
                          [](JavaArgs) -> JavaValue { return DesktopDevice::Current().advertisingId; });
    });
}
