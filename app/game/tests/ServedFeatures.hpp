#pragma once

// Every feature's service as `make play` serves them, for the whole-game tests that meet all the
// features at once: the awards, the daily challenge, the weekly tournament an hour and a half into
// its week, the asset packages and the shipped live events.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>

#include "tools/devserver/AwardsService.hpp"
#include "tools/devserver/DailyChallengeService.hpp"
#include "tools/devserver/DevServer.hpp"
#include "tools/devserver/LiveopsService.hpp"
#include "tools/devserver/MapEventService.hpp"
#include "tools/devserver/QgasService.hpp"
#include "tools/devserver/TournamentsService.hpp"

namespace playtest {

// The tournaments service's clock stands an hour and a half into this week's tournament: the
// rivals' scores stay put, the calibrated player ties the keen ones and one more win puts the
// player on top.
inline std::int64_t PinnedTournamentNow() {
    const auto real =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    return devserver::TournamentsService::WeekStart(real) + 5400;
}

inline std::shared_ptr<devserver::TournamentsService> PinnedTournaments() {
    const std::int64_t now = PinnedTournamentNow();
    return std::make_shared<devserver::TournamentsService>([now] { return now; });
}

struct ServedFeatures {
    std::shared_ptr<devserver::AwardsService> awards;
    std::shared_ptr<devserver::DailyChallengeService> daily = std::make_shared<devserver::DailyChallengeService>();
    std::shared_ptr<devserver::TournamentsService> tournaments;
    std::shared_ptr<devserver::LiveopsService> liveops;

    // All of them on `server`, before it starts.
    ::testing::AssertionResult Install(devserver::DevServer& server) {
        awards = devserver::AwardsService::WithDefaultContent();
        awards->Install(server);
        daily->Install(server);
        tournaments = PinnedTournaments();
        tournaments->Install(server);
        const auto content = devserver::DevServer::DefaultContentDirectory();
        auto packages = devserver::QgasService::FromContent(content);
        if (!packages) return ::testing::AssertionFailure() << packages.error().message;
        (*packages)->Install(server);
        liveops = std::make_shared<devserver::LiveopsService>(content);
        if (!devserver::ServeShippedEvents(*liveops, content))
            return ::testing::AssertionFailure() << "the shipped events are not served";
        liveops->Install(server);
        return ::testing::AssertionSuccess();
    }
};

}  // namespace playtest
