#include "modules/wrappers/Analytics/AnalyticsAndroid.hpp"

#include <string>

#include "modules/wrappers/Android/AndroidInvoker.hpp"
#include "modules/wrappers/Desktop/DesktopAnalyticsHost.hpp"

namespace wrappers {

namespace {
constexpr std::string_view kTag = "[analytics]";
}

AnalyticsAndroid::AnalyticsAndroid() {
    // The desktop has no Java side: its stand-in modules answer unless a test put its own.
    DesktopAnalyticsHost::Install();
    nativeClass_ = AndroidInvoker::GetNativeClass(AndroidModule::Analytics);
    // Bound now, while the stand-ins are surely registered: tests reset the bridge's hosts.
    (void)AndroidInvoker::GetNativeClass(AndroidModule::Consent);
    (void)AndroidInvoker::GetNativeClass(AndroidModule::Crashlytics);
}

void AnalyticsAndroid::SetCommonParam(std::string_view key, std::string_view value) {
    nativeClass_->CallStatic("AnalyticsSetProperty", std::string(key), std::string(value));
}

void AnalyticsAndroid::RemoveCommonParam(std::string_view key) {
    nativeClass_->CallStatic("AnalyticsRemoveProperty", std::string(key));
}

void AnalyticsAndroid::SendEvent(std::string_view eventId, std::string_view json, bool withConsentParams) {
    if (withConsentParams) {
        AndroidInvoker::CallStatic(AndroidModule::Consent, "SendEventWithConsentParams", kTag, std::string(eventId));
        return;
    }
    nativeClass_->CallStatic("AnalyticsSendEvent", std::string(eventId), std::string(json));
}

void AnalyticsAndroid::LogToFirebase(std::string_view log) {
    AndroidInvoker::CallStatic(AndroidModule::Crashlytics, "LogToFirebase", kTag, std::string(log));
}

void AnalyticsAndroid::SetFirebaseCustomValue(std::string_view key, std::string_view value) {
    AndroidInvoker::CallStatic(AndroidModule::Crashlytics, "SetFirebaseCustomValue", kTag, std::string(key),
                               std::string(value));
}

}  // namespace wrappers
