#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "modules/tournaments/Backend/BackendHeaders.hpp"
#include "modules/tournaments/Backend/TimeStampController.hpp"

namespace tournaments {

// The retry policy after failed updates, and the last error the next request reports back. Only
// the answers 0 (no answer), 502 and 504 retry on their own, three times at the most, after
// 3 to 5, 10 to 15 and 300 to 359 minutes; an error naming its own next update is retried then.
class BackendErrorResponseController {
public:
    static constexpr int MaxRetryCount = 3;
    static constexpr std::size_t MaxErrorMessageLength = 256;

    // A whole number of minutes drawn uniformly from [min, max], bounds included.
    using MinutesDraw = std::function<std::int32_t(std::int32_t min, std::int32_t max)>;

    explicit BackendErrorResponseController(std::shared_ptr<TimeStampController> timeStamps, MinutesDraw draw = {});

    void RegisterSuccess();
    void ResetRetries() noexcept { currentRetry_ = 0; }
    // `retry` runs when an update is scheduled (and at once for an answer without a status).
    void RegisterFail(const std::vector<std::uint8_t>& errorBody, const TournamentsHeaders::Table& headers,
                      const std::function<void()>& retry);

    std::int32_t LastErrorCode() const noexcept { return lastErrorCode_; }
    const std::string& LastErrorMessage() const noexcept { return lastErrorMessage_; }
    int CurrentRetry() const noexcept { return currentRetry_; }

    // The first 256 characters of an error body, without anything but letters, digits and spaces.
    static std::string CleanErrorMessage(const std::vector<std::uint8_t>& body);

private:
    void DefaultRetry(const std::function<void()>& retry);

    std::shared_ptr<TimeStampController> timeStamps_;
    MinutesDraw draw_;
    int currentRetry_ = 0;
    std::int32_t lastErrorCode_ = -1;
    std::string lastErrorMessage_;
};

}  // namespace tournaments
