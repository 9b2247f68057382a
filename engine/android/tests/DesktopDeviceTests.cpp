#include "engine/android/DesktopDevice.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <mutex>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "base/testing/UnprivilegedFileAccess.hpp"
#include "engine/android/DesktopHost.hpp"
#include "engine/android/NativeClasses.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Debug.hpp"
#include "engine/testing/DamagedEntries.hpp"

namespace engine::android {
namespace {

TEST(DesktopDeviceTest, LocaleListsGiveTheirLanguagesInOrder) {
    const auto parsed = DesktopDevice::ParseLanguageList("pt_BR.UTF-8:C:sr_RS@latin:de:POSIX::");
    ASSERT_EQ(parsed.size(), 3u);
    EXPECT_EQ(parsed[0].code, "pt");
    EXPECT_EQ(parsed[0].country, "BR");
    EXPECT_EQ(parsed[1].code, "sr");
    EXPECT_EQ(parsed[1].country, "RS");
    EXPECT_EQ(parsed[2].code, "de");
    EXPECT_TRUE(parsed[2].country.empty());

    const auto json = nlohmann::json::parse(DesktopDevice::LanguagesJson(parsed));
    ASSERT_EQ(json.at("Languages").size(), 3u);
    EXPECT_EQ(json["Languages"][0],
              (nlohmann::json{{"Code", "pt"}, {"Country", "BR"}, {"Variant", ""}, {"Script", ""}}));
}

TEST(DesktopDeviceTest, FreeSpaceOfAFolderThatDoesNotExistYetIsItsDisks) {
    const auto temp = std::filesystem::temp_directory_path();
    EXPECT_GT(DesktopDevice::FreeSpace(temp), 0);
    EXPECT_GT(DesktopDevice::FreeSpace(temp / "no-such-folder-here" / "deeper"), 0);
}

// The app's side of the callback channel: keeps every message.
class Inbox : public JavaProxy {
public:
    Inbox() : JavaProxy(std::string(native_classes::JavaMessageHandlerInterface)) {}
    JavaValue Invoke(std::string_view method, JavaArgs args) override {
        if (method != "onMessage") return JavaProxy::Invoke(method, args);
        std::lock_guard lock(mutex_);
        messages_.push_back({args[0].As<std::string>(), args[1].As<std::string>()});
        return {};
    }
    std::vector<NativeMessage> Messages() {
        std::lock_guard lock(mutex_);
        return messages_;
    }

private:
    std::mutex mutex_;
    std::vector<NativeMessage> messages_;
};

class DevicePluginsTest : public ::testing::Test {
protected:
    void SetUp() override {
        JavaHosts::Reset();
        profile =
            std::filesystem::temp_directory_path() / ("device-plugins-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(profile);
        JavaClass(native_classes::WrapperAndroid)
            .CallStatic("SetEngineMessageHandler", "{\"logs\":False}", std::shared_ptr<JavaProxy>(inbox));
        previousSink = Debug::SetSink([this](LogType, std::string_view line) { errors.emplace_back(line); });
    }
    void TearDown() override {
        JavaHosts::Reset();
        Debug::SetSink(std::move(previousSink));
        std::filesystem::remove_all(profile);
    }
    // A fresh start of the app on the same profile: the hosts forget what they held in memory.
    void Restart() {
        JavaHosts::Reset();
        DesktopDevice::Install(profile);
        JavaClass(native_classes::WrapperAndroid)
            .CallStatic("SetEngineMessageHandler", "{\"logs\":False}", std::shared_ptr<JavaProxy>(inbox));
    }
    std::vector<NativeMessage> Call(std::string_view className, std::string_view method) {
        const auto before = inbox->Messages().size();
        JavaClass(className).CallStatic(method);
        EXPECT_TRUE(DesktopMessaging::WaitForIdle());
        auto all = inbox->Messages();
        return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
    }

    std::filesystem::path profile;
    std::shared_ptr<Inbox> inbox = std::make_shared<Inbox>();
    std::vector<std::string> errors;
    Debug::Sink previousSink;
};

TEST_F(DevicePluginsTest, IdentifiersAndTheInstallDateAreMadeOnceAndKeptWithTheProfile) {
    Restart();
    const JavaClass ids(native_classes::Id);
    const auto quid = ids.CallStatic<std::string>("GetQuid");
    const auto installation = ids.CallStatic<std::string>("GetInstallationId");
    const auto installed = JavaClass(native_classes::ZellUtils).CallStatic<std::int64_t>("GetInstallDate");
    EXPECT_FALSE(quid.empty());
    EXPECT_NE(quid, installation);
    EXPECT_TRUE(std::filesystem::exists(profile / "device.json"));

    Restart();
    EXPECT_EQ(JavaClass(native_classes::Id).CallStatic<std::string>("GetQuid"), quid);
    EXPECT_EQ(JavaClass(native_classes::Id).CallStatic<std::string>("GetInstallationId"), installation);
    EXPECT_EQ(JavaClass(native_classes::ZellUtils).CallStatic<std::int64_t>("GetInstallDate"), installed);
    JavaClass(native_classes::Id).CallStatic("SetQuid", "player-1");
    Restart();
    EXPECT_EQ(JavaClass(native_classes::Id).CallStatic<std::string>("GetQuid"), "player-1");
    EXPECT_THROW(JavaClass(native_classes::Id).CallStatic("SetQuid", ""), JavaException);
    EXPECT_TRUE(errors.empty());
}

// What a damaged record holds is the player's identifiers, maybe mendable by hand: it is moved
// aside as it stands, named on the error log, and a fresh record takes its place.
TEST_F(DevicePluginsTest, ADamagedDeviceRecordIsKeptAsideAndNamed) {
    for (const char* damaged : {"{not json", "[]",
                                R"({"quid":"","appId":"a","installationId":"b",)"
                                R"("advertisingId":"c","installDateMs":1,"sessions":0})",
                                R"({"quid":"q","appId":"a","installationId":"b","advertisingId":"c",)"
                                R"("installDateMs":"soon","sessions":-4})"}) {
        SCOPED_TRACE(damaged);
        std::filesystem::remove_all(profile);
        std::filesystem::create_directories(profile);
        std::ofstream(profile / "device.json") << damaged;
        errors.clear();
        Restart();
        EXPECT_FALSE(JavaClass(native_classes::Id).CallStatic<std::string>("GetQuid").empty());
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("device.json.damaged"), std::string::npos) << errors[0];
        const auto kept = nlohmann::json::parse(std::ifstream(profile / "device.json"));
        EXPECT_FALSE(kept.at("quid").get<std::string>().empty()) << "a fresh record replaces it";
        std::ifstream aside(profile / "device.json.damaged", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), std::istreambuf_iterator<char>()), damaged);
    }
}

