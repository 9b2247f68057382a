/*
 * Checks the queue that carries actions from other threads to the engine's main thread. A test
 * queues lambdas through the static enqueue call, from its own thread or from a worker, then steps
 * frames by hand and compares the order in which the lambdas left their mark. Queued actions wait
 * for a step, so a test can assert the exact frame in which one runs. Apart from the first test,
 * the first scene is loaded before queueing starts, because the dispatcher object that drains the
 * queue comes into being with that load.
 */
#include "modules/core/Threading/EngineMainThreadDispatcher.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "modules/core/tests/ScreenUtilsTestFixture.hpp"

namespace core {
namespace {

using DispatcherTest = testing::EngineFixture;

TEST_F(DispatcherTest, ActionsQueuedBeforeTheDispatcherExistsRunInTheFirstFrameAfterIt) {
    std::vector<std::string> ran;
    // Joining this worker before the main thread queues fixes the order checked below. The worker
    // merely queues and does not touch ran, so the vector needs no lock.
    std::thread worker([&] { EngineMainThreadDispatcher::EnqueueStatic([&] { ran.push_back("from worker"); }); });
    worker.join();
    EngineMainThreadDispatcher::EnqueueStatic([&] { ran.push_back("from main"); });

    Step(2);  // no scene loaded yet: no dispatcher
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(engine::GameObject::Find("EngineMainThreadDispatcher"), nullptr);

    LoadFirstScene();  // the dispatcher is created at the end of this frame
    EXPECT_TRUE(ran.empty());
    ASSERT_NE(engine::GameObject::Find("EngineMainThreadDispatcher"), nullptr);

    Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"from worker", "from main"}));

    // It is kept across scene loads and goes on draining.
    engine::SceneManager::Register("Other", [] {});
    engine::SceneManager::LoadScene("Other");
    Step();
    EngineMainThreadDispatcher::EnqueueStatic([&] { ran.push_back("after load"); });
    Step();
    EXPECT_EQ(ran.back(), "after load");
    EXPECT_NE(engine::GameObject::Find("EngineMainThreadDispatcher"), nullptr);
}

TEST_F(DispatcherTest, WorkerActionsRunOnTheMainThreadInTheirThreadsOrder) {
    LoadFirstScene();
    constexpr int kThreads = 4;
    constexpr int kActions = 300;
    const std::thread::id mainThread = std::this_thread::get_id();
    struct Run {
        int thread;
        int index;
        bool onMainThread;
    };
    std::vector<Run> runs;  // only touched by the actions, on the main thread
    // Raised by the workers while the main thread polls it, hence atomic.
    std::atomic<int> finishedWorkers = 0;

    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([&, t] {
            // The action captures t and i by value because it runs later, when this loop has moved
            // on or the worker has ended.
            for (int i = 0; i < kActions; ++i)
                EngineMainThreadDispatcher::EnqueueStatic([&runs, &mainThread, t, i] {
                    runs.push_back({t, i, std::this_thread::get_id() == mainThread});
                });
            // Counted after the worker's last enqueue. Once the main thread reads 4, all 4 * 300 =
            // 1200 actions have been queued, and the Step after the joins drains what is left.
            ++finishedWorkers;
        });
    }
    // Frames run while the workers queue, so drains and queueing overlap.
    while (finishedWorkers < kThreads) Step();
    for (auto& worker : workers) worker.join();
    Step();

    ASSERT_EQ(runs.size(), static_cast<std::size_t>(kThreads * kActions));
    // Holds the index expected next from each worker. Order is checked per worker, since the
    // interleaving between workers is free. If a worker's index 1 were skipped, 2 would fail
    // against 1 and the entry would become 3, so one gap does not fail every later index as well.
    std::vector<int> next(kThreads, 0);
    for (const Run& run : runs) {
        EXPECT_TRUE(run.onMainThread);
        EXPECT_EQ(run.index, next[run.thread]) << "thread " << run.thread << " out of order";
        next[run.thread] = run.index + 1;
    }
}

TEST_F(DispatcherTest, AnActionQueuedByARunningActionRunsInTheSameFrameAfterTheEarlierOnes) {
    LoadFirstScene();
    std::vector<std::string> ran;
    EngineMainThreadDispatcher::EnqueueStatic([&] {
        ran.push_back("first");
        EngineMainThreadDispatcher::EnqueueStatic([&] { ran.push_back("queued by first"); });
    });
    // A null action must not end the drain either: "second", queued after it, is still expected in
    // the same frame.
    EngineMainThreadDispatcher::EnqueueStatic(nullptr);  // ignored
    EngineMainThreadDispatcher::EnqueueStatic([&] { ran.push_back("second"); });

    Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "queued by first"}));
}

TEST_F(DispatcherTest, AWorkerQueueingDuringADrainIsNotBlockedAndItsActionRunsNextFrame) {
    LoadFirstScene();
    std::vector<std::string> ran;
    EngineMainThreadDispatcher::EnqueueStatic([&] {
        ran.push_back("first");
        // Waiting for the worker inside the drain would hang if queueing had to wait for it.
        std::thread worker([&] { EngineMainThreadDispatcher::EnqueueStatic([&] { ran.push_back("worker"); }); });
        worker.join();
        // Queued later than the worker's action yet expected a frame earlier. What the draining
        // thread adds joins the drain under way, while an action from another thread waits for the
        // next one.
        EngineMainThreadDispatcher::EnqueueStatic([&] { ran.push_back("queued by first"); });
    });
    EngineMainThreadDispatcher::EnqueueStatic([&] { ran.push_back("second"); });

    Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "queued by first"}));
    Step();
    EXPECT_EQ(ran.back(), "worker");
    EXPECT_EQ(ran.size(), 4u);
}

TEST_F(DispatcherTest, AnActionThatRaisesEndsTheDrainAndTheRestRunNextFrame) {
    LoadFirstScene();
    std::vector<std::string> ran;
    EngineMainThreadDispatcher::EnqueueStatic([&] { ran.push_back("a"); });
    EngineMainThreadDispatcher::EnqueueStatic([&] {
        ran.push_back("b");
        throw std::runtime_error("action failed");
    });
    EngineMainThreadDispatcher::EnqueueStatic([&] { ran.push_back("c"); });

    Step();
    // The raising action has left the queue although it failed, so the next frame goes on with "c"
    // and does not run "b" again.
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(Logged("action failed"));

    // Queueing still works after the failure (the lock was released).
    std::thread worker([&] { EngineMainThreadDispatcher::EnqueueStatic([&] { ran.push_back("d"); }); });
    worker.join();
    Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST_F(DispatcherTest, ADispatcherPlacedOnAnotherObjectDestroysThatObject) {
    LoadFirstScene();
    engine::GameObject* stray = engine::GameObject::Create("Stray");
    stray->AddComponent<EngineMainThreadDispatcher>();
    int runs = 0;
    // With two dispatcher components alive for a moment, the action must still run exactly once,
    // so neither a double drain nor a queue lost with the stray object would pass.
    EngineMainThreadDispatcher::EnqueueStatic([&] { ++runs; });
    Step(2);
    EXPECT_EQ(engine::GameObject::Find("Stray"), nullptr);
    EXPECT_EQ(runs, 1);
    EXPECT_NE(engine::GameObject::Find("EngineMainThreadDispatcher"), nullptr);
}

}  // namespace
}  // namespace core
