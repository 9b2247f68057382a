/*
 * Writes the headers of a request and reads the numbers in those of an answer. Build passes each
 * value through Put, which drops empty ones, so a refused or absent value simply means no header.
 * On the reading side ServerTime and NextUpdateTime rest on ParseInt64, which treats a malformed
 * number like a missing one and lets their fallbacks apply.
 */
#include "modules/tournaments/Backend/BackendHeaders.hpp"

#include <algorithm>
#include <charconv>
#include <limits>

#include "modules/tournaments/Backend/TimeStampController.hpp"

namespace tournaments {

namespace {

std::string_view ActionName(RequestReason reason) {
    switch (reason) {
        case RequestReason::click: return "click";
        case RequestReason::game: return "game";
        case RequestReason::upgrade: return "upgrade";
        case RequestReason::relogin: return "relogin";
        case RequestReason::session: return "session";
        // Falls through to an empty name, so Build sends no "X-Zell-Action".
        case RequestReason::empty: break;
    }
    return {};
}

void Put(backend::HeaderMap& headers, const char* name, std::string value) {
    if (!value.empty()) headers[name] = std::move(value);
}

const std::string* Find(const TournamentsHeaders::Table& headers, std::string_view name) {
    // The table compares names exactly, so a different letter case is not found.
    const auto found = headers.find(std::string(name));
    return found == headers.end() ? nullptr : &found->second;
}

}  // namespace

backend::HeaderMap TournamentsHeaders::Build(const HeadersInfo& info, const AppInfoProvider& appInfo) {
    backend::HeaderMap headers;
    const std::string version = AppInfoProvider::AppVersion();
    Put(headers, "X-Zell-Quid", info.authToken);
    Put(headers, "X-Zell-Qaid", appInfo.Qaid());
    Put(headers, "X-Zell-Version", version);
    Put(headers, "user-agent", appInfo.Qaid() + "/" + version);
    Put(headers, "connection", "keep-alive");
    Put(headers, "keep-alive", "timeout=600, max=1000");
    std::string groups;
    // Groups are joined by commas without spaces: "a" and "b" give "a,b".
    for (const std::string& group : appInfo.ActualGroups()) {
        if (!groups.empty()) groups += ',';
        groups += group;
    }
    Put(headers, "X-Zell-Ab", groups);
    // The state goes back under the same header name it has in answers, after SafeEcho has checked
    // it.
    Put(headers, StateHeader, SafeEcho(info.lastState));
    Put(headers, "X-Zell-Action", std::string(ActionName(info.reason)));
    Put(headers, "X-Zell-Tournament", SafeEcho(info.tournamentId));
    // 0 and the reset value -1 are not reported. Code 503 with the message "Server busy" gives
    // "503,Server busy", and without a message just "503".
    if (info.lastErrorCode > 0) {
        std::string error = std::to_string(info.lastErrorCode);
        if (!info.lastErrorMessage.empty()) error += "," + info.lastErrorMessage;
        Put(headers, "X-Zell-Last-Error", error);
    }
    return headers;
}

std::optional<std::int64_t> TournamentsHeaders::ParseInt64(const Table& headers, std::string_view name) {
    const std::string* text = Find(headers, name);
    if (text == nullptr || text->empty()) return std::nullopt;
    std::int64_t value = 0;
    const char* end = text->data() + text->size();
    const auto [last, error] = std::from_chars(text->data(), end, value);
    // The whole text must be the number: "12 " and "12s" stop before the end, "+12" and a value
    // beyond 64 bits fail to parse, while "-12" is accepted.
    if (error != std::errc{} || last != end) return std::nullopt;
    return value;
}

std::optional<std::int64_t> TournamentsHeaders::ServerTime(const Table& headers) {
    if (auto time = ParseInt64(headers, TimeHeader)) return time;
    return ParseInt64(headers, TimestampTimeHeader);
}

std::int64_t TournamentsHeaders::NextUpdateTime(const Table& headers, std::int32_t defaultHours) {
    if (auto time = ParseInt64(headers, NextUpdateTimeHeader)) return *time;
    // Widened to 64 bits before the multiplication, so no number of hours can overflow it; 6 hours
    // add 21600 seconds.
    const std::int64_t hours = std::max<std::int32_t>(defaultHours, 0);
    return TimeStampController::DeviceUtcSeconds() + hours * 3600;
}

std::string TournamentsHeaders::SafeEcho(std::string_view text) {
    if (text.size() > 256) return {};
    // Line breaks are refused, as one would end the header early. Bytes from 0x80 up fail whether
    // char is signed or not. One bad character empties the whole text.
    const bool printable = std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
    return printable ? std::string(text) : std::string{};
}

}  // namespace tournaments
