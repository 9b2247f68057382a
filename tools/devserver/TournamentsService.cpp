/*
 * Answers tournament posts from a small in-memory state: which tournament each player is in, and
 * the games and scores counted so far. A post is logged and checked, then closes the player's old
 * tournament if that has ended, counts the new games, and is answered with the current board
 * before the state is saved. Rivals are not stored; they are computed from their index and the
 * elapsed time, so the same moment gives the same board each time. One mutex guards the shared
 * state. UseStateFile replaces the players in memory, so it belongs before the first post.
 */
#include "tools/devserver/TournamentsService.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <thread>

#include <nlohmann/json.hpp>

#include "modules/tournaments/Data/TournamentsSerializerFacade.hpp"
#include "tools/devserver/FixtureNumbers.hpp"
#include "tools/devserver/TournamentsLaterRecords.hpp"

namespace devserver {

namespace {

using namespace tournaments;

// 1970-01-05 was a Monday: tournaments run Monday to Monday, UTC.
constexpr std::int64_t kFirstMonday = 4 * 86400;

std::string RivalName(int i) {
    char name[24];  // room for any int
    std::snprintf(name, sizeof name, "Rival %03d", i + 1);
    return name;
}

// A rival's scores after `elapsed` seconds of the tournament: steady players and a few keen ones.
TournamentsResponseTournamentLeaderboardData Rival(int i, std::int64_t start, std::int64_t elapsed) {
    // Spreads the rivals between 0.2 and 2.6 points an hour without random numbers. Rival 1: 7919
    // % 97 = 62, and 62 / 40 + 0.2 = 1.75 an hour, which is 17 points after ten hours, as the
    // fraction is cut off.
    const double perHour = 0.2 + static_cast<double>((i * 7919) % 97) / 40.0;
    const auto total =
        static_cast<std::int32_t>(perHour * static_cast<double>(std::max<std::int64_t>(elapsed, 0)) / 3600.0);
    TournamentsResponseTournamentLeaderboardData row;
    row.U = RivalName(i);
    row.Ts = total;
    // The min keeps the time from lying after the moment shown: rival 10 scores 370 seconds after
    // the start, or at the elapsed time while that is still less.
    row.Tt = start + std::min<std::int64_t>(elapsed, (i * 37) % 86400);
    // Caps the best game, 1 to 9 by index, at the total, since one game cannot bring more than all
    // of them.
    row.Ms = std::min(total, 1 + i % 9);
    row.Mt = row.Tt;
    row.AvatarId = i % 5 == 0 ? static_cast<std::uint32_t>(100 + i % 7) : 0;
    return row;
}

std::string Text(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace

TournamentsService::TournamentsService(Clock clock) : clock_(std::move(clock)) {}

// Takes no lock: clock_ is set only in the constructor. Post calls this outside its locked parts.
std::int64_t TournamentsService::Now() const {
    if (clock_) return clock_();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::int64_t TournamentsService::WeekStart(std::int64_t now) {
    const std::int64_t since = now - kFirstMonday;
    // Rounds down for times before the first Monday as well, where plain division would round
    // towards zero and give a start after `now`. For now = 0, since is -345600 and weeks is -1, so
    // the week starts at -259200.
    const std::int64_t weeks = since >= 0 ? since / kWeekSeconds : -((-since + kWeekSeconds - 1) / kWeekSeconds);
    return kFirstMonday + weeks * kWeekSeconds;
}

std::string TournamentsService::WeekId(std::int64_t now) { return "week-" + std::to_string(WeekStart(now)); }

void TournamentsService::Install(DevServer& server) {
    // The handlers hold no ownership, so whoever made the service must keep it alive; once it is
    // gone they answer 503. The service must be owned by a shared_ptr before this call, or the
    // weak pointer is empty from the start.
    std::weak_ptr<TournamentsService> weak = weak_from_this();
    server.SetService(kPostPath, [weak](const LoggedRequest& request) {
        auto self = weak.lock();
        return self ? self->Post(request) : ServiceAnswer{503, "gone", {}};
    });
    server.SetService(kTimestampPath, [weak](const LoggedRequest& request) {
        auto self = weak.lock();
        return self ? self->Timestamp(request) : ServiceAnswer{503, "gone", {}};
    });
}

void TournamentsService::SetBehaviour(Behaviour behaviour) {
    std::lock_guard lock(mutex_);
    behaviour_ = std::move(behaviour);
    // The new statuses start from their first entry. endedAt_ is left alone, so a tournament that
    // was ended early stays ended.
    postsAnswered_ = 0;
}

std::vector<TournamentsService::DecodedPost> TournamentsService::Posts() const {
    std::lock_guard lock(mutex_);
    return posts_;
}

void TournamentsService::AddTimeHeaders(ServiceAnswer& answer, std::int64_t now) const {
    answer.headers.emplace_back("X-Zell-Time", std::to_string(now));
    answer.headers.emplace_back("X-Zell-Update-Time", std::to_string(now + 600));
}

// Not logged and not counted as a post, so it uses up none of the planned statuses.
ServiceAnswer TournamentsService::Timestamp(const LoggedRequest&) {
    ServiceAnswer answer{200, "", {}};
    answer.headers.emplace_back("X-Zell-Time", std::to_string(Now()));
    return answer;
}

// Reads behaviour_ directly, so the caller must hold mutex_, as Post does.
TournamentsResponseTournamentData TournamentsService::Tournament(const std::string& id, std::int64_t start,
                                                                 const Player& player, std::int64_t now) const {
    TournamentsResponseTournamentData t;
    t.Uuid = id;
    // One game played leaves 2; five leave 0, not a negative count.
    t.GamesLeft = std::max(0, kCalibrationGames - player.games);
    TournamentsResponseTournamentInfoData info;
    info.Name = "Weekly tournament";
    info.Qgas = "tournament_weekly";
    info.IsSilent = behaviour_.silent;
    info.StartTime = start;
    info.EndTime = start + kWeekSeconds;
    info.HasTotalScore = true;
    info.HasMaxScore = true;
    if (!behaviour_.noTrophies) {
        static const char* kMedals[] = {"gold", "silver", "bronze"};
        // The last place that still earns each medal. Post uses the same limits when it awards
        // them, so change both together.
        static const std::int32_t kPlaces[] = {1, 3, 10};
        std::vector<TournamentsResponseTournamentTrophyData> trophies;
        for (int m = 0; m < 3; ++m) trophies.push_back({kTotalMedals[m], "total_score", kMedals[m], kPlaces[m]});
        for (int m = 0; m < 3; ++m) trophies.push_back({kBestMedals[m], "max_score", kMedals[m], kPlaces[m]});
        info.Trophies = std::move(trophies);
    } else {
        // Sends a list that is present but empty, which is not the same as leaving it unset.
        info.Trophies.emplace();
    }
    info.Avatars =
        std::vector<TournamentsResponseAvatarData>{{301, "total_score", 0, 0, 1}, {302, "max_score", 10, 0, 2}};
    t.SetInfo(std::move(info));
    std::vector<TournamentsResponseTournamentLeaderboardData> rows;
    rows.reserve(kRivals + 1);
    for (int i = 0; i < kRivals; ++i) rows.push_back(Rival(i, start, now - start));
    if (!behaviour_.noPlayerRow)
        rows.push_back({"You", true, player.best, player.bestTime, player.total, player.totalTime, 0});
    // Ties keep their order of insertion: rivals by index, then the player, whose row was added
    // last.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.Ts > b.Ts; });
    t.Scores = std::move(rows);
    return t;
}

ServiceAnswer TournamentsService::Post(const LoggedRequest& request) {
    Behaviour behaviour;
    int status = 200;
    {
        // The turn is taken and the behaviour copied under a short lock that ends before the
        // delay, so a slow answer does not hold up other posts. With statuses {500, 200} the first
        // post gets 500 and all later ones 200.
        std::lock_guard lock(mutex_);
        behaviour = behaviour_;
        if (!behaviour.statuses.empty())
            status = behaviour.statuses[std::min(postsAnswered_, behaviour.statuses.size() - 1)];
        ++postsAnswered_;
    }
    if (behaviour.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(behaviour.delayMs));
    // Taken after the delay, so the answer shows the time at which it is really made.
    const std::int64_t now = Now();
    const std::vector<std::uint8_t> bytes(request.body.begin(), request.body.end());
    auto body = TournamentsSerializerFacade::TryDeserialize<TournamentsRequestData>(bytes);
    const std::string quid = request.Header("X-Zell-Quid");

    std::lock_guard lock(mutex_);
    // Logged before any refusal, so failed posts show up in Posts as well, with no body when it
    // could not be decoded. The 4097th entry drops the oldest 2048 and leaves 2049.
    posts_.push_back({quid, request.Header("X-Zell-Action"), body});
    // The newest posts are what tests look at; a long session drops the older half.
    if (posts_.size() > kKeptPosts) posts_.erase(posts_.begin(), posts_.begin() + kKeptPosts / 2);
    // A planned failure comes before the checks of body and player, and like the refusals below it
    // changes no player and saves nothing.
    if (status != 200) {
        ServiceAnswer failed{status, "service unavailable, try later", {}};
        failed.headers.emplace_back("X-Zell-Time", std::to_string(now));
        if (behaviour.updateTimeOnFailure) failed.headers.emplace_back("X-Zell-Update-Time", std::to_string(now + 600));
        return failed;
    }
    if (!body) return {400, "the body is no request container", {}};
    if (quid.empty()) return {401, "no player", {}};
    if (behaviour.badBody) {
        ServiceAnswer bad{200, "this is not a container", {}};
        AddTimeHeaders(bad, now);
        return bad;
    }

    // The running tournament; "end now" starts the next one at once.
    if (behaviour.endNow && endedAt_ == 0) endedAt_ = now;
    // Once set, endedAt_ replaces the calendar week as both start and id: ended at 1000, the
    // current tournament is "after-1000" and starts at 1000.
    const std::int64_t start = endedAt_ != 0 ? endedAt_ : WeekStart(now);
    const std::string current = endedAt_ != 0 ? "after-" + std::to_string(endedAt_) : WeekId(now);

    // Must come before players_[quid], which would create the record. Players already known are
    // still served when the limit is reached.
    if (players_.size() >= playerLimit_ && !players_.contains(quid)) return {503, "too many players", {}};
    Player& player = players_[quid];
    std::optional<TournamentsResponseTournamentData> result;
    // The end is noticed only when the player posts again; until then the record keeps the old id
    // and scores.
    if (!player.tournament.empty() && player.tournament != current) {
        // The player's tournament has ended: its result, with medals by place.
        TournamentsResponseTournamentData ended;
        ended.Uuid = player.tournament;
        ended.Status = "finished";
        std::vector<TournamentsResponseTournamentAchievementData> medals;
        // With fewer than three games the result is still sent as finished, but without medals.
        if (player.games >= kCalibrationGames) {
            // The board as it stood when the tournament ended: a full week, or less when it was
            // ended early.
            const std::int64_t endedAt = endedAt_ != 0 ? endedAt_ : now;
            // A player who returns two weeks after the start has 1209600 seconds cut to 604800, so
            // rivals do not go on scoring after the end.
            const std::int64_t elapsed = std::clamp<std::int64_t>(endedAt - player.start, 0, kWeekSeconds);
            // These count the rivals strictly ahead, so 0 is first place. 0 < 1 gives gold, 2 < 3
            // silver, 9 < 10 bronze, and 10 gives nothing. The break below leaves one medal per
            // board, the best.
            int totalPlace = 0, bestPlace = 0;
            for (int i = 0; i < kRivals; ++i) {
                const auto rival = Rival(i, player.start, elapsed);
                totalPlace += rival.Ts > player.total ? 1 : 0;
                bestPlace += rival.Ms > player.best ? 1 : 0;
            }
            static const char* kMedals[] = {"gold", "silver", "bronze"};
            static const int kPlaces[] = {1, 3, 10};
            for (int m = 0; m < 3; ++m) {
                if (totalPlace < kPlaces[m]) {
                    medals.push_back({std::string("total_") + kMedals[m], kTotalMedals[m], "total_score", kMedals[m],
                                      behaviour.silent, start});
                    break;
                }
            }
            for (int m = 0; m < 3; ++m) {
                if (bestPlace < kPlaces[m]) {
                    medals.push_back({std::string("best_") + kMedals[m], kBestMedals[m], "max_score", kMedals[m],
                                      behaviour.silent, start});
                    break;
                }
            }
        }
        ended.Achievements = std::move(medals);
        result = std::move(ended);
        // Clears the old scores, so the next block enters the player in the current tournament and
        // the games in this same post count for that one.
        player = Player{};
    }
    if (player.tournament.empty()) {
        player.tournament = current;
        player.start = start;
    }
    for (const TournamentsRequestGameData& game : ItemsOf(body->Games)) {
        // Negative scores are skipped whole and do not count towards calibration; a score of zero
        // does.
        if (game.Score < 0) continue;
        ++player.games;
        player.total += game.Score;
        player.totalTime = game.Time;
        // Strictly greater, so an equal score later keeps the time of the first one.
        if (game.Score > player.best) {
            player.best = game.Score;
            player.bestTime = game.Time;
        }
    }

    TournamentsResponseData answer = TournamentsResponseData::Empty();
    // Changes only the answer: the games above are already counted and will be saved.
    if (behaviour.forceKill) {
        TournamentsResponseTournamentData killed;
        killed.Uuid = current;
        killed.Status = "not.found";
        answer.SetTournamentResult(std::move(killed));
    } else {
        answer.SetTournament(Tournament(current, start, player, now));
        // Takes the place of the player's own result in this answer.
        if (behaviour.resultForAnother) {
            TournamentsResponseTournamentData other;
            other.Uuid = "week-of-someone-else";
            other.Status = "finished";
            answer.SetTournamentResult(std::move(other));
        } else if (result) {
            answer.SetTournamentResult(std::move(*result));
        }
    }
    ServiceAnswer out{200, "", {}};
    // A withdrawn tournament leaves no record to extend, so that answer goes out in the usual
    // form.
    if (behaviour.unknownFields && answer.Tournament()) {
        ResponseWithExtra extra;
        TournamentWithExtra t;
        static_cast<TournamentsResponseTournamentData&>(t) = *answer.Tournament();
        t.Extra = "a field of a later version";
        extra.Tournament = std::vector<TournamentWithExtra>{t};
        out.body = Text(serializer::GeneratedContainerV2<ResponseWithExtra>::SerializeContainer(extra));
    } else {
        out.body = Text(TournamentsSerializerFacade::Serialize(answer));
    }
    AddTimeHeaders(out, now);
    // Raised before the save, so the file holds the number just sent and a restarted service goes
    // on from it: after "s5" comes "s6".
    out.headers.emplace_back("X-Zell-State", "s" + std::to_string(++state_));
    SaveLocked();
    return out;
}

base::Status TournamentsService::UseStateFile(std::filesystem::path file) {
    std::lock_guard lock(mutex_);
    // Stays set even when reading fails below, so later answers are saved to this name. That is
    // why a damaged file is moved away first.
    stateFile_.emplace(std::move(file));
    const auto text = stateFile_->Read();
    if (!text) {
        (void)stateFile_->SetAside();
        return base::Fail(text.error().message + "; the tournaments service starts with no players");
    }
    // No file yet: the state in memory stays as it is, and the first fully answered post creates
    // the file.
    if (!*text) return {};
    // Everything is read into locals and taken over only once the whole file has parsed, so an
    // error halfway leaves no partly loaded players.
    std::map<std::string, Player> players;
    std::int64_t endedAt = 0;
    std::uint64_t state = 0;
    try {
        const auto json = nlohmann::json::parse(**text);
        endedAt = FixtureMember<std::int64_t>(json, "endedAt");
        state = FixtureMember<std::uint64_t>(json, "state");
        for (const auto& [quid, entry] : json.at("players").items()) {
            if (quid.empty()) throw std::invalid_argument("an empty player id");
            Player player;
            player.tournament = entry.at("tournament").get<std::string>();
            player.start = FixtureMember<std::int64_t>(entry, "start");
            player.games = FixtureMember<int>(entry, "games");
            player.total = FixtureMember<std::int32_t>(entry, "total");
            player.best = FixtureMember<std::int32_t>(entry, "best");
            player.totalTime = FixtureMember<std::int64_t>(entry, "totalTime");
            player.bestTime = FixtureMember<std::int64_t>(entry, "bestTime");
            // A count of -1 would make Tournament ask for 4 calibration games instead of 3.
            if (player.games < 0) throw std::invalid_argument("a negative game count");
            players.emplace(quid, std::move(player));
        }
    } catch (const std::exception& error) {
        (void)stateFile_->SetAside();
        return base::Fail(stateFile_->path().string() + ": damaged (" + error.what() +
                          "); set aside, the tournaments service starts with no players");
    }
    players_ = std::move(players);
    endedAt_ = endedAt;
    state_ = state;
    return {};
}

// The caller must hold mutex_, which also keeps two saves from sharing one temporary file. Without
// a state file the service lives in memory only.
void TournamentsService::SaveLocked() {
    if (!stateFile_) return;
    nlohmann::json players = nlohmann::json::object();
    for (const auto& [quid, player] : players_)
        players[quid] = {{"tournament", player.tournament}, {"start", player.start}, {"games", player.games},
                         {"total", player.total},           {"best", player.best},   {"totalTime", player.totalTime},
                         {"bestTime", player.bestTime}};
    const nlohmann::json state{
        {"version", 1}, {"endedAt", endedAt_}, {"state", state_}, {"players", std::move(players)}};
    // A failed save does not fail the post. Each save writes the whole state, so the next one that
    // succeeds makes up for it.
    if (auto written = stateFile_->Write(state.dump(1)); !written)
        std::cerr << "devserver: the tournaments state is not saved: " << written.error().message << "\n";
}

}  // namespace devserver
