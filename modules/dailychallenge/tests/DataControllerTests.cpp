/*
 * Checks how the daily challenge record is created, saved, reloaded, repaired and reported, and
 * how the calendar is derived from it. Each test starts a controller on the fixture's empty
 * folder, changes days or files, then compares the in-memory state, the bytes on disk, the signals
 * raised and the captured reports. Starting a second controller on the same folder stands for an
 * app restart. The clock is 2026-05-17 14:23 unless a test moves it, so the calendar runs from
 * February to May 2026. Days are stored from index 0, so day 10 of a month is Days[9].
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/testing/DamagedEntries.hpp"
#include "modules/dailychallenge/DataControllers/DailyChallengeCalendarDataController.hpp"
#include "modules/dailychallenge/DataControllers/DailyChallengeDataController.hpp"
#include "modules/dailychallenge/DataControllers/DailyChallengeSerializer.hpp"
#include "modules/dailychallenge/Utilities/DateTimeExtensions.hpp"
#include "modules/dailychallenge/tests/DailyChallengeTestSupport.hpp"
#include "modules/themes/ThemeManager.hpp"

namespace {

using core::DateTime;
using namespace dailychallenge;
using DT = DateTimeExtensions;

class DcData : public dc_test::DcFixture {
protected:
    // Initialize loads whatever the save folder holds at that moment, so what a test does to the
    // files before calling this decides what kind of start it gets. The settings are copied, and
    // later edits to the caller's object do not reach the controller.
    std::unique_ptr<DailyChallengeDataController> Make(DailyChallengeSettings settings = {}) {
        auto controller =
            std::make_unique<DailyChallengeDataController>(std::make_shared<DailyChallengeSettings>(settings));
        controller->Initialize();
        return controller;
    }
};

TEST_F(DcData, FirstStartWritesThreeFilesAndAnEmptyRecordOf54Bytes) {
    auto data = Make();
    for (const char* name : {"ModuleData", "ResourcesManagerData", "CacheManagerData"})
        EXPECT_TRUE(std::filesystem::exists(SaveFolder() / name)) << name;
    const auto bytes = ReadFile(SaveFolder() / "ModuleData");
    // A fatal check, since the iterator ranges and the index below would run past the end of a
    // shorter file. The ranges split it into 19 header bytes, 23 description bytes up to 42, and
    // 12 bytes for the root.
    ASSERT_EQ(bytes.size(), 54u);
    const std::vector<std::uint8_t> header = {1, 1, 0, 1, 0, 19, 0, 0, 0, 23, 0, 42, 0, 0, 0, 11, 0, 0, 0};
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 19), header);
    const std::vector<std::uint8_t> description = {2, 4, 1, 205, 2, 205, 3, 200, 4, 211, 205, 3,
                                                   3, 4, 1, 205, 2, 200, 3, 200, 4, 209, 213};
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 19, bytes.begin() + 42), description);
    EXPECT_EQ(bytes[42], 2);  // the root class marker
    // 2026-02-17 14:23 counted as UTC: three months before the first start, keeping the time.
    EXPECT_EQ(data->Data().FirstMonthDate, 1771338180u);
    EXPECT_EQ(data->Data().InstallDate, DT::ToUnixTimestamp(DateTime::FromFields(2026, 5, 17, 14, 23)));
    ASSERT_TRUE(data->Data().Months.has_value());
    EXPECT_TRUE(data->Data().Months->empty());
    EXPECT_TRUE(data->BackendData().Response.Content.has_value());
    EXPECT_TRUE(data->CacheManagerData().CachedFiles.has_value());
}

TEST_F(DcData, StaticFirstMonthInTheFutureIsTodaysMonth) {
    DailyChallengeSettings settings;
    settings.UseStaticData = true;
    settings.InstallDateYear = 2030;
    settings.InstallDateMonth = 1;
    auto data = Make(settings);
    // The configured January 2030 lies after today, so today is used instead, with its day kept:
    // the 17th, not the 1st. A past month, as in the second half, starts on its 1st.
    EXPECT_EQ(data->FirstMonthDateTime(), DateTime::FromFields(2026, 5, 17));
    settings.InstallDateYear = 2024;
    settings.InstallDateMonth = 6;
    // Without the record of the first start, the second Make is a first start again and takes its
    // month from the changed settings.
    std::filesystem::remove_all(SaveFolder());
    EXPECT_EQ(Make(settings)->FirstMonthDateTime(), DateTime::FromFields(2024, 6, 1));
}

TEST_F(DcData, ARestartReadsTheSavedRecordBack) {
    {
        auto data = Make();
        data->UpdateProgressForDay(DateTime::FromFields(2026, 5, 3), 0.5f);
    }
    // The date moves so that a recomputed first month would show: three months before 2 June is 2
    // March, while the expected value is still the one of 17 February from the first start.
    SetLocal(2026, 6, 2, 9, 0);
    auto again = Make();
    EXPECT_EQ(again->Data().FirstMonthDate, 1771338180u);
    EXPECT_FLOAT_EQ(again->GetProgressForDay(DateTime::FromFields(2026, 5, 3)), 0.5f);
}

// One row of the clamping test: the value already in the record, the value passed in, the value
// expected afterwards, and whether LevelComplete fires.
struct ProgressCase {
    const char* name;
    float stored;
    float given;
    float expected;
    bool raises;
};

TEST_F(DcData, UpdateProgressForDayClampsAndKeepsDoneDays) {
    const ProgressCase cases[] = {
        {"above one stores one", 0.0f, 1.5f, 1.0f, true},
        {"negative stores zero", 0.3f, -0.2f, 0.0f, true},
        {"a done day never changes", 1.0f, 0.5f, 1.0f, false},
        {"an unchanged value raises nothing", 0.4f, 0.4000001f, 0.4f, false},
        {"a plain value is stored", 0.0f, 0.25f, 0.25f, true},
    };
    auto data = Make();
    const DateTime day = DateTime::FromFields(2026, 5, 10);
    // The stored value is written straight into the record, which bypasses the rules under test
    // and raises no signal. In the unchanged row 0.4 and 0.4000001 are different floats, so the
    // update must compare with a tolerance. EXPECT_FLOAT_EQ would accept either of them, and only
    // the signal count tells that nothing was updated.
    for (const auto& c : cases) {
        (*data->GetProgressForMonth(day).Days)[9] = c.stored;
        int raised = 0;
        auto connection = data->LevelComplete.Connect([&](DateTime, float) { ++raised; });
        data->UpdateProgressForDay(day, c.given);
        EXPECT_FLOAT_EQ(data->GetProgressForDay(day), c.expected) << c.name;
        EXPECT_EQ(raised, c.raises ? 1 : 0) << c.name;
    }
}

TEST_F(DcData, FutureDatesAndMonthsOutsideTheCalendarAreIgnored) {
    auto data = Make();
    // The file is compared byte for byte at the end, so an ignored update must not even save a
    // changed record.
    const auto before = ReadFile(SaveFolder() / "ModuleData");
    int raised = 0;
    auto connection = data->ProgressChanged.Connect([&](const DailyChallengeMonthDataModel&, DateTime) { ++raised; });
    data->UpdateProgressForDay(DateTime::FromFields(2026, 5, 18), 1.0f);  // tomorrow
    data->UpdateProgressForDay(DateTime::FromFields(2025, 12, 5), 1.0f);  // before the first month
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(ReadFile(SaveFolder() / "ModuleData"), before);
    // Asking for a month before the calendar gives zero rather than failing, and it must not
    // create a record either, as the check on Months below shows.
    EXPECT_EQ(data->GetCompletedDaysForMonth(DateTime::FromFields(2025, 12, 1)), 0);
    data->UpdateAwardStateForMonth(DateTime::FromFields(2026, 7, 1), true);
    EXPECT_TRUE(data->Data().Months->empty()) << "no record is made outside the calendar";
    // Today's month has no record yet: it is made for a month of the calendar.
    data->UpdateProgressForDay(DateTime::FromFields(2026, 5, 17), 1.0f);
    EXPECT_EQ(raised, 1);
}

TEST_F(DcData, AShortRecordIsResizedKeepingItsValues) {
    auto data = Make();
    // Days is an optional vector, so emplace builds a vector of 30 values of 0.5 rather than
    // inserting one. March has 31 days, which makes this record one day short.
    DailyChallengeMonthDataModel month;
    month.Key = DT::GetMonthUnixDate(DateTime::FromFields(2026, 3, 1));
    month.Days.emplace(30, 0.5f);
    data->Data().Months->emplace(month.Key, month);
    // The lookup is by month, so the 20th finds the record keyed by the 1st. Reading is enough to
    // trigger the repair: the 30 old values stay in place and the 31st day is added as 0.
    const auto& resized = data->GetProgressForMonth(DateTime::FromFields(2026, 3, 20));
    ASSERT_EQ(resized.Days->size(), 31u);
    EXPECT_FLOAT_EQ((*resized.Days)[29], 0.5f);
    EXPECT_FLOAT_EQ((*resized.Days)[30], 0.0f);
    // And saved: a new store reads the resized record.
    auto again = Make();
    EXPECT_EQ(again->Data().Months->at(month.Key).Days->size(), 31u);
}

TEST_F(DcData, TheLastOpenDayCompletesTheMonthOnceWithEventsInOrder) {
    // The clock moves to the end of May, which leaves April wholly in the past, so its last day
    // may be updated.
    SetLocal(2026, 5, 31, 20, 0);
    auto data = Make();
    const DateTime last = DateTime::FromFields(2026, 4, 30);
    // Asking for a month of the calendar creates its record if there is none. Filling it directly
    // raises nothing and leaves IsCompletedMonth unset, so the one update below has to do the
    // completing.
    auto& april = data->GetProgressForMonth(last);
    std::fill(april.Days->begin(), april.Days->end(), 1.0f);
    (*april.Days)[29] = 0.0f;
    std::vector<std::string> order;
    // The signal carries the day that finished the month, 30 April, whereas
    // GetCompletedMonthsDates lists the month by its 1st.
    auto a = data->CompletedMonth.Connect([&](DateTime d) {
        EXPECT_EQ(d, last);
        order.push_back("CompletedMonth");
    });
    auto b = data->LevelComplete.Connect([&](DateTime, float) { order.push_back("LevelComplete"); });
    // The flag must already be set when ProgressChanged fires, because its listeners read the
    // month's state from the model they are given.
    auto c = data->ProgressChanged.Connect([&](const DailyChallengeMonthDataModel& m, DateTime) {
        EXPECT_TRUE(m.IsCompletedMonth);
        order.push_back("ProgressChanged");
    });
    data->UpdateProgressForDay(last, 1.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"CompletedMonth", "LevelComplete", "ProgressChanged"}));
    order.clear();
    // The day is already done, so repeating it is ignored and the month cannot be completed a
    // second time.
    data->UpdateProgressForDay(last, 1.0f);
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(data->GetCompletedMonthsDates(), std::vector<DateTime>{DateTime::FromFields(2026, 4, 1)});
}

TEST_F(DcData, ADayJustBelowOneIsDoneButLeavesItsMonthOpen) {
    auto data = Make();
    const DateTime day = DateTime::FromFields(2026, 4, 30);
    auto& april = data->GetProgressForMonth(day);
    std::fill(april.Days->begin(), april.Days->end(), 1.0f);
    (*april.Days)[29] = 0.0f;
    int completed = 0;
    auto c = data->CompletedMonth.Connect([&](DateTime) { ++completed; });
    // Two limits differ here. The day counts tolerate a gap of 0.0000005 and report 30 done days,
    // but the month is not completed by such a value, so neither the signal nor the flag follows
    // from a count of 30.
    data->UpdateProgressForDay(day, 0.9999995f);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(data->GetProgressForMonth(day).IsCompletedMonth);
    EXPECT_EQ(data->GetCompletedDaysForMonth(day), 30);
    EXPECT_EQ(data->GetAllMonthProgress().at(DateTime::FromFields(2026, 4, 1).Ticks()), 30);
}

TEST_F(DcData, AvailableDaysCountOpenDaysUpToToday) {
    auto data = Make();
    // Only months that have a record are counted. February and March also belong to the calendar
    // but have none here, so they add nothing to the expected 46.
    data->GetProgressForMonth(DateTime::FromFields(2026, 4, 1));
    data->GetProgressForMonth(DateTime::FromFields(2026, 5, 1));
    data->UpdateProgressForDay(DateTime::FromFields(2026, 5, 2), 1.0f);
    // A half-finished day is still open, so this update does not lower the count.
    data->UpdateProgressForDay(DateTime::FromFields(2026, 4, 2), 0.5f);
    // April's 30 days and May's 17 so far, less the one done.
    EXPECT_EQ(data->GetAvailableDays(), 30 + 17 - 1);
    // The cups follow the award state alone: April has no finished day, yet it counts as one cup
    // once its award is set.
    data->UpdateAwardStateForMonth(DateTime::FromFields(2026, 4, 1), true);
    EXPECT_EQ(data->GetCompletedCupsCount(), 1);
}

TEST_F(DcData, ADamagedModuleFileStartsANewCalendarAfterItsReport) {
    {
        auto data = Make();
        // A finished day is saved first, so the empty Months checked below proves that the old
        // record was dropped and not partly read.
        data->UpdateProgressForDay(DateTime::FromFields(2026, 5, 3), 1.0f);
    }
    const std::vector<std::vector<std::uint8_t>> damaged = {
        {2, 1, 0},                                                         // another version
        {},                                                                // empty
        {1, 1, 0, 1, 0, 19, 0, 0, 0, 23, 0, 42, 0, 0, 0, 11, 0, 0, 0, 2},  // cut inside the descriptions
    };
    // Each start replaces the bad file with a new 54-byte record, and the next round overwrites
    // that one. The stream sits in its own block so that it is flushed and closed before the
    // controller reads the file.
    for (const auto& bytes : damaged) {
        {
            std::ofstream out(SaveFolder() / "ModuleData", std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
        // Clearing here limits the count to this start, which must report the damage exactly once.
        analytics->Clear();
        auto data = Make();
        const auto reports = analytics->Named("game_handled_exception");
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].params["source"], "ModuleData");
        // An empty file counts as a failed read, whereas bytes that are there but cannot be
        // understood count as a failed parse.
        EXPECT_EQ(reports[0].params["reason"], bytes.empty() ? "read_exception" : "parse_error");
        EXPECT_EQ(reports[0].params["module"], "dailychallenge");
        EXPECT_FALSE(reports[0].params.contains("module_ver"));
        EXPECT_TRUE(data->Data().Months->empty());
        EXPECT_EQ(ReadFile(SaveFolder() / "ModuleData").size(), 54u);
    }
}

// A file or folder the system refuses is reported with the system's reason in full, naming the
// file from the module's folder on, never from the user's home.
TEST_F(DcData, AFileOrFolderThatCannotBeReadOrWrittenIsReportedWithTheSystemsReason) {
    using engine::testing::Damage;
    // Root opens every file: for it the damage is a link to itself, which nobody can open.
    const std::string refused = std::strerror(::geteuid() == 0 ? ELOOP : EACCES);
    struct Case {
        const char* name;
        std::filesystem::path damaged;  // below the save folder; empty for the folder itself
        Damage damage;
        std::string readReason;
        // False for the folder case, whose expected message is the module's own wording and holds
        // no system error text.
        bool everyReportRefused;
    };
    const Case cases[] = {
        {"a folder in the record's place", "ModuleData", Damage::Folder, "cannot read 'ModuleData': not a regular file",
         false},
        {"a record nobody may read", "ModuleData", Damage::Unreadable, "cannot open 'ModuleData': " + refused, true},
        {"a save folder nobody may read", "", Damage::Unreadable, refused, true},
    };
    // Each round makes an intact folder with a first start, damages one entry in it and starts
    // again. The record must be the first source reported, even when the whole folder is refused.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(SaveFolder());
        { auto first = Make(); }
        ASSERT_TRUE(
            engine::testing::MakeDamaged(c.damaged.empty() ? SaveFolder() : SaveFolder() / c.damaged, c.damage));
        analytics->Clear();
        auto data = Make();
        const auto reports = analytics->Named("game_handled_exception");
        ASSERT_FALSE(reports.empty());
        // value() with a default turns a missing key into a failed comparison. Indexing a const
        // JSON object with a missing key is not allowed and could end the whole run.
        EXPECT_EQ(reports[0].params.value("source", ""), "ModuleData");
        EXPECT_EQ(reports[0].params.value("reason", ""), "read_exception");
        EXPECT_NE(reports[0].params.value("message", "").find(c.readReason), std::string::npos)
            << reports[0].params.dump();
        for (const auto& report : reports) {
            const std::string message = report.params.value("message", "");
            EXPECT_FALSE(message.empty()) << report.params.dump();
            if (c.everyReportRefused) { EXPECT_NE(message.find(refused), std::string::npos) << message; }
            EXPECT_EQ(message.find(engine::Application::PersistentDataPath().string()), std::string::npos) << message;
        }
        // The damaged entry is removed here as well, so that the last round does not leave it to
        // TearDown.
        std::filesystem::remove_all(SaveFolder());
    }
}

TEST_F(DcData, AWriteFailingMidwayLeavesTheOldFileReadable) {
    auto data = Make();
    data->UpdateProgressForDay(DateTime::FromFields(2026, 5, 3), 0.5f);
    const auto before = ReadFile(SaveFolder() / "ModuleData");
    int attempts = 0;
    // This writer leaves half of the bytes at the path it is given and then fails, like a disk
    // filling up. It captures a local counter by reference, so it has to be uninstalled before the
    // test ends.
    DailyChallengeDataProvider::SetFileWriterForTests(
        [&](const std::filesystem::path& path, std::span<const std::uint8_t> bytes) -> base::Status {
            ++attempts;
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size() / 2));
            return base::Fail("No space left on device");
        });
    analytics->Clear();
    data->UpdateProgressForDay(DateTime::FromFields(2026, 5, 4), 0.7f);
    DailyChallengeDataProvider::SetFileWriterForTests({});
    // One update leads to two write attempts, and each failed attempt sends its own report.
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(ReadFile(SaveFolder() / "ModuleData"), before);
    EXPECT_EQ(analytics->Named("game_handled_exception").size(), 2u);
    // Nothing but the three files is left in the folder.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(SaveFolder())) ++entries;
    EXPECT_EQ(entries, 3);
    // The in-memory state keeps the change, and the old file still reads.
    EXPECT_FLOAT_EQ(data->GetProgressForDay(DateTime::FromFields(2026, 5, 4)), 0.7f);
    auto again = Make();
    EXPECT_FLOAT_EQ(again->GetProgressForDay(DateTime::FromFields(2026, 5, 3)), 0.5f);
}

TEST_F(DcData, ARepeatableCatalogueServesADayFromTheSameMonthOfAnotherYear) {
    auto data = Make();
    const std::uint32_t march2025 = DT::GetMonthUnixDate(DateTime::FromFields(2025, 3, 1));
    const std::uint32_t march2026 = DT::GetMonthUnixDate(DateTime::FromFields(2026, 3, 1));
    // File 7 belongs to March 2025 and file 8 to March 2026. The backend response below lists only
    // file 8, so file 7 can be found through the cache alone.
    auto& cache = data->CacheManagerData();
    (*cache.CachedContent)[march2025] = {march2025, 7, 1, 1};
    (*cache.CachedContent)[march2026] = {march2026, 8, 1, 1};
    (*cache.CachedFiles)[7] = {7, "a", 1, 1};
    (*cache.CachedFiles)[8] = {8, "b", 2, 1};
    auto& response = data->BackendData().Response;
    response.IsRepeatable = true;
    response.Content = std::vector<DailyChallengeBackendContentModel>{{march2026, 8, 1, 1}};
    response.Files = std::vector<DailyChallengeBackendFileModel>{{8, "b", 2, 1}};
    response.PrepareDictionary();
    // Only file 7 is present, so the file of the requested month is known but missing, and that is
    // when a replacement is looked for.
    data->SetFileExists([](const DailyChallengeBackendFileModel& f) { return f.FileId == 7; });
    const DateTime day = DateTime::FromFields(2026, 3, 14);
    ASSERT_NE(data->GetFileByDateWithRepeatableReplacement(day), nullptr);
    EXPECT_EQ(data->GetFileByDateWithRepeatableReplacement(day)->FileId, 7u);
    // The flag is read at each lookup, so it takes effect without preparing the response again.
    // File 8 is then returned although it does not exist, which means that a result is no proof of
    // a file on disk.
    response.IsRepeatable = false;
    EXPECT_EQ(data->GetFileByDateWithRepeatableReplacement(day)->FileId, 8u);
    EXPECT_EQ(data->GetFileByDate(day)->FileId, 8u);
}

TEST_F(DcData, TheCalendarListsFirstMonthToTodayAndOpensOnToday) {
    auto data = Make();
    // Declared after the store it is given by reference, the calendar is destroyed before it.
    DailyChallengeCalendarDataController calendar;
    calendar.Initialize(*data, nullptr);
    // February, March, April and May make four months, and today's month is the last, at index 3.
    // The first month starts on the 1st although the stored first date is the 17th.
    ASSERT_EQ(calendar.GetMonthsData().size(), 4u);
    EXPECT_EQ(calendar.GetMonthsData().front().MonthDate, DateTime::FromFields(2026, 2, 1));
    EXPECT_EQ(calendar.GetMonthsData().back().MonthDate, DateTime::FromFields(2026, 5, 1));
    EXPECT_EQ(calendar.GetMonthsData()[0].Days.size(), 28u);
    EXPECT_EQ(calendar.OpeningMonthIndex(), 3);
    // February 2026 begins on a Sunday: no leading cells with a Sunday week, six with a Monday one.
    EXPECT_EQ(calendar.GetMonthsData()[0].FirstDayOfWeek, 0);
    calendar.SetFirstDayOfWeekSource([] { return 1; });
    calendar.UpdateAllData();
    EXPECT_EQ(calendar.GetMonthsData()[0].FirstDayOfWeek, 6);
}

TEST_F(DcData, ACompletedDayOpensItsMonthAndMarksItsCell) {
    auto data = Make();
    DailyChallengeCalendarDataController calendar;
    calendar.Initialize(*data, nullptr);
    int changed = 0;
    auto c = calendar.CalendarDataChanged.Connect([&] { ++changed; });
    // March is the second month of the calendar and the 9th is its ninth day, hence index 1 and
    // Days[8]. One update must rebuild the calendar once, not once for each signal of the store.
    data->UpdateProgressForDay(DateTime::FromFields(2026, 3, 9), 1.0f);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(calendar.OpeningMonthIndex(), 1);
    EXPECT_TRUE(calendar.GetMonthsData()[1].Days[8].IgnoreProgressForAnimation);
    EXPECT_FLOAT_EQ(calendar.GetMonthsData()[1].Days[8].Progress, 1.0f);
    themes::ThemeManager::OnThemeChanged().Raise();
    EXPECT_EQ(changed, 2) << "a new theme rebuilds the calendar";
    // Choosing a month replaces the one opened by the completed day and leaves no month waiting to
    // be animated.
    calendar.SetCalendarSelectedMonth(DateTime::FromFields(2026, 2, 1));
    EXPECT_EQ(calendar.OpeningMonthIndex(), 0);
    EXPECT_TRUE(calendar.MonthIndicesForAnimation().empty());
}

}  // namespace
