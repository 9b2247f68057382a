/*
 * Answers award requests for a development server: a player's held and claimed awards, the award
 * catalog, and the mapping of legacy ids. Content comes from JSON fixtures through FromContent,
 * which turns dated entries into functions of the clock, so cups move with the current month. A
 * player record is created at the first profile request and, once UseStateFile has been called,
 * saved then and after each accepted claim post. One mutex guards content, players and knobs, and
 * the helpers that touch players expect their caller to hold it. Install needs an instance owned
 * by a shared_ptr.
 */
#include "tools/devserver/AwardsService.hpp"

#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "modules/awards/Serialization/AwardsSystemSerializer.hpp"
#include "tools/devserver/FixtureNumbers.hpp"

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
    // An empty clock falls back to the system clock. The mutex is not taken here, which lets the
    // handlers call this while they hold it.
    if (clock_) return clock_();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void AwardsService::Install(DevServer& server) {
    // The server gets weak references, so its handlers do not keep the service alive. A request
    // that arrives after the service is gone is answered 503 instead of reaching a dead object.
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
    // Players already recorded keep what they have; a new list reaches just those first seen
    // afterwards.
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
    // Either function may be empty, which means no dated entries of that kind. Both are called
    // with the mutex held, so they must not call back into a method that locks it.
    std::lock_guard lock(mutex_);
    catalogAt_ = std::move(catalogAt);
    seededAt_ = std::move(seededAt);
}

// Finds a player or creates one with the starting awards, dated ones first. The caller holds the
// mutex. The reference stays good while other players are added, because map nodes do not move.
AwardsService::Player& AwardsService::PlayerOf(const std::string& quid) {
    auto [it, added] = players_.try_emplace(quid);
    if (added) {
        if (seededAt_) it->second.Awards = seededAt_(Now());
        it->second.Awards.insert(it->second.Awards.end(), seeded_.begin(), seeded_.end());
        // Creation counts as a change, so a client that last asked before this moment gets the
        // starting awards rather than a 304.
        it->second.Newest = Now();
    }
    return it->second;
}

ServiceAnswer AwardsService::Profile(const LoggedRequest& request) {
    const std::string quid = request.Header("x-zell-quid");
    if (!KnownPlayer(quid)) return {401, "unknown player", {}};
    std::lock_guard lock(mutex_);
    // At the limit, players already recorded are still served; just an unknown id is refused, and
    // this happens before PlayerOf could add it.
    if (players_.size() >= playerLimit_ && !players_.contains(quid)) return {503, "too many players", {}};
    // PlayerOf does not say whether it created a record, so the count before the call is compared
    // with the count after it.
    const std::size_t known = players_.size();
    Player& player = PlayerOf(quid);
    // A player first seen now is kept, whatever the answer.
    if (players_.size() != known) SaveLocked();
    if (request.method == "GET") {
        const std::string from = request.Header("x-zell-from");
        std::int64_t since = 0;
        if (!from.empty()) {
            // The whole header must be a number: "12x" stops early and is a bad request. Zero or a
            // negative value parses but skips the 304 below, so the full list is sent.
            const auto [end, ec] = std::from_chars(from.data(), from.data() + from.size(), since);
            if (ec != std::errc() || end != from.data() + from.size()) return BadRequest();
        }
        // A client whose time is at or past the last change has nothing to fetch. With Newest at
        // 1000, 1000 gives 304 and 999 gives the list.
        if (since > 0 && since >= player.Newest) return {304, "", {}};
        awards::UserAwardsResponseModel answer;
        // With no awards the optional field stays unset instead of holding an empty list.
        if (!player.Awards.empty()) answer.awards = player.Awards;
        if (knobs_.duplicateIds && answer.awards) {
            // The copy is needed because a vector may not insert a range of its own elements into
            // itself.
            const auto twice = *answer.awards;
            answer.awards->insert(answer.awards->end(), twice.begin(), twice.end());
        }
        answer.timestamp = player.Newest;
        return {200, AsString(awards::AwardsSystemSerializer::Serialize(answer)), {}};
    }
    if (request.method != "POST") return {405, "", {}};
    std::optional<awards::UserClaimedAwardsModel> posted;
    if (!awards::AwardsSystemSerializer::TryDeserialize(AsBytes(request.body), posted)) return BadRequest();
    awards::UserClaimedAwardsModel accepted;
    // Claims are taken in order and added at once, so an id repeated within one body is found as
    // held the second time.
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
            // Cup ids are 100000 + year * 100 + month, so ids from 100101 to 1100000 count as
            // cups; December 2025 is 302512. A fixed catalog entry with the same id overrides this
            // guess below.
            award.type = claim.id >= CupId(1, 1) && claim.id < CupId(10000, 1) ? "dc" : "liveops";
            for (const auto& entry : catalog_)
                if (entry.Award.meta.award_id == claim.id) award.type = entry.Award.meta.type;
            player.Awards.push_back(std::move(award));
        }
        // Claims for awards already held are echoed too, so a client that repeats a post gets the
        // same acceptance as the first time.
        accepted.Awards().push_back(claim);
    }
    // Strictly later than any answer already given, so no client misses this change.
    player.Newest = std::max(player.Newest + 1, Now());
    SaveLocked();
    return {200, AsString(awards::AwardsSystemSerializer::Serialize(accepted)), {}};
}

