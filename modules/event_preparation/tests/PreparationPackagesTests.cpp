// The packages of a served preparation event: the download chain, the balance read from the Levels
// package and every way it fails, and its replacement.
#include <gtest/gtest.h>

#include <fstream>

#include "modules/qvr/HashValue.hpp"

#include "modules/event_preparation/tests/PreparationServedFixture.hpp"

namespace event_preparation::testing {
namespace {

using Type = events_core::EventPackageType;
using C2Balance = serializer::GeneratedContainerV2<EventBalance>;
using C2Segment = serializer::GeneratedContainerV2<SegmentBalance>;

class PreparationPackages : public PreparationServedTest {
protected:
    const char* Name() const override { return "packages"; }
    // Without `segments` the balance holds no inline segments, and the reader has to look for
    // separate "segment<N>" entries in the package. With them the segments travel inside the
    // balance itself.
    static std::vector<std::uint8_t> BalanceBytes(std::uint8_t levelsMode = 0,
                                                  std::optional<std::vector<SegmentBalance>> segments = {}) {
        EventBalance balance;
        balance.levelsMode = levelsMode;
        balance.segmentsBalance = std::move(segments);
        return C2Balance::SerializeContainer(balance);
    }
    // The same container format as the balance, to be stored under a "segment<N>" name. The levels
    // carry ids here.
    static std::vector<std::uint8_t> SegmentBytes(int levels) {
        return C2Segment::SerializeContainer(MakeSegment(levels));
    }
};

TEST_F(PreparationPackages, TheServedEventDownloadsItsChainAndSetsItsBalance) {
    int shown = 0;
    Start(Core());
    // Connected before the list is set, because the banner may be requested as soon as its package
    // arrives.
    auto connection = controller->Banner()->BannerRequestShow.Connect(
        [&](std::uint32_t type, std::uint32_t, std::uint32_t, const ui::WindowTemplate& view) {
            EXPECT_EQ(type, 101u);
            EXPECT_EQ(view.name, "event_preparation.banner");
            ++shown;
        });
    const auto served = Served();
    ASSERT_EQ(served.size(), 1u);
    SetEvents(served);
    PreparationEvent* ev = Event(served[0].Meta.EventId);
    ASSERT_NE(ev, nullptr);
    EXPECT_EQ(ev->State(), PreparationEventState::Active);
    // The packages arrive one after another while time runs, and the validated Levels package is
    // the last link. Once this holds, the checks below can read the state directly.
    ASSERT_TRUE(RunUntil([&] { return ev->Packages().IsLevelsValidated(); }));
    EXPECT_TRUE(ev->Packages().IsPackageDownloaded(Type::Banner));
    EXPECT_TRUE(ev->Packages().AreResourcesAndLevelsLoaded());
    EXPECT_TRUE(ev->Packages().Data().BannerLoaded());
    EXPECT_TRUE(ev->Packages().Data().ResourcesLoaded());
    EXPECT_TRUE(ev->Packages().Data().BalanceSet());
    EXPECT_EQ(ev->Levels().size(), 12u);
    EXPECT_EQ(ev->LevelsStrategy().Type, LevelsStrategyType::EventLevels);
    // The order of these three lines matters. The id is empty until CurrentLevelIndex is asked
    // for; that call settles on the first level and stores its id, so the same getter gives
    // "prep_level_1" afterwards.
    EXPECT_EQ(ev->EventData().CurrentLevelId(), "");
    EXPECT_EQ(ev->CurrentLevelIndex(), 0);
    EXPECT_EQ(ev->EventData().CurrentLevelId(), "prep_level_1");
    EXPECT_GE(shown, 1);
    const auto infos = controller->Processor()->GetEventsInfos();
    ASSERT_TRUE(infos);
    ASSERT_EQ(infos->size(), 1u);
    // The count is that of the levels in the package's balance, the same 12 as above.
    EXPECT_EQ((*infos)[0].AvailableLevels, 12u);
    EXPECT_FALSE((*infos)[0].IsAnyLevels());
    EXPECT_EQ(controller->Banner()->GetVisibleBanners().size(), 1u);
    // A level file of the package reads by its name's hash.
    EXPECT_TRUE(controller->Levels()->GetBytesFromLevelPack(ev->EventId(), qvr::HashValue::Hash("prep_level_3")));
    // A name the package does not hold and an event that does not exist both yield nothing, not an
    // error.
    EXPECT_FALSE(controller->Levels()->GetBytesFromLevelPack(ev->EventId(), qvr::HashValue::Hash("prep_level_99")));
    EXPECT_FALSE(controller->Levels()->GetBytesFromLevelPack(ev->EventId() + 1, qvr::HashValue::Hash("prep_level_3")));
}

TEST_F(PreparationPackages, WithEverythingOnDiskOneCallRunsTheWholeChainAtOnce) {
    PreparationEvent* ev = Downloaded();
    ASSERT_NE(ev, nullptr);
    // As for an event that has not seen its packages arrive yet.
    ev->Packages().Data().SetFlagsEnum(0);
    // An empty balance takes the place of the loaded one, so a balance that is set at the end must
    // have been read from disk again.
    ev->Packages().Data().SetBalance(EventBalance{}, SegmentBalance{});
    // The reports of the first download are dropped, so the count below belongs to the single
    // call.
    analytics.capture->sent.clear();
    int results = 0;
    auto connection = ev->Packages().ResourcesLoaded.Connect([&](events_core::PackageCallbackReason reason) {
        EXPECT_EQ(reason, events_core::PackageCallbackReason::Success);
        ++results;
    });
    // No time is run after this call. With every file in the cache each step must lead into the
    // next before DownloadBanner returns, which is why the flags are checked at once.
    ev->Packages().DownloadBanner();
    EXPECT_TRUE(ev->Packages().Data().BannerLoaded());
    EXPECT_TRUE(ev->Packages().Data().ResourcesLoaded());
    EXPECT_TRUE(ev->Packages().Data().BalanceSet());
    EXPECT_EQ(States().size(), 3u);
    // Passing through the whole chain must not raise the signal a second time.
    EXPECT_EQ(results, 1);
}

TEST_F(PreparationPackages, AChangedLevelsPackageReplacesTheOldOne) {
    PreparationEvent* ev = Downloaded();
    ASSERT_NE(ev, nullptr);
    // A copy of the configuration; raising the id of the Levels package by 5 makes it a different
    // package of the same type.
    auto changed = ev->Config();
    events_core::MasterConfigEventPackage old;
    for (auto& package : *changed.Packages)
        if (package.PackageType == 4) {
            old = package;
            package.PackageId += 5;
        }
    // Confirms the old package is really in the cache, otherwise its absence after the new list
    // would prove nothing.
    ASSERT_TRUE(packages->IsPackageDownloaded(&old, false));
    SetEvents({changed});
    EXPECT_FALSE(packages->IsPackageDownloaded(&old, false));
    // The new package takes the old one's slot by type. A count of 4 would mean it had been added
    // beside it.
    EXPECT_EQ(ev->Packages().Data().PackagesCurrent().size(), 3u);
    for (const auto& package : ev->Packages().Data().PackagesCurrent())
        if (package.PackageType == 4) { EXPECT_EQ(package.PackageId, old.PackageId + 5); }
}

// A Levels package that does not hold a usable balance is reported and dropped, so the next list
// fetches it again; a missing segment falls back to the first and keeps the package.
TEST_F(PreparationPackages, EveryBalanceFailureIsReportedAndNeverCrashes) {
    PreparationEvent* ev = Downloaded();
    ASSERT_NE(ev, nullptr);
    const std::string id = std::to_string(ev->EventId());
    // `segment` is the one asked for. `message` is the expected beginning of the report, empty
    // when none may be sent. `read` says whether a balance comes back, and `kept` whether the
    // package stays in the cache.
    struct Case {
        const char* name;
        std::vector<qvr::QvrPackageWriter::Resource> resources;
        std::uint32_t segment;
        std::string message;
        bool read;
        bool kept;
    };
    const std::vector<std::uint8_t> garbage{1, 2, 3, 4, 5};
    // Asking for segment 3 of an inline pair, or of a package with just "segment0", is reported as
    // missing but still yields a balance. With no segment at all there is nothing to fall back to,
    // so the package goes. Levels without ids are refused in mode 0 and accepted in mode 1, which
    // is what the last two rows compare.
    const Case cases[] = {
        {"no balance", {{"segment0", SegmentBytes(3)}}, 0, "event_id:" + id, false, false},
        {"balance garbage", {{"balance", garbage}}, 0, "event_id:" + id + " error: ", false, false},
        {"inline segments, one missing",
         {{"balance", BalanceBytes(0, std::vector<SegmentBalance>{MakeSegment(2), MakeSegment(3)})}},
         3,
         "event_id:" + id + " error:missing_segment_3",
         true,
         true},
        {"segment entry missing",
         {{"balance", BalanceBytes()}, {"segment0", SegmentBytes(4)}},
         3,
         "event_id:" + id + " error:missing_segment_3",
         true,
         true},
        {"no segment entries", {{"balance", BalanceBytes()}}, 2, "event_id:" + id, false, false},
        {"segment garbage",
         {{"balance", BalanceBytes()}, {"segment1", garbage}},
         1,
         "event_id:" + id + " error: ",
         false,
         false},
        {"level without id",
         {{"balance", BalanceBytes()}, {"segment0", C2Segment::SerializeContainer(MakeSegment(3, {}, false))}},
         0,
         "event_id:" + id + " error:",
         false,
         false},
        {"any level without ids",
         {{"balance", BalanceBytes(1)}, {"segment0", C2Segment::SerializeContainer(MakeSegment(3, {}, false))}},
         0,
         "",
         true,
         true},
    };
    // Copied, because the rows below can make the event drop this package while the test still
    // needs its id and type.
    const auto levels = *ev->Packages().GetDownloadedPackage(Type::Levels);
    // The original file is read before the first row overwrites it, so it can be put back after
    // the last one.
    const auto bytes = [&] {
        std::ifstream in(events_core::PackagesUtils::GetPackagePathSaveFull(4, levels.PackageId), std::ios::binary);
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
    }();
    for (const auto& c : cases) {
        // The served package back in the cache, then the case's content over it.
        if (!packages->IsPackageDownloaded(&levels, true)) {
            // A row that dropped its package leaves the cache without a file. Setting the served
            // list again starts a new download, as it would in play.
            SetEvents(Served());
            ASSERT_TRUE(RunUntil([&] { return packages->IsPackageDownloaded(&levels, true); })) << c.name;
        }
        // The file is replaced under the id of the served package, so the reader finds the row's
        // content where it expects the real one.
        Overwrite(levels, Package(c.resources));
        analytics.capture->sent.clear();
        const auto pair = ev->Packages().GetBalance(levels, c.segment);
        EXPECT_EQ(static_cast<bool>(pair), c.read) << c.name;
        const auto handled = Handled();
        if (c.message.empty()) {
            EXPECT_TRUE(handled.empty()) << c.name;
        } else {
            // Must stop the test when empty, since the next line reads the first message.
            ASSERT_FALSE(handled.empty()) << c.name;
            // Just the beginning is compared, as the text after "error:" can come from the
            // deserializer.
            EXPECT_EQ(handled[0].substr(0, c.message.size()), c.message) << c.name << ": " << handled[0];
        }
        EXPECT_EQ(packages->IsPackageDownloaded(&levels, true), c.kept) << c.name;
    }
    // The last row keeps its package, so the file is there to be restored.
    Overwrite(levels, bytes);
}

TEST_F(PreparationPackages, ANewerBalanceKeepsThePositionOrCompletesAndRefusesAnotherMode) {
    PreparationEvent* ev = Downloaded();
    ASSERT_NE(ev, nullptr);
    const auto levels = *ev->Packages().GetDownloadedPackage(Type::Levels);
    // Level index 5 of 12 at half progress, with index 4 awarded: the position the updates below
    // must keep or move.
    ev->SetCurrentLevel(5, 0.5f);
    ev->SetLastAwardedLevel(4);
    ev->EventData().SetIsBannerShown(true);

    // Another levels mode: refused, the old balance stays.
    bool completed = true;
    // `completed` goes in as true, so reading false afterwards shows that a refused update sets it
    // too.
    EXPECT_FALSE(ev->Packages().TryUpdateBalance(MakeBalance(1), MakeSegment(3), levels, completed));
    EXPECT_FALSE(completed);
    ASSERT_FALSE(Handled().empty());
    EXPECT_EQ(Handled().back(), "event_id:" + std::to_string(ev->EventId()) + " update_error:wrong_levels_mode");
    EXPECT_EQ(ev->Levels().size(), 12u);

    // Same ids: the position and its progress stay.
    EXPECT_TRUE(ev->Packages().TryUpdateBalance(MakeBalance(), MakeSegment(8), levels, completed));
    EXPECT_FALSE(completed);
    // The position is kept by index: 5 still exists among the 8 new levels, though its level has
    // another id.
    EXPECT_EQ(ev->CurrentLevelIndex(), 5);
    EXPECT_FLOAT_EQ(ev->EventData().CurrentLevelProgress(), 0.0f);  // "L6" is not "prep_level_6"
    // The current level is now "L6", and the next balance of 7 levels has the same "L6" at index
    // 5. With the id unchanged the half progress survives.
    ev->SetCurrentLevel(5, 0.5f);
    EXPECT_TRUE(ev->Packages().TryUpdateBalance(MakeBalance(), MakeSegment(7), levels, completed));
    EXPECT_FLOAT_EQ(ev->EventData().CurrentLevelProgress(), 0.5f);

    // Fewer levels than the position: the event moves to the last and completes it at the next
    // screen opening.
    Overwrite(levels, Package({{"balance", BalanceBytes()}, {"segment0", SegmentBytes(3)}}));
    // Marks an update as waiting; TryUpdateBalance with the field's items acts on this flag and
    // then reads the package that was just overwritten.
    ev->Packages().Data().SetNeedUpdateBalance(true);
    FieldItemIds field;
    field.items = {"item1", "item2", "item3"};
    EXPECT_TRUE(ev->Packages().TryUpdateBalance(field));
    // Index 5 does not exist among 3 levels, so the event moves to index 2. It is then completed,
    // counted as won, and index 2 is recorded as the last awarded level.
    EXPECT_EQ(ev->Levels().size(), 3u);
    EXPECT_EQ(ev->State(), PreparationEventState::Completed);
    EXPECT_TRUE(ev->EventData().IsWin());
    EXPECT_EQ(ev->LastAwardedLevelIndex(), 2);
    // Nothing waits any more.
    EXPECT_FALSE(ev->Packages().TryUpdateBalance(field));
}

TEST_F(PreparationPackages, UnchangedPackagesPrepareNoUpdate) {
    PreparationEvent* ev = Downloaded();
    ASSERT_NE(ev, nullptr);
    // Taken before the call and checked to be 0 at the end, so equal sizes mean that the update
    // list was empty and stayed so.
    const auto before = ev->Packages().Data().PackagesUpdate().size();
    ev->Packages().DownloadUpdates();
    EXPECT_EQ(ev->Packages().Data().PackagesUpdate().size(), before);
    EXPECT_EQ(before, 0u);
}

}  // namespace
}  // namespace event_preparation::testing
