/*
 * Exercises three parts of the wrappers module: a save helper that keeps two rotating copies of
 * each key's bytes, a context that binds services and answers callbacks waiting for them, and
 * references that load their asset on first use through a registered type name. The save tests go
 * through real files, so they read and restamp the copies on disk as well as calling the helper.
 * Failures are mostly checked through the fixture's Reports(), because the helper answers false or
 * falls back instead of throwing. Bindings and registered types are static state, so each test
 * relies on a fixture to start without those of the one before.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "modules/core/DI/QInitializeBase.hpp"
#include "modules/core/Utils/ApplicationUtils.hpp"
#include "modules/wrappers/Common/LazyLoadReferenceWithType.hpp"
#include "modules/wrappers/Common/WrapperContext.hpp"
#include "modules/wrappers/Common/WrapperSaveHelper.hpp"
#include "modules/wrappers/tests/WrappersTestSupport.hpp"

namespace wrappers {
namespace {

namespace fs = std::filesystem;
using Bytes = WrapperSaveHelper::Bytes;

class SaveHelperTest : public testing::WrappersFixture {
protected:
    // Mirrors the layout on disk: one folder per key under the save folder, holding the copies
    // 0.bytes and 1.bytes.
    fs::path KeyFolder(std::string_view key) const { return WrapperSaveHelper::SaveFolder() / std::string(key); }
    // Stamps a copy as written `by` after (or before) another.
    static void StampAfter(const fs::path& file, const fs::path& other, std::chrono::seconds by) {
        // The time is taken from the other copy and not from the current clock, so the order of
        // the two is fixed even when both were written within one tick. Both files must exist, or
        // last_write_time throws.
        fs::last_write_time(file, fs::last_write_time(other) + by);
    }
    std::string ReadFile(const fs::path& file) const {
        // Binary mode keeps the bytes as written. The stream is not checked, so a missing file
        // reads as an empty string and only a non-empty expectation proves that the file is there.
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    WrapperSaveHelper helper;
};

TEST_F(SaveHelperTest, WritesRotateBetweenTwoCopiesAndReadsTakeTheNewest) {
    EXPECT_EQ(WrapperSaveHelper::SaveFolder(), core::ApplicationUtils::SaveDirectory() / "com.quorvanta.wrappers");
    helper.Save("ticket", Bytes{'a'});
    EXPECT_EQ(ReadFile(KeyFolder("ticket") / "0.bytes"), "a");
    EXPECT_FALSE(fs::exists(KeyFolder("ticket") / "1.bytes"));
    // Saves in a row, within one tick of the file system's clock.
    helper.Save("ticket", Bytes{'b'});
    EXPECT_EQ(ReadFile(KeyFolder("ticket") / "1.bytes"), "b");
    std::optional<Bytes> read;
    ASSERT_TRUE(helper.TryToRead("ticket", read));
    EXPECT_EQ(read, Bytes{'b'}) << "a save is read back even when the older copy carries the same time";
    // The copies now hold 'a' in 0.bytes and 'b' in 1.bytes. The helper must know that 1.bytes is
    // the newer one even if their times are equal, or this save would overwrite the latest data.
    helper.Save("ticket", Bytes{'c'});
    EXPECT_EQ(ReadFile(KeyFolder("ticket") / "0.bytes"), "c") << "the third write replaces the older copy";
    EXPECT_EQ(ReadFile(KeyFolder("ticket") / "1.bytes"), "b");
    ASSERT_TRUE(helper.TryToRead("ticket", read));
    EXPECT_EQ(read, Bytes{'c'});

    // The clock stepped back since the last save: the next save is still the one read.
    StampAfter(KeyFolder("ticket") / "0.bytes", KeyFolder("ticket") / "1.bytes", std::chrono::hours(1));
    // 0.bytes holds 'c' and is now stamped an hour ahead of 1.bytes, later than the present clock.
    // The save of 'd' must still pick 1.bytes and leave it newer than that future time, or the
    // next read would return 'c'.
    helper.Save("ticket", Bytes{'d'});
    EXPECT_EQ(ReadFile(KeyFolder("ticket") / "1.bytes"), "d");
    ASSERT_TRUE(helper.TryToRead("ticket", read));
    EXPECT_EQ(read, Bytes{'d'});
    EXPECT_TRUE(Reports().empty());
}

TEST_F(SaveHelperTest, AnEmptyOrUnreadableNewestCopyFallsBackToTheOlderOne) {
    const auto date = core::DateTime::FromFields(2024, 5, 6, 7, 8, 9, 0, core::DateTimeKind::Utc);
    helper.Save("opened", date);
    fs::create_directories(KeyFolder("opened"));
    // The date was saved as 0.bytes. Opening and closing a stream creates a second copy of zero
    // length beside it.
    std::ofstream(KeyFolder("opened") / "1.bytes").close();  // the newest copy, empty
    // One second is enough to make 1.bytes the newest, so the read has to try it before it can
    // fall back to the date.
    StampAfter(KeyFolder("opened") / "1.bytes", KeyFolder("opened") / "0.bytes", std::chrono::seconds(1));

    core::DateTime read;
    ASSERT_TRUE(helper.TryToRead("opened", read));
    EXPECT_EQ(read, date);
    // The read succeeds through the older copy, yet the skipped one still leaves a report, which
    // names the file and not the key.
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].source, "WrapperSaveHelper");
    EXPECT_EQ(reports[0].reason, "no_data");
    EXPECT_EQ(reports[0].object, "1.bytes");
    EXPECT_EQ(reports[0].message, std::nullopt);
}

// A date is stored as the eight bytes of its 64-bit binary form. A key that was never saved reads
// successfully as the zero date, while stored bytes of another length, or eight bytes that form no
// date, make the read fail.
TEST_F(SaveHelperTest, DatesReadOnlyFromNothingOrExactlyEightBytes) {
    struct Case {
        const char* name;
        std::optional<Bytes> stored;
        bool answer;
    };
    const auto date = core::DateTime::FromFields(2024, 5, 6, 7, 8, 9, 0, core::DateTimeKind::Utc);
    const Case cases[] = {
        {"never saved", std::nullopt, true},
        {"seven bytes", Bytes(7, 1), false},
        {"nine bytes", Bytes(9, 1), false},
        {"eight bytes forming no date", Bytes(8, 0xFF), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes both copies of the previous row, which the fallback could otherwise read. The
        // folder itself survives a delete, so the row that saves nothing has to stay first to be a
        // key that was never saved.
        helper.Delete("date");
        if (c.stored) helper.Save("date", c.stored);
        // Starts from a real date, so a failing read that left its output untouched would be
        // noticed.
        core::DateTime read = date;
        EXPECT_EQ(helper.TryToRead("date", read), c.answer);
        EXPECT_EQ(read, core::DateTime()) << "the zero date in every case";
    }
    helper.Save("date", date);
    // Reading the same key as raw bytes shows how the date was laid out on disk.
    std::optional<Bytes> raw;
    ASSERT_TRUE(helper.TryToRead("date", raw));
    // Unsigned, so that shifting by 56 brings down the top byte, expected at index 7, without
    // copies of a sign bit.
    const auto packed = static_cast<std::uint64_t>(date.ToBinary());
    ASSERT_EQ(raw->size(), 8u);
    EXPECT_EQ((*raw)[0], static_cast<std::uint8_t>(packed)) << "little-endian";
    EXPECT_EQ((*raw)[7], static_cast<std::uint8_t>(packed >> 56));
}

TEST_F(SaveHelperTest, SavingNothingDeletesTheKeysCopies) {
    helper.Save("key", Bytes{1, 2});
    // Saving empty bytes acts as a delete: the copies go and no empty copy is written.
    helper.Save("key", Bytes{});
    EXPECT_TRUE(fs::is_directory(KeyFolder("key"))) << "the folder stays";
    EXPECT_TRUE(fs::is_empty(KeyFolder("key")));
    // Filled beforehand to show that a failed read clears the output.
    std::optional<Bytes> read = Bytes{9};
    EXPECT_FALSE(helper.TryToRead("key", read)) << "a folder without copies holds nothing readable";
    EXPECT_EQ(read, std::nullopt);

    // Here even the folder is missing, so the delete fails and is reported instead of thrown. The
    // count of one also shows that the failed read above left no report.
    helper.Delete("never-saved");
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].reason, "write_exception");
    EXPECT_EQ(reports[0].object, "never-saved");
    EXPECT_TRUE(reports[0].message->starts_with("Delete. "));
}

TEST_F(SaveHelperTest, KeysThatWouldLeaveTheirFolderAreRefused) {
    fs::create_directories(WrapperSaveHelper::SaveFolder());
    // Lies directly in the save folder, beside the key folders, where an empty key or "." would
    // resolve. Its text is compared at the end to show that no refused call changed it.
    std::ofstream(WrapperSaveHelper::SaveFolder() / "outside.bytes") << "keep";
    for (const std::string& key : {std::string(), std::string("."), std::string(".."), std::string("../x"),
                                   std::string("a/b"), std::string("a\\b")}) {
        SCOPED_TRACE(key);
        // Reports add up over the loop, so only those past this count belong to the current key:
        // one each for the save, the delete and the two reads.
        const auto before = Reports().size();
        helper.Save(key, Bytes{1});
        helper.Delete(key);
        std::optional<Bytes> read;
        EXPECT_FALSE(helper.TryToRead(key, read));
        core::DateTime date;
        EXPECT_FALSE(helper.TryToRead(key, date));
        const auto reports = Reports();
        ASSERT_EQ(reports.size(), before + 4) << "each call reports the key";
        for (auto it = reports.begin() + static_cast<std::ptrdiff_t>(before); it != reports.end(); ++it)
            EXPECT_EQ(it->reason, "invalid_value");
    }
    // A NUL would cut the path short at the system call.
    const std::string withNul("a\0b", 3);
    // The key was built with an explicit length of 3, which keeps the NUL and the 'b'. Without the
    // length it would be plain "a", an acceptable key.
    helper.Save(withNul, Bytes{1});
    std::optional<Bytes> read;
    EXPECT_FALSE(helper.TryToRead(withNul, read));
    EXPECT_FALSE(fs::exists(WrapperSaveHelper::SaveFolder() / "a"));
    EXPECT_EQ(ReadFile(WrapperSaveHelper::SaveFolder() / "outside.bytes"), "keep");
    // This is where the key "../x" would have ended up.
    EXPECT_FALSE(fs::exists(WrapperSaveHelper::SaveFolder().parent_path() / "x"));
}

// ---- the wrapper context ----

class Service : public core::QInitializeBase {
public:
    // Counts the calls of OnInitialize, so a test can tell whether anything started the service.
    int started = 0;
    // OnInitialize does not end the initialization, so a started service stays uninitialized until
    // the test calls this.
    void Finish() { SetInitialized(); }

protected:
    void OnInitialize() override { ++started; }
};
// A bare interface, so that a binding can be looked up by interface as well as by concrete class;
// NamedService joins it to Service.
class IService : public virtual base::Object {};
class NamedService : public Service, public IService {};

using WrapperContextTest = testing::WrappersFixture;

TEST_F(WrapperContextTest, BindingNeverStartsAWrapperAndWaitsEndWhenItIsInitialized) {
    auto service = std::make_shared<NamedService>();
    std::vector<std::shared_ptr<IService>> handed;
    // Added before anything is bound, so this callback has two things to wait for: a binding for
    // IService and the end of that service's initialization.
    auto waiter = WrapperContext::AddCallback<IService>([&](std::shared_ptr<IService> s) { handed.push_back(s); });

    WrapperContext::Bind<IService>(service);
    EXPECT_EQ(service->started, 0) << "the container is never initialized";
    EXPECT_EQ(WrapperContext::GetInstance<IService>(), service);
    EXPECT_EQ(WrapperContext::GetInstance<NamedService>(), service) << "bound under its own class too";
    EXPECT_TRUE(handed.empty()) << "bound but not initialized";

    service->Initialize();
    service->Finish();
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0], service);

    // Service is a base of the bound object, but it is neither the type given to Bind nor the
    // object's own class. Lookup does not search the hierarchy, so nothing is found.
    std::shared_ptr<Service> missing;
    EXPECT_FALSE(WrapperContext::TryGetInstance(missing));
    // A second binding for the same interface raises instead of replacing the first.
    EXPECT_THROW(WrapperContext::Bind<IService>(std::make_shared<NamedService>()), std::exception);

    int late = 0;
    auto ready = WrapperContext::AddCallback<IService>([&](std::shared_ptr<IService>) { ++late; });
    EXPECT_EQ(late, 1) << "at once when bound and initialized";
    auto stopped = WrapperContext::AddCallback<Service>([&](std::shared_ptr<Service>) { ++late; });
    stopped->Stop();
    WrapperContext::Bind<Service>(std::make_shared<Service>());
    EXPECT_EQ(late, 1);
}

// ---- references with a type ----

class Sprite : public virtual base::Object {
public:
    // Holds the path the loader was asked for, so a test can tell which asset it got back.
    std::string path;
};
// Unrelated to Sprite, so a sprite can never be cast to it.
class Sound : public virtual base::Object {};

class LazyReferenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        LazyLoadReferenceWithType::RegisterType<Sprite>("Sprite", [this](std::string_view path) -> base::ObjectPtr {
            ++loads;
            // A null result is how a loader says that it found nothing.
            if (path == "missing") return nullptr;
            auto sprite = std::make_shared<Sprite>();
            sprite->path = path;
            return sprite;
        });
        // A loader that answers with the wrong kind of asset counts as finding nothing.
        LazyLoadReferenceWithType::RegisterType<Sound>(
            "Sound", [](std::string_view) -> base::ObjectPtr { return std::make_shared<Sprite>(); });
    }
    // The sprite loader captures this fixture, so it must not stay registered in the static table
    // after the fixture is gone.
    void TearDown() override { LazyLoadReferenceWithType::ClearTypes(); }
    // Counts calls of the sprite loader, the failed ones included.
    int loads = 0;
};

TEST_F(LazyReferenceTest, OnlyRegisteredTypesResolveAndAssetsLoadOnce) {
    // A reference is set when it carries an object path, whether or not its type is known. It is
    // broken when it is set but gives no asset, so the row without "_object" is neither set nor
    // broken.
    struct Case {
        const char* json;
        bool typeKnown;
        bool set;
        bool broken;
        bool asset;
    };
    const Case cases[] = {
        {R"({"_typeStr":"Sprite","_name":"Icon","_object":"ui/icon"})", true, true, false, true},
        {R"({"_typeStr":"Sprite","_name":"Gone","_object":"missing"})", true, true, true, false},
        {R"({"_typeStr":"Sprite","_name":"Unset"})", true, false, false, false},
        {R"({"_typeStr":"std::filesystem::path","_object":"/etc/passwd"})", false, true, true, false},
        {R"({"_typeStr":"Sound","_object":"click"})", true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        auto reference = nlohmann::json::parse(c.json).get<LazyLoadReferenceWithType>();
        EXPECT_EQ(static_cast<bool>(reference.GetObjectType()), c.typeKnown);
        EXPECT_EQ(reference.isSet(), c.set);
        EXPECT_EQ(reference.isBroken(), c.broken);
        EXPECT_EQ(reference.asset() != nullptr, c.asset);
        // Writing the reference out and reading it again must keep the path, even for a type name
        // that is not registered.
        EXPECT_EQ(nlohmann::json(reference).get<LazyLoadReferenceWithType>().path(), reference.path());
    }
    auto icon = nlohmann::json::parse(R"({"_typeStr":"Sprite","_name":"Icon","_object":"ui/icon"})")
                    .get<LazyLoadReferenceWithType>();
    // The table above went through the same loader, so counting restarts here. The three GetAsset
    // calls below then share one load, and the request for a Sound gets null from the sprite
    // already loaded.
    loads = 0;
    ASSERT_NE(icon.GetAsset<Sprite>(), nullptr);
    EXPECT_EQ(icon.GetAsset<Sprite>()->path, "ui/icon");
    EXPECT_EQ(icon.GetAsset<Sound>(), nullptr) << "not a sound";
    EXPECT_EQ(icon.name(), "Icon");
    EXPECT_EQ(loads, 1);

    // A type name that is not a string, and below it a document that is not an object, raise a
    // JSON error instead of giving an unset reference.
    EXPECT_THROW(nlohmann::json::parse(R"({"_typeStr":5})").get<LazyLoadReferenceWithType>(),
                 nlohmann::json::exception);
    EXPECT_THROW(nlohmann::json::parse("[1]").get<LazyLoadReferenceWithType>(), nlohmann::json::exception);
}

}  // namespace
}  // namespace wrappers
