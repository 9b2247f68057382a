/*
 * Compares serialised metrics with exact text, then drives metrics, app updates and analytics
 * through the desktop host of the Java plugins. What a wrapper did is read back from two places:
 * the calls and answers kept by the host, and the JSON lines written to a scratch folder. Hosts,
 * line folder and the chosen implementations are static state shared by the tests, so the fixture
 * sets or clears them around each test that uses it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "base/Exceptions.hpp"
#include "engine/android/DesktopHost.hpp"
#include "engine/android/DesktopJsonLines.hpp"
#include "engine/android/NativeClasses.hpp"
#include "engine/testing/ScratchProfile.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"
#include "modules/wrappers/ZellAppUpdate/InAppUpdate.hpp"
#include "modules/wrappers/ZellMetrics/ZellMetrics.hpp"

namespace wrappers {
namespace {

TEST(MetricsTest, MetricsAreWrittenWithTheModulesSpacing) {
    struct Case {
        std::vector<Metric> metrics;
        const char* json;
    };
    // The comparison is on text, so a space after each colon and none after a comma are part of
    // the expectation. Booleans go out as 1 or 0 with type Int, and 18446744073709551615 is the
    // largest unsigned 64-bit value, which a signed conversion would turn negative.
    const Case cases[] = {
        {{}, "[]"},
        {{Metric::Create("games", 3, MetricType::Lifetime)},
         R"([{"key": "games","value": 3,"ttl": "lifetime","type": "Int"}])"},
        {{Metric::Create("won", true, MetricType::Session), Metric::Create("off", false, MetricType::SessionNs)},
         R"([{"key": "won","value": 1,"ttl": "session","type": "Int"},{"key": "off","value": 0,"ttl": "sessionNs","type": "Int"}])"},
        {{Metric::Create("name", std::string("a\"b"), MetricType::Session),
          Metric::Create("ratio", 0.5, MetricType::Session)},
         R"([{"key": "name","value": "a\"b","ttl": "session","type": "String"},{"key": "ratio","value": 0.5,"ttl": "session","type": "Float"}])"},
        {{Metric::Create("k\ney", std::uint64_t{18446744073709551615u}, MetricType::Lifetime)},
         R"([{"key": "k\ney","value": 18446744073709551615,"ttl": "lifetime","type": "Int"}])"},
    };
    for (const Case& c : cases) EXPECT_EQ(MetricConversions::ConvertMetricsToJson(c.metrics), c.json);
    // The casts make enum values without a text, one above the named values and one below. The
    // second sits in a Metric built field by field, so the conversion itself has to refuse it.
    EXPECT_THROW(ToText(static_cast<MetricType>(3)), base::ArgumentOutOfRangeException);
    EXPECT_THROW(MetricConversions::ConvertMetricToJson(Metric{"k", "1", "Int", static_cast<MetricType>(-1)}),
                 base::ArgumentOutOfRangeException);
}

class MetricsHostTest : public ::testing::Test {
protected:
    // The folder is emptied before the writer is pointed at it, because the tests assert exact
    // line counts and lines of an earlier run would add to them.
    void SetUp() override {
        engine::android::JavaHosts::Reset();
        folder_ = engine::testing::TestFolderPath("duel-metrics");
        std::filesystem::remove_all(folder_);
        engine::android::DesktopJsonLines::Install(folder_);
    }
    // The writer is pointed away from the folder before the folder is deleted. Clearing the
    // InAppUpdate implementation drops the mock that one test installs, which would otherwise
    // answer in later tests.
    void TearDown() override {
        engine::android::DesktopJsonLines::Install({});
        std::filesystem::remove_all(folder_);
        InAppUpdate::SetImplementation(nullptr);
        engine::android::JavaHosts::Reset();
    }
    // A file that does not exist gives an empty list, while a line that is not JSON throws out of
    // parse and fails the test.
    std::vector<nlohmann::json> Lines(const char* file = "analytics.jsonl") const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(folder_ / file);
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    std::filesystem::path folder_;
};

TEST_F(MetricsHostTest, MetricCallsReachTheNativeModuleAndItsLines) {
    ZellMetrics metrics;
    // A call before Initialize throws and never gets to the host, which is why it is absent from
    // the five calls counted below.
    EXPECT_THROW(metrics.ResetMetrics(), base::InvalidOperationException);
    int initialized = 0;
    auto connection = metrics.Initialized.Connect([&](core::IQInitialize&) { ++initialized; });
    metrics.Initialize();
    EXPECT_TRUE(metrics.IsInitialized());
    EXPECT_EQ(initialized, 1);

    metrics.RegisterMetrics({Metric::Create("games", 3, MetricType::Lifetime)});
    metrics.IncrementMetric("games", 2);
    metrics.SetMetric("tutorial", true);
    metrics.UnregisterMetric("games");
    metrics.ResetMetrics();

    auto host = engine::android::DesktopMessaging::Host(engine::android::native_classes::MetricsPlugin);
    const auto calls = host->Calls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[1].method, "IncMetric");
    EXPECT_EQ(calls[1].args[1].As<std::string>(), "2");
    // As a single argument a boolean travels as the text "True", unlike the 1 it becomes inside
    // the metrics JSON.
    EXPECT_EQ(calls[2].args[1].As<std::string>(), "True");

    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]["metrics"][0]["key"], "games");
    EXPECT_EQ(lines[0]["metrics"][0]["value"], 3);
    EXPECT_EQ(lines[4]["type"], "metrics_reset");
}

TEST_F(MetricsHostTest, TheDesktopHasNoUpdateWaitingAndAFailingModuleReachesTheCaller) {
    EXPECT_FALSE(InAppUpdate::IsUpdateReadyToInstall());
    EXPECT_FALSE(InAppUpdate::TryToInstallUpdate());
    // Both questions leave a line, even though the answer to each was false.
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["call"], "InstallUpdate");

    auto host = engine::android::DesktopMessaging::Host(engine::android::native_classes::AppUpdatePlugin);
    host->SetAnswer("IsUpdateReadyToInstall", true);
    EXPECT_TRUE(InAppUpdate::IsUpdateReadyToInstall());
    host->SetFailure("InstallUpdate", "store unavailable");
    EXPECT_THROW(InAppUpdate::TryToInstallUpdate(), engine::android::JavaException);

    // The host is still set to answer true, so false here shows that the mock is asked instead of
    // the plugin.
    InAppUpdate::SetImplementation(std::make_shared<InAppUpdateMock>());
    EXPECT_FALSE(InAppUpdate::IsUpdateReadyToInstall());
}

TEST_F(MetricsHostTest, WhatTheGameSendsIsALineOfTheProfilesFiles) {
    QuorvantaAnalytics::SetImplementation(nullptr);
    QuorvantaAnalytics::Create("g_level_won").AddParam("level", 12).AddParam("name", "caf\xC3\xA9").Send(false, "Test");
    QuorvantaAnalytics::SetCommonParam("ab_group", "b");
    QuorvantaAnalytics::LogToFirebase("opened the shop");
    QuorvantaAnalytics::SetFirebaseCustomValue("level", "12");

    const auto analytics = Lines();
    // The four calls split over two files: the event and the common parameter land here, the log
    // text and the custom value in crashes.jsonl.
    ASSERT_EQ(analytics.size(), 2u);
    EXPECT_EQ(analytics[0]["type"], "event");
    EXPECT_EQ(analytics[0]["event"], "g_level_won");
    EXPECT_EQ(analytics[0]["params"], (nlohmann::json{{"level", 12}, {"name", "caf\xC3\xA9"}}));
    EXPECT_EQ(analytics[1]["type"], "property");
    const auto crashes = Lines("crashes.jsonl");
    ASSERT_EQ(crashes.size(), 2u);
    EXPECT_EQ(crashes[0]["line"], "opened the shop");
    EXPECT_EQ(crashes[1]["key"], "level");
}

}  // namespace
}  // namespace wrappers
