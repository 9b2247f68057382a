// The base every event type derives from, and its per-type files and saved records.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/Application.hpp"
#include "engine/testing/ScratchProfile.hpp"
#include "modules/core/Utils/ApplicationUtils.hpp"
#include "modules/events_core/Core/_Event/CommonEventDataProviderBase.hpp"
#include "modules/events_core/Core/_Event/EventTypeControllerBase.hpp"
#include "modules/events_core/tests/EventsCoreTestSupport.hpp"

namespace events_core {
namespace {

namespace fs = std::filesystem;

// The fixture's paths, TypeFiles and FakeBasedType all use this name. They must agree, or the
// tests would look for files in a folder the providers never write to.
constexpr const char* TypeFolder = "com.quorvanta.events.fake";

class EventFiles : public ::testing::Test {
protected:
    // The scratch folder is also cleared before the test, so files left by an interrupted run
    // cannot be read as saved records.
    void SetUp() override {
        profile_ = engine::testing::TestFolderPath("events-core-type-base");
        fs::remove_all(profile_);
        engine::Application::SetProfileDirectory(profile_);
    }
    void TearDown() override { fs::remove_all(profile_); }
    // Rebuilds the path a provider is expected to use for syncable files. An empty name gives the
    // type's folder itself, which the read test uses to delete it whole.
    static fs::path Syncable(const std::string& file) {
        return core::ApplicationUtils::OpsSaveDirectory() / TypeFolder / file;
    }
    static void Put(const fs::path& path, const std::string& content) {
        fs::create_directories(path.parent_path());
        // The stream is a temporary, so the file is flushed and closed when this statement ends
        // and can be read straight away.
        std::ofstream(path, std::ios::binary) << content;
    }

