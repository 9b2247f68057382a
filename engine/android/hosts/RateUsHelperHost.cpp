#include "engine/android/DesktopHost.hpp"
#include "engine/android/NativeClasses.hpp"

// The desktop has no review dialog and no store: the calls are only kept in the host's call log,
// where tests and a curious player can see them.
DUEL_DESKTOP_HOST_FILE(RateUsHelperHost) {
    using namespace engine::android;
    seeds.Define(native_classes::RateUsHelper, [](DesktopHost& host) {
        host.DefineMethod("ShowRateUsDialog", [](JavaArgs args) -> JavaValue {
            if (!args.empty()) throw JavaException("ShowRateUsDialog takes no arguments");
            return {};
        });
        host.DefineMethod("OpenAppInPlayStore", [](JavaArgs args) -> JavaValue {
            if (args.size() != 1 || args[0].GetKind() != JavaValue::Kind::String)
                throw JavaException("OpenAppInPlayStore takes the package identifier");
            return {};
        });
    });
}
