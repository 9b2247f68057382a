/*
 * Tests tasks, continuations, completion sources, cancellation and the schedulers that run them.
 * Where the order matters, a test uses a ManualScheduler, whose queue moves only when RunPending
 * is called, or a TaskCompletionSource that it completes by hand, so nothing depends on timing.
 * Other tests run work on a pool and wait for it. Those on shutdown, disposal and contention use
 * real threads and flags or gates to bring about the overlap they need.
 */
#include "base/Task.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using base::CancellationTokenSource;
using base::ManualScheduler;
using base::Task;
using base::TaskCompletionSource;

// Waits long enough for any real completion; only a broken task ever reaches the limit.
constexpr auto kGenerous = 30s;

// Shared ownership, because Run and ContinueWith are handed their scheduler as a shared pointer.
std::shared_ptr<ManualScheduler> Manual() { return std::make_shared<ManualScheduler>(); }

TEST(Task, RunOnThePoolGivesTheValueFromAnotherThread) {
    const auto caller = std::this_thread::get_id();
    auto task = Task<>::Run([] { return std::this_thread::get_id(); });
    // The limited wait comes first, so a task that never completes fails here and does not block
    // in Result.
    ASSERT_TRUE(task.Wait(kGenerous));
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_FALSE(task.IsFaulted());
    EXPECT_NE(task.Result(), caller);
}

TEST(Task, AnErrorIsKeptInTheTaskAndRaisedByResult) {
    auto task = Task<int>::Run([]() -> int { throw std::runtime_error("disk full"); });
    // Waiting does not raise the stored error; that is left to Result below.
    task.Wait();
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_TRUE(task.IsCompleted());
    ASSERT_TRUE(task.Exception());
    try {
        task.Result();
        FAIL() << "Result must raise the stored error";
    } catch (const std::runtime_error& e) { EXPECT_STREQ(e.what(), "disk full"); }
    // The pool survived the error: it still runs work.
    EXPECT_EQ(Task<>::Run([] { return 5; }).Result(), 5);
}

TEST(Task, CancelledBeforeItStartsNeverRuns) {
    auto scheduler = Manual();
    CancellationTokenSource source;
    bool ran = false;
    auto task = Task<>::Run([&] { ran = true; }, source.Token(), scheduler);
    EXPECT_FALSE(task.IsCompleted());
    // Cancelled after queueing but before the drain, which is the window this test is about.
    source.Cancel();
    scheduler->RunPending();
    EXPECT_FALSE(ran);
    EXPECT_TRUE(task.IsCanceled());
    // Cancellation is not a fault: no exception is stored, yet Result still raises one.
    EXPECT_FALSE(task.Exception());
    EXPECT_THROW(task.Result(), base::OperationCanceledException);
}

TEST(Task, OperationCanceledCancelsOnlyWhenTheTokenWasCancelled) {
    auto scheduler = Manual();
    CancellationTokenSource source;
    // The function checks the same token that Run is given, and that match is what makes its
    // exception count as a cancellation.
    auto observed = Task<>::Run(
        [&, token = source.Token()] {
            source.Cancel();  // cancelled while running
            token.ThrowIfCancellationRequested();
        },
        source.Token(), scheduler);
    // This token belongs to a source nobody cancels, so the same type of exception is an ordinary
    // fault.
    auto unrelated =
        Task<>::Run([] { throw base::OperationCanceledException(); }, CancellationTokenSource().Token(), scheduler);
    EXPECT_EQ(scheduler->RunPending(), 2u);
    EXPECT_TRUE(observed.IsCanceled());
    EXPECT_TRUE(unrelated.IsFaulted());
}

