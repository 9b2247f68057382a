/*
 * Runs the migration from old text records and pack files to the module's own data files, and
 * reads the outcome back from disk. The fixture holds one in-memory store and one set of folders
 * per test, so a second migrator built in the same test meets the flags and files that the first
 * one left. A test seeds the store and folders before it calls Migrate(). The remaining tests call
 * the legacy readers, the record conversion or the sync controller directly and use neither the
 * store nor the folders.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "modules/core/DataManagement/CrcCalculator.hpp"
#include "modules/core/DataManagement/IDataProvider.hpp"
#include "modules/core/Utils/LibraryJsonProvider.hpp"
#include "modules/dailychallenge/DataControllers/DailyChallengeDataController.hpp"
#include "modules/dailychallenge/Migration/DailyChallengeMigrator.hpp"
#include "modules/dailychallenge/Migration/DailyChallengeSyncController.hpp"
#include "modules/dailychallenge/Resource/DailyChallengeResourceServices.hpp"
#include "modules/dailychallenge/Utilities/DateTimeExtensions.hpp"
#include "modules/dailychallenge/tests/DailyChallengeTestSupport.hpp"

namespace {

namespace fs = std::filesystem;
using core::DateTime;
using namespace dailychallenge;
using DT = DateTimeExtensions;
using Json = nlohmann::ordered_json;

// Holds each record as plain text, so a test can seed text that is not JSON at all and later
// compare what is left byte for byte.
class DcLegacyStore final : public core::IDataProvider {
public:
    // The transparent comparator std::less<> lets find and contains take a string_view without
    // building a std::string. The map is public because the tests seed and inspect it directly,
    // past the provider's own methods.
    std::map<std::string, std::string, std::less<>> values;

    void Delete(std::string_view key) override {
        // Deleting a key that is absent does nothing. Erasing goes through the iterator that the
        // string_view lookup found, so no owning key has to be built.
        if (auto it = values.find(key); it != values.end()) values.erase(it);
    }
    void DeleteAll() override { values.clear(); }
    bool HasKey(std::string_view key) override { return values.contains(key); }
    void ForceSave() override {}

protected:
    const core::IJsonProvider& Json() const override { return json_; }
    // operator[] needs an owning key, hence the std::string. An existing record is overwritten.
    void WriteText(std::string_view key, std::string text) override { values[std::string(key)] = std::move(text); }
    // An absent key gives nullopt, which stays distinct from a record stored as empty text. The
    // result is a copy, so later writes to the map do not touch it.
    std::optional<std::string> ReadText(std::string_view key) override {
        const auto it = values.find(key);
        return it == values.end() ? std::nullopt : std::optional<std::string>(it->second);
    }

private:
    core::LibraryJsonProvider json_;
};

// The module's records key a month by the timestamp of its first day, so Key(2024, 3) stands for
// what the older records call "03_2024".
std::uint32_t Key(int year, int month) { return DT::ToUnixTimestamp(DateTime::FromFields(year, month, 1)); }
// The older record stores dates as the decimal text of DateTime::ToBinary(), not as a readable
// date.
std::string Raw(int year, int month, int day) {
    return std::to_string(DateTime::FromFields(year, month, day).ToBinary());
}

// Computes the expected checksum from the pack's bytes, so no checksum has to be written into the
// tests by hand.
std::uint32_t Crc(std::string_view text) {
    return core::CrcCalculator::GetCrc(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// An ofstream does not create missing folders, so they are made first. The temporary stream closes
// at the end of its statement, which means the file is complete on disk before the next line of a
// test runs.
void Write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A file that cannot be opened reads as empty text, so comparing the result with non-empty bytes
// also proves that the file exists.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// An older player: installed 2024-02-10, first month February 2024, March done, April half.
Json LegacyRecord() {
    Json march = {{"Key", "03_2024"},
                  {"IsAwardReceived", true},
                  {"IsCompletedMonth", true},
                  {"_days", std::vector<float>(31, 1.0f)}};
    // April lists three days instead of thirty. The migration test expects exactly these three
    // back, so a short list must not be padded to the length of the month.
    Json april = {
        {"Key", "04_2024"}, {"IsAwardReceived", false}, {"IsCompletedMonth", false}, {"_days", {1.0, 0.0, 0.5}}};
    // All three completion flags start false, so a run with this record begins at the first step.
    // The JSON type keeps insertion order, which leaves March ahead of April.
    return {{"InstallDateRaw", Raw(2024, 2, 10)},
            {"FirstMonthRaw", Raw(2024, 2, 1)},
            {"IsTutorialShown", true},
            {"IsCompletedFileMigrationFor270", false},
            {"IsCompletedCacheMigrationFor280", false},
            {"IsCompletedCacheMigrationFor300", false},
            {"Months", {{"03_2024", march}, {"04_2024", april}}}};
}

// The crc given here is just the number in the old record. It need not match the bytes of any
// pack, and the main test relies on that difference.
Json Content(const std::string& month, const std::string& path, int award, std::uint32_t crc) {
    return {
        {"date", month}, {"dc_path", path}, {"updated_at", "2024-03-05T10:00:00Z"}, {"award_id", award}, {"crc", crc}};
}

class DcMigrator : public dc_test::DcFixture {
protected:
    void SetUp() override {
        // The base set-up runs first because root is built from profile_.
        DcFixture::SetUp();
        root = profile_ / "migration";
        // The folders are filled by position, so their order must follow the declaration of
        // Folders. The last one is the parent of the second.
        folders = {root / "save", root / "ops" / "com.quorvanta.dailychallenge",
                   root / "persistent" / "Quorvanta" / "com.quorvanta.dailychallenge", root / "ops"};
    }
    // Builds a new migrator on each call over the same store and folders. A repeated
    // Make().Migrate() therefore plays the part of the next start of the program.
    DailyChallengeMigrator Make(std::optional<DailyChallengeLocalContentSettings> local = std::nullopt) {
        return DailyChallengeMigrator(store, std::make_shared<DailyChallengeSettings>(), folders, std::move(local));
    }
    // T alone selects the getter, and a type other than the first two goes to the backend data.
    // The name just labels the call for the reader. A new provider is built for each call, so the
    // value does not come from the migrator's own objects.
    template <class T>
    std::optional<T> File(std::string_view name) {
        DailyChallengeDataProvider provider(folders.ModuleFiles);
        if constexpr (std::is_same_v<T, DailyChallengeModuleDataModel>) return provider.GetModuleData(std::nullopt);
        else if constexpr (std::is_same_v<T, DailyChallengeCacheManagerDataModel>)
            return provider.GetCacheManagerData(std::nullopt);
        else return provider.GetBackendData(std::nullopt);
        (void)name;
    }
    // at() throws for an absent record and parse() throws for text that is not JSON, so either one
    // fails the test instead of yielding an empty value.
    Json Stored(std::string_view key) { return Json::parse(store->values.at(std::string(key))); }
    // Looks for the reason anywhere in the event's dumped parameters, not in one field. An event
    // counts once however often the text occurs in it.
    std::size_t Reports(const std::string& reason) {
        std::size_t n = 0;
        for (const auto& e : analytics->Named("game_handled_exception"))
            if (e.params.dump().find(reason) != std::string::npos) ++n;
        return n;
    }

    // Google Test builds a new fixture object for each test, so each one starts with an empty
    // store.
    std::shared_ptr<DcLegacyStore> store = std::make_shared<DcLegacyStore>();
    fs::path root;
    DailyChallengeMigrator::Folders folders;
};

TEST_F(DcMigrator, NothingToMigrateWritesNothingAndAFinishedMigrationIsNotRepeated) {
    // With no older record the run still returns true: success means that nothing is left to do,
    // not that something was written.
    EXPECT_TRUE(Make().Migrate());
    EXPECT_FALSE(fs::exists(folders.ModuleFiles / "ModuleData"));

    Json done = LegacyRecord();
    // Just the last flag is set while the two earlier ones stay false. That is enough for the run
    // to write no ModuleData file.
    done["IsCompletedCacheMigrationFor300"] = true;
    store->values["DailyChallenge_Data"] = done.dump();
    EXPECT_TRUE(Make().Migrate());
    EXPECT_FALSE(fs::exists(folders.ModuleFiles / "ModuleData"));
}

// Takes one player through the whole run: the progress record, the pack files with their index,
// and the content state. Each result is read back from its own file.
TEST_F(DcMigrator, AnOlderPlayersProgressPacksAndContentBecomeTheModulesFiles) {
    // The older form kept its packs in its own folder, named by month text.
    Write(folders.LegacyPacks / "03_2024", "march pack");
    Write(folders.LegacyPacks / "04_2024", "april pack");
    // Seeds the target folder as well, to show that the moved packs replace its contents instead
    // of being added to them.
    Write(folders.ModulePacks / "stale", "left from an earlier run");
    store->values["DailyChallenge_Data"] = LegacyRecord().dump();
    // March comes before April here, and that order decides the file numbers: March becomes 1 and
    // April 2. The crc values 1 and 2 are deliberately not the checksums of the seeded packs.
    Json cache = {{"DailyChallengeContents",
                   {{"03_2024", Content("03_2024", "dc/03_2024.qvr", 7, 1)},
                    {"04_2024", Content("04_2024", "dc/04_2024.qvr", 8, 2)}}},
                  {"PacksToUpdates", Json::object()},
                  {"CacheManagerContents", Json::object()},
                  {"CacheManagerContentsToUpdate", Json::object()}};
    store->values["DailyChallengeCacheManager.Data"] = cache.dump();
    // April comes first in this list, the reverse of the pack index above. The checks can thus
    // tell the two numberings apart: March is file 1 in the index but the second file of the
    // content state.
    Json resources = {
        {"ConfigHash", "c"},
        {"ContentHash", "etag-1"},
        {"CdnHash", "h"},
        {"Cdn", {"https://cdn.example/"}},
        {"Content", {Content("04_2024", "dc/04_2024.qvr", 8, 22), Content("03_2024", "dc/03_2024.qvr", 7, 11)}}};
    store->values["DailyChallengeResourceManager.Data"] = resources.dump();
    DailyChallengeLocalContentSettings local;
    // emplace() creates the optional response and returns a reference to it. The older resource
    // record seeded above has no such flag, so a true value in the result must come from these
    // local settings.
    local.Response.emplace().IsRepeatable = true;

    // An ASSERT, because the checks below read files that exist only after a successful run.
    ASSERT_TRUE(Make(local).Migrate());

    const auto record = File<DailyChallengeModuleDataModel>("ModuleData");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->InstallDate, DT::ToUnixTimestamp(DateTime::FromFields(2024, 2, 10)));
    EXPECT_EQ(record->FirstMonthDate, Key(2024, 2));
    EXPECT_TRUE(record->IsTutorialShown);
    ASSERT_EQ(record->Months->size(), 2u);
    const auto& march = record->Months->at(Key(2024, 3));
    EXPECT_TRUE(march.IsAwardReceived && march.IsCompletedMonth);
    EXPECT_EQ(march.Days->size(), 31u);
    EXPECT_EQ(*record->Months->at(Key(2024, 4)).Days, (std::vector<float>{1, 0, 0.5f}));

    // The packs moved into the module's folder, were indexed by their CRCs and renamed 1 and 2
    // in the older dictionary's order; what the module's folder held before is gone.
    EXPECT_FALSE(fs::exists(folders.LegacyPacks));
    EXPECT_FALSE(fs::exists(folders.ModulePacks / "stale"));
    EXPECT_EQ(Read(folders.ModulePacks / "1"), "march pack");
    EXPECT_EQ(Read(folders.ModulePacks / "2"), "april pack");
    const auto index = File<DailyChallengeCacheManagerDataModel>("CacheManagerData");
    ASSERT_TRUE(index);
    ASSERT_EQ(index->CachedFiles->size(), 2u);
    EXPECT_EQ(index->CachedFiles->at(1).Url, "dc/03_2024.qvr");
    // The index holds the checksum of the pack's real bytes, not the 1 that the older record gave
    // for March.
    EXPECT_EQ(index->CachedFiles->at(1).Crc, Crc("march pack"));
    // The text "2024-03-05T10:00:00Z" from the older record becomes a timestamp for hour 10 of
    // that day.
    EXPECT_EQ(index->CachedFiles->at(2).UpdatedAt, DT::ToUnixTimestamp(DateTime::FromFields(2024, 3, 5, 10)));
    // A month reaches its pack through FileId, so this number must agree with the pack's new file
    // name, here "2" for April.
    EXPECT_EQ(index->CachedContent->at(Key(2024, 4)).FileId, 2u);
    EXPECT_EQ(index->CachedContent->at(Key(2024, 4)).AwardId, 8u);

    // The content state keeps the older order and numbers its files on its own.
    const auto backend = File<DailyChallengeBackendDataModel>("ResourcesManagerData");
    ASSERT_TRUE(backend);
    EXPECT_EQ(backend->ResponseEtag, "etag-1");
    // The seeded resource record carries no server time, and the field comes out as zero.
    EXPECT_EQ(backend->ServerTime, 0u);
    EXPECT_TRUE(backend->Response.IsRepeatable);
    ASSERT_EQ(backend->Response.Content->size(), 2u);
    EXPECT_EQ((*backend->Response.Content)[0].Date, Key(2024, 4));
    EXPECT_EQ((*backend->Response.Files)[0].FileId, 1u);
    // Here the crc does come from the older record: 11 is the number given for March, the second
    // entry.
    EXPECT_EQ((*backend->Response.Files)[1].Crc, 11u);
    EXPECT_EQ(*backend->Response.Cdn, std::vector<std::string>{"https://cdn.example/"});

    // The older record is kept and its flags are written back into it. They are what stops the
    // next run from repeating the work.
    const Json after = Stored("DailyChallenge_Data");
    EXPECT_TRUE(after["IsCompletedFileMigrationFor270"].get<bool>());
    EXPECT_TRUE(after["IsCompletedCacheMigrationFor280"].get<bool>());
    EXPECT_TRUE(after["IsCompletedCacheMigrationFor300"].get<bool>());
    EXPECT_EQ(after["Months"].size(), 2u) << "the older record keeps its progress";
    EXPECT_EQ(Reports("game_handled_exception"), 0u);
}

// Calls the conversion directly with pairs of install date and first month. If one of the two is
// unreadable, both are replaced: in the third case "12" is a number, yet the first month still
// comes out as a new player's. A pair of zeros counts as unreadable too.
TEST_F(DcMigrator, UnreadableDatesTakeTheNewPlayersRuleAndAreReportedOnce) {
    const char* cases[][2] = {{"", "x"}, {"x", ""}, {"not a number", "12"}, {"0", "0"}};
    for (const auto& c : cases) {
        Json legacy = LegacyRecord();
        legacy["InstallDateRaw"] = c[0];
        legacy["FirstMonthRaw"] = c[1];
        // Cleared for each case, so the count of one below covers this case alone.
        analytics->Clear();
        const auto record =
            DailyChallengeMigrator::MigrateModuleData(legacy::ReadCommonData(legacy.dump()), DailyChallengeSettings{});
        ASSERT_TRUE(record);
        // The expected dates come from the function that creates a new player's record, so this
        // test follows that rule if it changes.
        const auto fresh = DailyChallengeDataController::CreateRecord(DailyChallengeSettings{});
        EXPECT_EQ(record->InstallDate, fresh.InstallDate) << c[0];
        EXPECT_EQ(record->FirstMonthDate, fresh.FirstMonthDate) << c[0];
        const auto reports = analytics->Named("game_handled_exception");
        ASSERT_EQ(reports.size(), 1u);
        // The report quotes both raw texts, even an empty one. The second case gives "install date
        // is x, first month is ".
        EXPECT_EQ(reports[0].params.value("object", ""),
                  std::string("install date is ") + c[0] + ", first month is " + c[1]);
        EXPECT_NE(reports[0].params.dump().find("invalid_value"), std::string::npos);
    }
    // No older record gives no result at all, rather than a new player's record.
    EXPECT_FALSE(DailyChallengeMigrator::MigrateModuleData(std::nullopt, DailyChallengeSettings{}));
}

// Stored names are used only when they are bare file names. A name that climbs out of the folder
// must leave the file it points to untouched, and must not stop the other entries from being
// handled.
TEST_F(DcMigrator, StoredPathsNeverReachOutsideThePackFolder) {
    // From a folder directly under root, both "../victim" and "../../migration/victim" lead to
    // this file.
    Write(root / "victim", "keep me");
    Write(folders.ModulePacks / "05_2024", "may pack");
    Write(folders.ModulePacks / "05_2024_new", "may update");
    Json legacy = LegacyRecord();
    // Marks the file move as done, because the packs are seeded straight into the module's folder.
    // The first full test shows that the move replaces what that folder holds.
    legacy["IsCompletedFileMigrationFor270"] = true;
    store->values["DailyChallenge_Data"] = legacy.dump();
    // Each of the four sections gets one name that leaves the folder: as the entry's key in the
    // first and third, as CurrentPackPath in the second and fourth.
    Json cache = {
        {"DailyChallengeContents", {{"../victim", Content("05_2024", "dc/evil", 1, 1)}}},
        {"PacksToUpdates",
         {{"05_2024", {{"OriginalPackPath", "05_2024"}, {"CurrentPackPath", "../victim"}, {"DcPath", "dc/x"}}}}},
        {"CacheManagerContents",
         {{"../victim", {{"DcPath", "dc/evil"}, {"Crc", 1}}}, {"05_2024", {{"DcPath", "dc/05.qvr"}, {"Crc", 2}}}}},
        {"CacheManagerContentsToUpdate",
         {{"05_2024", {{"CurrentPackPath", "../../migration/victim"}, {"OriginalPackPath", "05_2024"}}},
          {"06_2024", {{"CurrentPackPath", "05_2024_new"}}}}}};
    store->values["DailyChallengeCacheManager.Data"] = cache.dump();

    ASSERT_TRUE(Make().Migrate());
    EXPECT_EQ(Read(root / "victim"), "keep me");
    // The bare names still did their work: the May pack became file 2, its pending update went.
    EXPECT_EQ(Read(folders.ModulePacks / "2"), "may pack");
    EXPECT_FALSE(fs::exists(folders.ModulePacks / "05_2024_new"));
    const auto index = File<DailyChallengeCacheManagerDataModel>("CacheManagerData");
    ASSERT_TRUE(index);
    // Both entries of CacheManagerContents are counted, the one with the climbing name too. May is
    // second in that section, which agrees with its pack being named 2.
    EXPECT_EQ(index->CachedFiles->size(), 2u);
}

// Three runs over one store: an unreadable record, then a refused write, then success. The last
// flag may turn true only after the module's files are written, otherwise a failed run would never
// be tried again.
TEST_F(DcMigrator, AFailedWriteOrAnUnreadableRecordLeavesTheOlderRecordsForTheNextRun) {
    store->values["DailyChallenge_Data"] = "{not json";
    EXPECT_FALSE(Make().Migrate());
    // The unreadable text must survive as it is. Replacing it with a fresh record would lose the
    // player's progress.
    EXPECT_EQ(store->values["DailyChallenge_Data"], "{not json");
    EXPECT_EQ(Reports("parse_error"), 1u);

    store->values["DailyChallenge_Data"] = LegacyRecord().dump();
    // The writer is a static hook, so it also applies to the providers that the migrator builds
    // for itself, and it stays until it is replaced.
    DailyChallengeDataProvider::SetFileWriterForTests(
        [](const fs::path&, std::span<const std::uint8_t>) -> base::Status { return base::Fail("refused"); });
    EXPECT_FALSE(Make().Migrate());
    EXPECT_FALSE(Stored("DailyChallenge_Data")["IsCompletedCacheMigrationFor300"].get<bool>());
    // The earlier steps set their flags before working, so they are not run twice.
    EXPECT_TRUE(Stored("DailyChallenge_Data")["IsCompletedFileMigrationFor270"].get<bool>());

    // An empty function takes the refusing writer away. If it stayed, the run below and later
    // tests that write files would fail as well.
    DailyChallengeDataProvider::SetFileWriterForTests({});
    EXPECT_TRUE(Make().Migrate());
    EXPECT_TRUE(Stored("DailyChallenge_Data")["IsCompletedCacheMigrationFor300"].get<bool>());
    EXPECT_TRUE(File<DailyChallengeModuleDataModel>("ModuleData"));
}

TEST_F(DcMigrator, MonthAndDateTexts) {
    struct Case {
        const char* text;
        int year, month;  // 0: the empty date
    };
    // A month text is exactly two numbers, month first. One digit is enough, so "3_2024" passes,
    // while "2024_03" puts 2024 in the month's place and gives the empty date, as does month 13.
    const Case months[] = {{"03_2024", 2024, 3}, {"12_2021", 2021, 12}, {"3_2024", 2024, 3}, {"", 0, 0},
                           {"2024_03", 0, 0},    {"03_2024_1", 0, 0},   {"ab_2024", 0, 0},   {"13_2024", 0, 0}};
    for (const auto& c : months) {
        const DateTime date = legacy::FromDateStringBackend(c.text);
        if (c.year == 0) EXPECT_EQ(date, DateTime()) << c.text;
        else EXPECT_EQ(date, DateTime::FromFields(c.year, c.month, 1)) << c.text;
    }
    EXPECT_EQ(legacy::ParseDateText("2024-03-05"), DateTime::FromFields(2024, 3, 5));
    // The result keeps the written fields: neither the fraction .123 nor the offset +02:00 changes
    // 10:20:30.
    EXPECT_EQ(legacy::ParseDateText("2024-03-05T10:20:30.123+02:00"), DateTime::FromFields(2024, 3, 5, 10, 20, 30));
    // This form is stricter than the month text: "2024-3-5" fails for its single digits. The day
    // must also exist, so 29 February fails in 2023, and hour 25 is refused.
    for (const char* bad : {"", "2024-02-30", "2023-02-29", "2024-3-5", "yesterday", "2024-03-05T25:00:00"})
        EXPECT_FALSE(legacy::ParseDateText(bad)) << bad;

    // Newest first by year, then by month, as texts.
    auto of = [](const char* date) {
        legacy::DailyChallengeContent content;
        content.date = date;
        return content;
    };
    const auto a = of("03_2024"), b = of("04_2024"), c = of("12_2023");
    // A positive result puts a after b. March 2024 sorts after April 2024 but before December
    // 2023, because the year decides before the month does.
    EXPECT_GT(a.CompareTo(b), 0);
    EXPECT_LT(a.CompareTo(c), 0);
    EXPECT_EQ(a.CompareTo(a.Clone()), 0);

    legacy::MonthData month{"04_2024", false, false, std::vector<float>{0.5f}};
    // Days count from 1. Day 2 lies past the one-entry list and reads as -1, which differs from a
    // stored 0.
    EXPECT_EQ(month.Get(1), 0.5f);
    EXPECT_EQ(month.Get(2), -1.0f);
    // Setting day 2 extends the list to {0.5, 1.0}. Count() then gives 1, since the half-done day
    // is not counted.
    month.Set(2, 1.0f);
    EXPECT_EQ(month.Count(), 1);
    EXPECT_EQ(month.GetDateAsArray(), (std::array<int, 2>{4, 2024}));
    // A month without a list of days counts as -1, not 0.
    EXPECT_EQ(legacy::MonthData{}.Count(), -1);
}

// What the older module's records hold where a number is wanted but the field cannot hold it
// reads as no number, as a text there does: 0, never a wrapped, cut or infinite value.
TEST(DcLegacyRecords, NumbersAFieldCannotHoldReadAsNoNumber) {
    // The first four are valid JSON numbers beyond the range of a float: 3.4028236e38 is just far
    // enough past the largest float to round to infinity. The rest are not numbers at all. Each
    // must become 0 without disturbing the 0.5 before it.
    const char* pastFloat[] = {"1e39", "-1e39", "3.4028236e38", "8.9e89", "\"1\"", "null", "true"};
    for (const char* day : pastFloat) {
        // The record is joined as text so that the reader meets the number exactly as it is
        // spelled in the table.
        const std::string text = std::string(R"({"Months":{"03_2024":{"Key":"03_2024","_days":[0.5,)") + day + "]}}}";
        const auto data = legacy::ReadCommonData(text);
        ASSERT_TRUE(data) << day;
        ASSERT_EQ(data->Months.size(), 1u) << day;
        const auto& month = data->Months.front().second;
        EXPECT_EQ(month.Get(1), 0.5f) << day;
        EXPECT_EQ(month.Get(2), 0.0f) << day;
        // Writing, reading and writing again must give the same text. An infinite value would
        // break this, as JSON has no number for it.
        const std::string written = legacy::WriteCommonData(*data);
        const auto again = legacy::ReadCommonData(written);
        ASSERT_TRUE(again) << day;
        EXPECT_EQ(legacy::WriteCommonData(*again), written) << day;
    }
    // The exact limits still pass: the largest float is kept, and so is a negative value. The
    // month's name "a" is no date, but the reader accepts it.
    const auto edge = legacy::ReadCommonData(R"({"Months":{"a":{"_days":[3.4028234663852886e38, -7]}}})");
    ASSERT_TRUE(edge);
    EXPECT_EQ(edge->Months.front().second.Get(1), std::numeric_limits<float>::max());
    EXPECT_EQ(edge->Months.front().second.Get(2), -7.0f);

    struct Case {
        const char* number;
        bool fitsInt, fitsUnsigned;
    };
    // The flags say whether the number fits a signed and an unsigned 32-bit field. For example,
    // 4294967295 fits only the unsigned one, so the signed field reads 0 and not -1. A number
    // written with a decimal point counts as no number even when it is whole, like 7.0.
    const Case numbers[] = {
        {"7", true, true},
        {"2147483647", true, true},
        {"4294967295", false, true},
        {"-1", true, false},
        {"2147483648", false, true},
        {"-2147483649", false, false},
        {"4294967296", false, false},
        {"4294967297", false, false},  // its low 32 bits read as 1
        {"18446744073709551615", false, false},
        {"66448899999999999999", false, false},  // past 64 bits: read as a double
        {"8.9e89", false, false},
        {"2.5", false, false},
        {"7.0", false, false},
    };
    for (const Case& c : numbers) {
        const auto number = Json::parse(c.number);
        // Here the number passes through the JSON library and is dumped again, while the text
        // below also inserts c.number as spelled. A value past 64 bits reaches the reader in both
        // spellings and must read the same.
        const std::string content = Json{{"date", "03_2024"}, {"award_id", number}, {"crc", number}}.dump();
        const auto index = legacy::ReadCacheManagerData(R"({"DailyChallengeContents":{"03_2024":)" + content +
                                                        R"(},"PacksToUpdates":{"p":{"AwardId":)" + c.number +
                                                        R"(}},"CacheManagerContents":{"c":{"Crc":)" + c.number + "}}}");
        ASSERT_TRUE(index) << c.number;
        const auto& read = index->DailyChallengeContents.at(0).second;
        // get<int>() is evaluated only when the table says the number fits, so the expected value
        // itself never comes from a narrowing conversion.
        EXPECT_EQ(read.award_id, c.fitsInt ? number.get<int>() : 0) << c.number;
        EXPECT_EQ(read.crc, c.fitsUnsigned ? number.get<std::uint32_t>() : 0u) << c.number;
        // The other sections are compared with the first reading, which holds all of them to one
        // rule.
        EXPECT_EQ(index->PacksToUpdates.at(0).second.AwardId, read.award_id) << c.number;
        EXPECT_EQ(index->CacheManagerContents->at(0).second.Crc, read.crc) << c.number;
        const auto resources = legacy::ReadResourceManagerData("{\"Content\":[" + content + "]}");
        ASSERT_TRUE(resources && resources->Content && resources->Content->size() == 1) << c.number;
        EXPECT_EQ(resources->Content->front().award_id, read.award_id) << c.number;
        EXPECT_EQ(resources->Content->front().crc, read.crc) << c.number;
    }
}

// Merges an older record into live data instead of writing files. The incoming record is either
// refused as a whole or merged day by day.
TEST_F(DcMigrator, ALegacyRecordFromElsewhereIsConvertedCheckedAndMerged) {
    auto settings = std::make_shared<DailyChallengeSettings>();
    DailyChallengeDataController data(settings);
    data.Initialize();
    (*data.Data().Months)[Key(2026, 4)].Key = Key(2026, 4);
    (*data.Data().Months)[Key(2026, 4)].Days = std::vector<float>(30, 0.0f);
    (*data.Data().Months)[Key(2026, 4)].Days->at(1) = 1.0f;
    // auto drops the reference, so this is a separate copy that later changes to the live data do
    // not reach.
    const auto before = data.Data();
    // The sync controller is given a pointer to data, so data has to be declared first in order to
    // outlive it.
    DailyChallengeSyncController sync(&data, settings);

    // A 1971 first month would make the calendar hundreds of months long.
    Json hostile = LegacyRecord();
    hostile["FirstMonthRaw"] = Raw(1971, 1, 1);
    hostile["InstallDateRaw"] = Raw(1971, 1, 1);
    EXPECT_FALSE(sync.SetLegacyModuleData(legacy::ReadCommonData(hostile.dump())));
    // The refusal covers the entire record: its finished March is not taken over either.
    EXPECT_EQ(data.Data(), before);
    EXPECT_EQ(Reports("invalid_value"), 1u);

    Json legacyRecord = LegacyRecord();
    // The same month exists on both sides with different days done: day 2 in the live data, day 1
    // here.
    legacyRecord["Months"]["04_2026"] = {{"Key", "04_2026"}, {"_days", {1.0, 0.0}}};
    ASSERT_TRUE(sync.SetLegacyModuleData(legacy::ReadCommonData(legacyRecord.dump())));
    EXPECT_EQ(data.Data().FirstMonthDate, Key(2024, 2));
    EXPECT_TRUE(data.Data().IsTutorialShown);
    const auto& april = data.Data().Months->at(Key(2026, 4));
    // Day 1 comes from the incoming record. Day 2 keeps its live 1.0 although the incoming record
    // says 0.0, so a merge never takes progress away here.
    EXPECT_EQ(april.Days->at(0), 1.0f);
    EXPECT_EQ(april.Days->at(1), 1.0f);
    EXPECT_TRUE(data.Data().Months->contains(Key(2024, 3)));
    // Having no older record is not a failure, because there is nothing to merge.
    EXPECT_TRUE(sync.SetLegacyModuleData(std::nullopt));
}

}  // namespace
