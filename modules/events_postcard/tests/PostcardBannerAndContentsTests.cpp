// The postcard banner and timers, and the contents the event puts in the framework's popups,
// built from their templates over a running event.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/render/SpriteFactory.hpp"
#include "engine/testing/UiTestDriver.hpp"
#include "modules/events_core/Core/_CommonSubmodules/Timers/EventsTimerBehaviour.hpp"
#include "modules/events_core/Ui/Common/Popups/CommonAwardSprites.hpp"
#include "modules/events_postcard/Progress/PostcardEventProgressController.hpp"
#include "modules/events_postcard/tests/support/PostcardEventsFixture.hpp"
#include "modules/events_postcard/ui/PostcardEventBanner.hpp"
#include "modules/events_postcard/ui/PostcardEventScreenTimer.hpp"
#include "modules/events_postcard/ui/PostcardFinishContents.hpp"
#include "modules/events_postcard/ui/PostcardRewardPages.hpp"
#include "modules/events_postcard/ui/PostcardTutorialStep1.hpp"
#include "modules/events_postcard/ui/PostcardUiTemplates.hpp"
#include "modules/themes/ThemeManager.hpp"

namespace events_postcard {
namespace {

namespace tp = testpackages;

// Completes show and hide animations inside the call itself, so a test can check the banner
// straight after Show without stepping frames.
class PostcardBannerTestHolder final : public events_core::IBannerHolder {
public:
    engine::RectTransform* ContentParent() const override { return nullptr; }
    bool IsFocus() const override { return true; }
    void DoAnimationShow(bool isFirstShow, std::function<void()> onDone) override {
        // Recorded before the callback runs, so the entry is there even if the callback starts
        // another show.
        firstShows.push_back(isFirstShow);
        if (onDone) onDone();
    }
    void DoAnimationHide(std::function<void()> onDone) override {
        if (onDone) onDone();
    }
    // Does nothing, as the tests destroy the banner object themselves.
    void DoDestroy() override {}
    std::vector<bool> firstShows;
};

// Thumbnails handed out by hand: each request waits until the test answers it.
class PostcardTestAwardSprites final : public events_core::IEventsAwardSprites {
public:
    struct Request {
        std::uint32_t awardId;
        std::function<void(const SpritePtr&)> done;
    };
    // Stores the request without answering, which lets a test choose when, and in what order, the
    // pictures arrive. The last callback is dropped, so a request can be answered solely through
    // done.
    void ProvideSprite(std::uint32_t awardId, std::function<void(const SpritePtr&)> callback,
                       std::function<void()>) override {
        requests.push_back({awardId, std::move(callback)});
    }
    // Keeps the order of release, which the thumbnail test compares by index.
    void ReleaseSprite(const SpritePtr& sprite) override { released.push_back(sprite); }
    std::vector<Request> requests;
    std::vector<SpritePtr> released;
};

// Gives the tests a running engine with a loaded scene on top of the events fixture, plus helpers
// that bring an event to its full UI and build views from templates.
class PostcardContentsTest : public testevents::PostcardEventsFixture {
protected:
    // The order matters: the scene is registered before it is loaded, a frame is stepped after the
    // load, and the events fixture starts on an engine that is already running. Templates must be
    // registered before Make asks for them by name.
    void SetUp() override {
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        engine::SceneManager::Register("Main", [] {});
        engine::SceneManager::LoadScene("Main");
        driver.Step();
        PostcardEventsFixture::SetUp();
        PostcardUiTemplates::RegisterTemplates();
    }
    // The sprite provider is a global instance, so it is cleared here to keep one test's provider
    // out of the next. The events fixture is taken down while the engine is still up, in reverse
    // of SetUp.
    void TearDown() override {
        events_core::EventsAwardSprites::SetInstance(nullptr);
        PostcardEventsFixture::TearDown();
        engine::Engine::Reset();
        engine::Engine::SetRunning(false);
    }
    // Takes an event through its normal path: configured, packages placed, conditions reached,
    // downloads finished, validations allowed. Its balance has stages of 9 and 16 levels. The
    // final check does not stop the test, so the event is returned even if its full UI is not
    // ready.
    std::shared_ptr<PostcardEvent> Running(std::uint32_t id) {
        auto ev = Configure(id);
        PlaceAll(id, tp::Balance({9, 16}));
        ev->StateController().OnConditionsReached();
        Downloaded(*ev);
        Packages(*ev).Packages().AllowValidations();
        EXPECT_TRUE(ev->IsCanShowFullUi());
        return ev;
    }
    template <class T>
    static T* Make(std::string_view name) {
        // Gives null both when nothing was instantiated and when the object lacks the component,
        // so callers check the result before using it where a failure should be readable.
        engine::GameObject* object = engine::Resources::Instantiate(name);
        return object ? object->GetComponent<T>() : nullptr;
    }
    // The timer must exist, be visible and be counting. The order of the conditions guards the
    // later ones against a null timer.
    static bool TimerShown(const PostcardEventBanner& banner) {
        return banner._timer && banner._timer->gameObject()->activeSelf() && banner._timer->IsRunning();
    }

