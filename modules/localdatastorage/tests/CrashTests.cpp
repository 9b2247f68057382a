#include "modules/localdatastorage/tests/StorageTestSupport.hpp"

#include <set>

namespace localdatastorage::testing {
namespace {

// The power goes at every single file operation of a save in turn. Whatever moment it hits, a
// fresh storage afterwards reads either the old record or the new one, whole, and every copy the
// save did not mean to replace is still there; a later save works as usual.
class PowerCut : public StorageFixture {
protected:
    struct Start {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;  // name, content; earliest first
        int backupsToKeep = 2;
        // The copies' names after each step of the renumbering the save makes first; a power
        // cut must be able to leave each of them, so every step is made durable on its own.
        std::vector<std::vector<std::string>> renumbered = {};
        // Names taken by folders, which are not the record's and which the save moves past.
        std::vector<std::string> taken = {};
    };

    // The names of the record's copies, sorted, pending files left out.
    std::vector<std::string> CopyNames() const {
        std::vector<std::string> names = Files();
        std::erase_if(names, [](const std::string& name) { return name.ends_with(Backups::PendingSuffix); });
        return names;
    }

    void Run(const Start& start) {
        SCOPED_TRACE(start.name);
        const std::size_t kept = static_cast<std::size_t>(start.backupsToKeep) + 1;
        std::vector<std::string> old;
        for (const auto& file : start.files) old.push_back(file.second);
        // What the set holds once the save has fully happened.
        std::vector<std::string> saved = old;
        if (saved.size() == kept) saved.erase(saved.begin());
        saved.push_back("new record");

        std::set<std::vector<std::string>> left;
        bool finished = false;
        for (std::size_t k = 1; !finished && k < 100; ++k) {
            SCOPED_TRACE("power cut at operation " + std::to_string(k));
            std::filesystem::remove_all(records);
            for (const auto& [name, content] : start.files) Put(name, content);
            for (const auto& name : start.taken) std::filesystem::create_directories(records + "/" + name);
            faulty = std::make_shared<FaultyFileSystem>(std::make_shared<RealFileSystem>());
            Make(start.backupsToKeep);
            faulty->FailAt(k, FaultyFileSystem::Fault::Crash);
            // The crashed save fails, never raises; the disk is what counts.
            ASSERT_NO_THROW((void)Io().Write(Record(), ToBytes("new record")));
            finished = !faulty->Crashed();
            faulty->PowerLoss();
            ClearReports();
            left.insert(CopyNames());

            Make(start.backupsToKeep, std::make_shared<RealFileSystem>());
            const ReadResult read = Io().Read(Record());
            const std::vector<std::string> copies = Copies();
            if (old.empty() && !read.IsSuccess()) {  // nothing was there to lose
                EXPECT_EQ(read.FailureReason(), ReadFailureReason::FileNotFound);
                EXPECT_TRUE(copies.empty());
            } else {
                ASSERT_TRUE(read.IsSuccess());
                const std::string got = ToText(read.GetBytes());
                if (got == "new record") {
                    EXPECT_EQ(copies, saved);
                } else {
                    EXPECT_FALSE(old.empty()) << got;
                    if (!old.empty()) { EXPECT_EQ(got, old.back()); }
                    EXPECT_EQ(copies, old);
                }
            }
            if (finished) { EXPECT_EQ(ToText(read.GetBytes()), "new record"); }
            // A readable record reads without any fallback: no damaged copy was left as the latest.
            // Only the names the folders take are reported.
            if (read.IsSuccess()) {
                for (const auto& reason : Reasons()) EXPECT_EQ(reason, "incorrect_backup_naming_failure");
            }

            ASSERT_TRUE(Io().Write(Record(), ToBytes("after")).IsSuccess());
            EXPECT_EQ(ToText(Io().Read(Record()).GetBytes()), "after");
            EXPECT_LE(List().Count(), kept);
        }
        EXPECT_TRUE(finished) << "the save never ran to its end";
        for (const auto& step : start.renumbered) EXPECT_TRUE(left.contains(step)) << ::testing::PrintToString(step);
    }
};

TEST_F(PowerCut, AtEveryOperationOfASaveTheOldOrTheNewRecordSurvives) {
    const Start starts[] = {
        {"no copy yet", {}},
        {"one copy", {{"rec_back00", "old 0"}}},
        {"two copies", {{"rec_back00", "old 0"}, {"rec_back01", "old 1"}}},
        {"three copies", {{"rec_back00", "old 0"}, {"rec_back01", "old 1"}, {"rec_back02", "old 2"}}},
        {"three copies at the top of the ring",
         {{"rec_back01", "old 1"}, {"rec_back02", "old 2"}, {"rec_back03", "old 3"}}},
        {"a wrapped ring", {{"rec_back02", "old 2"}, {"rec_back03", "old 3"}, {"rec_back00", "old 0"}}},
        {"a ring that wraps with this save",
         {{"rec_back03", "old 3"}, {"rec_back00", "old 0"}, {"rec_back01", "old 1"}}},
        // Wrapped rings short of a copy, which the save renumbers first.
        {"a wrapped ring that lost its 03",
         {{"rec_back02", "old 2"}, {"rec_back00", "old 0"}},
         2,
         {{"rec_back00", "rec_back03"}}},
        {"a wrapped ring that lost its 02", {{"rec_back03", "old 3"}, {"rec_back00", "old 0"}}},
        {"a wrapped ring that lost its 00",
         {{"rec_back03", "old 3"}, {"rec_back01", "old 1"}},
         2,
         {{"rec_back00", "rec_back01"}}},
        {"a wrapped ring kept one copy fewer before",
         {{"rec_back03", "old 3"}, {"rec_back00", "old 0"}, {"rec_back01", "old 1"}},
         3,
         {{"rec_back00", "rec_back01", "rec_back04"}}},
        {"a wrapped ring with a gap among its older copies",
         {{"rec_back02", "old 2"}, {"rec_back04", "old 4"}, {"rec_back00", "old 0"}},
         3,
         {{"rec_back00", "rec_back03", "rec_back04"}}},
        {"a wrapped ring kept two copies fewer before",
         {{"rec_back02", "old 2"}, {"rec_back03", "old 3"}, {"rec_back00", "old 0"}},
         4,
         {{"rec_back00", "rec_back02", "rec_back05"}, {"rec_back00", "rec_back04", "rec_back05"}}},
        {"a wrapped ring whose newest run lost its 00",
         {{"rec_back03", "old 3"}, {"rec_back04", "old 4"}, {"rec_back01", "old 1"}},
         4,
         {{"rec_back00", "rec_back01", "rec_back03"}, {"rec_back00", "rec_back01", "rec_back05"}}},
        // Rings whose next name is taken, whose copies the save moves past it first.
        {"a ring whose next name is a folder",
         {{"rec_back00", "old 0"}, {"rec_back01", "old 1"}},
         2,
         // Not right after the folder: 1, [2], 3 would read as a copy lost in the middle.
         {{"rec_back01", "rec_back02", "rec_back04"}, {"rec_back02", "rec_back04", "rec_back05"}},
         {"rec_back02"}},
        {"a wrapped ring with a folder in its gap",
         {{"rec_back03", "old 3"}, {"rec_back00", "old 0"}, {"rec_back01", "old 1"}},
         2,
         {{"rec_back00", "rec_back01", "rec_back02", "rec_back05"},
          {"rec_back01", "rec_back02", "rec_back05", "rec_back06"},
          {"rec_back02", "rec_back05", "rec_back06", "rec_back07"}},
         {"rec_back02"}},
    };
    for (const auto& start : starts) Run(start);
}

}  // namespace
}  // namespace localdatastorage::testing
