/*
 * Moves record files from an older folder into the storage's numbered backups and checks both ends
 * of the move. Each test puts files under old, describes them from earliest to latest, and calls
 * TryMigrate on the storage. Success must empty the old places and make the record readable in the
 * ordinary way. Failure must return false and send one report.
 */
#include "modules/localdatastorage/tests/StorageTestSupport.hpp"

namespace localdatastorage::testing {
namespace {

class Migrating : public StorageFixture {
protected:
    std::string Old(const std::string& name) const { return (root / "old" / name).string(); }
    void PutOld(const std::string& name, std::string_view content) const {
        std::filesystem::create_directories(root / "old");
        RealFileSystem().WriteFile(Old(name), ToBytes(content));
    }
    MigrationInfo Info(std::vector<std::string> names) const {
        // The list of paths is optional. An empty list is set here so that names can be added;
        // having no list at all is a separate case, tested below.
        MigrationInfo info{"rec", records, std::vector<std::string>{}};
        for (const auto& name : names) info.FullPathsFromEarlyToLate->push_back(Old(name));
        return info;
    }
};

TEST_F(Migrating, OneOldFileBecomesTheFirstBackup) {
    PutOld("a", "legacy");
    EXPECT_TRUE(storage->GetMigration().TryMigrate(Info({"a"})));
    EXPECT_EQ(Files(), (std::vector<std::string>{"rec_back00"}));
    EXPECT_FALSE(std::filesystem::exists(Old("a")));
    EXPECT_EQ(ToText(Io().Read(Record()).GetBytes()), "legacy");
    EXPECT_TRUE(Reports().empty());
}

TEST_F(Migrating, TheEarliestFilesUpToTheKeptCountMoveAndTheRestGo) {
    // Five files against three kept copies: a, b and c become 00, 01 and 02, while d and e are
    // deleted. A read then gives c, the latest of those moved, and not e.
    for (const char* name : {"a", "b", "c", "d", "e"}) PutOld(name, name);
    EXPECT_TRUE(storage->GetMigration().TryMigrate(Info({"a", "b", "c", "d", "e"})));
    EXPECT_EQ(Files(), (std::vector<std::string>{"rec_back00", "rec_back01", "rec_back02"}));
    EXPECT_EQ(Content("rec_back00"), "a");
    EXPECT_EQ(ToText(Io().Read(Record()).GetBytes()), "c");
    EXPECT_TRUE(std::filesystem::is_empty(root / "old"));
}

TEST_F(Migrating, RefusalsTouchNothingAndSayWhy) {
    // The UTF-8 bytes of the Cyrillic letter, which the expected text needs inside the reason's
    // name. A Latin O looks the same but would not match.
    const std::string cyrillicO = "\xD0\x9E";
    struct Case {
        const char* name;
        MigrationInfo info;
        bool existing;
        std::string source;
        std::string message;
    };
    const Case cases[] = {
        {"a backup exists", Info({"a"}), true, "old/a",
         "failure: DataAlreadyExists" + cyrillicO + "nDisk | target file name: rec | target directory: files | "},
        {"relative folder", MigrationInfo{"rec", "files", std::vector<std::string>{Old("a")}}, false, "old/a",
         "failure: InvalidMigrationInfo | target file name: rec | target directory: files | "},
        {"no paths", Info({}), false, "",
         "failure: InvalidMigrationInfo | target file name: rec | target directory: files | "},
        {"missing list", MigrationInfo{"rec", records, std::nullopt}, false, "null",
         "failure: InvalidMigrationInfo | target file name: rec | target directory: files | "},
        {"name with a separator", MigrationInfo{"../rec", records, std::vector<std::string>{Old("a")}}, false, "old/a",
         "failure: InvalidMigrationInfo | target file name: ../rec | target directory: files | "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(records);
        ClearReports();
        PutOld("a", "legacy");
        if (c.existing) Put("rec_back00", "current");
        // Taken after the setup, so the comparison covers the backup that one case puts there and
        // an empty folder in the others.
        const auto before = Files();
        EXPECT_FALSE(storage->GetMigration().TryMigrate(c.info));
        EXPECT_EQ(Files(), before);
        EXPECT_TRUE(std::filesystem::exists(Old("a")));
        const auto reports = Reports();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].Get("reason"), "migration_failure");
        EXPECT_EQ(reports[0].Get("source"), c.source);
        EXPECT_EQ(reports[0].Get("message"), c.message);
    }
}

TEST_F(Migrating, AMissingOldFileIsAnUndefinedFailure) {
    EXPECT_FALSE(storage->GetMigration().TryMigrate(Info({"gone"})));
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    // Compares just the start of the message; whatever follows the fixed words is left open.
    EXPECT_EQ(reports[0].Get("message").rfind(
                  "failure: Undefined | target file name: rec | target directory: files | Could not find file", 0),
              0u)
        << reports[0].Get("message");
}

}  // namespace
}  // namespace localdatastorage::testing
