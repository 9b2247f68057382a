/*
 * Checks what a raise calls when handlers change the event meanwhile, and what happens when a
 * connection or its event goes away first.
 */
#include "base/Event.hpp"

#include <gtest/gtest.h>

TEST(Event, RaiseSeesTheHandlersOfItsStart) {
    base::Event<int> event;
    std::vector<std::string> calls;
    base::EventToken second;
    base::EventToken first = event.Add([&](int v) {
        calls.push_back("first" + std::to_string(v));
        // The token is captured by reference, so this reads the value assigned after this handler
        // was added.
        event.Remove(second);                              // still called in this raise
        event.Add([&](int) { calls.push_back("late"); });  // not called in this raise
    });
    second = event.Add([&](int v) { calls.push_back("second" + std::to_string(v)); });
    event(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first1", "second1"}));
    EXPECT_TRUE(event.Remove(first));
    EXPECT_FALSE(event.Remove(first));
    calls.clear();
    // Both first handlers are gone by now, leaving the one added during the first raise.
    event(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
}

TEST(Event, ScopedConnectionRemovesItselfAndOutlivesTheEvent) {
    int count = 0;
    base::ScopedConnection outer;
    {
        base::Event<> event;
        {
            auto connection = event.Connect([&] { ++count; });
            event();
        }
        // The connection's scope has ended, so this raise must not count.
        event();
        EXPECT_EQ(count, 1);
        outer = event.Connect([&] { ++count; });
    }
    outer.Disconnect();  // the event is gone; nothing happens
    EXPECT_FALSE(outer.Connected());
}
