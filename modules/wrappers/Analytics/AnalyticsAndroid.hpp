#pragma once

#include <memory>

#include "modules/wrappers/Analytics/IAnalytics.hpp"
#include "modules/wrappers/_Invokers/IAndroidNativeInvoker.hpp"

namespace wrappers {

// Analytics over the native modules: events and properties to the analytics module, events with
// consent parameters to the consent module, logs and custom keys to the crash reporter.
class AnalyticsAndroid final : public IAnalytics {
public:
    AnalyticsAndroid();

    void SetCommonParam(std::string_view key, std::string_view value) override;
    void RemoveCommonParam(std::string_view key) override;
    void SendEvent(std::string_view eventId, std::string_view json, bool withConsentParams) override;
    void LogToFirebase(std::string_view log) override;
    void SetFirebaseCustomValue(std::string_view key, std::string_view value) override;

private:
    std::shared_ptr<IAndroidNativeInvoker> nativeClass_;
};

}  // namespace wrappers
