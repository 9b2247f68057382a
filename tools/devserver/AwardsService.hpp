#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "base/Result.hpp"
#include "modules/awards/Serialization/AwardsSystemMessages.hpp"
#include "tools/devserver/DevServer.hpp"
#include "tools/devserver/StateFile.hpp"

namespace devserver {

// The awards server and the user-profile server of the loopback back-end. The profile server
// knows a player only by the "x-zell-quid" it is sent and proves nothing. Thread-safe.
class AwardsService : public std::enable_shared_from_this<AwardsService> {
public:
    static constexpr const char* kProfilePath = "/profile/api/v2/awards";
    static constexpr const char* kCatalogPath = "/awards/api/v1/awards";
    static constexpr const char* kMigratePath = "/awards/api/v1/migrate";

    // One catalog entry with its titles by language file code ("en" when the asked one is absent).
    struct CatalogAward {
        awards::AwardsCatalogResponseAwardModel Award;
        std::map<std::string, std::string> Titles;
    };

    // Unix seconds of the server's clock (the device clock unless a test sets one).
    using Clock = std::function<std::int64_t()>;

    explicit AwardsService(Clock clock = {});

    // Registers the three paths on the server.
    void Install(DevServer& server);

    void SetCatalog(std::vector<CatalogAward> catalog);
    // The awards every player starts with, the first time the server sees the player.
    void SetSeededAwards(std::vector<awards::UserAwardsResponseAwardModel> seeded);
    void SetLegacyIds(std::map<std::string, std::uint32_t> legacyIds);
    // Entries made from the clock at each request (served ahead of the fixed ones), and awards
    // made from the clock when a player is first seen (ahead of the seeded ones).
    void SetDatedContent(std::function<std::vector<CatalogAward>(std::int64_t now)> catalogAt,
                         std::function<std::vector<awards::UserAwardsResponseAwardModel>(std::int64_t now)> seededAt);

    // Misbehaviour on top of the path knobs of the server (statuses, empty or broken bodies).
    struct Knobs {
        // Every award of a profile answer and every catalog entry is listed twice.
        bool duplicateIds = false;
        // Migrate answers leave out this many of the last mapped ids.
        std::size_t migrateDropLast = 0;
    };
    void SetKnobs(Knobs knobs);

    // What a player the server first sees already owns: nothing, as a new player of the game
    // starts; or the tests' seeded player ("seeded.json": six cups of the last year, a trophy and
    // a medal).
    enum class Players { New, Seeded };

    // The committed fixture of a content folder ("<content>/awards/"): cups from 24 months back to
    // 1 ahead of the clock, event trophies and tournament medals in weighted sets, a few legacy ids,
    // and with `Seeded` the seeded player. A missing or broken file fails, naming it.
    [[nodiscard]] static base::Result<std::shared_ptr<AwardsService>> FromContent(
        const std::filesystem::path& contentDirectory, Clock clock = {}, Players players = Players::New);
    // The shipped content folder's; an unreadable fixture gives a service with no content.
    static std::shared_ptr<AwardsService> WithDefaultContent(Clock clock = {}, Players players = Players::New);
    static std::uint32_t CupId(int year, int month) { return static_cast<std::uint32_t>(100000 + year * 100 + month); }

    std::int64_t Now() const;

    // Keeps the players (their awards and when they last changed) in `file` from now on: what it
    // holds is read back, and every change is written to it. A damaged file is set aside and the
    // service goes on with no players; the error says what was wrong.
    [[nodiscard]] base::Status UseStateFile(std::filesystem::path file);

    // How many players it keeps records for by default; a new id past these is refused, not
    // remembered, so ids made up by a client cannot grow the server (and its state file) for good.
    static constexpr std::size_t kMaxPlayers = 100000;
    void SetPlayerLimit(std::size_t limit) {
        std::lock_guard lock(mutex_);
        playerLimit_ = limit;
    }

private:
    struct Player {
        std::vector<awards::UserAwardsResponseAwardModel> Awards;
        std::int64_t Newest = 0;
    };

    ServiceAnswer Profile(const LoggedRequest& request);
    ServiceAnswer Catalog(const LoggedRequest& request);
    ServiceAnswer Migrate(const LoggedRequest& request);
    Player& PlayerOf(const std::string& quid);
    void SaveLocked();

    Clock clock_;
    mutable std::mutex mutex_;
    std::vector<CatalogAward> catalog_;
    std::vector<awards::UserAwardsResponseAwardModel> seeded_;
    std::map<std::string, std::uint32_t> legacyIds_;
    std::map<std::string, Player> players_;
    std::size_t playerLimit_ = kMaxPlayers;
    std::function<std::vector<CatalogAward>(std::int64_t)> catalogAt_;
    std::function<std::vector<awards::UserAwardsResponseAwardModel>(std::int64_t)> seededAt_;
    Knobs knobs_;
    std::optional<StateFile> state_;
};

}  // namespace devserver
