// The map event as the loopback back-end serves it: the configuration answer dated by the server,
// its four packages downloaded from the server's CDN into the package cache, checked by the
// event's validators and registered; and a levels package whose balance breaks the rules.
#include "modules/events_map/tests/MapServedFixture.hpp"

namespace events_map::maptest {
namespace {

// Adds nothing to the shared base; it gives the plain tests a suite name of their own beside the
// parameterised suite below.
class MapServed : public MapServedBase {};

TEST_F(MapServed, TheServedEventDownloadsChecksAndRegistersItsFourPackagesThenOpensFullUiOnce) {
    const auto served = Served("events.json");
    ASSERT_EQ(served.size(), 1u);
    const auto& config = served[0];
    EXPECT_EQ(config.Meta.EventType, 108u);
    // The size is read only when the list is present, and the check is fatal because the last
    // package is used further down.
    ASSERT_TRUE(config.Packages && config.Packages->size() == 4u);
    ASSERT_TRUE(config.Meta.StartConditions && config.Meta.StartConditions->count(1));
    const std::uint32_t start = config.Meta.StartConditions->at(1);
    const std::uint32_t id = config.Meta.EventId;
    // Start and end must bracket the test clock, so the event runs at once and no clock step is
    // needed.
    EXPECT_LE(start, Unix(kStart)) << "running now";
    EXPECT_GT(start + config.Meta.DurationSec, Unix(kStart));

    controller->SetEvents(served);
    auto ev = Event(id);
    ASSERT_NE(ev, nullptr);
    int fullUi = 0;
    // Connected before any frame is pumped below, so a signal raised while the packages arrive is
    // counted.
    base::ScopedConnection onFull = ev->CanShowFullUi.Connect([&] { ++fullUi; });
    ASSERT_TRUE(RunUntil([&] { return ev->PackagesRegistrar().IsAllRegistered(); }));
    // The extra frames give a repeated signal time to arrive; without them the count of one below
    // would prove little.
    RunFrames(30);

    // Compared with an empty list rather than tested for emptiness, so a failure prints the
    // reports themselves.
    EXPECT_EQ(ValidationErrors(), std::vector<std::string>{});
    EXPECT_EQ(ev->GeneralState(), MapSimpleGeneralState::Active);
    EXPECT_EQ(analytics.capture->Named("lo_start").size(), 1u);
    ASSERT_FALSE(States().empty());
    EXPECT_EQ(States().back(), "active");
    EXPECT_EQ(fullUi, 1);
    EXPECT_TRUE(ev->IsCanShowFullUi());
    ASSERT_FALSE(banner->shows.empty());
    EXPECT_EQ(banner->shows[0].EventId, id);
    EXPECT_EQ(banner->shows[0].StartDate, start);
    ASSERT_NE(ev->Banner(), nullptr) << "the banner view read from the banner package";
    ASSERT_TRUE(ev->Bundle().has_value());
    EXPECT_EQ(ev->Bundle()->ScreenSettingsPath, "MapScreenSettings.asset");
    EXPECT_EQ(ev->Bundle()->FinishContentWinPath, "MapFinishWin.prefab");

    // The universal balance: three stages, trophies of the catalog at each stage's end.
    EXPECT_EQ(ev->MetaData().Segment, 0u);
    // The total must agree with the stages on the next line: 4 + 5 + 6 = 15.
    EXPECT_EQ(ev->Progress().LevelsTotal(), 15u);
    EXPECT_EQ(ev->Progress().LevelsByStages(), (std::vector<std::uint32_t>{4, 5, 6}));
    EXPECT_EQ(ev->EventAwardsController().GetAwardId(1), 2009u);
    EXPECT_EQ(ev->EventAwardsController().GetAwardId(3), 2011u);
    // Every level the balance names is a file of the levels package, where the game reads it.
    const auto& levelsPackage = config.Packages->back();
    for (const auto& stage : *ev->Progress().Balance()->Stages)
        for (const auto& level : *stage.Levels) {
            // The levels package is taken as the last of the list, so this lookup depends on the
            // order of the served configuration.
            const auto bytes = packages->GetQvrResourceBytes(events_core::EventPackageType::Levels,
                                                             levelsPackage.PackageId, level.LevelId.value_or(""));
            EXPECT_TRUE(bytes && !bytes->empty()) << level.LevelId.value_or("(no id)");
        }
    // One request per package also shows that reading the level files above came from the cache.
    for (const auto& package : *config.Packages)
        EXPECT_EQ(DownloadsOf(package.Url.value_or("")), 1u) << package.Url.value_or("");
}

TEST_F(MapServed, ABalanceBreakingTheRulesFailsItsCheckWithItsReportAndWaitsForTheNextSession) {
    const auto served = Served("events_bad_balance.json");
    ASSERT_EQ(served.size(), 1u);
    const std::uint32_t id = served[0].Meta.EventId;
    controller->SetEvents(served);
    auto ev = Event(id);
    ASSERT_NE(ev, nullptr);
    int fullUi = 0;
    base::ScopedConnection onFull = ev->CanShowFullUi.Connect([&] { ++fullUi; });
    // The failure and the other three registrations are awaited separately, because nothing here
    // fixes which of them comes first.
    ASSERT_TRUE(RunUntil([&] { return !ValidationErrors().empty(); }));
    ASSERT_TRUE(RunUntil([&] {
        auto& registrar = ev->PackagesRegistrar();
        return registrar.IsRegisteredBanner() && registrar.IsRegisteredResources() &&
               registrar.IsRegisteredLocalization();
    }));
    // Leaves time for a repeated download to start, which the count at the end would then show.
    RunFrames(60);

    // Both broken rules of the one award arrive in a single report, joined by a comma, not as two
    // entries.
    EXPECT_EQ(
        ValidationErrors(),
        std::vector<std::string>{"path: map_simple_balance. error: award[0]-level-is-zero,award[0]-wrong-position"});
    const auto sent = analytics.capture->Named("lo_validation_error");
    ASSERT_EQ(sent.size(), 1u);
    const auto& levelsPackage = served[0].Packages->back();
    EXPECT_EQ(sent[0].params.value("object", std::string()), "package_4_" + std::to_string(levelsPackage.PackageId));
    EXPECT_EQ(sent[0].params.value("lo_type", std::string()), "map");
    // Three packages out of four are not enough: with the levels refused, the full interface stays
    // closed and its signal never fires.
    EXPECT_FALSE(ev->PackagesRegistrar().IsRegisteredLevels());
    EXPECT_FALSE(ev->IsCanShowFullUi());
    EXPECT_EQ(fullUi, 0);
    EXPECT_EQ(analytics.capture->Named("lo_start").size(), 1u) << "the banner still launches the event";
    EXPECT_EQ(DownloadsOf(levelsPackage.Url.value_or("")), 1u) << "downloaded again only at the next session";
}

// The served levels package holds the universal balance and segment 3's own one.
struct SegmentCase {
    int gameSegment;
    // Eight bits wide, so a game segment of 300 cannot be kept as it is; its row expects 0, not
    // the 44 that plain truncation would give.
    std::uint8_t stored;
    std::uint32_t firstDifficulty;
    std::vector<std::string> errors;
};

class MapServedSegments : public MapServedBase, public ::testing::WithParamInterface<SegmentCase> {};

TEST_P(MapServedSegments, TheLevelsPackagePicksTheSegmentsBalanceOrTheUniversalOne) {
    const SegmentCase& c = GetParam();
    // Set before the events are handed over, so the answer is in place whenever the levels package
    // is checked.
    levels->segment = c.gameSegment;
    const auto served = Served("events.json");
    ASSERT_EQ(served.size(), 1u);
    controller->SetEvents(served);
    auto ev = Event(served[0].Meta.EventId);
    ASSERT_NE(ev, nullptr);
    ASSERT_TRUE(RunUntil([&] { return ev->PackagesRegistrar().IsAllRegistered(); }));
    // A report does not mean a refusal here: the row of segment 5 expects one although all four
    // packages have registered.
    EXPECT_EQ(ValidationErrors(), c.errors);
    EXPECT_EQ(ev->MetaData().Segment, c.stored);
    const auto* balance = ev->Progress().Balance();
    ASSERT_NE(balance, nullptr);
    ASSERT_TRUE(balance->Stages && !balance->Stages->empty() && (*balance->Stages)[0].Levels);
    EXPECT_EQ((*(*balance->Stages)[0].Levels)[0].Difficulty, c.firstDifficulty);
    EXPECT_FALSE(balance->Meta.IsUniversal) << "the levels come from the event's own package";
    EXPECT_EQ(ev->Progress().GetPlayRequest().LevelMode, events_core::EventLevelMode::Self);
}

// Segment 3 finds its own balance. Segment 5 has no file, so it is reported and the universal
// balance is used with 0 stored. Segment 300 also ends at 0, but without a report.
INSTANTIATE_TEST_SUITE_P(Served, MapServedSegments,
                         ::testing::Values(SegmentCase{0, 0, 1, {}}, SegmentCase{3, 3, 2, {}},
                                           SegmentCase{5, 0, 1, {"balance bytes are null. path: map_simple_balance_5"}},
                                           SegmentCase{300, 0, 1, {}}));

}  // namespace
}  // namespace events_map::maptest
