/*
 * Turns event templates and the current time into the two encoded answers of the live-operations
 * API. The templates are read from disk at construction and can be replaced later, while package
 * files are read again for each configuration answer. Install binds the two handlers to the
 * server, which calls them on its own threads. Setters and handlers share their state under one
 * mutex; the handlers copy what they need and release it before reading files or encoding.
 */
#include "tools/devserver/LiveopsService.hpp"

#include <zlib.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "modules/events_core/Core/Serializer/EventsCoreSerializer.hpp"
#include "tools/devserver/FixtureNumbers.hpp"

namespace devserver {

namespace {

std::string AsText(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace

// Bad entries are all or nothing: the first field that is missing, of the wrong type or out of
// range throws, and the catch drops the templates already read. Awards, Packages and
// SpecificConfig may be absent.
std::vector<LiveopsService::Template> LiveopsService::ReadTemplatesFile(const std::filesystem::path& file) {
    std::vector<LiveopsService::Template> templates;
    std::ifstream in(file);
    if (!in) return templates;
    // With exceptions off, malformed text gives a discarded value, which is no object and so leads
    // to the empty list below.
    const auto json = nlohmann::json::parse(in, nullptr, false);
    if (!json.is_object() || !json.contains("events") || !json["events"].is_array()) return templates;
    try {
        for (const auto& e : json["events"]) {
            LiveopsService::Template t;
            t.EventType = FixtureMember<std::uint32_t>(e, "EventType");
            t.IdBase = FixtureMember<std::uint32_t>(e, "IdBase");
            t.AnalyticsId = e.at("AnalyticsId").get<std::string>();
            t.DurationDays = FixtureMember<std::uint32_t>(e, "DurationDays");
            for (const auto& a : e.value("Awards", nlohmann::json::array()))
                t.Awards.emplace_back(FixtureMember<std::uint32_t>(a, "AwardId"),
                                      FixtureMember<std::uint32_t>(a, "Value"));
            for (const auto& p : e.value("Packages", nlohmann::json::array())) {
                Package package{FixtureMember<std::uint32_t>(p, "PackageType"),
                                FixtureMember<std::uint32_t>(p, "PackageId"), p.at("Url").get<std::string>()};
                if (p.contains("SizeBytes")) package.SizeBytes = FixtureMember<std::uint32_t>(p, "SizeBytes");
                if (p.contains("Crc")) package.Crc = FixtureMember<std::uint32_t>(p, "Crc");
                t.Packages.push_back(std::move(package));
            }
            if (e.contains("SpecificConfig"))
                t.SpecificConfig = FixtureIntegers<std::uint8_t>(e.at("SpecificConfig"), "SpecificConfig");
            // MasterConfigBody divides by DurationDays, so an entry of zero days is skipped while
            // its neighbours stay.
            if (t.DurationDays > 0) templates.push_back(std::move(t));
        }
    } catch (const std::exception&) { templates.clear(); }
    return templates;
}

std::string LiveopsService::FailingCdnPath(std::size_t index) { return "/cdn-fail-" + std::to_string(index) + "/"; }

void LiveopsService::SetCdnKnobs(CdnKnobs knobs) {
    std::lock_guard lock(mutex_);
    cdnKnobs_ = std::move(knobs);
}

// content_ has to stay declared before templates_ in the class: members are initialised in that
// order, and the template path is built from content_.
LiveopsService::LiveopsService(std::filesystem::path contentDirectory)
    : content_(std::move(contentDirectory)), templates_(ReadTemplatesFile(content_ / "liveops" / "events.json")) {}

// The object must already be owned by a shared_ptr, or weak_from_this yields an empty pointer and
// both paths answer 503. The callbacks hold a weak pointer, so the server does not keep the
// service alive; locking it keeps it alive for the length of one request.
void LiveopsService::Install(DevServer& server) {
    std::weak_ptr<LiveopsService> weak = weak_from_this();
    auto bind = [weak](ServiceAnswer (LiveopsService::*handler)(const LoggedRequest&)) {
        return [weak, handler](const LoggedRequest& request) -> ServiceAnswer {
            if (auto self = weak.lock()) return ((*self).*handler)(request);
            return {503, "", {}};
        };
    };
    server.SetService(kConfigPath, bind(&LiveopsService::Config));
    server.SetService(kCdnPath, bind(&LiveopsService::Cdn));
}

void LiveopsService::SetAnswer(Answer answer) {
    std::lock_guard lock(mutex_);
    answer_ = answer;
}

void LiveopsService::PinClock(std::optional<std::int64_t> now) {
    std::lock_guard lock(mutex_);
    pinned_ = now;
}

void LiveopsService::SetTemplates(std::vector<Template> templates) {
    std::lock_guard lock(mutex_);
    templates_ = std::move(templates);
}

std::vector<LiveopsService::Template> LiveopsService::Templates() const {
    std::lock_guard lock(mutex_);
    return templates_;
}

std::int64_t LiveopsService::Now() const {
    std::lock_guard lock(mutex_);
    if (pinned_) return *pinned_;
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// At 15:30 local time on the 21st day after 1970-01-01 the result is 20 * 86400 = 1728000,
// whatever the time zone.
std::int64_t LiveopsService::LocalYesterdayMidnight(std::int64_t now) {
    const std::time_t t = static_cast<std::time_t>(now);
    std::tm local{};
    localtime_r(&t, &local);
    local.tm_hour = local.tm_min = local.tm_sec = 0;
    // On the first of a month this gives day 0, which timegm turns into the last day of the month
    // before.
    local.tm_mday -= 1;
    local.tm_isdst = 0;
    // timegm reads the local fields as if they were UTC: the wall-clock count the app clock uses.
    return static_cast<std::int64_t>(timegm(&local));
}

// NotAContainer returns plain text before anything is encoded. The two failed answers carry no
// Content, and only FailedWithErrors sets Errors. WrongRootMarker is built like a normal answer
// and altered at the end.
std::string LiveopsService::MasterConfigBody(std::int64_t now) const {
    std::vector<Template> templates;
    Answer answer;
    {
        std::lock_guard lock(mutex_);
        templates = templates_;
        answer = answer_;
    }
    if (answer == Answer::NotAContainer) return "<html>maintenance</html>";
    events_core::MasterConfig config;
    config.Success = answer == Answer::Normal || answer == Answer::WrongRootMarker;
    if (answer == Answer::FailedWithErrors) config.Errors = std::vector<std::string>{"maintenance", "retry later"};
    if (config.Success) {
        const std::int64_t start = LocalYesterdayMidnight(now);
        // start is yesterday's midnight, so one is added to count today: 1728000 / 86400 + 1 = 21.
        // With DurationDays 14 the period is 21 / 14 = 1, and an IdBase of 500 gives event 501
        // until day 28 moves it to 502.
        const std::int64_t day = start / 86400 + 1;
        config.Content.emplace();
        for (const auto& t : templates) {
            events_core::MasterConfigEvent ev;
            const auto period = static_cast<std::uint32_t>(day / t.DurationDays);
            ev.Meta.EventType = t.EventType;
            ev.Meta.EventId = t.IdBase + period;
            ev.Meta.UpdatedAtUnix = static_cast<std::uint32_t>(start);
            ev.Meta.AnalyticsId = t.AnalyticsId + "_" + std::to_string(period);
            ev.Meta.DurationSec = t.DurationDays * 86400;
            ev.Meta.StartConditions = std::map<std::uint32_t, std::uint32_t>{{1, static_cast<std::uint32_t>(start)}};
            if (!t.Awards.empty()) {
                ev.Awards.emplace();
                for (const auto& [id, value] : t.Awards) ev.Awards->push_back({id, value});
            }
            if (!t.SpecificConfig.empty()) ev.SpecificConfigData = t.SpecificConfig;
            ev.Packages.emplace();
            for (const auto& p : t.Packages) {
                // A file that cannot be opened reads as empty, so its size and CRC come out as 0
                // unless the template states them.
                std::ifstream in(content_ / "cdn" / p.Url, std::ios::binary);
                const std::string body{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
                const auto crc = crc32(0L, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
                // The package id moves with the event id: PackageId 3 in event 501 becomes 3 +
                // 5010 = 5013, and 5023 in the next period.
                ev.Packages->push_back({p.PackageType, p.PackageId + ev.Meta.EventId * 10,
                                        static_cast<std::uint32_t>(start),
                                        p.SizeBytes.value_or(static_cast<std::uint32_t>(body.size())), p.Url,
                                        p.Crc.value_or(static_cast<std::uint32_t>(crc))});
            }
            config.Content->push_back(std::move(ev));
        }
    }
    auto bytes = events_core::MasterConfigGeneratedContainer::SerializeContainer(config);
    // Changed after encoding, so the other bytes are those of a normal answer. The fixed offset 87
    // depends on the layout SerializeContainer writes.
    if (answer == Answer::WrongRootMarker) bytes[19 + 68] = 2;
    return AsText(bytes);
}

std::string LiveopsService::CdnBody(const std::string& cdnBase) { return CdnBody(std::vector<std::string>{cdnBase}); }

std::string LiveopsService::CdnBody(const std::vector<std::string>& cdnBases) {
    events_core::CdnResponse response;
    response.Success = true;
    response.Content.Api = cdnBases;
    return AsText(events_core::CdnResponseGeneratedContainer::SerializeContainer(response));
}

ServiceAnswer LiveopsService::Config(const LoggedRequest& request) {
    if (request.method != "GET") return {405, "", {}};
    // Now() has released the mutex before MasterConfigBody takes it; std::mutex is not recursive,
    // so neither may be called with it held.
    return {200, MasterConfigBody(Now()), {{"Content-Type", "application/octet-stream"}}};
}

ServiceAnswer LiveopsService::Cdn(const LoggedRequest& request) {
    if (request.method != "GET") return {405, "", {}};
    const std::string host = request.Header("Host");
    if (host.empty()) return {400, "", {}};
    CdnKnobs knobs;
    {
        std::lock_guard lock(mutex_);
        knobs = cdnKnobs_;
    }
    std::vector<std::string> bases = knobs.bases;
    // Built from the Host header, so the URLs name the server as the client reached it. Two
    // failing bases add "/cdn-fail-0/" and "/cdn-fail-1/" ahead of "/cdn/".
    for (std::size_t i = 0; i < knobs.failingBases; ++i) bases.push_back("http://" + host + FailingCdnPath(i));
    if (!knobs.withoutOwnCdn) bases.push_back("http://" + host + "/cdn/");
    return {200, CdnBody(bases), {{"Content-Type", "application/octet-stream"}}};
}

}  // namespace devserver