TEST(Task, ContinuationRunsOnItsSchedulerWithTheCompletedAntecedent) {
    auto mainThread = Manual();
    TaskCompletionSource<int> source;
    // Attached before the source completes. The antecedent reaches the function already completed,
    // so its Result returns at once.
    auto doubled = source.Task().ContinueWith([](Task<int> t) { return t.Result() * 2; }, mainThread);
    auto failed =
        source.Task().ContinueWith([](Task<int>) -> std::string { throw std::logic_error("bad"); }, mainThread);

    EXPECT_EQ(mainThread->PendingCount(), 0u);  // nothing before the antecedent completes
    source.SetResult(21);
    EXPECT_FALSE(doubled.IsCompleted());  // posted, not run: the owner drains the queue
    EXPECT_EQ(mainThread->RunPending(), 2u);
    EXPECT_EQ(doubled.Result(), 42);
    EXPECT_TRUE(failed.IsFaulted());
    EXPECT_THROW(failed.Result(), std::logic_error);

    // Continuing a task that has already completed posts at once, and sees its error.
    auto seen = source.Task().ContinueWith([](Task<int> t) { return t.IsCompletedSuccessfully(); }, mainThread);
    // A faulted antecedent does not stop its continuation. The function receives the faulted task,
    // and its own task completes successfully.
    auto afterFault = failed.ContinueWith([](Task<std::string> t) { return t.IsFaulted(); }, mainThread);
    mainThread->RunPending();
    EXPECT_TRUE(seen.Result());
    EXPECT_TRUE(afterFault.Result());
}

TEST(Task, CompletionSourceCompletesOnce) {
    TaskCompletionSource<std::string> source;
    auto task = source.Task();
    // Running out of time is reported as false, not as an exception.
    EXPECT_FALSE(task.Wait(1ms));
    EXPECT_TRUE(source.TrySetResult("first"));
    // Once completed, the Try forms answer false and the plain forms raise, and neither changes
    // the first result.
    EXPECT_FALSE(source.TrySetResult("second"));
    EXPECT_FALSE(source.TrySetCanceled());
    EXPECT_FALSE(source.TrySetException(std::make_exception_ptr(std::runtime_error("late"))));
    EXPECT_THROW(source.SetResult("third"), base::InvalidOperationException);
    EXPECT_THROW(source.SetCanceled(), base::InvalidOperationException);
    EXPECT_TRUE(task.Wait(1ms));
    EXPECT_EQ(task.Result(), "first");

    TaskCompletionSource<> voidSource;
    // The null is refused without completing the source, so the valid call after it still
    // succeeds.
    EXPECT_THROW(voidSource.SetException(nullptr), base::ArgumentNullException);
    voidSource.SetException(std::make_exception_ptr(std::runtime_error("io")));
    EXPECT_THROW(voidSource.Task().Result(), std::runtime_error);
}

TEST(Task, FromResultAndCompletedTaskAreAlreadyDone) {
    auto value = Task<>::FromResult(std::string("ready"));
    // The value type comes from the argument, although the call is made on the task type without a
    // value.
    static_assert(std::is_same_v<decltype(value), Task<std::string>>);
    EXPECT_TRUE(value.IsCompletedSuccessfully());
    EXPECT_EQ(value.Result(), "ready");
    EXPECT_TRUE(Task<>::CompletedTask().IsCompletedSuccessfully());
}

TEST(Task, AnEmptyTaskRaisesInsteadOfCrashing) {
    // A default-constructed task stands for no work. IsValid can be asked of it, while the calls
    // below raise.
    Task<int> empty;
    EXPECT_FALSE(empty.IsValid());
    EXPECT_THROW(empty.IsCompleted(), base::InvalidOperationException);
    EXPECT_THROW(empty.Result(), base::InvalidOperationException);
    EXPECT_THROW(empty.ContinueWith([](Task<int>) {}), base::InvalidOperationException);
    EXPECT_THROW(Task<>::WhenAll(std::vector<Task<int>>{empty}), base::ArgumentException);
    // The empty braces are a token, which is accepted; the null scheduler is what gets refused.
    EXPECT_THROW(Task<>::Run([] {}, {}, nullptr), base::ArgumentNullException);
}

