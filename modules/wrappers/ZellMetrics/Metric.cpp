/*
 * Builds the JSON text for the native metrics module by appending to one string: the list form
 * calls the object form for each metric, which takes its lifetime word from `ToText`.
 */
#include "modules/wrappers/ZellMetrics/Metric.hpp"

#include "base/Exceptions.hpp"
#include "modules/wrappers/Analytics/JsonEscape.hpp"

namespace wrappers {

std::string_view ToText(MetricType type) {
    switch (type) {
        case MetricType::Session: return "session";
        case MetricType::SessionNs: return "sessionNs";
        case MetricType::Lifetime: return "lifetime";
    }
    throw base::ArgumentOutOfRangeException(
        "type", "Specified argument was out of the range of valid values. Actual value was " +
                    std::to_string(static_cast<std::int32_t>(type)) + ".");
}

std::string MetricConversions::ConvertMetricsToJson(const std::vector<Metric>& metrics) {
    std::string json = "[";
    for (const Metric& metric : metrics) {
        json += ConvertMetricToJson(metric);
        json += ',';
    }
    // Each object leaves a comma behind it, so the last one is dropped. An empty list has none,
    // and popping there would remove the "[".
    if (!metrics.empty()) json.pop_back();
    json += ']';
    return json;
}

std::string MetricConversions::ConvertMetricToJson(const Metric& metric) {
    std::string json = "{\"key\": ";
    AppendJsonString(json, metric.Key);
    json += ",\"value\": ";
    // Only a "String" value is quoted and escaped. Any other kind is appended raw, so its text
    // must already be valid JSON, such as 3.
    if (metric.ValueType == "String") AppendJsonString(json, metric.Value);
    else json += metric.Value;
    json += ",\"ttl\": ";
    AppendJsonString(json, ToText(metric.metricType));
    json += ",\"type\": ";
    AppendJsonString(json, metric.ValueType);
    json += '}';
    return json;
}

}  // namespace wrappers