    engine::UiTestDriver driver;
};

// A countdown needs both an active state and a finish date still ahead, while the button depends
// on the state alone.
TEST_F(PostcardContentsTest, TheBannerCountsDownOnlyWhileTheEventRuns) {
    struct Case {
        const char* name;
        PostcardGeneralState state;
        // Positive when the finish is still ahead. With -60 the clock stands a minute past the
        // finish, although the state has not caught up yet.
        std::int64_t finishFromNow;  // seconds
        bool timer;
        bool clickable;
    };
    const std::vector<Case> cases{
        {"running", PostcardGeneralState::Active, 3600, true, true},
        {"its end passed in the background", PostcardGeneralState::Active, -60, false, true},
        {"finished", PostcardGeneralState::Finished, 3600, false, false},
    };
    std::uint32_t id = 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new id in each pass (21, 22, 23), so no event carries state over from the row before.
        auto ev = Running(++id);
        ASSERT_TRUE(ev);
        // Set before the banner is built, because Configure and Show are what the test expects to
        // read it.
        ev->MetaData().SetGeneralStateEnum(c.state);
        // Widened to a signed 64-bit value so that a negative offset can be subtracted. With a
        // finish at 5000, an offset of 3600 sets the clock to 1400, and -60 sets it to 5060.
        const auto finish = static_cast<std::int64_t>(ev->FinishDate());
        world.Set(static_cast<std::uint32_t>(finish - c.finishFromNow));
        // Taken before the banner exists, because other timers may already be running. The check
        // further down looks at the difference.
        const std::size_t timersBefore = events_core::EventsTimerBehaviour::Instance()->TimersCount();
        auto* banner = Make<PostcardEventBanner>(PostcardUiTemplates::BannerPhone);
        ASSERT_NE(banner, nullptr);
        auto holder = std::make_shared<PostcardBannerTestHolder>();
        banner->Configure(holder, id);
        banner->Show(nullptr);
        EXPECT_EQ(TimerShown(*banner), c.timer);
        EXPECT_EQ(banner->_button->interactable(), c.clickable);
        EXPECT_EQ(events_core::EventsTimerBehaviour::Instance()->TimersCount(), timersBefore + (c.timer ? 1 : 0))
            << "a logical timer only toward a finish still ahead";
        // The step gives the destruction a frame to take effect before the next row counts timers.
        engine::Destroy(banner->gameObject());
        driver.Step();
        // Puts the clock back, so the next event is configured at the usual time and not at this
        // row's shifted one.
        world.Set(now);
    }
}

// Show, hide and show again with the same holder: the first show is reported as first and the
// second is not.
TEST_F(PostcardContentsTest, OnlyTheBannersFirstShowIsMarkedFirst) {
    auto ev = Running(30);
    auto holder = std::make_shared<PostcardBannerTestHolder>();
    auto* banner = Make<PostcardEventBanner>(PostcardUiTemplates::BannerPhone);
    banner->Configure(holder, 30);
    banner->Show(nullptr);
    banner->Hide(nullptr);
    banner->Show(nullptr);
    EXPECT_EQ(holder->firstShows, (std::vector<bool>{true, false}));
    // The flag sits in the event's meta data and not in the banner object.
    EXPECT_TRUE(ev->MetaData().HasFlag(PostcardEventFlags::BannerShown));
}

TEST_F(PostcardContentsTest, TheBannersGradientFollowsEveryThemeChange) {
    Running(31);
    auto* banner = Make<PostcardEventBanner>(PostcardUiTemplates::BannerPhone);
    // The keys are replaced before Configure, which applies them. Both ends get the same key, so
    // one expected colour covers both.
    auto* gradients = banner->_gradients.Get();
    // The test theme's one colour stands for both ends.
    gradients->_keyColorTop = "um_ev_postcard_winscreen_gradient_top";
    gradients->_keyColorBottom = "um_ev_postcard_winscreen_gradient_top";
    banner->Configure(std::make_shared<PostcardBannerTestHolder>(), 31);
    const engine::Color themed = banner->_gradients->_gradient->m_color1;
    EXPECT_EQ(themed, engine::Color::Rgba(0xF2, 0xE6, 0xC8));
    // Blackens both ends, so the themed colour can come back only if the theme event applies it
    // again.
    gradients->_gradient->m_color1 = engine::Color::Black();
    gradients->_gradient->m_color2 = engine::Color::Black();
    // Raised directly with no frame stepped afterwards, so the banner has to react within the
    // event itself.
    themes::ThemeManager::OnThemeChanged().Raise();
    EXPECT_EQ(gradients->_gradient->m_color1, themed);
    EXPECT_EQ(gradients->_gradient->m_color2, themed);
}

// The finish reason decides what happens to a timer that is already running: a timeout stops it
// and grants a last chance, a completion leaves it running, and no reason stops it without a last
// chance.
TEST_F(PostcardContentsTest, ATimeoutOnTheOpenScreenGivesALastChanceAndACompletionKeepsTheTimer) {
    struct Case {
        const char* name;
        PostcardFinishReason reason;
        bool lastChance;
        bool timerRuns;
    };
    const std::vector<Case> cases{
        {"timeout", PostcardFinishReason::Timeout, true, false},
        {"completion", PostcardFinishReason::Complete, false, true},
        {"no reason", PostcardFinishReason::None, false, false},
    };
    std::uint32_t id = 40;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto ev = Running(++id);
        // Builds a minimal timer by hand, a root with one text child, and fills in the fields that
        // a template would otherwise set.
        auto* root = engine::GameObject::Create("Timer");
        root->AddComponent<engine::RectTransform>();
        auto* label = engine::GameObject::Create("Text", root);
        label->AddComponent<engine::RectTransform>();
        auto* ui = root->AddComponent<events_core::CommonUiTimer>();
        ui->_root = engine::RectTransform::Of(root->transform());
        ui->_text.Text = label->AddComponent<engine::Label>();
        ui->_textRt = engine::RectTransform::Of(label->transform());
        auto* timer = root->AddComponent<PostcardEventScreenTimer>();
        timer->_timer = ui;
        // Initialize ties the timer to its event and controller, and OnShow follows it. The
        // assertion after them matters: without a running timer, the "stops" rows would pass for
        // the wrong reason.
        timer->Initialize(ev.get(), controller.get());
        timer->OnShow();
        ASSERT_TRUE(ui->IsRunning());
        ev->MetaData().SetGeneralStateEnum(PostcardGeneralState::Finished);
        // State and reason are both in place before the event is raised, so the handler never sees
        // a finished event with an old reason.
        ev->MetaData().SetFinishReasonEnum(c.reason);
        ev->EventStateChanged.Raise();
        // The last chance is kept in the event's progress, so it is read from there and not from
        // the timer.
        EXPECT_EQ(Progress(*ev).IsLastChance, c.lastChance);
        EXPECT_EQ(ui->IsRunning(), c.timerRuns);
        // Stopping also hides the whole timer object, not just its text.
        EXPECT_EQ(root->activeSelf(), c.timerRuns);
        engine::Destroy(root);
        driver.Step();
    }
}

