#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "modules/tournaments/Data/TournamentsRecords.hpp"
#include "tools/devserver/DevServer.hpp"
#include "tools/devserver/StateFile.hpp"

namespace devserver {

// The tournaments service beside the game: week-long tournaments from its clock, one running now
// with both boards, 200 rivals whose scores grow with the week, three calibration games, medals
// by place at the end. Players are told apart by "X-Zell-Quid" alone (the service's only
// credential). Thread-safe.
class TournamentsService : public std::enable_shared_from_this<TournamentsService> {
public:
    static constexpr const char* kPostPath = "/tournaments/2.0";
    static constexpr const char* kTimestampPath = "/tournaments/timestamp";
    static constexpr std::int64_t kWeekSeconds = 7 * 86400;
    static constexpr int kCalibrationGames = 3;
    static constexpr int kRivals = 200;
    // Medal award ids per board (gold, silver, bronze), as the awards catalog lists them.
    static constexpr std::uint32_t kTotalMedals[3] = {2002, 2001, 2000};
    static constexpr std::uint32_t kBestMedals[3] = {2008, 2007, 2006};

    // Unix seconds of the service's clock (the device clock unless a test pins one).
    using Clock = std::function<std::int64_t()>;

    // How the next answers misbehave, for tests.
    struct Behaviour {
        // One status per post, in turn; the last repeats. Empty: 200.
        std::vector<int> statuses{};
        // Failed answers carry "X-Zell-Update-Time" too.
        bool updateTimeOnFailure = false;
        int delayMs = 0;
        // The tournament is withdrawn: a result record with status "not.found".
        bool forceKill = false;
        // The result of a tournament the player never saw.
        bool resultForAnother = false;
        bool silent = false;
        bool noPlayerRow = false;
        bool noTrophies = false;
        // The tournament record carries a field this client does not know.
        bool unknownFields = false;
        // The current tournament ends now: the next answer brings its result.
        bool endNow = false;
        // A body that is no container.
        bool badBody = false;
    };

    // One post as the service read it.
    struct DecodedPost {
        std::string quid;
        std::string action;
        std::optional<tournaments::TournamentsRequestData> body;
    };

    // How many of the newest posts `Posts` keeps.
    static constexpr std::size_t kKeptPosts = 4096;
    // How many players it keeps records for by default; a new id past these is refused, not
    // remembered, so ids made up by a client cannot grow the server (and its state file) for good.
    static constexpr std::size_t kMaxPlayers = 100000;
    void SetPlayerLimit(std::size_t limit) {
        std::lock_guard lock(mutex_);
        playerLimit_ = limit;
    }

    explicit TournamentsService(Clock clock = {});

    void Install(DevServer& server);
    void SetBehaviour(Behaviour behaviour);
    // The newest posts, oldest first (at most `kKeptPosts`).
    std::vector<DecodedPost> Posts() const;

    // Keeps the players' tournaments (games, scores, when each began) and the service's own
    // counters in `file` from now on: what it holds is read back, and every answered post is
    // written to it. A damaged file is set aside and the service goes on with no players; the
    // error says what was wrong.
    [[nodiscard]] base::Status UseStateFile(std::filesystem::path file);

    // The tournament running at `now`: its id and bounds.
    static std::string WeekId(std::int64_t now);
    static std::int64_t WeekStart(std::int64_t now);

private:
    struct Player {
        std::string tournament;
        // When the player's tournament started: its rivals' scores at its end are counted from here.
        std::int64_t start = 0;
        int games = 0;
        std::int32_t total = 0;
        std::int32_t best = 0;
        std::int64_t totalTime = 0;
        std::int64_t bestTime = 0;
    };

    ServiceAnswer Post(const LoggedRequest& request);
    ServiceAnswer Timestamp(const LoggedRequest& request);
    std::int64_t Now() const;
    tournaments::TournamentsResponseTournamentData Tournament(const std::string& id, std::int64_t start,
                                                              const Player& player, std::int64_t now) const;
    void AddTimeHeaders(ServiceAnswer& answer, std::int64_t now) const;
    void SaveLocked();

    Clock clock_;
    mutable std::mutex mutex_;
    Behaviour behaviour_;
    std::size_t postsAnswered_ = 0;
    std::int64_t endedAt_ = 0;
    std::map<std::string, Player> players_;
    std::size_t playerLimit_ = kMaxPlayers;
    std::vector<DecodedPost> posts_;
    std::uint64_t state_ = 0;
    std::optional<StateFile> stateFile_;
};

}  // namespace devserver
