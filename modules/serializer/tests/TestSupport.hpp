/*
 * Turns hex text into bytes, errors into text, and records analytics events for the serializer
 * tests. A ScopedAnalyticsCapture installs a shared CapturedAnalytics for its lifetime; SendEvent
 * then appends to a list that Events copies out under the same mutex.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.hpp"
#include "modules/wrappers/Analytics/IAnalytics.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"

namespace serializer_test {

// "01 0A ff" -> bytes.
inline std::vector<std::uint8_t> Hex(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    std::istringstream in{std::string(text)};
    // Each token between spaces gives one byte, cut to its low eight bits, so "0AFF" without a
    // space yields just FF. A token that does not start as a number makes stoul throw.
    std::string part;
    while (in >> part) bytes.push_back(static_cast<std::uint8_t>(std::stoul(part, nullptr, 16)));
    return bytes;
}

inline std::string Message(const std::optional<base::Error>& error) {
    return error ? error->message : std::string("<no error>");
}

// Keeps the events the analytics sender hands to the platform while it is installed.
class CapturedAnalytics : public wrappers::IAnalytics {
public:
    struct Event {
        std::string id;
        std::string json;
    };

    void SetCommonParam(std::string_view, std::string_view) override {}
    void RemoveCommonParam(std::string_view) override {}
    void SendEvent(std::string_view eventId, std::string_view json, bool) override {
        std::lock_guard lock(mutex_);
        events_.push_back({std::string(eventId), std::string(json)});
    }
    void LogToFirebase(std::string_view) override {}
    void SetFirebaseCustomValue(std::string_view, std::string_view) override {}

    std::vector<Event> Events() {
        std::lock_guard lock(mutex_);
        // Returns a copy, so a test can walk it while another thread is still sending.
        return events_;
    }

private:
    std::mutex mutex_;
    std::vector<Event> events_;
};

class ScopedAnalyticsCapture {
public:
    ScopedAnalyticsCapture() : captured_(std::make_shared<CapturedAnalytics>()) {
        wrappers::QuorvantaAnalytics::SetImplementation(captured_);
    }
    // Installs null rather than any earlier implementation, so captures must not be nested.
    ~ScopedAnalyticsCapture() { wrappers::QuorvantaAnalytics::SetImplementation(nullptr); }
    std::vector<CapturedAnalytics::Event> Events() const { return captured_->Events(); }

private:
    std::shared_ptr<CapturedAnalytics> captured_;
};

}  // namespace serializer_test
