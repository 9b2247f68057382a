// The small parts the framework talks to: banners, sounds, deep links, level results and the
// result-screen widgets.
#include <gtest/gtest.h>

#include "modules/event_preparation/tests/PreparationServedFixture.hpp"
#include "modules/events_core/Ui/WinScreenWidget/EventWinScreenWidgetBase.hpp"
#include "modules/soundengine/Settings/ISoundEngineSettings.hpp"

namespace event_preparation::testing {
namespace {

using State = PreparationEventState;

class PreparationSubControllers : public PreparationEventTest {
protected:
    const char* Name() const override { return "subcontrollers"; }
    // Builds a sound set in which only the ids matter; the models carry no other values and there
    // are no music playlists.
    static std::shared_ptr<const soundengine::ISoundEngineSettings> Set(std::vector<std::string> ids) {
        std::vector<soundengine::SoundModel> models;
        for (auto& id : ids) {
            soundengine::SoundModel model;
            model.Id = std::move(id);
            models.push_back(std::move(model));
        }
        return std::make_shared<soundengine::SoundEngineSettingsDynamic>(std::move(models),
                                                                         std::vector<soundengine::MusicPlaylist>{}, 1);
    }
};

// Sets are stored under a pair of numbers, and the marker made from that pair is added to the ids.
// Lookups pass the plain id together with the pair.
TEST_F(PreparationSubControllers, SoundsCarryTheirMarkerOnceAndASecondSetReplacesTheFirst) {
    Start();
    auto& sounds = *controller->Sounds();
    EXPECT_FALSE(sounds.HasSound(12, 2, "um_ev_preparation_animation"));
    sounds.AddSettings(12, 2, Set({"um_ev_preparation_animation", "um_ev_preparation_box_opening"}));
    EXPECT_TRUE(sounds.HasSound(12, 2, "um_ev_preparation_animation"));
    // The same first number with another second number is a different set.
    EXPECT_FALSE(sounds.HasSound(12, 1, "um_ev_preparation_animation"));
    sounds.AddSettings(12, 2, Set({"um_ev_preparation_item_placement"}));
    // A second set under the same pair replaces the first as a whole; the two are not merged.
    EXPECT_FALSE(sounds.HasSound(12, 2, "um_ev_preparation_animation"));
    EXPECT_TRUE(sounds.HasSound(12, 2, "um_ev_preparation_item_placement"));
    // Ids that already end with the marker keep it once.
    sounds.AddSettings(12, 1, Set({"um_ev_preparation_click_12_1"}));
    EXPECT_TRUE(sounds.HasSound(12, 1, "um_ev_preparation_click"));
    // An id that already carries the marker is not found, because lookups expect the plain form.
    EXPECT_FALSE(sounds.HasSound(12, 1, "um_ev_preparation_click_12_1"));
    sounds.RemoveSettings(12, 2);
    EXPECT_FALSE(sounds.HasSound(12, 2, "um_ev_preparation_item_placement"));
    // Nothing was added under this pair, and removing it must do no harm.
    sounds.RemoveSettings(40, 2);
}

TEST_F(PreparationSubControllers, TheClickPlaysTheOverrideIdWithoutAMarker) {
    struct Case {
        nlohmann::json settings;
        std::string id;
    };
    // The override needs its flag to be true; an override id with the flag false is ignored.
    // Without an override the click id gets the marker, so event 7 gives the ending _7_1.
    const Case cases[] = {
        {nlohmann::json::object(), "um_ev_preparation_click_7_1"},
        {{{"IsOverrideClickSoundId", true}, {"OverrideClickSoundId", "ButtonClick"}}, "ButtonClick"},
        {{{"IsOverrideClickSoundId", false}, {"OverrideClickSoundId", "ButtonClick"}}, "um_ev_preparation_click_7_1"},
    };
    for (const auto& c : cases) {
        SubControllerSounds sounds;
        EventPreparationSettings settings;
        settings.Data = c.settings;
        sounds.Initialize(settings);
        EXPECT_EQ(sounds.ClickSoundId(7), c.id) << c.settings.dump();
        // No sound set was added to this object, so the call only has to return.
        sounds.PlayClickSound(7);
    }
}

TEST_F(PreparationSubControllers, ADeepLinkOpensTheNamedOrTheFirstOpenableEvent) {
    Start();
    std::vector<std::uint32_t> opened;
    // Stands in for the screen: it checks the placement, notes the event id and returns true for
    // opened. TryOpenByDeeplink is expected to give that result back.
    controller->Ui()->SetScreenOpener([&](std::uint32_t id, const std::optional<std::string>& placement, bool) {
        EXPECT_EQ(placement, std::optional<std::string>("g_event_reminder"));
        opened.push_back(id);
        return true;
    });
    // Event 1 lasts an hour and event 2 three days, while event 3 starts only in five days.
    SetEvents({MakeConfig(1, 3600), MakeConfig(2, 3 * 86400),
               MakeConfig(3, 86400, std::map<std::uint32_t, std::uint32_t>{{1, NowSec() + 5 * 86400}})});
    // One second past the hour of event 1. Event 2 is still running and event 3 still waiting.
    Step(3601s);
    auto link = controller->GetFeature<events_core::IEventTypeFeatureDeeplink>();
    ASSERT_NE(link, nullptr);
    struct Case {
        const char* url;
        bool result;
        std::vector<std::uint32_t> opened;
    };
    // A link without an id takes the first event that can be opened. A link with an id never falls
    // back to another event: naming 1 fails although 2 could be opened.
    const Case cases[] = {
        // 1 is past its finish: the first openable is 2.
        {"duel://preparation", true, {2}},
        {"duel://preparation?eventid=2", true, {2}},
        {"duel://preparation?eventid=1", false, {}},
        // 3 has not started: no finish time yet.
        {"duel://preparation?eventid=3", false, {}},
        {"duel://preparation?eventid=77", false, {}},
        {"duel://postcard?eventid=2", false, {}},
        {"not a link", false, {}},
    };
    for (const auto& c : cases) {
        // Both lists collect over the whole test, so they are emptied to make each row count only
        // its own link.
        opened.clear();
        analytics.capture->sent.clear();
        EXPECT_EQ(link->TryOpenByDeeplink(events_core::EventDeeplink(std::string(c.url))), c.result) << c.url;
        EXPECT_EQ(opened, c.opened) << c.url;
        const auto sent = analytics.capture->Named("lo_deeplink");
        const bool ours = std::string(c.url).find("preparation") != std::string::npos;
        // A link to this event type is logged even when nothing opens, as with id 77. Links to
        // other places and malformed ones are not logged.
        EXPECT_EQ(sent.size(), ours ? 1u : 0u) << c.url;
    }
}

TEST_F(PreparationSubControllers, LevelResultsReachTheEventAndALossChangesNothing) {
    Start();
    SetEvents({MakeConfig(4, 86400)});
    GiveBalance(*Event(4), MakeSegment(3));
    events_core::EventPlayRequest request;
    // The type and the id together say which event the results belong to; only the id is changed
    // later on.
    request.EventType = 101;
    request.EventId = 4;
    request.LevelNum = 1;
    auto& levels = *controller->Levels();
    levels.EventLevelStarted(request);
    // Starting a level also moves the onboarding on to its game start step.
    EXPECT_EQ(Event(4)->Onboarding().GeneralStep(), events_core::CommonEventOnboardingController::GameStart);
    levels.EventLevelLose(request, 30);
    // A loss is reported to analytics, but the player stays on the same level.
    EXPECT_EQ(Event(4)->CurrentLevelIndex(), 0);
    EXPECT_EQ(analytics.capture->Named("lo_level_lose").size(), 1u);
    levels.EventLevelProgressChanged(request, 0.4f);
    EXPECT_FLOAT_EQ(Event(4)->EventData().CurrentLevelProgress(), 0.4f);
    levels.EventLevelCompleted(request, 40, events_core::Boosters{{"hint", "1"}});
    // Completing moves the index from 0 to 1 and drops the 0.4 saved for the level just left, so
    // the next level starts from zero.
    EXPECT_EQ(Event(4)->CurrentLevelIndex(), 1);
    EXPECT_FLOAT_EQ(Event(4)->EventData().CurrentLevelProgress(), 0.0f);
    EXPECT_EQ(analytics.capture->Named("lo_level_finish").size(), 1u);
    EXPECT_EQ(analytics.capture->Named("lo_level_start").size(), 1u);
    // Another event's results, and any results of a missing event, change nothing.
    request.EventId = 5;
    levels.EventLevelCompleted(request, 40, std::nullopt);
    EXPECT_EQ(Event(4)->CurrentLevelIndex(), 1);
    // The count is still 1, so results for an unknown event id are not even reported.
    EXPECT_EQ(analytics.capture->Named("lo_level_finish").size(), 1u);
    // Nothing is checked afterwards; the call only has to return.
    levels.ClearEventsLevelsProgress(false);
}

// Runs the parts that need downloaded packages, such as banners and result widgets, against the
// loopback server.
class PreparationServedParts : public PreparationServedTest {
protected:
    const char* Name() const override { return "served-parts"; }
    void TearDown() override {
        // The factory is static and its lambda captures locals of the test by reference, so it
        // must be gone before another test can call it.
        PreparationEventFeatureWinScreenWidgets::SetTemplateFactory({});
        PreparationServedTest::TearDown();
    }
};

TEST_F(PreparationServedParts, ABannerIsAskedForOnceWhileShown) {
    // With no events set there is no banner to offer. Downloaded starts the controller again,
    // which is why the handler is connected only after it.
    Start(Core());
    EXPECT_TRUE(controller->Banner()->GetVisibleBanners().empty());
    PreparationEvent* ev = Downloaded();
    ASSERT_NE(ev, nullptr);
    int shown = 0;
    auto connection = controller->Banner()->BannerRequestShow.Connect(
        [&](std::uint32_t, std::uint32_t, std::uint32_t, const ui::WindowTemplate&) { ++shown; });
    // This only asks for the banner. The event counts it as shown once OnShowBanner is called, and
    // from then on further requests are dropped.
    controller->Banner()->RequestShowBanner(ev);
    EXPECT_EQ(shown, 1);
    ev->OnShowBanner();
    EXPECT_TRUE(ev->EventData().IsBannerShown());
    EXPECT_EQ(analytics.capture->Named("lo_start").size(), 1u);
    controller->Banner()->RequestShowBanner(ev);
    EXPECT_EQ(shown, 1);
    ev->OnHideBanner();
    controller->Banner()->RequestShowBanner(ev);
    // Hiding opens the way for a new request, so the count goes from 1 to 2.
    EXPECT_EQ(shown, 2);
    // A null event is accepted and ignored.
    controller->Banner()->RequestShowBanner(nullptr);
    EXPECT_EQ(shown, 2);
    // A hidden banner is not offered.
    ev->EventData().SetIsBannerHidden(true);
    EXPECT_TRUE(controller->Banner()->GetVisibleBanners().empty());
}

// A widget template that builds nothing.
class PreparationWidgetTemplate final : public events_core::EventWinScreenWidgetBase {
public:
    engine::CanvasGroup* Group() const override { return nullptr; }
    engine::RectTransform* ContentParent() const override { return nullptr; }
    base::Event<>& OnShow() override { return shown_; }
    base::Event<>& OnHide() override { return hidden_; }
    void Subscribe() override {}
    void Unsubscribe() override {}
    void Show() override {}
    void Hide() override {}

private:
    // The accessors return references, so the events have to live as long as the widget.
    base::Event<> shown_;
    base::Event<> hidden_;
};

TEST_F(PreparationServedParts, TheResultScreenGetsTheProgressWidgetBeforeThePromoWidget) {
    PreparationEvent* ev = Downloaded();
    ASSERT_NE(ev, nullptr);
    // Captured by reference, so each row can change the factory's answer without installing it
    // again.
    bool defaultTemplate = true;
    std::vector<bool> asked;
    PreparationEventFeatureWinScreenWidgets::SetTemplateFactory(
        [&](const qvr::SettingsAsset& entry, bool promo) -> std::shared_ptr<events_core::EventWinScreenWidgetBase> {
            EXPECT_EQ(entry.name, promo ? "PreparationEventPromoWidget" : "PreparationEventWidget");
            asked.push_back(promo);
            // A null answer plays a default template that cannot be built, which makes the feature
            // go on to the promo widget.
            if (!promo && !defaultTemplate) return nullptr;
            // The scene owns the component; the pair only points at it.
            auto* widget = engine::GameObject::Create("widget")->AddComponent<PreparationWidgetTemplate>();
            // The deleter does nothing, because deleting here would destroy a component that the
            // scene still holds.
            return std::shared_ptr<events_core::EventWinScreenWidgetBase>(widget, [](auto*) {});
        });
    auto widgets = controller->GetFeature<events_core::IEventTypeFeatureWinScreenWidgets>();
    ASSERT_NE(widgets, nullptr);
    struct Case {
        int mode;
        bool defaultTemplate;
        // The promo flags in the order the factory was asked. The list false, true means that the
        // default was tried first, gave nothing, and the promo followed.
        std::vector<bool> asked;
    };
    // Default widget for mode 0; promo only for mode 2; nothing for mode 5.
    const Case cases[] = {{0, true, {false}}, {0, false, {false, true}}, {2, true, {true}}, {5, true, {}}};
    for (const auto& c : cases) {
        asked.clear();
        defaultTemplate = c.defaultTemplate;
        const auto pairs = widgets->GetWidgets(c.mode);
        EXPECT_EQ(asked, c.asked) << c.mode;
        // At most one pair comes back: in the second row the factory is asked twice, but only the
        // promo gives a widget.
        EXPECT_EQ(pairs.size(), c.asked.empty() ? 0u : 1u) << c.mode;
    }
    // No widget once the finish popup was shown.
    ev->EventData().SetNeedSkipFinishPopup(true);
    EXPECT_TRUE(widgets->GetWidgets(0).empty());
}

}  // namespace
}  // namespace event_preparation::testing
