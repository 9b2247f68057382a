// The result-screen widgets of the served event: the progress widget's still view and its
// animation after a won level, the promo widget's sizing, the countdown, the clicks, and what the
// framework hands a result screen.
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/render/DrawTarget.hpp"
#include "engine/render/RenderSystem.hpp"
#include "modules/dailychallenge/Controller/DailyChallengeContext.hpp"
#include "modules/dailychallenge/UI/DailyChallengeGameResultScreen.hpp"
#include "modules/dailychallenge/UI/DailyChallengeTemplates.hpp"
#include "modules/event_preparation/tests/PreparationWindowsFixture.hpp"
#include "modules/event_preparation/ui/EventPreparationWidgets.hpp"
#include "modules/events_core/Core/_SubControllers/PublicApi/EventsPublicApiCore.hpp"

namespace event_preparation::testing {
namespace {

// The preparation type as the framework's public API walks it.
class WidgetsApiHost final : public events_core::IEventsPublicApiHost {
public:
    // Set by the test right after the host is made and before the API is asked for anything,
    // because Subs hands out this pointer as it is.
    std::shared_ptr<events_core::IEventTypeController> type;
    bool IsEnabled() const override { return true; }
    std::vector<std::shared_ptr<events_core::IEventTypeController>> Subs() const override { return {type}; }
};

// Says phone or tablet as the case wants, for the layout units of the widgets.
class WidgetsDeviceType final : public core::IDeviceTypeDetector {
public:
    // The answer is fixed for the life of the object, so a case that needs the other layout
    // installs a new detector. The argument of GetDeviceType is ignored, which keeps the layout
    // independent of what the headless screen reports.
    explicit WidgetsDeviceType(bool tablet) : tablet_(tablet) {}
    core::TypeOfMobileDevice GetDeviceType(float) override {
        return tablet_ ? core::TypeOfMobileDevice::Tablet : core::TypeOfMobileDevice::Phone;
    }

private:
    bool tablet_;
};

// Cards are built the way a result page would build them, but each test drives Show, Subscribe and
// LaunchAnimation itself. That makes it possible to look at a widget between these calls, where
// most of the state changes under test happen.
class PreparationWidgets : public PreparationWindowsTest {
protected:
    // Three reward groups of two levels: [0, 1], [2, 3], [4, 5].
    PreparationEvent* Grouped() {
        PrepResourcesOptions options;
        // The items the segment below shows.
        for (const char* id : {"item2", "item4", "item6"}) options.items.emplace_back(id);
        // Null when nothing was served or the event did not appear. The tests assert on the
        // result, because everything after it dereferences the event.
        PreparationEvent* ev = Ready(options);
        if (!ev) return nullptr;
        // The boundaries 2 and 4 cut the six levels, and the end of the segment closes the third
        // group. Level 3 is therefore the second level of the middle group, which the widget shows
        // as 1 of 2.
        GiveBalance(*ev, MakeSegment(6, {2, 4}));
        return ev;
    }
    // Ready returns a raw pointer, while a widget takes its event as a shared_ptr wrapped in
    // std::any. This finds the owning pointer in the controller's list. An unknown id gives a null
    // pointer, which a widget treats as having no event.
    std::shared_ptr<PreparationEvent> Shared(std::uint32_t id) const {
        for (const auto& ev : controller->Events())
            if (ev->EventId() == id) return ev;
        return nullptr;
    }
    // A card under a list as wide as a phone's result page.
    template <class T>
    T* Make(std::string_view name, PreparationEvent& ev) {
        // The list is made once per test, on the first call, and shared by the cards made later.
        // Anchors meeting in the centre make the size delta its real size, 1080 by 1800, whatever
        // resolution the canvas has.
        if (!list_) {
            list_ = engine::GameObject::Create("List", windows->gameObject());
            auto* rect = list_->AddComponent<engine::RectTransform>();
            rect->SetAnchorMin({0.5f, 0.5f});
            rect->SetAnchorMax({0.5f, 0.5f});
            rect->SetSizeDelta({1080, 1800});
        }
        auto* object = engine::Resources::Instantiate(name, list_);
        // A template without a T component gives null here and is not initialized, so callers
        // assert on the result before using it.
        auto* widget = object ? object->GetComponent<T>() : nullptr;
        // Initialize is the only step done here. Subscribe, Show and LaunchAnimation stay with the
        // test, since their order and number are part of what is checked.
        if (widget) widget->Initialize(std::any(Shared(ev.EventId())));
        return widget;
    }
    // Measures the bar as it is laid out at this moment, not the progress value behind it, so it
    // also sees the positions in the middle of an animation. One level of a group of two gives
    // 0.5. The bar needs a real width, which the fixed size of the list provides.
    static float Filled(EventPreparationWidget& widget) {
        auto* progress = widget._progress.Get();
        return progress->_progress->rect().width / progress->_progressBar->rect().width;
    }
    static float Alpha(engine::Image* image) { return image->color().a; }

