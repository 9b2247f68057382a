/*
 * Checks how a record from another device is validated and merged into the local one. The fixture
 * builds a small local record and a valid external one; a test alters a copy, encodes it and
 * passes the bytes to SetSyncData, then looks at the controller's live data. An accepted record
 * changes that data and raises MigrationCompleted, while a refused one leaves it equal to a copy
 * taken beforehand. Merge is also called directly where the exact in-memory form of the day arrays
 * matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "modules/dailychallenge/DataControllers/DailyChallengeDataController.hpp"
#include "modules/dailychallenge/DataControllers/DailyChallengeSerializer.hpp"
#include "modules/dailychallenge/Migration/DailyChallengeSyncController.hpp"
#include "modules/dailychallenge/Utilities/DateTimeExtensions.hpp"
#include "modules/dailychallenge/tests/DailyChallengeTestSupport.hpp"

namespace {

using core::DateTime;
using namespace dailychallenge;
using DT = DateTimeExtensions;

// Midnight on the first of the month, which is the form month keys take. Tests use it both as map
// key and as the record's own Key, and the two have to agree for a record to be accepted.
std::uint32_t Key(int year, int month) { return DT::ToUnixTimestamp(DateTime::FromFields(year, month, 1)); }

DailyChallengeMonthDataModel Month(int year, int month, std::vector<float> days) {
    DailyChallengeMonthDataModel record;
    record.Key = Key(year, month);
    record.Days = std::move(days);
    return record;
}

// Turns a record into the bytes SetSyncData takes, so the tests pass through decoding as well as
// merging.
std::vector<std::uint8_t> EncodedRecord(const DailyChallengeModuleDataModel& record) {
    std::vector<std::uint8_t> bytes;
    std::optional<base::Error> error;
    EXPECT_TRUE(DailyChallengeSerializer::TrySerializeGenericStatic(record, bytes, error));
    return bytes;
}

// Today is 2026-05-17 (the fixture's clock).
class DcSync : public dc_test::DcFixture {
protected:
    void SetUp() override {
        // The base fixture goes first because it sets the clock that the validity of the dates
        // below depends on.
        DcFixture::SetUp();
        data = std::make_unique<DailyChallengeDataController>(std::make_shared<DailyChallengeSettings>());
        data->Initialize();
        // A reference to the controller's own record, so the lines below edit the live data that
        // sync later merges into.
        auto& local = data->Data();
        local.FirstMonthDate = Key(2026, 3);
        local.InstallDate = Key(2026, 3) + 100;
        (*local.Months)[Key(2026, 4)] = Month(2026, 4, std::vector<float>(30, 0.0f));
        // The temporary vector lives until the end of the full statement, so copying from it is
        // fine. April starts as 1, 0, 0.5 and then 27 zeros.
        std::copy_n(std::vector<float>{1, 0, 0.5f}.begin(), 3, (*local.Months)[Key(2026, 4)].Days->begin());
        sync = std::make_unique<DailyChallengeSyncController>(data.get(), std::make_shared<DailyChallengeSettings>());
    }
    // A record that passes validation as it stands. Its first month, February, lies one month
    // before the local March, so it wins the comparison of first months. Tests that expect a
    // refusal spoil one thing in it.
    DailyChallengeModuleDataModel External() const {
        DailyChallengeModuleDataModel external;
        external.FirstMonthDate = Key(2026, 2);
        external.InstallDate = Key(2026, 2) + 5;
        external.IsTutorialShown = true;
        external.Months.emplace();
        return external;
    }

    // Declared before `sync`, which is given a raw pointer to it. Members are destroyed in reverse
    // order, so the pointer's target outlives its user.
    std::unique_ptr<DailyChallengeDataController> data;
    std::unique_ptr<DailyChallengeSyncController> sync;
};

TEST_F(DcSync, AMergeKeepsTheLargerDayAndTheEarlierFirstMonth) {
    auto external = External();
    // Against the local 1, 0, 0.5 these values make each side win at least one day: max(1, 0) = 1,
    // max(0, 1) = 1 and max(0.5, 0.7) = 0.7.
    std::vector<float> april(30, 0.0f);
    april[0] = 0;
    april[1] = 1;
    april[2] = 0.7f;
    (*external.Months)[Key(2026, 4)] = Month(2026, 4, april);
    (*external.Months)[Key(2026, 2)] = Month(2026, 2, std::vector<float>(28, 1.0f));
    int migrations = 0;
    // The connection is held in a named variable so that it is still alive when the sync below
    // raises the signal.
    base::ScopedConnection c = data->MigrationCompleted.Connect([&] { ++migrations; });
    ASSERT_TRUE(sync->SetSyncData(EncodedRecord(external)));
    const auto& merged = data->Data();
    EXPECT_EQ(merged.FirstMonthDate, Key(2026, 2));
    EXPECT_EQ(merged.InstallDate, Key(2026, 2) + 5) << "the install date goes with the earlier first month";
    EXPECT_TRUE(merged.IsTutorialShown);
    const auto& days = *merged.Months->at(Key(2026, 4)).Days;
    ASSERT_EQ(days.size(), 30u);
    EXPECT_EQ((std::vector<float>{days[0], days[1], days[2]}), (std::vector<float>{1, 1, 0.7f}));
    // Days 4 to 30 are still 0 on both sides, so the merged month must not count as complete.
    EXPECT_FALSE(merged.Months->at(Key(2026, 4)).IsCompletedMonth);
    EXPECT_TRUE(merged.Months->contains(Key(2026, 2))) << "a month only the other side has is added";
    // One signal for the whole sync, although two months were brought in.
    EXPECT_EQ(migrations, 1);
}

TEST_F(DcSync, AShortDayArrayCountsItsMissingDaysAsZeroAndACompleteMergeCompletesTheMonth) {
    // A copy this time, since Merge takes both records as arguments and the controller's data need
    // not change.
    auto local = data->Data();
    // Days 11 to 30 are full locally and days 1 to 10 externally. Neither side is complete alone,
    // but the larger value of each day gives 30 ones.
    std::fill(local.Months->at(Key(2026, 4)).Days->begin() + 10, local.Months->at(Key(2026, 4)).Days->end(), 1.0f);
    std::vector<float> firstTen(10, 1.0f);
    auto external = External();
    (*external.Months)[Key(2026, 4)] = Month(2026, 4, firstTen);
    const auto merged = DailyChallengeSyncController::Merge(local, external);
    const auto& april = merged.Months->at(Key(2026, 4));
    EXPECT_EQ(april.Days->size(), 30u);
    EXPECT_TRUE(april.IsCompletedMonth);

    // Calling Merge directly keeps this array present but empty; sent through the serializer, it
    // would read back as missing. Either form has to give April's full 30 zeros.
    external.Months->at(Key(2026, 4)).Days = std::vector<float>{};
    local.Months->at(Key(2026, 4)).Days.reset();
    const auto empty = DailyChallengeSyncController::Merge(local, external);
    EXPECT_EQ(empty.Months->at(Key(2026, 4)).Days, std::vector<float>(30, 0.0f));
}

TEST_F(DcSync, AnotherDevicesNewRecordIsAccepted) {
    // A new record's first month is "now minus some months", time of day included.
    DailyChallengeDataController other(std::make_shared<DailyChallengeSettings>());
    other.SetData(DailyChallengeDataController::CreateRecord(DailyChallengeSettings{}));
    // Guards the premise: if new records ever began exactly on a month key, the acceptance below
    // would no longer show that a time of day is tolerated.
    ASSERT_NE(DT::GetMonthUnixDate(DT::FromUnixTimestamp(other.Data().FirstMonthDate)), other.Data().FirstMonthDate);
    EXPECT_TRUE(sync->SetSyncData(EncodedRecord(other.Data())));
}

TEST_F(DcSync, HostileRecordsAreRefusedAndChangeNothing) {
    // A copy, not a reference, or the comparisons below would compare the live record with itself.
    const auto before = data->Data();
    struct Case {
        const char* what;
        std::function<void(DailyChallengeModuleDataModel&)> spoil;
    };
    const Case cases[] = {
        {"a 1970 first month", [](auto& r) { r.FirstMonthDate = 0; }},
        {"a first month after today", [](auto& r) { r.FirstMonthDate = Key(2026, 6); }},
        {"a 40-day month", [](auto& r) { (*r.Months)[Key(2026, 4)] = Month(2026, 4, std::vector<float>(40, 1)); }},
        {"a month before 2021", [](auto& r) { (*r.Months)[Key(2020, 12)] = Month(2020, 12, {1}); }},
        {"a future month", [](auto& r) { (*r.Months)[Key(2026, 7)] = Month(2026, 7, {1}); }},
        {"a month under another key",
         [](auto& r) {
             // The record says March but is stored under April's key, so key and content disagree.
             auto m = Month(2026, 3, {1});
             (*r.Months)[Key(2026, 4)] = m;
         }},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh valid record, so the refusal can only come from the one
        // thing it spoils.
        auto external = External();
        c.spoil(external);
        // Cleared for each case, so that the single report counted below belongs to this record
        // alone.
        analytics->Clear();
        EXPECT_FALSE(sync->SetSyncData(EncodedRecord(external))) << c.what;
        EXPECT_EQ(data->Data(), before) << c.what;
        const auto reports = analytics->Named("game_handled_exception");
        ASSERT_EQ(reports.size(), 1u) << c.what;
        EXPECT_NE(reports[0].params.dump().find("parse_error"), std::string::npos) << c.what;
    }
    EXPECT_FALSE(sync->SetSyncData({}));
    // Eight bytes are fewer than a container's 19-byte header, so this fails in decoding, before
    // any check of dates or months.
    const std::vector<std::uint8_t> junk = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_FALSE(sync->SetSyncData(junk));
    EXPECT_EQ(data->Data(), before);
}

TEST_F(DcSync, DayValuesAreClampedAndTheLocalRecordTravelsAsBytes) {
    // 5 is cut to 1 and -1 raised to 0. NaN compares false with everything, so range checks alone
    // can let it through; the expected result for it is 0.
    auto external = External();
    (*external.Months)[Key(2026, 5)] = Month(2026, 5, {5.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), 0.25f});
    ASSERT_TRUE(sync->SetSyncData(EncodedRecord(external)));
    const auto& may = *data->Data().Months->at(Key(2026, 5)).Days;
    EXPECT_EQ((std::vector<float>{may[0], may[1], may[2], may[3]}), (std::vector<float>{1, 0, 0, 0.25f}));

    const auto bytes = sync->GetSyncData();
    ASSERT_TRUE(bytes.has_value());
    std::optional<DailyChallengeModuleDataModel> read;
    std::optional<base::Error> error;
    ASSERT_TRUE(DailyChallengeSerializer::TryDeserializeGenericStatic(*bytes, read, error));
    ASSERT_TRUE(read.has_value());
    // This equality also relies on the clamping above, since a NaN left in the record would not
    // equal even itself.
    EXPECT_EQ(*read, data->Data());
}

}  // namespace