// Follows thumbnails through their three possible moments: while loading, when they arrive in
// time, and when they arrive after the popup has gone.
TEST_F(PostcardContentsTest, TheWinContentAsksForEachPostcardsThumbnailInOrderAndHandsLateOnesBack) {
    Running(50);
    auto sprites = std::make_shared<PostcardTestAwardSprites>();
    // Installed before the content is shown, so its requests reach this provider.
    events_core::EventsAwardSprites::SetInstance(sprites);
    auto* content = Make<PostcardFinishPopupContentWin>(PostcardUiTemplates::FinishContentWin);
    ASSERT_NE(content, nullptr);
    ASSERT_EQ(content->_awardViews.size(), 3u);
    content->SetEventId(50);
    // Showing is what sends the requests, one for each of the three views, so the count is checked
    // right after it.
    EXPECT_GT(content->ShowAndGetHeight(), 0);
    ASSERT_EQ(sprites->requests.size(), 3u);
    // The test event's stages carry awards 300 and 301; a third stage has none.
    EXPECT_EQ(sprites->requests[0].awardId, 300u);
    EXPECT_EQ(sprites->requests[1].awardId, 301u);
    EXPECT_EQ(sprites->requests[2].awardId, 0u);
    auto* first = content->_awardViews[0].Get();
    EXPECT_TRUE(first->_isShowSkeleton) << "the spinner runs while it loads";

    const auto picture = engine::SpriteFactory::Circle(16, engine::Color::White());
    // Answers the first request alone. Its view swaps the spinner for the picture, while the other
    // two requests stay open.
    sprites->requests[0].done(picture);
    EXPECT_TRUE(first->_isShowAward);
    EXPECT_FALSE(first->_isShowSkeleton);
    EXPECT_EQ(first->_awardImage->sprite(), picture);

    // The popup goes before the other two answer: their pictures are handed straight back.
    engine::Destroy(content->gameObject());
    driver.Step();
    EXPECT_EQ(sprites->released.size(), 1u) << "the shown thumbnail is released with its view";
    const auto late1 = engine::SpriteFactory::Circle(16, engine::Color::White());
    const auto late2 = engine::SpriteFactory::Circle(16, engine::Color::White());
    // The views behind these callbacks no longer exist, so the callbacks must not touch them. Each
    // picture still has to be released, or the provider would never learn that it is unused.
    sprites->requests[1].done(late1);
    sprites->requests[2].done(late2);
    ASSERT_EQ(sprites->released.size(), 3u);
    EXPECT_EQ(sprites->released[1], late1);
    EXPECT_EQ(sprites->released[2], late2);

    // The provider still holds the callbacks it was given; they must not hold it in turn.
    std::weak_ptr<PostcardTestAwardSprites> provider = sprites;
    // Drops the global owner, and the next line drops the local one. Any strong pointer left
    // inside the stored callbacks would keep the provider alive and fail the check.
    events_core::EventsAwardSprites::SetInstance(nullptr);
    sprites.reset();
    EXPECT_TRUE(provider.expired());
}

