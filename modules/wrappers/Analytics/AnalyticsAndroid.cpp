/*
 * Forwards analytics calls to three native modules. Properties and plain events use the analytics
 * class fetched once in the constructor and kept in nativeClass_, while consent events and
 * crash-reporter calls name their module on each call through AndroidInvoker. Nothing is caught
 * here, so an exception from a native call reaches the caller.
 */
#include "modules/wrappers/Analytics/AnalyticsAndroid.hpp"

#include <string>

#include "modules/wrappers/_Invokers/AndroidInvoker.hpp"

namespace wrappers {

namespace {
constexpr std::string_view kTag = "[analytics]";
}

AnalyticsAndroid::AnalyticsAndroid() : nativeClass_(AndroidInvoker::GetNativeClass(AndroidModule::Analytics)) {}

void AnalyticsAndroid::SetCommonParam(std::string_view key, std::string_view value) {
    const engine::android::JavaValue args[] = {key, value};
    nativeClass_->CallStatic("AnalyticsSetProperty", args);
}

void AnalyticsAndroid::RemoveCommonParam(std::string_view key) {
    const engine::android::JavaValue args[] = {key};
    nativeClass_->CallStatic("AnalyticsRemoveProperty", args);
}

void AnalyticsAndroid::SendEvent(std::string_view eventId, std::string_view json, bool withConsentParams) {
    // The consent route sends the event id alone; json is not passed on, and the return keeps the
    // event from going out twice.
    if (withConsentParams) {
        AndroidInvoker::CallStatic(AndroidModule::Consent, "SendEventWithConsentParams", kTag, std::string(eventId));
        return;
    }
    const engine::android::JavaValue args[] = {eventId, json};
    nativeClass_->CallStatic("AnalyticsSendEvent", args);
}

void AnalyticsAndroid::LogToFirebase(std::string_view log) {
    AndroidInvoker::CallStatic(AndroidModule::Crashlytics, "LogToFirebase", kTag, std::string(log));
}

void AnalyticsAndroid::SetFirebaseCustomValue(std::string_view key, std::string_view value) {
    AndroidInvoker::CallStatic(AndroidModule::Crashlytics, "SetFirebaseCustomValue", kTag, std::string(key),
                               std::string(value));
}

}  // namespace wrappers
