/*
 * Checks how the awards data manager keeps its state across starts: a binary record and a saved
 * catalog in the module folder, and a request timestamp, an ETag and the legacy JSON in the
 * preferences. A test lays out files and preferences, then calls MakeDataManager, which already
 * loads, converts and rewrites the record as needed. A second MakeDataManager over the same folder
 * and preferences stands for the next start. Results are read from memory, from the files and from
 * the failure reports, which pile up until cleared, so a test clears them before the step it
 * measures.
 */
#include "modules/awards/tests/AwardsTestKit.hpp"

#include "base/File.hpp"
#include "engine/testing/DamagedCacheEntries.hpp"
#include "engine/testing/DamagedEntries.hpp"
#include "modules/awards/Analytics/AwardsAnalytics.hpp"
#include "modules/awards/Serialization/AwardsSystemSerializer.hpp"

namespace awards {
namespace {

using namespace awards::testing;

class AwardsDataManagerTest : public AwardsFixture {
protected:
    fs::path ModuleData() const { return ModuleFolder() / "ModuleData"; }
    fs::path Catalog() const { return ModuleFolder() / "Catalog"; }

    // Holds one cup, 324, and one trophy, 9001, and the tests count on those numbers.
    // IsDataMigratedFromLegacy stays at its default of false, so finding it true after a start
    // shows that the manager built a new record instead of reading this one.
    static AwardsDataModel SampleRecord() {
        AwardsDataModel record;
        record.VersionStr = "2.2.0";
        record.OptionsField = 3;
        record.IsDataMigratedToAwardsApi = true;
        record.TotalUnwatched = 2;
        AwardChallengeModel cup;
        cup.AwardIdField = 324;
        cup.AwardTypeField = AwardType::Challenge;
        cup.AwardStateField = AwardState::Locked;
        cup.RequiredValue = 20;
        cup.CurrentValue = 7;
        AwardEventModel trophy;
        trophy.AwardIdField = 9001;
        trophy.AwardTypeField = AwardType::Event;
        trophy.AwardStateField = AwardState::Accepted;
        trophy.ReceivedTimestampField = 1'700'000'000ULL;
        trophy.IsSyncRequiredField = true;
        trophy.AdditionalParams =
            AdditionalParamsMap{{AwardEventModel::CrownTypeKey, 2}, {AwardEventModel::RankKey, 1}};
        record.ChallengeModels = serializer::List<AwardChallengeModel>({cup});
        record.EventModels = serializer::List<AwardEventModel>({trophy});
        return record;
    }
};

TEST_F(AwardsDataManagerTest, FirstStartWritesAFreshRecordConvertedFromAnEmptyLegacyOne) {
    auto manager = MakeDataManager();
    const Bytes bytes = ReadFile(ModuleData());
    // The exact size pins the stored form. The round trip below uses one serializer both ways and
    // could not notice a layout that changed on both sides.
    ASSERT_EQ(bytes.size(), 96u);
    std::optional<AwardsDataModel> stored;
    ASSERT_TRUE(AwardsDataModelsSerializer::TryDeserialize(bytes, stored));
    // The empty legacy record has no version to hand over, so the converted one has none either.
    // Of the four migration flags checked here, only the one for the legacy conversion is set.
    EXPECT_FALSE(stored->VersionStr.has_value());
    EXPECT_EQ(stored->OptionsField, 0);
    EXPECT_TRUE(stored->IsDataMigratedFromLegacy);
    EXPECT_FALSE(stored->IsDataMigratedToAwardsApi || stored->IsChallengesMigrated || stored->IsEventsMigrated);
    // The lists must be present, not merely empty: expressions such as
    // Data().ChallengeModels->empty() dereference the optional without looking.
    EXPECT_TRUE(manager->Data().ChallengeModels && manager->Data().EventModels);
    ASSERT_TRUE(manager->LegacyData());
    EXPECT_TRUE(manager->LegacyData()->IsMigratedTo200) << "marked in memory";
    EXPECT_FALSE(prefs->HasKey("AwardsManager.Data")) << "stored only by SaveLegacy";
    EXPECT_TRUE(Failures().empty());
    for (const auto& entry : fs::directory_iterator(ModuleFolder()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << "no temporary stays behind";
}

TEST_F(AwardsDataManagerTest, ASavedRecordReadsBackAtTheNextStart) {
    auto manager = MakeDataManager();
    manager->Data() = SampleRecord();
    manager->Save();
    // Taken after Save and before the second start, so an equal time later means that loading
    // alone did not touch the file.
    const auto before = fs::last_write_time(ModuleData());
    auto next = MakeDataManager();
    // Comparing the serialized bytes covers the stored fields in one check, without walking
    // through the lists and optional members.
    EXPECT_EQ(AwardsDataModelsSerializer::Serialize(next->Data()),
              AwardsDataModelsSerializer::Serialize(SampleRecord()));
    EXPECT_EQ(fs::last_write_time(ModuleData()), before) << "a complete record is not written again";
    EXPECT_EQ((*next->Data().EventModels)[0].AdditionalParams->at(AwardEventModel::CrownTypeKey), 2u);
}

// Whatever is wrong with "ModuleData", the manager starts with a usable record, forgets the
// user-awards timestamp and writes a readable file at once.
TEST_F(AwardsDataManagerTest, AnUnreadableRecordIsReportedAndReplaced) {
    struct Case {
        const char* name;
        // Runs on a path that already holds the good record, so a case only has to describe what
        // goes wrong with it.
        std::function<void(const fs::path&)> damage;
        // Expected pairs of source and reason, in order. The list is compared whole, so a missing,
        // extra or reordered report fails the case.
        std::vector<std::pair<std::string, std::string>> reports;
    };
    const Bytes good = AwardsDataModelsSerializer::Serialize(SampleRecord());
    const std::vector<Case> cases = {
        {"missing", [](const fs::path& f) { fs::remove(f); }, {}},
        {"zero bytes", [](const fs::path& f) { WriteFile(f, {}); }, {{"ModuleData", "read_exception"}}},
        {"garbage",
         [](const fs::path& f) { WriteFile(f, AsBytes("not a container at all")); },
         {{"ModuleData", "parse_error"}}},
        {"truncated",
         [&](const fs::path& f) { WriteFile(f, Bytes(good.begin(), good.end() - 9)); },
         {{"ModuleData", "parse_error"}}},
        {"is a folder",
         [](const fs::path& f) {
             // The file has to go first, because a directory cannot be created over it. The child
             // keeps the folder non-empty, so even a plain remove of the path would fail.
             fs::remove(f);
             fs::create_directories(f / "x");
         },
         // Nothing can replace a folder: both attempts to write are reported.
         {{"ModuleData", "read_exception"}, {"ModuleData", "write_exception"}, {"ModuleData", "write_exception"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Nothing that an earlier case wrote or damaged may reach the next one; the reports are
        // cleared for the same reason.
        fs::remove_all(ModuleFolder());
        engine::android::DesktopAnalyticsHost::Clear();
        WriteFile(ModuleData(), good);
        c.damage(ModuleData());
        // Set again in each pass: without a value here, the later check that the key is gone would
        // pass even if nothing had removed it.
        prefs->SetValue("Awards.UserAwardsTimestamp", std::int64_t{1234});
        auto manager = MakeDataManager();
        EXPECT_EQ(Failures(), c.reports);
        // A failed read or write says why.
        for (const auto& report : Events("game_handled_exception"))
            if (report.value("reason", "") != "parse_error") {
                // A report with no message field yields the empty default here, and so fails just
                // like one whose message is empty.
                EXPECT_FALSE(report.value("message", "").empty()) << report.dump();
            }
        EXPECT_FALSE(prefs->HasKey("Awards.UserAwardsTimestamp"));
        // The good record has this flag false and holds one cup, so a true flag and an empty list
        // show that nothing was taken over from the damaged file.
        EXPECT_TRUE(manager->Data().IsDataMigratedFromLegacy);
        EXPECT_TRUE(manager->Data().ChallengeModels->empty());
        // In the folder case the path is still a folder, so there is no file to read back.
        if (std::string(c.name) != "is a folder") {
            std::optional<AwardsDataModel> rewritten;
            EXPECT_TRUE(AwardsDataModelsSerializer::TryDeserialize(ReadFile(ModuleData()), rewritten));
        }
    }
}

TEST_F(AwardsDataManagerTest, AFailedSaveKeepsThePreviousFileWhole) {
    auto manager = MakeDataManager();
    manager->Data() = SampleRecord();
    manager->Save();
    // These bytes hold one cup, the state that the failing save below has to leave alone.
    const Bytes previous = ReadFile(ModuleData());
    engine::android::DesktopAnalyticsHost::Clear();
    // The disk is full: both attempts fail.
    manager->Data().ChallengeModels->clear();
    {
        // The limit belongs to this block, so the second manager further down starts under normal
        // conditions.
        engine::testing::FileSizeLimit full(0);
        // Without a working limit the save would succeed, and the checks below would then fail for
        // a misleading reason.
        ASSERT_TRUE(full.Active());
        manager->Save();
    }
    EXPECT_EQ(ReadFile(ModuleData()), previous);
    // A single call to Save accounts for both reports: the write is tried twice, and each failure
    // is reported.
    EXPECT_EQ(Failures(), (std::vector<std::pair<std::string, std::string>>{{"ModuleData", "write_exception"},
                                                                            {"ModuleData", "write_exception"}}));
    for (const auto& entry : fs::directory_iterator(ModuleFolder()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << "no temporary stays behind";
    auto next = MakeDataManager();
    // The list in memory was empty when the save failed, so finding one cup proves that the next
    // start read the older file.
    EXPECT_EQ(next->Data().ChallengeModels->size(), 1u);
}

TEST_F(AwardsDataManagerTest, AnEmptyListsRecordIsCompletedAndWrittenAgain) {
    AwardsDataModel record;
    record.VersionStr = "2.2.0";
    // Both lists are present but empty. The start still writes such a record again, unlike the
    // filled one in the test above, whose file stays untouched.
    record.ChallengeModels.emplace();
    record.EventModels.emplace();
    WriteFile(ModuleData(), AwardsDataModelsSerializer::Serialize(record));
    // Moving the time back an hour makes a rewrite visible even where the file system keeps coarse
    // times.
    fs::last_write_time(ModuleData(), fs::file_time_type::clock::now() - std::chrono::hours(1));
    // Read back from the file instead of reusing the computed value, which the file system may
    // have rounded.
    const auto before = fs::last_write_time(ModuleData());
    auto manager = MakeDataManager();
    EXPECT_TRUE(manager->Data().ChallengeModels && manager->Data().EventModels);
    EXPECT_EQ(manager->Data().VersionStr, "2.2.0");
    EXPECT_FALSE(manager->Data().IsDataMigratedFromLegacy) << "a readable record is not converted";
    EXPECT_NE(fs::last_write_time(ModuleData()), before);
}

TEST_F(AwardsDataManagerTest, LegacyRecordsConvertOnceAndUnreadableOnesCountAsAbsent) {
    struct Case {
        const char* name;
        std::string stored;
        // Whether the start marks the new record as converted from legacy data. Unreadable text
        // counts like no legacy record and gives true; a record already marked, or a JSON null,
        // gives false.
        bool converts;
        std::optional<std::string> version;
        std::int32_t options;
    };
    // The number cases guard against silent conversion. 4294967299 is 2^32 + 3, so cut to 32 bits
    // it would become 3, the very value the valid record carries; the expected 0 shows that it was
    // refused. Likewise 2.5 must not be rounded into a month.
    const std::vector<Case> cases = {
        {"record",
         R"({"VersionStr":"1.6.0","MedalsChallenges":[{"id":"0321","award_type":1,"state":4,"Month":3,"Year":2021}],"MedalsEvents":[],"Options":3,"TotalUnwatched":4,"IsMigratedTo200":false})",
         true, "1.6.0", 3},
        {"already converted", R"({"VersionStr":"1.6.0","Options":3,"IsMigratedTo200":true})", false, std::nullopt, 0},
        {"json null", "null", false, std::nullopt, 0},
        {"not json", "{{{", true, std::nullopt, 0},
        {"wrong shape", R"({"MedalsChallenges":"nope"})", true, std::nullopt, 0},
        {"an array", "[1,2]", true, std::nullopt, 0},
        {"a count beyond its field", R"({"VersionStr":"1.6.0","Options":1e300})", true, std::nullopt, 0},
        {"a count that would wrap", R"({"VersionStr":"1.6.0","Options":4294967299})", true, std::nullopt, 0},
        {"a fraction", R"({"VersionStr":"1.6.0","MedalsChallenges":[{"Month":2.5}]})", true, std::nullopt, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous pass left a readable ModuleData, and a readable record is not converted, so
        // the legacy text would have no effect if the folder stayed.
        fs::remove_all(ModuleFolder());
        prefs->SetValue("AwardsManager.Data", c.stored);
        auto manager = MakeDataManager();
        EXPECT_EQ(manager->Data().IsDataMigratedFromLegacy, c.converts);
        // Several refused texts contain a readable version, 1.6.0, yet none is expected: one bad
        // field discards the whole legacy record, not just that field.
        EXPECT_EQ(manager->Data().VersionStr, c.version);
        EXPECT_EQ(manager->Data().OptionsField, c.options);
        EXPECT_TRUE(manager->Data().ChallengeModels->empty()) << "legacy awards wait for their ids";
        if (std::string(c.name) == "record") {
            ASSERT_TRUE(manager->LegacyData());
            ASSERT_EQ(manager->LegacyData()->MedalsChallenges.size(), 1u);
            EXPECT_EQ(manager->LegacyData()->MedalsChallenges[0].Month, 3);
            // The start marked the record in memory. Parsing the preference again shows that the
            // mark is now stored and that the old awards are kept beside it.
            manager->SaveLegacy();
            const auto saved = nlohmann::json::parse(prefs->GetValue<std::string>("AwardsManager.Data"));
            EXPECT_TRUE(saved.at("IsMigratedTo200").get<bool>());
            // The id is still text with its leading zero; a detour through a number would give
            // 321.
            EXPECT_EQ(saved.at("MedalsChallenges").at(0).at("id"), "0321");
            EXPECT_EQ(saved.at("MedalsChallenges").at(0).at("state"), 4);
        }
    }
}

TEST_F(AwardsDataManagerTest, TheDictionarySkipsIdZeroAndLetsTrophiesShadowCups) {
    auto manager = MakeDataManager();
    auto record = SampleRecord();
    AwardChallengeModel none;
    AwardChallengeModel shared;
    shared.AwardIdField = 9001;
    // The record now has three cups, 324, 0 and 9001, and one trophy, 9001. Dropping id 0 and
    // merging the shared id leaves two entries, 324 and 9001.
    record.ChallengeModels->push_back(none);
    record.ChallengeModels->push_back(shared);
    manager->Data() = record;
    const auto awards = manager->GetLocalAwardsAsDictionary();
    EXPECT_EQ(awards.size(), 2u);
    EXPECT_FALSE(awards.contains(0));
    // The type tells the two awards with this id apart: the entry is the trophy, not the cup added
    // above.
    EXPECT_EQ(awards.at(9001)->Type(), AwardType::Event);
}

TEST_F(AwardsDataManagerTest, TheSavedCatalogGivesItsDefaultOnlyWhenItCannotBeRead) {
    auto manager = MakeDataManager();
    AwardsCatalogResponseModel fallback;
    fallback.cdn = std::vector<std::string>{"fallback"};
    struct Case {
        const char* name;
        // No value means that no file is written, while an empty Bytes means a file of zero bytes.
        // The two differ in what gets reported.
        std::optional<Bytes> file;
        // The default stands in for a file that is missing or cannot be read. One that is read but
        // does not parse gives no catalog at all, not even the default, and no report.
        bool givesDefault;
        std::vector<std::pair<std::string, std::string>> reports;
    };
    const std::vector<Case> cases = {
        {"missing", std::nullopt, true, {}},
        {"empty", Bytes{}, true, {{"Catalog", "read_exception"}}},
        {"unparsable", AsBytes("garbage"), false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(Catalog());
        if (c.file) WriteFile(Catalog(), *c.file);
        prefs->SetValue("Awards.CatalogEtag", std::string("etag-1"));
        engine::android::DesktopAnalyticsHost::Clear();
        const auto catalog = manager->GetSavedCatalogFile(fallback);
        EXPECT_EQ(catalog.has_value(), c.givesDefault);
        if (catalog) { EXPECT_EQ(catalog->cdn, fallback.cdn); }
        // The ETag goes in all three cases. If it stayed, the next request could be answered with
        // "not modified" for a catalog that nobody holds.
        EXPECT_FALSE(prefs->HasKey("Awards.CatalogEtag"));
        EXPECT_EQ(Failures(), c.reports);
    }
    AwardsCatalogResponseModel real;
    real.cdn = std::vector<std::string>{"https://cdn/"};
    const Bytes bytes = AwardsSystemSerializer::Serialize(real);
    manager->SetSavedCatalogFile(bytes);
    // The bytes are stored exactly as handed in; the manager does not parse and serialize them
    // again on the way.
    EXPECT_EQ(ReadFile(Catalog()), bytes);
    EXPECT_EQ(manager->GetSavedCatalogFile()->cdn, real.cdn);
}

// Damage in the catalog's place would be neither read nor replaced: it reads as no catalog, its
// ETag is forgotten so the next request downloads it whole, and that download is saved in its
// place.
TEST_F(AwardsDataManagerTest, ADamagedSavedCatalogIsForgottenAndReplacedByTheNextDownload) {
    auto manager = MakeDataManager();
    AwardsCatalogResponseModel fallback;
    fallback.cdn = std::vector<std::string>{"fallback"};
    AwardsCatalogResponseModel real;
    real.cdn = std::vector<std::string>{"https://cdn/"};
    const Bytes bytes = AwardsSystemSerializer::Serialize(real);
    for (const auto damage : engine::testing::kCacheDamages) {
        SCOPED_TRACE(engine::testing::NameOf(damage));
        // Each pass puts a healthy catalog back first, so the damage always hits a place that was
        // readable just before.
        manager->SetSavedCatalogFile(bytes);
        // The read limit is passed along because the oversized kind has to be bigger than what a
        // read accepts.
        ASSERT_TRUE(engine::testing::MakeDamaged(Catalog(), damage, base::File::kDefaultReadLimit));
        prefs->SetValue("Awards.CatalogEtag", std::string("etag-1"));
        engine::android::DesktopAnalyticsHost::Clear();
        const auto catalog = manager->GetSavedCatalogFile(fallback);
        ASSERT_TRUE(catalog.has_value());
        EXPECT_EQ(catalog->cdn, fallback.cdn);
        EXPECT_FALSE(prefs->HasKey("Awards.CatalogEtag"));
        EXPECT_EQ(Failures(), (std::vector<std::pair<std::string, std::string>>{{"Catalog", "read_exception"}}));
        // Why, in the system's words, naming the file from the module's folder on.
        const std::string why =
            damage == engine::testing::CacheDamage::Oversized ? "larger than" : "not a regular file";
        // rfind with position 0 can only match at the very start, so a result of 0 means that the
        // message begins with this text. What follows it is left open.
        EXPECT_EQ(
            Events("game_handled_exception").back().value("message", "").rfind("cannot read 'Catalog': " + why, 0), 0u)
            << Events("game_handled_exception").back().dump();

        // The damage is still in place at this point, so this write has to replace whatever stands
        // there, not only an ordinary file.
        manager->SetSavedCatalogFile(bytes);
        EXPECT_TRUE(fs::is_regular_file(Catalog()));
        EXPECT_EQ(ReadFile(Catalog()), bytes);
        EXPECT_EQ(manager->GetSavedCatalogFile()->cdn, real.cdn);
    }
}

TEST_F(AwardsDataManagerTest, ClearRemovesWhatIsStoredButNotTheLiveRecord) {
    auto manager = MakeDataManager();
    manager->Data() = SampleRecord();
    manager->Save();
    manager->SetSavedCatalogFile(AwardsSystemSerializer::Serialize(AwardsCatalogResponseModel{}));
    manager->SetUserAwardsRequestTimestamp(55);
    EXPECT_EQ(manager->GetUserAwardsRequestTimestamp(), 55);
    prefs->SetValue("Awards.CatalogEtag", std::string("e"));
    prefs->SetValue("AwardsManager.Data", std::string("{}"));
    manager->Clear();
    EXPECT_FALSE(fs::exists(ModuleData()));
    EXPECT_FALSE(fs::exists(Catalog()));
    for (const char* key : {"Awards.CatalogEtag", "Awards.UserAwardsTimestamp", "AwardsManager.Data"})
        EXPECT_FALSE(prefs->HasKey(key)) << key;
    // With the stored key gone the getter answers 0, so "never requested" and "cleared" look the
    // same to a caller.
    EXPECT_EQ(manager->GetUserAwardsRequestTimestamp(), 0);
    // Saving after Clear writes the record that is still in memory. The one cup found by the next
    // start shows that Clear left it alone.
    manager->Save();
    auto next = MakeDataManager();
    EXPECT_EQ(next->Data().ChallengeModels->size(), 1u);
}

TEST_F(AwardsDataManagerTest, AFolderThatCannotBeMadeIsReportedAndNothingIsWritten) {
    // Only the parent is created. The next line puts a regular file under the folder's own name,
    // which is what makes creating the folder fail.
    fs::create_directories(ModuleFolder().parent_path());
    WriteFile(ModuleFolder(), AsBytes("a file where the folder goes"));
    auto manager = MakeDataManager();
    const auto failures = Failures();
    ASSERT_FALSE(failures.empty());
    // The source is the folder's name here, not a file's. Only the last report is compared, as
    // others may come before it.
    EXPECT_EQ(failures.back(), (std::pair<std::string, std::string>{"com.quorvanta.awards", "write_exception"}));
    // The system's reason follows the message the reports have always carried.
    const std::string message = Events("game_handled_exception").back().value("message", "");
    EXPECT_EQ(message.rfind("Can't create module directory: ", 0), 0u) << message;
    // Being longer than the fixed prefix is enough: the system's own wording differs between
    // platforms and is not compared.
    EXPECT_GT(message.size(), std::string("Can't create module directory: ").size()) << message;
    // Even without a folder the manager holds a usable record in memory.
    EXPECT_TRUE(manager->Data().ChallengeModels.has_value());
}

TEST_F(AwardsDataManagerTest, AnalyticsEventsCarryTheirParametersInOrder) {
    // Sent without the two optional arguments, to compare with the next call: the object and
    // message keys must then be absent, not present with empty values.
    Analytics::SendGameHandledException("ModuleData", GameHandledException::parse_error);
    Analytics::SendGameHandledException("Awards.MigrateTo200", GameHandledException::invalid_value, std::string("0321"),
                                        std::string("unknown_award"));
    Analytics::Open();
    Analytics::Action(AwardsActions::dc_calendar);
    Analytics::ToastShow(ToastType::offline);
    // Collects the keys in the order they were added, which ordered_json keeps. A plain json
    // object would sort them, giving module, reason, source, version for the first event, and the
    // order could not be checked.
    auto keys = [](const nlohmann::ordered_json& e) {
        std::vector<std::string> out;
        for (const auto& [k, v] : e.items()) out.push_back(k);
        return out;
    };
    const auto failures = Events("game_handled_exception");
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(keys(failures[0]), (std::vector<std::string>{"module", "version", "source", "reason"}));
    EXPECT_EQ(failures[0]["version"], "2.2.0");
    EXPECT_EQ(keys(failures[1]),
              (std::vector<std::string>{"module", "version", "source", "reason", "object", "message"}));
    EXPECT_EQ(failures[1]["object"], "0321");
    EXPECT_EQ(keys(Events("g_awards_open").at(0)), (std::vector<std::string>{"module_ver"}));
    EXPECT_EQ(keys(Events("g_awards_action").at(0)), (std::vector<std::string>{"action", "module_ver"}));
    EXPECT_EQ(Events("g_awards_action").at(0)["action"], "dc_calendar");
    EXPECT_EQ(Events("awards_toast_show").at(0)["type"], "offline");
}

}  // namespace
}  // namespace awards
