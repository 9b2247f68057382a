/*
 * Opens the event popups through the UI controller, drives them with clicks, the back key and
 * drags, and checks what they show, report and call back. Helper methods build the settings; their
 * callbacks append words to a journal, so the order of calls can be compared as a list, and fake
 * award sprites answer only when a test lets them. Layout rules are also checked against worked
 * numbers without a window. The last test opens each kind in its list on several screens, looks
 * for texts that do not fit and saves pictures. Where a loop opens a popup per case, it calls
 * TearDown and SetUp itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/render/SpriteFactory.hpp"
#include "modules/events_core/tests/EventsUiWindowsFixture.hpp"
#include "modules/localization/Arabic/ArabicFixer.hpp"

#ifndef DUEL_TEST_OUTPUT_DIR
#define DUEL_TEST_OUTPUT_DIR "."
#endif

namespace events_core {
namespace {

using namespace uitest;

// Award thumbnails that arrive when the test says.
class UiFakeAwardSprites final : public IEventsAwardSprites {
public:
    // Both answers to a request are kept and never removed, so an index in pending is the order of
    // requests, and a test can call either answer late, even after the popup is gone.
    struct Pending {
        std::function<void(const SpritePtr&)> ok;
        std::function<void()> failed;
    };
    std::vector<Pending> pending;
    int released = 0;
    void ProvideSprite(std::uint32_t, std::function<void(const SpritePtr&)> callback,
                       std::function<void()> onFailed) override {
        pending.push_back({std::move(callback), std::move(onFailed)});
    }
    void ReleaseSprite(const SpritePtr&) override { ++released; }
};

class UiPopups : public EventsUiWindowsFixture {
protected:
    // Some tests call this again on the same object, so the journal is emptied and a new sprite
    // source installed; otherwise entries and request indexes would carry over from the previous
    // case.
    void SetUp() override {
        EventsUiWindowsFixture::SetUp();
        journal.clear();
        sprites = std::make_shared<UiFakeAwardSprites>();
        EventsAwardSprites::SetInstance(sprites);
    }

    // The three callbacks write "open", "closed" and "pressed" to the journal. Without a screenId
    // the popup chooses its own window id and analytics type.
    CommonFinishPopupSettings Finish(bool timer, std::optional<std::string> screenId = std::nullopt) {
        CommonFinishPopupSettings s(
            std::move(screenId), T("Time is up!", "انتهى الوقت!"),
            T("The spring event has ended. Thank you for taking part!", "انتهت فعالية الربيع. شكراً لمشاركتك!"),
            T("OK", "حسناً"), timer, T("Event finished", "انتهت الفعالية"), [this] { journal.push_back("open"); },
            [this] { journal.push_back("closed"); }, [this] { journal.push_back("pressed"); },
            UiFakeTemplates::Content(), Meta(), 2, std::string("g_startscreen"));
        return s;
    }
    // Takes the first entries of a fixed list: award, counted, plain. The number of pages must be
    // 1 to 3, since a larger one would copy past the end of that list. startIndex is passed on
    // unchanged, so a test can send one out of range and see the popup clamp it.
    CommonRewardPopupSettings Reward(int pages, int startIndex = 0) {
        const std::vector<ui::WindowTemplate> all = {
            UiFakeTemplates::Page(EventsCoreUiTemplates::RewardPageAward, device->tablet),
            UiFakeTemplates::Page(EventsCoreUiTemplates::RewardPageCounted, device->tablet),
            UiFakeTemplates::Page(EventsCoreUiTemplates::RewardPage, device->tablet)};
        std::vector<ui::WindowTemplate> templates(all.begin(), all.begin() + pages);
        // Page data in the order of the templates: a number for the award page, a text for the
        // counted page, nothing for the plain one. The resize keeps this list as long as the
        // templates.
        std::vector<std::any> specific = {std::any(std::uint32_t{42}), std::any(std::string("x3")), std::any()};
        specific.resize(static_cast<std::size_t>(pages));
        return CommonRewardPopupSettings(
            std::nullopt, T("Your rewards", "جوائزك"), T("Next", "التالي"), T("Done", "تم"), templates, nullptr,
            [this](int index) { journal.push_back("page " + std::to_string(index)); }, nullptr,
            [this] { journal.push_back("click"); },
            [this](const std::string&) {
                return std::pair<std::string, bool>(T("Win levels to fill the bar and collect every reward.",
                                                      "اربح المستويات لملء الشريط وجمع كل الجوائز."),
                                                    true);
            },
            Meta(), 1, std::nullopt, startIndex, false, 0, specific, std::string("g_event_banner_active"));
    }
    CommonTutorialPopupSettings Tutorial() {
        return CommonTutorialPopupSettings(
            std::nullopt, T("How to play", "طريقة اللعب"), T("Next", "التالي"), T("Got it", "فهمت"),
            {UiFakeTemplates::Page(EventsCoreUiTemplates::TutorialPage, device->tablet),
             UiFakeTemplates::Page(EventsCoreUiTemplates::TutorialPage, device->tablet),
             UiFakeTemplates::Page(EventsCoreUiTemplates::TutorialPage, device->tablet)},
            nullptr, nullptr, nullptr, nullptr,
            [](const std::string&) {
                return std::pair<std::string, bool>("Win event levels to move along the map and open its gifts.", true);
            },
            Meta(), 1, std::nullopt, 0);
    }
    // The popups take their texts translated: Arabic when the test draws right to left.
    std::string T(const char* english, const char* arabic) const {
        if (!rightToLeft) return english;
        return localization::ArabicFixer::Fix(arabic, false, false);
    }
    // A null component gives false, so a missing button fails the caller's ASSERT_TRUE and is not
    // dereferenced.
    bool Click(engine::Component* component) { return component && driver.Click(component->gameObject()); }

    std::shared_ptr<UiFakeAwardSprites> sprites;
    std::vector<std::string> journal;
    // Read while settings are built, so it must be set before the helpers are called. SetUp does
    // not reset it.
    bool rightToLeft = false;
};

// The second argument of OpenCommonFinish turns the animation on or off for that popup alone.
// Without animation a single driver step is enough to show the popup or to finish closing it; with
// it the test has to Settle.
TEST_F(UiPopups, AnUnanimatedFinishPopupShowsAndHidesAtOnceAndTheNextAnimates) {
    ASSERT_TRUE(controllerUi->OpenCommonFinish(Finish(false), false));
    auto* popup = Window<CommonFinishPopupVc>();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->IsAnimated());
    driver.Step();
    EXPECT_TRUE(popup->IsSubscribed()) << "shown without waiting for an animation";
    EXPECT_TRUE(controllerUi->CloseCommonFinish(true));
    driver.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"open", "closed"}));

    ASSERT_TRUE(controllerUi->OpenCommonFinish(Finish(false), true));
    popup = Window<CommonFinishPopupVc>();
    EXPECT_TRUE(popup->IsAnimated()) << "the switch lasts one popup";
    Settle();
    controllerUi->CloseCommonFinish(true);
    Settle();

    // A failed open leaves the next popup animated too.
    adapter->manager = nullptr;
    EXPECT_FALSE(controllerUi->OpenCommonFinish(Finish(false), false));
    adapter->manager = windows;
    ASSERT_TRUE(controllerUi->OpenCommonFinish(Finish(false), true));
    EXPECT_TRUE(Window<CommonFinishPopupVc>()->IsAnimated());
}

// A screenId given in the settings serves both as window id and as analytics type. Without one the
// window is "events_finish_common" and the type depends on the timer: "g_event_time_over" with it,
// "g_event_win" without. The back key must leave the same trace as the button: "pressed" before
// "closed", and one "ok" action.
TEST_F(UiPopups, TheFinishPopupNamesItsScreenAndItsBackKeyActsAsItsButton) {
    struct Case {
        std::optional<std::string> screenId;
        bool timer;
        const char* screen;
        const char* windowId;
    };
    const Case cases[] = {{std::nullopt, true, "g_event_time_over", "events_finish_common"},
                          {std::nullopt, false, "g_event_win", "events_finish_common"},
                          {std::string("map_finish"), true, "map_finish", "map_finish"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        // Ends the current setup and starts a new one, so each case finds one screen event and an
        // empty journal. The framework's own SetUp pairs with the first TearDown here, and its
        // TearDown with the last SetUp.
        TearDown();
        SetUp();
        ASSERT_TRUE(controllerUi->OpenCommonFinish(Finish(c.timer, c.screenId)));
        Settle();
        auto* popup = Window<CommonFinishPopupVc>();
        EXPECT_EQ(popup->ScreenId(), c.windowId);
        const auto screens = Sent("lo_screen");
        ASSERT_EQ(screens.size(), 1u);
        EXPECT_EQ(screens[0].params["type"], c.screen);
        EXPECT_EQ(screens[0].params["placement"], "g_startscreen");
        EXPECT_EQ(popup->Timer() != nullptr, c.timer);
        driver.Back();
        Settle();
        EXPECT_EQ(journal, (std::vector<std::string>{"open", "pressed", "closed"}));
        const auto actions = Sent("lo_screen_action");
        ASSERT_EQ(actions.size(), 1u);
        EXPECT_EQ(actions[0].params["type"], c.screen);
        EXPECT_EQ(actions[0].params["action"], "ok");
        EXPECT_EQ(windows->GetTop()->ScreenId(), "base_page");
    }
}

// Going down from the top come 32, the title, 24 and the content; then either 24 straight to the
// text, or 20, the timer and 20; then the text and 106 below it. With 28, 120, 40 and a timer of
// 24, the content is at -(32 + 28 + 24) = -84, the timer at -(84 + 120 + 20) = -224, the text at
// -(224 + 24 + 20) = -268, and the height is 268 + 40 + 106 = 414. Without a timer timerTop stays
// 0.
TEST_F(UiPopups, TheFinishScalerLaysOutAgainstHandComputedHeights) {
    auto* object = engine::GameObject::Create("Scaler");
    object->AddComponent<engine::RectTransform>();
    auto* scaler = object->AddComponent<CommonFinishPopupScaler>();
    struct Case {
        float title, content, text;
        bool timer;
        float timerHeight;
        float contentTop, timerTop, textTop, height;
    };
    const Case cases[] = {
        {28, 120, 40, false, 0, -84, 0, -228, 374},
        {28, 120, 40, true, 24, -84, -224, -268, 414},
        {56, 0, 20, true, 30, -112, -132, -182, 308},
    };
    for (const Case& c : cases) {
        const auto layout = scaler->Compute(c.title, c.content, c.text, c.timer, c.timerHeight);
        EXPECT_FLOAT_EQ(layout.contentTop, c.contentTop);
        EXPECT_FLOAT_EQ(layout.timerTop, c.timerTop);
        EXPECT_FLOAT_EQ(layout.textTop, c.textTop);
        EXPECT_FLOAT_EQ(layout.popupHeight, c.height);
    }
    // The other popups' layouts: a short tutorial title is laid out 28 high; the avatar popups.
    auto* tutorial = object->AddComponent<CommonTutorialPopupScaler>();
    // A title of 20 counts as 28, so the viewer starts at -(32 + 28) = -60, while one of 40 is
    // used as it is and gives -72. The height adds the viewer's 100 and 166 more: 60 + 100 + 166 =
    // 326.
    for (const auto& [title, top, height] : {std::tuple{20.0f, -60.0f, 326.0f}, std::tuple{40.0f, -72.0f, 338.0f}}) {
        const auto layout = tutorial->Compute(title, 100);
        EXPECT_FLOAT_EQ(layout.viewerTop, top);
        EXPECT_FLOAT_EQ(layout.popupHeight, height);
    }
    // Both avatar popups get a title of 28 and a text of 40. The promotion ends 106 below its
    // text, 322 + 40 + 106 = 468, and the reward 150 below, 286 + 40 + 150 = 476.
    const auto promotion = object->AddComponent<CommonAvatarPromotionPopupScaler>()->Compute(28, 40);
    EXPECT_FLOAT_EQ(promotion.avatarCentre, -164);
    EXPECT_FLOAT_EQ(promotion.timerTop, -268);
    EXPECT_FLOAT_EQ(promotion.textTop, -322);
    EXPECT_FLOAT_EQ(promotion.popupHeight, 468);
    const auto reward = object->AddComponent<CommonAvatarRewardPopupScaler>()->Compute(28, 40);
    EXPECT_FLOAT_EQ(reward.avatarTop, -102);
    EXPECT_FLOAT_EQ(reward.textTop, -286);
    EXPECT_FLOAT_EQ(reward.popupHeight, 476);
    // The width is the parent's less 32, but at most 327: 300 gives 268, while 500 would give 468
    // and is held at 327. A null parent also gives 327.
    for (const auto& [parentWidth, width] : {std::pair{300.0f, 268.0f}, std::pair{500.0f, 327.0f}}) {
        auto* parent = engine::GameObject::Create("Parent");
        parent->AddComponent<engine::RectTransform>()->SetSizeDelta({parentWidth, 800});
        scaler->ConfigureWidth(engine::RectTransform::Of(parent->transform()));
        EXPECT_FLOAT_EQ(scaler->Width(), width);
    }
    scaler->ConfigureWidth(nullptr);
    EXPECT_FLOAT_EQ(scaler->Width(), 327);

    // The window lays itself out by the same rule, in canvas units.
    ASSERT_TRUE(controllerUi->OpenCommonFinish(Finish(true)));
    Settle();
    auto* popup = Window<CommonFinishPopupVc>();
    const float s = EventsCoreUiTemplates::PhoneScale;
    const auto* text = engine::RectTransform::Of(popup->_text.Text->transform());
    // The fixed lengths are multiplied by the scale, while the title and timer heights are
    // measured on the real labels and need no factor. 120 is the height of the content, and the
    // timer counts as at least 24 high.
    const float expectedTop = -(32 * s + popup->_title.PreferredHeight() + 24 * s + 120 * s + 20 * s + 20 * s +
                                std::max(popup->Timer()->_title.PreferredHeight(), 24 * s));
    EXPECT_NEAR(text->anchoredPosition().y, expectedTop, 0.5f);
}

// The pages lie side by side in one content rect, so page n is in view when its x is -n times the
// width. The action list at the end holds just the three button presses: moving by dots or back
// key reports no action.
TEST_F(UiPopups, APagedPopupStepsThroughItsPagesByButtonDotsAndBackKey) {
    ASSERT_TRUE(controllerUi->OpenCommonTutorial(Tutorial()));
    Settle();
    auto* popup = Window<CommonTutorialPopupVc>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->ScreenId(), "events_tutorial_common");
    EXPECT_EQ(popup->SlidesCount(), 3);
    EXPECT_EQ(popup->_button->_text->text(), "Next");
    EXPECT_EQ(popup->_paginator->ShownInactiveDots(), 2);

    // The dots walk forwards to the last page and then back.
    std::vector<int> visited;
    // The clicks go from page 1 to 2 and 3, then turn back to 2. The list counts pages from one,
    // CurrentSlideIndex from zero.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Click(popup->_paginator->_paginatorButton.Get()));
        Settle();
        visited.push_back(popup->CurrentSlideIndex() + 1);
    }
    EXPECT_EQ(visited, (std::vector<int>{2, 3, 2}));
    EXPECT_EQ(popup->_paginator->ActiveIndex(), 1);

    // The back key steps back, and does nothing on the first page: it never closes the popup.
    driver.Back();
    Settle();
    EXPECT_EQ(popup->CurrentSlideIndex(), 0);
    driver.Back();
    Settle();
    EXPECT_EQ(popup->CurrentSlideIndex(), 0);
    EXPECT_EQ(windows->GetTop(), popup);
    EXPECT_NEAR(popup->_contentRt->anchoredPosition().x, 0, 0.5f);

    // The button continues, then closes on the last page with Done.
    ASSERT_TRUE(Click(popup->_button.Get()));
    Settle();
    EXPECT_NEAR(popup->_contentRt->anchoredPosition().x, -popup->Width(), 0.5f);
    ASSERT_TRUE(Click(popup->_button.Get()));
    Settle();
    EXPECT_EQ(popup->_button->_text->text(), "Got it");
    ASSERT_TRUE(Click(popup->_button.Get()));
    Settle();
    EXPECT_EQ(windows->GetTop()->ScreenId(), "base_page");
    std::vector<std::string> actions;
    for (const auto& sent : Sent("lo_screen_action")) actions.push_back(sent.params["action"]);
    EXPECT_EQ(actions, (std::vector<std::string>{"continue", "continue", "ok"}));
}

// The start index is clamped to the existing pages: with three of them, -3 opens page 0, and both
// 3 and 99 open page 2. The button reads "Done" when the opened page is the last, which a single
// page is from the start.
TEST_F(UiPopups, ARewardPopupClampsItsStartAndDropsTheDotsForOnePage) {
    struct Case {
        int pages, start, expected;
        bool dots;
        const char* button;
    };
    for (const Case c : {Case{1, 0, 0, false, "Done"}, Case{3, -3, 0, true, "Next"}, Case{3, 3, 2, true, "Done"},
                         Case{3, 99, 2, true, "Done"}}) {
        SCOPED_TRACE(std::to_string(c.pages) + " pages from " + std::to_string(c.start));
        TearDown();
        SetUp();
        ASSERT_TRUE(controllerUi->OpenCommonReward(Reward(c.pages, c.start)));
        Settle();
        auto* popup = Window<CommonRewardPopupVc>();
        EXPECT_EQ(popup->CurrentSlideIndex(), c.expected);
        EXPECT_EQ(popup->_paginator->_dotsRoot->activeSelf(), c.dots);
        EXPECT_EQ(popup->_button->_text->text(), c.button);
        const float s = EventsCoreUiTemplates::PhoneScale;
        const auto* viewer = popup->_scaler->_viewer.Get();
        // The row of dots costs 36 units: the viewer's bottom inset is 134 with it and 98 without,
        // and the popup height below differs by the same 36. The 300 in that height is the title
        // and content passed in, 100 + 200, which are not scaled again.
        EXPECT_NEAR(viewer->offsetMin().y, (c.dots ? 134 : 98) * s, 0.5f);
        const auto layout = popup->_scaler->Compute(100, 200, c.pages);
        EXPECT_FLOAT_EQ(layout.popupHeight, (c.dots ? 198 : 162) * s + 300);
    }
}

TEST_F(UiPopups, AnAwardPageShowsTheImageTheNoWifiMarkOrNothingOnceDestroyed) {
    ASSERT_TRUE(controllerUi->OpenCommonReward(Reward(3)));
    Settle();
    auto* popup = Window<CommonRewardPopupVc>();
    auto* page = dynamic_cast<CommonRewardSliderPageAward*>(popup->_slider->Pages[0].Get());
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(sprites->pending.size(), 1u);
    EXPECT_TRUE(page->_spinner->enabled()) << "loading";
    EXPECT_EQ(page->_awardImage->sprite(), page->_spinnerSprite);
    auto* counted = dynamic_cast<CommonRewardSliderPageCounted*>(popup->_slider->Pages[1].Get());
    ASSERT_NE(counted, nullptr);
    EXPECT_EQ(counted->_counterText->text(), "x3");
    EXPECT_GE(counted->_counterRoot->sizeDelta().x, counted->_minWidth);

    // The failure is delivered by hand: it stops the spinner and puts the mark in place of the
    // spinner sprite.
    sprites->pending[0].failed();
    EXPECT_FALSE(page->_spinner->enabled());
    EXPECT_EQ(page->_awardImage->sprite(), page->_noWifiSprite);

    // Closed before a second request answers: the late image is given back, nothing breaks.
    controllerUi->CloseCommonReward(true);
    Settle();
    ASSERT_TRUE(controllerUi->OpenCommonReward(Reward(1)));
    Settle();
    ASSERT_EQ(sprites->pending.size(), 2u);
    controllerUi->CloseCommonReward(true);
    Settle();
    // Entry 1 belongs to the second popup, which closed before its answer. The late image must go
    // back through ReleaseSprite once, and the late failure must do nothing. Entry 0 ended in
    // failure, so it adds nothing to the count.
    sprites->pending[1].ok(EventsCoreSprites::Gift());
    sprites->pending[1].failed();
    EXPECT_EQ(sprites->released, 1);
}

// Being covered is not a close: "closed" may be written only when the popup is really hidden,
// which here happens after the alert has gone and CloseCommonFinish has run.
TEST_F(UiPopups, ACoveredPopupWaitsForItsRealHideAndADragBackToItsStartKeepsThePage) {
    ASSERT_TRUE(controllerUi->OpenCommonFinish(Finish(false)));
    Settle();
    // Another popup over it covers it without closing it.
    ASSERT_TRUE(controllerUi->ShowAlertPopup(EventsAlertPopupType::NoInternet, nullptr, nullptr, std::nullopt, Meta(),
                                             0, std::nullopt, false, 0, true));
    Settle();
    EXPECT_FALSE(Window<CommonFinishPopupVc>()->IsRealHide());
    EXPECT_EQ(journal, std::vector<std::string>{"open"});
    driver.Back();
    Settle();
    ASSERT_TRUE(controllerUi->CloseCommonFinish(true));
    Settle();
    EXPECT_EQ(journal, (std::vector<std::string>{"open", "closed"}));

    // A drag that ends where it started during a page scroll returns to the page, announcing it again.
    journal.clear();
    auto paged = Tutorial();
    paged.OnPageChanged = [this](int index) { journal.push_back("page " + std::to_string(index)); };
    ASSERT_TRUE(controllerUi->OpenCommonTutorial(std::move(paged)));
    Settle();
    auto* popup = Window<CommonTutorialPopupVc>();
    ASSERT_TRUE(Click(popup->_button.Get()));
    // Three frames leave the scroll under way; after a Settle the drag would have nothing to
    // interrupt.
    driver.Step(3);
    ASSERT_TRUE(popup->IsScrolling());
    // The drag stops the scroll, and letting go without moving settles on page 1, the scroll's
    // target. The journal therefore holds "page 0" from opening, "page 1" from the button and
    // "page 1" again from the drag.
    popup->OnDragStarted();
    EXPECT_FALSE(popup->IsScrolling());
    popup->OnDragEnded();
    Settle();
    EXPECT_EQ(popup->CurrentSlideIndex(), 1);
    EXPECT_NEAR(popup->_contentRt->anchoredPosition().x, -popup->Width(), 0.5f);
    EXPECT_EQ(journal, (std::vector<std::string>{"page 0", "page 1", "page 1"}));
}

// What of a popup leaves the screen, and which shown texts do not fit their boxes.
std::vector<std::string> Problems(engine::GameObject* root, const engine::RectTransform* panel, float screenW,
                                  float screenH) {
    std::vector<std::string> problems;
    const auto corners = panel->GetWorldCorners();
    // Corners 0 and 2 are opposite, so min and max give the bounds whichever of the two is the
    // lower one. The half unit of slack below absorbs rounding.
    const float minX = std::min(corners[0].x, corners[2].x), maxX = std::max(corners[0].x, corners[2].x);
    const float minY = std::min(corners[0].y, corners[2].y), maxY = std::max(corners[0].y, corners[2].y);
    if (minX < -0.5f || minY < -0.5f || maxX > screenW + 0.5f || maxY > screenH + 0.5f)
        problems.push_back("the panel leaves the screen");
    for (engine::Label* label : root->GetComponentsInChildren<engine::Label>()) {
        if (!label->gameObject()->activeInHierarchy() || label->text().empty()) continue;
        const auto* rect = engine::RectTransform::Of(label->transform());
        // The pages beside the current one wait outside the viewer, which masks them.
        const auto outer = rect->GetWorldCorners();
        // Only labels wholly to the left or right of the panel are passed over; one that sticks
        // out partly goes on to the checks below.
        if (std::max(outer[0].x, outer[2].x) <= minX + 0.5f || std::min(outer[0].x, outer[2].x) >= maxX - 0.5f)
            continue;
        const engine::Rect box = rect->rect();
        // Asks how tall the text becomes when wrapped to the width of its box. Width is compared
        // only for labels without wrapping, since the others break into more lines and show up in
        // the height instead.
        const engine::Vector2 wanted = label->GetPreferredValues(box.width, 0);
        if (wanted.y > box.height + 1 || (!label->enableWordWrapping() && wanted.x > box.width + 1))
            problems.push_back("\"" + label->text() + "\" does not fit");
        const auto lc = rect->GetWorldCorners();
        if (std::min(lc[0].x, lc[2].x) < minX - 0.5f || std::max(lc[0].x, lc[2].x) > maxX + 0.5f ||
            std::min(lc[0].y, lc[2].y) < minY - 0.5f || std::max(lc[0].y, lc[2].y) > maxY + 0.5f)
            problems.push_back("\"" + label->text() + "\" leaves the panel");
    }
    return problems;
}

// Each kind runs seven times: three sizes in two themes, plus the one right-to-left pass. The two
// passes at 720 wide save nothing, which leaves five pictures a kind, or 50 for the ten kinds. A
// failed ASSERT leaves the whole test, so later combinations are not drawn then.
TEST_F(UiPopups, DrawsTheAlertsLoadingScreenAndCommonPopupsWhole) {
    // The order carries meaning. The first three values are cast to EventsAlertPopupType, names is
    // indexed by the value, the distance from RewardAward is the reward popup's start page, and
    // RewardPlain ends the loop. A kind may be added or moved only together with these uses.
    enum class Kind {
        SomethingWrong,
        NoInternet,
        NoDiskSpace,
        Loading,
        Finish,
        FinishTimer,
        Tutorial,
        RewardAward,
        RewardCounter,
        RewardPlain
    };
    const char* names[] = {"alert-smth-wrong", "alert-no-internet", "alert-storage-full", "loading-screen",
                           "finish",           "finish-timer",      "tutorial",           "reward-award",
                           "reward-counter",   "reward-plain"};
    struct Size {
        int width, height;
        bool tablet;
    };
    const Size sizes[] = {{1080, 1920, false}, {1536, 2048, true}, {720, 1280, false}};
    for (int k = 0; k <= static_cast<int>(Kind::RewardPlain); ++k)
        for (const Size size : sizes)
            for (const int theme : {0, 1})
                for (const bool arabic : {false, true}) {
                    const Kind kind = static_cast<Kind>(k);
                    // One right-to-left set: the phone in light.
                    if (arabic && (size.width != 1080 || theme != 0)) continue;
                    const std::string file = std::string("events-") + names[k] + "-" + std::to_string(size.width) +
                                             "x" + std::to_string(size.height) + (theme == 0 ? "-light" : "-dark") +
                                             (arabic ? "-rtl" : "") + ".png";
                    SCOPED_TRACE(file);
                    // The fresh setup comes first and the size, device, theme and language after
                    // it, all before a popup is built, because the helpers read device->tablet and
                    // rightToLeft while they make the settings.
                    TearDown();
                    SetUp();
                    engine::Screen::SetResolution(size.width, size.height);
                    device->tablet = size.tablet;
                    themeManager->SetTheme(theme);
                    rightToLeft = arabic;
                    if (arabic) {
                        listener->arabic = true;
                        localization->SetLanguage("ar");
                    }
                    // Lives for one pass: it is created after the new setup and destroyed at the
                    // end of the loop body, before the next TearDown.
                    engine::HeadlessBackend backend;
                    driver.Step();
                    engine::GameObject* root = nullptr;
                    const engine::RectTransform* panel = nullptr;
                    switch (kind) {
                        case Kind::SomethingWrong:
                        case Kind::NoInternet:
                        case Kind::NoDiskSpace: {
                            const auto type = static_cast<EventsAlertPopupType>(k);
                            ASSERT_TRUE(controllerUi->ShowAlertPopup(type, nullptr, nullptr, std::nullopt, Meta(), 0,
                                                                     std::nullopt, false, 0, true));
                            Settle();
                            auto* view = windows->GetView<uielements::ZellPopupView>();
                            root = view->gameObject();
                            panel = view->ParentRect.Get();
                            break;
                        }
                        case Kind::Loading: {
                            ASSERT_TRUE(controllerUi->ShowLoadingScreen(nullptr, Meta()));
                            Settle();
                            root = Window<uielements::LoadingScreen>()->gameObject();
                            // No inner panel is used for the loading screen, so its whole rect is
                            // measured against the screen.
                            panel = engine::RectTransform::Of(root->transform());
                            break;
                        }
                        case Kind::Finish:
                        case Kind::FinishTimer: {
                            ASSERT_TRUE(controllerUi->OpenCommonFinish(Finish(kind == Kind::FinishTimer)));
                            Settle();
                            auto* popup = Window<CommonFinishPopupVc>();
                            root = popup->gameObject();
                            panel = popup->_scaler->_popup.Get();
                            break;
                        }
                        case Kind::Tutorial: {
                            ASSERT_TRUE(controllerUi->OpenCommonTutorial(Tutorial()));
                            Settle();
                            auto* popup = Window<CommonTutorialPopupVc>();
                            root = popup->gameObject();
                            panel = popup->_scaler->_popup.Get();
                            break;
                        }
                        default: {
                            const int start = k - static_cast<int>(Kind::RewardAward);
                            ASSERT_TRUE(controllerUi->OpenCommonReward(Reward(3, start)));
                            Settle();
                            // An award's thumbnail comes in its own colours.
                            const auto thumbnail = engine::SpriteFactory::Circle(96, {0.95f, 0.75f, 0.1f, 1});
                            // Answered once the popup has settled and before it is measured and
                            // drawn, so the picture can show the award and not the spinner.
                            for (auto& pending : sprites->pending) pending.ok(thumbnail);
                            auto* popup = Window<CommonRewardPopupVc>();
                            root = popup->gameObject();
                            panel = popup->_scaler->_popup.Get();
                            break;
                        }
                    }
                    ASSERT_NE(root, nullptr);
                    ASSERT_NE(panel, nullptr);
                    EXPECT_EQ(Problems(root, panel, static_cast<float>(size.width), static_cast<float>(size.height)),
                              std::vector<std::string>{});
                    if (size.width == 720) continue;  // checked only
                    backend.EnableOffscreenRendering();
                    backend.Step();
                    const auto path = std::filesystem::path(DUEL_TEST_OUTPUT_DIR) / file;
                    // A picture from an earlier run is deleted first, so that a failed save cannot
                    // leave it behind looking like a new one.
                    std::filesystem::remove(path);
                    const auto saved = backend.SaveScreenshot(path);
                    ASSERT_TRUE(saved) << saved.error().message;
                }
}

}  // namespace
}  // namespace events_core
