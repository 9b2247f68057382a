// The map's own banner, opener, popups and sounds over the real sub-controllers.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Debug.hpp"
#include "engine/core/Resources.hpp"
#include "modules/events_core/Core/IntegrationInterfaces/IEventTypeController.hpp"
#include "modules/events_map/MapSimple/Ui/MapSimpleEventBanner.hpp"
#include "modules/events_map/MapSimple/Ui/MapSimpleEventScreen.hpp"
#include "modules/events_map/MapSimple/Ui/MapSimpleTemplates.hpp"
#include "modules/events_map/MapSimple/Ui/MapSimpleUiControllers.hpp"
#include "modules/events_map/tests/MapSimpleTestFixture.hpp"
#include "modules/ui/Implementation/SceneSettings/UiSceneSettingsBase.hpp"
#include "modules/wrappers/Testing/FakeConfigController.hpp"

namespace events_map::maptest {
namespace {

namespace F = MapSimpleEventFlags;

// Colours by key; a key not listed is missing.
class MapUiTestThemes final : public events_core::IEventThemesProvider {
public:
    // Open to the tests, which may add a colour after the packages are registered; the event
    // shares this object and sees the change.
    std::map<std::string, themes::Color> colors;
    void SetTheme(const std::string&) override {}
    // For a missing key the caller's colour is left untouched, and only the false result tells it
    // so.
    bool GetColor(const std::string& key, themes::Color& color) override {
        const auto it = colors.find(key);
        if (it == colors.end()) return false;
        color = it->second;
        return true;
    }
    // Sprites and states are always reported missing, so the views under test have to manage with
    // colours alone.
    bool GetSprite(const std::string&, themes::SpritePtr&) override { return false; }
    bool GetSpriteExtended(const std::string&, themes::SpritePtr&, float&) override { return false; }
    bool GetState(const std::string&, bool&) override { return false; }
};

// The carousel slot of one banner, noting its animations.
class MapUiTestHolder final : public events_core::IBannerHolder {
public:
    explicit MapUiTestHolder(engine::RectTransform* parent) : parent_(parent) {}
    // One entry per show, true when the banner asked for its first-show animation; the length is
    // the number of shows.
    std::vector<bool> shows;
    int hides = 0;
    engine::RectTransform* ContentParent() const override { return parent_; }
    bool IsFocus() const override { return true; }
    // The animation ends inside the call, so a test need not run frames between a show and what
    // follows it.
    void DoAnimationShow(bool isFirstShow, std::function<void()> onDone) override {
        shows.push_back(isFirstShow);
        if (onDone) onDone();
    }
    void DoAnimationHide(std::function<void()> onDone) override {
        ++hides;
        if (onDone) onDone();
    }
    void DoDestroy() override {}

private:
    // Not owned: the slot object it belongs to has to outlive this holder.
    engine::RectTransform* parent_;
};

class MapUi : public MapEventFixture {
protected:
    // Done in the constructor because the base SetUp builds the controller from these members; set
    // any later, they would count only after a Restart.
    MapUi() {
        withUiDoubles = false;
        eventThemes = std::make_shared<events_core::SubControllerThemes>();
        eventThemes->Initialize();
    }
    // The base goes first because it resets the engine; templates registered before that could be
    // lost.
    void SetUp() override {
        MapEventFixture::SetUp();
        ui::UiSceneSettings settings;
        MapSimpleTemplates::Register(settings);
    }

    // The cast to a reference throws when the controller holds the test double, so it works only
    // with the doubles turned off, as the constructor does.
    SubControllerUi& Ui() { return dynamic_cast<SubControllerUi&>(*controller->ProviderUi()); }

    // A running event with all four packages, its bundle and (resources) themes as given.
    std::shared_ptr<MapSimpleEvent> Running(std::uint32_t id, MapSimpleEventBundleData bundle = {},
                                            std::shared_ptr<MapUiTestThemes> themes = nullptr,
                                            std::uint32_t duration = 7 * 86400) {
        // Replaces the whole list, so an event handed over earlier is no longer part of it.
        controller->SetEvents(std::vector{Config(id, duration)});
        auto ev = Event(id);
        // The same themes object serves the banner and the resources, so one added colour reaches
        // both.
        ev->PackagesRegistrar().RegisterBanner(nullptr, nullptr, themes);
        ev->PackagesRegistrar().RegisterResources(bundle, nullptr, themes, nullptr);
        ev->PackagesRegistrar().RegisterLocalization(nullptr);
        // Four levels in two stages; the test of the completed banner counts on that number.
        ev->PackagesRegistrar().RegisterLevels(Balance({2, 2}), false, 0);
        return ev;
    }

