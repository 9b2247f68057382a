/*
 * Turns a failed update into a time for the next one. RegisterFail reads the status from the
 * headers, keeps it with the cleaned message, then chooses between DefaultRetry's growing waits
 * and the time the server named. Either way the shared TimeStampController is updated before
 * `retry` runs, so the callback finds the new delay there.
 */
#include "modules/tournaments/Backend/BackendErrorResponseController.hpp"

#include <algorithm>
#include <random>
#include <string_view>

#include "base/Exceptions.hpp"
#include "base/Utf.hpp"

namespace tournaments {

namespace {

std::int32_t DrawFresh(std::int32_t min, std::int32_t max) {
    // A fresh generator for each draw.
    std::mt19937 generator{std::random_device{}()};
    return std::uniform_int_distribution<std::int32_t>(min, max)(generator);
}

}  // namespace

BackendErrorResponseController::BackendErrorResponseController(std::shared_ptr<TimeStampController> timeStamps,
                                                               MinutesDraw draw)
    : timeStamps_(std::move(timeStamps)), draw_(draw ? std::move(draw) : MinutesDraw(DrawFresh)) {
    if (!timeStamps_) throw base::ArgumentNullException("timeStamps");
}

void BackendErrorResponseController::RegisterSuccess() {
    currentRetry_ = 0;
    // TournamentsHeaders::Build reports only codes above 0, so -1 also keeps the old message out
    // of the next request.
    lastErrorCode_ = -1;
}

std::string BackendErrorResponseController::CleanErrorMessage(const std::vector<std::uint8_t>& body) {
    // Only the message's first characters are kept, and none takes more than four bytes: the rest
    // of a long body is never decoded.
    const std::size_t read = std::min(body.size(), MaxErrorMessageLength * 4);
    const std::u16string text = base::Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(body.data()), read));
    std::string clean;
    // The cut comes before the filter, so the result may be shorter than 256 characters: "Error:
    // 42!" becomes "Error 42". No comma survives, which leaves the one Build puts after the code
    // as the only separator.
    const std::size_t n = std::min(text.size(), MaxErrorMessageLength);
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t c = text[i];
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u' ')
            clean.push_back(static_cast<char>(c));
    }
    return clean;
}

void BackendErrorResponseController::RegisterFail(const std::vector<std::uint8_t>& errorBody,
                                                  const TournamentsHeaders::Table& headers,
                                                  const std::function<void()>& retry) {
    const auto code = TournamentsHeaders::ParseInt64(headers, TournamentsHeaders::ErrorResponseHeaderKey);
    // A code outside 32 bits, such as 5000000000, counts as no status; the last error and the
    // retry count stay as they were.
    if (!code || *code < std::numeric_limits<std::int32_t>::min() || *code > std::numeric_limits<std::int32_t>::max()) {
        // No answer at all (a connection time-out): the default next update already stands.
        if (retry) retry();
        return;
    }
    lastErrorCode_ = static_cast<std::int32_t>(*code);
    if (!errorBody.empty()) lastErrorMessage_ = CleanErrorMessage(errorBody);

    if (*code == 0 || *code == 502 || *code == 504) {
        DefaultRetry(retry);
        return;
    }
    const auto nextUpdate = TournamentsHeaders::ParseInt64(headers, TournamentsHeaders::NextUpdateTimeHeader);
    if (!nextUpdate) {
        // Makes DefaultRetry take its third step, 300 to 359 minutes, even if all three retries
        // were spent.
        currentRetry_ = 2;
        DefaultRetry(retry);
        return;
    }
    // The server's own time replaces the growing waits, so their count starts again.
    if (*code >= 400 && *code <= 599) {
        currentRetry_ = 0;
        timeStamps_->UpdateNextUpdateTimeStamp(*nextUpdate);
        if (retry) retry();
    }
}

void BackendErrorResponseController::DefaultRetry(const std::function<void()>& retry) {
    // Once the retries are spent, neither the schedule nor `retry` is touched.
    if (currentRetry_ >= MaxRetryCount) return;
    ++currentRetry_;
    const std::int32_t minutes = currentRetry_ == 1   ? draw_(3, 5)
                                 : currentRetry_ == 2 ? draw_(10, 15)
                                                      : draw_(300, 359);
    // Minutes become seconds on the server's clock: at server time 1000 a draw of 4 gives 1240.
    timeStamps_->UpdateNextUpdateTimeStamp(timeStamps_->ServerTimeStamp() + static_cast<std::int64_t>(minutes) * 60);
    if (retry) retry();
}

}  // namespace tournaments