    livetest::LiveScopedAnalytics analytics;

private:
    fs::path profile_;
};

// A record of one text line: "OK:" and the text; anything else does not parse.
class LineProvider final : public CommonEventDataProviderBase<std::string> {
public:
    using CommonEventDataProviderBase::CommonEventDataProviderBase;
    // These two counters show which way a read ended: a fresh record was made, or a stored one was
    // accepted.
    int created = 0;
    int afterRead = 0;

protected:
    void CreateNewData() override {
        ++created;
        SetData("fresh");
    }
    // On failure the data is left alone and the error text is set; that text reappears in the
    // report as "deserialize error: no marker".
    bool TryDeserialize(const Bytes& bytes, std::string& data, Error& error) override {
        const std::string text(bytes.begin(), bytes.end());
        if (!text.starts_with("OK:")) {
            error = "no marker";
            return false;
        }
        data = text.substr(3);
        return true;
    }
    Bytes Serialize(const std::string& data) override {
        const std::string text = "OK:" + data;
        return Bytes(text.begin(), text.end());
    }
    void AfterRead() override { ++afterRead; }
};

// Returns a new, initialized files provider on each call, so two record providers in one test
// share nothing but the files on disk.
std::shared_ptr<CommonEventBinaryFilesProvider> TypeFiles() {
    auto files = std::make_shared<CommonEventBinaryFilesProvider>();
    files->Initialize(TypeFolder);
    return files;
}

TEST_F(EventFiles, AReadEndsInTheFilesRecordOrAFreshOneWithAtMostOneReport) {
    struct Case {
        const char* name;
        std::optional<std::string> content;  // none: no file
        std::string data;
        int created, afterRead;
        std::optional<std::pair<std::string, std::string>> report;  // reason, message
    };
    // A missing file is a normal first start and sends no report, while an empty file is reported
    // as a read failure. AfterRead runs only for a record that parsed, so exactly one of the two
    // counters is 1 in each row.
    const Case cases[] = {
        {"no file", std::nullopt, "fresh", 1, 0, std::nullopt},
        {"empty file", "", "fresh", 1, 0,
         std::pair<std::string, std::string>{"read_exception", "data bytes are empty"}},
        {"unparsable", "garbage", "fresh", 1, 0,
         std::pair<std::string, std::string>{"parse_error", "deserialize error: no marker"}},
        {"good", "OK:kept", "kept", 0, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The capture lives as long as the fixture, so reports of earlier rows must be cleared
        // before this row's are counted.
        analytics.capture->sent.clear();
        fs::remove_all(Syncable(""));
        if (c.content) Put(Syncable("line"), *c.content);
        LineProvider provider(TypeFiles());
        provider.Initialize("Fake.Line", "line");
        provider.Read();
        EXPECT_EQ(provider.Data(), c.data);
        EXPECT_EQ(provider.created, c.created);
        EXPECT_EQ(provider.afterRead, c.afterRead);
        const auto reports = analytics.capture->Named("game_handled_exception");
        // Stops the test on a wrong count, because the lines below read the first report by index.
        ASSERT_EQ(reports.size(), c.report ? 1u : 0u);
        if (!c.report) continue;
        EXPECT_EQ(reports[0].params.value("module", ""), "events.core");
        EXPECT_EQ(reports[0].params.value("source", ""), "line");
        EXPECT_EQ(reports[0].params.value("object", ""), "Fake.Line");
        EXPECT_EQ(reports[0].params.value("reason", ""), c.report->first);
        EXPECT_EQ(reports[0].params.value("message", ""), c.report->second);
        // Reading falls back to a fresh record in memory but does not repair or delete the file.
        if (c.content) { EXPECT_TRUE(fs::exists(Syncable("line"))) << "the bad file stays until the next save"; }
    }
}

TEST_F(EventFiles, ASavedRecordReadsBackAndAFailedSaveKeepsTheRecordAndReports) {
    LineProvider provider(TypeFiles());
    provider.Initialize("Fake.Line", "line");
    provider.Read();
    provider.Data() = "saved";
    provider.Save();
    // A second provider with its own files object does the reading, so the value can only have
    // come through the file.
    LineProvider again(TypeFiles());
    again.Initialize("Fake.Line", "line");
    again.Read();
    EXPECT_EQ(again.Data(), "saved");
    EXPECT_TRUE(analytics.capture->Named("game_handled_exception").empty());

    // A folder where the file should be: the write fails, the record in memory stays.
    fs::create_directories(Syncable("blocked"));
    LineProvider blocked(TypeFiles());
    blocked.Initialize("Fake.Line", "blocked");
    // The record is set without a Read before it, so the single report counted below can come only
    // from the failed save.
    blocked.Data() = "kept";
    blocked.Save();
    EXPECT_EQ(blocked.Data(), "kept");
    const auto reports = analytics.capture->Named("game_handled_exception");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].params.value("reason", ""), "write_exception");
    EXPECT_EQ(reports[0].params.value("source", ""), "blocked");
}

TEST_F(EventFiles, AProviderWithoutItsFolderFailsEveryOperation) {
    // Covers a provider that was never initialized and one initialized with an empty folder name;
    // both must fail alike.
    for (const std::optional<std::string>& folder : {std::optional<std::string>{}, std::optional<std::string>{""}}) {
        CommonEventBinaryFilesProvider files;
        if (folder) files.Initialize(folder);
        CommonEventBinaryFilesProvider::Bytes bytes;
        CommonEventBinaryFilesProvider::Error error;
        const std::function<bool()> calls[] = {
            [&] { return files.TryGetFileBytesSyncable("a", bytes, error); },
            [&] { return files.TryGetFileBytesDownloadable("a", bytes, error); },
            [&] { return files.TrySaveFileSyncable("a", {1}, error); },
            [&] { return files.TrySaveFileDownloadable("a", {1}, error); },
            [&] { return files.TryRemoveFileSyncable("a", error); },
            [&] { return files.TryRemoveFileDownloadable("a", error); },
        };
        for (const auto& call : calls) {
            // Reset before each call, so an operation that fails without setting its own error
            // cannot pass on the text left by the previous one.
            error.reset();
            EXPECT_FALSE(call());
            EXPECT_EQ(error, std::optional<std::string>("Submodule path is null"));
        }
        EXPECT_FALSE(files.IsFileExistsSyncable("a"));
        EXPECT_FALSE(files.IsFileExistsDownloadable("a"));
    }
    // Joining an empty folder name to the save directory would give the path of "a" directly
    // inside it, next to the folders of the event types.
    EXPECT_FALSE(fs::exists(core::ApplicationUtils::OpsSaveDirectory() / "a")) << "nothing lands in the shared root";
}

// ---- the event type base ------------------------------------------------------------------------

class FakeFeatureA : public virtual base::Object {};
class FakeFeatureB : public virtual base::Object {};
// Both bases inherit base::Object virtually, so this class holds a single Object and converts to
// it without ambiguity.
class FakeFeatureBoth final : public FakeFeatureA, public FakeFeatureB {};

// The smallest concrete event type: its providers are null and its event methods do nothing. A
// test sets enabled and askClear before Initialize, which reads them through the two protected
// overrides.
class FakeBasedType final : public EventTypeControllerBase {
public:
    bool enabled = true;
    bool askClear = false;
    int initialized = 0;
    std::shared_ptr<FakeFeatureBoth> feature = std::make_shared<FakeFeatureBoth>();