    // Flattens each report to object|reason|message in the order sent, with an empty part for a
    // missing parameter, so one comparison covers all three.
    std::vector<std::string> HandledExceptions() const {
        std::vector<std::string> sent;
        for (const auto& entry : analytics.capture->Named("game_handled_exception"))
            sent.push_back(entry.params.value("object", std::string()) + "|" +
                           entry.params.value("reason", std::string()) + "|" +
                           entry.params.value("message", std::string()));
        return sent;
    }
};

// Builds a bare controller for each row, without the fixture. A missing key leaves the type on and
// 1 does too, while 0 and 2 turn it off, so other numbers are not read as yes.
TEST(MapSwitch, TheRemoteValueDecidesWhetherTheTypeRuns) {
    struct Case {
        const char* config;
        bool enabled;
    };
    const Case cases[] = {{"{}", true},
                          {R"({"events_map_simple_enabled": 1})", true},
                          {R"({"events_map_simple_enabled": 0})", false},
                          {R"({"events_map_simple_enabled": 2})", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        auto config = std::make_shared<wrappers::testing::FakeConfigController>();
        config->SetConfigJson(c.config);
        MapSimpleController controller({{}, config, nullptr, nullptr, true});
        bool needClear = true;
        controller.Initialize({}, needClear);
        EXPECT_EQ(controller.IsEnabled(), c.enabled);
        // A disabled type offers neither feature, so asking for one gives null; both are checked
        // because each is looked up separately.
        EXPECT_EQ(controller.GetFeature<events_core::IEventTypeFeatureNotifications>() != nullptr, c.enabled);
        EXPECT_EQ(controller.GetFeature<events_core::IEventTypeFeatureDeeplink>() != nullptr, c.enabled);
        EXPECT_FALSE(controller.CommonData().IsInitialized()) << "no storage here: no records either way";
    }
}

TEST_F(MapUi, CachedEventsListTheProcessorsIdsInOrder) {
    // The ids are deliberately not in rising order, so a sorted list would fail the comparison.
    controller->SetEvents(std::vector{Config(7), Config(3), Config(5)});
    EXPECT_EQ(controller->GetCachedEvents(), (std::vector<std::uint32_t>{7, 3, 5}));
}

TEST_F(MapUi, TheOpenerRefusesByTheFirstRuleThatHolds) {
    struct Case {
        const char* name;
        std::uint64_t flags;
        bool terminated;
        const char* reason;
    };
    // The rows stand in the order of the rules. The first has neither its conditions passed nor
    // its end avoided, and expects the termination reason, which shows that termination is checked
    // before the conditions.
    const Case cases[] = {
        {"terminated before its conditions passed", 0, true, "After event was terminated"},
        {"conditions not passed", 0, false, "Before start conditions passed"},
        {"finish popup shown", F::ConditionsPassed | F::FinishPopupShown, false, "After finish popup shown"},
        {"seen on the main screen after its end", F::ConditionsPassed | F::BannerShownAfterFinish, false,
         "After visit main screen on finish event"},
        {"free to open", F::ConditionsPassed, false, ""},
    };
    std::uint32_t id = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The id is raised before use, 41 for the first row, so each row gets an event of its own
        // with no marks left from the row before.
        controller->SetEvents(std::vector{Config(++id)});
        auto ev = Event(id);
        ASSERT_TRUE(ev);
        // The whole set of flags is overwritten, including any the controller set. SetTerminated
        // has to follow, or this assignment could wipe out what it marks.
        ev->MetaData().Flags = c.flags;
        if (c.terminated) ev->SetTerminated();
        auto* opener = Ui().Opener(*ev);
        ASSERT_NE(opener, nullptr);
        // Starts with a text no rule gives, so the row that is free to open also proves that the
        // reason is cleared and not merely left alone.
        std::string reason = "unset";
        EXPECT_EQ(opener->NeedTryOpenEventScreen(reason), std::string(c.reason).empty());
        EXPECT_EQ(reason, c.reason);
        // Only the refusing rows go on to the real opening call, which must return false as well;
        // the last row would open a screen.
        if (!std::string(c.reason).empty()) {
            EXPECT_FALSE(Ui().TryOpenEventScreen(*ev, true, "g_win_screen")) << "refused from the win screen";
        }
    }
}

// Checks which pages are chosen, their order, and that the award's page carries its id.
TEST_F(MapUi, RewardPagesPutTheAwardOnTheAdditionalPageFirstOrAloneOnTheSoloOne) {
    auto ev = Running(42);
    MapEventRewardsSliderPagesAsset asset;
    asset._awardPageSolo = "solo";
    asset._awardPageAdditional = "additional";
    // Pairs a reward type's number with its page. Custom has no entry, which the rows below use
    // for a reward that cannot be shown.
    asset._commonRewardPages = std::vector<std::pair<std::uint32_t, std::string>>{{1, "hints"}, {2, "coins"}};
    using R = events_core::EventsRewardType;
    const auto reward = [](R type, std::uint32_t amount) {
        events_core::EventsReward r;
        r.RewardType = type;
        r.Amount = amount;
        return r;
    };
    struct Case {
        const char* name;
        std::optional<std::uint32_t> award;
        std::vector<events_core::EventsReward> rewards;
        std::vector<std::string> pages;
    };
    // Whether the award stands alone is decided by the pages found, not by the rewards given:
    // award 2010 with three hints gives additional then hints, but with one Custom reward, which
    // has no page, it gives solo.
    const Case cases[] = {
        {"an award with a shown reward", 2010, {reward(R::Hints, 3)}, {"additional", "hints"}},
        {"an award alone", 2010, {}, {"solo"}},
        {"an award whose rewards have no page", 2010, {reward(R::Custom, 1)}, {"solo"}},
        {"rewards alone", std::nullopt, {reward(R::Hints, 3), reward(R::Coins, 5)}, {"hints", "coins"}},
        {"two rewards on one page: the first keeps it",
         std::nullopt,
         {reward(R::Hints, 3), reward(R::Hints, 4)},
         {"hints"}},
        {"nothing to show", std::nullopt, {reward(R::Custom, 1)}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> pages;
        for (const auto& [page, object] : Ui().RewardPages(*ev, asset, c.award, c.rewards)) {
            pages.push_back(page);
            if (page == "solo" || page == "additional") {
                // The type is checked first because any_cast demands an exact match and would
                // throw on another integer type.
                ASSERT_TRUE(object.type() == typeid(std::uint32_t));
                EXPECT_EQ(std::any_cast<std::uint32_t>(object), *c.award);
            }
        }
        EXPECT_EQ(pages, c.pages);
    }
    // A list that is absent must be handled like one without the entry, giving no page.
    asset._commonRewardPages.reset();
    EXPECT_FALSE(asset.GetRewardPage(1)) << "no list: no page";
}

// Shows that a sheet is given whole or not at all, and that a later request reads the colours
// again.
TEST_F(MapUi, AnActionSheetMissingOnlyItsSeparatorIsReportedAndGivesNone) {
    auto themes = std::make_shared<MapUiTestThemes>();
    // Four of the five colours; the separator is left out, so the report has exactly one name to
    // list.
    for (const char* key : {"um_ev_map_simple_action_sheet_text", "um_ev_map_simple_action_sheet_text_disabled",
                            "um_ev_map_simple_action_sheet_background", "um_ev_map_simple_action_sheet_pressed"})
        themes->colors[key] = themes::Color{0.1f, 0.2f, 0.3f, 1};
    MapSimpleEventBundleData bundle;
    bundle.UseCustomActionSheet = true;
    auto ev = Running(42, bundle, themes);
    // Makes sure the event is fully ready, so the null below can come only from the missing
    // colour.
    ASSERT_TRUE(ev->IsCanShowFullUi());

    // One missing colour gives up the whole sheet. The report names package 422, the resources
    // package of event 42.
    EXPECT_EQ(Ui().GetActionSheetData(42), nullptr);
    EXPECT_EQ(HandledExceptions(),
              (std::vector<std::string>{"ev_42_resources_422|no_data|action sheet. has no values for: separator"}));

    // Added to the object the event already holds, so the sheet becomes complete with no new
    // registration.
    themes->colors["um_ev_map_simple_action_sheet_separator"] = themes::Color{0, 0, 0, 1};
    const auto data = Ui().GetActionSheetData(42);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->TextDefault, (engine::Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(HandledExceptions().size(), 1u) << "a complete sheet reports nothing";

    // No win screen colour was ever set, so a single report lists all seven names. The count rises
    // from one to two, which rules out one report per colour.
    EXPECT_EQ(Ui().GetWinScreenData(42), nullptr);
    ASSERT_EQ(HandledExceptions().size(), 2u);
    EXPECT_EQ(HandledExceptions()[1],
              "ev_42_resources_422|no_data|win screen. has no values for: gradient_top,gradient_center,"
              "gradient_bottom,overlay_top,overlay_bottom,shadow,button_fill");
}

// Both ways of naming a sound, by placement and by text, must end in an underscore and the event's
// id: lo_win for event 42 becomes lo_win_42.
TEST_F(MapUi, EventSoundsCarryTheEventsMarker) {
    auto& sounds = dynamic_cast<MapCommonSubControllerSounds&>(controller->Sounds());
    std::vector<std::string> played;
    // Listens to the signal instead of any audio output, and is connected before the first sound
    // so that both are heard.
    base::ScopedConnection listen = sounds.SoundPlayed.Connect([&](const std::string& id) { played.push_back(id); });
    sounds.PlaySound(42, MapCommonSoundPlacement::lo_win);
    sounds.PlaySound(7, std::string("lo_map_step"));
    EXPECT_EQ(played, (std::vector<std::string>{"lo_win_42", "lo_map_step_7"}));
}

// Adds a carousel slot to put banners in, with a holder that records their animations.
class MapBanner : public MapUi {
protected:
    void SetUp() override {
        MapUi::SetUp();
        // Created after the base SetUp, whose engine reset would otherwise come after the slot was
        // made.
        slot = engine::GameObject::Create("Slot");
        auto* rect = slot->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta({420, 300});
        holder = std::make_shared<MapUiTestHolder>(rect);
    }
    // Puts a banner from the registered template into the slot and ties it to the holder and event
    // id. It gives null when the template or its component is not found, and the banner is not
    // shown until Show is called.
    MapSimpleEventBanner* Make(std::uint32_t id) {
        auto* object = engine::Resources::Instantiate(MapSimpleTemplates::Banner, slot);
        auto* view = object ? object->GetComponent<MapSimpleEventBanner>() : nullptr;
        if (view) view->Configure(holder, id);
        return view;
    }

    // Not deleted by the tests; the engine's reset in TearDown ends its use.
    engine::GameObject* slot = nullptr;
    std::shared_ptr<MapUiTestHolder> holder;
};

// The first show marks the event's record, and a hide in between must not make the second show
// count as a first one again.
TEST_F(MapBanner, TheFirstShowAsksForAFirstShowAndLaterOnesAPlainOne) {
    auto ev = Running(42);
    auto* view = Make(42);
    ASSERT_NE(view, nullptr);
    view->Show(nullptr);
    EXPECT_TRUE(ev->MetaData().HasFlag(F::BannerShown));
    view->Hide(nullptr);
    view->Show(nullptr);
    EXPECT_EQ(holder->shows, (std::vector<bool>{true, false}));
    EXPECT_EQ(holder->hides, 1);
    EXPECT_TRUE(view->IsTimerShown());
    EXPECT_TRUE(view->_button->interactable());
}

// The carousel shows a banner in a slot it activates later, and deactivates slots scrolled away:
// the countdown must run whenever the banner is active, and never try to start while inactive.
TEST_F(MapBanner, ItsCountdownRunsOnceItsSlotBecomesActive) {
    // Errors are collected over the whole test and must be none at the end, because a start
    // attempted while inactive could go wrong in the log without failing any other check.
    std::vector<std::string> errors;
    base::ScopedConnection log = engine::Debug::LogMessageReceived().Connect(
        [&](const std::string& message, const std::string&, engine::LogType type) {
            if (type == engine::LogType::Error) errors.push_back(message);
        });
    const auto frame = [] { engine::Engine::Frame(1.0f / 60.0f); };
    auto ev = Running(42);
    // Switched off before the banner is made, so the banner has never been active when it is told
    // to show.
    slot->SetActive(false);
    auto* view = Make(42);
    ASSERT_NE(view, nullptr);
    view->Show(nullptr);
    frame();
    // The show was accepted, yet the countdown has to wait for the slot.
    EXPECT_FALSE(view->_timer->IsRunning());
    slot->SetActive(true);
    frame();
    EXPECT_TRUE(view->IsTimerShown()) << "started on activation";
    // Plays a slot scrolled out of view and back; the frame between lets the banner live through
    // the inactive time.
    slot->SetActive(false);
    frame();
    slot->SetActive(true);
    frame();
    EXPECT_TRUE(view->IsTimerShown()) << "started again after the slot was scrolled away";
    // The same off and on as before, but after a hide: activation alone must not restart the
    // countdown.
    view->Hide(nullptr);
    slot->SetActive(false);
    slot->SetActive(true);
    frame();
    EXPECT_FALSE(view->_timer->IsRunning()) << "a hidden banner keeps its countdown stopped";
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// Compares an event that has only its banner package with one that has all four, in a single run.
TEST_F(MapBanner, ItsShowIsReportedLoadingUntilAllFourPackagesAreRegisteredThenReady) {
    controller->SetEvents(std::vector{Config(43, 7 * 86400)});
    auto loading = Event(43);
    ASSERT_NE(loading, nullptr);
    loading->PackagesRegistrar().RegisterBanner(nullptr, nullptr, nullptr);
    // This hands over a list with event 42 only, so event 43 drops out of it; the pointer taken
    // above keeps that event usable.
    auto ready = Running(42);
    // Reads the capture afresh at each call, so it can be defined before the reports exist.
    const auto shows = [&] { return analytics.capture->Named("lo_show_banner"); };
    for (const auto& ev : {loading, ready}) {
        // The type is set before the focus change, which sends the report that has to carry it.
        ev->BannerAnalytics().SetBannerType(std::string("standard"));
        ev->BannerAnalytics().OnFocusChanged(true);
    }
    ASSERT_EQ(shows().size(), 2u);
    EXPECT_EQ(shows()[0].params.at("state"), "loading");
    EXPECT_EQ(shows()[1].params.at("state"), "ready");
    for (const auto& show : shows()) {
        EXPECT_EQ(show.params.at("type"), "standard");
        // Looks for the quoted word in the whole parameter text, so the check does not depend on
        // which parameter holds it.
        EXPECT_EQ(show.params.dump().find("\"map\"") != std::string::npos, true) << show.params.dump();
    }
}

// Lets an event of one hour run out while its banner is on screen, then taps the dead button
// anyway.
TEST_F(MapBanner, ATimedOutEventHidesItsCountdownAndDisablesItsButton) {
    auto ev = Running(42, {}, nullptr, 3600);
    auto* view = Make(42);
    ASSERT_NE(view, nullptr);
    view->Show(nullptr);
    view->Subscribe();
    ASSERT_TRUE(view->IsTimerShown());
    // One second past the 3600 of the event, so the result does not hang on how the exact end is
    // treated.
    Step(3601s);
    ASSERT_EQ(ev->GeneralState(), MapSimpleGeneralState::Finished);
    EXPECT_FALSE(view->IsTimerShown());
    EXPECT_FALSE(view->_button->interactable());
    // Noted after the finish and before the tap, so the check is that nothing changed, whatever
    // the step happens to be.
    const auto before = ev->Onboarding().Steps().GeneralStep;
    view->OnClick();
    EXPECT_EQ(ev->Onboarding().Steps().GeneralStep, before) << "a tap on a finished event does nothing";
}

// The record's flag is set directly, not through SetTerminated, so the banner has to notice the
// end from the flag when it hides.
TEST_F(MapBanner, ATerminatedEventsBannerHidesAtOnceWithoutItsReport) {
    auto ev = Running(42);
    auto* view = Make(42);
    ASSERT_NE(view, nullptr);
    view->Show(nullptr);
    ev->MetaData().Flags |= F::Terminated;
    // Taken after the flag is added, so any difference later comes from the hide itself.
    const auto flags = ev->MetaData().Flags;
    bool done = false;
    view->Hide([&] { done = true; });
    // The callback must run although no animation does, or whoever waits for the hide would wait
    // for ever.
    EXPECT_TRUE(done);
    EXPECT_EQ(holder->hides, 0) << "no animation";
    EXPECT_EQ(ev->MetaData().Flags, flags) << "no hide report";
}

// Follows the button from its play look, with a background, to its completed look, with the
// background off and another text colour.
TEST_F(MapBanner, ACompletedEventShowsTheDoneButtonInItsThemeColour) {
    auto themes = std::make_shared<MapUiTestThemes>();
    themes->colors["um_ev_map_simple_banner_btn_text_completed"] = themes::Color{1, 0.9f, 0.5f, 1};
    themes->colors["um_ev_map_simple_banner_btn_text_play"] = themes::Color{1, 1, 1, 1};
    auto ev = Running(42, {}, themes);
    auto* view = Make(42);
    ASSERT_NE(view, nullptr);
    view->Show(nullptr);
    auto* button = view->_configuratorButton.Get();
    EXPECT_TRUE(button->_background->enabled());
    EXPECT_EQ(button->_text->color(), (engine::Color{1, 1, 1, 1}));
    // Exactly the four levels of the balance that Running registers, two stages of two; one fewer
    // would leave the progress incomplete.
    for (int i = 0; i < 4; ++i) ev->Progress().LevelCompleted(30);
    ASSERT_TRUE(ev->Progress().IsComplete());
    // Called directly to refresh the look, since the banner is not shown again after the last
    // level.
    button->SetButtonState(true);
    EXPECT_FALSE(button->_background->enabled());
    EXPECT_EQ(button->_text->color(), (engine::Color{1, 0.9f, 0.5f, 1}));
}

// Checks the width rule: the text plus its side offsets, no less than the minimum and no more than
// the parent less its indents.
TEST_F(MapBanner, TheButtonTakesItsTextsWidthWithinTheMinimumAndTheParent) {
    auto ev = Running(42);
    auto* view = Make(42);
    ASSERT_NE(view, nullptr);
    auto* button = view->_configuratorButton.Get();
    // The numbers behind the sums below: 8 + 8 = 16 is added to the text, and an indent of 16 on
    // each side takes 32 from the parent.
    button->_sideOffsetsWithText = {8, 8};
    button->_minButtonSize = 72;
    button->_minButtonIndent = 16;
    auto* self = button->_selfRt.Get();
    struct Case {
        const char* text;
        float parentWidth;
        bool anotherAttempt;
        bool fits;
    };
    // A parent of 420 leaves 388, enough for both texts. A parent of 120 leaves 88, too little for
    // the long one: while another attempt is allowed the button refuses and stays as it was, and
    // on the last attempt it takes the 88 and counts as fitting.
    const Case cases[] = {{"Go", 420, false, true},
                          {"A much longer button text", 420, false, true},
                          {"A much longer button text", 120, true, false},
                          {"A much longer button text", 120, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.parentWidth));
        button->_parentRt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, c.parentWidth);
        // Put back to 50 for each row. That is below the minimum of 72, so finding it afterwards
        // proves that the width was not touched.
        self->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, 50);
        button->_text->SetText(c.text);
        // Measured after the text is set, and taken from the label itself, so the expected width
        // does not depend on the font's exact size.
        const float text = button->_text->GetPreferredValues().x;
        const float available = c.parentWidth - 32;
        EXPECT_EQ(button->ConfigureButtonSize(false, c.anotherAttempt), c.fits);
        // The minimum is applied first and the parent's limit last, so the limit wins when the two
        // conflict.
        const float expected = !c.fits ? 50 : std::min(available, std::max(72.0f, text + 16));
        EXPECT_FLOAT_EQ(self->rect().width, expected);
    }
}

}  // namespace
}  // namespace events_map::maptest
