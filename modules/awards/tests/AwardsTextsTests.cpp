/*
 * Tests the texts and dates the awards manager hands out, and the Hijri calendar beneath them. An
 * in-memory language provider feeds a real localization controller, which goes into the manager's
 * setup, so the strings compared here have passed through the whole lookup path. Language data is
 * put in place before StartWithTexts, which starts the manager and waits for the catalog that the
 * queries read. Claims add up within a test, so later expectations depend on the earlier ones. The
 * calendar test uses no manager and checks pure day arithmetic.
 */
#include "modules/awards/Texts/HijriCalendar.hpp"
#include "modules/awards/tests/AwardsManagerTestKit.hpp"
#include "modules/localization/Arabic/ArabicFixer.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"
#include "modules/uielements/UI/Toast/ToastController.hpp"

namespace awards {
namespace {

using namespace awards::testing;

// One language's texts in memory, with the right-to-left and Hijri switches.
class AwardsTextLanguages final : public localization::ILocalizationFileProvider {
public:
    std::map<std::string, std::string> texts;
    std::string code = "en";
    bool hijri = false;

    void Initialize() override {}
    bool IsExist(const std::string& c) const override { return c == code; }
    bool IsArabic() const override { return code == "ar"; }
    std::optional<std::string> GetActualCode() const override { return code; }
    std::vector<localization::LocalizationLanguage> GetActualLanguages() const override { return {}; }
    std::vector<std::string> GetActualCodes() const override { return {code}; }
    std::optional<std::string> GetDefaultCode() const override { return std::string("en"); }
    std::vector<localization::LocalizationLanguage> GetDefaultLanguages() const override { return {}; }
    const std::map<std::string, std::string>& GetActualLocalization() const override { return texts; }
    std::vector<std::string> GetLanguagesList() const override { return {code}; }
    std::vector<std::string> GetLanguagesListUnique() const override { return {code}; }
    std::vector<localization::LocalizationLanguage> GetLanguages() const override { return {}; }
    std::vector<localization::LocalizationLanguage> GetLanguagesUnique() const override { return {}; }
    // Only the code changes; `texts` stays as it is, so a test that switches language has to
    // replace the entries itself.
    void SetActualLocalization(const std::string& c) override { code = c; }
    bool UseHindu() const override { return false; }
    bool UseHijriCalendar() const override { return hijri; }
    std::optional<std::string> GetSeparator(localization::SeparatorType) const override { return std::nullopt; }
    // On a miss `value` keeps what the caller had in it, so only the result tells a missing key
    // from an empty text.
    bool TryGetValue(const std::string& key, std::string& value) const override {
        const auto it = texts.find(key);
        if (it == texts.end()) return false;
        value = it->second;
        return true;
    }
    std::string GetActualFileCode() const override { return code; }
};

// Adds the language side to the manager fixture. The tests keep `languages` at hand so they can
// alter texts and switches that the controller reads through the same shared object.
class AwardsTextsTest : public AwardsManagerTest {
protected:
    void SetUp() override {
        AwardsManagerTest::SetUp();
        languages = std::make_shared<AwardsTextLanguages>();
        // Keys left out matter as much as those present: month 04 and the events tab are missing
        // so that the fallbacks can be seen. The progress mask mixes forms on purpose. With 12 and
        // 31, {0} and {1} are filled, {2} becomes empty and leaves two spaces, {0:N} stays as
        // written, and {{1}} turns into {31} because only its inner part matches.
        languages->texts = {{"month_full_03", "March"},
                            {"month_short_03", "Mar"},
                            {"awards_tab_challenges", "Challenges"},
                            {"awards_challenges_progress", "{0}/{1} {2} {0:N} {{1}}"},
                            {"awards_date_mask", "{0}.{1}.{2}"},
                            {"tournaments_award_key", "Tournament"},
                            {"um_awards_toast_network_no_title", "no title"},
                            {"um_awards_toast_network_no_desc", "no desc"},
                            {"um_awards_toast_network_bad_title", "bad title"},
                            {"um_awards_toast_network_bad_desc", "bad desc"}};
        controller = std::make_shared<localization::LocalizationControllerBase>(languages);
        NoUserId();
    }
    // Call this once the texts are ready and before any use of `manager`.
    AwardsManager& StartWithTexts() {
        manager = std::make_unique<AwardsManager>();
        AwardsManagerSetup setup(prefs, json, app, nullptr, queue, controller, nullptr, nullptr);
        setup.Language = language;
        manager->Init(setup, settings);
        // A fatal ASSERT needs a function returning void, so a catalog that never arrives is
        // recorded as a failure here and the test still goes on.
        EXPECT_TRUE(RunUntil([this] { return manager->IsCatalogDownloaded(); }));
        return *manager;
    }