ServiceAnswer AwardsService::Catalog(const LoggedRequest& request) {
    if (request.method != "POST") return {405, "", {}};
    std::optional<awards::AwardsCatalogRequestModel> asked;
    if (!awards::AwardsSystemSerializer::TryDeserialize(AsBytes(request.body), asked)) return BadRequest();
    std::string language = request.Header("accept-language");
    awards::AwardsCatalogResponseModel answer;
    const std::string host = request.Header("Host");
    // Download addresses repeat the host the client used, so they lead back to this server under
    // the name and port that worked for the request.
    answer.cdn =
        std::vector<std::string>{"http://" + (host.empty() ? std::string("127.0.0.1") : host) + "/cdn/awards/"};
    {
        // The lock covers just the reading of shared content; serializing and hashing below use
        // local data.
        std::lock_guard lock(mutex_);
        std::vector<CatalogAward> entries = catalogAt_ ? catalogAt_(Now()) : std::vector<CatalogAward>{};
        entries.insert(entries.end(), catalog_.begin(), catalog_.end());
        if (knobs_.duplicateIds) {
            const auto twice = entries;
            entries.insert(entries.end(), twice.begin(), twice.end());
        }
        for (const auto& entry : entries) {
            auto award = entry.Award;
            // The header is matched as one whole string against the title keys, so a list of
            // languages finds nothing and falls back to "en". With no "en" title either, the award
            // goes out without a title from here.
            auto title = entry.Titles.find(language);
            if (title == entry.Titles.end()) title = entry.Titles.find("en");
            if (title != entry.Titles.end()) award.meta.Localization()["title"] = title->second;
            answer.Content().push_back(std::move(award));
        }
    }
    const Bytes body = awards::AwardsSystemSerializer::Serialize(answer);
    char etag[16];
    // The tag is the CRC-32 of the body as eight hex digits in quotes: ten characters and a
    // terminator, which fit the buffer. Titles are part of the body, so a change of language
    // normally changes the tag.
    std::snprintf(etag, sizeof etag, "\"%08lx\"", crc32(0L, body.data(), static_cast<uInt>(body.size())));
    // The comparison is exact, quotes included, so the client must send the tag back as it got it.
    if (request.Header("If-None-Match") == etag) return {304, "", {{"x-zell-etag", etag}}};
    return {200, AsString(body), {{"x-zell-etag", etag}}};
}

ServiceAnswer AwardsService::Migrate(const LoggedRequest& request) {
    if (request.method != "POST") return {405, "", {}};
    std::optional<awards::AwardsMigrationRequestModel> asked;
    if (!awards::AwardsSystemSerializer::TryDeserialize(AsBytes(request.body), asked)) return BadRequest();
    awards::AwardsMigrationResponseModel answer;
    std::lock_guard lock(mutex_);
    // Answers follow the order of the request, and ids with no mapping are left out rather than
    // failing the request.
    for (const auto& legacy : asked->LegacyAwardIds())
        if (const auto it = legacyIds_.find(legacy); it != legacyIds_.end())
            answer.Awards().push_back({it->second, legacy});
    for (std::size_t i = 0; i < knobs_.migrateDropLast && !answer.Awards().empty(); ++i) answer.Awards().pop_back();
    return {200, AsString(awards::AwardsSystemSerializer::Serialize(answer)), {}};
}

