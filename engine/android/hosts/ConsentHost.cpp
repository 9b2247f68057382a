/*
 * Plays the consent module from the desktop settings: the screens and set-up calls do nothing, the
 * queries read the current settings, and subscribing posts the consent state back to the app as a
 * message.
 */
#include "engine/android/DesktopDevice.hpp"
#include "engine/android/DesktopHost.hpp"
#include "engine/android/NativeClasses.hpp"

#include <nlohmann/json.hpp>

// The consent module's flow: a phone where the user has given consent. The consent report comes
// once the app has subscribed to consent changes.
DUEL_DESKTOP_HOST_FILE(ConsentHost) {
    using namespace engine::android;
    seeds.Define(native_classes::Consent, [](DesktopHost& host) {
        // Shared by the seven methods below: accepts an empty call, does nothing and returns no
        // value.
        const auto none = [](JavaArgs args) -> JavaValue {
            if (!args.empty()) throw JavaException("the method takes no arguments");
            return {};
        };
        for (const char* method : {"ConsentInit", "SubscribeOnDeleteUserData", "DeleteUserDataFinished",
                                   "ShowPrivacySettings", "ShowPrivacyPolicy", "ShowTerms", "ShowPrivacyPreferences"})
            host.DefineMethod(method, none);
        // Each subscription posts one report with the setting as it stands at that moment; nothing
        // here posts again when the setting changes later.
        host.DefineMethod("SubscribeOnConsentChanges", [&host](JavaArgs args) -> JavaValue {
            if (!args.empty()) throw JavaException("SubscribeOnConsentChanges takes no arguments");
            host.PostAutomatic("QConsent",
                               nlohmann::json{{"consent", DesktopDevice::CurrentSettings().consent}}.dump());
            return {};
        });
        // Read afresh on each call, so a changed setting shows at once.
        host.DefineMethod("HasConsent", [](JavaArgs) -> JavaValue { return DesktopDevice::CurrentSettings().consent; });
        host.DefineMethod("GetApplies", [](JavaArgs) -> JavaValue { return DesktopDevice::CurrentSettings().region; });
    });
}
