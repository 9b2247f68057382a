// What a postcard event offers its screens: reward and finish popups, award images, level
// requests, its balance, its banner reports and configuration updates.
#include <gtest/gtest.h>

#include <map>

#include "modules/events_postcard/tests/PostcardTestSupport.hpp"

namespace events_postcard {
namespace {

namespace Flags = PostcardEventFlags;
using RewardType = events_core::EventsRewardType;
constexpr std::uint32_t kDay = 86400;
constexpr std::uint64_t kShown = Flags::ConditionsPassed | Flags::BannerShown;

class PostcardEventOps : public testing::PostcardEventFixture {
protected:
    // An event ten seconds into a one-day run: 86390 seconds remain, far from its finish. The id
    // is also the key to the event's fakes in progressOf and packagesOf.
    std::shared_ptr<PostcardEvent> Running(std::uint32_t id) { return Stored(id, 1, now - 10, kDay, kShown); }
};

TEST_F(PostcardEventOps, RewardsPopupAlwaysGivesTheScreenItsControlsBack) {
    // Award and avatar are optional because 0 is a real award id: absence, not zero, means there
    // is none.
    struct Case {
        const char* name;
        std::vector<events_core::EventsReward> rewards;
        std::optional<std::uint32_t> award;
        std::optional<std::uint32_t> avatar;
        bool popupOpens;
        bool complete;
        std::optional<std::string> popup;  // the popup asked for, if any
        bool closedAtOnce;
        int completeCalls;
    };
    // The recorded popup text gives the award id, or a dash for none, and the number of rewards
    // that can be shown: Coins plus Custom counts 1, as Custom is left out. An avatar by itself
    // asks for no popup, yet still completes the step once.
    const std::vector<Case> cases{
        {"nothing to show", {}, std::nullopt, std::nullopt, true, true, std::nullopt, true, 0},
        {"only a reward that cannot be shown",
         {{RewardType::Custom, 3, {}}},
         std::nullopt,
         std::nullopt,
         true,
         false,
         std::nullopt,
         true,
         0},
        {"an award", {}, 17u, std::nullopt, true, false, "reward ge_screen award 17 rewards 0", false, 0},
        {"an award of id 0", {}, 0u, std::nullopt, true, false, "reward ge_screen award 0 rewards 0", false, 0},
        {"coins on the last step",
         {{RewardType::Coins, 50, {}}, {RewardType::Custom, 1, {}}},
         std::nullopt,
         std::nullopt,
         true,
         true,
         "reward ge_screen award - rewards 1",
         false,
         1},
        {"an avatar alone", {}, std::nullopt, 4u, true, true, std::nullopt, true, 1},
        {"a popup that cannot open",
         {},
         17u,
         std::nullopt,
         false,
         false,
         "reward ge_screen award 17 rewards 0",
         true,
         0},
    };
    auto ev = Running(1);
    ASSERT_TRUE(ev);
    testing::PostcardFakeProgress& progress = *progressOf[1];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One event serves all rows, so the recorded calls and both counters are reset here;
        // otherwise a row would see the counts of the one before.
        ui->calls.clear();
        ui->opens = c.popupOpens;
        progress.rewards = c.rewards;
        progress.awardId = c.award;
        progress.avatarId = c.avatar;
        progress.complete = c.complete;
        progress.watched = 0;
        progress.completeCalls = 0;
        int closed = 0;
        ev->ShowRewardsPopup([&] { ++closed; });
        EXPECT_EQ(progress.watched, 1) << "the step is watched whatever is shown";
        EXPECT_EQ(ui->calls.empty() ? std::optional<std::string>{} : ui->calls.front(), c.popup);
        EXPECT_EQ(closed, c.closedAtOnce ? 1 : 0);
        // Close runs for every row. Where the callback already ran, the count has to stay at 1, so
        // a second call is caught as well; where a popup is open it goes from 0 to 1.
        ui->Close();
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(progress.completeCalls, c.completeCalls);
    }
}

TEST_F(PostcardEventOps, AwardImagesAndLevelRequests) {
    auto ev = Running(2);
    ASSERT_TRUE(ev);
    EXPECT_EQ(ev->GetCustomAward(1), nullptr) << "no sprites asset";
    const auto& texture = engine::Sprite::White()->texture();
    // Two sprites cut from one texture are still separate objects, so comparing pointers tells
    // which entry was returned.
    auto first = engine::Sprite::Create(texture, engine::Rect{0, 0, 2, 2});
    auto second = engine::Sprite::Create(texture, engine::Rect{2, 2, 2, 2});
    packagesOf[2]->sprites = std::vector<PostcardQualityAward>{{1, nullptr}, {2, first}, {2, second}};
    EXPECT_EQ(ev->GetCustomAward(2), first) << "the first image of the stage";
    EXPECT_EQ(ev->GetCustomAward(1), nullptr) << "a stage without an image";
    EXPECT_EQ(ev->GetCustomAward(5), nullptr);

    EXPECT_TRUE(ev->RequestStartLevel(2, 0, 2, {}));
    EXPECT_FALSE(ev->RequestStartLevel(9, 2, 1, {})) << "a level the progress has no request for";
    EXPECT_EQ(ui->calls, std::vector<std::string>{"play 3"});
}

TEST_F(PostcardEventOps, FinishPopupFromTheStartScreenNeedsAFinishedEventWithItsFullUi) {
    downloaded = true;
    // It began a day and ten seconds ago and lasts a day, so it ended ten seconds before now.
    auto ev = Stored(3, 2, now - kDay - 10, kDay, kShown);
    ASSERT_TRUE(ev);
    EXPECT_FALSE(ev->TryShowFinishPopupFromStartScreen({})) << "packages never all registered";
    packagesOf[3]->RegisterAll();
    ASSERT_TRUE(ev->IsCanShowFullUi());
    EXPECT_EQ(ui->Count("pending popup"), 1u) << "a finished event asks for its popup once ready";
    int done = 0;
    ASSERT_TRUE(ev->TryShowFinishPopupFromStartScreen([&] { ++done; }));
    EXPECT_EQ(ui->calls.back(), "lose g_startscreen");
    // Both marks are already in place while the popup is open; the callback and the hiding of the
    // banner wait for the close.
    EXPECT_TRUE(ev->MetaData().HasFlag(Flags::FinishPopupShown));
    EXPECT_TRUE(ev->StateController().IsOpenFinishPopup());
    ui->Close();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(ui->calls.back(), "hide banner 3");

    // A popup the UI cannot open leaves the event as it was.
    auto other = Stored(4, 2, now - kDay - 10, kDay, kShown);
    packagesOf[4]->RegisterAll();
    ui->opens = false;
    EXPECT_FALSE(other->TryShowFinishPopupFromStartScreen({}));
    EXPECT_FALSE(other->MetaData().HasFlag(Flags::FinishPopupShown));
}

TEST_F(PostcardEventOps, BalanceFromTheLevelsRegistration) {
    auto ev = Running(5);
    ASSERT_TRUE(ev);
    ev->MetaData().Segment = 3;
    std::vector<std::uint32_t> validated;
    // The connection is held in a named variable because the subscription ends with it. It is
    // declared after the vector its handler writes to, so it is destroyed first.
    base::ScopedConnection validations = controller->Processor().EventLevelsValidated.Connect(
        [&](std::uint32_t type, std::uint32_t id, std::uint32_t segment) {
            validated.insert(validated.end(), {type, id, segment});
        });
    PostcardEventBalanceData balance;
    balance.Stages.emplace(3);
    // The three stages reach both the progress and the data provider. The segment drops from 3 to
    // 0 in the record, and the signal carries type 107, event 5 and that same segment.
    packagesOf[5]->Callbacks().SetBalance(balance, true, 0);
    EXPECT_EQ(progressOf[5]->stagesSet, 3u);
    ASSERT_TRUE(ev->DataProvider());
    EXPECT_EQ(ev->DataProvider()->Data().StagesCount, 3u);
    EXPECT_EQ(ev->MetaData().Segment, 0) << "fell back to the default balance";
    EXPECT_EQ(validated, (std::vector<std::uint32_t>{107, 5, 0}));
    // The framework asks the levels validator's verdict.
    EXPECT_FALSE(controller->Processor().IsLevelsValidated(5));
    packagesOf[5]->Register(2);
    EXPECT_TRUE(controller->Processor().IsLevelsValidated(5));
    EXPECT_FALSE(controller->Processor().IsLevelsValidated(99));
}

TEST_F(PostcardEventOps, BannerShowIsReportedOncePerSessionWithThePackagesState) {
    auto ev = Running(6);
    auto quiet = Running(7);
    ASSERT_TRUE(ev && quiet);
    // One package of the set is registered, which is why the first report says loading;
    // RegisterAll further down turns the next one into ready.
    packagesOf[6]->Register(0);
    // Reads the capture anew on each call, so the counts below are running totals: 1, then 2 after
    // the new session, then 3 with the second event.
    const auto shows = [&] { return analytics.capture->Named("lo_show_banner"); };
    ev->OnBannerShown(std::nullopt);
    EXPECT_TRUE(shows().empty()) << "reported when the banner gains focus";
    ev->BannerAnalytics().OnFocusChanged(true);
    ASSERT_EQ(shows().size(), 1u);
    EXPECT_EQ(shows()[0].params.at("state"), "loading");
    EXPECT_EQ(shows()[0].params.at("type"), "standard");
    ev->BannerAnalytics().OnFocusChanged(false);
    ev->BannerAnalytics().OnFocusChanged(true);
    EXPECT_EQ(shows().size(), 1u) << "once per session";
    // A new session reports a focused banner again at once; the others only clear their mark.
    packagesOf[6]->RegisterAll();
    controller->OnSessionStateChanged(wrappers::ZellSessionState::merged);
    EXPECT_EQ(shows().size(), 1u);
    controller->OnSessionStateChanged(wrappers::ZellSessionState::started);
    ASSERT_EQ(shows().size(), 2u);
    EXPECT_EQ(shows()[1].params.at("state"), "ready");
    EXPECT_EQ(shows()[1].params.at("uid"), 6);
    quiet->BannerAnalytics().OnFocusChanged(true);
    EXPECT_EQ(shows().size(), 3u);
}

TEST_F(PostcardEventOps, ConfigurationUpdatesRestartWaitingConditions) {
    // Waiting for a date far ahead; the new configuration brings it close.
    auto config = testing::PostcardTestConfig(8, kDay);
    config.Meta.StartConditions = std::map<std::uint32_t, std::uint32_t>{{1, now + 1000}};
    auto ev = Configure(config);
    ASSERT_TRUE(ev);
    config.Meta.StartConditions = std::map<std::uint32_t, std::uint32_t>{{1, now + 10}};
    Configure(config);
    EXPECT_EQ(packageLogs[8]->updated, 1);
    // If the clock stood at T when the event was configured, the condition falls due at T + 10 and
    // the clock now moves to T + 20. The start date must be the due time, now - 10, and not the
    // moment it was noticed.
    Later(20);
    EXPECT_TRUE(ev->MetaData().HasFlag(Flags::ConditionsPassed));
    EXPECT_EQ(ev->MetaData().StartDate, now - 10);

    // An Active event held back by the server until a configuration without condition 100.
    PostcardEventMetaData meta;
    // The record goes into the cached list before Configure runs, so the event is built over it
    // instead of over a new one.
    meta.EventId = 9;
    meta.SetGeneralStateEnum(PostcardGeneralState::Active);
    meta.StartDate = now;
    meta.Duration = kDay;
    meta.Flags = Flags::ConditionsPassed | Flags::ConditionsPassedFromSync;
    meta.PackagesData.emplace();
    controller->CommonData().GetCachedEvents().push_back(meta);
    auto held = testing::PostcardTestConfig(9, kDay);
    held.Meta.StartConditions = std::map<std::uint32_t, std::uint32_t>{{100, 1}};
    auto synced = Configure(held);
    ASSERT_TRUE(synced);
    // Although the event is Active and has a start date, the flag from the sync together with
    // condition 100 keeps the timeout off.
    EXPECT_FALSE(synced->StateController().IsTimeoutArmed());
    // This configuration has no start conditions, so the hold ends: the same event object arms its
    // timeout and loses the sync flag.
    Configure(9, kDay);
    EXPECT_TRUE(synced->StateController().IsTimeoutArmed());
    EXPECT_FALSE(synced->MetaData().HasFlag(Flags::ConditionsPassedFromSync));
}

}  // namespace
}  // namespace events_postcard