namespace {

std::chrono::year_month MonthOf(std::int64_t now) {
    // Flooring to whole days gives the UTC date, so a new month starts at midnight UTC whatever
    // the machine's time zone.
    const auto days = std::chrono::floor<std::chrono::days>(std::chrono::sys_seconds(std::chrono::seconds(now)));
    const std::chrono::year_month_day today{days};
    return {today.year(), today.month()};
}

int YearOf(std::chrono::year_month month) { return static_cast<int>(month.year()); }
int MonthNumberOf(std::chrono::year_month month) { return static_cast<int>(static_cast<unsigned>(month.month())); }

// Keys are 16-bit parameter numbers, values 32-bit ones; a key or value past its width is refused,
// not cut to another parameter.
awards::AdditionalParamsMap ParamsFromJson(const nlohmann::json& params) {
    awards::AdditionalParamsMap map;
    for (const auto& [key, value] : params.items()) {
        std::uint16_t number = 0;
        // Parsing must use up the whole key: "70000" is out of range for 16 bits and "12a" leaves
        // a rest, and both throw. The callers' catch blocks turn this into an error result.
        const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), number);
        if (ec != std::errc() || end != key.data() + key.size())
            throw std::invalid_argument("bad additional_params key " + key);
        map[number] = FixtureInteger<std::uint32_t>(value, key);
    }
    return map;
}

base::Result<nlohmann::json> ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return base::Fail("cannot read " + file.string());
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Exceptions are switched off for this parse, so bad text, an empty file included, comes back
    // as a discarded value and is reported with the file's name.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) return base::Fail(file.string() + ": not JSON");
    return json;
}

}  // namespace

void AwardsService::SetKnobs(Knobs knobs) {
    std::lock_guard lock(mutex_);
    knobs_ = knobs;
}

