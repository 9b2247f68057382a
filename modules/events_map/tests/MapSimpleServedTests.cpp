// The map event as the loopback back-end serves it: the configuration answer dated by the server,
// its four packages downloaded from the server's CDN into the package cache, checked by the
// event's validators and registered; and a levels package whose balance breaks the rules.
#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "modules/core/Threading/EngineMainThreadDispatcher.hpp"
#include "modules/events_core/Core/Extensions/DateTimeExt.hpp"
#include "modules/events_core/Core/Serializer/EventsCoreSerializer.hpp"
#include "modules/events_core/Core/_SubControllers/Network/SubControllerNetwork.hpp"
#include "modules/events_map/MapSimple/Packages/MapSimpleEventPackages.hpp"
#include "modules/events_map/tests/MapSimpleTestFixture.hpp"
#include "modules/network/QNetwork.hpp"
#include "tools/devserver/LiveopsService.hpp"

namespace events_map::maptest {
namespace {

class MapServedBase : public MapEventFixture {
protected:
    void SetUp() override {
        MapEventFixture::SetUp();
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        network::QNetwork::SetIsQuit(false);
        // The banner view the map screens will register; a test stands in for it.
        engine::Resources::RegisterTemplate("events_map.banner",
                                            [] { return engine::GameObject::Create("map banner"); });
        ASSERT_TRUE(server.Start());
        liveops->Install(server);
        core::EngineMainThreadDispatcher::InstallStartupHook();
        settings->_configUrlRelease = server.Url(devserver::LiveopsService::kConfigPath);
        settings->_cdnUrlRelease = server.Url(devserver::LiveopsService::kCdnPath);
        types->types = {std::make_shared<events_core::livetest::LiveEventType>(
            MapSimpleController::EventTypeNameConst, MapSimpleController::EventTypeIdConst,
            MapSimpleController::VersionConst, true)};
        queue = std::make_shared<network::QNetwork>();
        net = std::make_shared<events_core::SubControllerNetwork>(types);
        net->Initialize(queue, settings, app, ab, bannerType);
        packages = std::make_shared<events_core::SubControllerPackages>(net);
        packages->Initialize(app, utils);
        ASSERT_TRUE(RunUntil([&] { return packages->Caching().Downloader().Cdn().IsCdnReceived(); }));
        Restart();
    }
    void TearDown() override {
        Flush();
        controller.reset();
        packages.reset();
        net.reset();
        queue.reset();
        server.Stop();
        MapEventFixture::TearDown();
    }

    // The map events the server answers now for the templates of `file`.
    std::vector<events_core::MasterConfigEvent> Served(const std::string& file) {
        liveops->SetTemplates(devserver::LiveopsService::ReadTemplatesFile(
            devserver::DevServer::DefaultContentDirectory() / "liveops" / "map_event" / file));
        const std::uint32_t now = events_core::DateTimeExt::ToUnixTimestamp(QTime::Now());
        liveops->PinClock(now);
        const std::string body = liveops->MasterConfigBody(now);
        const auto answer = events_core::MasterConfigGeneratedContainer::DeserializeContainer(
            std::vector<std::uint8_t>(body.begin(), body.end()));
        return answer.Content.value_or(std::vector<events_core::MasterConfigEvent>{});
    }
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 6000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engine::Engine::Frame(1.0f / 60.0f);
            mainQueue->RunPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    void RunFrames(int frames) {
        RunUntil([] { return false; }, frames);
    }
    std::vector<std::string> ValidationErrors() const {
        std::vector<std::string> messages;
        for (const auto& sent : analytics.capture->Named("lo_validation_error"))
            messages.push_back(sent.params.value("message", std::string()));
        return messages;
    }
    std::size_t DownloadsOf(const std::string& url) const { return server.RequestsTo("/cdn/" + url).size(); }