// A page switches to its in-progress text when its event is running and still has postcards to
// collect. Otherwise it keeps the key from its template.
TEST_F(PostcardContentsTest, RewardPagesReadTheirInProgressKeyOnlyWhileTheEventRuns) {
    auto ev = Running(60);
    struct Case {
        const char* name;
        std::string_view page;
        std::uint32_t eventId;
        bool inProgress;
    };
    // Id 999 is never configured, so that page finds no event and must fall back to its ordinary
    // key.
    const std::vector<Case> cases{
        {"counted, running", PostcardUiTemplates::RewardPageCounted, 60, true},
        {"award, running", PostcardUiTemplates::RewardPageAward, 60, true},
        {"text, running", PostcardUiTemplates::RewardPage, 60, true},
        {"counted, an event that is gone", PostcardUiTemplates::RewardPageCounted, 999, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* page = Make<events_core::CommonTextSliderPage>(c.page);
        ASSERT_NE(page, nullptr);
        // Read before SetEventId, so it is the template's own key. The check compares against it
        // and need not spell out any key names.
        const std::string ordinary = page->_localizationKey;
        page->SetEventId(c.eventId);
        EXPECT_EQ(page->LocalizationKey() != ordinary, c.inProgress) << page->LocalizationKey();
        engine::Destroy(page->gameObject());
    }
    // Every postcard collected: the ordinary key.
    auto& progress = Progress(*ev);
    // Completes the 9 levels of stage 0 and the 16 of stage 1, 25 in all, with ids from "s0_l0" to
    // "s1_l15". They must match the balance that Running placed.
    for (std::uint32_t s = 0; s < 2; ++s)
        for (std::uint32_t l = 0; l < (s == 0 ? 9u : 16u); ++l) {
            events_core::EventPlayRequest request;
            request.LevelId = "s" + std::to_string(s) + "_l" + std::to_string(l);
            request.Progress = 1;
            progress.LevelCompleted(request, 10);
        }
    ASSERT_TRUE(progress.IsComplete());
    // Built after the completion, for an event that is still configured. This shows that a known
    // event is not enough for the in-progress key once nothing is left to collect.
    auto* page = Make<events_core::CommonTextSliderPage>(PostcardUiTemplates::RewardPageCounted);
    page->SetEventId(60);
    EXPECT_EQ(page->LocalizationKey(), page->_localizationKey);
}

// Runs the same animation in both languages. Mirroring is done with a negative x scale, so the
// Arabic values are the English ones with the sign turned.
TEST_F(PostcardContentsTest, TheTutorialHandLoopsEveryCycleAndIsMirroredInArabic) {
    for (const bool arabic : {false, true}) {
        SCOPED_TRACE(arabic ? "arabic" : "english");
        using localization_test::File;
        using localization_test::Lang;
        auto culture = std::make_shared<localization::CultureInfoConfig>(*localization::CultureInfoConfig::FromJson(
            R"({"CulturesInfo":[{"languageCodes":["en","ar"],"separators":[{"type":1,"separator":"."}]}]})"));
        const std::string code = arabic ? "ar" : "en";
        // The device language is fixed to the case's code, so the result does not depend on the
        // machine that runs the test.
        auto detector =
            std::make_shared<localization::LanguageDetector>(std::make_shared<localization_test::FixedDeviceLanguages>(
                std::vector<wrappers::Language>{wrappers::Language{code}}));
        auto files = localization_test::Files({File({Lang(code)}, code, {{"general", "General"}}, true, arabic)});
        auto provider = std::make_shared<localization::LocalizationTextFileProvider>(detector, files, culture, nullptr);
        provider->Initialize();
        // The language of this case is the app's until it goes.
        localization::LocalizationController language(provider);
        language.Initialize();
        // Confirms the language before the page is built. Otherwise a localization mistake would
        // show up as a wrong hand scale.
        ASSERT_EQ(language.IsArabic(), arabic);

        engine::GameObject* page = engine::Resources::Instantiate(PostcardUiTemplates::TutorialStep1);
        // The step sits somewhere below the page root, so it is searched for in the children. The
        // root is kept for deactivating and destroying later.
        auto* step = page->GetComponentInChildren<PostcardTutorialStep1>();
        ASSERT_NE(step, nullptr);
        EXPECT_FLOAT_EQ(step->CycleSeconds(), 2.7f);
        EXPECT_TRUE(step->IsAnimating());
        engine::Transform* hand = step->_hand->transform();
        const float sign = arabic ? -1.0f : 1.0f;
        // Checked before any time has passed: full size, with just the sign depending on the
        // language.
        EXPECT_FLOAT_EQ(hand->localScale().x, sign) << "at rest";
        // Fade in and three moves: the press is under way half-way through its scale.
        driver.StepSeconds(0.3f + 1.5f + 0.3f);
        // At 0.3 + 1.5 + 0.3 = 2.1 seconds the hand is part-way through shrinking: about 0.825, or
        // -0.825 in Arabic. The tolerance allows for time moving in whole frames.
        EXPECT_NEAR(hand->localScale().x, sign * 0.825f, 0.03f) << "pressed";
        EXPECT_GT(step->_cell->color().a, 0.9f) << "the tapped cell lights up";
        // A whole cycle later it is pressed again: the loop starts over.
        driver.StepSeconds(2.7f);
        // 4.8 seconds in total, and 4.8 - 2.7 = 2.1, so the hand is at the same point of its
        // second cycle.
        EXPECT_NEAR(hand->localScale().x, sign * 0.825f, 0.05f);
        page->SetActive(false);
        EXPECT_FALSE(step->IsAnimating()) << "an inactive page stops its hand";
        // The page goes before the pass ends, because the language controller is local to the loop
        // body and is destroyed there.
        engine::Destroy(page);
        driver.Step();
    }
}

}  // namespace
}  // namespace events_postcard
