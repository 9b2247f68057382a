/*
 * Checks the pieces that join the daily challenge module to the game: level packs, previews,
 * signals, calendars, popups, banners and notifications. A fake module stands in for the real one;
 * it stores the data the facade hands it and the calendars it is asked to open, and a test answers
 * by calling its initialized callback. Play requests go from the sender to the levels provider and
 * end either in a match or in a popup plus a report, which tests read through Handled(). Window
 * actions take effect over several frames, so Settle() is called before the top window is
 * inspected.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Exceptions.hpp"
#include "game/ConfigurableSceneSettings/ConfigurableSceneSettingsController.hpp"
#include "game/ModulesImplementation/Awards/AwardsInitializer.hpp"
#include "game/ModulesImplementation/DailyChallenge/DailyChallengeFacade.hpp"
#include "game/Notifications/LocalNotificationData.hpp"
#include "game/Notifications/LocalNotificationScheduler.hpp"
#include "game/UI/Banners/BannersProviderController.hpp"
#include "game/UI/Banners/DcBannersControllerProvider.hpp"
#include "game/tests/FeatureIntegrationsFixture.hpp"
#include "modules/uielements/UI/Windows/LoadingScreens/LoadingScreens.hpp"
#include "modules/wrappers/Testing/FakeZellUtils.hpp"

namespace gametest {
namespace {

using game::DailyChallengeLevelsProvider;
using game::DcLevel;

core::DateTime Day(int year, int month, int day) { return core::DateTime::FromFields(year, month, day); }

// Holds the fake module and the config that facades are built from. Both are shared pointers, so a
// test can change resources or banner templates and the facade sees the change.
class DailyChallengeIntegration : public FeatureIntegrationsTest {
protected:
    // Fills in what the test left out: game modes and a banner hook that only counts. A hook
    // passed by the test is kept, but the controller is always replaced by the fixture's module.
    // Tests of the real banner registration build the facade themselves, since this hook would
    // take its place.
    std::shared_ptr<game::DailyChallengeFacade> MakeFacade(game::DailyChallengeFacade::Services extra = {}) {
        extra.controller = module;
        if (!extra.gameModeController) extra.gameModeController = modes;
        if (!extra.registerBannersProvider)
            extra.registerBannersProvider = [this](std::shared_ptr<game::DailyChallengeFeatureConfig>) {
                ++bannersRegistered;
            };
        return std::make_shared<game::DailyChallengeFacade>(config, std::move(extra));
    }

    std::shared_ptr<FakeDailyChallengeModule> module = std::make_shared<FakeDailyChallengeModule>();
    std::shared_ptr<game::DailyChallengeFeatureConfig> config = std::make_shared<game::DailyChallengeFeatureConfig>();
    int bannersRegistered = 0;
};

// Follows one preview through its whole use count: two cells share a single load, each release
// takes one off, and at zero the sprite is dropped, so the next request loads it anew.
TEST_F(DailyChallengeIntegration, PreviewsAreTheDayOfTheMonthModThreeSharedUntilTheLastRelease) {
    std::map<std::string, int> loads;
    game::DailyChallengeLevelPreviewProvider previews([&](const std::string& name) {
        ++loads[name];
        return engine::Sprite::Create(engine::Texture::Create(4, 4));
    });
    // The name ends in the day modulo 3: 30 gives 0, 31 gives 1 and 29 gives 2.
    const std::vector<std::pair<int, std::string>> days = {
        {3, "test_vexa_preview0"}, {6, "test_vexa_preview0"},  {30, "test_vexa_preview0"}, {1, "test_vexa_preview1"},
        {7, "test_vexa_preview1"}, {31, "test_vexa_preview1"}, {2, "test_vexa_preview2"},  {29, "test_vexa_preview2"}};
    for (const auto& [day, name] : days)
        EXPECT_EQ(game::DailyChallengeLevelPreviewProvider::PreviewName(Day(2024, 3, day)), name) << day;

    std::vector<std::shared_ptr<engine::Sprite>> shown;
    auto keep = [&](std::shared_ptr<engine::Sprite> sprite) { shown.push_back(std::move(sprite)); };
    // The 3rd and the 6th both map to preview 0, so the calendar and the win screen ask for the
    // same sprite.
    previews.GetCalendarDayLevelPreview(Day(2024, 3, 3), keep);
    previews.GetWinScreenLevelPreview(Day(2024, 3, 6), keep);
    previews.GetCalendarDayLevelPreview(Day(2024, 3, 1), nullptr);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], shown[1]) << "two cells of one preview share its sprite";
    EXPECT_EQ(loads["test_vexa_preview0"], 1);
    EXPECT_EQ(previews.UseCount("test_vexa_preview0"), 2);
    EXPECT_EQ(previews.UseCount("test_vexa_preview1"), 1) << "a preview without a callback is counted too";

    // The image has to carry a sprite for the releases below. Its object is made by hand and
    // therefore destroyed by hand at the end of the test.
    auto* holder = engine::GameObject::Create("cell");
    auto* image = holder->AddComponent<engine::Image>();
    image->SetSprite(shown[0]);
    previews.UnloadSprite(Day(2024, 3, 3), image);
    EXPECT_EQ(previews.UseCount("test_vexa_preview0"), 1) << "still shown by the other cell";
    previews.UnloadSprite(Day(2024, 3, 6), image);
    EXPECT_EQ(previews.UseCount("test_vexa_preview0"), 0);
    // The count is already 0 here. Another release, one without an image and one with an image
    // that has no sprite must all leave it there; a count below 0 would spoil the next load.
    previews.UnloadSprite(Day(2024, 3, 6), image);  // an extra release finds nothing
    previews.UnloadSprite(Day(2024, 3, 6), nullptr);
    image->SetSprite(nullptr);
    previews.UnloadSprite(Day(2024, 3, 6), image);
    // Day 9 maps to preview 0 again, and since its count had reached 0 the loader runs a second
    // time.
    previews.GetCalendarDayLevelPreview(Day(2024, 3, 9), keep);
    EXPECT_EQ(loads["test_vexa_preview0"], 2) << "loaded again once dropped";
    engine::DestroyImmediate(holder);
}

// The callback must still come, once and with null, so the asking cell does not wait forever. The
// count stays 0 because there is no sprite to release later.
TEST_F(DailyChallengeIntegration, AMissingPreviewPictureIsGivenAsNoneAndNotCounted) {
    game::DailyChallengeLevelPreviewProvider previews([](const std::string&) { return nullptr; });
    int calls = 0;
    previews.GetCalendarDayLevelPreview(Day(2024, 3, 3), [&](std::shared_ptr<engine::Sprite> sprite) {
        ++calls;
        EXPECT_EQ(sprite, nullptr);
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(previews.UseCount("test_vexa_preview0"), 0);
}

TEST_F(DailyChallengeIntegration, PackAndDayKeysFindTheDaysLevel) {
    // The pack key holds the month with two digits, then the year. The day inside the pack is
    // matched by a key such as "07.03.2024".
    EXPECT_EQ(DailyChallengeLevelsProvider::GetContentPackKey(Day(2024, 3, 7)), "template_dc_03_2024");
    EXPECT_EQ(DailyChallengeLevelsProvider::GetContentPackKey(Day(2025, 12, 31)), "template_dc_12_2025");
    module->resources["template_dc_03_2024"] =
        R"([{"key":"06.03.2024","levelId":11,"title":"Sixth"},{"key":"07.03.2024","levelId":12,"title":"Seventh"}])";
    DailyChallengeLevelsProvider levels(module);
    std::optional<DcLevel> level;
    ASSERT_TRUE(levels.TryGetLevel(Day(2024, 3, 7), level));
    EXPECT_EQ(*level, (DcLevel{"07.03.2024", 12, "Seventh"}));
    // The same variable still holds "Seventh" from the call before, so this also shows that a
    // failed lookup empties it and leaves no level of another day.
    EXPECT_FALSE(levels.TryGetLevel(Day(2024, 3, 8), level)) << "no level for that day";
    EXPECT_FALSE(level.has_value());
    EXPECT_TRUE(Handled().empty()) << "a day without a level is no failure";

    // A list keyed in another day format never matches, and that is no failure either.
    module->resources["template_dc_04_2024"] = R"([{"key":"2024-04-07","levelId":1,"title":"t"}])";
    EXPECT_FALSE(levels.TryGetLevel(Day(2024, 4, 7), level));
    EXPECT_TRUE(Handled().empty());
}

// Feeds the provider one faulty pack after another and compares the reports it sends, in order,
// with their source, reason and message.
TEST_F(DailyChallengeIntegration, MissingEmptyAndBrokenPacksAreReported) {
    struct Case {
        std::string name;
        std::optional<std::string> text;                           // none: the module has no list
        std::vector<std::pair<std::string, std::string>> reports;  // source, reason
    };
    // Text that cannot be turned into a list gives two reports: the parse error under the pack's
    // own name, then the provider's, which treats the unusable pack as a missing one.
    const std::vector<std::pair<std::string, std::string>> brokenThenMissing = {{"template_dc_03_2024", "parse_error"},
                                                                                {"dc_levels_provider", "no_file"}};
    // An empty array parses well and is reported once, as no data. 2147483648 and -2147483649 are
    // each one step outside a signed 32-bit integer. The nested text is 800000 bytes, so its depth
    // is what is being tested. The last one is MaxPackBytes spaces plus two brackets, two bytes
    // too long; under the limit it would count as an empty array.
    const std::vector<Case> cases = {
        {"no list", std::nullopt, {{"dc_levels_provider", "no_file"}}},
        {"empty array", "[]", {{"dc_levels_provider", "no_data"}}},
        {"not JSON", "[{\"key\":", brokenThenMissing},
        {"JSON null", "null", brokenThenMissing},
        {"an object", R"({"key":"07.03.2024","levelId":1,"title":"t"})", brokenThenMissing},
        {"an item not an object", R"([1])", brokenThenMissing},
        {"a key not text", R"([{"key":7,"levelId":1,"title":"t"}])", brokenThenMissing},
        {"no levelId", R"([{"key":"07.03.2024","title":"t"}])", brokenThenMissing},
        {"a fractional levelId", R"([{"key":"07.03.2024","levelId":1.5,"title":"t"}])", brokenThenMissing},
        {"a levelId past 32 bits", R"([{"key":"07.03.2024","levelId":2147483648,"title":"t"}])", brokenThenMissing},
        {"a levelId below 32 bits", R"([{"key":"07.03.2024","levelId":-2147483649,"title":"t"}])", brokenThenMissing},
        {"a levelId as text", R"([{"key":"07.03.2024","levelId":"1","title":"t"}])", brokenThenMissing},
        {"no title", R"([{"key":"07.03.2024","levelId":1}])", brokenThenMissing},
        {"nested to the limit", std::string(400000, '[') + std::string(400000, ']'), brokenThenMissing},
        {"over a mebibyte", "[" + std::string(DailyChallengeLevelsProvider::MaxPackBytes, ' ') + "]",
         brokenThenMissing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reports and resources are cleared in each round, and the provider is made anew below, so
        // no case can see what an earlier one left behind.
        contentAnalytics->sent.clear();
        module->resources.clear();
        if (c.text) module->resources["template_dc_03_2024"] = *c.text;
        std::optional<DcLevel> level;
        EXPECT_FALSE(DailyChallengeLevelsProvider(module).TryGetLevel(Day(2024, 3, 7), level));
        EXPECT_FALSE(level.has_value());
        const auto reports = Handled();
        // Stops the test on a different count, because the lines below index both lists and read
        // the last report.
        ASSERT_EQ(reports.size(), c.reports.size());
        for (std::size_t i = 0; i < reports.size(); ++i) {
            EXPECT_EQ(reports[i].params.value("source", ""), c.reports[i].first);
            EXPECT_EQ(reports[i].params.value("reason", ""), c.reports[i].second);
            EXPECT_EQ(reports[i].params.value("module", ""), "game");
        }
        const std::string last = reports.back().params.value("message", "");
        // The final message follows from the reason. The date in it is written with hyphens,
        // 07-03-2024, unlike the dots of the day keys.
        if (c.reports.back().second == "no_file") {
            EXPECT_EQ(last, "Failed to find DC levels pack for 07-03-2024");
        } else {
            EXPECT_EQ(last, "DC levels pack for 07-03-2024 is null or empty");
        }
        if (reports.size() == 2) {
            // rfind with position 0 only matches at the start, so this is a prefix check. The rest
            // of the message is the parser's own wording and is left open.
            EXPECT_EQ(reports[0].params.value("message", "").rfind("Failed to parse json to levels: ", 0), 0u);
        }
    }
}

// Initialize hands the module its data, but the facade becomes ready only when the module calls
// initialized, which may be much later.
TEST_F(DailyChallengeIntegration, TheFacadeStartsTheModuleAndIsReadyOnlyWhenTheModuleSaysSo) {
    OpenPhone();
    auto facade = MakeFacade();
    EXPECT_TRUE(facade->IsEnabled());
    EXPECT_EQ(facade->AwardsOption(), game::ActiveOptions::Challenges);
    EXPECT_EQ(facade->DailyChallengeController(), nullptr) << "not before it starts the module";
    facade->Initialize();
    ASSERT_TRUE(module->data.has_value());
    EXPECT_FALSE(facade->IsInitialized()) << "the module has not called back yet";
    // The module must get the very objects the facade exposes. With copies, signals and popups
    // would reach an object nobody listens to.
    EXPECT_EQ(module->data->appStateSender, facade->DailyChallengeAppStateSender());
    EXPECT_EQ(module->data->uiAdapter, facade->AdapterUi());
    EXPECT_EQ(module->data->levelPreviewProvider, facade->PreviewProvider());
    EXPECT_EQ(module->data->notificationAdapter, facade->NotificationAdapter());
    EXPECT_FALSE(module->data->enabledAutorotation) << "phones stay portrait";
    EXPECT_EQ(facade->DailyChallengeController(), module);
    EXPECT_EQ(bannersRegistered, 1);
    module->data->initialized();
    EXPECT_TRUE(facade->IsInitialized());
    module->data->initialized();  // a second word from the module changes nothing
    EXPECT_TRUE(facade->IsInitialized());
    game::DailyChallengeFacade::Services withModule;
    withModule.controller = module;
    // Both the config and the module are required, and a missing one is refused in the
    // constructor, before anything is started.
    EXPECT_THROW(game::DailyChallengeFacade(nullptr, withModule), base::ArgumentNullException);
    EXPECT_THROW(game::DailyChallengeFacade(config, {}), base::ArgumentNullException);
}

// The config has scene settings but no banner template names. The facade is built without the
// fixture's counting hook, so the real registration runs and has to leave the registry empty.
TEST_F(DailyChallengeIntegration, TheBannerWaitsUntilTheConfigNamesItsTemplates) {
    auto banners = std::make_shared<game::BannersProviderController>();
    BindInContext([&](BindingsContext& c) { c.Put<game::BannersProviderController>(banners); });
    config->SetSceneSettings(std::make_shared<ui::UiSceneSettings>());
    game::DailyChallengeFacade::Services only;
    only.controller = module;
    auto facade = std::make_shared<game::DailyChallengeFacade>(config, only);
    facade->Initialize();
    EXPECT_TRUE(banners->GetProviders().empty());
}

// With no hooks given, the facade finds the registries in the project context, so they have to be
// bound before Initialize.
TEST_F(DailyChallengeIntegration, WithoutHooksTheFacadeJoinsTheProjectContextsRegistries) {
    auto banners = std::make_shared<game::BannersProviderController>();
    auto scenes = std::make_shared<game::ConfigurableSceneSettingsController>();
    auto scheduler =
        std::make_shared<game::LocalNotificationScheduler>(std::make_shared<wrappers::testing::FakeZellUtils>());
    BindInContext([&](BindingsContext& c) {
        c.Put<game::BannersProviderController>(banners);
        c.Put<game::ConfigurableSceneSettingsController>(scenes);
        c.Put<game::LocalNotificationScheduler>(scheduler);
    });
    config->SetSceneSettings(std::make_shared<ui::UiSceneSettings>());
    // The banner joins once the config names its templates.
    config->BannerTemplatePhone = config->BannerTemplateTablet = "DcBanner";
    game::DailyChallengeFacade::Services only;
    only.controller = module;
    auto facade = std::make_shared<game::DailyChallengeFacade>(config, only);
    facade->Initialize();
    ASSERT_EQ(banners->GetProviders().size(), 1u);
    EXPECT_NE(dynamic_cast<game::DcBannersControllerProvider*>(banners->GetProviders()[0].get()), nullptr);
    ASSERT_EQ(scenes->Providers().size(), 1u);
    // The scene settings apply to the menu scene alone.
    EXPECT_EQ(scenes->Providers()[0]->AvailableScenes(), std::vector<game::ProjectScenes>{game::ProjectScenes::Menu});
    // Remove serves as the lookup here: its true result means the adapter had been registered.
    EXPECT_TRUE(scheduler->Remove(facade->NotificationAdapter())) << "the scheduler asks it for reminders";
}

// The sender gets only the app; the other services are null. Signals and the session number must
// work without them.
TEST_F(DailyChallengeIntegration, TheModuleReadsTheSessionAndTheLastStartedLevel) {
    app->session = 12;
    game::DailyChallengeAppStateSender sender(app, nullptr, nullptr, nullptr);
    EXPECT_EQ(sender.SessionNumber(), 12);
    EXPECT_FALSE(sender.UserLevel().has_value());
    EXPECT_EQ(sender.LevelId(), "");
    std::vector<std::string> journal;
    // The level id is read inside the handler. The entry ends in "as -40" only if the sender
    // stores the new id before it raises the signal.
    auto started = sender.LevelStarted.Connect([&](core::DateTime date, float progress, game::DcLevelSource source) {
        journal.push_back("started " + std::to_string(date.Day()) + " " + std::to_string(progress) + " " +
                          std::to_string(source) + " as " + sender.LevelId());
    });
    auto completed = sender.LevelComplete.Connect(
        [&](core::DateTime date, float) { journal.push_back("complete " + std::to_string(date.Day())); });
    auto failed = sender.LevelFailed.Connect(
        [&](core::DateTime date, float) { journal.push_back("failed " + std::to_string(date.Day())); });
    auto progressed = sender.LevelProgressChanged.Connect(
        [&](core::DateTime, float progress) { journal.push_back("progress " + std::to_string(progress)); });
    // Each call should raise exactly one signal, in the same order. The negative id shows that ids
    // are passed on as text without a range check.
    sender.OnLevelStarted(-40, Day(2024, 3, 7), 0.25f, 2);
    sender.OnLevelProgressChanged(Day(2024, 3, 7), 0.5f);
    sender.OnLevelCompleted(Day(2024, 3, 7), 1.0f);
    sender.OnLevelFailed(Day(2024, 3, 8), 0.0f);
    // std::to_string writes floats with six decimals, so 0.25 appears as 0.250000 here.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"started 7 0.250000 2 as -40", "progress 0.500000", "complete 7", "failed 8"}));
    EXPECT_EQ(sender.LevelId(), "-40");
    // The month calls add nothing to the journal; all that is asked of them is not to throw.
    EXPECT_NO_THROW(sender.OnMonthProgressChanged(Day(2024, 3, 1), 5));
    EXPECT_NO_THROW(sender.OnCompletedMonth(Day(2024, 3, 1)));
}

// Covers the three ways to a calendar: without a month, with a date, and from the awards screen
// with year and month as numbers.
TEST_F(DailyChallengeIntegration, CalendarsOpenOnTheAskedMonth) {
    auto facade = MakeFacade();
    facade->OpenCalendar(game::ShowCalendarPlacement::banner);
    facade->OpenCalendar(game::ShowCalendarPlacement::win_screen, Day(2024, 5, 17));
    game::IAwardsAdapterChallenges& awardsScreen = *facade;
    // A year and month become the first day of that month: 2024 and 3 open on 1 March 2024.
    EXPECT_TRUE(awardsScreen.OpenCalendar(2024, 3));
    // Months 0 and 13 and years 0 and 10000 make no valid date. The call answers false and opens
    // nothing, so the count below stays at three.
    for (const auto& [year, month] : std::vector<std::pair<int, int>>{{2024, 0}, {2024, 13}, {0, 3}, {10000, 1}})
        EXPECT_FALSE(awardsScreen.OpenCalendar(year, month)) << year << "-" << month;
    ASSERT_EQ(module->calendars.size(), 3u);
    EXPECT_EQ(module->calendars[0].placement, game::ShowCalendarPlacement::banner);
    EXPECT_FALSE(module->calendars[0].openMonth.has_value());
    EXPECT_EQ(module->calendars[1].openMonth, Day(2024, 5, 17));
    EXPECT_EQ(module->calendars[2].placement, game::ShowCalendarPlacement::awards);
    EXPECT_EQ(module->calendars[2].openMonth, Day(2024, 3, 1));
    // Whatever the way in, the month selection is reset and Play is not pressed for the user.
    for (const auto& calendar : module->calendars) {
        EXPECT_TRUE(calendar.resetSelectedMonth);
        EXPECT_FALSE(calendar.autoClickPlay);
    }
}

// The provider given to the caller is the same one the sender exposes. After the reset the sender
// lets go of it, although the caller's own pointer still keeps the object alive.
TEST_F(DailyChallengeIntegration, TheMenuPopupProviderLivesBetweenCreateAndReset) {
    auto facade = MakeFacade();
    facade->Initialize();
    std::shared_ptr<game::IPopUpProvider> provider;
    ASSERT_TRUE(facade->TryCreatePopUpProvider(provider));
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(facade->DailyChallengeAppStateSender()->PopUpProvider(), provider);
    facade->ResetPopUpProvider();
    EXPECT_EQ(facade->DailyChallengeAppStateSender()->PopUpProvider(), nullptr);
}

// A day whose month pack is missing starts no match: the levels provider reports it, the module's
// something-wrong popup opens, and nothing reaches the module as an exception.
TEST_F(DailyChallengeIntegration, APlayRequestWithoutTheDaysLevelEndsInTheModulesErrorPopup) {
    OpenPhone();
    auto facade = MakeFacade();
    facade->Initialize();
    auto sender = facade->DailyChallengeAppStateSender();
    EXPECT_NO_THROW(sender->RequestLevelStart(Day(2024, 3, 7), 0.5f, 1, false));
    Settle();
    EXPECT_EQ(TopScreen(), "dc_download_error");
    const auto reports = Handled();
    // Exactly one report: a missing pack is not reported a second time by the sender. No match has
    // started and no day stays pending, so a later start cannot pick up this request.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].params.value("source", ""), "dc_levels_provider");
    EXPECT_EQ(reports[0].params.value("reason", ""), "no_file");
    EXPECT_TRUE(matchStarts.empty());
    EXPECT_FALSE(sender->PendingGame().has_value());
}

TEST_F(DailyChallengeIntegration, APlayRequestWithoutLevelsOrWindowsIsReportedAndGoesOn) {
    // No project-context services at all: the levels, the game modes and the windows are missing.
    game::DailyChallengeAppStateSender sender(nullptr, nullptr, nullptr, nullptr);
    EXPECT_NO_THROW(sender.RequestLevelStart(Day(2024, 3, 7), 0, 0, true));
    const auto reports = Handled();
    // The request stops at the first missing service, the levels provider, so the absent game
    // modes and windows add no reports of their own.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].params.value("source", ""), "DailyChallengeAppStateSender");
    EXPECT_EQ(reports[0].params.value("message", ""), "missing daily levels provider");
    EXPECT_FALSE(sender.PendingGame().has_value());
}

// The module's popup data comes with empty button actions. The sender supplies them: the first
// button closes the popup, the second opens the help centre.
TEST_F(DailyChallengeIntegration, TheStartErrorPopupClosesAndOpensTheHelpCentre) {
    OpenPhone();
    auto facade = MakeFacade();
    facade->Initialize();
    auto sender = facade->DailyChallengeAppStateSender();
    auto popupData = [](bool twoButtons) {
        return uielements::ZellPopupData(
            "t", "b", "dc_error_popup", uielements::ZellPopupButtonData{"common_ok", {}},
            twoButtons ? std::optional(uielements::ZellPopupButtonData{"common_support", {}}) : std::nullopt);
    };
    sender->RequestLevelStartError(Day(2024, 3, 7), popupData(true), nullptr);
    Settle();
    ASSERT_NE(TopPopup(), nullptr);
    ASSERT_TRUE(TopPopup()->Data() && TopPopup()->Data()->Button2Data.has_value());
    // The support button leaves the popup open, so the first button is pressed on the same popup
    // right after it.
    TopPopup()->Data()->Button2Data->ButtonClick();
    EXPECT_EQ(desk->calls, std::vector<std::string>{"ShowHelpCenter 0"});
    TopPopup()->Data()->Button1Data->ButtonClick();
    Settle();
    EXPECT_NE(TopScreen(), "dc_error_popup");
    EXPECT_EQ(Top(), host) << "the window below is back";

    // A module popup without a first button still gets one that closes it.
    sender->RequestLevelStartError(
        Day(2024, 3, 7), uielements::ZellPopupData("t", "b", "dc_error_popup", std::nullopt, std::nullopt), nullptr);
    Settle();
    ASSERT_NE(TopPopup(), nullptr);
    ASSERT_TRUE(TopPopup()->Data() && TopPopup()->Data()->Button1Data.has_value());
    TopPopup()->Data()->Button1Data->ButtonClick();
    Settle();
    EXPECT_EQ(Top(), host);
    // The support button, the first popup's OK and the added button of the second popup make three
    // clicks.
    EXPECT_EQ(Clicks(), 3) << "every button plays the click";
}

TEST_F(DailyChallengeIntegration, TabBarAndBackKeyLeadToTheMenu) {
    OpenPhone();
    int menuLoads = 0;
    // Only the scene load is hooked and openMainMenu stays empty. Outside the menu scene the
    // adapter has to choose the load.
    game::DailyChallengeAdapterUi adapter(nullptr, {.openMainMenu = {}, .loadMenuScene = [&] { ++menuLoads; }});
    // The tab that is already open does nothing.
    adapter.OnTabBarClick(game::TabBarButtonType::DailyChallenge);
    EXPECT_EQ(menuLoads, 0);
    adapter.OnTabBarClick(game::TabBarButtonType::Main);
    // The back key does the same as the main tab, which makes two loads in total.
    adapter.OnBackEscape();
    EXPECT_EQ(menuLoads, 2) << "outside the menu scene the menu scene loads";
    for (auto type : {game::TabBarButtonType::Me, game::TabBarButtonType::Empty, game::TabBarButtonType::Statistic}) {
        // A try block is used instead of EXPECT_THROW because the name of the refused parameter is
        // checked as well.
        try {
            adapter.OnTabBarClick(type);
            ADD_FAILURE() << "a tab of another feature";
        } catch (const base::ArgumentOutOfRangeException& error) { EXPECT_EQ(error.ParamName(), "type"); }
    }
    EXPECT_EQ(adapter.GetWindowsManager(), ui.Manager());
    EXPECT_EQ(adapter.GetTabBarButtons(), (std::vector<game::TabBarButtonType>{
                                              game::TabBarButtonType::Main, game::TabBarButtonType::DailyChallenge}));
}

TEST_F(DailyChallengeIntegration, TabletsAutoRotateAndShowTheTabletBanner) {
    config->BannerTemplatePhone = "dc_banner_phone";
    config->BannerTemplateTablet = "dc_banner_tablet";
    // The detector is global to the process. It is kept here and put back after the loop, or later
    // tests would run as if on a tablet.
    const auto detector = core::ScreenUtils::DeviceTypeDetector();
    for (const bool tablet : {false, true}) {
        SCOPED_TRACE(tablet ? "tablet" : "phone");
        core::ScreenUtils::SetDeviceTypeDetector(std::make_shared<FixedDeviceType>(tablet));
        // Without the reset, the data of the phone round could satisfy the check in the tablet
        // round even if Initialize passed nothing on.
        module->data.reset();
        auto facade = MakeFacade();
        facade->Initialize();
        ASSERT_TRUE(module->data.has_value());
        EXPECT_EQ(module->data->enabledAutorotation, tablet);
        EXPECT_EQ(facade->DcBannerTemplate(), tablet ? "dc_banner_tablet" : "dc_banner_phone");
    }
    core::ScreenUtils::SetDeviceTypeDetector(detector);
}

// Two requests share one loading screen. The second must add its closing action to the first and
// not replace it, or the first caller would never learn that loading ended.
TEST_F(DailyChallengeIntegration, ASecondLoadingScreenRequestKeepsEveryClosingAction) {
    OpenPhone();
    ui::RegisterWindow<uielements::LoadingScreen>(
        settings, {.phone = [] { return StandInWindow<uielements::LoadingScreen>("Loading"); },
                   .tablet = [] { return StandInWindow<uielements::LoadingScreen>("Loading"); }});
    game::DailyChallengeAdapterUi adapter(nullptr);
    int first = 0;
    int second = 0;
    adapter.ShowLoadingScreen([&] { ++first; });
    Settle();
    ASSERT_EQ(TopScreen(), uielements::LoadingScreen::Id);
    adapter.ShowLoadingScreen([&] { ++second; });
    Settle();
    auto* loading = dynamic_cast<uielements::LoadingScreen*>(Top());
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->PendingClosingActions(), 2u);
    // One close is enough for both requests: each action runs once and the window below comes
    // back.
    adapter.CloseLoadingScreen();
    Settle();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(Top(), host);
}

TEST_F(DailyChallengeIntegration, NotificationsAreTheModulesLatestList) {
    game::DailyChallengeNotificationAdapter adapter;
    EXPECT_FALSE(adapter.GetNotifications().has_value()) << "the module added none";

    int asked = 0;
    const auto epoch = game::LocalNotificationData::TimeFromUnixSeconds(0);
    ASSERT_TRUE(epoch.has_value());
    // The handler answers while GetNotifications is still running. The list returned by that same
    // call must already hold what it added.
    auto connection = adapter.NotificationsRequest.Connect([&] {
        ++asked;
        adapter.AddNotifications(std::vector<game::NotificationData>{{7, "Daily", "Play today", Day(2024, 3, 7)},
                                                                     {8, "Epoch", "At zero", *epoch}});
    });
    const auto list = adapter.GetNotifications();
    EXPECT_EQ(asked, 1) << "the module is asked first";
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->size(), 2u);
    // The module's data has only an id, two texts and a time. The priority is set by the adapter,
    // and the icon stays empty.
    EXPECT_EQ((*list)[0].Priority, game::NotificationPriority::DailyChallenges);
    EXPECT_EQ((*list)[0].Id, 7);
    EXPECT_EQ((*list)[0].Title, "Daily");
    EXPECT_EQ((*list)[0].Body, "Play today");
    EXPECT_EQ((*list)[0].TimeToShow, Day(2024, 3, 7));
    EXPECT_TRUE((*list)[0].LargeIcon.empty());
    // Time zero is a valid moment and must not be taken for a missing one.
    EXPECT_EQ((*list)[1].TimeToShow, *epoch);
    // While connected, the handler would be asked again and refill the list, hiding the effect of
    // the empty one added next.
    connection.Disconnect();
    adapter.AddNotifications(std::nullopt);
    EXPECT_FALSE(adapter.GetNotifications().has_value()) << "none replaces the list";
}

// The awards tab of the challenges comes only once the awards have started, and the awards start
// only once the daily challenge has.
TEST_F(DailyChallengeIntegration, TheChallengesTabWaitsForTheAwardsWhichWaitForTheDailyChallenge) {
    OpenPhone();
    auto manager = std::make_shared<FakeAwardsManager>();
    auto facade = MakeFacade();
    auto awards = std::make_shared<game::AwardsInitializer>(std::make_shared<game::AwardsFeatureConfig>(), manager);
    // No Initialize is called in this test: binding the services is what starts the daily
    // challenge, as the filled module data below shows.
    BindInContext([&](BindingsContext& c) {
        c.Put<game::BannersProviderController>(std::make_shared<game::BannersProviderController>());
        c.Put<game::LocalNotificationScheduler>(
            std::make_shared<game::LocalNotificationScheduler>(std::make_shared<wrappers::testing::FakeZellUtils>()));
        c.Put<game::ConfigurableSceneSettingsController>(std::make_shared<game::ConfigurableSceneSettingsController>());
        c.Put<game::AwardsManager>(manager);
        c.Put<game::IDailyChallengeFacade>(facade);
        c.Put<game::IAwardsInitializer>(awards);
    });
    ASSERT_TRUE(module->data.has_value());
    // The module has its data but has not answered yet, so the awards hold back too: their manager
    // has no options and the feature counts as off.
    EXPECT_FALSE(facade->IsInitialized());
    EXPECT_FALSE(awards->IsInitialized()) << "waits for the daily challenge";
    EXPECT_EQ(manager->options, game::ActiveOptions::None);
    EXPECT_FALSE(awards->IsAwardsFeatureEnabled());

    // This single callback completes the whole chain: the facade becomes ready, then the awards
    // start and switch on the challenges option.
    module->data->initialized();
    EXPECT_TRUE(facade->IsInitialized());
    EXPECT_TRUE(awards->IsInitialized());
    ASSERT_EQ(manager->inits.size(), 1u);
    ASSERT_NE(manager->inits[0].adapterChallenges, nullptr);
    // The adapter handed to the awards leads back to the facade, so a month chosen on the awards
    // screen opens the module's calendar with the awards placement.
    EXPECT_TRUE(manager->inits[0].adapterChallenges->OpenCalendar(2024, 3));
    ASSERT_EQ(module->calendars.size(), 1u) << "the awards screen opens this calendar";
    EXPECT_EQ(module->calendars[0].placement, game::ShowCalendarPlacement::awards);
    EXPECT_EQ(manager->options, game::ActiveOptions::Challenges);
    EXPECT_TRUE(awards->IsAwardsFeatureEnabled());
}

}  // namespace
}  // namespace gametest
