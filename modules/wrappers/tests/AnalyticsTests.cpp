/*
 * These tests build events with the fluent chain Create, AddParam and Send, then read back what
 * reached the static DesktopAnalyticsHost, so they check the finished JSON text and the route it
 * took. The builders come from a pool shared by the whole process, which is why growth and use
 * from several threads are tested here too. The fixture prepares the analytics before each test
 * and empties the host's event list.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/android/DesktopAnalyticsHost.hpp"
#include "engine/android/JavaBridge.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"

namespace wrappers {
namespace {

using engine::android::DesktopAnalyticsHost;

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clear comes second, so an event sent by this startup call would not shift the indexes
        // the tests use.
        QuorvantaAnalytics::OnBeforeSplashScreen();
        DesktopAnalyticsHost::Clear();
    }
    static std::vector<DesktopAnalyticsHost::SentEvent> Sent() { return DesktopAnalyticsHost::Events(); }
};

TEST_F(AnalyticsTest, ParametersAreWrittenByTypeInCallOrder) {
    QuorvantaAnalytics::Create("g_test")
        .AddParam("n", 5)
        .AddParam("b", true)
        .AddParam("t", "a\"b\tc\\")
        .AddParam("f", 0.5)
        .Send(false, "Test");
    // An event without parameters must still carry a valid object, "{}", not an empty text.
    QuorvantaAnalytics::Create("empty").Send(false, "Test");
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].eventId, "g_test");
    EXPECT_EQ(sent[0].json, R"({"n":5,"b":true,"t":"a\"b\tc\\","f":0.5})");
    EXPECT_FALSE(sent[0].withConsentParams);
    EXPECT_EQ(sent[1].json, "{}");
}

TEST_F(AnalyticsTest, AnEmptyKeyIsDroppedAndReported) {
    QuorvantaAnalytics::Create("e").AddParam("", "x").AddParam("k", "v").Send(false, "Test");
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    // The report is sent first: it is built and sent while the event is still being built.
    EXPECT_EQ(sent[0].eventId, "game_handled_exception");
    // The whole text is compared, so both the parameter order and the absence of an "object" key
    // are fixed here.
    EXPECT_EQ(
        sent[0].json,
        R"({"module":"wrapper","source":"analytic","reason":"invalid_value","message":"key is empty, caller: AddParam","version":"2.11.0"})");
    EXPECT_EQ(sent[1].json, R"({"k":"v"})");
}

TEST_F(AnalyticsTest, AnEmptyEventIdSendsOnlyTheReport) {
    // The second argument of Send names the caller: "Foo" shows up in the report as
    // "Foo/SendEvent".
    QuorvantaAnalytics::Create("").AddParam("k", 1).Send(false, "Foo");
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].eventId, "game_handled_exception");
    EXPECT_NE(sent[0].json.find(R"("message":"event_id is empty, caller: Foo/SendEvent")"), std::string::npos)
        << sent[0].json;
}

TEST_F(AnalyticsTest, ConsentEventsGoToTheConsentModuleWithTheIdOnly) {
    QuorvantaAnalytics::Create("c").AddParam("k", "v").Send(true, "Test");
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].withConsentParams);
    EXPECT_EQ(sent[0].eventId, "c");
    // The parameter added above is dropped on this route, and the payload is an empty string
    // rather than "{}".
    EXPECT_EQ(sent[0].json, "");
}

TEST_F(AnalyticsTest, HandledExceptionWritesOnlyPresentOptionalParameters) {
    QuorvantaAnalytics::HandledException("m", "s", "r", std::nullopt, std::nullopt, std::nullopt);
    // The last three arguments are version, object and message, but they are written as object,
    // message, version. The enumeration overload writes the member's name as the reason.
    QuorvantaAnalytics::HandledException("m", "s", HandledExceptionReason::read_exception, "1.0", "o", "line\n");
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].json, R"({"module":"m","source":"s","reason":"r"})");
    EXPECT_EQ(
        sent[1].json,
        R"({"module":"m","source":"s","reason":"read_exception","object":"o","message":"line\n","version":"1.0"})");
}

TEST_F(AnalyticsTest, InvalidJsonSymbolsAreRemovedUnlessNothingWouldRemain) {
    EXPECT_EQ(QuorvantaAnalytics::RemoveInvalidJsonFieldSymbols("a\"b\\c\td\ne\rf\bg"), "abcdefg");
    // Removing both quotes would leave nothing, so the input comes back unchanged.
    EXPECT_EQ(QuorvantaAnalytics::RemoveInvalidJsonFieldSymbols("\"\""), "\"\"");
    EXPECT_EQ(QuorvantaAnalytics::RemoveInvalidJsonFieldSymbols(""), "");
    QuorvantaAnalytics::Create("v").AddParamWithValidation("m", "x\"y").Send(false, "Test");
    EXPECT_EQ(Sent().at(0).json, R"({"m":"xy"})");
}

TEST_F(AnalyticsTest, ThePoolGrowsWhenMoreBuildersAreTakenThanItHolds) {
    const std::size_t before = QuorvantaAnalytics::PoolCapacity();
    std::vector<QuorvantaAnalytics*> taken;
    // The loop takes one builder more than the capacity: with 4, the fifth take finds none free
    // and the pool must then report 8. The capacity is read at run time because earlier tests may
    // have grown the pool.
    for (std::size_t i = 0; i <= before; ++i) taken.push_back(&QuorvantaAnalytics::Create("p" + std::to_string(i)));
    EXPECT_EQ(QuorvantaAnalytics::PoolCapacity(), before * 2);
    for (std::size_t i = 0; i < taken.size(); ++i) {
        // Pointers taken before the growth are used after it, so growing must not move builders
        // already handed out.
        for (std::size_t j = i + 1; j < taken.size(); ++j) EXPECT_NE(taken[i], taken[j]);
        taken[i]->AddParam("i", static_cast<int>(i));
    }
    for (auto* builder : taken) builder->Send(false, "Test");
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), taken.size());
    for (std::size_t i = 0; i < sent.size(); ++i) EXPECT_EQ(sent[i].json, "{\"i\":" + std::to_string(i) + "}");
}

TEST_F(AnalyticsTest, ThreadsBuildTheirOwnEvents) {
    constexpr int kThreads = 6;
    constexpr int kEvents = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kEvents; ++i)
                QuorvantaAnalytics::Create("t").AddParam("t", t).AddParam("i", i).Send(false, "Test");
        });
    }
    for (auto& thread : threads) thread.join();
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), static_cast<std::size_t>(kThreads * kEvents));
    // Holds the next index expected from each thread. Threads may interleave freely, but the
    // events of one thread must arrive in the order it sent them.
    std::vector<int> next(kThreads, 0);
    for (const auto& event : sent) {
        int t = -1, i = -1;
        ASSERT_EQ(std::sscanf(event.json.c_str(), "{\"t\":%d,\"i\":%d}", &t, &i), 2) << event.json;
        // Guards the index into next below.
        ASSERT_GE(t, 0);
        EXPECT_EQ(i, next[t]++);
    }
}

TEST_F(AnalyticsTest, CommonParamsReachTheAnalyticsModule) {
    QuorvantaAnalytics::SetCommonParam("a", "1");
    QuorvantaAnalytics::SetCommonParam("b", "2");
    QuorvantaAnalytics::RemoveCommonParam("a");
    EXPECT_EQ(DesktopAnalyticsHost::CommonParams(), (std::map<std::string, std::string>{{"b", "2"}}));
}

}  // namespace
}  // namespace wrappers
