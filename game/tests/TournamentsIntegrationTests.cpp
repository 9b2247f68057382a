/*
 * Exercises the glue between the app and its tournaments module: start-up, deep links, the
 * result-screen card, the menu banner, popup requests, sounds and the config. The fixture fills a
 * set of services with fakes and recording hooks, builds the facade from them, and a test then
 * calls Initialize and looks at what reached the module and the registries. Changing one service
 * before the facade is built gives the failure cases. The module fake is shared with the facade,
 * so events set on it later are seen by the facade at once. The last test needs no fixture, as it
 * only parses config text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.hpp"
#include "game/Deeplinks/DeeplinkHandler.hpp"
#include "game/ModulesImplementation/Features/DummyDataProvider.hpp"
#include "game/ModulesImplementation/Tournaments/TournamentsFacade.hpp"
#include "game/ModulesImplementation/Tournaments/TournamentsFeatureConfig.hpp"
#include "game/UI/Banners/BannersProviderController.hpp"
#include "game/UI/Banners/TournamentsBannersControllerProvider.hpp"
#include "game/UI/Windows/WinScreen/Widgets/TournamentsWinScreenWidgetWrapper.hpp"
#include "game/tests/FeatureIntegrationsFixture.hpp"
#include "modules/backend/WebRequestProvider/EngineWebRequestProvider.hpp"
#include "modules/core/Threading/RoutineManager.hpp"
#include "modules/tournaments/TournamentsController.hpp"
#include "modules/wrappers/Testing/FakeConfigController.hpp"

namespace gametest {
namespace {

// An initialised A/B controller in which the player belongs to no group, so no test result depends
// on an experiment.
class NoGroupsAb final : public wrappers::IZellAbController {
public:
    bool IsInitialized() const override { return true; }
    void Initialize() override {}
    std::optional<std::string> GetGroup(std::string_view) const override { return std::nullopt; }
    std::vector<std::string> ActualGroups() const override { return {}; }
    wrappers::ZellAbGroups TestsAndGroups() const override { return {}; }
    bool TryGetGroup(std::string_view, std::optional<std::string>& group) const override {
        // The output is cleared as well as false returned, so a value the caller passed in cannot
        // be mistaken for a group.
        group.reset();
        return false;
    }
};

class TournamentsIntegration : public FeatureIntegrationsTest {
protected:
    // Every service the module requires, the registries the facade joins recorded.
    game::TournamentsFacade::Services FullServices() {
        // Each call makes new fakes for the A/B, resources, awards and config services, while the
        // module, registry and storage are the fixture's own. A test may therefore change the
        // returned set freely before handing it to a facade.
        game::TournamentsFacade::Services s;
        s.controller = module;
        s.appController = app;
        s.abController = std::make_shared<NoGroupsAb>();
        s.resourcesProvider = std::make_shared<base::Object>();
        s.awardsManager = std::make_shared<FakeAwardsManager>();
        s.configController = std::make_shared<wrappers::testing::FakeConfigController>();
        s.zendesk = desk;
        s.localStorage = storage;
        s.widgetsRegistry = registry;
        s.requestsProvider =
            std::make_shared<backend::EngineWebRequestProvider>(core::RoutineManager::Instance(), true);
        // Both hooks write to the fixture, so they must not be called after it is gone. This one
        // keeps the controller, which lets a test compare it with the facade's own.
        s.addDeeplinkController = [this](std::shared_ptr<game::TournamentsDeeplinkController> controller) {
            deeplinks.push_back(std::move(controller));
        };
        // Only the number of calls is kept, as the tests ask whether the banners were registered
        // and not with what.
        s.registerBannersProvider = [this](std::shared_ptr<game::TournamentsFeatureConfig>) { ++bannersRegistered; };
        return s;
    }

    // Names both templates, which is what makes the facade register the banner and the card. The
    // config is shared and not copied here, so the provider built in a test from the same object
    // uses the same template name.
    std::shared_ptr<game::TournamentsFacade> MakeFacade(game::TournamentsFacade::Services s) {
        config->BannerTemplate = "tournaments_banner";
        config->WidgetTemplate.Name = "tournaments_widget";
        config->WidgetPriority = 40;
        return std::make_shared<game::TournamentsFacade>(config, std::move(s));
    }

    std::shared_ptr<FakeTournamentsModule> module = std::make_shared<FakeTournamentsModule>();
    std::shared_ptr<game::TournamentsFeatureConfig> config = std::make_shared<game::TournamentsFeatureConfig>();
    // Services take a copy of this pointer when FullServices runs, so a test that wants a fresh
    // registry has to replace it before that call.
    std::shared_ptr<game::WinScreenWidgetsProvidersRegistry> registry =
        std::make_shared<game::WinScreenWidgetsProvidersRegistry>();
    std::vector<std::shared_ptr<game::TournamentsDeeplinkController>> deeplinks;
    int bannersRegistered = 0;
};

TEST_F(TournamentsIntegration, PlayStartsOrContinuesAnOrdinaryMatch) {
    OpenPhone();
    game::TournamentsAppStateSender sender(modes);
    EXPECT_EQ(sender.ScoreGroup(), -1);
    sender.PlayLevelRequested(nullptr);
    // One start is expected, with the main screen as its source, and no error report beside it.
    EXPECT_EQ(matchStarts, (std::vector<MatchStart>{{true, "main_screen"}}));
    EXPECT_EQ(modes->ActualGameMode(), game::GameMode::Default);
    EXPECT_TRUE(Handled().empty());
    EXPECT_EQ(Top(), host);
}

TEST_F(TournamentsIntegration, PlayWithoutGameModesEndsInTheSomethingWrongPopup) {
    OpenPhone();
    game::TournamentsAppStateSender sender;  // the project context has no game modes
    EXPECT_NO_THROW(sender.PlayLevelRequested(nullptr));
    // The popup opens over the following frames, so the screen on top is read only after things
    // have settled.
    Settle();
    EXPECT_EQ(TopScreen(), "smth_wrong_popup");
    const auto reports = Handled();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].params.value("source", ""), "TournamentsAppStateSender");
}

TEST_F(TournamentsIntegration, OnlyAnOpenedLinkIsCountedWithoutItsQueryAndFragment) {
    const std::string opened = "app://tournaments/42?token=secret&u=1#rank";
    // The fake opens only the links listed here and refuses the rest, which is how the first link
    // below comes to be rejected.
    module->openable = {opened, "app://tournaments/plain"};
    game::TournamentsDeeplinkController controller(module);
    EXPECT_FALSE(controller.TryOpenDeeplink("app://events/7"));
    EXPECT_TRUE(contentAnalytics->Named("tournaments_deeplink_opened").empty()) << "a link the module keeps shut";
    EXPECT_TRUE(controller.TryOpenDeeplink(opened));
    EXPECT_TRUE(controller.TryOpenDeeplink("app://tournaments/plain"));
    // The refused link is in the list too: the module is asked about every link, and the analytics
    // event depends on its answer.
    EXPECT_EQ(module->asked, (std::vector<std::string>{"app://events/7", opened, "app://tournaments/plain"}))
        << "the module gets the whole link";
    const auto events = contentAnalytics->Named("tournaments_deeplink_opened");
    ASSERT_EQ(events.size(), 2u);
    // The module received the link in full, but the event carries only the part before the
    // question mark.
    EXPECT_EQ(events[0].params, (nlohmann::json{{"link", "app://tournaments/42"}}));
    EXPECT_FALSE(events[0].withConsent);
    EXPECT_EQ(events[1].params, (nlohmann::json{{"link", "app://tournaments/plain"}}));
    // A controller without a module answers false instead of failing.
    EXPECT_FALSE(game::TournamentsDeeplinkController(nullptr).TryOpenDeeplink(opened));
}

TEST_F(TournamentsIntegration, AnalyticsLinksAreCutTo128CharactersWithoutSplittingOne) {
    // 127 characters leave room for exactly one more unit, so what follows decides each of the
    // edge cases.
    const std::string a127(127, 'a');
    // Four bytes in UTF-8 and a surrogate pair in UTF-16, so counting bytes or code points instead
    // of units would give a different cut.
    const std::string emoji = "\xF0\x9F\x8F\x86";  // two UTF-16 units
    const std::string e = "\xC3\xA9";              // one
    struct Case {
        std::string name, link, expected;
    };
    // The limit counts UTF-16 units. 127 + 1 = 128 keeps the two-byte letter, while 127 + 2 = 129
    // is over the limit and the pair is dropped whole, leaving 127. The query or fragment starts
    // at whichever of the two marks comes first, and a link that begins with one becomes empty.
    const std::vector<Case> cases = {
        {"short", "app://t/1", "app://t/1"},
        {"fragment only", "app://t/1#x?y", "app://t/1"},
        {"query first", "app://t/1?x#y", "app://t/1"},
        {"nothing before the query", "?secret", ""},
        {"empty", "", ""},
        {"exactly 128", a127 + "b", a127 + "b"},
        {"longer", a127 + "bcdef", a127 + "b"},
        {"a one-unit character at the end", a127 + e + "z", a127 + e},
        {"a two-unit character across the end", a127 + emoji, a127},
        {"a query past the cut", a127 + "bcd?q=1", a127 + "b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::TournamentsDeeplinkController::AnalyticsLink(c.link), c.expected) << c.name;
}

TEST_F(TournamentsIntegration, TheResultScreenCardComesOnlyWithARunningTournamentAndNeverAfterTheGuidedMatch) {
    // One object serves all the cases; its active flag is set anew for each of them.
    auto events = std::make_shared<FakeTournamentEvents>();
    auto facade = MakeFacade(FullServices());
    game::TournamentsWinScreenWidgetProvider provider(config->WidgetTemplate, 40, facade);
    // A card needs three things together: events from the module, an active tournament and a mode
    // other than the guided match. Each of the last three cases takes away just one of them.
    struct Case {
        std::string name;
        game::GameMode mode;
        std::shared_ptr<game::ITournamentsEventController> events;
        bool active;
        bool card;
    };
    const std::vector<Case> cases = {
        {"ordinary match", game::GameMode::Default, events, true, true},
        {"daily match", game::GameMode::DailyChallenge, events, true, true},
        {"guided match", game::GameMode::Tutorial, events, true, false},
        {"no tournament running", game::GameMode::Default, nullptr, true, false},
        {"tournament hidden", game::GameMode::Default, events, false, false},
    };
    for (const Case& c : cases) {
        // The provider was created before the loop, so it has to ask the module afresh on each
        // call for these changes to count.
        module->events = c.events;
        events->active = c.active;
        game::WinScreenWidgetWrappers cards;
        provider.ProvideWidgetsWrappers(c.mode, cards);
        ASSERT_EQ(cards.size(), c.card ? 1u : 0u) << c.name;
        // Without a card there is no first element for the checks below to read.
        if (!c.card) continue;
        EXPECT_NE(dynamic_cast<game::TournamentsWinScreenWidgetWrapper*>(cards[0].get()), nullptr);
        EXPECT_EQ(cards[0]->Priority(), 40);
    }
    // Without a tournaments facade bound anywhere there is no card.
    game::TournamentsWinScreenWidgetProvider unbound(config->WidgetTemplate, 40);
    game::WinScreenWidgetWrappers cards;
    module->events = events;
    unbound.ProvideWidgetsWrappers(game::GameMode::Default, cards);
    EXPECT_TRUE(cards.empty());
}

TEST_F(TournamentsIntegration, TheFacadeStartsTheModuleAndJoinsTheAppsRegistries) {
    OpenPhone();
    auto facade = MakeFacade(FullServices());
    EXPECT_TRUE(facade->IsEnabled());
    EXPECT_EQ(facade->AwardsOption(), game::ActiveOptions::Events);
    // The fake module has no events yet, so nothing is running; the same question is answered with
    // true once events are set further down.
    EXPECT_FALSE(facade->HasActiveAndVisibleTournament());
    facade->Initialize();
    EXPECT_TRUE(facade->IsInitialized());
    // The fake records what Initialize passed to it. The check comes before the dereference, which
    // would be undefined on an empty optional.
    ASSERT_TRUE(module->data.has_value());
    const game::TournamentsInitializationData& data = *module->data;
    // The module must be given the very objects the facade exposes, or scores sent through the
    // facade's sender would not reach the module's listener.
    EXPECT_EQ(data.AppStateSender, facade->AppStateSender());
    EXPECT_EQ(data.UiAdapter, facade->UiAdapter());
    EXPECT_FALSE(data.EnabledAutorotation);
    EXPECT_EQ(data.PlayerAvatarController, nullptr);
    EXPECT_FALSE(data.LegacyProgressGetter);
    EXPECT_FALSE(data.IsNeedRoundBanner);
    EXPECT_FALSE(data.BannerType.has_value());
    // The module keeps nothing in the app's store: it reads back the caller's default.
    ASSERT_NE(dynamic_cast<game::DummyDataProvider*>(data.DataProvider.get()), nullptr);
    data.DataProvider->SetValue<int>("tournament_rank", 3);
    // The 3 just written is not stored, so the read returns the default of 9.
    EXPECT_EQ(data.DataProvider->GetValue<int>("tournament_rank", 9), 9);
    ASSERT_EQ(deeplinks.size(), 1u);
    EXPECT_EQ(deeplinks[0], facade->DeeplinkController());
    EXPECT_EQ(bannersRegistered, 1);
    // The banner hook ran once and one card provider was added, because MakeFacade names both
    // templates.
    EXPECT_EQ(registry->ProvidersCount(), 1u);

    module->events = std::make_shared<FakeTournamentEvents>();
    EXPECT_TRUE(facade->HasActiveAndVisibleTournament());
    // A tournament is running now, so it is the guided mode alone that keeps the card away.
    EXPECT_EQ(registry->GetWidgetsWrappers(game::GameMode::Tutorial).size(), 0u);

    std::vector<int> scores;
    // The score given to the facade must arrive unchanged at whoever listens on the sender.
    auto connection = facade->AppStateSender()->OnLevelCompleted.Connect([&](int score) { scores.push_back(score); });
    facade->OnLevelCompleted(1);
    EXPECT_EQ(scores, std::vector<int>{1});
    connection.Disconnect();
    facade->OnLevelCompleted(1);  // no listener: nothing
    EXPECT_EQ(scores, std::vector<int>{1});
}

TEST_F(TournamentsIntegration, WithoutHooksTheFacadeJoinsTheProjectContextsRegistries) {
    auto banners = std::make_shared<game::BannersProviderController>();
    auto deeplinkHandler = std::make_shared<game::DeeplinkHandler>(app);
    // The bindings are in place before Initialize, which is when the facade joins the registries.
    BindInContext([&](BindingsContext& c) {
        c.Put<game::BannersProviderController>(banners);
        c.Put<game::DeeplinkHandler>(deeplinkHandler);
    });
    auto s = FullServices();
    // An empty function means there is no hook, and the facade then turns to the registry bound in
    // the project context.
    s.addDeeplinkController = {};
    s.registerBannersProvider = {};
    auto facade = MakeFacade(std::move(s));
    facade->Initialize();
    ASSERT_EQ(banners->GetProviders().size(), 1u);
    EXPECT_NE(dynamic_cast<game::TournamentsBannersControllerProvider*>(banners->GetProviders()[0].get()), nullptr);
    // Removing succeeds only for a controller that was added, so a true result proves that the
    // facade had joined the handler.
    EXPECT_TRUE(deeplinkHandler->RemoveFeature(facade->DeeplinkController()));
}

TEST_F(TournamentsIntegration, AModuleThatCannotStartIsReportedAndTheAppGoesOn) {
    auto withoutResources = FullServices();
    // One required service is taken away; the facade can still be constructed, and the problem
    // comes to light in Initialize.
    withoutResources.resourcesProvider = nullptr;
    auto facade = MakeFacade(std::move(withoutResources));
    EXPECT_NO_THROW(facade->Initialize());
    EXPECT_TRUE(facade->IsInitialized()) << "the start-up never waits for good";
    EXPECT_FALSE(module->data.has_value());
    const auto reports = Handled();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].params.value("source", ""), "TournamentsFacade");
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the rest of the message open.
    EXPECT_EQ(reports[0].params.value("message", "").rfind("Tournaments not started: ", 0), 0u);
    // The deep link controller is registered even though the module did not start.
    EXPECT_EQ(deeplinks.size(), 1u);
    // A wholly empty set of services is refused by the constructor itself, unlike the single
    // missing provider above, which is only reported.
    EXPECT_THROW(game::TournamentsFacade(config, {}), base::ArgumentNullException);
}

TEST_F(TournamentsIntegration, PopupRequestsWaitForTheMenuOrShowAtOnce) {
    auto facade = MakeFacade(FullServices());
    facade->Initialize();
    auto provider = facade->PopUpProvider();
    ASSERT_NE(provider, nullptr);
    game::ITournamentsUiAdapter& adapter = *facade->UiAdapter();
    adapter.RequestShowPopUp();
    // With nobody to show it, the request is remembered as pending until it is cancelled or shown.
    EXPECT_TRUE(provider->IsNeedToShowPopup()) << "no menu listens yet";
    adapter.CancelRequestShowPopup();
    EXPECT_FALSE(provider->IsNeedToShowPopup());
    int shown = 0;
    // From here on a request calls the function directly and leaves nothing pending, so the popup
    // cannot be shown a second time for the same request.
    provider->SetRequestToShowPopup([&] { ++shown; });
    adapter.RequestShowPopUp();
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(provider->IsNeedToShowPopup()) << "shown at once, nothing pending";
}

TEST_F(TournamentsIntegration, OnlyTheClickHasASound) {
    OpenPhone();
    std::shared_ptr<game::SoundManager> sound;
    ASSERT_TRUE(core::ProjectContext::TryGetInstance(sound));
    game::TournamentsSoundsAdapter adapter(sound);
    // A placement other than the click, made by a cast, must stay silent.
    adapter.SoundRequested(static_cast<game::TournamentsSoundPlacement>(5));
    EXPECT_EQ(Clicks(), 0);
    adapter.SoundRequested(game::TournamentsSoundPlacement::click);
    EXPECT_EQ(Clicks(), 1);
    // Without a sound manager the request is ignored, even for the placement that has a sound.
    game::TournamentsSoundsAdapter(nullptr).SoundRequested(game::TournamentsSoundPlacement::click);
}

TEST_F(TournamentsIntegration, TheBannerAndTheCardJoinOnlyOnceTheConfigNamesTheirTemplates) {
    // An empty template name stands for one that is not configured. The banner and the card are
    // decided separately, so each case expects its own pair of counts.
    struct Case {
        const char* name;
        std::string banner;
        std::string widget;
        int banners;
        std::size_t cards;
    };
    const std::vector<Case> cases{
        {"neither named", "", "", 0, 0},
        {"banner only", "tournaments_banner", "", 1, 0},
        {"card only", "", "tournaments_widget", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter and the registry belong to the fixture and would otherwise carry over from
        // the previous case. The registry is replaced before FullServices copies the pointer.
        bannersRegistered = 0;
        registry = std::make_shared<game::WinScreenWidgetsProvidersRegistry>();
        // Built by hand because MakeFacade fills in both template names.
        auto named = std::make_shared<game::TournamentsFeatureConfig>();
        named->BannerTemplate = c.banner;
        named->WidgetTemplate.Name = c.widget;
        auto facade = std::make_shared<game::TournamentsFacade>(named, FullServices());
        facade->Initialize();
        EXPECT_TRUE(facade->IsInitialized());
        EXPECT_EQ(bannersRegistered, c.banners);
        EXPECT_EQ(registry->ProvidersCount(), c.cards);
        EXPECT_NE(facade->DeeplinkController(), nullptr) << "links are the module's whatever the templates";
    }
}

TEST_F(TournamentsIntegration, WithTheModuleSwitchedOffRemotelyTheFacadeStartsAndShowsNothing) {
    OpenPhone();
    auto s = FullServices();
    // No fake module this time: WithModule has to create the real one. The request provider is
    // missing too, which must not matter while the module is switched off.
    s.controller = nullptr;
    s.requestsProvider = nullptr;
    auto remote = std::make_shared<wrappers::testing::FakeConfigController>();
    // The remote value 0 switches the module off although the local config is left as it is.
    remote->SetValue("tournaments_enabled", 0);
    s.configController = remote;
    auto facade = game::TournamentsFacade::WithModule(config, std::move(s));
    facade->Initialize();
    EXPECT_TRUE(facade->IsInitialized());
    auto* real = tournaments::TournamentsController::Instance();
    ASSERT_NE(real, nullptr) << "the facade made the module";
    EXPECT_FALSE(real->IsEnabled());
    // A disabled module builds no backend, and the popup and link calls below simply answer false.
    EXPECT_EQ(real->BackendController(), nullptr);
    EXPECT_FALSE(facade->HasActiveAndVisibleTournament());
    EXPECT_FALSE(facade->PopUpProvider()->TryShowPopup());
    EXPECT_FALSE(facade->DeeplinkController()->TryOpenDeeplink("app://tournaments"));
    EXPECT_TRUE(Handled().empty()) << "a module switched off is no fault";
}

TEST(TournamentsFeatureConfigTest, TheShippedAssetAndBrokenOnesParse) {
    // For a refused text the error is a part that the message must contain, usually the quoted
    // name of the bad field, so that a broken config can be traced to its entry.
    struct Case {
        const char* name;
        const char* json;
        bool ok;
        std::string error;
    };
    // Wrong types are refused rather than converted: 4294967296 is 2 to the power of 32 and would
    // become 0 if cut to 32 bits, and 2.5 would lose its fraction. Unknown fields are ignored, and
    // null counts as absent.
    const std::vector<Case> cases{
        {"empty object: the defaults", "{}", true, ""},
        {"every field",
         R"({"BannerTemplate": "b", "BannersOrderPriority": 3, "WidgetTemplate": "w", "WidgetPriority": 4,
             "AvatarViewTemplate": "a", "Settings": {"IsTournamentsEnabled": false, "_defaultBundleDataName": "d",
             "_leaderboardsSwipeAndroid": true, "_popUpSortingOrder": 5, "_screenSortingOrder": 6,
             "_isNewWidget": false}, "Unknown": [1]})",
         true, ""},
        {"nulls keep the defaults", R"({"BannerTemplate": null, "Settings": null})", true, ""},
        {"not JSON", "{", false, "not a JSON object"},
        {"an array", "[]", false, "not a JSON object"},
        {"a number as a template", R"({"BannerTemplate": 3})", false, "\"BannerTemplate\""},
        {"a text as a priority", R"({"WidgetPriority": "4"})", false, "\"WidgetPriority\""},
        {"a priority beyond int", R"({"BannersOrderPriority": 4294967296})", false, "\"BannersOrderPriority\""},
        {"a priority past 64 bits, -1 as a signed one", R"({"WidgetPriority": 18446744073709551615})", false,
         "\"WidgetPriority\""},
        {"a priority as a fraction", R"({"Settings": {"_popUpSortingOrder": 2.5}})", false, "\"_popUpSortingOrder\""},
        {"settings not an object", R"({"Settings": true})", false, "\"Settings\""},
        {"a switch as a number", R"({"Settings": {"IsTournamentsEnabled": 1}})", false, "\"IsTournamentsEnabled\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto parsed = game::TournamentsFeatureConfig::Parse(c.json);
        // Asserted so that the error is read below only when the parse really failed.
        ASSERT_EQ(parsed.has_value(), c.ok) << (parsed ? "" : parsed.error().message);
        if (!c.ok) { EXPECT_NE(parsed.error().message.find(c.error), std::string::npos) << parsed.error().message; }
    }
    // Relies on the second case being the one with every field, so new cases belong after it.
    const auto full = game::TournamentsFeatureConfig::Parse(cases[1].json);
    ASSERT_TRUE(full);
    // The first star opens the result and the second the pointer inside it; the reference stays
    // valid as long as the result does.
    const game::TournamentsFeatureConfig& f = **full;
    EXPECT_EQ(f.BannerTemplate, "b");
    EXPECT_EQ(f.BannersOrderPriority, 3);
    EXPECT_EQ(f.WidgetTemplate.Name, "w");
    EXPECT_EQ(f.WidgetPriority, 4);
    EXPECT_EQ(f.AvatarViewTemplate, "a");
    EXPECT_FALSE(f.Settings.IsTournamentsEnabled);
    EXPECT_EQ(f.Settings.DefaultBundleDataName(), "d");
    EXPECT_TRUE(f.Settings.UseSwipeForLeaderboards());
    EXPECT_EQ(f.Settings.PopUpSortingOrder(), 5);
    EXPECT_EQ(f.Settings.ScreenSortingOrder(), 6);
    EXPECT_FALSE(f.Settings.IsNewWidget());
    const auto defaults = game::TournamentsFeatureConfig::Parse("{}");
    ASSERT_TRUE(defaults);
    EXPECT_TRUE((*defaults)->Settings.IsTournamentsEnabled);
    EXPECT_EQ((*defaults)->Settings.BannerDescKey(), "tournaments_banner_score");

    // The shipped asset: the module on by default, with the menu card and the result-screen card.
    const auto shipped = game::TournamentsFeatureConfig::Load(engine::Application::ContentPath() / "settings" /
                                                              std::string(game::TournamentsFeatureConfig::AssetName));
    ASSERT_TRUE(shipped) << shipped.error().message;
    EXPECT_TRUE((*shipped)->Settings.IsTournamentsEnabled);
    EXPECT_EQ((*shipped)->BannerTemplate, "tournaments_banner");
    EXPECT_EQ((*shipped)->WidgetTemplate.Name, "tournaments_widget");
    // A file that is not there gives a failed result, not an exception.
    EXPECT_FALSE(game::TournamentsFeatureConfig::Load("/nonexistent/TournamentsFeatureConfig.json"));
}

}  // namespace
}  // namespace gametest
