/*
 * Runs map event tests against a local HTTP server, so configuration and packages pass through the
 * network and package controllers. SetUp starts the server, points the settings at it, builds
 * queue, network and package controllers in that order, and waits for the CDN before calling
 * Restart. Tests then choose templates with Served, drive time with RunUntil or RunFrames, and
 * inspect validation errors or request counts. Engine frames, main-thread work and real time must
 * advance together, which RunUntil takes care of.
 */
#pragma once

// The map event type fed by the loopback back-end: its configuration answer dated by the server
// and its packages downloaded from the server's CDN into the package cache.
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

class MapServedBase : public MapEventFixture {
protected:
    void SetUp() override {
        MapEventFixture::SetUp();
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        // The quit flag is static and outlives a single test, so it is cleared before the queue is
        // created.
        network::QNetwork::SetIsQuit(false);
        // The banner view the map screens will register; a test stands in for it.
        engine::Resources::RegisterTemplate("events_map.banner",
                                            [] { return engine::GameObject::Create("map banner"); });
        ASSERT_TRUE(server.Start());
        liveops->Install(server);
        core::EngineMainThreadDispatcher::InstallStartupHook();
        // Both addresses must be in the settings before the network controller is initialized with
        // them below.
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
        // Test bodies start with the CDN already received. A timeout here is fatal, so GoogleTest
        // skips the body but still calls TearDown.
        ASSERT_TRUE(RunUntil([&] { return packages->Caching().Downloader().Cdn().IsCdnReceived(); }));
        Restart();
    }
    // Users go before what they use: controller, packages, network, queue, and then the server
    // they talk to. The base fixture is torn down last.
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
        // The clock is pinned to the same second the body is built for, so the event dates agree
        // with the test's own time.
        liveops->PinClock(now);
        const std::string body = liveops->MasterConfigBody(now);
        const auto answer = events_core::MasterConfigGeneratedContainer::DeserializeContainer(
            std::vector<std::uint8_t>(body.begin(), body.end()));
        // An answer without content becomes an empty list.
        return answer.Content.value_or(std::vector<events_core::MasterConfigEvent>{});
    }
    // The condition is tested before each frame and once more after the last, so one that already
    // holds costs no frame. The default limit is 6000 / 60 = 100 seconds of engine time.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 6000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engine::Engine::Frame(1.0f / 60.0f);
            mainQueue->RunPending();
            // Loopback transfers need real time, which simulated frames alone do not give them.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    void RunFrames(int frames) {
        // A condition that never holds makes RunUntil use up exactly the given number of frames.
        RunUntil([] { return false; }, frames);
    }
    std::vector<std::string> ValidationErrors() const {
        std::vector<std::string> messages;
        // An event without a message still adds an empty string, so the list's size equals the
        // number of errors sent.
        for (const auto& sent : analytics.capture->Named("lo_validation_error"))
            messages.push_back(sent.params.value("message", std::string()));
        return messages;
    }
    // Counts requests that reached the server, so a package taken from the cache adds nothing.
    std::size_t DownloadsOf(const std::string& url) const { return server.RequestsTo("/cdn/" + url).size(); }

    // Declared first among these members, so it is destroyed after them.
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

}  // namespace events_map::maptest