    devserver::DevServer server;
    std::shared_ptr<devserver::LiveopsService> liveops = std::make_shared<devserver::LiveopsService>();
    std::shared_ptr<network::QNetwork> queue;
    std::shared_ptr<events_core::EventCoreSettingsNetworkAsset> settings =
        std::make_shared<events_core::EventCoreSettingsNetworkAsset>();
    std::shared_ptr<events_core::livetest::LiveAbController> ab =
        std::make_shared<events_core::livetest::LiveAbController>();
    std::shared_ptr<events_core::livetest::LiveBannerType> bannerType =
        std::make_shared<events_core::livetest::LiveBannerType>();
    std::shared_ptr<events_core::livetest::LiveEventTypes> types =
        std::make_shared<events_core::livetest::LiveEventTypes>();
    std::shared_ptr<wrappers::testing::FakeZellUtils> utils = std::make_shared<wrappers::testing::FakeZellUtils>();
    std::shared_ptr<events_core::SubControllerNetwork> net;
};

class MapServed : public MapServedBase {};

TEST_F(MapServed, TheServedEventDownloadsChecksAndRegistersItsFourPackagesThenOpensFullUiOnce) {
    const auto served = Served("events.json");
    ASSERT_EQ(served.size(), 1u);
    const auto& config = served[0];
    EXPECT_EQ(config.Meta.EventType, 108u);
    ASSERT_TRUE(config.Packages && config.Packages->size() == 4u);
    ASSERT_TRUE(config.Meta.StartConditions && config.Meta.StartConditions->count(1));
    const std::uint32_t start = config.Meta.StartConditions->at(1);
    const std::uint32_t id = config.Meta.EventId;
    EXPECT_LE(start, Unix(kStart)) << "running now";
    EXPECT_GT(start + config.Meta.DurationSec, Unix(kStart));

    controller->SetEvents(served);
    auto ev = Event(id);
    ASSERT_NE(ev, nullptr);
    int fullUi = 0;
    base::ScopedConnection onFull = ev->CanShowFullUi.Connect([&] { ++fullUi; });
    ASSERT_TRUE(RunUntil([&] { return ev->PackagesRegistrar().IsAllRegistered(); }));
    RunFrames(30);

    EXPECT_EQ(ValidationErrors(), std::vector<std::string>{});
    EXPECT_EQ(ev->GeneralState(), MapSimpleGeneralState::Active);
    EXPECT_EQ(analytics.capture->Named("lo_start").size(), 1u);
    ASSERT_FALSE(States().empty());
    EXPECT_EQ(States().back(), "active");
    EXPECT_EQ(fullUi, 1);
    EXPECT_TRUE(ev->IsCanShowFullUi());
    ASSERT_FALSE(banner->shows.empty());
    EXPECT_EQ(banner->shows[0].EventId, id);
    EXPECT_EQ(banner->shows[0].StartDate, start);
    ASSERT_NE(ev->Banner(), nullptr) << "the banner view read from the banner package";
    ASSERT_TRUE(ev->Bundle().has_value());
    EXPECT_EQ(ev->Bundle()->ScreenSettingsPath, "MapScreenSettings.asset");
    EXPECT_EQ(ev->Bundle()->FinishContentWinPath, "MapFinishWin.prefab");

    // The universal balance: three stages, trophies of the catalog at each stage's end.
    EXPECT_EQ(ev->MetaData().Segment, 0u);
    EXPECT_EQ(ev->Progress().LevelsTotal(), 15u);
    EXPECT_EQ(ev->Progress().LevelsByStages(), (std::vector<std::uint32_t>{4, 5, 6}));
    EXPECT_EQ(ev->EventAwardsController().GetAwardId(1), 2009u);
    EXPECT_EQ(ev->EventAwardsController().GetAwardId(3), 2011u);
    // Every level the balance names is a file of the levels package, where the game reads it.
    const auto& levelsPackage = config.Packages->back();
    for (const auto& stage : *ev->Progress().Balance()->Stages)
        for (const auto& level : *stage.Levels) {
            const auto bytes = packages->GetQvrResourceBytes(events_core::EventPackageType::Levels,
                                                             levelsPackage.PackageId, level.LevelId.value_or(""));
            EXPECT_TRUE(bytes && !bytes->empty()) << level.LevelId.value_or("(no id)");
        }
    for (const auto& package : *config.Packages)
        EXPECT_EQ(DownloadsOf(package.Url.value_or("")), 1u) << package.Url.value_or("");
}

TEST_F(MapServed, ABalanceBreakingTheRulesFailsItsCheckWithItsReportAndWaitsForTheNextSession) {
    const auto served = Served("events_bad_balance.json");
    ASSERT_EQ(served.size(), 1u);
    const std::uint32_t id = served[0].Meta.EventId;
    controller->SetEvents(served);
    auto ev = Event(id);
    ASSERT_NE(ev, nullptr);
    int fullUi = 0;
    base::ScopedConnection onFull = ev->CanShowFullUi.Connect([&] { ++fullUi; });
    ASSERT_TRUE(RunUntil([&] { return !ValidationErrors().empty(); }));
    ASSERT_TRUE(RunUntil([&] {
        auto& registrar = ev->PackagesRegistrar();
        return registrar.IsRegisteredBanner() && registrar.IsRegisteredResources() &&
               registrar.IsRegisteredLocalization();
    }));
    RunFrames(60);

    EXPECT_EQ(
        ValidationErrors(),
        std::vector<std::string>{"path: map_simple_balance. error: award[0]-level-is-zero,award[0]-wrong-position"});
    const auto sent = analytics.capture->Named("lo_validation_error");
    ASSERT_EQ(sent.size(), 1u);
    const auto& levelsPackage = served[0].Packages->back();
    EXPECT_EQ(sent[0].params.value("object", std::string()), "package_4_" + std::to_string(levelsPackage.PackageId));
    EXPECT_EQ(sent[0].params.value("lo_type", std::string()), "map");
    EXPECT_FALSE(ev->PackagesRegistrar().IsRegisteredLevels());
    EXPECT_FALSE(ev->IsCanShowFullUi());
    EXPECT_EQ(fullUi, 0);
    EXPECT_EQ(analytics.capture->Named("lo_start").size(), 1u) << "the banner still launches the event";
    EXPECT_EQ(DownloadsOf(levelsPackage.Url.value_or("")), 1u) << "downloaded again only at the next session";
}

// The served levels package holds the universal balance and segment 3's own one.
struct SegmentCase {
    int gameSegment;
    std::uint8_t stored;
    std::uint32_t firstDifficulty;
    std::vector<std::string> errors;
};

class MapServedSegments : public MapServedBase, public ::testing::WithParamInterface<SegmentCase> {};

TEST_P(MapServedSegments, TheLevelsPackagePicksTheSegmentsBalanceOrTheUniversalOne) {
    const SegmentCase& c = GetParam();
    levels->segment = c.gameSegment;
    const auto served = Served("events.json");
    ASSERT_EQ(served.size(), 1u);
    controller->SetEvents(served);
    auto ev = Event(served[0].Meta.EventId);
    ASSERT_NE(ev, nullptr);
    ASSERT_TRUE(RunUntil([&] { return ev->PackagesRegistrar().IsAllRegistered(); }));
    EXPECT_EQ(ValidationErrors(), c.errors);
    EXPECT_EQ(ev->MetaData().Segment, c.stored);
    const auto* balance = ev->Progress().Balance();
    ASSERT_NE(balance, nullptr);
    ASSERT_TRUE(balance->Stages && !balance->Stages->empty() && (*balance->Stages)[0].Levels);
    EXPECT_EQ((*(*balance->Stages)[0].Levels)[0].Difficulty, c.firstDifficulty);
    EXPECT_FALSE(balance->Meta.IsUniversal) << "the levels come from the event's own package";
    EXPECT_EQ(ev->Progress().GetPlayRequest().LevelMode, events_core::EventLevelMode::Self);
}

INSTANTIATE_TEST_SUITE_P(Served, MapServedSegments,
                         ::testing::Values(SegmentCase{0, 0, 1, {}}, SegmentCase{3, 3, 2, {}},
                                           SegmentCase{5, 0, 1, {"balance bytes are null. path: map_simple_balance_5"}},
                                           SegmentCase{300, 0, 1, {}}));

}  // namespace
}  // namespace events_map::maptest