// A record whose identifiers are sound but one field is bad is still the player's device: every
// valid field is kept, only the bad ones are made anew, and the record as it stood goes aside.
TEST_F(DevicePluginsTest, APartlyBadRecordKeepsEveryValidField) {
    const nlohmann::json sound{{"quid", "q"},         {"appId", "a"},           {"installationId", "i"},
                               {"advertisingId", "d"}, {"installDateMs", 1234}, {"sessions", 7}};
    struct Case {
        const char* field;
        nlohmann::json bad;
    };
    const Case cases[] = {
        {"sessions", -1},
        {"sessions", "7"},
        {"sessions", 1LL << 40},
        {"sessions", 7.5},
        {"installDateMs", "soon"},
        {"installDateMs", nullptr},
        {"quid", ""},
        {"advertisingId", 5},
        {"installDateMs", std::numeric_limits<std::uint64_t>::max()},
        {"installDateMs", 1.5e19},
        {"appId", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.bad.dump());
        nlohmann::json damaged = sound;
        if (c.bad.is_null()) damaged.erase(c.field);
        else damaged[c.field] = c.bad;
        std::filesystem::remove_all(profile);
        std::filesystem::create_directories(profile);
        std::ofstream(profile / "device.json") << damaged.dump();
        errors.clear();
        Restart();
        const DesktopDevice::Record record = DesktopDevice::Current();
        const nlohmann::json got{{"quid", record.quid},
                                 {"appId", record.appId},
                                 {"installationId", record.installationId},
                                 {"advertisingId", record.advertisingId},
                                 {"installDateMs", record.installDateMs},
                                 {"sessions", record.sessions}};
        for (const auto& [key, value] : sound.items()) {
            if (key == c.field) {
                EXPECT_NE(got[key], value) << key << " is made anew";
                if (value.is_string()) {
                    EXPECT_FALSE(got[key].get<std::string>().empty());
                }
            } else {
                EXPECT_EQ(got[key], value) << key << " is kept";
            }
        }
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(std::string("\"") + c.field + '"'), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("device.json.damaged"), std::string::npos) << errors[0];
        std::ifstream aside(profile / "device.json.damaged", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), std::istreambuf_iterator<char>()),
                  damaged.dump());
        errors.clear();
        Restart();
        EXPECT_EQ(DesktopDevice::Current().quid, record.quid) << "the mended record is the one kept";
        EXPECT_EQ(DesktopDevice::Current().sessions, record.sessions);
        EXPECT_TRUE(errors.empty());
    }
}