    std::optional<std::string> EventTypeName() const override { return "fake"; }
    std::uint32_t EventTypeId() const override { return 150; }
    std::optional<std::string> Version() const override { return "1.0.0"; }
    std::optional<std::string> ModuleDirectory() const override { return TypeFolder; }
    std::shared_ptr<IEventTypeProviderBanner> ProviderBanner() const override { return nullptr; }
    std::shared_ptr<IEventTypeProviderUi> ProviderUi() const override { return nullptr; }
    std::shared_ptr<IEventTypeProviderLevels> ProviderLevels() const override { return nullptr; }
    std::shared_ptr<IEventTypeProviderEventsStates> ProviderEventsStates() const override { return nullptr; }
    void SetEvents(const std::optional<std::vector<MasterConfigEvent>>&) override {}
    std::optional<std::vector<std::uint32_t>> GetCachedEvents() override { return std::nullopt; }

protected:
    bool CheckIsEnabled() override { return enabled; }
    void OnInitialize(bool& needClearConfig) override {
        ++initialized;
        needClearConfig = askClear;
        // The object implements both features but is registered under one, so a lookup by the
        // other type must give null even though a cast would succeed.
        AddFeature<FakeFeatureA>(feature);
    }
};

TEST_F(EventFiles, OnlyAnEnabledTypeSetsItselfUpGetsItsFolderAndRegistersFeatures) {
    struct Case {
        bool enabled, askClear;
        bool wantClear;
    };
    // The last case would ask to clear its config, but a disabled type never reaches OnInitialize,
    // so the request is not made and false is expected.
    for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        SCOPED_TRACE(c.enabled ? "enabled" : "disabled");
        FakeBasedType type;
        type.enabled = c.enabled;
        type.askClear = c.askClear;
        EventInitializationData data;
        data.IsSupportAvatars = true;
        // Starts as true, so the cases expecting false prove that Initialize writes the flag even
        // when the type is disabled.
        bool needClear = true;
        type.Initialize(data, needClear);
        EXPECT_EQ(needClear, c.wantClear);
        EXPECT_EQ(type.IsEnabled(), c.enabled);
        EXPECT_EQ(type.initialized, c.enabled ? 1 : 0);
        EXPECT_TRUE(type.CoreInitializationData().IsSupportAvatars) << "kept also when disabled";
        // A disabled type still has a files provider, but one without a folder, so file operations
        // through it fail with an error instead of touching the disk.
        EXPECT_EQ(type.BinaryFilesProvider()->ModuleDirectory(),
                  c.enabled ? std::optional<std::string>(TypeFolder) : std::nullopt);
        EXPECT_EQ(type.GetFeature<FakeFeatureA>() != nullptr, c.enabled);
        EXPECT_EQ(type.GetFeature<FakeFeatureB>(), nullptr) << "found only under the type it was registered as";
        EXPECT_EQ(type.GetFeature<IEventTypeFeatureDeeplink>(), nullptr);
    }
}

}  // namespace
}  // namespace events_core