base::Result<std::shared_ptr<AwardsService>> AwardsService::FromContent(const std::filesystem::path& contentDirectory,
                                                                        Clock clock, Players players) {
    const auto folder = contentDirectory / "awards";
    auto catalogJson = ReadJson(folder / "catalog.json");
    if (!catalogJson) return std::unexpected(catalogJson.error());
    // The seeded player is a fixture of the tests that ask for it; a new player owns nothing.
    base::Result<nlohmann::json> seededJson =
        nlohmann::json{{"cupsMonthsBack", nlohmann::json::array()}, {"awards", nlohmann::json::array()}};
    if (players == Players::Seeded) seededJson = ReadJson(folder / "seeded.json");
    if (!seededJson) return std::unexpected(seededJson.error());
    auto legacyJson = ReadJson(folder / "legacy.json");
    if (!legacyJson) return std::unexpected(legacyJson.error());
    auto service = std::make_shared<AwardsService>(std::move(clock));
    // Missing keys and wrong types throw from the JSON calls. They are caught once at the end, so
    // a half-filled service is not returned.
    try {
        std::vector<CatalogAward> catalog;
        for (const auto& entry : catalogJson->at("awards")) {
            CatalogAward award;
            award.Award.res = entry.at("res").get<std::string>();
            award.Award.crc = FixtureIntegers<std::uint32_t>(entry.at("crc"), "crc");
            award.Award.meta.award_id = FixtureMember<std::uint32_t>(entry, "id");
            award.Award.meta.set_id = FixtureMember<std::uint32_t>(entry, "set");
            award.Award.meta.weight = FixtureMember<std::int16_t>(entry, "weight");
            award.Award.meta.type = entry.at("type").get<std::string>();
            award.Titles = entry.at("titles").get<std::map<std::string, std::string>>();
            catalog.push_back(std::move(award));
        }
        const auto& cups = catalogJson->at("cups");
        const int back = FixtureMember<int>(cups, "monthsBack");
        const int ahead = FixtureMember<int>(cups, "monthsAhead");
        std::vector<std::string> monthTitles = cups.at("titles").at("en").get<std::vector<std::string>>();
        std::vector<awards::AwardsCatalogResponseAwardModel> images;
        for (const auto& image : cups.at("images")) {
            awards::AwardsCatalogResponseAwardModel entry;
            entry.res = image.at("res").get<std::string>();
            entry.crc = FixtureIntegers<std::uint32_t>(image.at("crc"), "crc");
            images.push_back(std::move(entry));
        }
        // Titles and images are indexed by month - 1 in cupsAt, which has no check of its own, so
        // both counts must be settled here.
        if (monthTitles.size() != 12 || images.size() != 12)
            return base::Fail((folder / "catalog.json").string() + ": cups need twelve months");
        // Captures are by value because the function outlives this call and runs at later catalog
        // requests.
        auto cupsAt = [back, ahead, monthTitles, images](std::int64_t now) {
            std::vector<CatalogAward> dated;
            // Runs from the oldest month to the newest; a negative step lies ahead of the clock.
            // With 24 back and 1 ahead this makes 26 cups.
            for (int step = back; step >= -ahead; --step) {
                // Subtracting from a year and month carries over the year and has no day to go
                // wrong: one step back from January 2026 is December 2025.
                const auto month = MonthOf(now) - std::chrono::months(step);
                const int y = YearOf(month);
                const int m = MonthNumberOf(month);
                CatalogAward cup;
                // The image entry supplies the resource and its checksums; the id, type and
                // parameters are filled in for this month.
                cup.Award = images[static_cast<std::size_t>(m - 1)];
                cup.Award.meta.award_id = CupId(y, m);
                cup.Award.meta.type = "dc";
                cup.Award.meta.uiParams =
                    awards::StringMap{{"dc_month", std::to_string(m)}, {"dc_year", std::to_string(y)}};
                cup.Titles = {{"en", monthTitles[static_cast<std::size_t>(m - 1)] + " " + std::to_string(y)}};
                dated.push_back(std::move(cup));
            }
            return dated;
        };
        const auto monthsBack = FixtureIntegers<int>(seededJson->at("cupsMonthsBack"), "cupsMonthsBack");
        auto seededCupsAt = [monthsBack](std::int64_t now) {
            std::vector<awards::UserAwardsResponseAwardModel> won;
            for (const int step : monthsBack) {
                const auto month = MonthOf(now) - std::chrono::months(step);
                awards::UserAwardsResponseAwardModel cup;
                cup.id = CupId(YearOf(month), MonthNumberOf(month));
                cup.type = "dc";
                // The date won is approximate, with 30 days to a month: two months back is 5184000
                // seconds before now. The cup's id above uses the real calendar month.
                cup.obtained_at = static_cast<std::uint64_t>(now - step * 30LL * 86400);
                won.push_back(std::move(cup));
            }
            return won;
        };
        // Trophies are dated when a player is first seen, like the cups.
        struct Seeded {
            awards::UserAwardsResponseAwardModel award;
            std::int64_t daysAgo;
        };
        std::vector<Seeded> trophies;
        for (const auto& entry : seededJson->at("awards")) {
            Seeded seeded;
            seeded.award.id = FixtureMember<std::uint32_t>(entry, "id");
            seeded.award.type = entry.at("type").get<std::string>();
            seeded.daysAgo = FixtureMember<std::int64_t>(entry, "daysAgo");
            if (const auto params = entry.find("additional_params"); params != entry.end())
                seeded.award.additional_params = ParamsFromJson(*params);
            trophies.push_back(std::move(seeded));
        }
        // Cups come first, then trophies, whose stored age in days is taken from the moment the
        // player is created.
        auto seededAt = [seededCupsAt, trophies](std::int64_t now) {
            auto won = seededCupsAt(now);
            for (const auto& trophy : trophies) {
                auto award = trophy.award;
                award.obtained_at = static_cast<std::uint64_t>(now - trophy.daysAgo * 86400);
                won.push_back(std::move(award));
            }
            return won;
        };
        service->SetDatedContent(std::move(cupsAt), std::move(seededAt));
        service->SetCatalog(std::move(catalog));
        std::map<std::string, std::uint32_t> legacyIds;
        for (const auto& [key, value] : legacyJson->items()) legacyIds[key] = FixtureInteger<std::uint32_t>(value, key);
        service->SetLegacyIds(std::move(legacyIds));
    } catch (const std::exception& error) { return base::Fail((folder).string() + ": " + error.what()); }
    return service;
}