    std::shared_ptr<AwardsTextLanguages> languages;
    std::shared_ptr<localization::LocalizationControllerBase> controller;
};

TEST_F(AwardsTextsTest, KeysMasksAndFallbacks) {
    StartWithTexts();
    // The month number has to be padded to two digits to reach the key: 3 looks up month_full_03,
    // or month_short_03 in the next call.
    EXPECT_EQ(manager->GetMonthLocalized(3, true, true), "March");
    EXPECT_EQ(manager->GetMonthLocalized(3, false, false), "Mar");
    EXPECT_EQ(manager->GetMonthLocalized(4, true, true), "") << "a missing key is empty";
    EXPECT_EQ(manager->GetLocalizedTab(AwardsTabType::Challenges), "Challenges");
    // Unlike a missing month, which gives an empty text, a missing tab shows its key.
    EXPECT_EQ(manager->GetLocalizedTab(AwardsTabType::Events), "awards_tab_events") << "falls back to its key";
    // Only the exact placeholders are filled: the mask is downloaded data.
    EXPECT_EQ(manager->GetProgressTextLocalized(12, 31), "12/31  {0:N} {31}");
    EXPECT_EQ(manager->GetNewDateLocalized("02", "01", "2024"), "02.01.2024");
    EXPECT_EQ(manager->LocalizeSectionHeader("month_short_03"), "Mar");
    // 2024-01-02 12:00 on the local clock.
    EXPECT_EQ(manager->GetCollectedDateTextLocalized(1704196800), "02.01.2024");

    uielements::ToastControllerSettings toast;
    // Starts as the value that the first call must replace, so finding `error` afterwards proves
    // that the call writes the type.
    ToastType type = ToastType::offline;
    manager->ConfigureToastTexts(toast, type);
    EXPECT_EQ(type, ToastType::error);
    EXPECT_EQ(toast.TitleText, "bad title");
    EXPECT_EQ(toast.DescriptionText, "bad desc");
    // The same two objects are filled again, so this also shows that the texts and type of the
    // earlier call are overwritten.
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    manager->ConfigureToastTexts(toast, type);
    EXPECT_EQ(type, ToastType::offline);
    EXPECT_EQ(toast.TitleText, "no title");
    EXPECT_EQ(toast.DescriptionText, "no desc");
}

TEST_F(AwardsTextsTest, QueriesReadTheCatalogAndTheRecords) {
    StartWithTexts();
    EXPECT_FALSE(manager->HasCollectedDailyChallengesAwards());
    EXPECT_FALSE(manager->HasCollectedEventAwards());
    manager->ClaimAward(ClaimAwardModel(Cup(2026, 3), AwardType::Challenge, false));
    EXPECT_TRUE(manager->HasCollectedDailyChallengesAwards()) << "a cup in progress counts";
    manager->ClaimAward(ClaimAwardModel(777777, AwardType::Event, false));
    EXPECT_FALSE(manager->HasCollectedEventAwards()) << "a trophy without meta does not";
    EXPECT_EQ(manager->GetMonthParam(Cup(2026, 3)), 3);
    EXPECT_EQ(manager->GetYearParam(Cup(2026, 3)), 2026);
    EXPECT_EQ(manager->GetMonthParam(2000), -1) << "no such parameter";
    EXPECT_EQ(manager->GetMonthParam(777777), -1) << "no meta";
    // The manager offers its cached catalog read-only. Casting that away lets the loop below edit
    // the live entry, and the next GetMonthParam call sees the new text.
    auto& entries =
        const_cast<std::map<std::uint32_t, AwardsCatalogResponseAwardModel>&>(manager->MetaManager()->CachedAwards());
    struct Param {
        const char* text;
        int month;
    };
    // The whole text must be a number that fits: "3x" is refused despite its leading digit, and
    // 99999999999 is beyond a 32-bit int. No month range is applied, so "-2" comes back as -2. The
    // last text stays in the catalog after the loop, so later checks must not rely on this cup's
    // month.
    for (const Param& p : {Param{"03", 3}, Param{"March", -1}, Param{"", -1}, Param{"3x", -1}, Param{"-2", -2},
                           Param{"99999999999", -1}}) {
        entries[Cup(2026, 3)].meta.UiParams()["dc_month"] = p.text;
        EXPECT_EQ(manager->GetMonthParam(Cup(2026, 3)), p.month) << p.text;
    }

    // Trophies won on 2023-12-31 and 2024-01-02 (local clock), and a medal.
    manager->ClaimAwards({ClaimAwardModel(2000, AwardType::Event, false, 1704024000, false),
                          ClaimAwardModel(2003, AwardType::Event, false, 1704196800, false),
                          ClaimAwardModel(2006, AwardType::Event, false, 1704200000, false)},
                         true);
    // Three dated trophies fall into two years, newest year first. Trophy 777777, claimed earlier
    // without meta, must not add a year of its own.
    const auto years = manager->GetCollectedEventAwardsByYears();
    // Fatal, because the lines below index into the result.
    ASSERT_EQ(years.size(), 2u);
    EXPECT_EQ(years[0].first, 2024);
    ASSERT_EQ(years[0].second.size(), 2u);
    // 2006 was won at 1704200000, which is 3200 seconds after 2003 at 1704196800.
    EXPECT_EQ(years[0].second[0]->AwardId(), 2006u) << "newest first";
    EXPECT_EQ(years[1].first, 2023);
    EXPECT_TRUE(manager->HasCollectedEventAwards());

    EXPECT_EQ(manager->GetAwardsCountByType(AwardBackendType::tournaments), 2);  // sets 1 and 3 are medals
    EXPECT_EQ(manager->GetAwardsCountByType(AwardBackendType::liveops), 1);
    // The count is stricter than HasCollectedDailyChallengesAwards, which already answered true
    // for this same unfinished cup.
    EXPECT_EQ(manager->GetAwardsCountByType(AwardBackendType::dc), 0) << "the cup is not won yet";
    // Returns a reference into the manager's own list, so use it before another claim can change
    // that list. With no object to refer to for an unknown id, it throws, which fails the test.
    const auto trophy = [this](std::uint32_t id) -> const AwardEventModel& {
        for (const auto& t : *manager->DataManager()->Data().EventModels)
            if (t.AwardId() == id) return t;
        throw std::runtime_error("no trophy");
    };
    EXPECT_EQ(manager->GetAwardLocalized(trophy(2006)), "Tournament");
    EXPECT_EQ(manager->GetAwardLocalized(trophy(2003)), "Bronze trophy 2");
    EXPECT_EQ(manager->GetAwardLocalized(trophy(777777)), "") << "no meta";

    // Declared before the connection, so the counter outlives the handler that refers to it.
    int retries = 0;
    auto conn = manager->OnShowChallengesAwardsRetry.Connect([&] { ++retries; });
    manager->ShowChallengesAwardsRetry();
    EXPECT_EQ(retries, 1);
}

TEST_F(AwardsTextsTest, ArabicDatesAreHijriWhenAskedAndShaped) {
    languages->code = "ar";
    languages->hijri = true;
    languages->texts["awards_date_mask"] = "{0} {1} {2}";
    languages->texts["um_awards_dc_completed"] = "مكتمل";
    StartWithTexts();
    // 2024-01-02 is 20 Jumada al-Thani 1445 in the tabular calendar.
    const std::string expected = localization::ArabicFixer::Fix("20 06 1445", false, false);
    EXPECT_EQ(manager->GetCollectedDateTextLocalized(1704196800), expected);
    // Comparing with Fix alone would also pass if Fix returned its input unchanged; the inequality
    // after it rules that out.
    EXPECT_EQ(manager->GetDcCompleted(), localization::ArabicFixer::Fix("مكتمل", false, false));
    EXPECT_NE(manager->GetDcCompleted(), "مكتمل") << "shaped";
    // Flipped while the manager is running: the next call must follow the switch, so the calendar
    // cannot be chosen once at start. The language is still Arabic, so the Gregorian date is
    // shaped too.
    languages->hijri = false;
    EXPECT_EQ(manager->GetCollectedDateTextLocalized(1704196800),
              localization::ArabicFixer::Fix("02 01 2024", false, false));
}

TEST(HijriCalendarTest, TheTabularCalendarRoundTripsAndKeepsItsCycle) {
    EXPECT_EQ(HijriCalendar::ToJulianDay({1, 1, 1}), 1948440) << "16 July 622, Julian";
    struct Known {
        int y, m, d;
        HijriDate hijri;
    };
    for (const Known& k :
         {Known{2024, 1, 2, {1445, 6, 20}}, Known{2023, 7, 19, {1445, 1, 1}}, Known{2000, 1, 1, {1420, 9, 24}}}) {
        EXPECT_EQ(HijriCalendar::FromGregorian(k.y, k.m, k.d), k.hijri) << k.y << "-" << k.m << "-" << k.d;
    }
    // Every day of three cycles maps back to itself, and days follow each other.
    HijriDate previous = HijriCalendar::FromJulianDay(2400000);
    int leapYears = 0;
    // A cycle is 30 years of 354 days plus 11 leap days, 10631 in all, so this walks 31893 days.
    // Spanning whole cycles makes the leap count independent of where in a year the walk starts.
    for (long long jd = 2400001; jd < 2400001 + 3 * 10631; ++jd) {
        const HijriDate date = HijriCalendar::FromJulianDay(jd);
        // Fatal, so a broken conversion stops at the first bad day instead of reporting thousands.
        ASSERT_EQ(HijriCalendar::ToJulianDay(date), jd);
        ASSERT_GE(date.Day, 1);
        ASSERT_LE(date.Day, 30);
        // The year may change only on this day, and the day before must lie in month 12. That
        // month has a 30th day only in a leap year, which is how leap years are counted without
        // asking the calendar.
        if (date.Day == 1 && date.Month == 1) {
            EXPECT_EQ(previous.Month, 12);
            if (previous.Day == 30) ++leapYears;
        } else {
            EXPECT_EQ(date.Year, previous.Year);
        }
        previous = date;
    }
    EXPECT_EQ(leapYears, 33) << "eleven leap years in each thirty";
}

}  // namespace
}  // namespace awards