TEST(TaskWhenAll, GivesTheValuesInOrder) {
    std::vector<TaskCompletionSource<int>> sources(3);
    std::vector<Task<int>> tasks;
    for (auto& s : sources) tasks.push_back(s.Task());
    auto all = Task<>::WhenAll(tasks);
    // Completed in the order 3, 1, 2, so a list filled in order of arrival would fail the
    // comparison below.
    sources[2].SetResult(3);
    sources[0].SetResult(1);
    EXPECT_FALSE(all.IsCompleted());
    sources[1].SetResult(2);
    // No wait is needed: the last SetResult completes the combined task before it returns.
    ASSERT_TRUE(all.IsCompleted());
    EXPECT_EQ(all.Result(), (std::vector<int>{1, 2, 3}));

    // With nothing to wait for, an empty list has to complete at once, since no later event could
    // complete it.
    EXPECT_TRUE(Task<>::WhenAll(std::vector<Task<>>{}).IsCompletedSuccessfully());
    EXPECT_TRUE(Task<>::WhenAll(std::vector<Task<int>>{}).Result().empty());
}

TEST(TaskWhenAll, AFaultWinsOverACancellationAndTheFirstFaultIsKept) {
    TaskCompletionSource<> cancelled, late, early;
    // The names tell when each one completes; the list order is what picks the error. The early
    // fault cannot settle the result, because a task listed before it may still fail.
    auto all = Task<>::WhenAll(std::vector<Task<>>{cancelled.Task(), late.Task(), early.Task()});
    early.SetException(std::make_exception_ptr(std::runtime_error("early")));
    cancelled.SetCanceled();
    late.SetException(std::make_exception_ptr(std::runtime_error("late")));
    ASSERT_TRUE(all.IsFaulted());
    try {
        all.Result();
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "late");  // first in the given order, not in time
    }

    TaskCompletionSource<int> ok, stopped;
    auto some = Task<>::WhenAll(std::vector<Task<int>>{ok.Task(), stopped.Task()});
    ok.SetResult(1);
    stopped.SetCanceled();
    // One value and one cancellation without a fault: the whole is cancelled and the value is not
    // delivered.
    EXPECT_TRUE(some.IsCanceled());
}

TEST(Cancellation, CallbacksRunOnceAndAtOnceWhenAlreadyCancelled) {
    CancellationTokenSource source;
    auto token = source.Token();
    int calls = 0;
    // The registration must be held in a variable, because letting go of it removes the callback.
    auto kept = token.Register([&] { ++calls; });
    // Adds 100 so that a run after disposal could not be mistaken for a second run of the first
    // callback.
    auto disposed = token.Register([&] { calls += 100; });
    disposed.Dispose();
    EXPECT_FALSE(token.IsCancellationRequested());
    source.Cancel();
    source.Cancel();
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_EQ(calls, 1);

    bool late = false;
    // The source is already cancelled, so the callback runs inside this call, before it returns.
    auto lateRegistration = token.Register([&] { late = true; });
    EXPECT_TRUE(late);

    // A token that can never be cancelled keeps nothing.
    auto none = base::CancellationToken::None();
    EXPECT_FALSE(none.CanBeCanceled());
    auto ignored = none.Register([&] { calls = -1; });
    EXPECT_FALSE(none.IsCancellationRequested());
    EXPECT_NO_THROW(none.ThrowIfCancellationRequested());
    EXPECT_THROW(token.ThrowIfCancellationRequested(), base::OperationCanceledException);
}

TEST(Cancellation, ARegistrationEndsWithItsScope) {
    CancellationTokenSource source;
    int calls = 0;
    {
        // Nothing disposes this by hand; its destructor has to do so before the cancellation
        // below.
        auto registration = source.Token().Register([&] { ++calls; });
    }
    source.Cancel();
    EXPECT_EQ(calls, 0);
}

