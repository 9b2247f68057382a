/*
 * Builds daily challenge banner cards on a headless screen and checks their look, their reaction
 * to a tap and the analytics they send. Start brings up the screen and the module, SetToday stores
 * the progress of 17 May 2026, and Card then builds and shows a card that picks its state from
 * that progress, so tests call them in this order. Taps reach the tests through a shared click
 * list, host calls through the fixture's sender. Tests that go through several setups reset the
 * engine and the module context before each Start, because both outlive a single setup.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/testing/UiTestDriver.hpp"
#include "engine/ui/Canvas.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/dailychallenge/Controller/DailyChallengeContext.hpp"
#include "modules/dailychallenge/Controller/DailyChallengeController.hpp"
#include "modules/dailychallenge/DataControllers/DailyChallengeDataController.hpp"
#include "modules/dailychallenge/UI/DailyChallengeBanner.hpp"
#include "modules/dailychallenge/UI/DailyChallengeBannerTemplates.hpp"
#include "modules/dailychallenge/UI/DailyChallengeTemplates.hpp"
#include "modules/dailychallenge/tests/DcScreenFixture.hpp"
#include "modules/localization/Arabic/ArabicFixer.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"
#include "modules/localization/LocalizationController/LocalizationListener.hpp"
#include "modules/soundengine/PlaybackController.hpp"
#include "modules/soundengine/Settings/ISoundEngineSettings.hpp"
#include "modules/themes/ThemeManager.hpp"
#include "modules/themes/ThemesCatalogLoader.hpp"
#include "modules/ui/Implementation/UiRoot.hpp"
#include "modules/uielements/Templates/UiElementsCompositeTemplates.hpp"
#include "modules/uielements/Templates/UiElementsTemplates.hpp"
#include "modules/wrappers/Testing/FakeZellAppController.hpp"

namespace {

using core::DateTime;
using namespace dailychallenge;
namespace fs = std::filesystem;

// The module on a headless screen with the shipped themes, texts and sounds, offline, on
// 2026-05-17, and cards built from the banner template.
class DcBanner : public dc_test::DcScreenFixture {
protected:
    // Serves both as the module's click sound id and as the name the playing sounds are counted
    // by.
    static constexpr const char* Click = "DcClick";

    // Arabic texts for the banner keys, needed by the Arabic pictures. The {0} in the date takes
    // the day, so 17 May reads as 17 followed by the month name.
    DcBanner()
        : DcScreenFixture({{"dc_banner_play", "\u0627\u0644\u0639\u0628"},
                           {"dc_banner_continue", "\u0645\u062a\u0627\u0628\u0639\u0629"},
                           {"dc_banner_completed", "\u0627\u0643\u062a\u0645\u0644"},
                           {"month_5_day", "{0} \u0645\u0627\u064a\u0648"}}) {}

    void SetUp() override {
        DcScreenFixture::SetUp();
        // These two are static and remember what the last shown card reported. Without the reset,
        // a test could find its session already handled by an earlier one and see no banner event.
        DailyChallengeAbstractBanner::CheckedBannerSessionId = -1;
        DailyChallengeAbstractBanner::IsPackageExistOnShow = false;
    }

    // What a test may vary in Start. The defaults are a phone with the shipped packs; packs and
    // customQvr are independent, so both sources or neither can be present.
    struct Options {
        int width = 1080, height = 1920;
        bool tablet = false;
        bool packs = true;
        bool customQvr = false;
    };
    // Brings up the screen first and then the module on it, and runs ten frames so that start-up
    // work is over before a card is built.
    void Start(Options o) {
        MakeRoot(o.width, o.height, o.tablet);
        DailyChallengeInitializationData data = NewController();
        data.ZellAppController = app;
        auto moduleSettings = std::make_shared<DailyChallengeSettings>();
        moduleSettings->ClickSoundId = Click;
        moduleSettings->UseCustomQvr = o.customQvr;
        // Points at a local port where this test starts no server, so a pack that is not supplied
        // locally cannot be fetched.
        moduleSettings->Url = "http://127.0.0.1:9/dailychallenge/";
        data.Settings = moduleSettings;
        if (auto sounds = soundengine::SoundEngineSettingsAsset::Load("sounds/dailychallenge_sounds.json"))
            data.SoundSettings = *sounds;
        // Without packs the local content stays unset and the module starts with no pack for
        // today.
        if (o.packs) {
            auto shipped =
                DailyChallengeLocalContentSettings::Load(engine::Application::ContentPath() / "settings" /
                                                         std::string(DailyChallengeLocalContentSettings::AssetName));
            if (shipped) data.LocalContent = *shipped;
        }
        controller->Initialize(std::move(data));
        // Marks the tutorial as seen, so it does not stand between a tap and what the test expects
        // from it.
        controller->DataController()->Data().IsTutorialShown = true;
        Frames(10);
    }

    // A card of the carousel's size, initialized, subscribed and shown, at `y` from the centre.
    DailyChallengeBannerController* Card(float y = 0) {
        // Both the card's size and its template follow the device chosen in Start, so Card has to
        // come after it.
        const bool tablet = device && device->tablet;
        auto* object = engine::GameObject::Create("Banner", root.Canvas()->gameObject());
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta({tablet ? 260.0f : 420.0f, tablet ? 200.0f : 300.0f});
        rect->SetAnchoredPosition({0, y});
        DailyChallengeBannerController* banner = DailyChallengeBannerTemplates::Build(object, tablet);
        // Gives the new objects a frame before the banner is initialized, subscribed and shown, in
        // that order.
        Frames(1);
        banner->OnInitialize();
        banner->Subscribe();
        banner->Show();
        // Emptied for each new card. Cards built earlier keep their handler and write to the same
        // list.
        clicks.clear();
        // The flag is true when the tap opened the calendar and false when it started today's
        // level.
        banner->OnBannerClick.Add([this](bool openCalendar) { clicks.push_back(openCalendar); });
        return banner;
    }
    // Progress runs from 0 to 1, where 1 means completed. The tests store it before building the
    // card that should show it.
    void SetToday(float progress) {
        controller->DataController()->UpdateProgressForDay(DateTime::FromFields(2026, 5, 17), progress);
    }
    // Counts the click sounds playing at this moment, so a test has to compare the number before
    // and after a tap.
    static int ClickSounds() { return soundengine::PlaybackController::GetPlayingSounds(Click); }

    std::shared_ptr<wrappers::testing::FakeZellAppController> app =
        std::make_shared<wrappers::testing::FakeZellAppController>();
    std::vector<bool> clicks;
};

// Goes through the three looks of the card, with 0.97 as an edge case: the ring stops at 0.95, so
// an unfinished day does not look like a full circle.
TEST_F(DcBanner, TodaysProgressPicksTheButtonTextTheRingAndTheCompletedBackground) {
    struct Case {
        float progress;
        const char* text;
        float fill;
        bool ring, graphics, buttonImage, completedBackground;
    };
    const Case cases[] = {
        {0.0f, "Play", 0.0f, true, false, true, false},
        {0.5f, "Continue", 0.5f, true, true, true, false},
        {0.97f, "Continue", 0.95f, true, true, true, false},
        {1.0f, "Completed", 0.0f, false, true, false, true},
    };
    // One start serves all the cases. Each progress gets its own new card while the earlier ones
    // stay on the screen.
    Start({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        SetToday(c.progress);
        DailyChallengeBannerController* banner = Card();
        EXPECT_EQ(banner->_buttonText->text(), c.text);
        EXPECT_EQ(banner->_dateText->text(), "May 17");
        // These read each object's own active flag and not its parent's. That is why the bar
        // graphics can count as active at 1.0 although the ring root is switched off.
        EXPECT_EQ(banner->_progressImageRoot->gameObject()->activeSelf(), c.ring);
        EXPECT_EQ(banner->_progressBarGraphics->gameObject()->activeSelf(), c.graphics);
        EXPECT_EQ(banner->_buttonImage->enabled(), c.buttonImage);
        EXPECT_EQ(banner->_completedDayBackground->gameObject()->activeSelf(), c.completedBackground);
        // On a completed day the ring is hidden, so its fill and rotation are not checked.
        if (c.ring) {
            EXPECT_NEAR(banner->_progressImage->fillAmount(), c.fill, 1e-6f);
            // The ring's head turns clockwise with the fill.
            EXPECT_NEAR(banner->_progressCircleDynamic->localRotationZ(), -360.0f * c.fill, 1e-3f);
        }
        const bool completed = c.completedBackground;
        EXPECT_EQ(banner->_buttonText->color(),
                  DailyColor(completed ? DailyThemeColorKey::dc_banner_button_text_completed
                                       : DailyThemeColorKey::text_banner_default));
        EXPECT_EQ(banner->_imageStar->color(), DailyColor(completed ? DailyThemeColorKey::banner_star_unlocked
                                                                    : DailyThemeColorKey::banner_star_locked));
    }
}

// Covers what a tap does. It starts the level if today is unfinished and a pack is at hand, and
// otherwise opens the calendar. Both cases without a pack expect no click sound, online as well as
// offline.
TEST_F(DcBanner, ATapStartsTodayOrOpensTheCalendarAndOnlyTheOfflinePathWithoutThePackIsSilent) {
    struct Case {
        const char* name;
        bool packs, customQvr;
        float progress;
        bool online;
        // In the start calls, progress is written in percent, so 0.5 appears as 50. The word local
        // marks a level that uses locally supplied packs.
        std::vector<std::string> calls;  // what the host was asked, a few frames on
        std::string top;
        bool openedCalendar, clickSound, noContent;
    };
    const Case cases[] = {
        {"shipped pack, half done", true, false, 0.5f, false, {"start 5-17 50 1"}, "", false, true, false},
        {"local packs, no pack", false, true, 0.0f, false, {"start 5-17 0 1 local"}, "", false, true, false},
        {"done", true, false, 1.0f, false, {}, "dc_calendar", true, true, false},
        // The calendar plays at once: offline, that is its no-internet popup.
        {"no pack, offline", false, false, 0.0f, false, {"error 17 dc_no_internet"}, "dc_calendar", true, false, true},
        {"no pack, online", false, false, 0.0f, true, {}, "dc_calendar", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new backend, a reset engine and a reset context give each case its own screen and
        // module. Otherwise the card and controller of the case before would still be there.
        engine::HeadlessBackend backend;
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        DailyChallengeContext::ResetForTests();
        sender->calls.clear();
        analytics->Clear();
        // Each case on a fresh profile: no pack cached and no day played.
        fs::remove_all(profile_);
        fs::create_directories(profile_);
        // Set before Start, so the module already comes up in the network state of the case.
        engine::Application::SetInternetReachability(c.online
                                                         ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                         : engine::NetworkReachability::NotReachable);
        Start({.packs = c.packs, .customQvr = c.customQvr});
        SetToday(c.progress);
        DailyChallengeBannerController* banner = Card();
        // Taken right before the tap, since sounds from an earlier case may still be playing.
        const int soundsBefore = ClickSounds();
        ASSERT_TRUE(engine::UiTestDriver().Click(banner->Button()->gameObject()));
        // Checked before further frames run: the sound has to come with the tap itself.
        EXPECT_EQ(ClickSounds() > soundsBefore, c.clickSound);
        // Leaves time for the calendar to open and, when offline, to ask the host for its popup.
        Frames(30);
        // Online the calendar goes on to fetch the pack, which the test's server never gives.
        if (!c.online) { EXPECT_EQ(sender->calls, c.calls); }
        EXPECT_EQ(Top(), c.top);
        // Compares the whole list, so a tap that is reported twice fails as well.
        EXPECT_EQ(clicks, std::vector<bool>{c.openedCalendar});
        int noInternet = 0;
        // Counts just the events whose reason is missing internet, as the online case without a
        // pack may log others.
        for (const auto& e : analytics->Named("dc_no_content"))
            noInternet += e.params.value("reason", "") == "no_internet";
        EXPECT_EQ(noInternet, c.noContent ? 1 : 0);
        if (!c.top.empty()) {
            ASSERT_EQ(analytics->Named("dc_calendar_show").size(), 1u);
            // The calendar has to know it was opened from the banner.
            EXPECT_EQ(analytics->Named("dc_calendar_show")[0].params.value("from", ""), "banner");
        }
        // The offline case also has a host call, but that one is an error popup, so the requested
        // level date is checked for start calls alone.
        if (!c.calls.empty() && c.calls[0].starts_with("start")) {
            EXPECT_EQ(controller->LastRequestedLevelDate, DateTime::FromFields(2026, 5, 17));
        }
    }
    // The last case leaves the process online, so the offline state is restored for the tests that
    // follow.
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
}

// Follows the rule that keeps banner events from repeating. What was last reported is shared by
// all cards, so neither showing a card again nor showing a second one logs anything new until the
// session changes.
TEST_F(DcBanner, TheBannerEventGoesOutOncePerSessionAndPackageStateAcrossEveryCard) {
    Start({.packs = false});
    // Lists the states in the order they were logged, so one comparison checks their number as
    // well as their content.
    auto states = [this] {
        std::vector<std::string> out;
        for (const auto& e : analytics->Named("dc_banner")) out.push_back(e.params.value("state", ""));
        return out;
    };
    DailyChallengeBannerController* first = Card();
    first->Hide();
    first->Show();
    DailyChallengeBannerController* second = Card(-400);
    EXPECT_EQ(states(), std::vector<std::string>{"loading"}) << "one session, one package state";
    // Leaves the first card as the one still showing when the session events arrive.
    second->Hide();
    // A session that merely goes on changes nothing; a started one asks again of a showing card.
    app->SessionStateChanged.Raise(wrappers::ZellSessionState::merged);
    EXPECT_EQ(states().size(), 1u);
    app->SessionStateChanged.Raise(wrappers::ZellSessionState::started);
    // The session id has not changed here, so the second event comes from the started state
    // itself.
    EXPECT_EQ(states(), (std::vector<std::string>{"loading", "loading"}));
    // A hidden card waits for its next show.
    first->Hide();
    // The new session id is set while the card is hidden and no event is raised, so it is the next
    // show that has to notice it.
    sender->session = 2;
    first->Show();
    EXPECT_EQ(states(), (std::vector<std::string>{"loading", "loading", "loading"}));
    first->Hide();
    first->Show();
    // Showing the card again within session 2 adds nothing, and the count stays at three.
    EXPECT_EQ(states().size(), 3u);
}

// The shipped packs are loaded in both passes. With local packs switched on, the event still goes
// out, but with an empty state.
TEST_F(DcBanner, TheBannerEventNamesAReadyOrALocalPack) {
    for (const auto& [customQvr, state] : {std::pair{false, "ready"}, std::pair{true, ""}}) {
        SCOPED_TRACE(state);
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        DailyChallengeContext::ResetForTests();
        // The second pass runs under the same session, so without this reset the first pass would
        // have used up its event.
        DailyChallengeAbstractBanner::CheckedBannerSessionId = -1;
        analytics->Clear();
        Start({.customQvr = customQvr});
        Card();
        ASSERT_EQ(analytics->Named("dc_banner").size(), 1u);
        // The default "?" tells a missing state from an empty one, as the local case expects the
        // key to be there with no text.
        EXPECT_EQ(analytics->Named("dc_banner")[0].params.value("state", "?"), state);
    }
}

// Checks how the button's width follows its text: text plus inset, but not below the least width
// and not above the room. With a text of 100, an inset of 20 and a content size of 100, the button
// shrinks to 84 and the text to 64.
TEST_F(DcBanner, TheButtonHugsItsTextAndSqueezesOneWiderThanTheRoom) {
    Start({});
    DailyChallengeBannerController* banner = Card();
    // Worked out before the content size is replaced further down, so the last check still speaks
    // of the shipped size.
    const float room = banner->_contentSizeSettings.Value() - 2 * DailyChallengeBannerController::ContentOffset;
    const float inset = 2 * banner->_buttonTextAndContentOffset;
    // "Play" is short: the button keeps its least width and the text its own.
    const float natural = banner->_buttonText->preferredWidth();
    EXPECT_NEAR(banner->_buttonText->rectTransform()->rect().width, natural, 0.5f);
    // The wider of the two wins, which makes this hold whether or not the short text reaches the
    // least width.
    EXPECT_NEAR(banner->_buttonImage->rectTransform()->rect().width,
                std::max(natural + inset, banner->_minimalButtonSize), 0.5f);
    EXPECT_FALSE(banner->_buttonText->enableAutoSizing());

    // Without a least width the button has to shrink to exactly its text and inset. The change
    // shows once UpdateView lays the card out again.
    banner->_minimalButtonSize = 0;
    banner->UpdateView();
    EXPECT_NEAR(banner->_buttonImage->rectTransform()->rect().width, natural + inset, 0.5f);

    // A room narrower than the text: squeezed to the room, sized down automatically.
    banner->_contentSizeSettings = {natural, natural, natural};
    banner->UpdateView();
    // The 16 is the content offset on both sides. The text gives up the inset as well, while the
    // button fills the whole remaining room.
    EXPECT_NEAR(banner->_buttonText->rectTransform()->rect().width, natural - 16 - inset, 0.5f);
    EXPECT_NEAR(banner->_buttonImage->rectTransform()->rect().width, natural - 16, 0.5f);
    EXPECT_TRUE(banner->_buttonText->enableAutoSizing());
    EXPECT_GT(room, natural) << "the shipped room fits the text";
}

// Start is not called, so there is no module behind the card. Screen, root and card are built by
// hand, as Card relies on what Start sets up.
TEST_F(DcBanner, WithoutTheModuleTheCardHidesAndATapDoesNothing) {
    engine::Screen::SetResolution(1080, 1920);
    root = ui::UiRoot::Create({.name = "Root"});
    auto* object = engine::GameObject::Create("Banner", root.Canvas()->gameObject());
    object->AddComponent<engine::RectTransform>()->SetSizeDelta({420, 300});
    DailyChallengeBannerController* banner = DailyChallengeBannerTemplates::Build(object, false);
    Frames(1);
    banner->OnInitialize();
    banner->Subscribe();
    banner->Show();
    // Show has been called, yet the card must report itself as not shown and keep its content
    // switched off.
    EXPECT_FALSE(banner->Showed());
    EXPECT_FALSE(banner->ContentParent()->gameObject()->activeSelf());
    // Leaving must work too, although there was no module to subscribe to.
    banner->Unsubscribe();
    EXPECT_TRUE(analytics->Named("dc_banner").empty());
}

// Draws the card in its three states across screen sizes, themes and languages, checks that
// nothing sticks out, and saves pictures of the two larger screens. The smallest screen is checked
// for its layout alone.
TEST_F(DcBanner, Pictures) {
    struct Shot {
        int width, height;
        bool tablet, saved;
    };
    const Shot shots[] = {{1080, 1920, false, true}, {1536, 2048, true, true}, {720, 1280, false, false}};
    for (const Shot& s : shots)
        for (int theme : {0, 1})
            for (const char* language : {"en", "ar"}) {
                const bool arabic = std::string(language) == "ar";
                // Arabic is drawn on phones in the light theme alone, which brings the total to
                // eight runs, five of them saved.
                if (arabic && (theme == 1 || s.tablet)) continue;
                // Gives each run its own file name, for example dc-banner-1080x1920-light-ar.
                const std::string name = std::string("dc-banner-") + std::to_string(s.width) + "x" +
                                         std::to_string(s.height) + "-" + (theme ? "dark" : "light") +
                                         (arabic ? "-ar" : "");
                SCOPED_TRACE(name);
                // Set before the module and the cards exist, so their texts are made in this
                // language from the start.
                localization->SetLanguage(language);
                engine::HeadlessBackend backend;
                engine::Engine::Reset();
                engine::Engine::SetRunning(true);
                DailyChallengeContext::ResetForTests();
                fs::remove_all(profile_);
                fs::create_directories(profile_);
                Start({.width = s.width, .height = s.height, .tablet = s.tablet});
                // The theme is chosen after Start and before the first card, so the cards are
                // built in its colours.
                themeManager->SetTheme(theme);
                // Has to be switched on before the frames that draw the picture are run.
                backend.EnableOffscreenRendering();
                // The three states one above the other: to play, half done, done.
                std::vector<DailyChallengeBannerController*> cards;
                // The distance between card centres. It exceeds the card's height, 300 on phones
                // and 200 on tablets, leaving a gap of 80 or 60.
                const float step = s.tablet ? 260 : 380;
                for (const auto& [progress, y] :
                     {std::pair{0.0f, step}, std::pair{0.5f, 0.0f}, std::pair{1.0f, -step}}) {
                    // Each card keeps the look it had when it was shown, so changing the stored
                    // progress for the next one does not alter the cards above it.
                    SetToday(progress);
                    cards.push_back(Card(y));
                }
                backend.Run(2);
                const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
                for (auto* card : cards) {
                    // The button and its text stay inside the card, and the card on the screen.
                    const auto outer = card->ContentParent()->GetWorldCorners();
                    for (const auto* rect : {card->ButtonRect(), card->_buttonText->rectTransform(),
                                             card->_dateText->rectTransform(), card->_progressImageRoot.Get()})
                        for (const auto& corner : rect->GetWorldCorners()) {
                            EXPECT_GE(corner.x, outer[0].x - 0.5f);
                            EXPECT_LE(corner.x, outer[2].x + 0.5f);
                            EXPECT_GE(corner.y, outer[0].y - 0.5f);
                            EXPECT_LE(corner.y, outer[2].y + 0.5f);
                        }
                    // The card is measured against the screen itself, which also catches a card
                    // pushed off by the vertical step.
                    for (const auto& corner : outer) {
                        EXPECT_GE(corner.x, -0.5f);
                        EXPECT_LE(corner.x, w + 0.5f);
                        EXPECT_GE(corner.y, -0.5f);
                        EXPECT_LE(corner.y, h + 0.5f);
                    }
                }
                if (arabic) {
                    // Shaped for reading: the card's texts are the Arabic ones, not the keys.
                    EXPECT_EQ(cards[0]->_buttonText->text(),
                              localization::ArabicFixer::Fix("\u0627\u0644\u0639\u0628", false, false));
                    EXPECT_EQ(cards[0]->_dateText->text(),
                              localization::ArabicFixer::Fix("17 \u0645\u0627\u064a\u0648", false, false));
                }
                if (s.saved) {
                    auto saved = backend.SaveScreenshot(fs::path(DC_TEST_OUTPUT) / (name + ".png"));
                    ASSERT_TRUE(saved) << saved.error().message;
                }
                // The localization object is shared by all the runs, so the language goes back to
                // English before the next one.
                localization->SetLanguage("en");
            }
}

}  // namespace