    // Not owned by the test. It starts as null for each test, since gtest builds a new fixture
    // object every time.
    engine::GameObject* list_ = nullptr;
};

TEST_F(PreparationWidgets, TheProgressWidgetAnimatesTheWonLevelAndClosesItsGroupWithTheGiftFlight) {
    struct Case {
        const char* name;
        std::int32_t levelAfterWin;  // the current level once the match was won
        bool eventWon;
        float fromFill, toFill;  // the bar before and after the level
        bool closesGroup, completes;
        int nextTarget;
    };
    // The levels are the ones reached after the win. Level 3 means level 2 was won, so the bar of
    // [2, 3] goes from 0/2 to 1/2. Level 4 means level 3 was won: 1/2 fills up and the bar of [4,
    // 5] starts at 0/2. In the last row the level stays at 5 and the won flag supplies the second
    // step. This row has to remain last, because the check after the loop relies on the completed
    // state it saves.
    const Case cases[] = {
        {"middle of a group", 3, false, 0.0f, 0.5f, false, false, 0},
        {"closes a group", 4, false, 0.5f, 0.0f, true, false, 2},
        {"closes the last group", 5, true, 0.5f, 1.0f, true, true, 0},
    };
    PreparationEvent* ev = Grouped();
    ASSERT_NE(ev, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One event serves all the cases and its flags outlive the widgets, so each case sets them
        // again. Without this, the badge flag left by "closes a group" would satisfy the same
        // check in the next case even if Show had not set it.
        ev->SetCurrentLevel(c.levelAfterWin, 0);
        ev->EventData().SetIsWin(c.eventWon);
        ev->EventData().SetNeedWidgetAnimation(true);
        ev->EventData().SetNeedBadgeOnWidget(false);
        ev->EventData().SetIsWidgetCompleted(false);
        auto* widget = Make<EventPreparationWidget>(EventPreparationTemplates::Widget, *ev);
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->GetWidgetStateOnShow());
        // Asked before Show, because Show uses up the event's request for an animation, as the
        // check after it confirms.
        EXPECT_TRUE(widget->HasAnimation());
        EXPECT_TRUE(widget->IsNeedFocusForAnimation());
        widget->Show();
        EXPECT_FALSE(ev->EventData().NeedWidgetAnimation()) << "one animation per won level";
        EXPECT_TRUE(ev->EventData().IsWidgetShown());
        EXPECT_EQ(widget->IsNewAwards(), c.closesGroup);
        EXPECT_EQ(ev->EventData().NeedBadgeOnWidget(), c.closesGroup) << "kept for the next shows";
        driver.Step(2);
        // The badge is still hidden here even when a group was closed. Show only stores the flag,
        // and the badge itself appears when the gift lands during the animation.
        EXPECT_FALSE(widget->_badge->activeSelf());
        int completed = 0;
        widget->LaunchAnimation([&] { ++completed; });
        // No frame has run since the launch, so this sees the bar at its starting point, before
        // the level just won is added.
        EXPECT_NEAR(Filled(*widget), c.fromFill, 0.02f);
        // Checked before any time passes: the completed state is stored at the launch, so it does
        // not depend on the animation being watched to its end.
        EXPECT_EQ(ev->EventData().IsWidgetCompleted(), c.completes) << "saved as the last animation starts";

        // Half a second covers the filling of the bar. A level in the middle of a group is
        // finished at this point, while a closing level still has the gift flight ahead and must
        // not have called back yet.
        driver.StepSeconds(0.5f);
        if (!c.closesGroup) {
            EXPECT_NEAR(Filled(*widget), c.toFill, 0.02f);
            EXPECT_EQ(completed, 1) << "a level in the middle of a group moves nothing else";
            EXPECT_EQ(widget->_progress->_text->text(), "1/2");
        } else {
            EXPECT_NEAR(Filled(*widget), 1.0f, 0.02f) << "the bar fills its group first";
            EXPECT_EQ(completed, 0);
            EXPECT_NEAR(Alpha(widget->_giftBox.Get()), 0.0f, 1e-3f) << "the gift left to fly";
            driver.StepSeconds(0.4f);  // 0.9 s
            EXPECT_FALSE(widget->_badge->activeSelf());
            // The two steps bracket the moment the badge appears: at 0.9 s it must be hidden and
            // at 0.98 s visible. A change of the flight's timing has to move both steps.
            driver.StepSeconds(0.08f);  // past 0.95 s
            EXPECT_TRUE(widget->_badge->activeSelf());
            // 0.98 s plus 0.7 s gives 1.68 s. Both kinds of closing level have to be done by then,
            // the last group with its completed look and any other with an empty bar for the next
            // group.
            driver.StepSeconds(0.7f);  // about 1.65 s: past the completed look's 1.55 s
            if (c.completes) {
                EXPECT_TRUE(widget->_completed->gameObject()->activeSelf());
                EXPECT_TRUE(widget->_checkbox->gameObject()->activeSelf());
                EXPECT_FALSE(widget->_progress->gameObject()->activeSelf());
                EXPECT_FALSE(widget->_giftBox->gameObject()->activeSelf());
            } else {
                EXPECT_EQ(widget->_progress->Target(), c.nextTarget) << "the bar starts over for the next group";
                EXPECT_NEAR(Filled(*widget), 0.0f, 0.02f);
                EXPECT_EQ(widget->_progress->_text->text(), "0/2");
            }
            // Counted rather than stored as a flag, so a second call of the callback would fail as
            // well.
            EXPECT_EQ(completed, 1);
            EXPECT_NEAR(Alpha(widget->_giftBox.Get()), 1.0f, 1e-3f);
            // The button and the gift box have to be back at their resting values, since the card
            // stays on the page after its animation.
            EXPECT_EQ(widget->_actionButtonRectTransform->localScale().x, 1.0f);
            EXPECT_TRUE(widget->_giftBoxAnimationTarget->gameObject()->GetComponentsInChildren<engine::Image>().size() <
                        3)
                << "the flying copy is gone";
        }
        // The card is removed and a frame is run before the next case puts its own card into the
        // same list.
        engine::Destroy(widget->gameObject());
        driver.Step();
    }
    // The completed look was saved: the next result screen has no widget of this event.
    auto feature = controller->GetFeature<events_core::IEventTypeFeatureWinScreenWidgets>();
    // Mode 0 is the one that offers the progress widget in the framework test below, so the empty
    // list comes from the saved completed state and not from the choice of mode.
    ASSERT_NE(feature, nullptr);
    EXPECT_TRUE(feature->GetWidgets(0).empty());
}

TEST_F(PreparationWidgets, AStillWidgetShowsWhereTheEventStandsAndCallsBackAtOnce) {
    struct Case {
        const char* name;
        std::int32_t level;
        bool won;
        int progress, target;
    };
    // Progress is counted from the start of the group: level 3 in [2, 3] gives 3 - 2 = 1. A won
    // event stays at level 5, which alone would give 5 - 4 = 1, and the win adds the missing step
    // for 2 of 2.
    const Case cases[] = {
        {"start of the second group", 2, false, 0, 2},
        {"inside the second group", 3, false, 1, 2},
        {"a won event: the full bar of its group", 5, true, 2, 2},
    };
    PreparationEvent* ev = Grouped();
    ASSERT_NE(ev, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ev->SetCurrentLevel(c.level, 0);
        ev->EventData().SetIsWin(c.won);
        // With the flag off the widget goes straight to its final values, so Show alone has to
        // place the bar correctly.
        ev->EventData().SetNeedWidgetAnimation(false);
        auto* widget = Make<EventPreparationWidget>(EventPreparationTemplates::Widget, *ev);
        ASSERT_NE(widget, nullptr);
        EXPECT_FALSE(widget->HasAnimation());
        widget->Show();
        driver.Step(2);
        EXPECT_EQ(widget->ItemProgress(), c.progress);
        EXPECT_EQ(widget->ItemTarget(), c.target);
        EXPECT_NEAR(Filled(*widget), static_cast<float>(c.progress) / static_cast<float>(c.target), 0.02f);
        EXPECT_FALSE(widget->IsCompleted()) << "the completed look needs its animation first";
        int called = 0;
        widget->LaunchAnimation([&] { ++called; });
        // No frame is run between the launch and this check. A caller waiting for the callback
        // must get it inside the call, or a widget with nothing to play would hold up the result
        // screen.
        EXPECT_EQ(called, 1);
        engine::Destroy(widget->gameObject());
        driver.Step();
    }
}

TEST_F(PreparationWidgets, AWidgetWithoutItsEventDoesNothing) {
    PreparationEvent* ev = Grouped();
    ASSERT_NE(ev, nullptr);
    // Three ways of having no event: an empty any, a value of another type, and the right type
    // holding a null pointer. The last one passes the type check, so it needs a null check of its
    // own.
    for (const std::any& data : {std::any(), std::any(42), std::any(std::shared_ptr<PreparationEvent>())}) {
        // Instantiated directly, because Make would always pass the data of a real event.
        auto* object = engine::Resources::Instantiate(EventPreparationTemplates::Widget, windows->gameObject());
        auto* widget = object->GetComponent<EventPreparationWidget>();
        widget->Initialize(data);
        EXPECT_FALSE(widget->GetWidgetStateOnShow());
        // The usual calls of a result page are made in spite of the false state above. They have
        // to do nothing, apart from LaunchAnimation, which still calls back so that its caller can
        // go on.
        widget->Subscribe();
        widget->Show();
        int called = 0;
        widget->LaunchAnimation([&] { ++called; });
        EXPECT_EQ(called, 1);
        EXPECT_TRUE(analytics.capture->Named("lo_widget").empty());
        engine::Destroy(object);
    }
}

TEST_F(PreparationWidgets, TheProgressTextIsTheEventsMaskFilledWithThePointsOnly) {
    PreparationEvent* ev = Grouped();
    ASSERT_NE(ev, nullptr);
    struct Case {
        const char* mask;
        const char* shown;
    };
    // Downloaded text: only {0} and {1} are filled, anything else stays as it is.
    const Case cases[] = {
        {"{0} of {1}", "1 of 2"},
        {"{1}:{0} {3} %s %n {0:00}", "2:1 {3} %s %n {0:00}"},
        {"", "1/2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        ev->SetCurrentLevel(3, 0);
        auto* widget = Make<EventPreparationWidget>(EventPreparationTemplates::Widget, *ev);
        ASSERT_NE(widget, nullptr);
        // The event's own texts lack the key: the app's texts answer it.
        languages->texts["en"]["um_holiday_widget_description"] = c.mask;
        // The texts were changed after the fixture had initialized its controller, so a new one is
        // built to take them in. The fixture's member holds it and TearDown releases it.
        localization = std::make_unique<localization::LocalizationController>(languages);
        localization->Initialize();
        EXPECT_EQ(widget->GetProgressText(1, 2), c.shown);
        engine::Destroy(widget->gameObject());
    }
}

TEST_F(PreparationWidgets, TheCountdownStopsAndHidesAtTheFinishTime) {
    PreparationEvent* ev = Grouped();
    ASSERT_NE(ev, nullptr);
    const std::uint32_t finish = ev->EventData().FinishTime();
    // The subtraction on the next line needs a finish time that is still ahead of the clock.
    ASSERT_GT(finish, NowSec());
    // Leaves five seconds on the countdown, enough for the few frames of the loop below to run
    // while it is still going.
    Step(std::chrono::seconds(finish - NowSec() - 5));
    for (const bool promo : {false, true}) {
        SCOPED_TRACE(promo ? "promo" : "progress");
        EventPreparationWidgetBase* widget =
            promo ? static_cast<EventPreparationWidgetBase*>(
                        Make<EventPreparationPromoWidget>(EventPreparationTemplates::PromoWidget, *ev))
                  : Make<EventPreparationWidget>(EventPreparationTemplates::Widget, *ev);
        ASSERT_NE(widget, nullptr);
        widget->Show();
        driver.Step();
        EXPECT_TRUE(widget->_timer->IsRunning());
        EXPECT_TRUE(widget->_timer->gameObject()->activeSelf());
        widget->Hide();
        EXPECT_FALSE(widget->_timer->gameObject()->activeSelf()) << "hiding the widget stops its countdown";
        // Hide must not be final: a widget shown again before the finish time starts its countdown
        // anew.
        widget->Show();
        driver.Step();
        EXPECT_TRUE(widget->_timer->IsRunning());
        EXPECT_TRUE(widget->_timer->gameObject()->activeSelf());
        engine::Destroy(widget->gameObject());
        driver.Step();
    }
    auto* widget = Make<EventPreparationWidget>(EventPreparationTemplates::Widget, *ev);
    auto* promo = Make<EventPreparationPromoWidget>(EventPreparationTemplates::PromoWidget, *ev);
    widget->Show();
    promo->Show();
    // Six seconds pass the five that were left. Both the frames of the driver and the clock of the
    // served event are moved on, as the widgets run on the first and the finish time is compared
    // with the second.
    driver.StepSeconds(6.0f);
    Step(std::chrono::seconds(6));
    for (EventPreparationWidgetBase* shown :
         {static_cast<EventPreparationWidgetBase*>(widget), static_cast<EventPreparationWidgetBase*>(promo)}) {
        EXPECT_FALSE(shown->_timer->IsRunning());
        EXPECT_FALSE(shown->_timer->gameObject()->activeSelf()) << "no countdown standing at zero";
    }
    // Shown after the finish: no countdown at all.
    engine::Destroy(widget->gameObject());
    driver.Step();
    widget = Make<EventPreparationWidget>(EventPreparationTemplates::Widget, *ev);
    widget->Show();
    driver.Step();
    EXPECT_FALSE(widget->_timer->IsRunning());
    EXPECT_FALSE(widget->_timer->gameObject()->activeSelf());
}

TEST_F(PreparationWidgets, ThePromoWidgetFitsItsDescriptionAndKeepsItsButtonWithinItsLimits) {
    struct Case {
        const char* name;
        std::string description, button;
        bool tallerThanMinimum;
    };
    // The first row stays under the minimum height and so gets exactly that height. The second has
    // 400 characters without a break and then several words, which needs more room, and a longer
    // button text that has to stay below the maximum width.
    const Case cases[] = {
        {"short texts", "Decorate!", "Go", false},
        {"long texts", std::string(400, 'w') + " words words words words words words words words words",
         "Play the holiday levels now", true},
    };
    PreparationEvent* ev = Grouped();
    ASSERT_NE(ev, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the card is made. The sizes are read straight after Make without running a
        // frame, so the texts must be there when Initialize lays the widget out.
        host->texts->texts = {{"um_holiday_promo_widget_text", c.description}, {"um_holiday_play", c.button}};
        auto* promo = Make<EventPreparationPromoWidget>(EventPreparationTemplates::PromoWidget, *ev);
        ASSERT_NE(promo, nullptr);
        const float height = promo->_rectTransform->rect().height;
        const float width = promo->_buttonRectTransform->rect().width;
        EXPECT_GE(width, promo->_minButtonWidth - 0.5f);
        EXPECT_LE(width, promo->_maxButtonWidth + 0.5f);
        if (c.tallerThanMinimum) {
            EXPECT_GT(height, promo->_minWidgetHeight);
        } else {
            EXPECT_NEAR(height, promo->_minWidgetHeight, 0.5f);
        }
        // The preferred and the minimum height both equal the measured one, so a layout group can
        // neither squeeze the card nor choose another height for it. The content has to follow, or
        // it would end short of the card.
        EXPECT_NEAR(promo->_layoutElement->preferredHeight(), height, 0.5f);
        EXPECT_NEAR(promo->_layoutElement->minHeight(), height, 0.5f);
        EXPECT_NEAR(promo->_contentRectTransform->rect().height, height, 0.5f);
        // The description ends its gap left of the button.
        const auto description = promo->_descriptionTextRectTransform->GetWorldCorners();
        const auto button = promo->_buttonRectTransform->GetWorldCorners();
        // Corner 0 is the bottom left and corner 2 the top right, so this is the left edge of the
        // button minus the right edge of the description. It must hold for both button widths,
        // which means that the description gives way when the button grows.
        EXPECT_NEAR(button[0].x - description[2].x, promo->_distanceBetweenTextAndButton, 1.0f);
        EXPECT_FALSE(promo->HasAnimation());
        EXPECT_FALSE(promo->IsNeedFocusForAnimation());
        engine::Destroy(promo->gameObject());
        driver.Step();
    }
}

TEST_F(PreparationWidgets, ClicksOpenTheEventScreenForAReturnToTheResultPage) {
    struct Case {
        bool promo;
        const char* action;
        const char* type;  // the extra "type" of the action event, empty for none
    };
    PreparationEvent* ev = Grouped();
    ASSERT_NE(ev, nullptr);
    ev->SetCurrentLevel(2, 0);
    for (const Case c : {Case{false, "to_event", ""}, Case{true, "play", "g_event_winscreen"}}) {
        SCOPED_TRACE(c.action);
        // The recorded openings build up over the cases, and the count of one below is meant for
        // this case alone.
        screens.clear();
        // Set by hand in place of a closed group, so that the progress widget has a badge to show
        // and the click has one to hide.
        ev->EventData().SetNeedBadgeOnWidget(true);
        EventPreparationWidgetBase* widget =
            c.promo ? static_cast<EventPreparationWidgetBase*>(
                          Make<EventPreparationPromoWidget>(EventPreparationTemplates::PromoWidget, *ev))
                    : Make<EventPreparationWidget>(EventPreparationTemplates::Widget, *ev);
        ASSERT_NE(widget, nullptr);
        // The analytics capture also keeps the events of the earlier case, so the check compares
        // with the count before Show instead of with one.
        const auto shownBefore = analytics.capture->Named("lo_widget").size();
        // Subscribing twice is deliberate. If each call added a handler, the single click below
        // would open two screens.
        widget->Subscribe();
        widget->Subscribe();
        widget->Show();
        ASSERT_EQ(analytics.capture->Named("lo_widget").size(), shownBefore + 1);
        const auto shown = analytics.capture->Named("lo_widget").back();
        // Level 2, set at the top of the test, is reported as it is and not as progress within its
        // group, which would be 0. The fallback -1 makes a missing parameter fail.
        EXPECT_EQ(shown.params.value("progress", -1), 2);
        EXPECT_EQ(shown.params.value("state", std::string()), "Active");
        driver.Step(2);
        auto* progress = dynamic_cast<EventPreparationWidget*>(widget);
        if (progress) { EXPECT_TRUE(progress->_badge->activeSelf()) << "the badge stays until clicked"; }
        ASSERT_TRUE(driver.Click(widget->_actionButton->gameObject()));
        driver.Step();
        const auto actions = analytics.capture->Named("lo_widget_action");
        ASSERT_FALSE(actions.empty());
        EXPECT_EQ(actions.back().params.value("action", std::string()), c.action);
        // A missing parameter reads as an empty string, which is how the progress widget's case
        // expects to have no type.
        EXPECT_EQ(actions.back().params.value("type", std::string()), c.type);
        ASSERT_EQ(screens.size(), 1u) << "one click, one opening, however often subscribed";
        EXPECT_EQ(screens[0].Placement, std::optional<std::string>("widget"));
        EXPECT_TRUE(screens[0].ReturnToWinScreen);
        if (progress) {
            EXPECT_FALSE(progress->_badge->activeSelf());
            EXPECT_TRUE(ev->EventData().NeedBadgeOnWidget()) << "the click only hides the badge";
        }
        widget->Unsubscribe();
        // The click may still land on the button after Unsubscribe. What counts is that no second
        // opening is recorded, which the next check states on its own.
        EXPECT_FALSE(driver.Click(widget->_actionButton->gameObject()) && screens.size() > 1);
        EXPECT_EQ(screens.size(), 1u);
        engine::Destroy(widget->gameObject());
        driver.Step();
    }
}

TEST_F(PreparationWidgets, TheFrameworkHandsAResultScreenTheEventsWidgetByItsTemplateName) {
    PreparationEvent* ev = Grouped();
    ASSERT_NE(ev, nullptr);
    auto apiHost = std::make_shared<WidgetsApiHost>();
    apiHost->type = controller;
    const auto api = events_core::MakeCorePublicApi(apiHost);
    struct Case {
        int mode;
        std::vector<std::string> templates;
    };
    // The fixture's shows: the progress widget for mode 0, only the promo widget for mode 2.
    const Case cases[] = {{0, {std::string(EventPreparationTemplates::Widget)}},
                          {2, {std::string(EventPreparationTemplates::PromoWidget)}},
                          {5, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        const auto cards = api.Ui->GetWinScreenWidgets(c.mode);
        ASSERT_TRUE(cards.has_value());
        std::vector<std::string> templates;
        for (const auto& card : *cards) {
            templates.push_back(card.WidgetTemplate);
            EXPECT_EQ(card.EventTypeId, 101u);
            // The pointer form of any_cast gives null for another type instead of throwing. The
            // type has to be exactly shared_ptr<PreparationEvent>, as that is what the widgets
            // look for in Initialize.
            const auto* data = std::any_cast<std::shared_ptr<PreparationEvent>>(&card.Data);
            ASSERT_NE(data, nullptr);
            EXPECT_EQ((*data)->EventId(), ev->EventId());
        }
        EXPECT_EQ(templates, c.templates);
        // What the result page makes of a card is a configured widget of the event.
        for (const auto& card : *cards) {
            auto* object = engine::Resources::Instantiate(card.WidgetTemplate, windows->gameObject());
            ASSERT_NE(object, nullptr);
            // Fetched by the framework's base class, since a result page knows nothing of the
            // preparation widgets. Both templates must therefore carry a component derived from
            // it.
            auto* widget = object->GetComponent<events_core::EventWinScreenWidgetBase>();
            ASSERT_NE(widget, nullptr);
            widget->Initialize(card.Data);
            EXPECT_TRUE(widget->GetWidgetStateOnShow());
            engine::Destroy(object);
        }
    }
}

TEST_F(PreparationWidgets, ADailyResultScreenShowsTheEventsWidgetAndPlaysItsAnimation) {
    struct Case {
        const char* name;
        int width, height;
        bool tablet;
        bool promo;
    };
    const Case cases[] = {
        {"preparation-widget-daily-win-1080x1920.png", 1080, 1920, false, false},
        {"preparation-promo-widget-daily-win-1080x1920.png", 1080, 1920, false, true},
        {"preparation-widget-daily-win-1536x2048.png", 1536, 2048, true, false},
    };
    PreparationEvent* ev = Grouped();
    ASSERT_NE(ev, nullptr);
    dailychallenge::DailyChallengeContext::ResetForTests();
    // Adds the daily screens to the fixture's settings after the root was built. The root was
    // given a pointer to these settings, so the manager can still open windows registered now.
    dailychallenge::DailyChallengeTemplates::RegisterResultScreens(settings);
    auto apiHost = std::make_shared<WidgetsApiHost>();
    apiHost->type = controller;
    const auto api = events_core::MakeCorePublicApi(apiHost);
    host->texts->texts = {{"um_holiday_title", "Holiday preparation"},
                          {"um_holiday_play", "Play"},
                          {"um_holiday_promo_widget_text", "Win levels to decorate the square for the holiday!"},
                          {"um_holiday_timer_d", "d"},
                          {"um_holiday_timer_h", "h"},
                          {"um_holiday_timer_m", "m"},
                          {"um_holiday_timer_s", "s"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Screen::SetResolution(c.width, c.height);
        device->tablet = c.tablet;
        // Two places ask for the device: the windows through the fixture's device object and the
        // layout units through this static detector. Both must agree, or a tablet window would
        // hold a card measured for a phone. The detector is taken out again after the loop.
        core::ScreenUtils::SetDeviceTypeDetector(std::make_shared<WidgetsDeviceType>(c.tablet));
        ev->SetCurrentLevel(3, 0);
        // Armed again for every case, because showing the progress widget clears it. Level 3 gives
        // the half-filled bar checked below.
        ev->EventData().SetNeedWidgetAnimation(true);
        // The fixture's shows: the progress widget for mode 0, the promo widget alone for mode 2.
        const auto cards = api.Ui->GetWinScreenWidgets(c.promo ? 2 : 0);
        ASSERT_TRUE(cards && cards->size() == 1u);
        std::vector<dailychallenge::DailyChallengeWidgetPair> pairs;
        // The screen takes pairs of a template name and its data, so the cards of the events
        // framework are passed on without the daily module knowing the event's type.
        for (const auto& card : *cards) pairs.push_back({{card.WidgetTemplate}, card.Data});
        int done = 0;
        // The callback holds a reference to this case's counter, so the window has to be closed
        // and unloaded before the loop body ends.
        auto screenSettings = std::make_shared<dailychallenge::DailyChallengeImageGameResultScreenSettings>(
            core::DateTime::FromFields(2026, 5, 10), nullptr, 1.0f, std::move(pairs), nullptr, [&] { ++done; }, false,
            false, false);
        // Made before the window opens and kept until the picture is saved, since the frames of
        // this case are drawn into its target.
        engine::HeadlessBackend backend;
        backend.EnableOffscreenRendering();
        engine::RenderSystem::SetClearColor(engine::Color::Rgba(30, 30, 30));
        auto* win = dynamic_cast<dailychallenge::DailyChallengeWinScreen*>(
            windows->Open<dailychallenge::DailyChallengeWinScreen,
                          std::shared_ptr<dailychallenge::DailyChallengeGameResultScreenSettings>>(screenSettings,
                                                                                                   false));
        ASSERT_NE(win, nullptr);
        driver.Step();
        ASSERT_EQ(win->WidgetsList().size(), 1u);
        auto* card = win->WidgetsList()[0].Get();
        ASSERT_NE(card, nullptr);
        EXPECT_TRUE(win->HasWidgets());
        // Shown 0.6 s in, faded in over 0.3 s; the progress widget then plays its 0.5 s.
        driver.StepSeconds(2.0f);
        // The parts add up to 0.6 + 0.3 + 0.5 = 1.4 s, so the 2 s above leave some margin. The
        // promo widget has no animation and calls back at once, yet the screen's completion must
        // still come exactly once.
        EXPECT_NEAR(card->Group()->alpha(), 1.0f, 1e-3f);
        EXPECT_EQ(done, 1) << "the screen's completion follows the widget's animation";
        if (auto* widget = dynamic_cast<EventPreparationWidget*>(card)) {
            EXPECT_NEAR(Filled(*widget), 0.5f, 0.02f);
            EXPECT_FALSE(ev->EventData().NeedWidgetAnimation());
        } else {
            EXPECT_NE(dynamic_cast<EventPreparationPromoWidget*>(card), nullptr);
        }
        const auto corners = card->gameObject()->GetComponent<engine::RectTransform>()->GetWorldCorners();
        EXPECT_GE(corners[0].x, -0.5f);
        EXPECT_LE(corners[2].x, static_cast<float>(c.width) + 0.5f);
        // The picture is written for a look by eye and compared with nothing. Only a failure to
        // save it fails the test.
        auto saved = backend.offscreenTarget()->SavePng(std::filesystem::path(DUEL_TEST_OUTPUT_DIR) / c.name);
        ASSERT_TRUE(saved) << saved.error().message;
        EXPECT_TRUE(windows->CloseTopmost(true));
        // Gives the closing window time to finish before its controller is unloaded and the next
        // case opens the same screen at another resolution.
        driver.StepSeconds(1.5f);
        windows->UnloadController(win);
        driver.Step();
        engine::Engine::SetRunning(true);
    }
    core::ScreenUtils::SetDeviceTypeDetector(nullptr);
}

}  // namespace
}  // namespace event_preparation::testing
