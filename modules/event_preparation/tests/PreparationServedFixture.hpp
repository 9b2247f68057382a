/*
 * Builds on the preparation event fixture so that a test gets its events and packages over HTTP
 * from a loopback server instead of from hand-made objects. SetUp starts the server, points the
 * release config and CDN URLs at it, loads the templates and then brings up the queue, the network
 * part and the package service, waiting until the CDN data has arrived. Core hands that package
 * service to the controller, and Downloaded joins it all: it starts the controller, feeds it what
 * the server answers and waits for the packages to be validated. Everything asynchronous moves
 * only while RunUntil steps frames and runs the main queue, so a test has to wait through it.
 */
#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "modules/core/Threading/EngineMainThreadDispatcher.hpp"
#include "modules/event_preparation/tests/PreparationEventFixture.hpp"
#include "modules/events_core/Core/Serializer/EventsCoreSerializer.hpp"
#include "modules/events_core/Core/_SubControllers/Network/SubControllerNetwork.hpp"
#include "modules/events_core/Core/_SubControllers/Packages/PackagesUtils.hpp"
#include "modules/events_core/Core/_SubControllers/Packages/SubControllerPackages.hpp"
#include "modules/network/QNetwork.hpp"
#include "modules/qvr/Writer/QvrPackageWriter.hpp"
#include "tools/devserver/LiveopsService.hpp"

namespace event_preparation::testing {

// The preparation event served by the loopback back-end: its templates from the committed content,
// the CDN, and the framework's package service over this process's profile.
class PreparationServedTest : public PreparationEventTest {
protected:
    void SetUp() override {
        PreparationEventTest::SetUp();
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        // The quit flag is static and so shared by the whole process; it is cleared before
        // StartPackages creates a queue.
        network::QNetwork::SetIsQuit(false);
        // The builders the event screens register; a test stands in for them.
        for (const char* name :
             {"event_preparation.banner", "event_preparation.widget", "event_preparation.promo_widget"})
            engine::Resources::RegisterTemplate(name, [] { return engine::GameObject::Create("view"); });
        // The server has to be running before its Url results are stored in the settings below. A
        // failed assertion here leaves SetUp at once, and gtest then skips the test body but still
        // runs TearDown.
        ASSERT_TRUE(server.Start());
        liveops->Install(server);
        core::EngineMainThreadDispatcher::InstallStartupHook();
        settings->_configUrlRelease = server.Url(devserver::LiveopsService::kConfigPath);
        settings->_cdnUrlRelease = server.Url(devserver::LiveopsService::kCdnPath);
        types->types = {std::make_shared<events_core::livetest::LiveEventType>("holiday", 101, "2.2.0", true)};
        UseTemplates("events.json");
        // Comes last because it waits for the CDN answer, which needs the URLs, the event type and
        // the templates set above.
        StartPackages();
    }
    void TearDown() override {
        // Users go before what they use: the controller got the package service through Core, the
        // package service was built on the network part, and that was initialized with the queue.
        // The server stops only after its clients are released.
        controller.reset();
        packages.reset();
        net.reset();
        queue.reset();
        server.Stop();
        PreparationEventTest::TearDown();
    }
    const char* Name() const override { return "served"; }

