/*
 * Answers requests for a range of monthly challenges with one serialized container holding month
 * entries, the pack files they refer to and the CDN bases for fetching them. A request passes from
 * the handler set on the `DevServer` to `Content`, which checks method and months, builds the
 * body, then tags it. The options are the only state that changes after construction: they are
 * guarded by the mutex and copied once per request. The same month helpers supply ids and paths
 * throughout, so entries and files agree.
 */
#include "tools/devserver/DailyChallengeService.hpp"

#include <zlib.h>

#include <charconv>
#include <chrono>
#include <cstdio>

#include "modules/dailychallenge/DataControllers/DailyChallengeSerializer.hpp"
#include "tools/dailychallenge/DailyChallengeLevels.hpp"
#include "tools/devserver/AwardsService.hpp"

namespace devserver {

namespace {

// "M_YYYY" with a month of 1 to 12.
bool ParseMonth(const std::string& text, int& year, int& month) {
    // The month has one or two digits and the year exactly four, so "3_2024" and "03_2024" both
    // parse. Each number must use up its whole part, which rejects trailing characters. The year
    // stops at 2105 because `MonthKey` returns 32-bit seconds, which run out early in 2106.
    const auto cut = text.find('_');
    if (cut == std::string::npos || cut == 0 || cut > 2 || text.size() - cut - 1 != 4) return false;
    const char* begin = text.data();
    auto [end, ec] = std::from_chars(begin, begin + cut, month);
    if (ec != std::errc() || end != begin + cut || month < 1 || month > 12) return false;
    auto [end2, ec2] = std::from_chars(begin + cut + 1, begin + text.size(), year);
    return ec2 == std::errc() && end2 == begin + text.size() && year >= 1970 && year <= 2105;
}

// Years are counted from March, so a leap day falls at the end of its year and needs no special
// case. March 1970 gives era 4, yoe 370 and doy 0, hence doe 135139 and 584388 + 135139 - 719468 =
// 59 days, or 5097600 seconds.
std::uint32_t MonthKey(int year, int month) {
    // Days from 1970-01-01 to the first of the month, counted on the wall clock.
    const int y = month <= 2 ? year - 1 : year;
    const int era = y / 400;
    const int yoe = y - era * 400;
    const int mp = (month + 9) % 12;
    const int doy = (153 * mp + 2) / 5;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const std::int64_t days = static_cast<std::int64_t>(era) * 146097 + doe - 719468;
    return static_cast<std::uint32_t>(days * 86400);
}

// The tag depends on the whole body, so changed options or another CDN base change it, while the
// clock, sent only as a header, does not.
std::string Etag(const std::string& body) {
    const auto crc = crc32(0L, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
    char text[16];
    std::snprintf(text, sizeof text, "%08lx", static_cast<unsigned long>(crc));
    return text;
}

}  // namespace

DailyChallengeService::DailyChallengeService(Clock clock) : clock_(std::move(clock)) {}

std::int64_t DailyChallengeService::Now() const {
    if (clock_) return clock_();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void DailyChallengeService::Install(DevServer& server) {
    // A weak pointer keeps the server's handler from extending the service's life; once the
    // service is gone the path answers 503. The service must already be owned by a `shared_ptr`
    // here, or the pointer is empty from the start.
    std::weak_ptr<DailyChallengeService> weak = weak_from_this();
    server.SetService(kContentPath, [weak](const LoggedRequest& request) -> ServiceAnswer {
        if (auto self = weak.lock()) return self->Content(request);
        return {503, "", {}};
    });
}

void DailyChallengeService::SetOptions(Options options) {
    std::lock_guard lock(mutex_);
    options_ = std::move(options);
}

std::string DailyChallengeService::PackPath(int year, int month) {
    return "dailychallenge/" + std::to_string(dailychallenge_tools::MonthPackId(year, month)) + ".qvr";
}

std::string DailyChallengeService::ContentBody(int fromYear, int fromMonth, int toYear, int toMonth,
                                               const Options& options, const std::string& cdn) {
    dailychallenge::DailyChallengeBackendResponseModel response;
    // The lists are created even if nothing is added, so `emptyCdn` sends an empty list rather
    // than an absent one.
    response.Content.emplace();
    response.Files.emplace();
    response.Cdn.emplace();
    if (!options.emptyCdn) {
        for (const auto& base : options.cdnBefore) response.Cdn->push_back(base);
        response.Cdn->push_back(cdn);
    }
    auto addFile = [&](int year, int month) {
        const std::uint32_t id = dailychallenge_tools::MonthPackId(year, month);
        // Months moved to the same pack share one file record.
        for (const auto& listed : *response.Files)
            if (listed.FileId == id) return;
        dailychallenge::DailyChallengeBackendFileModel file;
        file.FileId = id;
        file.Url = options.fileUrl ? *options.fileUrl : PackPath(year, month);
        if (auto pack = dailychallenge_tools::MonthPack(year, month))
            file.Crc = static_cast<std::uint32_t>(crc32(0L, pack->data(), static_cast<uInt>(pack->size())));
        file.UpdatedAt = 1;
        response.Files->push_back(std::move(file));
    };
    int index = 0;
    // Months are counted from zero across years: 12_2023 is 24287 and 2_2024 is 24289, giving
    // three entries.
    for (int m = fromYear * 12 + fromMonth - 1; m <= toYear * 12 + toMonth - 1; ++m, ++index) {
        const int year = m / 12;
        const int month = m % 12 + 1;
        int packYear = year, packMonth = month;
        dailychallenge::DailyChallengeBackendContentModel entry;
        entry.UpdatedAt = 1;
        // Without a break, the last matching move wins. Only pack and stamp change; date and award
        // stay those of the requested month.
        for (const auto& moved : options.moved)
            if (moved.year == year && moved.month == month) {
                packYear = moved.packYear;
                packMonth = moved.packMonth;
                entry.UpdatedAt = moved.updatedAt;
            }
        entry.Date = index < options.zeroDate ? 0 : MonthKey(year, month);
        entry.FileId = index < options.zeroFileId ? 0 : dailychallenge_tools::MonthPackId(packYear, packMonth);
        entry.AwardId = index < options.zeroAwardId ? 0 : AwardsService::CupId(year, month);
        response.Content->push_back(entry);
        // The file is listed even when the entry's `FileId` was zeroed.
        addFile(packYear, packMonth);
    }
    std::vector<std::uint8_t> bytes;
    std::optional<base::Error> error;
    if (!dailychallenge::DailyChallengeSerializer::TrySerializeGenericStatic(response, bytes, error)) return {};
    return std::string(bytes.begin(), bytes.end());
}

ServiceAnswer DailyChallengeService::Content(const LoggedRequest& request) {
    if (request.method != "GET") return {405, "", {}};
    Options options;
    {
        // Copying under the lock gives the request one consistent set of options and leaves the
        // lock free while the body is built.
        std::lock_guard lock(mutex_);
        options = options_;
    }
    int fromYear = 0, fromMonth = 0, toYear = 0, toMonth = 0;
    if (!ParseMonth(request.Header("x-zell-from"), fromYear, fromMonth) ||
        !ParseMonth(request.Header("x-zell-to"), toYear, toMonth))
        return {400, "malformed month", {}};
    // Both ends count, so 11_2023 to 2_2024 spans 4; a reversed range falls below 1.
    const int span = (toYear * 12 + toMonth) - (fromYear * 12 + fromMonth) + 1;
    if (span < 1 || span > kMaxMonths) return {400, "malformed month range", {}};
    // Checked after the months, so a malformed request still gets its 400.
    if (options.status != 0) return {options.status, "", {}};

    const std::string time = options.serverTime ? *options.serverTime : std::to_string(Now());
    if (options.unparsableBody) return {200, "this is no container", {{"X-Zell-Time", time}}};
    // The CDN base repeats the host the client used, so pack downloads return to the same address
    // and port.
    const std::string host = request.Header("Host");
    const std::string cdn = "http://" + (host.empty() ? std::string("127.0.0.1") : host) + "/cdn/";
    const std::string body = ContentBody(fromYear, fromMonth, toYear, toMonth, options, cdn);
    const std::string etag = Etag(body);
    if (request.Header("If-None-Match") == etag) return {304, "", {{"x-zell-etag", etag}, {"X-Zell-Time", time}}};
    return {200, body, {{"x-zell-etag", etag}, {"X-Zell-Time", time}, {"Content-Type", "application/octet-stream"}}};
}

}  // namespace devserver
