/*
 * Checks how the logic controller moves older preference keys into the stored record when it is
 * constructed. The table test seeds the preferences store, builds the controller through Logic()
 * and compares the record read back by Stored(), then looks at which keys are left in the store.
 * The other tests make the write fail, to see that the keys survive until a later start, and hand
 * counters over directly through MigrateFromCustomRate. A record that already exists stops the
 * move, so table cases begin by emptying both the record folder and the store.
 */
#include "base/testing/FileSizeLimit.hpp"
#include "modules/rateus/tests/RateUsTestSupport.hpp"

namespace rateus::testing {
namespace {

using Migration = RateUsFixture;

// An engaged optional with an empty list, not nullopt; the two compare unequal, and the moved
// record is expected to hold the empty list.
const std::optional<std::vector<std::int32_t>> kNone = std::vector<std::int32_t>{};
const std::optional<std::string> kEmpty = std::string();

// Keys that must be gone after the move. RateAlreadyRated is not among them, because it stays in
// the store and is checked separately.
const std::vector<std::string_view> kMovedKeys = {
    Constants::RateShowingCount, Constants::RateActualImpressionIndex, Constants::RateLastShowIndex,
    Constants::RateLevelFail,    Constants::RateTimeAfterShowingRate,  Constants::RatePreferredLanguageCode};

TEST_F(Migration, OlderKeysMoveIntoTheRecordOnce) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string_view, std::string>> keys;
        // Aggregate order: success counter, rated flag, impression index, last show, fail
        // counters, time of showing, language code.
        RateUsData expected;
    };
    const std::int64_t shown = core::DateTime::FromLocal(QTime::Now()).ToBinary();
    // The count is lowered by one within limits: 7 gives 6, an absent or unreadable count gives 0,
    // and the lowest 32-bit value stays as it is. Fail counters are taken whole or not at all: one
    // bad element, such as 4294967296, "2" or 1.5, leaves an empty list and not the readable part.
    const Case cases[] = {
        {"fresh install", {}, {0, false, 0, 0, std::vector<std::int32_t>{}, 0, std::string()}},
        {"every key",
         {{Constants::RateShowingCount, "7"},
          {Constants::RateActualImpressionIndex, "2"},
          {Constants::RateLastShowIndex, "5"},
          {Constants::RateLevelFail, R"({"Array":[2,0,1]})"},
          {Constants::RateTimeAfterShowingRate, std::to_string(shown)},
          {Constants::RateAlreadyRated, "1"},
          {Constants::RatePreferredLanguageCode, "de"}},
         {6, true, 2, 5, std::vector<std::int32_t>{2, 0, 1}, shown, std::string("de")}},
        {"rated only when the flag is 1", {{Constants::RateAlreadyRated, "2"}}, {0, false, 0, 0, kNone, 0, kEmpty}},
        {"unreadable numbers take their defaults",
         {{Constants::RateShowingCount, "many"},
          {Constants::RateAlreadyRated, "yes"},
          {Constants::RateTimeAfterShowingRate, "x"}},
         {0, false, 0, 0, kNone, 0, kEmpty}},
        {"the lowest count does not wrap",
         {{Constants::RateShowingCount, "-2147483648"}},
         {INT32_MIN, false, 0, 0, kNone, 0, kEmpty}},
        {"counters that are not JSON", {{Constants::RateLevelFail, "{Array:[1"}}, {0, false, 0, 0, kNone, 0, kEmpty}},
        {"counters without Array",
         {{Constants::RateLevelFail, R"({"Other":[1]})"}},
         {0, false, 0, 0, kNone, 0, kEmpty}},
        {"counters that are no list",
         {{Constants::RateLevelFail, R"({"Array":"1,2"})"}},
         {0, false, 0, 0, kNone, 0, kEmpty}},
        {"counters that are a bare list", {{Constants::RateLevelFail, "[1,2]"}}, {0, false, 0, 0, kNone, 0, kEmpty}},
        {"counters out of range",
         {{Constants::RateLevelFail, R"({"Array":[1,4294967296]})"}},
         {0, false, 0, 0, kNone, 0, kEmpty}},
        {"counters of other kinds",
         {{Constants::RateLevelFail, R"({"Array":[1,"2",1.5]})"}},
         {0, false, 0, 0, kNone, 0, kEmpty}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the record of the case before would be found at start, and the new keys
        // would not be moved.
        std::filesystem::remove_all(RecordFolder());
        prefs->DeleteAll();
        for (const auto& [key, value] : c.keys) prefsStore->SetString(key, value);

        auto logic = Logic();
        EXPECT_EQ(Stored(), c.expected);
        // The keys go even when their values could not be read, as with the count "many".
        for (std::string_view key : kMovedKeys) EXPECT_FALSE(prefs->HasKey(key)) << key;
        EXPECT_EQ(
            prefs->HasKey(Constants::RateAlreadyRated), c.keys.size() > 0 &&
                                                            [&] {
                                                                for (const auto& [key, value] : c.keys)
                                                                    if (key == Constants::RateAlreadyRated) return true;
                                                                return false;
                                                            }())
            << "the rated flag stays in the store";

        // A second start finds the record and leaves whatever the store holds alone.
        prefsStore->SetString(Constants::RateShowingCount, "50");
        auto again = Logic();
        // Had the move run again, the 50 in the store would show up here as 49.
        EXPECT_EQ(again->SuccessCounter(), c.expected.SuccessCounter);
        EXPECT_EQ(prefsStore->GetString(Constants::RateShowingCount), "50");
    }
}

// When the record cannot be written the keys stay, and the move is made at a later start.
TEST_F(Migration, AFailedWriteKeepsTheKeysForTheNextStart) {
    prefsStore->SetString(Constants::RateShowingCount, "4");
    {
        // The limit holds for this block only, so the start after it can write again.
        base::testing::FileSizeLimit fullDisk(0);
        ASSERT_TRUE(fullDisk.Active());
        auto logic = Logic();
        // Queued work and pending writes are finished while the limit still holds; otherwise one
        // could succeed after the block.
        mainQueue->RunPending();
        storage->FinishPendingWrites();
    }
    EXPECT_EQ(prefsStore->GetString(Constants::RateShowingCount), "4");
    EXPECT_TRUE(Copies().empty()) << "nothing half-written is left behind";

    auto logic = Logic();
    EXPECT_EQ(Stored().SuccessCounter, 3);
    EXPECT_FALSE(prefs->HasKey(Constants::RateShowingCount));
}

TEST_F(Migration, HandedOverCountersReplaceTheRecordsAndAreResizedOnTheNextRead) {
    auto logic = Logic();
    // A null handover is accepted and leaves the record as it was.
    logic->MigrateFromCustomRate(nullptr);
    EXPECT_EQ(Stored().SuccessCounter, 0);

    RateUsMigrationData handed;
    handed.SuccessCounter = 12;
    handed.ActualImpressionIndex = 2;
    handed.LastShowSuccess = 9;
    handed.AlreadyRated = true;
    logic->MigrateFromCustomRate(&handed);
    // The handed count is stored as given, 12, without the one that is taken off the older key's
    // count.
    EXPECT_EQ(Stored(), (RateUsData{12, true, 2, 9, std::vector<std::int32_t>{}, 0, std::string()}));
    // This call fits the fail counters to two entries: the empty list is filled up to {0, 0}, and
    // further down {3, 1, 4} is cut to {3, 1}.
    logic->GetConfigFromNative();
    EXPECT_EQ(Stored().RateLevelFail, (std::vector<std::int32_t>{0, 0}));

    handed.FailedCounter = RateUsMigrationData::FailedCounterData{std::vector<std::int32_t>{3, 1, 4}};
    logic->MigrateFromCustomRate(&handed);
    EXPECT_EQ(Stored().RateLevelFail, (std::vector<std::int32_t>{3, 1, 4}));
    logic->GetConfigFromNative();
    EXPECT_EQ(Stored().RateLevelFail, (std::vector<std::int32_t>{3, 1}));
}

}  // namespace
}  // namespace rateus::testing
