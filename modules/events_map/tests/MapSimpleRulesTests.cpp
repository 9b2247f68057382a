// The checks a map event's configuration entry and balance must pass, and the package updates a
// new configuration asks for.
#include <gtest/gtest.h>

#include "modules/events_core/tests/EventsCoreTestSupport.hpp"
#include "modules/events_map/MapSimple/Balance/MapSimpleBalance.hpp"
#include "modules/events_map/MapSimple/Packages/MapSimpleEventPackages.hpp"

namespace events_map {
namespace {

using events_core::EventPackageType;

// Builds a balance from counts. A count of 0 or more gives a stage with that many default levels,
// while a negative one leaves its level list absent: {2, -1} is a stage of two levels and one
// without a list. Empty arguments leave the stages, awards or rewards absent altogether, not
// present and empty.
MapSimpleEventBalanceData Make(std::vector<int> stages, std::vector<std::uint32_t> awardLevels,
                               std::vector<std::uint32_t> rewardAmounts = {}) {
    MapSimpleEventBalanceData balance;
    balance.Stages.emplace();
    for (int count : stages) {
        MapSimpleEventBalanceStage stage;
        if (count >= 0) stage.Levels = std::vector<MapSimpleEventBalanceLevel>(static_cast<std::size_t>(count));
        balance.Stages->push_back(std::move(stage));
    }
    // The list was created above for the loop, so it is taken away again when there was nothing to
    // add.
    if (stages.empty()) balance.Stages.reset();
    if (!awardLevels.empty()) {
        balance.Awards.emplace();
        for (std::uint32_t level : awardLevels) balance.Awards->push_back({1, level});
    }
    if (!rewardAmounts.empty()) {
        balance.Rewards.emplace();
        for (std::uint32_t amount : rewardAmounts) balance.Rewards->push_back({2, 1, amount});
    }
    return balance;
}

TEST(MapBalanceRules, ErrorsOfOurOwnCases) {
    struct Case {
        const char* name;
        MapSimpleEventBalanceData balance;
        const char* error;
    };
    // Award levels count through all stages: with stages of 3 and 4 levels the ends are 3 and 3 +
    // 4 = 7, so an award at 6 is wrong and is named by its index from 0. A single stage may hold
    // several awards, but the last in the list must be at its end: {2, 5} passes for five levels
    // and {5, 2} does not. Several errors are joined by commas, those of rewards first.
    const Case cases[] = {
        {"one stage, last award at its end", Make({5}, {2, 5}), ""},
        {"one stage, last award elsewhere", Make({5}, {5, 2}), "last-level-not-have-award"},
        {"stages with awards at their ends", Make({3, 4}, {3, 7}), ""},
        {"an award off its stage end", Make({3, 4}, {3, 6}), "award[1]-wrong-position"},
        {"more awards than stages", Make({3, 4}, {3, 7, 9}), "wrong-awards-count"},
        {"no awards", Make({3}, {}), "awards-list-is-null-or-empty"},
        {"no stages", Make({}, {1}), "stages-list-is-null-or-empty"},
        {"a stage without a level list", Make({2, -1}, {2, 4}), "stage[1]-list-is-null"},
        {"rewards of amount zero", Make({2}, {2}, {0, 5, 0}), "reward-0-amount-is-zero,reward-2-amount-is-zero"},
        {"reward and award errors joined", Make({2}, {1}, {0}), "reward-0-amount-is-zero,last-level-not-have-award"},
        // Stages without levels and awards at level 0 would index past the balance on the map.
        {"an empty stage", Make({0, 2}, {0, 2}), "award[0]-level-is-zero,stage[0]-is-empty"},
        {"an empty single stage", Make({0}, {0}), "award[0]-level-is-zero,stage[0]-is-empty"},
        {"an award at level zero", Make({2}, {0, 2}), "award[0]-level-is-zero"},
    };
    for (const Case& c : cases) {
        // Starts with text in it, so the valid cases also prove that IsValid clears an error left
        // from an earlier call.
        std::string error = "stale";
        const bool valid = MapSimpleEventBalanceDataExt::IsValid(&c.balance, error);
        EXPECT_EQ(error, c.error) << c.name;
        EXPECT_EQ(valid, std::string(c.error).empty()) << c.name;
    }
    std::string error;
    // A null balance is an expected input: it is rejected with its own message.
    EXPECT_FALSE(MapSimpleEventBalanceDataExt::IsValid(nullptr, error));
    EXPECT_EQ(error, "balance-is-null");
}

TEST(MapBalanceRules, ABalanceReadsBackAndDamagedBytesFailWithoutThrowing) {
    auto balance = Make({2, 1}, {2, 3}, {4});
    balance.Meta.IsUniversal = true;
    (*balance.Stages)[0].Levels->at(1).LevelId = "lvl";
    const auto bytes = MapSimpleBalanceSerializer::Serialize(balance);
    const auto read = MapSimpleBalanceSerializer::TryDeserialize(bytes);
    ASSERT_TRUE(read.Success);
    EXPECT_TRUE(read.Balance->Meta.IsUniversal);
    EXPECT_EQ((*read.Balance->Stages)[0].Levels->at(1).LevelId, "lvl");
    // The cuts leave nothing, one byte, half and all but the last byte. Even the shortest loss
    // must give Success == false, and an exception would fail the test.
    for (std::size_t cut : {std::size_t{0}, std::size_t{1}, bytes.size() / 2, bytes.size() - 1}) {
        const std::vector<std::uint8_t> part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_FALSE(MapSimpleBalanceSerializer::TryDeserialize(part).Success) << cut;
    }
    auto wrong = bytes;
    // The length is right this time and only the first byte differs, so the failure has to come
    // from the content and not from a missing tail.
    wrong[0] = 7;
    EXPECT_FALSE(MapSimpleBalanceSerializer::TryDeserialize(wrong).Success);
}

// Sets the type, id and version alone; the other fields keep their defaults, so two packages
// differ only by what a test passes in.
events_core::MasterConfigEventPackage Pack(EventPackageType type, std::uint32_t id, std::uint32_t version = 1) {
    events_core::MasterConfigEventPackage package;
    package.PackageType = static_cast<std::uint32_t>(type);
    package.PackageId = id;
    package.UpdatedAtUnix = version;
    return package;
}

// Each package takes its type's number as its id. Without types the package list is present but
// empty, and without awards the award list is absent; the two states are reported differently.
events_core::MasterConfigEvent Entry(std::vector<EventPackageType> types, bool awards = true) {
    events_core::MasterConfigEvent config;
    config.Meta.EventId = 42;
    config.Packages.emplace();
    for (auto type : types) config.Packages->push_back(Pack(type, static_cast<std::uint32_t>(type)));
    if (awards) config.Awards = std::vector<events_core::MasterConfigEventAward>{{1, 1}};
    return config;
}

TEST(MapConfigCheck, EveryMissingPartIsReportedAndRejectsTheEntry) {
    using T = EventPackageType;
    struct Case {
        const char* name;
        events_core::MasterConfigEvent config;
        std::vector<std::pair<std::string, std::string>> reports;  // object, message
    };
    // Removes the list itself, for the "are null" message; Entry({}) covers the "are empty" one.
    auto noPackages = Entry({});
    noPackages.Packages.reset();
    auto emptyAwards = Entry({T::Banner});
    emptyAwards.Awards.emplace();
    // The entries without awards also lack packages, yet expect the awards report alone, so a
    // failed awards check ends the validation. Missing packages do not end it: with banner and
    // levels both absent, two reports follow, banner first.
    const Case cases[] = {
        {"no localization",
         Entry({T::Banner, T::Resources, T::Levels}),
         {{"packages", "Localization package null. ev id: 42"}}},
        {"no banner and no levels",
         Entry({T::Resources, T::Localization}),
         {{"packages", "Banner package null. ev id: 42"}, {"packages", "Levels package null. ev id: 42"}}},
        {"no awards", Entry({T::Banner}, false), {{"awards", "awards are null. ev id: 42"}}},
        {"empty awards", emptyAwards, {{"awards", "awards are empty. ev id: 42"}}},
        {"no packages", noPackages, {{"packages", "packages are null. ev id: 42"}}},
        {"empty packages", Entry({}), {{"packages", "packages are empty. ev id: 42"}}},
        {"complete", Entry({T::Levels, T::Localization, T::Resources, T::Banner}), {}},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the reports of one are not counted in the next.
        events_core::livetest::LiveScopedAnalytics analytics;
        EXPECT_EQ(MasterConfigEventExt::ValidateMapSimple(&c.config), c.reports.empty()) << c.name;
        const auto sent = analytics.capture->Named("game_handled_exception");
        // Stops on a different count, as the loop below indexes the expected reports by the
        // position of the sent ones.
        ASSERT_EQ(sent.size(), c.reports.size()) << c.name;
        for (std::size_t i = 0; i < sent.size(); ++i) {
            const auto& p = sent[i].params;
            EXPECT_EQ(p["module"], "map") << c.name;
            EXPECT_EQ(p["version"], "1.2.2") << c.name;
            EXPECT_EQ(p["source"], "config") << c.name;
            EXPECT_EQ(p["reason"], "invalid_value") << c.name;
            EXPECT_EQ(p["object"], c.reports[i].first) << c.name;
            EXPECT_EQ(p["message"], c.reports[i].second) << c.name;
        }
    }
    EXPECT_FALSE(MasterConfigEventExt::ValidateMapSimple(nullptr));
}

TEST(MapPackageUpdates, PendingUpdatesFollowTheConfiguration) {
    using T = EventPackageType;
    MapSimpleEventPackagesData data;
    data.Current = std::vector{Pack(T::Banner, 1), Pack(T::Resources, 2), Pack(T::Localization, 3), Pack(T::Levels, 4)};
    // A copy of the current packages, standing for a configuration that brings nothing new.
    const std::optional same = *data.Current;
    data.Update.emplace();
    data.Update->push_back(Pack(T::Levels, 4, 9));
    // The result tells whether the pending list changed. The configuration matches the current
    // packages, so the waiting update of the levels to version 9 is dropped and the call gives
    // true; the repeat finds nothing to drop and gives false.
    EXPECT_TRUE(MapSimpleEventPackagesUpdatesPreparer::Prepare(data, same, nullptr)) << "the pending update goes";
    EXPECT_TRUE(data.Update->empty());
    EXPECT_FALSE(MapSimpleEventPackagesUpdatesPreparer::Prepare(data, same, nullptr));

    auto newer = *same;
    // The same banner id in version 2 against version 1 in Current, which stays as it is through
    // the whole test.
    newer[0] = Pack(T::Banner, 1, 2);
    for (int i = 0; i < 3; ++i) MapSimpleEventPackagesUpdatesPreparer::Prepare(data, newer, nullptr);
    ASSERT_EQ(data.Update->size(), 1u) << "added once however often repeated";
    EXPECT_EQ((*data.Update)[0].UpdatedAtUnix, 2u);
    newer[0] = Pack(T::Banner, 1, 3);
    // Version 3 takes the place of the waiting version 2 instead of joining it, so one package
    // never has two updates pending.
    EXPECT_TRUE(MapSimpleEventPackagesUpdatesPreparer::Prepare(data, newer, nullptr));
    ASSERT_EQ(data.Update->size(), 1u) << "a differing update is replaced";
    EXPECT_EQ((*data.Update)[0].UpdatedAtUnix, 3u);
}

}  // namespace
}  // namespace events_map
