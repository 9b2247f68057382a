/*
 * Runs the request queue and the network and package sub-controllers against a server on the
 * loopback, so tests exercise whole downloads. SetUp prepares an empty profile folder, the server
 * and the settings that point at it, but starts no controllers: a test calls Start itself, and
 * Restart to begin again over the files on disk. Answers come from the server's threads while the
 * controllers advance with engine frames, so tests wait through RunUntil or Frames. Package and
 * Served supply the metadata and the bytes to compare a download with.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Debug.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/testing/ScratchProfile.hpp"
#include "modules/core/Threading/EngineMainThreadDispatcher.hpp"
#include "modules/events_core/Core/Utils/PathFilesUtils.hpp"
#include "modules/events_core/Core/_SubControllers/Network/SubControllerNetwork.hpp"
#include "modules/events_core/Core/_SubControllers/Packages/SubControllerPackages.hpp"
#include "modules/events_core/tests/EventsCoreTestSupport.hpp"
#include "modules/network/QNetwork.hpp"
#include "modules/wrappers/Testing/FakeZellUtils.hpp"
#include "tools/devserver/LiveopsService.hpp"

namespace events_core::livetest {

// The loopback back-end with its CDN, the request queue, and a package sub-controller over a
// profile of this process. `Start()` runs the framework's start (registry, pending updates, CDN
// list); `Restart()` is the next app start over the same files.
class LiveDownloads : public ::testing::Test {
protected:
    using Bytes = std::vector<std::uint8_t>;

    void SetUp() override {
        profile_ = engine::testing::TestFolderPath("events-core-downloads");
        // An aborted run can leave files behind, and they would look like packages already
        // downloaded. A folder that does not exist is no error here.
        std::filesystem::remove_all(profile_);
        engine::Application::SetProfileDirectory(profile_);
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        network::QNetwork::SetIsQuit(false);
        // Log output is dropped during the test. The old sink is saved before the first assertion
        // that can end SetUp early, so TearDown has it to restore in either case.
        previousSink_ = engine::Debug::SetSink([](engine::LogType, std::string_view) {});
        ASSERT_TRUE(server.Start());
        liveops->Install(server);
        core::EngineMainThreadDispatcher::InstallStartupHook();
        engine::SceneManager::Register("Main", [] {});
        engine::SceneManager::LoadScene("Main");
        engine::Engine::Frame(1.0f / 60.0f);
        // Set before Start hands the settings to the network sub-controller, so the configuration
        // and CDN requests go to the loopback server.
        settings->_configUrlRelease = server.Url(devserver::LiveopsService::kConfigPath);
        settings->_cdnUrlRelease = server.Url(devserver::LiveopsService::kCdnPath);
        types->types = {std::make_shared<LiveEventType>("test", 199, "1.0.0", true)};
        const auto templates = devserver::LiveopsService::ReadTemplatesFile(
            devserver::DevServer::DefaultContentDirectory() / "liveops" / "test_event.json");
        // Guards the access to the first template below.
        ASSERT_EQ(templates.size(), 1u);
        // Copies the template's packages in their order, which Package() relies on. A size or
        // checksum the template leaves out becomes 0, and the update time is 1, the same as the
        // default version in Package().
        for (const auto& p : templates[0].Packages) {
            MasterConfigEventPackage package;
            package.PackageType = p.PackageType;
            package.PackageId = p.PackageId;
            package.UpdatedAtUnix = 1;
            package.SizeBytes = p.SizeBytes.value_or(0);
            package.Url = p.Url;
            package.Crc = p.Crc.value_or(0);
            testPackages.push_back(package);
        }
    }

    // Users go before what they use: packages, then the network sub-controller, then the queue,
    // and the server stops only when its clients are released. Reachability is set again because a
    // test may have taken the network down. The folder is deleted last, when nothing here works on
    // it any more.
    void TearDown() override {
        packages.reset();
        net.reset();
        queue.reset();
        server.Stop();
        engine::Engine::Reset();
        engine::Engine::SetRunning(false);
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        engine::Debug::SetSink(std::move(previousSink_));
        std::filesystem::remove_all(profile_);
    }

    // SetUp does not call this, so a test can change settings, files or the server first. The
    // queue must exist before the network sub-controller, and that one before the packages.
    void Start() {
        queue = std::make_shared<network::QNetwork>();
        net = std::make_shared<SubControllerNetwork>(types);
        net->Initialize(queue, settings, app, ab, banner);
        packages = std::make_shared<SubControllerPackages>(net);
        packages->Initialize(app, utils);
    }
    // Releases the old objects first. Calling Start alone would build each new object while its
    // predecessor was still alive, with two sets working over the same files.
    void Restart() {
        packages.reset();
        net.reset();
        queue.reset();
        Start();
    }

    // Frames until `done`. The loopback server answers on its own threads, which a loaded machine
    // slows down on the wall clock and not by frames: the wait gives up only after at least
    // `maxFrames` frames and a generous while on the wall clock.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 6000) {
        const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        // Goes on while either limit is unspent, so a small maxFrames does not shorten the wait:
        // with 10 it still lasts up to 120 seconds. The condition is tested before each frame, so
        // one that already holds costs no frame.
        for (int i = 0; i < maxFrames || std::chrono::steady_clock::now() < patience; ++i) {
            if (done()) return true;
            engine::Engine::Frame(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The last frame may have met the condition after the loop's own test, so it is asked once
        // more.
        return done();
    }
    // Frames until the CDN list has been answered.
    bool CdnAnswered() {
        // Needs Start() first, since there is no package sub-controller before it.
        return RunUntil([&] { return packages->Caching().Downloader().Cdn().IsCdnReceived(); });
    }
    // Runs exactly this many frames, whatever happens in them. 60 frames are one second of engine
    // time but may take little more than 60 ms on the clock.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Engine::Frame(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // The test event's package of a type, renamed to another id and version when asked.
    MasterConfigEventPackage Package(EventPackageType type, std::uint32_t id = 0, std::uint32_t version = 1) const {
        // Type values count from 1, so type 1 is entry 0; this holds while the template lists its
        // packages in type order without gaps. A type outside the list makes at() throw. An id of
        // 0 means "keep the template's", while the version is written in every case.
        auto package = testPackages.at(static_cast<std::size_t>(type) - 1);
        if (id != 0) package.PackageId = id;
        package.UpdatedAtUnix = version;
        return package;
    }
    // The path under which the server offers the package; Served() reads the same file from disk.
    // Both need a package with a Url.
    std::string CdnFile(const MasterConfigEventPackage& package) const { return "/cdn/" + *package.Url; }
    // A file that cannot be opened reads as empty, just like a file of no bytes.
    static Bytes ReadFile(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    Bytes Served(const MasterConfigEventPackage& package) const {
        return ReadFile(devserver::DevServer::DefaultContentDirectory() / "cdn" / *package.Url);
    }
    static std::filesystem::path Root() { return PathFilesUtils::GetRootDirectoryDownloadable(); }

    std::shared_ptr<AnalyticsEventMeta> Meta(std::uint32_t eventId = 5) const {
        return std::make_shared<AnalyticsEventMeta>(std::string("test_loopback_1"), eventId, std::string("test"),
                                                    std::string("1.0.0"));
    }

    // Built with the fixture object, before SetUp runs, and kept across Restart().
    LiveScopedAnalytics analytics;
    devserver::DevServer server;
    std::shared_ptr<devserver::LiveopsService> liveops = std::make_shared<devserver::LiveopsService>();
    std::shared_ptr<network::QNetwork> queue;
    std::shared_ptr<EventCoreSettingsNetworkAsset> settings = std::make_shared<EventCoreSettingsNetworkAsset>();
    std::shared_ptr<LiveAppController> app = std::make_shared<LiveAppController>();
    std::shared_ptr<LiveAbController> ab = std::make_shared<LiveAbController>();
    std::shared_ptr<LiveBannerType> banner = std::make_shared<LiveBannerType>();
    std::shared_ptr<LiveEventTypes> types = std::make_shared<LiveEventTypes>();
    std::shared_ptr<wrappers::testing::FakeZellUtils> utils = std::make_shared<wrappers::testing::FakeZellUtils>();
    std::shared_ptr<SubControllerNetwork> net;
    std::shared_ptr<SubControllerPackages> packages;
    std::vector<MasterConfigEventPackage> testPackages;

private:
    std::filesystem::path profile_;
    engine::Debug::Sink previousSink_;
};

}  // namespace events_core::livetest
