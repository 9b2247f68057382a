/*
 * Checks the small event UI parts one by one: the remaining-time text, the countdown that shows
 * it, two looping animations, a curved path, the progress ring, and two components that choose a
 * label's text. The formatter tests call the formatter directly with fake texts, while the others
 * run on a fixture that starts a fresh engine and installs a fake host as the source of texts.
 * Time moves in two independent ways: the driver advances engine frames, and a scoped test clock
 * decides what QTime reports.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Debug.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/testing/UiTestDriver.hpp"
#include "modules/events_core/Ui/Common/Components/CommonAvatarBadge.hpp"
#include "modules/events_core/Ui/Common/Components/CommonEventsGiftBox.hpp"
#include "modules/events_core/Ui/Common/Components/CommonEventsLocalizedLabelText.hpp"
#include "modules/events_core/Ui/Common/Components/CommonEventsSpinner.hpp"
#include "modules/events_core/Ui/Common/Components/CommonMultiTranslateButtonBase.hpp"
#include "modules/events_core/Ui/Common/Components/CommonUiTimer.hpp"
#include "modules/events_core/Ui/Common/Components/CurvePathAnimation.hpp"
#include "modules/events_core/Ui/Common/Components/TimerFormatter.hpp"
#include "modules/events_core/Ui/Common/EventsUiTextsOverLocalization.hpp"
#include "modules/events_core/tests/EventsCoreTestSupport.hpp"
#include "modules/events_core/tests/support/EventsUiFakes.hpp"
#include "modules/localization/Arabic/ArabicFixer.hpp"
#include "modules/ui/ZellUI/Animation/AnimationUtils.hpp"

namespace events_core {
namespace {

using namespace uitest;
using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

// Each unit key answers with its own letter, so expected strings such as "3h 07m" can be read
// directly.
std::shared_ptr<UiFakeTexts> Units() {
    auto texts = std::make_shared<UiFakeTexts>();
    texts->texts = {{"d", "d"}, {"h", "h"}, {"m", "m"}, {"s", "s"}};
    return texts;
}

// A larger unit appears only once its total is passed, not when it is reached: 60 minutes stay
// "60m 00s" while 60 min 30 s become "1h 00m", and 1440 minutes stay "24h 00m" while 1441 become
// "1d 00h". The second number is padded to two digits and whatever is left below it is dropped.
// Zero still prints, but a negative duration gives an empty text.
TEST(TimerFormat, ShowsTheTwoLargestUnitsWithWholeTotalsAtTheBoundaries) {
    struct Case {
        TimerDuration dt;
        const char* text;
    };
    const Case cases[] = {
        {hours(3) + minutes(7), "3h 07m"},
        {hours(26) + minutes(3), "1d 02h"},
        {minutes(59) + seconds(5), "59m 05s"},
        {minutes(59) + seconds(59), "59m 59s"},
        // Exactly an hour and exactly a day read as their whole totals, not as "0m 00s"/"0h 00m".
        {minutes(60), "60m 00s"},
        {minutes(61), "1h 01m"},
        {minutes(1439), "23h 59m"},
        {minutes(1440), "24h 00m"},
        {minutes(1441), "1d 00h"},
        {minutes(60) + seconds(30), "1h 00m"},
        {TimerDuration::zero(), "0m 00s"},
        {-seconds(1), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A formatter remembers the numbers it last wrote, so each case gets its own. False from
        // Format means the text was rewritten.
        TimerFormatter formatter(Units());
        formatter.Initialize(108, 5, "d", "h", "m", "s");
        formatter.Reset();
        std::string text = "untouched";
        EXPECT_FALSE(formatter.Format(c.dt, text));
        EXPECT_EQ(text, c.text);
    }
}

// The numbers, the padding and the separating space stay even when the units are empty, so 3 h 7
// min reads "3 07".
TEST(TimerFormat, WithoutTextsTheUnitsAreEmpty) {
    // The framework's texts before any language is loaded answer nothing.
    TimerFormatter formatter(std::make_shared<EventsUiTextsOverLocalization>(nullptr));
    formatter.Initialize(108, 5, "d", "h", "m", "s");
    formatter.Reset();
    std::string text;
    EXPECT_FALSE(formatter.Format(hours(3) + minutes(7), text));
    EXPECT_EQ(text, "3 07");
}

// Format answers true when both numbers equal those of the last call, and then empties the output,
// so a caller must not copy it to a label. 5 min 3.4 s still counts as 5 and 03 because fractions
// of a second are dropped. Reset forgets the remembered numbers, so the same duration is written
// again after a change of language.
TEST(TimerFormat, ReportsUnchangedNumbersAndOrdersRightToLeftTexts) {
    auto texts = Units();
    TimerFormatter formatter(texts);
    formatter.Initialize(108, 5, "d", "h", "m", "s");
    formatter.Reset();
    std::string text;
    EXPECT_FALSE(formatter.Format(minutes(5) + seconds(3), text));
    EXPECT_TRUE(formatter.Format(minutes(5) + seconds(3) + std::chrono::milliseconds(400), text)) << "same numbers";
    EXPECT_EQ(text, "");
    EXPECT_FALSE(formatter.Format(minutes(5) + seconds(2), text));

    // In a right-to-left language Latin units keep their reading order; a missing unit text is
    // empty.
    texts->arabic = true;
    texts->texts.erase("s");
    formatter.Reset();
    EXPECT_FALSE(formatter.Format(minutes(5) + seconds(3), text));
    EXPECT_EQ(text, "5m 03");
    EXPECT_TRUE(formatter.Format(minutes(5) + seconds(3), text));

    // Arabic units: drawn left to right, the line reads from its right end ("2 days 23 hours").
    texts->texts = {{"d", "ي"}, {"h", "س"}, {"m", "د"}, {"s", "ث"}};
    texts->hindu = true;
    formatter.Reset();
    const auto fix = [](const char* s, bool hindu) { return localization::ArabicFixer::Fix(s, false, hindu); };
    // 71 hours are 2 days and 23 hours. The smaller part is written first, and in each part the
    // unit precedes its number, so reading from the right gives 2, days, 23, hours.
    EXPECT_FALSE(formatter.Format(hours(71), text));
    EXPECT_EQ(text, fix("س", false) + fix("23", true) + " " + fix("ي", false) + fix("2", true));
}

class UiComponents : public ::testing::Test {
protected:
    // The scene is loaded and stepped once before a test creates objects. The host is installed
    // with its texts already in place, since components are never handed the texts and reach them
    // through the shared instance.
    void SetUp() override {
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        engine::SceneManager::Register("Main", [] {});
        engine::SceneManager::LoadScene("Main");
        driver.Step();
        host = std::make_shared<UiFakeHost>();
        host->texts = Units();
        EventsUiHost::SetInstance(host);
    }
    void TearDown() override {
        EventsUiHost::Reset();
        engine::Engine::Reset();
        engine::Engine::SetRunning(false);
    }

    static engine::GameObject* Object(const char* name, engine::GameObject* parent = nullptr) {
        auto* object = engine::GameObject::Create(name, parent);
        object->AddComponent<engine::RectTransform>();
        return object;
    }

    std::shared_ptr<UiFakeHost> host;
    engine::UiTestDriver driver;
    livetest::LiveScopedAnalytics analytics;
};

// QTime stands still until clock.Step moves it, while the driver moves the frames, so a tick and a
// change of the remaining time can be tested apart. The second argument of StartTimer decides what
// a finish in the past shows: true gives "0m 00s", false an empty text.
TEST_F(UiComponents, TheCountdownTicksEachRealSecondAndStopsAtZero) {
    const auto start = core::QTime::UtcNow();
    core::QTime::ScopedTestClock clock(std::chrono::time_point_cast<core::QTime::Ticks>(start));
    auto* root = Object("TimerRoot");
    auto* label = Object("Text", root);
    auto* timer = root->AddComponent<CommonUiTimer>();
    timer->_root = engine::RectTransform::Of(root->transform());
    timer->_text.Text = label->AddComponent<engine::Label>();
    timer->_textRt = engine::RectTransform::Of(label->transform());
    timer->Initialize(108, 5, "d", "h", "m", "s");
    timer->StartTimer(core::QTime::Now() + hours(3) + minutes(7), true);
    EXPECT_EQ(timer->_text.Text->text(), "3h 07m");
    EXPECT_TRUE(timer->IsRunning());
    const float width = timer->_root->sizeDelta().x;
    EXPECT_FLOAT_EQ(width, timer->_text.Text->GetPreferredValues().x + 24);

    // Past the finish with zeros: "0m 00s" and the countdown ends.
    timer->StartTimer(core::QTime::Now() - seconds(5), true);
    EXPECT_EQ(timer->_text.Text->text(), "0m 00s");
    EXPECT_FALSE(timer->IsRunning());
    timer->StartTimer(core::QTime::Now() - seconds(5), false);
    EXPECT_EQ(timer->_text.Text->text(), "");

    // A running countdown waits real seconds; unchanged numbers leave the label alone.
    timer->StartTimer(core::QTime::Now() + minutes(2), true);
    EXPECT_EQ(timer->_text.Text->text(), "2m 00s");
    // The marker is written behind the timer's back, so a rewrite by the next tick would show.
    timer->_text.Text->SetText("marked");
    driver.StepSeconds(1.1f);
    EXPECT_EQ(timer->_text.Text->text(), "marked") << "the clock stood still: same numbers";
    clock.Step(seconds(3));
    driver.StepSeconds(1.1f);
    EXPECT_EQ(timer->_text.Text->text(), "1m 57s");
    timer->StopTimer(true);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_FALSE(timer->IsRunning());
    EXPECT_TRUE(analytics.capture->Named("game_handled_exception").empty());
}

// A countdown asked for while its card is hidden (a banner whose event changes state behind
// another screen) logs no error and starts counting when the card shows; a stop before that
// cancels it.
TEST_F(UiComponents, ACountdownStartedWhileHiddenRunsOnceShown) {
    core::QTime::ScopedTestClock clock(std::chrono::time_point_cast<core::QTime::Ticks>(core::QTime::UtcNow()));
    auto* card = Object("Card");
    auto* root = Object("TimerRoot", card);
    auto* label = Object("Text", root);
    auto* timer = root->AddComponent<CommonUiTimer>();
    timer->_root = engine::RectTransform::Of(root->transform());
    timer->_text.Text = label->AddComponent<engine::Label>();
    timer->_textRt = engine::RectTransform::Of(label->transform());
    timer->Initialize(108, 5, "d", "h", "m", "s");
    std::vector<std::string> errors;
    // The sink refers to the local list, so the previous sink must be put back before the list
    // goes out of scope.
    auto previous = engine::Debug::SetSink([&errors](engine::LogType type, std::string_view line) {
        if (type == engine::LogType::Error) errors.emplace_back(line);
    });
    // Both rounds use the same timer. The first shows the card while the start is still waiting;
    // the second stops the timer before showing it and expects no late start.
    for (const bool stopFirst : {false, true}) {
        SCOPED_TRACE(stopFirst ? "stopped while hidden" : "shown");
        card->SetActive(false);
        timer->StartTimer(core::QTime::Now() + minutes(2), true);
        EXPECT_FALSE(timer->IsRunning());
        if (stopFirst) timer->StopTimer(false);
        card->SetActive(true);
        EXPECT_EQ(timer->IsRunning(), !stopFirst);
        if (!stopFirst) { EXPECT_EQ(timer->_text.Text->text(), "2m 00s"); }
        timer->StopTimer(false);
    }
    engine::Debug::SetSink(previous);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// Without _root the start is refused and one handled exception is sent. Its source is built from
// the two numbers given to Initialize, 108 and 5, and its object is the GameObject's name, so the
// badly wired card can be found from the report.
TEST_F(UiComponents, ACountdownWithoutItsRootReportsAndDoesNotRun) {
    auto* object = Object("Orphan");
    auto* timer = object->AddComponent<CommonUiTimer>();
    timer->Initialize(108, 5, "d", "h", "m", "s");
    timer->StartTimer(core::QTime::Now() + minutes(5), true);
    EXPECT_FALSE(timer->IsRunning());
    const auto sent = analytics.capture->Named("game_handled_exception");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].params["source"], "UiTimer_108_5");
    EXPECT_EQ(sent[0].params["reason"], "no_data");
    EXPECT_EQ(sent[0].params["object"], "Orphan");
    EXPECT_EQ(sent[0].params["message"], "Try start (show) timer without root object");
}

// One turn lasts 0.6 s and runs in the negative direction: 0.15 s gives -90 degrees and another
// 0.45 s completes the circle. The time scale is 0 meanwhile, so the rotation can only come from
// unscaled time. Deactivating stops the spin and puts the angle back to 0.
TEST_F(UiComponents, TheSpinnerTurnsOncePerCycleOnUnscaledTime) {
    auto* object = Object("Spinner");
    // The component is added to an inactive object, so the spin begins at the SetActive below and
    // not at AddComponent.
    object->SetActive(false);
    auto* spinner = object->AddComponent<CommonEventsSpinner>();
    object->SetActive(true);
    engine::Time::SetTimeScale(0);
    driver.StepSeconds(0.15f);
    EXPECT_NEAR(object->transform()->localRotationZ(), -90, 6) << "a quarter of 0.6 s";
    driver.StepSeconds(0.45f);
    EXPECT_NEAR(std::fmod(object->transform()->localRotationZ() - 360, 360), 0, 6);
    EXPECT_TRUE(spinner->IsSpinning());
    object->SetActive(false);
    EXPECT_FALSE(spinner->IsSpinning());
    EXPECT_FLOAT_EQ(object->transform()->localRotationZ(), 0);
    engine::Time::SetTimeScale(1);
}

// About 3 s of rest come before the movement. The sign of the start angle decides the side: 9
// swings first to -12, and -9 to 12. The steps add up to 2.9 s (resting), 3.1 s (first swing) and
// 3.72 s (back at the start angle).
TEST_F(UiComponents, TheGiftBoxWaitsWobblesSixTimesAndSettlesBack) {
    struct Case {
        float startAngle;
        float firstSwing;
    };
    for (const Case c : {Case{9, -12}, Case{-9, 12}}) {
        SCOPED_TRACE(c.startAngle);
        auto* object = Object("Gift");
        // Stays inactive until the box and the start angle are set, because activation applies the
        // angle and starts the wait.
        object->SetActive(false);
        auto* gift = object->AddComponent<CommonEventsGiftBox>();
        auto* box = Object("Box", object);
        gift->_box = engine::RectTransform::Of(box->transform());
        gift->_startAngle = c.startAngle;
        object->SetActive(true);
        EXPECT_FLOAT_EQ(box->transform()->localRotationZ(), c.startAngle);
        driver.StepSeconds(2.9f);
        EXPECT_FLOAT_EQ(box->transform()->localRotationZ(), c.startAngle) << "still waiting";
        driver.StepSeconds(0.2f);  // 3.1 s: the first swing has ended
        EXPECT_NEAR(box->transform()->localRotationZ(), c.firstSwing, 3);
        driver.StepSeconds(0.62f);  // the six wobbles and the way back take 0.7 s
        EXPECT_NEAR(box->transform()->localRotationZ(), c.startAngle, 1.5f);
        object->SetActive(false);
        EXPECT_FALSE(gift->IsAnimating());
        EXPECT_FLOAT_EQ(box->transform()->localRotationZ(), c.startAngle);
        engine::DestroyImmediate(object);
    }
}

// The end point comes first, then the two control points. The first control point is the start
// plus its factors times the distance: y = 0 + 0.3 * 200 = 60. The second is the finish minus its
// factors times the distance: x = 100 - 0.7 * 100 = 30. Depth is not blended: each control point
// takes the z of its own end, 1 and 5.
TEST_F(UiComponents, ThePathsControlPointsFollowTheFactors) {
    const engine::Vector3 start{0, 0, 1}, finish{100, 200, 5};
    const auto points = CurvePathAnimation::GetPoints(start, finish, {0, 0.3f}, {0.7f, 0});
    EXPECT_FLOAT_EQ(points[0].x, 100);
    EXPECT_FLOAT_EQ(points[1].x, 0);
    EXPECT_FLOAT_EQ(points[1].y, 60);
    EXPECT_FLOAT_EQ(points[1].z, 1);
    EXPECT_FLOAT_EQ(points[2].x, 30);
    EXPECT_FLOAT_EQ(points[2].y, 200);
    EXPECT_FLOAT_EQ(points[2].z, 5);

    // The tween moves the object along the arc to the finish.
    auto* object = Object("Mover");
    CurvePathAnimation::GetLocalPathTween(object->transform(), finish, 0.5f,
                                          ui::AnimationUtils::CreateCurve(0, 0, 1, 1), 0.3f);
    driver.StepSeconds(0.6f);
    EXPECT_NEAR(object->transform()->localPosition().x, 100, 0.5f);
    EXPECT_NEAR(object->transform()->localPosition().y, 200, 0.5f);
}

TEST_F(UiComponents, TheProgressRingKeepsAGapWhenAlmostFullAndHidesItsDotsAtZero) {
    auto* object = Object("Bar");
    auto* bar = object->AddComponent<BadgeProgressBar>();
    auto image = [&](const char* name) { return Object(name, object)->AddComponent<engine::Image>(); };
    bar->_loadingBar = image("Fill");
    bar->_dotStatic = image("Static");
    bar->_dotDynamic = image("Dynamic");
    bar->_loadingBar->SetFillOrigin(2);
    bar->Initialize();
    EXPECT_FLOAT_EQ(bar->StartAngle(), 360);
    struct Case {
        float value, shown;
        bool dots;
    };
    for (const Case c :
         {Case{0.99f, 0.975f, true}, Case{0.99995f, 0.99995f, true}, Case{0.5f, 0.5f, true}, Case{0, 0, false}}) {
        SCOPED_TRACE(c.value);
        bar->SetProgress(c.value);
        EXPECT_FLOAT_EQ(bar->_loadingBar->fillAmount(), c.shown);
        EXPECT_FLOAT_EQ(bar->_dotDynamic->transform()->localRotationZ(), 360 - 360 * c.shown);
        EXPECT_EQ(bar->_dotStatic->gameObject()->activeSelf(), c.dots);
        EXPECT_EQ(bar->_dotDynamic->gameObject()->activeSelf(), c.dots);
    }
}

// Set writes the label only when the state differs from the current one, so texts from a second
// Setup do not show at once. Setup replaces the whole table: once it holds only Next, Done has no
// entry, so the old text stays although State still moves to Done.
TEST_F(UiComponents, AStateButtonChangesItsTextOnlyOnAChangeOfState) {
    enum class S { None, Next, Done };
    auto* object = Object("Button");
    auto* button = object->AddComponent<CommonMultiTranslateButtonBase<S>>();
    button->_text = object->AddComponent<engine::Label>();
    button->Setup({{S::Next, "Next"}, {S::Done, "Done"}});
    button->Set(S::Next);
    EXPECT_EQ(button->_text->text(), "Next");
    button->Setup({{S::Next, "Onward"}});
    button->Set(S::Next);
    EXPECT_EQ(button->_text->text(), "Next") << "same state: unchanged";
    button->Set(S::Done);
    EXPECT_EQ(button->_text->text(), "Next") << "no text for the state";
    EXPECT_EQ(button->State, S::Done);
}

// The expected 2 changes are the first Initialize and the first SetNewKey. A second Initialize is
// ignored, and setting the same key again raises nothing. A key without a text empties the label.
TEST_F(UiComponents, AnEventTextFollowsItsKeyAndTheLanguageOncePerChange) {
    auto* object = Object("Label");
    object->AddComponent<engine::Label>();
    auto* text = object->AddComponent<CommonEventsLocalizedLabelText>();
    text->_key = "h";
    int changes = 0;
    text->Changed.Add([&] { ++changes; });
    text->ManualUpdateLocalization();
    EXPECT_EQ(changes, 0) << "nothing before Initialize";
    text->Initialize(108, 5);
    text->Initialize(109, 6);
    EXPECT_EQ(text->EventType(), 108u) << "bound once";
    EXPECT_EQ(text->_textField->text(), "h");
    text->SetNewKey("missing");
    EXPECT_EQ(text->_textField->text(), "");
    text->SetNewKey("missing");
    EXPECT_EQ(changes, 2);
}

}  // namespace
}  // namespace events_core
