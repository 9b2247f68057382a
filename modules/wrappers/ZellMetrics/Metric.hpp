#pragma once

#include <charconv>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace wrappers {

// How long the native metrics module keeps a metric.
enum class MetricType : std::int32_t { Session = 0, SessionNs = 1, Lifetime = 2 };

// "session", "sessionNs", "lifetime"; any other value is an argument-out-of-range error ("type").
std::string_view ToText(MetricType type);

// One named metric: its value's text and the value's kind ("Int", "Float" or "String").
struct Metric {
    std::string Key;
    std::string Value;
    std::string ValueType;
    MetricType metricType = MetricType::Session;

    // A boolean becomes the integer metric 1 or 0; numbers keep their text and kind; anything
    // else is a text.
    template <class T>
    static Metric Create(std::string key, const T& value, MetricType metricType) {
        if constexpr (std::is_same_v<T, bool>) {
            return Metric{std::move(key), value ? "1" : "0", "Int", metricType};
        } else if constexpr (std::is_integral_v<T> || std::is_floating_point_v<T>) {
            char buffer[64];
            const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
            return Metric{std::move(key), std::string(buffer, end), std::is_integral_v<T> ? "Int" : "Float",
                          metricType};
        } else {
            return Metric{std::move(key), std::string(std::string_view(value)), "String", metricType};
        }
    }
};

// The payload of "RegisterMetrics": a JSON array of objects written with the spacing the native
// module reads, texts escaped as the JSON library writes them.
class MetricConversions {
public:
    MetricConversions() = delete;
    static std::string ConvertMetricsToJson(const std::vector<Metric>& metrics);
    // {"key": "games","value": 3,"ttl": "lifetime","type": "Int"}
    static std::string ConvertMetricToJson(const Metric& metric);
};

}  // namespace wrappers
