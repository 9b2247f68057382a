/*
 * Passes metric operations from the facade to a native side held behind an interface, which on
 * Android makes static calls to the metrics plugin. A list of metrics travels as one JSON text,
 * while single keys, increments and values go as plain text.
 */
#include "modules/wrappers/ZellMetrics/ZellMetrics.hpp"

#include "base/Exceptions.hpp"
#include "modules/wrappers/_Invokers/AndroidInvoker.hpp"

namespace wrappers {

void ZellMetrics::Initialize() {
    // A native side that is already set, by an earlier call or by a test, is kept. The event is
    // raised on every call, repeated ones included.
    if (!implementation_) implementation_ = std::make_shared<ZellMetricsAndroid>();
    Initialized.Raise(*this);
}

IZellMetricsImplementation& ZellMetrics::Native() const {
    if (!implementation_) throw base::InvalidOperationException("ZellMetrics is not initialized");
    return *implementation_;
}

void ZellMetrics::RegisterMetrics(const std::vector<Metric>& metrics) {
    // `Native()` is evaluated before the argument, so an uninitialized facade throws before any
    // JSON is built.
    Native().RegisterMetrics(MetricConversions::ConvertMetricsToJson(metrics));
}
void ZellMetrics::UnregisterMetric(std::string_view key) { Native().UnregisterMetric(key); }
void ZellMetrics::IncrementMetricText(std::string_view key, const std::string& increment) {
    Native().IncrementMetric(key, increment);
}
void ZellMetrics::SetMetricText(std::string_view key, const std::string& value) { Native().SetMetric(key, value); }
void ZellMetrics::ResetMetrics() { Native().ResetMetrics(); }

void ZellMetricsAndroid::RegisterMetrics(const std::string& jsonPayload) {
    AndroidInvoker::CallStatic(AndroidModule::MetricsPlugin, "RegisterMetrics", ZellMetrics::Tag, jsonPayload);
}
void ZellMetricsAndroid::UnregisterMetric(std::string_view key) {
    AndroidInvoker::CallStatic(AndroidModule::MetricsPlugin, "UnregisterMetric", ZellMetrics::Tag, key);
}
void ZellMetricsAndroid::IncrementMetric(std::string_view key, const std::string& increment) {
    // The plugin's method name is shorter than this one's. The increment stays text, so 5 is
    // passed as "5".
    AndroidInvoker::CallStatic(AndroidModule::MetricsPlugin, "IncMetric", ZellMetrics::Tag, key, increment);
}
void ZellMetricsAndroid::SetMetric(std::string_view key, const std::string& value) {
    AndroidInvoker::CallStatic(AndroidModule::MetricsPlugin, "SetMetric", ZellMetrics::Tag, key, value);
}
void ZellMetricsAndroid::ResetMetrics() {
    AndroidInvoker::CallStatic(AndroidModule::MetricsPlugin, "ResetMetrics", ZellMetrics::Tag);
}

}  // namespace wrappers
