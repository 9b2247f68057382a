#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {
class DownloadHandlerBuffer;
}

namespace core {

// One HTTP GET sent on a worker thread. The frame loop polls `isDone` and `progress`; once done,
// the status, headers, bytes and error stay as they are. Dropping the request aborts a transfer
// still running.
class DownloadRequest {
public:
    // A body larger than this is refused, so a hostile server cannot exhaust memory.
    static constexpr std::size_t kMaxBodyBytes = std::size_t{256} * 1024 * 1024;

    // `timeOutSeconds` bounds the whole request; 0 or less means none.
    DownloadRequest(std::string url, int timeOutSeconds);
    ~DownloadRequest();
    DownloadRequest(const DownloadRequest&) = delete;
    DownloadRequest& operator=(const DownloadRequest&) = delete;

    // Starts the transfer; a second call does nothing.
    void Send();

    const std::string& url() const noexcept { return url_; }
    int timeout() const noexcept { return timeOut_; }
    bool isDone() const noexcept { return done_.load(std::memory_order_acquire); }
    // 0..1: the share of the announced body received so far; 1 once done.
    float progress() const noexcept;

    // Valid once done.
    long responseCode() const;
    // Empty on success; the transport failure, or "HTTP/1.1 <status>" for a status of 400 or above.
    std::string error() const;
    bool IsHttpError() const { return responseCode() >= 400; }
    bool IsTransportError() const;
    std::map<std::string, std::string> GetResponseHeaders() const;
    std::vector<std::uint8_t> data() const;
    std::string text() const;

private:
    struct Transfer;
    void Run();

    std::string url_;
    int timeOut_;
    std::atomic<bool> done_{false};
    std::atomic<bool> abort_{false};
    std::atomic<std::int64_t> received_{0};
    std::atomic<std::int64_t> expected_{0};

    mutable std::mutex mutex_;
    long status_ = 0;
    bool transportError_ = false;
    std::string error_;
    std::map<std::string, std::string> headers_;
    std::shared_ptr<engine::DownloadHandlerBuffer> body_;

    std::thread worker_;
};

}  // namespace core
