#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "modules/backend/Headers/HeaderValidator.hpp"
#include "modules/tournaments/Backend/AppInfoProvider.hpp"
#include "modules/tournaments/Constants.hpp"

namespace tournaments {

// What one request puts into its headers.
struct HeadersInfo {
    std::string authToken;
    // The server state of the previous answer.
    std::string lastState;
    RequestReason reason = RequestReason::empty;
    std::string tournamentId;
    std::int32_t lastErrorCode = 0;
    std::string lastErrorMessage;
};

struct TournamentsHeaders {
    TournamentsHeaders() = delete;

    static constexpr const char* TimeHeader = "X-Zell-Time";
    static constexpr const char* TimestampTimeHeader = "X-Zell-Timestamp";
    static constexpr const char* StateHeader = "X-Zell-State";
    static constexpr const char* NextUpdateTimeHeader = "X-Zell-Update-Time";
    static constexpr const char* ErrorResponseHeaderKey = "responseCode";

    using Table = std::map<std::string, std::string>;

    // The headers of one request; a header whose value would be empty is left out.
    static backend::HeaderMap Build(const HeadersInfo& info, const AppInfoProvider& appInfo);
    // The server's unix seconds: "X-Zell-Time", else "X-Zell-Timestamp"; none when neither parses.
    static std::optional<std::int64_t> ServerTime(const Table& headers);
    // "X-Zell-Update-Time" when it parses, else the device's UTC seconds plus the default hours
    // (a negative default counts as 0).
    static std::int64_t NextUpdateTime(const Table& headers, std::int32_t defaultHours);
    // A header value parsed as a whole 64-bit number.
    static std::optional<std::int64_t> ParseInt64(const Table& headers, std::string_view name);
    // Text the server hands us to echo back in a header: kept only as printable ASCII of at most
    // 256 bytes, otherwise it reads as empty.
    static std::string SafeEcho(std::string_view text);
};

}  // namespace tournaments