TEST(Cancellation, EveryCallbackRunsEvenWhenOneRaises) {
    CancellationTokenSource source;
    std::vector<int> order;
    // All three registrations stay in scope until the end, so each callback is still registered
    // when Cancel runs them in order.
    auto a = source.Token().Register([&] {
        order.push_back(1);
        throw std::runtime_error("first");
    });
    auto b = source.Token().Register([&] {
        order.push_back(2);
        throw std::runtime_error("second");
    });
    auto c = source.Token().Register([&] { order.push_back(3); });
    try {
        // Cancel calls the remaining callbacks before it raises, and of the two errors it passes
        // on the first.
        source.Cancel();
        FAIL();
    } catch (const std::runtime_error& e) { EXPECT_STREQ(e.what(), "first"); }
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(Cancellation, DisposeWaitsForTheCallbackRunningOnAnotherThread) {
    CancellationTokenSource source;
    // The first flag shows that the callback has begun, so Dispose meets it while it runs. The
    // second holds the callback until this thread is about to dispose. The third is set last and
    // tells whether Dispose returned too soon.
    std::atomic<bool> inside{false}, disposerReady{false}, finished{false};
    auto registration = source.Token().Register([&] {
        inside = true;
        while (!disposerReady) std::this_thread::yield();
        for (int i = 0; i < 2000; ++i) std::this_thread::yield();  // give a broken Dispose time to return
        finished = true;
    });
    std::thread canceller([&] { source.Cancel(); });
    while (!inside) std::this_thread::yield();
    disposerReady = true;
    // Has to block until the callback has returned on the other thread, which is why the flag can
    // be checked before the join.
    registration.Dispose();
    EXPECT_TRUE(finished);
    canceller.join();
}

TEST(Cancellation, ADisposeFromInsideTheCallbackDoesNotWaitForItself) {
    CancellationTokenSource source;
    base::CancellationTokenRegistration registration;
    bool ran = false;
    // Captured by reference and assigned before the cancellation, so the callback disposes its own
    // registration. If Dispose waited for the running callback here, it would never return.
    registration = source.Token().Register([&] {
        registration.Dispose();
        ran = true;
    });
    source.Cancel();
    EXPECT_TRUE(ran);
}

TEST(ManualScheduler, RunsOnlyWhatWasQueuedBeforeTheDrain) {
    ManualScheduler scheduler;
    std::vector<std::string> log;
    scheduler.Post([&] {
        log.push_back("a");
        // Posted during the drain, so it stays for the next one. Otherwise work that posts itself
        // again could keep a single drain going forever.
        scheduler.Post([&] { log.push_back("c"); });
    });
    scheduler.Post([&] { log.push_back("b"); });
    EXPECT_EQ(scheduler.RunPending(), 2u);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(scheduler.PendingCount(), 1u);
    EXPECT_EQ(scheduler.RunPending(), 1u);
    EXPECT_EQ(log.back(), "c");
}

TEST(ManualScheduler, AnErrorLeavesTheRestQueuedInOrder) {
    ManualScheduler scheduler;
    std::vector<int> log;
    scheduler.Post([&] { log.push_back(1); });
    scheduler.Post([] { throw std::runtime_error("boom"); });
    scheduler.Post([&] { log.push_back(3); });
    scheduler.Post([&] { log.push_back(4); });
    // The piece that raised is used up. The two behind it keep their places, so 5, posted
    // afterwards, runs last and the next drain counts three.
    EXPECT_THROW(scheduler.RunPending(), std::runtime_error);
    scheduler.Post([&] { log.push_back(5); });
    EXPECT_EQ(scheduler.RunPending(), 3u);
    EXPECT_EQ(log, (std::vector<int>{1, 3, 4, 5}));
}

TEST(WorkerPoolScheduler, ShutdownDropsQueuedWorkAndJoins) {
    // With one worker, the blocking work holds the only thread and the second piece is certain to
    // stay queued.
    auto pool = std::make_shared<base::WorkerPoolScheduler>(1);
    // The running work waits until the queued work is dropped: only a shutdown that drops
    // queued work before it joins can finish here, and the queued work can never run first.
    struct OpenOnDrop {
        TaskCompletionSource<> gate;
        // Runs when the last owner lets go. The Try form is used because it does not raise if the
        // gate is already open.
        ~OpenOnDrop() { gate.TrySetResult(); }
    };
    auto opener = std::make_shared<OpenOnDrop>();
    auto gate = opener->gate.Task();
    std::atomic<int> ran{0};
    TaskCompletionSource<> started;
    // Captures the gate's task but not the opener. Holding the opener would keep its destructor
    // from running, and this work would wait on itself.
    auto blocker = Task<>::Run(
        [&, gate] {
            started.SetResult();
            gate.Wait();
            ++ran;
        },
        {}, pool);
    auto queued = Task<>::Run([&, opener] { ran += 10; }, {}, pool);
    // From here the queued work is the only owner, so dropping that work opens the gate.
    opener.reset();
    // The shutdown must find the blocker running; if it were still queued it would be dropped as
    // well.
    started.Task().Wait();
    pool->Shutdown();
    EXPECT_TRUE(blocker.IsCompletedSuccessfully());
    // Dropped work leaves its task incomplete for good, so waiting on it without a limit would
    // never end.
    EXPECT_FALSE(queued.IsCompleted());
    pool->Post([&] { ran += 100; });  // dropped after the shutdown
    // Only the blocker's 1 may show; the 10 and the 100 would tell which dropped piece ran.
    EXPECT_EQ(ran.load(), 1);
    EXPECT_THROW(base::WorkerPoolScheduler(0), base::ArgumentOutOfRangeException);
}

TEST(WorkerPoolScheduler, ARaisingPieceOfWorkDoesNotStopItsWorker) {
    auto pool = std::make_shared<base::WorkerPoolScheduler>(1);
    // Posted directly and not through a task, so no task stores the error and it reaches the
    // worker itself. As the pool has a single worker, the next line gets its 7 only if that worker
    // lives on.
    pool->Post([] { throw std::runtime_error("raw work error"); });
    EXPECT_EQ(Task<>::Run([] { return 7; }, {}, pool).Result(), 7);
}

// Producers on several threads feed a main-thread queue and the pool while the test thread plays
// the main loop; every piece of work must run exactly once, main-thread work on the main thread.
TEST(TaskThreads, ProducersAndConsumersOnRealThreads) {
    auto mainThread = Manual();
    const auto mainId = std::this_thread::get_id();
    constexpr int kProducers = 4;
    constexpr int kPerProducer = 250;
    std::atomic<int> onMain{0}, offMain{0}, wrongThread{0};
    std::vector<Task<int>> results[kProducers];
    // Guards the hand-over of each producer's list; the test thread reads the lists only after
    // joining.
    std::mutex resultsMutex;

    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p) {
        producers.emplace_back([&, p] {
            std::vector<Task<int>> mine;
            for (int i = 0; i < kPerProducer; ++i) {
                auto work = Task<>::Run([i] { return i; });
                mine.push_back(work.ContinueWith(
                    [&, mainId](Task<int> t) {
                        // Counted here and checked at the end, so the worker threads make no test
                        // assertions of their own.
                        if (std::this_thread::get_id() != mainId) ++wrongThread;
                        ++onMain;
                        return t.Result() + 1;
                    },
                    mainThread));
                // Goes straight to the main queue with no task before it, so it too is counted on
                // the test thread.
                mainThread->Post([&] { ++offMain; });
            }
            std::lock_guard lock(resultsMutex);
            results[p] = std::move(mine);
        });
    }

    const int expected = kProducers * kPerProducer;
    const auto deadline = std::chrono::steady_clock::now() + kGenerous;
    // Goes on until both counters reach 4 * 250 = 1000; the deadline ends it if a piece was lost.
    while ((onMain < expected || offMain < expected) && std::chrono::steady_clock::now() < deadline) {
        mainThread->RunPending();
        std::this_thread::yield();
    }
    // Producers never wait for their work, so they can finish even when the queue is not being
    // drained.
    for (auto& t : producers) t.join();
    // Picks up anything still queued, so a piece that was posted twice would push a count past
    // 1000.
    mainThread->RunPending();

    EXPECT_EQ(onMain.load(), expected);
    EXPECT_EQ(offMain.load(), expected);
    EXPECT_EQ(wrongThread.load(), 0);
    long sum = 0;
    for (auto& list : results) {
        auto all = Task<>::WhenAll(list);
        ASSERT_TRUE(all.Wait(kGenerous));
        for (int v : all.Result()) sum += v;
    }
    // Each producer's values are 1 to 250, which add up to 31375, so four of them give 125500.
    EXPECT_EQ(sum, kProducers * (kPerProducer * (kPerProducer + 1) / 2));
}

