#include "modules/localdatastorage/tests/StorageTestSupport.hpp"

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
    };

    // The copies on disk, earliest first, as a fresh storage orders them.
    std::vector<std::string> Copies() {
        std::vector<std::string> copies;
        const Backups backups = List();
        for (const auto& path : backups.GetSortedBackups()) copies.push_back(ToText(RealFileSystem().ReadFile(path)));
        return copies;
    }

    void Run(const Start& start) {
        SCOPED_TRACE(start.name);
        std::vector<std::string> old;
        for (const auto& file : start.files) old.push_back(file.second);
        // What the set holds once the save has fully happened.
        std::vector<std::string> saved = old;
        if (saved.size() == 3) saved.erase(saved.begin());
        saved.push_back("new record");

        bool finished = false;
        for (std::size_t k = 1; !finished && k < 100; ++k) {
            SCOPED_TRACE("power cut at operation " + std::to_string(k));
            std::filesystem::remove_all(records);
            for (const auto& [name, content] : start.files) Put(name, content);
            faulty = std::make_shared<FaultyFileSystem>(std::make_shared<RealFileSystem>());
            Make(2);
            faulty->FailAt(k, FaultyFileSystem::Fault::Crash);
            // The crashed save fails or raises; either way the disk is what counts.
            try {
                Io().Write(Record(), ToBytes("new record"));
            } catch (const SimulatedCrash&) {
            }
            finished = !faulty->Crashed();
            faulty->PowerLoss();
            ClearReports();

            Make(2, std::make_shared<RealFileSystem>());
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
                    if (!old.empty()) {
                        EXPECT_EQ(got, old.back());
                    }
                    EXPECT_EQ(copies, old);
                }
            }
            if (finished) {
                EXPECT_EQ(ToText(read.GetBytes()), "new record");
            }
            // A readable record reads without any fallback: no damaged copy was left as the latest.
            if (read.IsSuccess()) {
                EXPECT_TRUE(Reports().empty());
            }

            ASSERT_TRUE(Io().Write(Record(), ToBytes("after")).IsSuccess());
            EXPECT_EQ(ToText(Io().Read(Record()).GetBytes()), "after");
            EXPECT_LE(List().Count(), 3u);
        }
        EXPECT_TRUE(finished) << "the save never ran to its end";
    }
};

TEST_F(PowerCut, AtEveryOperationOfASaveTheOldOrTheNewRecordSurvives) {
    const Start starts[] = {
        {"no copy yet", {}},
        {"one copy", {{"rec_back00", "old 0"}}},
        {"two copies", {{"rec_back00", "old 0"}, {"rec_back01", "old 1"}}},
        {"three copies", {{"rec_back00", "old 0"}, {"rec_back01", "old 1"}, {"rec_back02", "old 2"}}},
        {"three copies at the top of the ring", {{"rec_back01", "old 1"}, {"rec_back02", "old 2"}, {"rec_back03", "old 3"}}},
        {"a wrapped ring", {{"rec_back02", "old 2"}, {"rec_back03", "old 3"}, {"rec_back00", "old 0"}}},
        {"a ring that wraps with this save", {{"rec_back03", "old 3"}, {"rec_back00", "old 0"}, {"rec_back01", "old 1"}}},
    };
    for (const auto& start : starts) Run(start);
}

}  // namespace
}  // namespace localdatastorage::testing