// Whatever stands in the record's place, the start does not wait or fail: the record is named
// on the error log and moved aside whole, and a fresh one is kept in its place.
TEST_F(DevicePluginsTest, AnEntryThatIsNotARecordIsNamedAndKeptAside) {
    using testing::Damage;
    namespace fs = std::filesystem;
    for (const Damage damage : {Damage::Folder, Damage::Fifo, Damage::Unreadable}) {
        SCOPED_TRACE(testing::NameOf(damage));
        fs::remove_all(profile);
        ASSERT_TRUE(testing::MakeDamaged(profile / "device.json", damage));
        const fs::file_type kind = fs::symlink_status(profile / "device.json").type();
        errors.clear();
        Restart();
        const std::string quid = JavaClass(native_classes::Id).CallStatic<std::string>("GetQuid");
        EXPECT_FALSE(quid.empty());
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors[0].find("device.json"), std::string::npos) << errors[0];
        ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(profile / "device.json")));
        EXPECT_EQ(nlohmann::json::parse(std::ifstream(profile / "device.json")).at("quid"), quid);
        EXPECT_EQ(fs::symlink_status(profile / "device.json.damaged").type(), kind) << "kept as it was";
        if (damage == Damage::Folder) { EXPECT_TRUE(fs::is_directory(profile / "device.json.damaged" / "kept")); }
        Restart();
        EXPECT_EQ(JavaClass(native_classes::Id).CallStatic<std::string>("GetQuid"), quid) << "and kept from then on";
    }
}

// A sound record the system refuses to open: the identifiers in it are kept aside as they are, so
// they can be given back, and the run goes on as a fresh device.
TEST_F(DevicePluginsTest, ARecordNobodyMayReadIsKeptAsideByteForByte) {
    namespace fs = std::filesystem;
    Restart();
    const std::string quid = DesktopDevice::Current().quid;
    const auto Bytes = [&](const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string kept = Bytes(profile / "device.json");
    fs::permissions(profile, fs::perms::all);
    fs::permissions(profile / "device.json", fs::perms::none);
    errors.clear();
    {
        base::testing::UnprivilegedFileAccess unprivileged;
        if (!unprivileged.Active()) GTEST_SKIP() << "root cannot give up reading every file here";
        DesktopDevice::Install(profile);
        const std::string fresh = DesktopDevice::Current().quid;
        EXPECT_FALSE(fresh.empty());
        EXPECT_NE(fresh, quid);
    }
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(std::strerror(EACCES)), std::string::npos) << errors[0];
    fs::permissions(profile / "device.json.damaged", fs::perms::owner_read);
    EXPECT_EQ(Bytes(profile / "device.json.damaged"), kept);
}

// A record that can be neither read nor moved aside (every name for it taken) is never written
// over: the run goes on with a fresh device in memory, and the next start finds the record as it was.
TEST_F(DevicePluginsTest, AnUnreadableRecordThatCannotBeMovedIsLeftAsItIs) {
    namespace fs = std::filesystem;
    fs::create_directories(profile);
    const std::string damaged = R"({"quid":"q","appId":"a",)";
    std::ofstream(profile / "device.json") << damaged;
    for (int n = 1; n <= 100; ++n)
        std::ofstream(profile /
                      (n == 1 ? std::string("device.json.damaged") : "device.json.damaged-" + std::to_string(n)));
    const auto Bytes = [&] {
        std::ifstream in(profile / "device.json", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    std::string first;
    for (int start = 0; start < 2; ++start) {
        errors.clear();
        Restart();
        const std::string quid = JavaClass(native_classes::Id).CallStatic<std::string>("GetQuid");
        EXPECT_FALSE(quid.empty());
        EXPECT_NE(quid, first);
        first = quid;
        EXPECT_EQ(DesktopDevice::Update([](DesktopDevice::Record& record) { ++record.sessions; }).quid, quid);
        JavaClass(native_classes::Id).CallStatic("SetQuid", "player-3");
        EXPECT_EQ(JavaClass(native_classes::Id).CallStatic<std::string>("GetQuid"), "player-3") << "held in memory";
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("cannot be moved aside"), std::string::npos) << errors[0];
        EXPECT_EQ(Bytes(), damaged);
    }
}

// A full disk fails every write: the record the last start kept stays, byte for byte, so the next
// start is the same device.
TEST_F(DevicePluginsTest, AFullDiskKeepsTheDeviceRecordByteForByte) {
    Restart();
    const std::string quid = JavaClass(native_classes::Id).CallStatic<std::string>("GetQuid");
    const auto Bytes = [&] {
        std::ifstream in(profile / "device.json", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string kept = Bytes();
    ASSERT_FALSE(kept.empty());
    errors.clear();
    {
        testing::FileSizeLimit full(0);
        ASSERT_TRUE(full.Active());
        Restart();
        const auto updated = DesktopDevice::Update([](DesktopDevice::Record& record) { ++record.sessions; });
        EXPECT_EQ(updated.quid, quid);
        JavaClass(native_classes::Id).CallStatic("SetQuid", "player-2");
    }
    EXPECT_EQ(Bytes(), kept);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("device.json"), std::string::npos) << errors[0];
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(profile)) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"device.json"}) << "no temporary stays behind";
    Restart();
    EXPECT_EQ(JavaClass(native_classes::Id).CallStatic<std::string>("GetQuid"), quid);
}