// Many threads register and dispose while another cancels: a callback never runs after its
// dispose has returned.
TEST(TaskThreads, CancellationUnderContention) {
    // Repeated because each round interleaves the threads differently.
    for (int round = 0; round < 20; ++round) {
        CancellationTokenSource source;
        constexpr int kRegistrars = 4;
        constexpr int kEach = 50;
        struct Seen {
            // Atomic because the cancelling thread may set it while the registrar reads it. The
            // plain flag below is written by one registrar and read only after the join.
            std::atomic<bool> ran{false};
            bool ranBeforeDispose = false;
        };
        // Sized before the threads start, so each registrar can append to its own inner list
        // without a lock.
        std::vector<std::vector<std::shared_ptr<Seen>>> seen(kRegistrars);
        std::vector<std::thread> threads;
        for (int t = 0; t < kRegistrars; ++t) {
            threads.emplace_back([&, t] {
                for (int i = 0; i < kEach; ++i) {
                    auto s = std::make_shared<Seen>();
                    {
                        // The callback shares ownership of its record, so the record is there
                        // however late it runs. If the source is already cancelled, the callback
                        // runs inside this call.
                        auto registration = source.Token().Register([s] { s->ran = true; });
                        if (i % 2 == 0) registration.Dispose();
                    }  // the odd ones are disposed by destruction
                    // Taken right after the disposal. A callback that ran any later would make the
                    // two flags differ in the final check.
                    s->ranBeforeDispose = s->ran;
                    seen[t].push_back(s);
                }
            });
        }
        threads.emplace_back([&] { source.Cancel(); });
        for (auto& t : threads) t.join();
        EXPECT_TRUE(source.IsCancellationRequested());
        for (const auto& list : seen) {
            for (const auto& s : list) EXPECT_EQ(s->ran.load(), s->ranBeforeDispose);
        }
    }
}

// A task that never completes must not keep itself alive through what waits on it.
TEST(Task, WaitingOnATaskThatNeverCompletesLeaksNothing) {
    // Watches the payload without keeping it alive, so it expires only when every other owner is
    // gone.
    std::weak_ptr<int> watched;
    {
        auto payload = std::make_shared<int>(1);
        watched = payload;
        TaskCompletionSource<int> never;
        // The first chain: the unfinished task holds the continuation, which holds the payload. A
        // reference back from the continuation's task would close a cycle and keep all of it.
        auto next =
            never.Task().ContinueWith([payload](Task<int>) { return *payload; }, std::make_shared<ManualScheduler>());
        auto all = Task<>::WhenAll(std::vector<Task<int>>{never.Task(), Task<>::FromResult(2)});
        // The second chain reaches the payload through the combined task, which cannot complete
        // either, as one of its two inputs never does.
        auto keep = std::make_shared<std::shared_ptr<int>>(payload);
        auto afterAll = all.ContinueWith([keep](Task<std::vector<int>>) {}, std::make_shared<ManualScheduler>());
    }
    // Every local owner has ended with the scope, so a payload still alive would mean that one of
    // the chains holds itself.
    EXPECT_TRUE(watched.expired());
}

}  // namespace
