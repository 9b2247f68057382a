/*
 * Gives the tournament model tests a scratch profile folder, a local storage over it, and short
 * builders for server records. SetUp empties the folder and makes it the profile directory before
 * OpenStorage asks for the persistent path. The storage posts its work to two manual schedulers,
 * so nothing queued there runs until Flush drains them. Sent then reads back the analytics events
 * recorded since SetUp.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Task.hpp"
#include "engine/android/DesktopAnalyticsHost.hpp"
#include "engine/core/Application.hpp"
#include "engine/testing/ScratchProfile.hpp"
#include "modules/core/Utils/ApplicationUtils.hpp"
#include "modules/localdatastorage/LocalStorage.hpp"
#include "modules/tournaments/Data/TournamentsRecords.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"
#include "modules/wrappers/Testing/FakeZellUtils.hpp"

namespace tournaments::testing {

// A profile folder of its own and a storage over it whose file work runs when the test flushes.
class TournamentModelStorage : public ::testing::Test {
protected:
    void SetUp() override {
        root = engine::testing::TestFolderPath("tournmodel");
        // An aborted run may have left files that would be read as saved state. A missing folder
        // is no error for remove_all.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        engine::Application::SetProfileDirectory(root);
        wrappers::QuorvantaAnalytics::OnBeforeSplashScreen();
        // Drops what was recorded up to here, including by the call above, so a test sees just its
        // own events.
        engine::android::DesktopAnalyticsHost::Clear();
        OpenStorage();
    }
    void TearDown() override {
        // Queued file work runs while the folder still exists; run later, it could write into a
        // removed path.
        Flush();
        std::filesystem::remove_all(root);
    }
    void OpenStorage() {
        // A test may call this again to reopen the storage over the same folder. The old storage's
        // queued work runs first, so the new one finds its writes on disk.
        Flush();
        localdatastorage::LocalStorageEnvironment environment;
        environment.mainThreadScheduler = mainQueue;
        environment.workers = workers;
        environment.persistentDataPath = core::ApplicationUtils::PersistentDirectory().string();
        storage = std::make_shared<localdatastorage::LocalStorage>(localdatastorage::LocalStorageConfig::Create(2),
                                                                   utils, std::move(environment));
    }
    void Flush() {
        // Work on one queue may post to the other, so the loop ends only after a round in which
        // both ran nothing. The sum makes both calls each round, where `||` would skip the second
        // whenever the first had run something.
        while (workers->RunPending() + mainQueue->RunPending() > 0) {}
    }
    // The sent events of that name, as JSON.
    static std::vector<nlohmann::json> Sent(const std::string& name) {
        std::vector<nlohmann::json> out;
        // Events keep their recorded order. Text that isn't valid JSON makes parse throw, which
        // fails the test.
        for (const auto& event : engine::android::DesktopAnalyticsHost::Events())
            if (event.eventId == name) out.push_back(nlohmann::json::parse(event.json));
        return out;
    }

    std::filesystem::path root;
    std::shared_ptr<base::ManualScheduler> mainQueue = std::make_shared<base::ManualScheduler>();
    std::shared_ptr<base::ManualScheduler> workers = std::make_shared<base::ManualScheduler>();
    std::shared_ptr<wrappers::testing::FakeZellUtils> utils = std::make_shared<wrappers::testing::FakeZellUtils>();
    std::shared_ptr<localdatastorage::LocalStorage> storage;
};

// A leaderboard row.
inline TournamentsResponseTournamentLeaderboardData Row(const std::string& name, std::int32_t total,
                                                        std::int64_t totalTime, bool player = false,
                                                        std::int32_t best = 0, std::int64_t bestTime = 0) {
    TournamentsResponseTournamentLeaderboardData row;
    row.U = name;
    row.P = player;
    row.Ts = total;
    row.Tt = totalTime;
    row.Ms = best;
    row.Mt = bestTime;
    return row;
}

// An open tournament from `start` to `finish` with both boards unless told otherwise.
inline TournamentsResponseTournamentData OpenTournament(const std::string& id, std::int64_t start, std::int64_t finish,
                                                        std::int32_t gamesLeft = 0, bool total = true,
                                                        bool best = true) {
    TournamentsResponseTournamentData t;
    t.Uuid = id;
    t.GamesLeft = gamesLeft;
    TournamentsResponseTournamentInfoData info;
    // The id "a1" gives the name "weekly-a1", so tournaments with different ids also differ by
    // name.
    info.Name = "weekly-" + id;
    info.StartTime = start;
    info.EndTime = finish;
    info.HasTotalScore = total;
    info.HasMaxScore = best;
    t.SetInfo(info);
    return t;
}

// Starts from the empty response and sets just the tournament, so every other part stays as
// Empty() leaves it.
inline TournamentsResponseData ResponseWith(const TournamentsResponseTournamentData& tournament) {
    TournamentsResponseData response = TournamentsResponseData::Empty();
    response.SetTournament(tournament);
    return response;
}

}  // namespace tournaments::testing
