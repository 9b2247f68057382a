#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tools/devserver/DevServer.hpp"

namespace devserver {

// The daily-challenge content server of the loopback back-end: GET "/dailychallenge/api/v1/dc-content"
// answers one month entry per month from "x-zell-from" to "x-zell-to" (both "M_YYYY", at most 36
// months; anything else is 400) with that month's pack under "/cdn/dailychallenge/", the cup the
// awards catalog gives the month, an "x-zell-etag" (304 when "If-None-Match" matches) and the
// server time in "X-Zell-Time". A hang or a slow answer is a `DevServer::SetKnobs` on the path.
// Thread-safe.
class DailyChallengeService : public std::enable_shared_from_this<DailyChallengeService> {
public:
    static constexpr const char* kContentPath = "/dailychallenge/api/v1/dc-content";
    static constexpr int kMaxMonths = 36;

    // Unix seconds of the server's clock (the device clock unless a test sets one).
    using Clock = std::function<std::int64_t()>;

    // Ways to misbehave on purpose.
    struct Options {
        // Answered with an empty body in place of the content (400, 406, 422, 5xx ...); 0: none.
        int status = 0;
        // A 200 whose body is no container.
        bool unparsableBody = false;
        // The first this many entries have the field 0.
        int zeroDate = 0;
        int zeroAwardId = 0;
        int zeroFileId = 0;
        bool emptyCdn = false;
        // Sent as "X-Zell-Time" in place of the clock.
        std::optional<std::string> serverTime{};
        // CDN bases listed before this server's own, in order (other hosts, or hostile ones).
        std::vector<std::string> cdnBefore{};
        // A month answered with the pack of another month, and a newer stamp.
        struct Moved {
            int year = 0, month = 0;
            int packYear = 0, packMonth = 0;
            std::uint32_t updatedAt = 2;
        };
        std::vector<Moved> moved{};
        // Every file's `Url` in place of the real one (a path from a hostile server).
        std::optional<std::string> fileUrl{};
    };

    explicit DailyChallengeService(Clock clock = {});

    void Install(DevServer& server);
    void SetOptions(Options options);
    std::int64_t Now() const;

    // The answer's body for the months from (year, month) to (year, month), for tests.
    static std::string ContentBody(int fromYear, int fromMonth, int toYear, int toMonth, const Options& options,
                                   const std::string& cdn);
    // The month's path below the CDN base, "dailychallenge/<pack id>.qvr".
    static std::string PackPath(int year, int month);

private:
    ServiceAnswer Content(const LoggedRequest& request);

    Clock clock_;
    mutable std::mutex mutex_;
    Options options_;
};

}  // namespace devserver
