#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tools/devserver/DevServer.hpp"

namespace devserver {

// The live-operations API of the loopback back-end: the master configuration and the CDN list,
// encoded at each request from the event templates in "liveops/events.json" and the server's
// local day. HTTP errors and delays come from the server's own knobs on the same paths.
// Thread-safe.
class LiveopsService : public std::enable_shared_from_this<LiveopsService> {
public:
    static constexpr const char* kConfigPath = "/liveops/api/v2/event_core";
    static constexpr const char* kCdnPath = "/liveops/api/v2/coord";

    // What the master configuration answer is made of.
    enum class Answer { Normal, FailedWithErrors, FailedWithoutErrors, NotAContainer, WrongRootMarker };

    struct Package {
        std::uint32_t PackageType = 0;
        std::uint32_t PackageId = 0;
        std::string Url;
        // As the template states them; absent ones are taken from the file at each answer.
        std::optional<std::uint32_t> SizeBytes{};
        std::optional<std::uint32_t> Crc{};
    };
    struct Template {
        std::uint32_t EventType = 0;
        std::uint32_t IdBase = 0;
        std::string AnalyticsId;
        std::uint32_t DurationDays = 14;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> Awards;
        std::vector<Package> Packages;
        // The event type's own configuration bytes; none sent when empty.
        std::vector<std::uint8_t> SpecificConfig;
    };

    // What the CDN list names, in this order: `bases`, then `failingBases` bases that answer 404
    // for every file, then the server's own "/cdn/" (left out with `withoutOwnCdn`).
    struct CdnKnobs {
        std::vector<std::string> bases{};
        std::size_t failingBases = 0;
        bool withoutOwnCdn = false;
    };

    explicit LiveopsService(std::filesystem::path contentDirectory = DevServer::DefaultContentDirectory());

    // Event templates of a file of the form of "liveops/events.json"; none when it is missing or
    // malformed.
    static std::vector<Template> ReadTemplatesFile(const std::filesystem::path& file);
    // The base of the i-th failing CDN base, relative to the server ("/cdn-fail-<i>/").
    static std::string FailingCdnPath(std::size_t index);
    void SetCdnKnobs(CdnKnobs knobs);

    void Install(DevServer& server);
    void SetAnswer(Answer answer);
    // Unix seconds the server takes as now; none for its own clock.
    void PinClock(std::optional<std::int64_t> now);
    void SetTemplates(std::vector<Template> templates);
    std::vector<Template> Templates() const;

    // The master configuration container for the server's time `now` (unix seconds).
    std::string MasterConfigBody(std::int64_t now) const;
    // The CDN list naming `cdnBase`.
    static std::string CdnBody(const std::string& cdnBase);
    static std::string CdnBody(const std::vector<std::string>& cdnBases);
    // Seconds from 1970-01-01 00:00 to the server's local midnight of the day before `now`, as a
    // local wall-clock count (the way the app clock reads it).
    static std::int64_t LocalYesterdayMidnight(std::int64_t now);

private:
    ServiceAnswer Config(const LoggedRequest& request);
    ServiceAnswer Cdn(const LoggedRequest& request);
    std::int64_t Now() const;

    mutable std::mutex mutex_;
    std::filesystem::path content_;
    std::vector<Template> templates_;
    Answer answer_ = Answer::Normal;
    std::optional<std::int64_t> pinned_;
    CdnKnobs cdnKnobs_;
};

}  // namespace devserver
