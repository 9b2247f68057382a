/*
 * Checks two objects that track who is holding them by address: a locker, and a monitor that is
 * unstable while anyone asks for it. Both raise events only when the first holder arrives and the
 * last one leaves, except that clearing the locker raises its unlock event regardless. The tests
 * record events in order and compare the whole sequence, so a missing or repeated event shows up.
 * One test also changes the subscriptions from other threads while the main thread locks.
 */
#include "game/Utils/Locker.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "base/Exceptions.hpp"
#include "game/Utils/GameStateMonitor.hpp"

namespace game {
namespace {

class LockerTest : public ::testing::Test {
protected:
    // Each handler records the state it sees during the event, which proves that the state changes
    // before the event is raised.
    LockerTest() {
        locker.OnLock.Add([this] { events.push_back(locker.IsLocked() ? "lock(locked)" : "lock(free)"); });
        locker.OnUnlock.Add([this] { events.push_back(locker.IsLocked() ? "unlock(locked)" : "unlock(free)"); });
    }
    Locker locker{"Test"};
    std::vector<std::string> events;
    // Only the addresses matter, as three distinct requesters; the values are never used.
    int a = 0, b = 0, c = 0;
};

TEST_F(LockerTest, TheFirstLockAndTheLastUnlockRaiseTheEventsWithTheNewState) {
    locker.Lock(&a);
    locker.Lock(&a);
    locker.Lock(&b);
    EXPECT_EQ(events, std::vector<std::string>{"lock(locked)"});
    locker.Unlock(&a);
    EXPECT_TRUE(locker.IsLocked()) << "one unlock releases a requester that locked twice, b still holds it";
    locker.Unlock(&c);
    EXPECT_EQ(events.size(), 1u) << "a requester that holds nothing changes nothing";
    locker.Unlock(&b);
    EXPECT_FALSE(locker.IsLocked());
    EXPECT_EQ(events, (std::vector<std::string>{"lock(locked)", "unlock(free)"}));
    locker.Unlock(&b);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(LockerTest, ClearAlwaysRaisesUnlockAndForgetsTheHolders) {
    locker.Clear();
    EXPECT_EQ(events, std::vector<std::string>{"unlock(free)"}) << "also on a free locker";
    locker.Lock(&a);
    locker.Lock(&b);
    locker.Clear();
    EXPECT_FALSE(locker.IsLocked());
    // The holder was already forgotten, so this late unlock must not add a fourth event.
    locker.Unlock(&a);
    EXPECT_EQ(events, (std::vector<std::string>{"unlock(free)", "lock(locked)", "unlock(free)"}));
    locker.Lock(&a);
    EXPECT_EQ(events.back(), "lock(locked)") << "locks again from free";
}

TEST_F(LockerTest, ANullRequesterIsRefusedAndChangesNothing) {
    locker.Lock(&a);
    try {
        locker.Lock(nullptr);
        // Reached only if the null was accepted. The explicit try block is there to read the
        // parameter name from the exception.
        FAIL() << "expected an error";
    } catch (const base::ArgumentNullException& e) { EXPECT_EQ(e.ParamName(), "requester"); }
    EXPECT_THROW(locker.Unlock(nullptr), base::ArgumentNullException);
    EXPECT_TRUE(locker.IsLocked());
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(LockerTest, HandlersComeAndGoFromOtherThreadsWhileTheMainThreadLocks) {
    std::atomic<int> raisesSeen = 0;
    std::atomic<bool> stop = false;
    std::vector<std::thread> subscribers;
    for (int t = 0; t < 4; ++t) {
        subscribers.emplace_back([&] {
            while (!stop) {
                // Each pass adds and drops one handler on both events: the first by its token, the
                // second when the connection leaves scope. Each thread therefore ends with nothing
                // subscribed. These handlers touch only an atomic, as several threads share it.
                const base::EventToken token = locker.OnLock.Add([&] { ++raisesSeen; });
                base::ScopedConnection connection = locker.OnUnlock.Connect([&] { ++raisesSeen; });
                locker.OnLock.Remove(token);
            }
        });
    }
    constexpr int cycles = 2000;
    for (int i = 0; i < cycles; ++i) {
        locker.Lock(&a);
        locker.Unlock(&a);
    }
    stop = true;
    // Joining comes before the counts are read, and before the locals the threads use by reference
    // go away.
    for (std::thread& thread : subscribers) thread.join();

    // Each of the 2000 cycles gives one lock and one unlock, 4000 entries in all. The main thread
    // alone appends them, so the vector needs no guard.
    EXPECT_EQ(events.size(), 2u * cycles) << "the owner's handlers saw every lock and unlock";
    EXPECT_EQ(locker.OnLock.Count(), 1u) << "only the owner's handler is left";
    EXPECT_EQ(locker.OnUnlock.Count(), 1u);
}

TEST(GameStateMonitorTest, FlipsOnlyWhenTheFirstRequesterArrivesAndTheLastLeaves) {
    GameStateMonitor monitor;
    std::vector<bool> flips;
    monitor.OnStateChanged.Add([&](bool stable) { flips.push_back(stable); });
    int a = 0, b = 0;
    monitor.MakeUnstable(&a);
    monitor.MakeUnstable(&b);
    // The second requester still holds the monitor, so this departure does not flip it; only the
    // next one does, and the repeat after that changes nothing.
    monitor.RevertToStable(&a);
    EXPECT_FALSE(monitor.IsStable());
    monitor.RevertToStable(&b);
    monitor.RevertToStable(&b);
    EXPECT_TRUE(monitor.IsStable());
    EXPECT_EQ(flips, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace game
