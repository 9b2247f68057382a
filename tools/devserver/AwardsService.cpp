#include "tools/devserver/AwardsService.hpp"

#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>

#include "modules/awards/Serialization/AwardsSystemSerializer.hpp"

namespace devserver {

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes AsBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }
std::string AsString(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

ServiceAnswer BadRequest() { return {400, "unreadable body", {}}; }

// A player's awards answer only once their id is known.
bool KnownPlayer(const std::string& quid) { return !quid.empty() && quid.size() <= 256; }

}  // namespace

AwardsService::AwardsService(Clock clock) : clock_(std::move(clock)) {}

std::int64_t AwardsService::Now() const {
    if (clock_) return clock_();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void AwardsService::Install(DevServer& server) {
    std::weak_ptr<AwardsService> weak = weak_from_this();
    auto bind = [weak](ServiceAnswer (AwardsService::*handler)(const LoggedRequest&)) {
        return [weak, handler](const LoggedRequest& request) -> ServiceAnswer {
            if (auto self = weak.lock()) return ((*self).*handler)(request);
            return {503, "", {}};
        };
    };
    server.SetService(kProfilePath, bind(&AwardsService::Profile));
    server.SetService(kCatalogPath, bind(&AwardsService::Catalog));
    server.SetService(kMigratePath, bind(&AwardsService::Migrate));
}

void AwardsService::SetCatalog(std::vector<CatalogAward> catalog) {
    std::lock_guard lock(mutex_);
    catalog_ = std::move(catalog);
}

void AwardsService::SetSeededAwards(std::vector<awards::UserAwardsResponseAwardModel> seeded) {
    std::lock_guard lock(mutex_);
    seeded_ = std::move(seeded);
}

void AwardsService::SetLegacyIds(std::map<std::string, std::uint32_t> legacyIds) {
    std::lock_guard lock(mutex_);
    legacyIds_ = std::move(legacyIds);
}

void AwardsService::SetDatedContent(
    std::function<std::vector<CatalogAward>(std::int64_t now)> catalogAt,
    std::function<std::vector<awards::UserAwardsResponseAwardModel>(std::int64_t now)> seededAt) {
    std::lock_guard lock(mutex_);
    catalogAt_ = std::move(catalogAt);
    seededAt_ = std::move(seededAt);
}

AwardsService::Player& AwardsService::PlayerOf(const std::string& quid) {
    auto [it, added] = players_.try_emplace(quid);
    if (added) {
        if (seededAt_) it->second.Awards = seededAt_(Now());
        it->second.Awards.insert(it->second.Awards.end(), seeded_.begin(), seeded_.end());
        it->second.Newest = Now();
    }
    return it->second;
}

ServiceAnswer AwardsService::Profile(const LoggedRequest& request) {
    const std::string quid = request.Header("x-zell-quid");
    if (!KnownPlayer(quid)) return {401, "unknown player", {}};
    std::lock_guard lock(mutex_);
    Player& player = PlayerOf(quid);
    if (request.method == "GET") {
        const std::string from = request.Header("x-zell-from");
        std::int64_t since = 0;
        if (!from.empty()) {
            const auto [end, ec] = std::from_chars(from.data(), from.data() + from.size(), since);
            if (ec != std::errc() || end != from.data() + from.size()) return BadRequest();
        }
        if (since > 0 && since >= player.Newest) return {304, "", {}};
        awards::UserAwardsResponseModel answer;
        if (!player.Awards.empty()) answer.awards = player.Awards;
        answer.timestamp = player.Newest;
        return {200, AsString(awards::AwardsSystemSerializer::Serialize(answer)), {}};
    }
    if (request.method != "POST") return {405, "", {}};
    std::optional<awards::UserClaimedAwardsModel> posted;
    if (!awards::AwardsSystemSerializer::TryDeserialize(AsBytes(request.body), posted)) return BadRequest();
    awards::UserClaimedAwardsModel accepted;
    for (const auto& claim : posted->Awards()) {
        // An award already held keeps its first record.
        const bool held = std::any_of(player.Awards.begin(), player.Awards.end(),
                                      [&](const auto& award) { return award.id == claim.id; });
        if (!held) {
            awards::UserAwardsResponseAwardModel award;
            award.id = claim.id;
            award.obtained_at = claim.obtained_at;
            award.additional_params = claim.additional_params;
            award.type = "liveops";
            award.type = claim.id >= CupId(1, 1) && claim.id < CupId(10000, 1) ? "dc" : "liveops";
            for (const auto& entry : catalog_)
                if (entry.Award.meta.award_id == claim.id) award.type = entry.Award.meta.type;
            player.Awards.push_back(std::move(award));
        }
        accepted.Awards().push_back(claim);
    }
    // Strictly later than any answer already given, so no client misses this change.
    player.Newest = std::max(player.Newest + 1, Now());
    return {200, AsString(awards::AwardsSystemSerializer::Serialize(accepted)), {}};
}

ServiceAnswer AwardsService::Catalog(const LoggedRequest& request) {
    if (request.method != "POST") return {405, "", {}};
    std::optional<awards::AwardsCatalogRequestModel> asked;
    if (!awards::AwardsSystemSerializer::TryDeserialize(AsBytes(request.body), asked)) return BadRequest();
    std::string language = request.Header("accept-language");
    awards::AwardsCatalogResponseModel answer;
    const std::string host = request.Header("Host");
    answer.cdn =
        std::vector<std::string>{"http://" + (host.empty() ? std::string("127.0.0.1") : host) + "/cdn/awards/"};
    {
        std::lock_guard lock(mutex_);
        std::vector<CatalogAward> entries = catalogAt_ ? catalogAt_(Now()) : std::vector<CatalogAward>{};
        entries.insert(entries.end(), catalog_.begin(), catalog_.end());
        for (const auto& entry : entries) {
            auto award = entry.Award;
            auto title = entry.Titles.find(language);
            if (title == entry.Titles.end()) title = entry.Titles.find("en");
            if (title != entry.Titles.end()) award.meta.Localization()["title"] = title->second;
            answer.Content().push_back(std::move(award));
        }
    }
    const Bytes body = awards::AwardsSystemSerializer::Serialize(answer);
    char etag[16];
    std::snprintf(etag, sizeof etag, "\"%08lx\"", crc32(0L, body.data(), static_cast<uInt>(body.size())));
    if (request.Header("If-None-Match") == etag) return {304, "", {{"x-zell-etag", etag}}};
    return {200, AsString(body), {{"x-zell-etag", etag}}};
}

ServiceAnswer AwardsService::Migrate(const LoggedRequest& request) {
    if (request.method != "POST") return {405, "", {}};
    std::optional<awards::AwardsMigrationRequestModel> asked;
    if (!awards::AwardsSystemSerializer::TryDeserialize(AsBytes(request.body), asked)) return BadRequest();
    awards::AwardsMigrationResponseModel answer;
    std::lock_guard lock(mutex_);
    for (const auto& legacy : asked->LegacyAwardIds())
        if (const auto it = legacyIds_.find(legacy); it != legacyIds_.end())
            answer.Awards().push_back({it->second, legacy});
    return {200, AsString(awards::AwardsSystemSerializer::Serialize(answer)), {}};
}

namespace {

std::chrono::year_month MonthOf(std::int64_t now) {
    const auto days = std::chrono::floor<std::chrono::days>(std::chrono::sys_seconds(std::chrono::seconds(now)));
    const std::chrono::year_month_day today{days};
    return {today.year(), today.month()};
}

int YearOf(std::chrono::year_month month) { return static_cast<int>(month.year()); }
int MonthNumberOf(std::chrono::year_month month) { return static_cast<int>(static_cast<unsigned>(month.month())); }

std::vector<AwardsService::CatalogAward> CupsAt(std::int64_t now) {
    static const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                    "July",    "August",   "September", "October", "November", "December"};
    std::vector<AwardsService::CatalogAward> cups;
    for (int back = 24; back >= -1; --back) {
        const auto month = MonthOf(now) - std::chrono::months(back);
        const int y = YearOf(month);
        const int m = MonthNumberOf(month);
        AwardsService::CatalogAward cup;
        cup.Award.res = "cups/" + std::to_string(y) + "_" + std::to_string(m);
        cup.Award.meta.award_id = AwardsService::CupId(y, m);
        cup.Award.meta.type = "dc";
        cup.Award.meta.uiParams = awards::StringMap{{"dc_month", std::to_string(m)}, {"dc_year", std::to_string(y)}};
        cup.Titles = {{"en", std::string(kMonths[m - 1]) + " " + std::to_string(y)}};
        cups.push_back(std::move(cup));
    }
    return cups;
}

// The seeded player won every other month of the last year.
std::vector<awards::UserAwardsResponseAwardModel> SeededCupsAt(std::int64_t now) {
    std::vector<awards::UserAwardsResponseAwardModel> won;
    for (int back = 11; back >= 1; back -= 2) {
        const auto month = MonthOf(now) - std::chrono::months(back);
        awards::UserAwardsResponseAwardModel cup;
        cup.id = AwardsService::CupId(YearOf(month), MonthNumberOf(month));
        cup.type = "dc";
        cup.obtained_at = static_cast<std::uint64_t>(now - back * 30LL * 86400);
        won.push_back(std::move(cup));
    }
    return won;
}

}  // namespace

