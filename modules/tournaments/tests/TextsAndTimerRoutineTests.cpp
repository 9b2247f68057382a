/*
 * Checks how remaining time becomes text, how a coroutine writes that text into a label, and how
 * player names are split in two or cut to a width. The timer tests hand an in-memory language
 * table to a real LocalizationController, so a language switch reaches the tournament texts
 * through the controller. Engine, scenes and RoutineManager are global state, so the tests that
 * use them reset the engine before they start and after they end.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/render/Font.hpp"
#include "engine/ui/Label.hpp"
#include "modules/core/Threading/RoutineManager.hpp"
#include "modules/core/Utils/QTime.hpp"
#include "modules/localization/Arabic/ArabicFixer.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"
#include "modules/tournaments/Backend/TimeStampController.hpp"
#include "modules/tournaments/SubController/TournamentsLocalizationController.hpp"
#include "modules/tournaments/SubController/TournamentsTextUtils.hpp"

namespace tournaments {
namespace {

// Two languages held in memory; Hindu digits as the test sets them.
class TimerTestLanguages final : public localization::ILocalizationFileProvider {
public:
    std::map<std::string, std::map<std::string, std::string>> texts = {
        {"en",
         {{"tournaments_active_timer_d", "d"},
          {"tournaments_active_timer_h", "h"},
          {"tournaments_active_timer_m", "m"},
          {"tournaments_active_timer_s", "s"}}},
        {"ar",
         {{"tournaments_active_timer_d", "ي"},
          {"tournaments_active_timer_h", "س"},
          {"tournaments_active_timer_m", "د"},
          {"tournaments_active_timer_s", "ث"}}},
    };
    std::string actual = "en";
    bool hindu = false;

    void Initialize() override {}
    bool IsExist(const std::string& code) const override { return texts.contains(code); }
    bool IsArabic() const override { return actual == "ar"; }
    std::optional<std::string> GetActualCode() const override { return actual; }
    std::vector<localization::LocalizationLanguage> GetActualLanguages() const override { return {}; }
    std::vector<std::string> GetActualCodes() const override { return {actual}; }
    std::optional<std::string> GetDefaultCode() const override { return std::string("en"); }
    std::vector<localization::LocalizationLanguage> GetDefaultLanguages() const override { return {}; }
    const std::map<std::string, std::string>& GetActualLocalization() const override { return texts.at(actual); }
    std::vector<std::string> GetLanguagesList() const override { return {"en", "ar"}; }
    std::vector<std::string> GetLanguagesListUnique() const override { return {"en", "ar"}; }
    std::vector<localization::LocalizationLanguage> GetLanguages() const override { return {}; }
    std::vector<localization::LocalizationLanguage> GetLanguagesUnique() const override { return {}; }
    // The code is stored unchecked; one that texts lacks makes the later texts.at(actual) throw
    // std::out_of_range.
    void SetActualLocalization(const std::string& code) override { actual = code; }
    bool UseHindu() const override { return hindu; }
    bool UseHijriCalendar() const override { return false; }
    std::optional<std::string> GetSeparator(localization::SeparatorType) const override { return std::nullopt; }
    // A missing key returns false and leaves value as the caller had it.
    bool TryGetValue(const std::string& key, std::string& value) const override {
        const auto& table = texts.at(actual);
        const auto found = table.find(key);
        if (found == table.end()) return false;
        value = found->second;
        return true;
    }
};

class TournamentsTimerTextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        engine::SceneManager::Register("Main", [] {});
        engine::SceneManager::LoadScene("Main");
        engine::Engine::Frame(1.0f / 60.0f);
        localization->Initialize();
    }
    void TearDown() override {
        engine::Engine::Reset();
        engine::Engine::SetRunning(false);
    }

    // Must stay declared before localization, whose initializer uses it: members are built in
    // order of declaration. The fixture keeps its own pointer so a test can flip hindu later.
    std::shared_ptr<TimerTestLanguages> languages = std::make_shared<TimerTestLanguages>();
    std::shared_ptr<localization::LocalizationController> localization =
        std::make_shared<localization::LocalizationController>(languages);
};

TEST_F(TournamentsTimerTextsTest, UnitTextsFollowTheLanguageAndAreShapedInArabic) {
    TournamentsLocalizationController texts(localization.get());
    // The expected Arabic strings are built with ArabicFixer itself, so these checks cover the
    // order of units and digits, not the shaping of the letters.
    const auto hindu = [](const std::string& digits) { return localization::ArabicFixer::Fix(digits, false, true); };
    const auto shaped = [&](const char* unit, bool withHindu) {
        return localization::ArabicFixer::Fix(unit, false, withHindu);
    };
    // Two units are shown: 90 s gives 1 minute and 30 seconds. A negative time gives an empty
    // text, not a zero.
    EXPECT_EQ(texts.FormatTime(90), "1m 30s");
    EXPECT_EQ(texts.FormatTime(-1), "");

    localization->SetLanguage("ar");
    EXPECT_EQ(texts.Units().Seconds, "ث") << "read again on the change, as the file has it";
    // Arabic mirrors the English order: the smaller unit comes first and each unit stands before
    // its number, so "1m 30s" becomes s30 m1.
    EXPECT_EQ(texts.FormatTime(90), shaped("ث", false) + "30 " + shaped("د", false) + "1");
    // 3600 s is exactly one hour, so the pair moves up to hours and minutes; the smaller number is
    // padded to two digits, the larger is not.
    EXPECT_EQ(texts.FormatTime(3600), shaped("د", false) + "00 " + shaped("س", false) + "1");

    // Leaving Arabic and coming back makes a real language change after the flag is set, so the
    // units are read and shaped again with Hindu digits on.
    localization->SetLanguage("en");
    languages->hindu = true;
    localization->SetLanguage("ar");
    // 86'400 s is one day and 00 hours; minutes and seconds drop out.
    EXPECT_EQ(texts.FormatTime(86'400), shaped("س", true) + hindu("00") + " " + shaped("ي", true) + hindu("1"));

    localization->SetLanguage("en");
    // 3599 s is the last value before the hour unit appears.
    EXPECT_EQ(texts.FormatTime(59 * 60 + 59), "59m 59s");
}

// Two clocks drive the routine: the QTime test clock decides the seconds left, engine frames
// decide when it wakes. Both must advance together for the text to count down.
TEST_F(TournamentsTimerTextsTest, TheTimerRoutineCountsServerSecondsDownToZeroAndStops) {
    using namespace std::chrono;
    core::QTime::ScopedTestClock clock(sys_seconds(seconds(1'780'000'000)));
    auto server = std::make_shared<TimeStampController>();
    // The server runs 100 s ahead of the device.
    server->UpdateTimeStamp(1'780'000'100);
    TournamentsLocalizationController texts(localization.get());
    auto* object = engine::GameObject::Create("timer");
    object->SetActive(false);
    auto* label = object->AddComponent<engine::Label>();

    // The finish is 102 s after device time and the server is 100 s ahead, so 2 s are left. The
    // first text is read before any frame runs, so StartCor must reach the first wait at once.
    auto handle = core::RoutineManager::Instance()->StartCor(texts.TimerRoutine(1'780'000'102, label, server));
    EXPECT_TRUE(object->activeSelf()) << "the label is shown";
    std::vector<std::string> seen{label->text()};
    for (int i = 0; i < 4; ++i) {
        clock.Step(seconds(1));
        // Two half-second frames add up to the one second the clock has just stepped.
        engine::Engine::Frame(0.5f);
        engine::Engine::Frame(0.5f);
        seen.push_back(label->text());
    }
    // Steps three and four pass the finish: the text stays at zero and does not go negative.
    EXPECT_EQ(seen, (std::vector<std::string>{"0m 02s", "0m 01s", "0m 00s", "0m 00s", "0m 00s"}));
    EXPECT_FALSE(handle.IsRunning());

    // A label that goes ends its timer.
    auto other = core::RoutineManager::Instance()->StartCor(texts.TimerRoutine(1'780'009'000, label, server));
    EXPECT_TRUE(other.IsRunning());
    engine::Destroy(object);
    // The timer still has 8896 s to run here, so only the lost label can end it. Neither object
    // nor label may be used from now on.
    engine::Engine::Frame(1.0f);
    engine::Engine::Frame(1.0f);
    EXPECT_FALSE(other.IsRunning());
}

// The name breaks at its first space only, so later words stay together on line two. Doubled and
// trailing spaces are dropped, and a single word gets no line break.
TEST(TournamentsTextUtilsTest, TwoLineNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"Ann", "Ann"},
        {"Ann Lee", "Ann\nLee"},
        {"Ann Marie Lee", "Ann\nMarie Lee"},
        {"Ann  Lee ", "Ann\nLee"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(TournamentsTextUtils::GetTwoLinesUsername(in), out) << in;
}

TEST(TournamentsTextUtilsTest, WidthsAndCutsUseTheLabelsFont) {
    engine::Engine::Reset();
    engine::Engine::SetRunning(true);
    engine::SceneManager::Register("Main", [] {});
    engine::SceneManager::LoadScene("Main");
    auto* label = engine::GameObject::Create("name")->AddComponent<engine::Label>();
    const auto font = engine::Font::Default();
    ASSERT_NE(font, nullptr);
    label->SetFont(font);
    label->SetFontSize(20);

    // A null label or an empty text measures as zero instead of failing.
    EXPECT_EQ(TournamentsTextUtils::GetTextWidth(nullptr, "abc"), 0.0f);
    EXPECT_EQ(TournamentsTextUtils::GetTextWidth(label, ""), 0.0f);
    const float a = TournamentsTextUtils::GetTextWidth(label, "W");
    EXPECT_GT(a, 0.0f);
    // Width is additive for repeated letters, which the cut widths below rely on when they count
    // in multiples of a.
    EXPECT_FLOAT_EQ(TournamentsTextUtils::GetTextWidth(label, "WWW"), 3 * a);

    const float dots = TournamentsTextUtils::GetTextWidth(label, "...");
    // The extra 0.01 keeps float rounding from pushing a name that just fits over the limit.
    EXPECT_EQ(TournamentsTextUtils::GetTrunkedUsername("WW", "...", 2 * a + 0.01f, label), "WW") << "fits";
    // Room for the dots and two letters and a bit: the third letter reaches the width.
    EXPECT_EQ(TournamentsTextUtils::GetTrunkedUsername("WWWWWW", "...", dots + 2.5f * a, label), "WW...");
    // With room for the dots alone, no letter is kept.
    EXPECT_EQ(TournamentsTextUtils::GetTrunkedUsername("WWWWWW", "...", dots, label), "...");
    // Characters are cut whole, never inside a UTF-8 sequence.
    const std::string cut = TournamentsTextUtils::GetTrunkedUsername("ééééééééé", "…", 4 * a, label);
    EXPECT_EQ(cut.substr(cut.size() - 3), "…");
    // Each é takes two bytes and the ellipsis three, so an odd remainder would mean a letter was
    // split.
    EXPECT_EQ((cut.size() - 3) % 2, 0u);
    engine::Engine::Reset();
    engine::Engine::SetRunning(false);
}

}  // namespace
}  // namespace tournaments
