/*
 * Drives a configuration controller that holds its first configuration back until the app version
 * matches or a time-out has passed, and then serves typed values from it. Most tests hand it a
 * ManualUpdater and push text in with Deliver, while Step runs frames to move time on; one test
 * goes through the native message host instead. The updates counter records each ConfigUpdated
 * announcement and so shows when a wait ended and whether it ended twice. The last test holds the
 * fake controller to the same reading rules.
 */
#include <gtest/gtest.h>

#include "engine/android/DesktopHost.hpp"
#include "engine/android/NativeClasses.hpp"
#include "modules/wrappers/Config/ZellConfig.hpp"
#include "modules/wrappers/Testing/FakeConfigController.hpp"
#include "modules/wrappers/tests/ManualUpdater.hpp"
#include "modules/wrappers/tests/WrappersTestSupport.hpp"

namespace wrappers {
namespace {

using testing::ManualUpdater;

// A structured value for TryGetValue. at() throws when a field is missing or the value is no
// object, and TryGetValue turns that into false.
struct Record {
    int a = 0;
    std::string b;
    friend void from_json(const nlohmann::json& json, Record& record) {
        json.at("a").get_to(record.a);
        json.at("b").get_to(record.b);
    }
};

class ZellConfigTest : public testing::WrappersFixture {
protected:
    // Subscribes before Initialize, so no announcement can be missed. The controller takes
    // whatever updater is current, so a test that replaces the updater must do so before calling
    // this.
    void Make() {
        config = ZellConfig::Create(updater);
        updates = 0;
        config->ConfigUpdated.Add([this] { ++updates; });
        config->Initialize();
    }
    // Turns seconds into frames for Step: 3 * 60 is the three-second wait.
    static constexpr int kFramesPerSecond = 60;