std::shared_ptr<AwardsService> AwardsService::WithDefaultContent(Clock clock) {
    auto service = std::make_shared<AwardsService>(std::move(clock));
    const std::int64_t now = service->Now();
    std::vector<CatalogAward> catalog;
    std::vector<awards::UserAwardsResponseAwardModel> seeded;
    // Event trophies and tournament medals: sets of three by weight (bronze, silver, gold).
    const char* kinds[] = {"liveops", "tournaments"};
    std::uint32_t id = 2000;
    for (std::uint32_t set = 1; set <= 4; ++set) {
        for (std::int16_t weight = 1; weight <= 3; ++weight, ++id) {
            CatalogAward award;
            award.Award.res = "events/" + std::to_string(id);
            award.Award.meta.award_id = id;
            award.Award.meta.set_id = set;
            award.Award.meta.weight = weight;
            award.Award.meta.type = kinds[set % 2];
            static const char* kRanks[] = {"Bronze", "Silver", "Gold"};
            award.Titles = {
                {"en", std::string(kRanks[weight - 1]) + (set % 2 ? " medal " : " trophy ") + std::to_string(set)}};
            catalog.push_back(std::move(award));
        }
    }
    awards::UserAwardsResponseAwardModel trophy;
    trophy.id = 2001;
    trophy.type = "liveops";
    trophy.obtained_at = static_cast<std::uint64_t>(now - 5 * 86400);
    seeded.push_back(trophy);
    awards::UserAwardsResponseAwardModel medal;
    medal.id = 2005;
    medal.type = "tournaments";
    medal.obtained_at = static_cast<std::uint64_t>(now - 3 * 86400);
    // Crown kind and rank, as the tournaments claim them.
    medal.additional_params = awards::AdditionalParamsMap{{1, 2}, {2, 3}};
    seeded.push_back(medal);
    service->SetDatedContent(CupsAt, SeededCupsAt);
    service->SetCatalog(std::move(catalog));
    service->SetSeededAwards(std::move(seeded));
    service->SetLegacyIds({{"liveops_1", 2000}, {"liveops_2", 2001}, {"tournament_gold", 2005}});
    return service;
}

}  // namespace devserver