TEST_F(DevicePluginsTest, EachStartIsTheNextNumberedSessionAndFocusMovesIt) {
    Restart();
    EXPECT_EQ(Call(native_classes::Lifecycle, "LifecycleInit"),
              (std::vector<NativeMessage>{{"QLApplicationStateChanged", R"({"state":"foreground"})"},
                                          {"QLSessionStateChanged", R"({"id":1,"state":"started"})"}}));
    EXPECT_TRUE(Call(native_classes::Lifecycle, "LifecycleInit").empty()) << "one session per run";
    Application::RaiseFocusChanged(false);
    ASSERT_TRUE(DesktopMessaging::WaitForIdle());
    Application::RaiseFocusChanged(true);
    ASSERT_TRUE(DesktopMessaging::WaitForIdle());
    const auto all = inbox->Messages();
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(all[2].data, R"({"state":"background"})");
    EXPECT_EQ(all[3].data, R"({"id":1,"state":"may_stop"})");
    EXPECT_EQ(all[5].data, R"({"id":1,"state":"merged"})");
    Application::ResetLifecycle();

    Restart();
    EXPECT_EQ(Call(native_classes::Lifecycle, "LifecycleInit")[1].data, R"({"id":2,"state":"started"})");
    EXPECT_EQ(JavaClass(native_classes::Lifecycle).CallStatic<std::int32_t>("GetCurrentSessionId"), 2);
}

TEST_F(DevicePluginsTest, ThePluginsAnswerAsAPhoneWithAWorkingNetwork) {
    const auto savedContent = Application::ContentPath();  // the shipped content
    EXPECT_EQ(Call(native_classes::Consent, "ConsentInit").size(), 0u);
    EXPECT_EQ(Call(native_classes::Consent, "SubscribeOnConsentChanges"),
              (std::vector<NativeMessage>{{"QConsent", R"({"consent":true})"}}));
    const auto config = Call(native_classes::Config, "ConfigInit");
    ASSERT_EQ(config.size(), 1u);
    EXPECT_EQ(config[0].name, "QConfigReceived");
    const auto inner = nlohmann::json::parse(nlohmann::json::parse(config[0].data).at("config").get<std::string>());
    EXPECT_EQ(inner.at("config_app_version"), Application::Version()) << "the shipped configuration is this version's";
    EXPECT_EQ(Call(native_classes::Ab, "AbTestInit"), (std::vector<NativeMessage>{{"QABTestUpdated", "{}\n"}}));
    EXPECT_EQ(
        Call(native_classes::ZellUtils, "RequestNotificationPermission"),
        (std::vector<NativeMessage>{
            {"QPermissionRequestResult", R"({"permission":"android.permission.POST_NOTIFICATIONS","result":true})"}}));
    const auto before = inbox->Messages().size();
    EXPECT_TRUE(JavaClass(native_classes::Rate).CallStatic<bool>("RateDialogShow", R"({"show_delay_ms":0})"));
    ASSERT_TRUE(DesktopMessaging::WaitForIdle());
    const auto rate = inbox->Messages();
    ASSERT_EQ(rate.size(), before + 2);
    EXPECT_EQ(rate[before].data, R"({"state":"shown"})");
    EXPECT_EQ(rate[before + 1].data, R"({"state":"closed"})");
    EXPECT_THROW(JavaClass(native_classes::Rate).CallStatic<bool>("RateDialogShow", "not json"), JavaException);

    const JavaClass engine(native_classes::EnginePlugin);
    EXPECT_FALSE(engine.CallStatic<bool>("isStreamMute", std::int32_t{3}));
    auto settings = DesktopDevice::CurrentSettings();
    settings.streamsMuted = true;
    DesktopDevice::SetSettings(settings);
    EXPECT_TRUE(engine.CallStatic<bool>("isStreamMute", std::int32_t{3}));
    EXPECT_EQ(engine.CallStatic<std::int32_t>("getStreamVolume", std::int32_t{3}), 0);
    EXPECT_GT(JavaClass(native_classes::Stability).CallStatic<std::int64_t>("GetAvailableDiskMemoryBytes"), 0);
    EXPECT_EQ(JavaClass(native_classes::Consent).CallStatic<std::int32_t>("GetApplies"), 0);

    Application::SetContentPath(profile / "no-content");
    const auto missing = Call(native_classes::Config, "ConfigInit");
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].data, R"({"config":""})") << "an unreadable file arrives as an empty configuration";
    EXPECT_FALSE(errors.empty());
    Application::SetContentPath(savedContent);
}

}  // namespace
}  // namespace engine::android
