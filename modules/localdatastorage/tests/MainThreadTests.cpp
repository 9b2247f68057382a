/*
 * Checks that work handed over from other threads waits for the engine's next frame. One test
 * posts to the scheduler directly; the other makes a storage with default settings and watches its
 * read report arrive. In both, nothing may show before Step() and everything must show after it.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/testing/ScratchProfile.hpp"
#include "modules/core/Threading/MainThreadTaskScheduler.hpp"
#include "modules/core/tests/ScreenUtilsTestFixture.hpp"
#include "modules/localdatastorage/tests/StorageTestSupport.hpp"

namespace localdatastorage::testing {
namespace {

using MainThread = core::testing::EngineFixture;

TEST_F(MainThread, TheSchedulerRunsWorkInTheNextFrameOnTheMainThread) {
    LoadFirstScene();
    const auto mainThread = std::this_thread::get_id();
    std::vector<int> ran;
    bool onMain = true;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i)
            core::MainThreadTaskScheduler::Instance()->Post([&, i] {
                ran.push_back(i);
                onMain = onMain && std::this_thread::get_id() == mainThread;
            });
    });
    // The join comes before the frame, so all three items are queued and none can race with the
    // checks.
    worker.join();
    EXPECT_TRUE(ran.empty());
    Step();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(onMain);
}

TEST_F(MainThread, AStorageMadeWithDefaultsSendsItsReportsFromTheMainThread) {
    LoadFirstScene();
    wrappers::QuorvantaAnalytics::OnBeforeSplashScreen();
    engine::android::DesktopAnalyticsHost::Clear();
    const auto folder = engine::testing::TestFolderPath("lds-main");
    std::filesystem::remove_all(folder);
    LocalStorageEnvironment environment;
    environment.persistentDataPath = folder.string();
    LocalStorage storage(LocalStorageConfig(), std::make_shared<FixedZellUtils>(), environment);
    // The result is ready without a frame; only the report waits for one.
    auto task = storage.GetIO()->ReadAsync((folder / "rec").string());
    EXPECT_EQ(task.Result().FailureReason(), ReadFailureReason::FileNotFound);
    EXPECT_TRUE(engine::android::DesktopAnalyticsHost::Events().empty());
    Step();
    const auto events = engine::android::DesktopAnalyticsHost::Events();
    ASSERT_EQ(events.size(), 1u);
    // The source is given relative to the persistent folder. The record lies directly in it, hence
    // plain rec.
    EXPECT_EQ(
        events[0].json,
        R"({"module":"local_data_storage","version":"1.2.0","source":"rec","reason":"read_failure","message":"failure: FileNotFound | backups: 0 | "})");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace localdatastorage::testing
