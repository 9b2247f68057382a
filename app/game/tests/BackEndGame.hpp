#pragma once

// The set-up of the whole-game tests that play against the loopback back-end: the services a test
// installs on one server, a fresh profile folder of this process, and the game started over it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/game/tests/PlayGame.hpp"
#include "game/ModulesImplementation/DailyChallenge/DailyChallengeModuleController.hpp"
#include "game/ModulesImplementation/DailyChallenge/IDailyChallengeFacade.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/dailychallenge/Controller/DailyChallengeController.hpp"
#include "tools/devserver/AwardsService.hpp"
#include "tools/devserver/DevServer.hpp"
#include "tools/devserver/LiveopsService.hpp"
#include "tools/devserver/MapEventService.hpp"
#include "tools/devserver/QgasService.hpp"

namespace playtest {

// The running game's daily challenge module; null before it is made.
inline dailychallenge::DailyChallengeController* DailyModule() {
    std::shared_ptr<game::IDailyChallengeFacade> facade;
    if (!core::ProjectContext::TryGetInstance(facade) || !facade) return nullptr;
    auto shell = std::dynamic_pointer_cast<game::DailyChallengeModuleController>(facade->DailyChallengeController());
    return shell ? shell->Module() : nullptr;
}

class BackEndGame : public ::testing::Test {
protected:
    void TearDown() override {
        process.Stop();
        server.Stop();
        RemoveProfile(profile);
    }

    // The shipped awards catalog, for a new player or the back-end's seeded one.
    void ServeAwards(devserver::AwardsService::Players players = devserver::AwardsService::Players::New) {
        awardsService = devserver::AwardsService::WithDefaultContent({}, players);
        awardsService->Install(server);
    }
    // The served resource packages (the events' and the tournament's windows and texts).
    void ServePackages(const std::filesystem::path& content = devserver::DevServer::DefaultContentDirectory()) {
        auto packages = devserver::QgasService::FromContent(content);
        ASSERT_TRUE(packages) << packages.error().message;
        (*packages)->Install(server);
    }
    // The live events `make play` serves: the default ones, the preparation event beside them and
    // the map event.
    void ServeShippedEvents(const std::filesystem::path& content = devserver::DevServer::DefaultContentDirectory()) {
        liveops = std::make_shared<devserver::LiveopsService>(content);
        ASSERT_TRUE(devserver::ServeShippedEvents(*liveops, content));
        liveops->Install(server);
    }
    // The server takes requests with what was installed on it; the profile `name`-<pid> starts
    // empty.
    void Listen(const std::string& name) {
        const auto listening = server.Start();
        ASSERT_TRUE(listening) << listening.error().message;
        profile = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(profile);
    }

    devserver::DevServer server;
    std::shared_ptr<devserver::AwardsService> awardsService;
    std::shared_ptr<devserver::LiveopsService> liveops;
    std::filesystem::path profile;
    GameProcess process;
};

}  // namespace playtest