    std::shared_ptr<ManualUpdater> updater = std::make_shared<ManualUpdater>();
    std::shared_ptr<ZellConfig> config;
    int updates = 0;
};

TEST_F(ZellConfigTest, AConfigurationForThisVersionEndsTheWaitAtOnce) {
    Make();
    EXPECT_EQ(updater->starts, 1);
    EXPECT_EQ(WrapperContext::GetInstance<IConfigController>(), config);
    EXPECT_EQ(WrapperContext::GetInstance<ConfigTimeoutHandler>(), config->TimeoutHandler());
    // Half a second passes, well inside the wait, with nothing delivered yet.
    Step(kFramesPerSecond / 2);
    EXPECT_FALSE(config->IsInitialized());
    updater->Deliver(R"({"config_app_version":"1.0.0","n":3})");
    EXPECT_TRUE(config->IsInitialized());
    EXPECT_TRUE(config->IsConfigLoaded());
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(config->GetConfigValue<int>("n", 0), 3);
    EXPECT_EQ(config->GetParamDictionaryJson(), R"({"config_app_version":"1.0.0","n":3})");
    // Four seconds go past the three-second time-out. If it were still running, it would announce
    // the configuration a second time.
    Step(4 * kFramesPerSecond);
    EXPECT_EQ(updates, 1) << "the time-out was stopped";
}

TEST_F(ZellConfigTest, AnotherVersionWaitsForTheTimeOutCountedFromCreation) {
    Make();
    // The version differs from the 1.0.0 that ends the wait at once, so this configuration is kept
    // but not released. The time-out later announces it without another delivery.
    updater->Deliver(R"({"config_app_version":"0.9.0"})");
    EXPECT_FALSE(config->IsInitialized());
    EXPECT_FALSE(config->IsConfigLoaded()) << "arrived, but the wait is not over";
    EXPECT_THROW(config->GetConfigValue<int>("n", 1), ZellInitializationException);
    try {
        (void)config->GetConfigValue<int>("n", 1);
    } catch (const ZellInitializationException& error) { EXPECT_EQ(error.Message(), "Wait for ConfigUpdated event"); }
    // 170 frames stay short of the 180 that make three seconds, and the next 12 bring the total to
    // 182. The margins on both sides keep the check off the exact frame.
    Step(3 * kFramesPerSecond - 10);
    EXPECT_FALSE(config->IsInitialized());
    Step(12);
    EXPECT_TRUE(config->IsInitialized());
    EXPECT_EQ(updates, 1);

    // Once the wait is over, a configuration needs no version to be taken and announced at once.
    updater->Deliver(R"({"n":4})");
    EXPECT_EQ(updates, 2) << "every later configuration is announced";
    EXPECT_EQ(config->GetConfigValue<int>("n", 0), 4);
}

TEST_F(ZellConfigTest, WithoutAConfigurationTheTimeOutAloneReleasesNothing) {
    Make();
    Step(4 * kFramesPerSecond);
    EXPECT_FALSE(config->IsInitialized());
    EXPECT_EQ(updates, 0);
    // The time-out has already passed with nothing to release, so the first configuration to
    // arrive ends the wait itself, even though it names no version.
    updater->Deliver(R"({"n":1})");
    EXPECT_TRUE(config->IsInitialized());
    EXPECT_EQ(updates, 1);
}

TEST_F(ZellConfigTest, EmptyAndUnparsableConfigurationsAreReportedAndReadAsEmpty) {
    struct Case {
        const char* name;
        std::optional<std::string> data;
        const char* reason;
        std::optional<std::string> object;
    };
    // The last row is valid JSON whose value alone fills the limit. The braces, key and quotes add
    // 8 characters, so only its length can cause the refusal.
    const Case cases[] = {
        {"absent", std::nullopt, "no_data", std::nullopt},
        {"empty", std::string(), "no_data", std::nullopt},
        {"not json", std::string("not json"), "parse_error", std::string("_configJson")},
        {"an array", std::string("[1,2]"), "parse_error", std::string("_configJson")},
        {"too large", "{\"k\":\"" + std::string(ZellConfig::MaxConfigText, 'x') + "\"}", "parse_error",
         std::string("_configJson")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row builds a new controller, and binding one while the previous row's is still
        // bound would raise.
        WrapperContext::Reset();
        updater = std::make_shared<ManualUpdater>();
        Make();
        const auto before = Reports().size();
        // A good configuration comes first, so n is 3 before the bad one arrives. Reading the
        // default 7 afterwards shows that the bad one replaced it with an empty configuration, and
        // two updates show that it was announced as well.
        updater->Deliver(R"({"config_app_version":"1.0.0","n":3})");
        updater->Deliver(c.data);
        const auto reports = Reports();
        ASSERT_EQ(reports.size(), before + 1);
        EXPECT_EQ(reports.back().source, "[config]");
        EXPECT_EQ(reports.back().reason, c.reason);
        EXPECT_EQ(reports.back().object, c.object);
        if (std::string(c.reason) == "no_data") { EXPECT_EQ(reports.back().message, "empty config json from module"); }
        EXPECT_EQ(config->GetConfigValue<int>("n", 7), 7) << "the configuration is empty";
        EXPECT_EQ(config->GetParamDictionaryJson(), std::nullopt);
        EXPECT_EQ(updates, 2);
    }
}

TEST_F(ZellConfigTest, ValuesConvertToTheAskedTypeOrGiveTheDefaultWithAReport) {
    Make();
    updater->Deliver(
        R"({"config_app_version":"1.0.0","n":3,"t":"12","bad":"x","f":1.5,"whole":3.0,"big":99999999999,"o":{},
            "flag":"True","yes":true,"rec":{"a":1,"b":"z"},"neg":" -4 "})");
    // expected is the result when 7 is the default, and reported tells whether the read must leave
    // a report. A missing key gives the default silently; a value that is present but does not
    // convert is reported.
    struct IntCase {
        const char* key;
        int expected;
        bool reported;
    };
    // Text is parsed with the spaces around it ignored, 3.0 counts as whole while 1.5 does not,
    // true reads as 1, and 99999999999 is beyond the 2147483647 an int can hold.
    for (const IntCase c :
         {IntCase{"n", 3, false}, IntCase{"t", 12, false}, IntCase{"bad", 7, true}, IntCase{"f", 7, true},
          IntCase{"whole", 3, false}, IntCase{"big", 7, true}, IntCase{"o", 7, true}, IntCase{"missing", 7, false},
          IntCase{"neg", -4, false}, IntCase{"yes", 1, false}}) {
        SCOPED_TRACE(c.key);
        const auto before = Reports().size();
        EXPECT_EQ(config->GetConfigValue<int>(c.key, 7), c.expected);
        const auto reports = Reports();
        ASSERT_EQ(reports.size(), before + (c.reported ? 1 : 0));
        if (c.reported) {
            EXPECT_EQ(reports.back().reason, "parse_error");
            EXPECT_EQ(reports.back().object, c.key);
        }
    }
    // The same number that was refused as an int fits into 64 bits.
    EXPECT_EQ(config->GetConfigValue<std::int64_t>("big", 0), 99999999999);
    EXPECT_TRUE(config->GetConfigValue<bool>("flag", false));
    EXPECT_TRUE(config->GetConfigValue<bool>("yes", false));
    EXPECT_FALSE(config->GetConfigValue<bool>("bad", false));
    EXPECT_EQ(config->GetConfigValue<std::string>("n", ""), "3") << "any scalar reads as a text";
    // A boolean reads as text with a capital letter, the same form that "flag" carries.
    EXPECT_EQ(config->GetConfigValue<std::string>("yes", ""), "True");
    EXPECT_EQ(config->GetConfigValue<std::string>("o", "d"), "d");
    EXPECT_DOUBLE_EQ(config->GetConfigValue<double>("f", 0), 1.5);
    Record record;
    ASSERT_TRUE(config->TryGetValue("rec", record));
    EXPECT_EQ(record.a, 1);
    EXPECT_EQ(record.b, "z");
    EXPECT_FALSE(config->TryGetValue("n", record)) << "a number is no record";
}

// The native module's messages arrive on its own thread and are handled only in a main-thread
// drain, so the wait's time-out and the message never race.
TEST_F(ZellConfigTest, TheNativeConfigurationIsHandledOnlyAfterAMainThreadDrain) {
    const auto host = engine::android::DesktopMessaging::Host(engine::android::native_classes::Config);
    // Without an updater the controller talks to the native module, which the desktop host plays
    // here.
    config = ZellConfig::Create();
    config->ConfigUpdated.Add([this] { ++updates; });
    config->Initialize();
    EXPECT_EQ(host->CallCount("ConfigInit"), 1u);
    // Waits until the host has sent its messages from its own thread. No frame has run on the main
    // thread yet, so the controller must be unchanged until Step drains them.
    ASSERT_TRUE(host->WaitForIdle());
    EXPECT_FALSE(config->IsInitialized()) << "delivered, but not yet handled";
    Step();
    EXPECT_TRUE(config->IsInitialized()) << "the shipped configuration names this version";
    EXPECT_EQ(updates, 1);

    // The configuration travels as text inside the message's own JSON, hence the escaped quotes.
    host->Post("QConfigReceived", R"({"config":"{\"n\":5}"})");
    host->Post("QConfigReceived", "not json");
    // A message under another name is ignored without a report: the single report at the end
    // belongs to the unreadable QConfigReceived.
    host->Post("QOther", "{}");
    ASSERT_TRUE(host->WaitForIdle());
    EXPECT_EQ(updates, 1);
    Step();
    EXPECT_EQ(updates, 2) << "an unreadable message is reported, not delivered";
    EXPECT_EQ(config->GetConfigValue<int>("n", 0), 5);
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Reports()[0].object, "QConfigReceived");
}

// The stand-in that other modules' tests fill directly behaves as the controller does.
TEST(FakeConfigControllerTest, ReadsRaiseUntilSetAndFallBackToTheDefault) {
    testing::FakeConfigController config;
    EXPECT_FALSE(config.IsConfigLoaded());
    EXPECT_THROW(config.GetConfigValue<int>("k", 1), ZellInitializationException);
    config.SetConfigJson(R"({"n":3,"t":"12","bad":"x","f":1.5,"big":99999999999,"o":{}})");
    EXPECT_TRUE(config.IsConfigLoaded());
    struct Case {
        const char* key;
        int expected;
    };
    // The same conversions as for the real controller: 1.5, a number too large for an int, an
    // object and a missing key all give the default 7.
    for (const Case c : {Case{"n", 3}, Case{"t", 12}, Case{"bad", 7}, Case{"f", 7}, Case{"big", 7}, Case{"o", 7},
                         Case{"missing", 7}}) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(config.GetConfigValue<int>(c.key, 7), c.expected);
    }
    // Unreadable text still counts as loaded, only empty, so reads give the default and no longer
    // raise.
    config.SetConfigJson("not json");
    EXPECT_TRUE(config.IsConfigLoaded());
    EXPECT_EQ(config.GetConfigValue<int>("n", 7), 7);
}

}  // namespace
}  // namespace wrappers
