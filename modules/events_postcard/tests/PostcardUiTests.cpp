// The postcard type's screens and popups as far as they stand without windows: reward pages,
// the colours of the win screen and action sheet, the popup queue and the screen's conditions.
#include <gtest/gtest.h>

#include "modules/events_postcard/ui/PostcardSubControllerUi.hpp"
#include "modules/events_postcard/tests/support/PostcardEventsFixture.hpp"

namespace events_postcard {
namespace {

namespace tp = testpackages;
using RewardType = events_core::EventsRewardType;

events_core::EventsReward Reward(RewardType type, std::uint32_t amount) {
    events_core::EventsReward reward;
    reward.RewardType = type;
    reward.Amount = amount;
    return reward;
}

class PostcardUiTest : public testevents::PostcardEventsFixture {
protected:
    // Takes a configured event to the point where its full UI may show. The balance is placed
    // before the conditions are reached, and validations are allowed only after the downloads are
    // in. The last check uses EXPECT because ASSERT can't be used in a function that returns a
    // value, so a failed setup still hands back the event.
    std::shared_ptr<PostcardEvent> Running(std::uint32_t id) {
        auto ev = Configure(id);
        PlaceAll(id, tp::Balance({9, 16}));
        ev->StateController().OnConditionsReached();
        Downloaded(*ev);
        Packages(*ev).Packages().AllowValidations();
        EXPECT_TRUE(ev->IsCanShowFullUi());
        return ev;
    }
};

TEST_F(PostcardUiTest, RewardPagesFollowTheAwardThenTheRewards) {
    auto ev = Running(3);
    PostcardEventRewardsSliderPagesAsset asset;
    asset.AwardSolo = "solo";
    asset.AwardAdditional = "additional";
    // Keys 1 and 3 share one template on purpose: the shared-template case needs two reward types
    // that lead to the same page.
    asset.Rewards = {{1, "hints_page"}, {2, "coins_page"}, {3, "hints_page"}};
    using Pages = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        const char* name;
        std::optional<std::uint32_t> award;
        std::vector<events_core::EventsReward> rewards;
        Pages expected;  // template, object as text
    };
    // An award takes the solo template when it stands alone and the additional one when rewards
    // follow. Equal types add up, 3 + 2 giving "+5", but different types on one template do not:
    // Custom 7 and Hints 3 give "+7", not "+10".
    const std::vector<Case> cases{
        {"an award alone", 301u, {}, {{"solo", "301"}}},
        {"an award with a reward", 301u, {Reward(RewardType::Hints, 3)}, {{"additional", "301"}, {"hints_page", "+3"}}},
        {"rewards alone",
         std::nullopt,
         {Reward(RewardType::Hints, 3), Reward(RewardType::Coins, 50)},
         {{"hints_page", "+3"}, {"coins_page", "+50"}}},
        {"one type twice is summed",
         std::nullopt,
         {Reward(RewardType::Hints, 3), Reward(RewardType::Hints, 2)},
         {{"hints_page", "+5"}}},
        {"a shared template stays with the first type",
         std::nullopt,
         {Reward(RewardType::Custom, 7), Reward(RewardType::Hints, 3)},
         {{"hints_page", "+7"}}},
        {"award id 0 makes no page", 0u, {Reward(RewardType::Hints, 3)}, {{"hints_page", "+3"}}},
        {"nothing", std::nullopt, {}, {}},
    };
    auto& ui = *subs->Ui();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Pages got;
        for (const auto& [page, object] : ui.RewardPages(*ev, asset, c.award, c.rewards)) {
            // The page object is a std::any holding a number for an award and a string for a
            // reward. The pointer form of any_cast gives null on a mismatch, while the value form
            // below throws, so any third kind of object fails the test.
            if (const auto* id = std::any_cast<std::uint32_t>(&object)) got.emplace_back(page, std::to_string(*id));
            else got.emplace_back(page, std::any_cast<std::string>(object));
        }
        EXPECT_EQ(got, c.expected);
    }
    // Without the framework's windows nothing opens, and the caller is told so.
    EXPECT_FALSE(ui.OpenRewardPopup(*ev, "ge_screen", 301u, {}, nullptr, nullptr, true, 0));
}

TEST_F(PostcardUiTest, MissingColoursAreNamedInTheirReport) {
    auto ev = Running(4);
    auto& ui = *subs->Ui();
    EXPECT_EQ(ui.GetWinScreenData(4), nullptr);
    // Read before the lookups further down, so that the last report is the one the win screen call
    // made.
    const auto reports = analytics.capture->Named("game_handled_exception");
    ASSERT_FALSE(reports.empty());
    // All the missing colours come in one report, joined by commas.
    EXPECT_EQ(reports.back().params.at("message"),
              "win screen. has no values for: gradient_center,gradient_bottom,overlay_top,overlay_bottom,shadow,"
              "button_fill");
    EXPECT_EQ(reports.back().params.at("object"), "ev_4_resources_42");
    EXPECT_EQ(reports.back().params.at("reason"), "no_data");
    EXPECT_EQ(ui.GetActionSheetData(4), nullptr) << "the bundle asks for no custom action sheet";
    EXPECT_EQ(ui.GetWinScreenData(99), nullptr);
    EXPECT_EQ(ui.GetEventTitle(4), "Swapped title");
    // An unknown event gives no title at all, which differs from an empty one.
    EXPECT_EQ(ui.GetEventTitle(99), std::nullopt);
}

TEST_F(PostcardUiTest, TheScreenOpensOnlyWhenItMay) {
    auto ev = Running(5);
    auto& ui = *subs->Ui();
    std::vector<std::optional<std::string>> opened;
    // Stands in for the window: it records the placement of each opening and returns true, as for
    // a window that did open.
    ui.OpenScreenWindow = [&](const PostcardEventScreenSettings& settings) {
        EXPECT_EQ(settings.Ev, ev.get());
        EXPECT_TRUE(settings.EventScreenSettings);
        opened.push_back(settings.Placement);
        return true;
    };
    EXPECT_TRUE(ui.OpenEventScreen(5, std::string("g_event_banner_active")));
    // Comparing the whole list shows that one call opened one screen and that the placement came
    // through unchanged.
    EXPECT_EQ(opened, std::vector<std::optional<std::string>>{std::string("g_event_banner_active")});
    EXPECT_FALSE(ui.OpenEventScreen(99, std::nullopt));
    // A timed-out event opens only while something is unwatched.
    ev->MetaData().SetGeneralStateEnum(PostcardGeneralState::Finished);
    ev->MetaData().SetFinishReasonEnum(PostcardFinishReason::Timeout);
    EXPECT_FALSE(ui.OpenEventScreen(5, std::nullopt));
    // Only this flag differs between the refused call above and the accepted one below.
    Progress(*ev).IsUnwatchedReward = true;
    EXPECT_TRUE(ui.OpenEventScreen(5, std::nullopt));
    EXPECT_FALSE(ui.TryShowPopup(nullptr)) << "no finish popup can open without the framework's windows";
}

}  // namespace
}  // namespace events_postcard
