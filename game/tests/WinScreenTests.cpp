/*
 * Drives the win screen from the outside: a test builds the UI root with MakeRoot, opens the page
 * with scores, moves time on with Step, Advance or SettleEntrance, and then reads the view and the
 * fixture's fakes for sounds, ads, rate-us prompts and clicks. The fakes have to be set before
 * Open, because the page asks for its ad on its way in. Tests that run a table of cases call
 * TearDown and SetUp themselves where a row needs a clean slate. Later parts add widget cards
 * through an asset context, which has to be initialized before the page opens, and check scrolling
 * and overlap on several screen sizes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "base/Exceptions.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/render/ColorContrast.hpp"
#include "engine/render/Material.hpp"
#include "game/Analytics/PendraAnalytics.hpp"
#include "game/Game/Constants.hpp"
#include "game/GameMode/GameModeController.hpp"
#include "game/WidgetProvider/WinScreenWidgetsProvidersRegistry.hpp"
#include "game/tests/SaveTestSupport.hpp"
#include "game/tests/ScreenChecks.hpp"
#include "game/tests/WinScreenFixture.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/localization/Components/LocalizedLabelComponents.hpp"
#include "modules/themes/Models/ThemeSettingBase.hpp"
#include "modules/themes/Models/ThemeSettings.hpp"

namespace gametest {
namespace {

using game::SoundType;
using game::WinScreenButton;

// Runs one win, one tie and one loss through the page. The tie shares the win's sound and burst
// but marks neither player and asks for no rate-us prompt, so it can't be treated as a win with
// another title.
TEST_F(WinScreenTest, EachResultShowsItsTitleMarkSoundAndBurst) {
    struct Case {
        int user, opponent;
        const char* screen;
        const char* titleKey;
        bool userMark, opponentMark;
        SoundType sound;
        bool particles;
        // Prompts asked for, not merely due: the due flag is set for all three rows, yet only the
        // win's row expects one.
        std::size_t rateDialogs;
    };
    const Case cases[] = {
        {9, 5, "win_screen", "win_screen_title_won", true, false, SoundType::Win, true, 1},
        {7, 7, "tie_screen", "win_screen_title_tie", false, false, SoundType::Win, true, 0},
        {5, 9, "lose_screen", "win_screen_title_lose", false, true, SoundType::Lose, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.user) + ":" + std::to_string(c.opponent));
        // The framework has already run SetUp once before the body, so each row first tears that
        // down. Without a fresh fixture the sounds and dialogs of the row before would still be in
        // the lists compared below.
        TearDown();
        SetUp();
        rateUs->due = true;  // no interstitial in the way
        MakeRoot();
        game::WinScreenController* controller = Open(c.user, c.opponent);
        ASSERT_NE(controller, nullptr);
        SettleEntrance();
        EXPECT_EQ(controller->ScreenId(), c.screen);
        game::WinScreenView* view = View();
        EXPECT_EQ(view->_titleLocalizedText->KeyProperty(), c.titleKey);
        EXPECT_EQ(view->_titleLocalizedText->gameObject()->GetComponent<engine::Label>()->text(),
                  english.at(c.titleKey));
        EXPECT_EQ(view->_userScoreText->text(), std::to_string(c.user));
        EXPECT_EQ(view->_opponentScoreText->text(), std::to_string(c.opponent));
        EXPECT_EQ(view->_userWinnerLabel->gameObject()->activeSelf(), c.userMark);
        EXPECT_EQ(view->_opponentWinnerLabel->gameObject()->activeSelf(), c.opponentMark);
        // Comparing the whole list rather than its last entry also fails on a repeated or an extra
        // sound.
        EXPECT_EQ(sounds->played, std::vector<SoundType>{c.sound});
        EXPECT_EQ(FirstParticles() != nullptr, c.particles);
        // FirstParticles gives null when there is no burst, as in the loss, so the count is read
        // only in the rows that expect one.
        if (c.particles) { EXPECT_GT(FirstParticles()->particleCount(), 0); }
        EXPECT_EQ(rateUs->dialogs.size(), c.rateDialogs);
        if (c.rateDialogs) { EXPECT_EQ(rateUs->dialogs.front(), game::RateUsPlacement::core); }
        EXPECT_FLOAT_EQ(PageAlpha(), 1.0f);
        EXPECT_TRUE(ads->shownPlacements.empty());
    }
}

// The palette of the modes reaches the background's material, the buttons' gradient and the
// recoloured images, each image keeping its own alpha.
TEST_F(WinScreenTest, TheEventDataPaintsThePageAndNullKeepsTheTemplate) {
    MakeRoot();
    game::WinScreenSettings plain = SettingsFor(3, 1);
    // Null event data is a valid input: the page opens and keeps the colours its template came
    // with.
    plain.EventData = nullptr;
    game::WinScreenController::OpenWindow(*ui.Manager(), plain);
    Step(1);
    game::WinScreenView* view = View();
    // The same material is read again after Setup, so the checks hold only while Setup writes into
    // this material and doesn't swap in another one.
    const auto material = view->_backgroundGradient->material();
    ASSERT_NE(material, nullptr);
    // Read before Setup runs, because the palette overwrites it in the same material.
    const engine::Color templateTop = material->GetColor(game::MaterialVerticalGradient::ColorTop);
    const float shadowAlpha = view->_shadowImages.front()->color().a;

    const auto palette = game::WinScreenUtils::GetEventData();
    // Calls Setup on the page already open, with the same scores, so that the palette is what
    // changes between the two readings.
    view->Setup(3, 1, {}, {}, false, palette, {}, game::GameMode::Default);
    EXPECT_EQ(material->GetColor(game::MaterialVerticalGradient::ColorTop), palette->GradientTop);
    EXPECT_EQ(material->GetColor(game::MaterialVerticalGradient::ColorMiddle), palette->GradientCenter);
    EXPECT_EQ(material->GetColor(game::MaterialVerticalGradient::ColorBottom), palette->GradientBottom);
    // Guards the three checks above: if the template already had the palette's top colour, finding
    // it after Setup would prove nothing.
    EXPECT_NE(templateTop, palette->GradientTop);
    // The buttons' gradient runs from a see-through to a solid version of one colour. Only the
    // alpha is zeroed; the red, green and blue have to stay the page's bottom colour.
    engine::Color clearBottom = palette->GradientBottom;
    clearBottom.a = 0;
    EXPECT_EQ(view->_buttonsBackgroundGradient->m_color1, clearBottom);
    EXPECT_EQ(view->_buttonsBackgroundGradient->m_color2, palette->GradientBottom);
    const engine::Color shadow = view->_shadowImages.front()->color();
    // The image's own alpha is replaced by 1 to match the opaque palette colour, so this line
    // compares only red, green and blue. The next check covers the alpha, which has to be the one
    // the template gave.
    EXPECT_EQ((engine::Color{shadow.r, shadow.g, shadow.b, 1}), palette->Shadow);
    EXPECT_FLOAT_EQ(shadow.a, shadowAlpha);
    const engine::Color fill = view->_buttonImages.front()->color();
    EXPECT_EQ((engine::Color{fill.r, fill.g, fill.b, 1}), palette->ButtonFill);
    // The white fill takes the page's blue for its title, in the dark theme too.
    EXPECT_EQ(view->_buttonTitles.front()->color(), palette->GradientTop);

    // The fixed palette itself.
    EXPECT_EQ(palette->GradientTop, engine::Color::Rgba(0, 130, 249, 255));
    EXPECT_EQ(palette->GradientCenter, engine::Color::Rgba(0, 188, 254, 255));
    EXPECT_EQ(palette->Shadow, engine::Color::Rgba(0, 0, 0, 255));
}

// The title and the main-menu button stand on the page's gradient: on an event's light gradient
// they take a dark colour that reads on every stop; on the default blue they stay white. On a
// gradient light at the top and dark at the bottom the title turns dark and the main-menu button
// stays white, each reading on the stop it stands on; the buttons' titles read on their fill.
TEST_F(WinScreenTest, ThePagesTextsStayReadableOnAnEventsLightGradient) {
    // The look picks the check for a row: Themed wants the theme's exact colour back,
    // LightEverywhere wants a ratio of 4.5 on all three stops, and LightTopDarkBottom wants 3.0
    // for each text on its own end of the gradient.
    enum class Look { Themed, LightEverywhere, LightTopDarkBottom };
    const struct {
        const char* name;
        engine::Color top, center, bottom, fill;
        Look look;
    } cases[] = {
        {"the default blue", engine::Color::Rgba(0, 130, 249), engine::Color::Rgba(0, 188, 254),
         engine::Color::Rgba(0, 130, 249), engine::Color::White(), Look::Themed},
        {"night green, orange buttons", engine::Color::Rgba(0x3F, 0x8A, 0x48), engine::Color::Rgba(0x24, 0x55, 0x2B),
         engine::Color::Rgba(0x17, 0x33, 0x1D), engine::Color::Rgba(0xE0, 0x96, 0x3A), Look::Themed},
        {"meadow green, orange buttons", engine::Color::Rgba(0x6D, 0xBA, 0x62), engine::Color::Rgba(0x3F, 0x8A, 0x48),
         engine::Color::Rgba(0x2E, 0x6B, 0x3A), engine::Color::Rgba(0xF2, 0xA5, 0x3A), Look::LightTopDarkBottom},
        {"pale pink, deep pink buttons", engine::Color::Rgba(0xFF, 0xD9, 0xC2), engine::Color::Rgba(0xFB, 0xC4, 0xB8),
         engine::Color::Rgba(0xF5, 0x8F, 0x9B), engine::Color::Rgba(0xB8, 0x32, 0x5A), Look::LightEverywhere},
        {"pale sky, white buttons", engine::Color::Rgba(0xE4, 0xF4, 0xFF), engine::Color::Rgba(0xC9, 0xE8, 0xFF),
         engine::Color::Rgba(0xA5, 0xD6, 0xFF), engine::Color::White(), Look::LightEverywhere},
    };
    MakeRoot();
    game::WinScreenController::OpenWindow(*ui.Manager(), SettingsFor(3, 1));
    Step(1);
    // The order matters to the checks below: top texts come first, so index 0 is the title and
    // index 1 the main-menu button. Another text on the page would shift the indexes and trips the
    // size check.
    const auto pageTexts = [](game::WinScreenView& view) {
        std::vector<engine::Label*> found;
        for (const auto& text : view._topTexts) found.push_back(text.Get());
        for (const auto& text : view._bottomTexts) found.push_back(text.Get());
        return found;
    };
    // Taken before the loop paints its first palette, so these are the colours the Themed rows
    // have to come back to.
    std::vector<engine::Color> themed;
    for (engine::Label* text : pageTexts(*View())) themed.push_back(text->color());
    for (const auto& c : cases) {
        // One page painted again: the palettes that keep the theme's colours come first.
        SCOPED_TRACE(c.name);
        // A copy for each row: the colours are changed on it and not on the object GetEventData
        // handed out.
        auto palette = std::make_shared<game::EventWinScreenData>(*game::WinScreenUtils::GetEventData());
        palette->GradientTop = c.top;
        palette->GradientCenter = c.center;
        palette->GradientBottom = c.bottom;
        palette->ButtonFill = c.fill;
        game::WinScreenView* view = View();
        view->Setup(3, 1, {}, {}, false, palette, {}, game::GameMode::Default);
        const std::vector<engine::Label*> onPage = pageTexts(*view);
        // Stops the test on a wrong count, since the loop below uses the position both to look up
        // the themed colour and to choose the stop to compare with.
        ASSERT_EQ(onPage.size(), 2u) << "the title and the main-menu button";
        for (std::size_t i = 0; i < onPage.size(); ++i) {
            const engine::Color color = onPage[i]->color();
            switch (c.look) {
                case Look::Themed: EXPECT_EQ(color, themed[i]) << "the theme's colour stays"; break;
                case Look::LightEverywhere:
                    // The text colour has to read on the weakest of the stops too, so one good
                    // average contrast isn't enough.
                    for (engine::Color stop : {c.top, c.center, c.bottom})
                        EXPECT_GE(engine::ContrastRatio(color, stop), 4.5f);
                    break;
                case Look::LightTopDarkBottom:
                    // Index 0 is held against the top stop and index 1 against the bottom one. For
                    // meadow green that is the title on 6D BA 62 and the main-menu button on 2E 6B
                    // 3A.
                    EXPECT_GE(engine::ContrastRatio(color, i == 0 ? c.top : c.bottom), 3.0f) << "text " << i;
                    if (i == 1) { EXPECT_EQ(color, themed[i]) << "white reads on the dark bottom"; }
                    break;
            }
        }
        // Checked in every row whatever its look, because the title's colour depends on the
        // button's fill and not on the gradient: white buttons on pale sky need a dark title, deep
        // pink ones a light title.
        for (const auto& title : view->_buttonTitles)
            EXPECT_GE(engine::ContrastRatio(title->color(), c.fill), 3.0f) << "the button's title on its fill";
    }
}

// Covers the three ways into the entrance: rate-us due, where no ad is asked for even though one
// is ready; an ad that is shown and holds the page back; and no ad, where the page asks and goes
// on.
TEST_F(WinScreenTest, TheEntranceWaitsForTheGameWinInterstitialUnlessRateUsIsDue) {
    struct Case {
        const char* name;
        bool rateUsDue;
        bool adReady;
    };
    for (const Case& c :
         {Case{"rate-us due", true, true}, Case{"ad shown", false, true}, Case{"no ad", false, false}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Both switches are set between SetUp, which makes new fakes, and Open, after which the
        // page reads them.
        rateUs->due = c.rateUsDue;
        ads->ready = c.adReady;
        MakeRoot();
        Open(9, 2);
        // Long enough for the page to reach its decision about the ad, whichever way it goes.
        Advance(0.8f);
        if (c.rateUsDue) {
            EXPECT_TRUE(ads->shownPlacements.empty());
        } else {
            // Asked for by name even when none is ready, so the ads count the missed chance.
            EXPECT_EQ(ads->shownPlacements, std::vector<std::string>{"game_win"});
        }
        // Only this combination leaves the page waiting. With rate-us due the ready ad is passed
        // over, and with no ad there is nothing to wait for.
        if (c.adReady && !c.rateUsDue) {
            // Nothing of the page shows while the ad is up.
            EXPECT_TRUE(View()->IsWaitingForInterstitial());
            // The page exists and is set up by now but is fully transparent, and neither its sound
            // nor its prompt may run ahead of the ad's end.
            EXPECT_FLOAT_EQ(PageAlpha(), 0.0f);
            EXPECT_TRUE(sounds->played.empty());
            EXPECT_TRUE(rateUs->dialogs.empty());
            // Nothing closes the fake ad by itself, so the test raises the closed state by hand;
            // that is what releases the entrance.
            ads->InterstitialStateChanged.Raise(game::AdState::closed);
            Step(1);
        }
        // From here the three rows have to end alike: page opaque, one win sound, one prompt asked
        // for.
        SettleEntrance();
        EXPECT_FALSE(View()->IsWaitingForInterstitial());
        EXPECT_FLOAT_EQ(PageAlpha(), 1.0f);
        EXPECT_EQ(sounds->played, std::vector<SoundType>{SoundType::Win});
        // The prompt is asked for after every win; the controller shows it only when due.
        EXPECT_EQ(rateUs->dialogs.size(), 1u);
    }
}

// The interstitial is named by the match's result: a lost or tied match is not a win.
TEST_F(WinScreenTest, TheInterstitialIsNamedByTheResult) {
    struct Case {
        int user, opponent;
        const char* placement;
    };
    for (const Case& c : {Case{9, 2, "game_win"}, Case{2, 9, "game_lose"}, Case{5, 5, "game_tie"}}) {
        SCOPED_TRACE(c.placement);
        TearDown();
        SetUp();
        // With no ad ready the request is still recorded under its name, and the page has no ad to
        // wait for, so the name can be checked without raising a closed state.
        ads->ready = false;
        MakeRoot();
        Open(c.user, c.opponent);
        Advance(0.8f);
        // The list has to hold exactly one name, so asking twice, or asking under the win's name
        // as well, fails too.
        EXPECT_EQ(ads->shownPlacements, std::vector<std::string>{c.placement});
    }
}

TEST_F(WinScreenTest, TheBackKeyDoesNothingAndTheButtonsReportThroughTheMode) {
    MakeRoot();
    // Due rate-us keeps the interstitial away, so SettleEntrance can finish without an ad being
    // closed.
    rateUs->due = true;
    game::WinScreenController* controller = Open(4, 6);
    SettleEntrance();
    driver.Back();
    Step(2);
    // The controller has to be still on top two steps after the back key, and the key may not be
    // passed on as a button click either.
    EXPECT_EQ(ui.Manager()->GetTop(), controller);
    EXPECT_TRUE(clicks.empty());
    // The page is one of the screens the analytics report, under its result's id.
    EXPECT_EQ(game::ScreenAnalytics::ReportedId(*controller), "lose_screen");
    // The zero makes the later count of 2 mean one click sound for each of the two presses.
    EXPECT_EQ(sounds->Count(SoundType::ButtonClick), 0);

    ASSERT_TRUE(driver.Click(View()->_button1->gameObject()));
    ASSERT_TRUE(driver.Click(View()->_button3->gameObject()));
    // Has to stop the test on a wrong count, since both entries are read by index next.
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[0].screen, "lose_screen");
    EXPECT_EQ(clicks[0].button, WinScreenButton::Button1WithLevelNumber);
    EXPECT_EQ(clicks[1].button, WinScreenButton::Button3WithoutBackground);
    EXPECT_EQ(sounds->Count(SoundType::ButtonClick), 2);

    EXPECT_EQ(controller->GetButtonTransform(WinScreenButton::Button1WithLevelNumber),
              engine::RectTransform::Of(View()->_button1->transform()));
    EXPECT_EQ(controller->GetButtonTransform(WinScreenButton::Button3WithoutBackground),
              engine::RectTransform::Of(View()->_button3->transform()));
    // Written as try and catch because the exception's parameter name is checked as well as its
    // type. FAIL covers the case where nothing is thrown.
    try {
        controller->GetButtonTransform(WinScreenButton::None);
        FAIL() << "None has no button";
    } catch (const base::ArgumentOutOfRangeException& error) { EXPECT_EQ(error.ParamName(), "button"); }
    // A number cast into the enum is refused with the same exception as None, so callers never get
    // a transform for a button the page doesn't have.
    EXPECT_THROW(controller->GetButtonTransform(static_cast<WinScreenButton>(7)), base::ArgumentOutOfRangeException);
}

// Coming back to the page fades it in over 0.1 s, without the sound, the burst or the ad again,
// and with the content where the player left it.
TEST_F(WinScreenTest, ComingBackFadesInQuicklyAndRestoresTheScroll) {
    // A wide screen leaves the content taller than the page, so it scrolls.
    engine::Screen::SetResolution(1920, 1080);
    MakeRoot();
    ads->ready = false;
    Open(8, 3);
    SettleEntrance();
    game::WinScreenView* view = View();
    // The rest has a meaning only when the page scrolls; content that fits has no place to come
    // back to.
    ASSERT_TRUE(view->_scrollView->vertical());
    view->_scrollView->SetVerticalNormalizedPosition(0.4f);
    Step(1);
    // Read back after a step instead of trusting the 0.4 asked for, so the later comparison is
    // with the place the page really held.
    const float scrolled = view->_scrollView->verticalNormalizedPosition();
    // Sounds, ads and particles are noted before the cover opens. The checks after the return
    // compare with these, so whatever the first entrance did is left out of account.
    const auto soundsBefore = sounds->played;
    const std::size_t adsBefore = ads->shownPlacements.size();
    const int particlesBefore = FirstParticles()->particleCount();

    ui.Manager()->Open<CoverController>(false);
    // Gives the cover time to come in and the page time to fade out to zero.
    Advance(0.6f);
    EXPECT_FLOAT_EQ(PageAlpha(), 0.0f);
    // Not on top, the page's buttons do nothing.
    view->_button1->Press();
    // Press goes to the button directly and not through the driver's click on the screen, so the
    // empty list shows that the page itself ignores it, not that the cover got in the way.
    EXPECT_TRUE(clicks.empty());
    ui.Manager()->Back(nullptr);
    Step(1);
    // After one step the fade has to be under way: above 0 so it has begun, below 1 so the page
    // hasn't simply jumped back.
    EXPECT_GT(PageAlpha(), 0.0f);
    EXPECT_LT(PageAlpha(), 1.0f);
    Advance(0.1f);
    EXPECT_FLOAT_EQ(PageAlpha(), 1.0f);
    Step(2);
    EXPECT_NEAR(view->_scrollView->verticalNormalizedPosition(), scrolled, 1e-3f);
    EXPECT_EQ(sounds->played, soundsBefore);
    EXPECT_EQ(ads->shownPlacements.size(), adsBefore);
    // Particles may have died while the page was covered, so the count may fall. A second burst
    // would push it above the earlier figure.
    EXPECT_LE(FirstParticles()->particleCount(), particlesBefore);
    EXPECT_EQ(rateUs->dialogs.size(), 1u);
}

// The alpha falls in a straight line with the distance from the start: 25 units give 1 - 25 / 50 =
// 0.5 and 50 give 0. Beyond the ends it is held, so 80 stays at 0 and a pull of -30 the other way
// stays at 1.
TEST_F(WinScreenTest, TheRaysFadeOverTheFirstFiftyUnitsOfScrolling) {
    engine::Screen::SetResolution(1920, 1080);
    MakeRoot();
    Open(8, 3);
    SettleEntrance();
    game::WinScreenView* view = View();
    ASSERT_TRUE(view->_scrollView->vertical());
    engine::RectTransform* content = view->_scrollView->content();
    // Distances count from the page's own starting position, which needn't be zero.
    const float start = view->InitialScrollPosition();
    struct Case {
        float moved, alpha;
    };
    for (const Case& c : {Case{25, 0.5f}, Case{50, 0}, Case{80, 0}, Case{-30, 1}, Case{0, 1}}) {
        SCOPED_TRACE(c.moved);
        // Moves only the vertical position and keeps the horizontal one as the layout left it.
        content->SetAnchoredPosition({content->anchoredPosition().x, start + c.moved});
        // Called by hand, since the content was moved from code. The argument is empty, so the
        // alpha has to come from the content's position and not from the value passed in.
        view->OnScroll({});
        EXPECT_NEAR(view->_raysCanvasGroup->alpha(), c.alpha, 1e-4f);
    }
}

// The counterpart of the wide-screen tests: here the resolution is left as the fixture has it, the
// content fits, and the page must switch scrolling off.
TEST_F(WinScreenTest, ContentThatFitsLeavesScrollingOffAndTheRaysWhole) {
    MakeRoot();
    Open(8, 3);
    SettleEntrance();
    EXPECT_FALSE(View()->_scrollView->vertical());
    EXPECT_FLOAT_EQ(View()->_raysCanvasGroup->alpha(), 1.0f);
}

TEST_F(WinScreenTest, TheRaysTurnWhileShownAndPauseWhileHidden) {
    MakeRoot();
    Open(8, 3);
    auto* rays = View()->_raysCanvasGroup->GetComponent<game::WinScreenRaysRotation>();
    ASSERT_NE(rays, nullptr);
    // Measured straight after Open without settling the entrance, so the rays have to be turning
    // from the start.
    const float before = rays->transform()->localRotationZ();
    Advance(0.5f);
    const float turned = rays->transform()->localRotationZ();
    // The expected turn is speed times time, half a second's worth, with half a degree of slack
    // for the steps not adding up exactly.
    EXPECT_NEAR(turned - before, rays->_degreePerSecond * 0.5f, 0.5f);
    rays->gameObject()->SetActive(false);
    Advance(0.5f);
    // The angle has to be exactly the one reached before hiding: time passed while inactive adds
    // nothing.
    EXPECT_FLOAT_EQ(rays->transform()->localRotationZ(), turned);
    rays->gameObject()->SetActive(true);
    Advance(0.5f);
    // Shown again, the rays go on from the angle they stopped at; starting over from the beginning
    // would jump.
    EXPECT_GT(rays->transform()->localRotationZ(), turned);
}

// The default mode opens the real page when it has no opener of its own; its buttons start the
// next game from that screen or load the menu.
class WinScreenModeTest : public WinScreenTest, public SavesFixture {
protected:
    // Writes starts, continues and screen actions into one list of strings, so a test can check
    // the order between the kinds of event and not only their number. Finish, quit and
    // match-completed reports are accepted and dropped.
    class Recorded final : public game::IGameModeAnalytics {
    public:
        std::vector<std::string> sent;
        void SendStart(std::string_view placement, const game::LevelKey&) override {
            sent.push_back("g_game_start " + std::string(placement));
        }
        void SendContinue(std::string_view placement, const game::LevelKey&) override {
            sent.push_back("g_game_continue " + std::string(placement));
        }
        void SendFinish(const game::GameInstance&, const game::GameInstanceAnalyticsData*) override {}
        void SendQuit(const game::GameInstance&, const game::GameInstanceAnalyticsData*) override {}
        void SendScreenAction(std::string_view screen, std::string_view action) override {
            sent.push_back("g_screen_action " + std::string(screen) + " " + std::string(action));
        }
        void TryToSendMatchCompleted() override {}
    };
    // Records both ways of loading in one list, so the test states which scene is asked for and
    // not whether it loads at once or in the background. No scene really changes.
    class Scenes final : public game::ISceneLoader {
    public:
        std::vector<game::ProjectScenes> loads;
        void LoadScene(game::ProjectScenes scene) override { loads.push_back(scene); }
        void LoadSceneAsync(game::ProjectScenes scene) override { loads.push_back(scene); }
    };
};

TEST_F(WinScreenModeTest, TheModesPageStartsTheNextGameOrLoadsTheMenu) {
    MakeRoot();
    rateUs->due = true;
    // The save is brought past onboarding, with two tutorial moves made, before the controller is
    // built on it.
    saves->TutorialProgress().SetWasOnboardingCompleted(true);
    saves->TutorialProgress().IncrementTutorialMovesAmount();
    saves->TutorialProgress().IncrementTutorialMovesAmount();
    auto analytics = std::make_shared<Recorded>();
    auto scenes = std::make_shared<Scenes>();
    game::GameModeServices modeServices;
    modeServices.SaveDataManager = saves;
    // The block provider is built on top of the catalog provider, and both work on the same save
    // that the mode gets, so progress is read from one place.
    auto catalogs =
        std::make_shared<game::LevelsFromCatalogProvider>(levels.Storage, *levels.Catalogs, saves->LevelsProgress());
    modeServices.LevelsProvider = std::make_shared<game::LevelsFromBlockProvider>(catalogs, saves->DifficultyBlocks());
    modeServices.Tutorial = levels.Tutorial;
    modeServices.Analytics = analytics;
    modeServices.Scenes = scenes;
    auto controller = std::make_shared<game::GameModeController>(modeServices);
    // Comes before the page is opened, once all the services have been handed over.
    controller->Initialize();
    ScreensOfMatch screens(ui.Manager());

    controller->OpenWinScreen(&screens);
    Step(1);
    auto* page = ui.Manager()->GetController<game::WinScreenController>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(ui.Manager()->GetTop(), page);
    // No match: both scores 0, a tie, painted with the modes' palette.
    EXPECT_EQ(page->ScreenId(), "tie_screen");
    // Stops here on null, since the palette is read through this pointer on the next line.
    ASSERT_NE(page->Settings().EventData, nullptr);
    EXPECT_EQ(page->Settings().EventData->GradientCenter, engine::Color::Rgba(0, 188, 254, 255));
    EXPECT_TRUE(page->Settings().IsInterstitial);
    SettleEntrance();

    ASSERT_TRUE(driver.Click(View()->_button1->gameObject()));
    // At least two, not exactly two: only the first two entries and their order are fixed, and
    // other reports may follow.
    ASSERT_GE(analytics->sent.size(), 2u);
    // The press is reported before the game start it causes. The start carries the page's id as
    // its placement, which is tie_screen because there was no match.
    EXPECT_EQ(analytics->sent[0], "g_screen_action tie_screen new_game");
    EXPECT_EQ(analytics->sent[1], "g_game_start tie_screen");
    ASSERT_FALSE(scenes->loads.empty());
    EXPECT_EQ(scenes->loads.back(), game::ProjectScenes::Game);

    // The recorded scene load left the page standing, so the second button can be pressed in the
    // same test. Its results are read from the end of both lists, after those of the first button.
    ASSERT_TRUE(driver.Click(View()->_button3->gameObject()));
    EXPECT_EQ(analytics->sent.back(), "g_screen_action tie_screen main_screen");
    EXPECT_EQ(scenes->loads.back(), game::ProjectScenes::Menu);
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

// The page's shapes and the popup's back resolve in both themes once the page is registered, and
// a second registration adds nothing.
TEST_F(WinScreenTest, ThemeSpriteKeysResolveInBothThemes) {
    const auto& catalog = *themeManager->Catalog();
    themes::SpritePtr sprite;
    // The key has to be missing before MakeRoot, which shows that the later lookups succeed
    // through the page's registration and not through something the fixture put there.
    ASSERT_FALSE(catalog.GetSprite(0, "game_winscreen_ray", sprite));
    MakeRoot();
    // The second registration, after the one that came with MakeRoot, on the same settings object.
    game::WinScreenTemplates::Register(settings);
    ASSERT_GE(catalog.Themes.size(), 2u);
    for (int theme = 0; theme < 2; ++theme) {
        SCOPED_TRACE(theme);
        for (const char* key : {"game_winscreen_ray", "game_winscreen_overlay_top", "game_winscreen_overlay_bottom",
                                "ui_elements_zell_popup_back"}) {
            // Cleared before each lookup: otherwise the sprite of the key before could stand in
            // for one that wasn't filled in.
            sprite = nullptr;
            EXPECT_TRUE(catalog.GetSprite(theme, key, sprite)) << key;
            EXPECT_NE(sprite, nullptr) << key;
        }
        // Counts the entries themselves, because a lookup by key would succeed just as well with
        // the entry there twice. Each match adds 1, so a doubled registration would give 2.
        std::size_t rays = 0;
        for (const auto& setting : catalog.Themes[static_cast<std::size_t>(theme)]->Settings)
            if (auto* keyed = dynamic_cast<themes::ThemeStringKeysSetting*>(setting.get()))
                for (const auto& entry : keyed->Sprites()) rays += entry.Key() == "game_winscreen_ray";
        EXPECT_EQ(rays, 1u);
    }
    // The page draws its rays with the theme's shape.
    Open(3, 1);
    ASSERT_TRUE(catalog.GetSprite(0, "game_winscreen_ray", sprite));
    // Goes down to the first child of the first child under the rays' group. The path follows the
    // template's nesting, so another layer there means changing this line too.
    auto* beam = View()->_raysCanvasGroup->gameObject()->children().front()->children().front();
    EXPECT_EQ(beam->GetComponent<engine::Image>()->sprite(), sprite);
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

// Every text of the page keeps itself readable in a mirrored (right-to-left) window: none is a
// bare label that the mirroring would flip.
TEST_F(WinScreenTest, EveryLabelOfThePageKeepsItselfReadableWhenMirrored) {
    // Phone and tablet are walked separately, each with a new fixture and root.
    for (bool tablet : {false, true}) {
        SCOPED_TRACE(tablet ? "tablet" : "phone");
        TearDown();
        SetUp();
        MakeRoot(tablet);
        Open(3, 1);
        int labels = 0;
        // A std::function and not a plain lambda, because the walk calls itself by name for the
        // children.
        std::function<void(engine::GameObject*)> visit = [&](engine::GameObject* object) {
            if (object->GetComponent<engine::Label>()) {
                ++labels;
                EXPECT_NE(object->GetComponent<localization::LocalizedLabelComponent>(), nullptr) << PathOf(object);
            }
            for (engine::GameObject* child : object->children()) visit(child);
        };
        visit(View()->gameObject());
        // Keeps the test from passing on an empty walk: with no labels found, the check inside
        // would never run.
        EXPECT_GE(labels, 8);
    }
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

// A tablet turned while the page is up keeps showing the same result, without a second entrance.
TEST_F(WinScreenTest, ATurnedTabletKeepsTheResultWithoutASecondEntrance) {
    // Starts upright; swapping the two numbers further down is the turn.
    engine::Screen::SetResolution(1536, 2048);
    rateUs->due = true;
    MakeRoot(true);
    Open(6, 2);
    SettleEntrance();
    engine::Screen::SetResolution(2048, 1536);
    Step(3);
    SettleEntrance();
    // Fetched again after the turn and not kept from before it, so the checks look at whatever
    // view shows the result now.
    game::WinScreenView* view = View();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->_userScoreText->text(), "6");
    EXPECT_EQ(view->_opponentScoreText->text(), "2");
    EXPECT_TRUE(view->_userWinnerLabel->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(PageAlpha(), 1.0f);
    // The list goes back to the opening, so one win sound here means that the turn added none. The
    // same holds for the single prompt on the next line.
    EXPECT_EQ(sounds->played, std::vector<SoundType>{SoundType::Win});
    EXPECT_EQ(rateUs->dialogs.size(), 1u);
    // Screen rectangles count up from the bottom: the lower button may not go below 0 and the
    // upper one may not pass the height of 1536, with half a pixel of slack at both ends.
    const engine::Rect secondary = ScreenRectOf(view->_button3->gameObject());
    EXPECT_GE(secondary.y, -0.5f);
    EXPECT_LE(ScreenRectOf(view->_button1->gameObject()).yMax(), 1536.5f);
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

TEST_F(WinScreenTest, TheBurstFollowsTheDeviceAndItsTurn) {
    struct Case {
        int width, height;
        bool tablet;
        const char* burst;
    };
    // The burst goes by the shape of the screen: the tablet gets the portrait one at 1536 by 2048
    // and the landscape one at 2048 by 1536.
    for (const Case& c :
         {Case{1080, 1920, false, "WinScreenParticles.Portrait"}, Case{1536, 2048, true, "WinScreenParticles.Portrait"},
          Case{2048, 1536, true, "WinScreenParticles.Landscape"}}) {
        SCOPED_TRACE(c.burst + std::string(c.tablet ? " tablet" : " phone"));
        TearDown();
        SetUp();
        engine::Screen::SetResolution(c.width, c.height);
        // Called after the size is set and before the root is built, so nothing ScreenUtils worked
        // out for an earlier row carries over.
        core::ScreenUtils::ResetForTests();
        rateUs->due = true;
        MakeRoot(c.tablet);
        Open(2, 1);
        SettleEntrance();
        auto* burst = View()->_particles->_particlesInstance.Get();
        ASSERT_NE(burst, nullptr);
        EXPECT_EQ(burst->gameObject()->name(), c.burst);
        // One burst per page, gone with it.
        View()->_particles->Initialize();
        // The same pointer after a second Initialize means the running burst was kept and not
        // replaced or doubled.
        EXPECT_EQ(View()->_particles->_particlesInstance.Get(), burst);
        // The Ref turns false once its object is destroyed, so it can be tested afterwards, when
        // the plain burst pointer may no longer be used.
        engine::Ref<engine::GameObject> burstObject = burst->gameObject();
        engine::Destroy(View()->gameObject());
        Step(2);
        EXPECT_FALSE(burstObject);
    }
}

// A card whose height the test sets, as a feature's card grows once its data arrives; its button
// counts the taps that reach it.
class GrowingCard final : public uielements::AbstractWidgetController {
public:
    int taps = 0;
    engine::CanvasGroup* Group() const override { return GetComponent<engine::CanvasGroup>(); }
    engine::RectTransform* ContentParent() const override { return engine::RectTransform::Of(transform()); }
    base::Event<>& OnShow() override { return onShow_; }
    base::Event<>& OnHide() override { return onHide_; }
    void Subscribe() override {}
    void Unsubscribe() override {}
    void Show() override { gameObject()->SetActive(true); }
    void Hide() override { gameObject()->SetActive(false); }
    // Sets the preferred height, which the layout around the card reads, and the card's own rect,
    // so both agree at once. The object needs a LayoutElement already, as the pointer isn't
    // checked; the templates below add one.
    void SetHeight(float height) {
        GetComponent<engine::LayoutElement>()->SetPreferredHeight(height);
        engine::RectTransform::Of(transform())
            ->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
    }

private:
    // Handed out by OnShow and OnHide for the interface; Show and Hide only switch the object on
    // or off and raise neither.
    base::Event<> onShow_, onHide_;
};

// Offers one card with priority 0 in any game mode. The card is given by its template's name, so
// that template has to be registered before the page builds it.
class GrowingCardProvider final : public game::IWidgetWrappersProvider {
public:
    void ProvideWidgetsWrappers(game::GameMode, game::WinScreenWidgetWrappers& list) override {
        list.push_back(std::make_shared<game::DefaultWinScreenWidgetWrapper>(
            uielements::ElementTemplate<uielements::AbstractWidgetController>{"Test.GrowingCard"}, 0));
    }
};

// Makes the registry available to the page. It exists as soon as the context does, so a test can
// add its providers through the public field and only then call Initialize, which binds it.
class CardsContext final : public core::AssetContext {
public:
    std::shared_ptr<game::WinScreenWidgetsProvidersRegistry> registry =
        std::make_shared<game::WinScreenWidgetsProvidersRegistry>();

protected:
    void InitContainer() override { Bind<game::WinScreenWidgetsProvidersRegistry>(registry); }
};

// A card that grows after the page has decided its scroll (its places arrive a moment later)
// lays the content out again: on a phone the page then scrolls, its end stays clear of the
// buttons and the card's button takes a tap once scrolled to; a card that shrinks back lets the
// page stop scrolling.
TEST_F(WinScreenTest, ACardThatGrowsAfterTheEntranceMakesThePageScrollToIt) {
    engine::Screen::SetResolution(1080, 1920);
    engine::Screen::SetDpi(420);
    // The template is a function that builds the object when a card is wanted, so the test has no
    // pointer to the card yet and looks it up after the page is open.
    engine::Resources::RegisterTemplate("Test.GrowingCard", [] {
        auto* object = game::GameUiKit::Child("GrowingCard", nullptr);
        game::GameUiKit::Rect(object)->SetSizeDelta({600, 80});
        object->AddComponent<engine::CanvasGroup>();
        object->AddComponent<engine::LayoutElement>()->SetPreferredHeight(80);
        auto* card = object->AddComponent<GrowingCard>();
        auto* button = game::GameUiKit::Child("SeeAll", object);
        auto* rect = game::GameUiKit::Rect(button);
        rect->SetAnchorMin({0.5f, 0});
        rect->SetAnchorMax({0.5f, 0});
        // Anchors and pivot at the bottom keep the button 10 units above the card's lower edge
        // however tall the card grows. It can be tapped only once the card's very end is in view.
        rect->SetPivot({0.5f, 0});
        rect->SetSizeDelta({300, 60});
        rect->SetAnchoredPosition({0, 10});
        auto* image = button->AddComponent<engine::Image>();
        button->AddComponent<engine::Button>()->SetTargetGraphic(image);
        button->GetComponent<engine::Button>()->onClick.Add([card] { ++card->taps; });
        return object;
    });
    // Created, filled and initialized before the root and the page, so the cards are known when
    // the page gathers its widgets. The variable also keeps the context alive while the page is
    // up.
    auto cards = core::AssetContext::Create<CardsContext>();
    cards->registry->Register(std::make_shared<GrowingCardProvider>());
    cards->Initialize();
    MakeRoot();
    Open(8, 3);
    SettleEntrance();
    game::WinScreenView* view = View();
    ASSERT_NE(view, nullptr);
    auto found = engine::FindObjectsOfType<GrowingCard>();
    ASSERT_EQ(found.size(), 1u);
    GrowingCard* card = found[0];
    // The starting point has to be a page that doesn't scroll; otherwise the check after the
    // growth would show nothing.
    ASSERT_FALSE(view->_scrollView->vertical()) << "a small card fits the phone's page";

    // From 80 to 1400 units after the entrance, when the page has already decided that it needn't
    // scroll.
    card->SetHeight(1400);
    Step(2);
    ASSERT_TRUE(view->_scrollView->vertical()) << "the grown card makes the page scroll";
    engine::GameObject* button = engine::UiTestDriver::Find("SeeAll");
    ASSERT_NE(button, nullptr);
    // A finger drags the page up from an empty part of it, to the end of the content, where the
    // card ends above the buttons panel (screen points count from the bottom).
    const engine::Vector2 from{540, 1920 * 0.6f};
    // Four drags of 600 points ask for up to 2400 in all, so the end is reached without working
    // out the scroll range. The pause after each lets the movement settle.
    for (int i = 0; i < 4; ++i) {
        driver.DragScreen(from, from + engine::Vector2{0, 600}, 12);
        Advance(0.5f);
    }
    EXPECT_GT(view->_scrollView->content()->anchoredPosition().y, 1.0f) << "the drag moves the content";
    // Corner 1 is the panel's top left and corner 0 the card's bottom left. World heights grow
    // upwards, so the card is clear of the panel when its bottom is no lower than the panel's top.
    const float panelTop = view->_buttonsPanelRectTransform->GetWorldCorners()[1].y;
    const float cardBottom = engine::RectTransform::Of(card->transform())->GetWorldCorners()[0].y;
    EXPECT_GE(cardBottom, panelTop - 0.5f) << "the card's end is under the buttons";
    // The click goes through the screen, so it also fails when something lying over the button
    // takes it. The tap count then shows that it reached this card's button once.
    EXPECT_TRUE(driver.Click(button)) << "the buttons panel takes the tap meant for the card";
    EXPECT_EQ(card->taps, 1);

    card->SetHeight(80);
    Step(2);
    EXPECT_FALSE(view->_scrollView->vertical()) << "a card that shrinks back leaves the page still";
    // With scrolling off again the content has to be back at its starting place: left at the
    // dragged offset, it could no longer be pulled back by the player.
    EXPECT_NEAR(view->_scrollView->content()->anchoredPosition().y, 0.0f, 1e-3f);
    cards.reset();
}

// Cards the size of the features' own (the tournament's with both places and its Leaderboards
// button; an event's with its Play), in the canvas units of the device, on each screen: the page
// closes up its top so the tournament's card stands whole above New game, and with both cards
// (the event's first, as the game orders them) the page scrolls under no button; no button
// covers another anywhere.
class SizedCardsProvider final : public game::IWidgetWrappersProvider {
public:
    // The order is the order on the page: the first name gets priority 0, the next one 1, and so
    // on.
    std::vector<std::string> names;
    void ProvideWidgetsWrappers(game::GameMode, game::WinScreenWidgetWrappers& list) override {
        int priority = 0;
        for (const auto& name : names)
            list.push_back(std::make_shared<game::DefaultWinScreenWidgetWrapper>(
                uielements::ElementTemplate<uielements::AbstractWidgetController>{name}, priority++));
    }
};

// A card of `height` units with a button of `button` units at its bottom, `right` of it or centred.
void RegisterSizedCard(const std::string& name, float height, engine::Vector2 button, bool right) {
    // The values are captured by copy, because the template is built long after this function has
    // returned.
    engine::Resources::RegisterTemplate(name, [name, height, button, right] {
        // Turns device units into canvas units: 3 on a phone, 1080 / 768 = 1.40625 on a tablet.
        // The card of 204 thus becomes 612 or about 287 units. It is worked out when the card is
        // built, so the template may be registered before the screen is set.
        const float u = core::ScreenUtils::IsTablet() ? 1080.0f / 768.0f : 3.0f;
        auto* object = game::GameUiKit::Child(name, nullptr);
        game::GameUiKit::Rect(object)->SetSizeDelta({core::ScreenUtils::IsTablet() ? 880.0f : 960.0f, height * u});
        object->AddComponent<engine::CanvasGroup>();
        object->AddComponent<engine::Image>()->SetColor(engine::Color::White().WithAlpha(0.85f));
        object->AddComponent<engine::LayoutElement>()->SetPreferredHeight(height * u);
        object->AddComponent<GrowingCard>();
        auto* child = game::GameUiKit::Child("Button", object);
        auto* rect = game::GameUiKit::Rect(child);
        // The horizontal anchor and pivot move together: 1 pins the button's right edge to the
        // card's, 0.5 centres it. The offset below then pulls a right-hand button 12 units
        // inwards, 36 in canvas units on a phone.
        rect->SetAnchorMin({right ? 1.0f : 0.5f, 0});
        rect->SetAnchorMax({right ? 1.0f : 0.5f, 0});
        rect->SetPivot({right ? 1.0f : 0.5f, 0});
        rect->SetSizeDelta({button.x * u, button.y * u});
        rect->SetAnchoredPosition({right ? -12 * u : 0, 10 * u});
        auto* image = child->AddComponent<engine::Image>();
        image->SetColor(engine::Color::Rgba(60, 150, 80));
        child->AddComponent<engine::Button>()->SetTargetGraphic(image);
        return object;
    });
}

TEST_F(WinScreenTest, WithTheFeaturesCardsNoButtonCoversAnotherOnAnyScreen) {
    const struct {
        int width, height, dpi;
        bool tablet;
    } screens[] = {{1080, 1920, 420, false},
                   {720, 1280, 320, false},
                   {1536, 2048, 264, true},
                   {2048, 1536, 264, true},
                   {1024, 768, 264, true}};
    // Five screens with one card and with two make ten runs, each with its own fixture, context
    // and root.
    for (const auto& screen : screens)
        for (const bool both : {false, true}) {
            const std::string size = std::to_string(screen.width) + "x" + std::to_string(screen.height);
            SCOPED_TRACE(size + (both ? " with both cards" : " with the tournament's card"));
            TearDown();
            SetUp();
            // A fresh set-up forgets the templates registered before it.
            RegisterSizedCard("Test.TournamentCard", 204, {200, 40}, false);
            RegisterSizedCard("Test.EventCard", 132, {120, 44}, true);
            engine::Screen::SetResolution(screen.width, screen.height);
            engine::Screen::SetDpi(static_cast<float>(screen.dpi));
            core::ScreenUtils::ResetForTests();
            auto provider = std::make_shared<SizedCardsProvider>();
            // With both cards the event's is named first and so gets priority 0, which pushes the
            // tournament's card down; that is the harder case for the page.
            provider->names = both ? std::vector<std::string>{"Test.EventCard", "Test.TournamentCard"}
                                   : std::vector<std::string>{"Test.TournamentCard"};
            auto cards = core::AssetContext::Create<CardsContext>();
            cards->registry->Register(provider);
            cards->Initialize();
            // A new one for each run, made before the root; the pictures at the end of the run are
            // taken through it.
            engine::HeadlessBackend backend;
            MakeRoot(screen.tablet);
            ASSERT_NE(Open(12, 7), nullptr);
            Advance(3.0f);
            game::WinScreenView* view = View();
            // Compared with an empty list instead of a count, so a failure prints what overlaps.
            EXPECT_EQ(OverlappingButtons(view->gameObject()), std::vector<std::string>{});
            engine::GameObject* seeAll = nullptr;
            // Both cards call their button Button, so the card is picked by its name first and the
            // button is then looked for among its children.
            for (GrowingCard* card : engine::FindObjectsOfType<GrowingCard>())
                if (card->gameObject()->name() == "Test.TournamentCard")
                    for (engine::GameObject* child : card->gameObject()->children())
                        if (child->name() == "Button") seeAll = child;
            ASSERT_NE(seeAll, nullptr);
            // The whole rectangle is where the button lies, the seen one what is left of it after
            // clipping. Equal heights mean that nothing is cut off.
            const engine::Rect whole = ScreenRectOf(seeAll);
            const engine::Rect seen = VisibleScreenRectOf(seeAll);
            if (!both) {
                EXPECT_NEAR(seen.height, whole.height, 0.5f) << "the card's button shows whole, unscrolled";
                EXPECT_FALSE(view->_scrollView->vertical());
            }
            const float newGameTop = ScreenRectOf(view->_button1->gameObject()).yMax();
            if (both) {
                EXPECT_TRUE(view->_scrollView->vertical());
                // The page isn't scrolled here, so the button may be out of sight altogether, with
                // under half a pixel showing. If some of it does show, that part has to lie above
                // New game and not behind it.
                EXPECT_TRUE(seen.height < 0.5f || seen.y > newGameTop - 0.5f) << "what shows of it is above New game";
            } else {
                // The lower edge of the card's button against the upper edge of New game, both
                // counted from the bottom of the screen.
                EXPECT_GT(whole.y, newGameTop - 0.5f) << "above New game";
            }
            if (both) {
                // Drawing is switched on only now, for the runs with both cards, and one step is
                // needed to have a frame to save. The size goes into the name, as in
                // result-cards-1080x1920.png, so the five pictures don't overwrite each other.
                backend.EnableOffscreenRendering();
                backend.Step();
                const auto path = OutputPath("result-cards-" + size + ".png");
                // Removes the picture of an earlier run, so that a failed save can't leave an old
                // one looking like a new result.
                std::filesystem::remove(path);
                const auto saved = backend.SaveScreenshot(path);
                ASSERT_TRUE(saved) << saved.error().message;
            }
            // Lets go of the context before the next run tears the fixture down and makes another.
            cards.reset();
        }
}

}  // namespace
}  // namespace gametest
