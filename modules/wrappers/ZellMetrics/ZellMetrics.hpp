#pragma once

#include <charconv>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "modules/core/DI/IQInitialize.hpp"
#include "modules/wrappers/ZellMetrics/Metric.hpp"

namespace wrappers {

// The native side of the metrics.
class IZellMetricsImplementation : public virtual base::Object {
public:
    virtual void RegisterMetrics(const std::string& jsonPayload) = 0;
    virtual void UnregisterMetric(std::string_view key) = 0;
    virtual void IncrementMetric(std::string_view key, const std::string& increment) = 0;
    virtual void SetMetric(std::string_view key, const std::string& value) = 0;
    virtual void ResetMetrics() = 0;
};

// The value's default text: numbers as the invariant culture writes them, booleans as "True"
// and "False".
template <class T>
std::string MetricValueText(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_arithmetic_v<T>) {
        char buffer[64];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
        return std::string(buffer, end);
    } else {
        return std::string(std::string_view(value));
    }
}

class IZellMetrics : public virtual base::Object {
public:
    virtual void RegisterMetrics(const std::vector<Metric>& metrics) = 0;
    virtual void UnregisterMetric(std::string_view key) = 0;
    virtual void IncrementMetricText(std::string_view key, const std::string& increment) = 0;
    virtual void SetMetricText(std::string_view key, const std::string& value) = 0;
    virtual void ResetMetrics() = 0;

    template <class T>
    void IncrementMetric(std::string_view key, const T& increment) {
        IncrementMetricText(key, MetricValueText(increment));
    }
    template <class T>
    void SetMetric(std::string_view key, const T& value) {
        SetMetricText(key, MetricValueText(value));
    }
};

// Named counters and values of the native metrics module. Nothing in the game creates it. Its
// operations before `Initialize` raise `InvalidOperationException`, as there is no native side
// to pass them to yet.
class ZellMetrics final : public IZellMetrics, public core::IQInitialize {
public:
    static constexpr std::string_view Tag = "[metrics]";

    bool IsInitialized() const override { return implementation_ != nullptr; }
    // Makes the native side, then raises `Initialized`.
    void Initialize() override;

    void RegisterMetrics(const std::vector<Metric>& metrics) override;
    void UnregisterMetric(std::string_view key) override;
    void IncrementMetricText(std::string_view key, const std::string& increment) override;
    void SetMetricText(std::string_view key, const std::string& value) override;
    void ResetMetrics() override;

    // For tests: the native side to use in place of the platform's.
    void SetImplementationForTests(std::shared_ptr<IZellMetricsImplementation> implementation) {
        implementation_ = std::move(implementation);
    }

private:
    IZellMetricsImplementation& Native() const;

    std::shared_ptr<IZellMetricsImplementation> implementation_;
};

// The metrics over the native module ("RegisterMetrics", "UnregisterMetric", "IncMetric",
// "SetMetric", "ResetMetrics").
class ZellMetricsAndroid final : public IZellMetricsImplementation {
public:
    void RegisterMetrics(const std::string& jsonPayload) override;
    void UnregisterMetric(std::string_view key) override;
    void IncrementMetric(std::string_view key, const std::string& increment) override;
    void SetMetric(std::string_view key, const std::string& value) override;
    void ResetMetrics() override;
};

}  // namespace wrappers
