/*
 * Runs the user and system profile managers over real files in a temporary folder and compares
 * what they store byte by byte with containers built by hand. A test may put a file in place
 * first, then initializes a manager, which reads it, and changes values through the setters.
 * Writes are queued, so files are examined only after the queue for that path is drained and the
 * work posted to the main thread has run. A restart is played by replacing storage, app controller
 * and managers over the same folder. Other tests feed containers and install dates straight to the
 * decoding functions.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Task.hpp"
#include "game/Settings/SystemProfile/SystemProfileManager.hpp"
#include "game/Settings/UserProfile/UserProfileManager.hpp"
#include "modules/localdatastorage/LocalStorage.hpp"
#include "modules/wrappers/Testing/FakeZellAppController.hpp"
#include "modules/wrappers/Testing/FakeZellUtils.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Declared ahead of the fixture, which needs it to damage files. The default arguments stand here
// only and describe a valid container.
Bytes UserContainer(std::vector<std::pair<std::uint8_t, bool>> fields, std::uint8_t marker = 1,
                    std::uint8_t classId = 1, std::uint8_t version = 1);

// A save folder of its own, a storage over it, and managers made as the app's start makes them.
class Profiles : public ::testing::Test {
protected:
    Profiles() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id and test name keep tests that run in parallel apart. The folder is still
        // cleared, since an earlier run that was cut short may have left one under the same name.
        root = std::filesystem::temp_directory_path() /
               ("game-profiles-" + std::to_string(::getpid()) + "-" + info->name());
        std::filesystem::remove_all(root);
        // Only the root is created. The save folder is left to the storage, which is why looking
        // for files has to allow for its absence.
        std::filesystem::create_directories(root);
        saveFolder = root / "save";
        Restart();
    }
    ~Profiles() override {
        // The managers go before the storage they use, then callbacks already posted to the main
        // queue are run, and the folder is removed last, when its users have been released.
        user.reset();
        system.reset();
        storage.reset();
        mainQueue->RunPending();
        std::filesystem::remove_all(root);
    }

    // A new storage over the same folder, as after a restart of the app.
    void Restart(std::string version = "2.4.0") {
        // The old managers are released before new ones are made. The app controller is replaced
        // too, so an install date set on the previous one does not carry over and has to be set
        // after this call.
        user.reset();
        system.reset();
        localdatastorage::LocalStorageEnvironment environment;
        // Work for the main thread waits in this queue until a test runs it, which keeps its
        // timing in the test's hands.
        environment.mainThreadScheduler = mainQueue;
        environment.persistentDataPath = root.string();
        storage = std::make_shared<localdatastorage::LocalStorage>(localdatastorage::LocalStorageConfig::Create(2),
                                                                   std::make_shared<wrappers::testing::FakeZellUtils>(),
                                                                   std::move(environment));
        appController = std::make_shared<wrappers::testing::FakeZellAppController>();
        // The managers are made but not initialized, so a test can still put a file in the save
        // folder before it is read.
        user = std::make_shared<game::UserProfileManager>(storage, appController, saveFolder);
        system = std::make_shared<game::SystemProfileManager>(storage, appController, saveFolder, std::move(version));
    }
    void StartUser() { user->Initialize(); }
    void StartSystem() {
        system->Initialize();
        // A first start writes its file, so the write is waited for here.
        Settle(system->FileName);
    }

    std::string PathOf(std::string_view name) const { return (saveFolder / name).string(); }
    // Waits for the file's queued writes and runs what they posted back.
    void Settle(std::string_view name) {
        storage->GetIO()->Queue().WaitQueueSync(PathOf(name));
        // A callback may post another one, so the queue is run until a pass finds nothing to do.
        while (mainQueue->RunPending() > 0) {}
    }
    // An absent file and an unreadable one both give no value. Waiting for queued writes first
    // means that no value really stands for no write, and not for one still on its way.
    std::optional<Bytes> Stored(std::string_view name) {
        Settle(name);
        if (!storage->GetIO()->IsExists(PathOf(name))) return std::nullopt;
        auto read = storage->GetIO()->Read(PathOf(name));
        if (!read.IsSuccess()) return std::nullopt;
        return read.GetBytes();
    }
    void Store(std::string_view name, const Bytes& bytes) {
        ASSERT_TRUE(storage->GetIO()->Write(PathOf(name), bytes).IsSuccess());
    }
    // Overwrites every copy on disk, as a damaged flash or an interrupted copy would.
    void Damage(std::string_view name, const Bytes& bytes) {
        // A valid container is written through the storage first, so that the files exist. Each
        // file whose name starts with the given one is then overwritten directly, past the
        // storage, so no intact copy is left to recover from. Empty bytes leave empty files.
        Store(name, UserContainer({{0, true}}));
        for (const auto& entry : std::filesystem::directory_iterator(saveFolder))
            if (entry.path().filename().string().starts_with(name))
                std::ofstream(entry.path(), std::ios::binary | std::ios::trunc)
                    .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Matching by prefix also finds copies stored under a longer name, so a deletion that left a
    // backup behind would be caught.
    bool AnyFileOf(std::string_view name) const {
        if (!std::filesystem::exists(saveFolder)) return false;
        for (const auto& entry : std::filesystem::directory_iterator(saveFolder))
            if (entry.path().filename().string().starts_with(name)) return true;
        return false;
    }

    std::filesystem::path root;
    std::filesystem::path saveFolder;
    // Initialized before the constructor's body runs, because the restart there already hands it
    // to the storage.
    std::shared_ptr<base::ManualScheduler> mainQueue = std::make_shared<base::ManualScheduler>();
    std::shared_ptr<localdatastorage::LocalStorage> storage;
    std::shared_ptr<wrappers::testing::FakeZellAppController> appController;
    std::shared_ptr<game::UserProfileManager> user;
    std::shared_ptr<game::SystemProfileManager> system;
};

// The user profile container as stored: version, header, class 1's description, marker, fields.
Bytes UserContainer(std::vector<std::pair<std::uint8_t, bool>> fields, std::uint8_t marker, std::uint8_t classId,
                    std::uint8_t version) {
    // The description holds the class id, the field count and two bytes per field, and the content
    // follows it after the 19 header bytes. Five fields give a length of 12 and a content position
    // of 31, and 37 bytes in all. Lengths are written as one byte, so this serves short field
    // lists only.
    const auto descriptionLength = static_cast<std::uint8_t>(2 + 2 * fields.size());
    const auto contentPointer = static_cast<std::uint8_t>(19 + descriptionLength);
    Bytes bytes{version, 1,
                0,       1,
                0,       19,
                0,       0,
                0,       descriptionLength,
                0,       contentPointer,
                0,       0,
                0,       static_cast<std::uint8_t>(fields.size()),
                0,       0,
                0};
    // The description starts here, at offset 19, the position given in the header.
    bytes.push_back(classId);
    bytes.push_back(static_cast<std::uint8_t>(fields.size()));
    for (const auto& field : fields) {
        bytes.push_back(field.first);
        bytes.push_back(200);
    }
    bytes.push_back(marker);
    for (const auto& field : fields) bytes.push_back(field.second ? 1 : 0);
    return bytes;
}

Bytes SystemContainer(const std::string& installData, const std::string& installVersion) {
    // Each of the two texts takes two bytes of length and then its characters, so "1" and "2" give
    // 4 + 1 + 1 = 6. The marker is not counted. Only the first length byte is filled, so the texts
    // must be short.
    const std::size_t content = 4 + installData.size() + installVersion.size();
    Bytes bytes{1, 3, 0, 1, 0, 19, 0,   0, 0,   6, 0, 25, 0, 0, 0, static_cast<std::uint8_t>(content),
                0, 0, 0, 3, 2, 0,  208, 1, 208, 3};
    for (const std::string* text : {&installData, &installVersion}) {
        bytes.push_back(static_cast<std::uint8_t>(text->size()));
        bytes.push_back(0);
        bytes.insert(bytes.end(), text->begin(), text->end());
    }
    return bytes;
}

TEST_F(Profiles, AFirstStartHasTheDefaultSwitchesAndNoFileUntilTheFirstChange) {
    StartUser();
    EXPECT_TRUE(user->IsSound());
    EXPECT_TRUE(user->IsMusic());
    EXPECT_FALSE(user->IsAutolock());
    EXPECT_TRUE(user->IsVibration());
    EXPECT_FALSE(user->HasAnyZendeskTickets());
    // Reading the defaults must not create the file. The check waits for queued writes, so a late
    // one would show up too.
    EXPECT_FALSE(Stored(user->FileName));

    user->SetIsVibration(false);
    const auto stored = Stored(user->FileName);
    ASSERT_TRUE(stored);
    // One change stores the whole record, with the untouched switches at their defaults. Field 4
    // is left out on writing, so the ids go from 3 to 5.
    EXPECT_EQ(*stored, UserContainer({{0, true}, {1, true}, {2, false}, {3, false}, {5, false}}));
}

// Member pointers let one loop drive every switch through the same steps.
struct SwitchCase {
    const char* name;
    bool (game::UserProfileManager::*get)();
    void (game::UserProfileManager::*set)(bool);
    base::Event<bool> game::UserProfileManager::*changed;  // null: the switch raises nothing
};

TEST_F(Profiles, EachSwitchWritesAndRaisesOnlyWhenItsValueChanges) {
    const SwitchCase cases[] = {
        {"sound", &game::UserProfileManager::IsSound, &game::UserProfileManager::SetIsSound,
         &game::UserProfileManager::IsSoundChanged},
        {"music", &game::UserProfileManager::IsMusic, &game::UserProfileManager::SetIsMusic,
         &game::UserProfileManager::IsMusicChanged},
        {"autolock", &game::UserProfileManager::IsAutolock, &game::UserProfileManager::SetIsAutolock,
         &game::UserProfileManager::IsAutolockChanged},
        {"vibration", &game::UserProfileManager::IsVibration, &game::UserProfileManager::SetIsVibration,
         &game::UserProfileManager::IsVibrationChanged},
        {"tickets", &game::UserProfileManager::HasAnyZendeskTickets, &game::UserProfileManager::SetHasAnyZendeskTickets,
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous switch left its changed value on disk. Deleting the file and its backups
        // before the restart lets each case begin from the defaults.
        storage->GetIO()->DeleteFileWithBackups(PathOf(user->FileName));
        Restart();
        StartUser();
        std::vector<bool> raised;
        // Handlers are added to every switch that has an event, not just the one under test, so a
        // setter that raises a neighbour's event fails by name.
        for (const auto& other : cases)
            if (other.changed)
                ((*user).*other.changed).Add([&raised, &other, &c](bool value) {
                    if (&other == &c) raised.push_back(value);
                    else ADD_FAILURE() << "another switch raised: " << other.name;
                });

        // The defaults differ between switches, so the current value is read rather than assumed:
        // sound goes from true to false, autolock from false to true.
        const bool initial = ((*user).*c.get)();
        ((*user).*c.set)(initial);
        EXPECT_TRUE(raised.empty());
        EXPECT_FALSE(Stored(user->FileName)) << "an equal value wrote the file";

        ((*user).*c.set)(!initial);
        EXPECT_EQ(((*user).*c.get)(), !initial);
        // The list has to hold exactly one entry, so a second raise or one carrying the old value
        // fails.
        if (c.changed) EXPECT_EQ(raised, std::vector<bool>{!initial});
        else EXPECT_TRUE(raised.empty());

        // The write has to be on disk before the managers are replaced, or the new ones could read
        // an older state.
        Settle(user->FileName);
        Restart();
        StartUser();
        EXPECT_EQ(((*user).*c.get)(), !initial) << "not read back after a restart";
    }
}

TEST_F(Profiles, AStoredFieldFourIsSkippedAndTheOthersReadBack) {
    // Each of the five known switches is stored as the opposite of its default, so falling back to
    // the defaults would fail every check. The reader has to step over field 4 to reach field 5.
    Store(user->FileName, UserContainer({{0, false}, {1, false}, {2, true}, {3, false}, {4, true}, {5, true}}));
    StartUser();
    EXPECT_FALSE(user->IsSound());
    EXPECT_FALSE(user->IsMusic());
    EXPECT_TRUE(user->IsAutolock());
    EXPECT_FALSE(user->IsVibration());
    EXPECT_TRUE(user->HasAnyZendeskTickets());
}

TEST_F(Profiles, FieldsMissingFromTheFileKeepTheirDefaults) {
    // Only music is stored, and it differs from its default, which shows that the file was read
    // and not rejected as incomplete.
    Store(user->FileName, UserContainer({{1, false}}));
    StartUser();
    EXPECT_TRUE(user->IsSound());
    EXPECT_FALSE(user->IsMusic());
    EXPECT_TRUE(user->IsVibration());
}

TEST_F(Profiles, AnUnreadableUserProfileFallsBackToTheDefaultsWithoutRaising) {
    // The first two entries are shorter than the 19-byte header. The other three are complete and
    // store sound as false, so reading true below means the content was refused and the defaults
    // apply.
    const std::vector<Bytes> damaged = {
        {},
        {1, 2, 3},
        UserContainer({{0, false}}, 1, 1, 2),  // another format version
        UserContainer({{0, false}}, 7),        // wrong root marker
        UserContainer({{0, false}}, 1, 9),     // no description of class 1
    };
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE(i);
        Restart();
        // The damage is done between making the manager and starting it, since the file is read at
        // the start.
        Damage(user->FileName, damaged[i]);
        StartUser();
        EXPECT_TRUE(user->IsSound());
        EXPECT_FALSE(user->IsAutolock());
    }
}

struct MessageCase {
    const char* name;
    Bytes bytes;
    std::string message;
};

TEST(ProfileContainers, ReportTheSerializerMessagesOfBadContainersAndNullRecords) {
    const MessageCase cases[] = {
        {"user version", UserContainer({{0, true}}, 1, 1, 2),
         "[Serializer] Required version not equal to supported. required 2"},
        {"user marker", UserContainer({{0, true}}, 7),
         "UserProfileDataGeneratedContainer. DeserializeContent. wrong marker. has: 7, wait: 1"},
        {"user class", UserContainer({{0, true}}, 1, 9),
         "[Serializer] Can't find deserialization description for type 'UserProfileData'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<game::UserProfileData> read;
        std::optional<base::Error> error;
        // Failure is reported by the result and the error, not by an exception, so the reason can
        // be compared as text.
        EXPECT_FALSE(game::UserProfileDataGeneratedContainer::DeserializeContainerSafe(c.bytes, read, error));
        ASSERT_TRUE(error);
        EXPECT_EQ(error->message, c.message);
    }

    Bytes system = SystemContainer("1", "2");
    // Offset 25 is the marker: 19 header bytes and 6 of description come before it. Only this byte
    // is changed, so the class description is still found and the marker check is what fails.
    system[19 + 6] = 4;
    std::optional<game::SystemProfileData> read;
    std::optional<base::Error> error;
    EXPECT_FALSE(game::SystemProfileDataGeneratedContainer::DeserializeContainerSafe(system, read, error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message, "SystemProfileDataGeneratedContainer. DeserializeContent. wrong marker. has: 4, wait: 3");
    // Built afresh so that the marker is valid again and the class id at offset 19 is the only
    // wrong byte.
    system = SystemContainer("1", "2");
    system[19] = 5;
    EXPECT_FALSE(game::SystemProfileDataGeneratedContainer::DeserializeContainerSafe(system, read, error));
    ASSERT_TRUE(error);
    // The error variable still held the marker message from the call above, so it is the text that
    // proves this call reported its own.
    EXPECT_EQ(error->message, "[Serializer] Can't find deserialization description for type 'SystemProfileData'");

    Bytes bytes;
    // The cast gives the null pointer its record type. A missing record is refused with an error
    // that names the type.
    EXPECT_FALSE(game::UserProfileDataGeneratedContainer::SerializeContainerSafe(
        static_cast<const game::UserProfileData*>(nullptr), bytes, error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message, "[Serializer] Try serialize null object of type 'UserProfileData'");
    EXPECT_FALSE(game::SystemProfileDataGeneratedContainer::SerializeContainerSafe(
        static_cast<const game::SystemProfileData*>(nullptr), bytes, error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message, "[Serializer] Try serialize null object of type 'SystemProfileData'");
}

TEST_F(Profiles, AFirstStartStoresTheInstallDateAndVersionAndALaterStartKeepsThem) {
    StartSystem();
    EXPECT_EQ(system->InstallDate(), appController->InstallDate());
    EXPECT_EQ(system->InstallVersion(), "2.4.0");
    // The date is stored as decimal text of its 64-bit binary form, which is what the container is
    // expected to hold.
    const std::string installData = std::to_string(appController->InstallDate().ToBinary());
    const auto stored = Stored(system->FileName);
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, SystemContainer(installData, "2.4.0"));

    Restart("2.5.0");
    // Set after the restart, which made a new controller, and before the start, which could read
    // it. Both the later date and version 2.5.0 must lose to the stored values.
    appController->SetInstallDate(core::DateTime::FromFields(2030, 1, 1, 0, 0, 0, 0, core::DateTimeKind::Utc));
    StartSystem();
    EXPECT_EQ(system->InstallDate(), core::DateTime::FromBinary(std::stoll(installData)));
    EXPECT_EQ(system->InstallVersion(), "2.4.0");
    EXPECT_EQ(*Stored(system->FileName), SystemContainer(installData, "2.4.0"));
}

TEST_F(Profiles, AnInstallDateThatIsNotANumberGivesTheMinimumDateAndIsNotRewritten) {
    // The version in this record is good, so the test also shows that an unreadable date does not
    // throw the rest away.
    const Bytes written = SystemContainer("not a date", "1.0.0");
    Store(system->FileName, written);
    StartSystem();
    EXPECT_EQ(system->InstallDate(), core::DateTime::MinValue());
    EXPECT_EQ(system->InstallVersion(), "1.0.0");
    // Equal bytes mean the start did not replace the bad text with the minimum date or with
    // today's install date.
    EXPECT_EQ(*Stored(system->FileName), written);
}

TEST(ProfileInstallData, DecodesOnlyAWhole64BitNumberOfAValidDate) {
    const core::DateTime utc = core::DateTime::FromFields(2024, 5, 17, 9, 30, 0, 0, core::DateTimeKind::Utc);
    const struct {
        std::optional<std::string> text;
        core::DateTime expected;
    } cases[] = {
        {std::nullopt, core::DateTime::MinValue()},
        {"", core::DateTime::MinValue()},
        {"abc", core::DateTime::MinValue()},
        {"12abc", core::DateTime::MinValue()},
        {" 12", core::DateTime::MinValue()},
        {"9223372036854775808", core::DateTime::MinValue()},  // one past the 64-bit range
        {"-1", core::DateTime::MinValue()},                   // both kind bits set: no date
        {game::SystemProfileManager::EncodeInstallData(utc), utc},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.value_or("<null>"));
        EXPECT_EQ(game::SystemProfileManager::DecodeInstallData(c.text), c.expected);
    }
}

TEST_F(Profiles, DeletingPersonalDataResetsBothProfilesUntilTheNextStart) {
    StartUser();
    StartSystem();
    // Both values are moved off their defaults and the write is waited for, so that there is a
    // file to delete and the reset can be seen.
    user->SetIsSound(false);
    user->SetHasAnyZendeskTickets(true);
    Settle(user->FileName);

    EXPECT_TRUE(appController->RequestRemoveUserData());
    EXPECT_FALSE(AnyFileOf(user->FileName));
    EXPECT_FALSE(AnyFileOf(system->FileName));
    EXPECT_TRUE(user->IsSound());
    EXPECT_FALSE(user->HasAnyZendeskTickets());
    EXPECT_EQ(system->InstallDate(), core::DateTime::MinValue());
    EXPECT_FALSE(system->InstallVersion());
    // The getters above ran after the deletion. Waiting now would let a write they had queued
    // reach the disk and be found.
    Settle(user->FileName);
    EXPECT_FALSE(AnyFileOf(user->FileName)) << "reading the defaults wrote them";

    Restart("3.0.0");
    // With its file gone, this start counts as a first one and records the new version and the
    // controller's install date.
    StartSystem();
    EXPECT_EQ(system->InstallVersion(), "3.0.0");
    EXPECT_EQ(system->InstallDate(), appController->InstallDate());
}

}  // namespace