    void UseTemplates(const std::string& file) {
        liveops->SetTemplates(devserver::LiveopsService::ReadTemplatesFile(
            devserver::DevServer::DefaultContentDirectory() / "liveops" / "preparation" / file));
        // The server answers by the test's clock and not by the wall clock, so the served events
        // start and finish relative to NowSec. The time is taken once, at this call.
        liveops->PinClock(NowSec());
    }
    void StartPackages() {
        queue = std::make_shared<network::QNetwork>();
        net = std::make_shared<events_core::SubControllerNetwork>(types);
        net->Initialize(queue, settings, app, ab, banner);
        packages = std::make_shared<events_core::SubControllerPackages>(net);
        packages->Initialize(app, utils);
        // The assertion leaves only this method, not its caller; as the last step of SetUp that is
        // enough for gtest to skip the test.
        ASSERT_TRUE(RunUntil([&] { return packages->Caching().Downloader().Cdn().IsCdnReceived(); }));
    }
    // Bundles new start conditions, client and awards with the one shared package service, so it
    // must be called after StartPackages has filled packages.
    events_core::EventInitializationData Core() {
        events_core::EventInitializationData core;
        core.StartConditions = std::make_shared<events_core::SubControllerStartConditions>();
        core.StartConditions->Initialize(app, nullptr, segments);
        core.Client = std::make_shared<events_core::SubControllerClient>();
        core.Client->Initialize(segments);
        core.Awards = std::make_shared<events_core::SubControllerAwards>();
        core.Packages = packages;
        return core;
    }
    // The events the server answers now.
    std::vector<events_core::MasterConfigEvent> Served() {
        const std::string body = liveops->MasterConfigBody(NowSec());
        // The body goes through the framework's own deserializer, so a test sees the events as a
        // client would read them. An answer without content becomes an empty list here.
        const auto answer = events_core::MasterConfigGeneratedContainer::DeserializeContainer(
            std::vector<std::uint8_t>(body.begin(), body.end()));
        return answer.Content.value_or(std::vector<events_core::MasterConfigEvent>{});
    }
    // Frames until `done`. Downloads run on the loopback server's and the workers' threads, which
    // a loaded machine slows down on the wall clock and not by frames: the wait gives up only after
    // at least `maxFrames` frames and a generous while on the wall clock.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 6000) {
        const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        // The loop goes on while either limit is still open, so both must run out before it gives
        // up. With a sleep of 1 ms a frame, 6000 frames may take only some 6 seconds, and the 120
        // seconds then decide.
        for (int i = 0; i < maxFrames || std::chrono::steady_clock::now() < patience; ++i) {
            if (done()) return true;
            engine::Engine::Frame(1.0f / 60.0f);
            mainQueue->RunPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Checks once more, because the last frame may have finished the work.
        return done();
    }
    // Starts the controller over the served list and waits for the three packages.
    PreparationEvent* Downloaded() {
        Start(Core());
        const auto served = Served();
        // ASSERT cannot be used in a method that returns a value, so an empty list is recorded as
        // a failure and reported to the caller as null.
        EXPECT_EQ(served.size(), 1u);
        if (served.empty()) return nullptr;
        SetEvents(served);
        const std::uint32_t id = served[0].Meta.EventId;
        EXPECT_TRUE(RunUntil([&] {
            // The event is looked up again on each pass, and a missing one counts as not ready
            // yet. After a timeout the failure is recorded and the event is still returned, even
            // if its levels were never validated.
            PreparationEvent* ev = Event(id);
            return ev && ev->Packages().IsLevelsValidated();
        }));
        return Event(id);
    }
    // Puts `bytes` in place of the cached file of a package.
    static void Overwrite(const events_core::MasterConfigEventPackage& package,
                          const std::vector<std::uint8_t>& bytes) {
        // Truncating drops the old contents, so a shorter replacement leaves no tail of the old
        // file. The stream closes on return, which makes the bytes visible to the next reader.
        std::ofstream out(events_core::PackagesUtils::GetPackagePathSaveFull(package.PackageType, package.PackageId),
                          std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static std::vector<std::uint8_t> Package(std::vector<qvr::QvrPackageWriter::Resource> resources) {
        auto written = qvr::QvrPackageWriter::Write(resources, true);
        // A failed write gives an empty vector and not a test failure, so a caller that needs real
        // bytes should check for that.
        return written ? *written : std::vector<std::uint8_t>{};
    }
    std::vector<std::string> Handled() const {
        std::vector<std::string> messages;
        // An exception event without a message still adds an empty string, so the size of the
        // result equals the number of events sent.
        for (const auto& sent : analytics.capture->Named("game_handled_exception"))
            messages.push_back(sent.params.value("message", std::string()));
        return messages;
    }

    devserver::DevServer server;
    std::shared_ptr<devserver::LiveopsService> liveops = std::make_shared<devserver::LiveopsService>();
    std::shared_ptr<network::QNetwork> queue;
    std::shared_ptr<events_core::EventCoreSettingsNetworkAsset> settings =
        std::make_shared<events_core::EventCoreSettingsNetworkAsset>();
    std::shared_ptr<events_core::livetest::LiveAbController> ab =
        std::make_shared<events_core::livetest::LiveAbController>();
    std::shared_ptr<events_core::livetest::LiveBannerType> banner =
        std::make_shared<events_core::livetest::LiveBannerType>();
    std::shared_ptr<events_core::livetest::LiveEventTypes> types =
        std::make_shared<events_core::livetest::LiveEventTypes>();
    std::shared_ptr<wrappers::testing::FakeZellUtils> utils = std::make_shared<wrappers::testing::FakeZellUtils>();
    std::shared_ptr<events_core::SubControllerNetwork> net;
    std::shared_ptr<events_core::SubControllerPackages> packages;
};

}  // namespace event_preparation::testing
