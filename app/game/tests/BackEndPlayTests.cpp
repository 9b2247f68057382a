// The game against the loopback back-end as `make play` serves it: every service the game speaks
// to is mapped under --server and answers from the same server, nothing is asked of another host,
// and a brand-new player owns nothing the back-end made up for the tests.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/game/tests/BackEndGame.hpp"
#include "engine/android/DesktopAnalyticsHost.hpp"
#include "game/ModulesImplementation/Awards/AwardsModuleTypes.hpp"
#include "modules/awards/Manager/AwardsManager.hpp"
#include "modules/awards/UI/Rows/AwardCells.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "tools/devserver/AwardsService.hpp"
#include "tools/devserver/DailyChallengeService.hpp"
#include "tools/devserver/DevServer.hpp"
#include "tools/devserver/LiveopsService.hpp"
#include "tools/devserver/MapEventService.hpp"
#include "tools/devserver/QgasService.hpp"
#include "tools/devserver/TournamentsService.hpp"

namespace {

class BackEndPlay : public playtest::BackEndGame {
protected:
    void SetUp() override {
        // The services `make play` starts beside the game, with their shipped content.
        ServeAwards();
        tournaments = std::make_shared<devserver::TournamentsService>();
        tournaments->Install(server);
        daily = std::make_shared<devserver::DailyChallengeService>();
        daily->Install(server);
        ASSERT_NO_FATAL_FAILURE(ServePackages());
        ASSERT_NO_FATAL_FAILURE(ServeShippedEvents());
        ASSERT_NO_FATAL_FAILURE(Listen("game-back-end"));
        ASSERT_TRUE(process.Start(profile, server.BaseUrl()));
    }

    bool Asked(const std::string& prefix) const {
        for (const auto& request : server.Requests())
            if (request.path.starts_with(prefix)) return true;
        return false;
    }
    static std::vector<nlohmann::json> Sent(const std::string& id) {
        std::vector<nlohmann::json> sent;
        for (const auto& event : engine::android::DesktopAnalyticsHost::Events())
            if (event.eventId == id && !event.json.empty())
                sent.push_back(nlohmann::json::parse(event.json, nullptr, false));
        return sent;
    }

    std::shared_ptr<devserver::TournamentsService> tournaments;
    std::shared_ptr<devserver::DailyChallengeService> daily;
};

TEST_F(BackEndPlay, EveryServiceSpeaksToTheGivenBackEndAndANewPlayerOwnsNoCups) {
    ASSERT_TRUE(playtest::Wait(playtest::MenuOnTop)) << playtest::TopId();

    // The daily challenge's month list comes from the back-end, not from another host.
    ASSERT_TRUE(playtest::Wait([] {
        for (const auto& finish : Sent("dc_download_catalog_finish"))
            if (finish.value("success", 0) == 1) return true;
        return false;
    })) << "no month list from the back-end";
    for (const auto& finish : Sent("dc_download_catalog_finish"))
        EXPECT_EQ(finish.value("success", 0), 1) << finish.dump();

    // Each service's requests reach this server.
    const std::vector<std::string> services = {devserver::DailyChallengeService::kContentPath,
                                               devserver::LiveopsService::kConfigPath,
                                               devserver::AwardsService::kProfilePath,
                                               devserver::AwardsService::kCatalogPath,
                                               "/tournaments/",
                                               "/qgas/",
                                               "/cdn/"};
    for (const std::string& prefix : services)
        EXPECT_TRUE(playtest::Wait([&] { return Asked(prefix); })) << "nothing asked of " << prefix;

    // Nothing names another host: every address a report carries is the back-end's.
    const std::regex address(R"(https?://[^\s"\\]+)");
    for (const auto& event : engine::android::DesktopAnalyticsHost::Events()) {
        EXPECT_EQ(event.json.find(".quorvanta.example"), std::string::npos) << event.eventId << " " << event.json;
        for (std::sregex_iterator it(event.json.begin(), event.json.end(), address), end; it != end; ++it)
            EXPECT_TRUE(it->str().starts_with(server.BaseUrl())) << event.eventId << " " << it->str();
    }

    // A new player's awards: the cups of the catalog, none of them won.
    std::shared_ptr<game::AwardsManager> awards;
    ASSERT_TRUE(core::ProjectContext::TryGetInstance(awards) && awards && awards->Module());
    ASSERT_TRUE(playtest::Wait([&] { return awards->Module()->DataActualized(); }));
    playtest::Step(60);
    std::size_t cups = 0;
    for (const auto* cup : awards->Module()->GetChallengesAwards()) {
        ++cups;
        EXPECT_FALSE(awards::ChallengeCellView::IsCompleted(*cup))
            << cup->AwardId() << ": " << cup->CurrentValue << " of " << cup->RequiredValue;
    }
    EXPECT_GT(cups, 0u) << "the catalog's cups are listed";
}

}  // namespace