namespace {

// Writes awards in the form AwardsFromJson reads. Optional fields are written just when set, so an
// absent type or parameter map is still absent after a reload.
nlohmann::json AwardsJson(const std::vector<awards::UserAwardsResponseAwardModel>& held) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& award : held) {
        nlohmann::json entry{{"id", award.id}, {"obtained_at", award.obtained_at}};
        if (award.type) entry["type"] = *award.type;
        if (award.additional_params) {
            nlohmann::json params = nlohmann::json::object();
            // JSON object keys are text, so the parameter numbers are written in decimal, which
            // ParamsFromJson parses back.
            for (const auto& [key, value] : *award.additional_params) params[std::to_string(key)] = value;
            entry["additional_params"] = std::move(params);
        }
        list.push_back(std::move(entry));
    }
    return list;
}

std::vector<awards::UserAwardsResponseAwardModel> AwardsFromJson(const nlohmann::json& list) {
    std::vector<awards::UserAwardsResponseAwardModel> held;
    for (const auto& entry : list) {
        awards::UserAwardsResponseAwardModel award;
        award.id = FixtureMember<std::uint32_t>(entry, "id");
        award.obtained_at = FixtureMember<std::uint64_t>(entry, "obtained_at");
        if (const auto type = entry.find("type"); type != entry.end()) award.type = type->get<std::string>();
        if (const auto params = entry.find("additional_params"); params != entry.end())
            award.additional_params = ParamsFromJson(*params);
        held.push_back(std::move(award));
    }
    return held;
}

}  // namespace

base::Status AwardsService::UseStateFile(std::filesystem::path file) {
    std::lock_guard lock(mutex_);
    // The file is attached before it is read, so later changes are saved to it even when this call
    // returns an error.
    state_.emplace(std::move(file));
    const auto text = state_->Read();
    if (!text) {
        (void)state_->SetAside();
        return base::Fail(text.error().message + "; the awards service starts with no players");
    }
    // A successful read with no text leaves the players as they are; nothing is written until the
    // first save.
    if (!*text) return {};
    // Players are read into a local map and moved in after the last one has parsed, so a damaged
    // entry cannot leave half of the file loaded.
    std::map<std::string, Player> players;
    try {
        const auto json = nlohmann::json::parse(**text);
        for (const auto& [quid, entry] : json.at("players").items()) {
            // The same rule as for the request header: an empty id or one over 256 characters
            // could not be asked for, so it marks the file as damaged.
            if (!KnownPlayer(quid)) throw std::invalid_argument("bad player id");
            Player player;
            player.Newest = FixtureMember<std::int64_t>(entry, "newest");
            player.Awards = AwardsFromJson(entry.at("awards"));
            players.emplace(quid, std::move(player));
        }
    } catch (const std::exception& error) {
        (void)state_->SetAside();
        return base::Fail(state_->path().string() + ": damaged (" + error.what() +
                          "); set aside, the awards service starts with no players");
    }
    players_ = std::move(players);
    return {};
}

// The caller holds the mutex. The full set of players is written at each save, so the cost grows
// with the number of records, and without a state file this does nothing.
void AwardsService::SaveLocked() {
    if (!state_) return;
    nlohmann::json players = nlohmann::json::object();
    for (const auto& [quid, player] : players_)
        players[quid] = {{"newest", player.Newest}, {"awards", AwardsJson(player.Awards)}};
    const nlohmann::json state{{"version", 1}, {"players", std::move(players)}};
    // A failed write is reported on the error stream and the request still succeeds; the change
    // stays in memory and goes out with the next save that works.
    if (auto written = state_->Write(state.dump(1)); !written)
        std::cerr << "devserver: the awards state is not saved: " << written.error().message << "\n";
}

std::shared_ptr<AwardsService> AwardsService::WithDefaultContent(Clock clock, Players players) {
    // The clock is copied here because the fallback below still needs it if the fixture cannot be
    // read.
    auto service = FromContent(DevServer::DefaultContentDirectory(), clock, players);
    if (service) return *service;
    return std::make_shared<AwardsService>(std::move(clock));
}

}  // namespace devserver
