// The balance: its checks' messages, the reward groups and start items it prepares, and the
// lookups the event makes in it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "modules/event_preparation/Balance/EventPreparationBalance.hpp"
#include "modules/event_preparation/Data/EventPreparationRecords.hpp"
#include "modules/serializer/GeneratedCode.hpp"

namespace event_preparation {
namespace {

using Ids = std::vector<std::optional<std::string>>;

// Builds a level from its id and then its items in the order hide, show, finally hide. A list left
// out stays unset, which is not the same as an empty list.
LevelBalance L(std::optional<std::string> id, ItemIds hide = std::nullopt, ItemIds show = std::nullopt,
               ItemIds finalHide = std::nullopt) {
    LevelBalance level;
    level.levelId = std::move(id);
    level.hideItemIds = std::move(hide);
    level.showItemIds = std::move(show);
    level.finalHideItemIds = std::move(finalHide);
    return level;
}

// Always sets the level list, even to an empty one. A segment whose list is unset has to be
// default-constructed, as noLevels is below.
SegmentBalance Segment(std::vector<LevelBalance> levels, ItemIds start = std::nullopt) {
    SegmentBalance segment;
    segment.balance = std::move(levels);
    segment.startItemIds = std::move(start);
    return segment;
}

// Returns the error text and, on each call, also checks that the verdict and the text agree: valid
// exactly when no text is set.
std::optional<std::string> Check(const SegmentBalance& segment, bool anyLevel = false) {
    std::optional<std::string> error;
    const bool valid = segment.IsDataValid(anyLevel, error);
    EXPECT_EQ(valid, !error.has_value());
    return error;
}

// Pins the exact text of each structural fault. Messages are joined by commas, and the prefix
// "balance_<index>_" stands once before a level's own messages: in
// "balance_0_hide_item_1_id_null,show_item_0_id_null" both faults belong to level 0.
TEST(PreparationBalance, StructuralChecksListEveryMessage) {
    struct Case {
        const char* name;
        SegmentBalance segment;
        bool anyLevel;
        std::optional<std::string> error;
    };
    SegmentBalance noLevels;
    // The last level must hide or show something; finally hidden items alone do not satisfy that.
    // Any-level mode lifts the rules on missing and repeated level ids, but its case still gives
    // the last level an item.
    const std::vector<Case> cases = {
        {"valid", Segment({L("a", Ids{"x"}), L("b", std::nullopt, Ids{"y"})}, Ids{"s"}), false, std::nullopt},
        {"no list", noLevels, false, "balances_null"},
        {"empty list", Segment({}), false, "balances_empty"},
        {"missing level id", Segment({L(""), L("b", Ids{"x"})}), false, "balance_0_level_id_null"},
        {"empty item ids", Segment({L("a", Ids{"x", ""}, Ids{std::nullopt})}), false,
         "balance_0_hide_item_1_id_null,show_item_0_id_null"},
        {"last level only finally hides", Segment({L("a", Ids{"x"}), L("b", std::nullopt, std::nullopt, Ids{"z"})}), false,
         "balance_1_last_level_no_items"},
        {"empty final id", Segment({L("a", Ids{"x"}, std::nullopt, Ids{""})}), false, "balance_0_final_hide_item_0_id_null"},
        {"repeated level id", Segment({L("a"), L("b"), L("a", Ids{"x"})}), false, "balance_same_level_id_0_2"},
        {"empty start item", Segment({L("a", Ids{"x"})}, Ids{"s", ""}), false, "start_item_id_1_empty"},
        {"any level accepts empty and repeated ids", Segment({L(""), L(""), L(std::nullopt, Ids{"x"})}), true, std::nullopt},
        {"several at once", Segment({L(std::nullopt, Ids{""}), L(std::nullopt)}, Ids{std::nullopt}), false,
         "balance_0_level_id_null,hide_item_0_id_null,balance_same_level_id_0_1,"
         "balance_1_level_id_null,last_level_no_items,start_item_id_0_empty"},
    };
    for (const Case& c : cases) EXPECT_EQ(Check(c.segment, c.anyLevel), c.error) << c.name;

    // A level's own text carries no trailing comma.
    std::optional<std::string> levelError;
    // Checks a level directly as the last one, so the text comes without the "balance_<index>_"
    // prefix that a segment adds.
    EXPECT_FALSE(L("a", std::nullopt, std::nullopt, Ids{"z"}).IsDataValid(false, true, levelError));
    EXPECT_EQ(levelError, "last_level_no_items");
}

// Mode faults come first in the text. Segment faults then gain a "segment_<index>_" prefix, so a
// fault in the second segment starts with "segment_1_balance_0_".
TEST(PreparationBalance, EventBalanceChecksModesThenSegments) {
    struct Case {
        std::uint8_t levelsMode, finishMode;
        std::vector<SegmentBalance> segments;
        std::optional<std::string> error;
    };
    // An empty list of segments is valid. Modes 2 for levels and 3 for finish lie just past the
    // accepted values and are both reported, not only the first.
    const std::vector<Case> cases = {
        {0, 0, {}, std::nullopt},
        {2, 3, {Segment({L("a", Ids{"x"})})}, "wrong_levels_mode,wrong_finish_event_mode"},
        {0, 1, {Segment({L("a", Ids{"x"})}), Segment({L("")})}, "segment_1_balance_0_level_id_null,last_level_no_items"},
        // Any-level mode lets each segment's levels go without ids.
        {1, 0, {Segment({L(""), L("", Ids{"x"})})}, std::nullopt},
    };
    for (const Case& c : cases) {
        EventBalance balance;
        balance.levelsMode = c.levelsMode;
        balance.finishEventMode = c.finishMode;
        balance.segmentsBalance = c.segments;
        std::optional<std::string> error;
        const bool valid = balance.IsDataValid(nullptr, nullptr, error);
        EXPECT_EQ(valid, !c.error.has_value());
        EXPECT_EQ(error, c.error);
    }
}

// Outside data may hold thousands of faulty levels: each repeat is named once, against the level
// that first had the id, and the text stops growing at its cap.
TEST(PreparationBalance, LongFaultyBalancesGiveALinearCheckAndAShortText) {
    // The id "a" stands at 0, 2 and 3, and both repeats are named against 0; a pair 2_3 would mean
    // that every pair was compared.
    EXPECT_EQ(Check(Segment({L("a"), L("b"), L("a"), L("a", Ids{"x"})})),
              "balance_same_level_id_0_2,balance_same_level_id_0_3");
    // Two absent ids count as the same id, and the repeat is named before level 1's own message.
    EXPECT_EQ(Check(Segment({L(std::nullopt), L(std::nullopt, Ids{"x"})})),
              "balance_0_level_id_null,balance_same_level_id_0_1,balance_1_level_id_null");

    // Each of the 20,000 levels lacks an id, so each adds faults and the uncapped text would far
    // exceed the limit. The last level gets an item, so missing ids and their repeats are the only
    // faults.
    std::vector<LevelBalance> levels(20000, L(std::nullopt));
    levels.back() = L(std::nullopt, Ids{"x"});
    const auto error = Check(Segment(std::move(levels)));
    ASSERT_TRUE(error);
    // The allowance of 64 leaves room for the ending that is added once the cap is reached.
    EXPECT_LE(error->size(), ErrorList::kMaxText + 64);
    EXPECT_EQ(error->rfind("balance_0_level_id_null,balance_same_level_id_0_1,", 0), 0u);
    EXPECT_NE(error->find("_more"), std::string::npos);
    // The last letter of "_more": the text ends with that note and not with a comma or a cut-off
    // message.
    EXPECT_EQ(error->back(), 'e');

    // The balance a fuzzer found: 168 bytes that read as 16,132 levels.
    std::ifstream in(std::filesystem::path(PREPARATION_CORPUS_DIR) / "balance-16132-levels", std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration. Stream-buffer
    // iterators read raw bytes, so none is skipped as whitespace.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Also catches a corpus file that could not be opened: the vector would be empty, and reading
    // its first byte below would be undefined.
    ASSERT_EQ(bytes.size(), 168u);
    ASSERT_EQ(bytes[0], 4);  // the fuzz target's selector of the event balance
    std::optional<EventBalance> balance;
    std::optional<base::Error> readError;
    // The selector byte is not part of the container, so reading starts one byte in, with 167
    // bytes left. The error message is only dereferenced when the read fails.
    ASSERT_TRUE(serializer::GeneratedContainerV2<EventBalance>::DeserializeContainerSafe(
        std::span<const std::uint8_t>(bytes).subspan(1), balance, readError))
        << readError->message;
    // Counts levels across segments and treats an unset list as zero. The count shows that the
    // input really expands, without which the cap check below would prove little.
    std::size_t levelCount = 0;
    for (const auto& segment : balance->segmentsBalance.value_or(std::vector<SegmentBalance>{}))
        levelCount += segment.balance ? segment.balance->size() : 0;
    EXPECT_GT(levelCount, 16000u);
    std::optional<std::string> balanceError;
    EXPECT_FALSE(balance->IsDataValid(nullptr, nullptr, balanceError));
    ASSERT_TRUE(balanceError);
    EXPECT_LE(balanceError->size(), ErrorList::kMaxText + 64);
    // Has no expectation of its own: it is enough that preparing this many levels finishes without
    // failing.
    for (auto& segment : *balance->segmentsBalance) segment.Prepare();
}

// This overload only looks for ids the field does not know. The empty id in level 1 is passed
// over, though it still takes up index 0, so "moon" is reported as item 1. The start item "not
// checked" is unknown too and goes unreported.
TEST(PreparationBalance, ChecksAgainstTheFieldNameUnknownIds) {
    const FieldItemIds field{{"tree", "star"}, {"glow"}};
    const SegmentBalance segment =
        Segment({L("a", Ids{"tree", "ghost"}, Ids{"glow"}), L("b", std::nullopt, Ids{"", "moon"}, Ids{"star", "nope"})},
          Ids{"not checked"});
    std::optional<std::string> error;
    EXPECT_FALSE(segment.IsDataValid(field, error));
    EXPECT_EQ(error, "balance_0_hide_item_1_id_invalid,balance_1_show_item_1_id_invalid,final_hide_item_1_id_invalid");
    EXPECT_TRUE(Segment({L("a", Ids{"tree"}, Ids{"glow"})}).IsDataValid(field, error));
    // The optional still held the text of the failed check above, so a successful check must clear
    // it.
    EXPECT_FALSE(error);
}

// A group runs up to and including a level that hides or shows something. A does so at once,
// giving 0 to 0; B has nothing and joins C, giving 1 to 2. D follows the last such level and forms
// no group.
TEST(PreparationBalance, RewardGroupsAndTheirLookup) {
    SegmentBalance segment = Segment({L("A", std::nullopt, Ids{"x"}), L("B"), L("C", Ids{"y"}), L("D")});
    segment.Prepare();
    ASSERT_EQ(segment.RewardsInfo.size(), 2u);
    EXPECT_EQ(segment.RewardsInfo[0].Index, 0);
    EXPECT_EQ(segment.RewardsInfo[0].LevelIndexFrom, 0);
    EXPECT_EQ(segment.RewardsInfo[0].LevelIndexTo, 0);
    EXPECT_EQ(segment.RewardsInfo[0].Level.levelId, "A");
    EXPECT_EQ(segment.RewardsInfo[1].Index, 1);
    EXPECT_EQ(segment.RewardsInfo[1].LevelIndexFrom, 1);
    EXPECT_EQ(segment.RewardsInfo[1].LevelIndexTo, 2);
    EXPECT_EQ(segment.RewardsInfo[1].Level.levelId, "C");

    struct Case {
        std::int32_t levelIndex;
        std::int32_t group;
        bool isLast;
    };
    // Indexes outside the groups are clamped: 3, past the last group, gives group 1 and counts as
    // last, while -1 gives group 0.
    for (const Case& c :
         {Case{0, 0, false}, Case{1, 1, true}, Case{2, 1, true}, Case{3, 1, true}, Case{-1, 0, false}}) {
        const auto [info, isLast] = segment.GetRewardInfoByLevelIndex(c.levelIndex);
        ASSERT_TRUE(info) << c.levelIndex;
        EXPECT_EQ(info->Index, c.group) << c.levelIndex;
        EXPECT_EQ(isLast, c.isLast) << c.levelIndex;
    }
    // With no items there are no groups, so the lookup returns nothing and must not claim to be
    // the last reward.
    SegmentBalance noRewards = Segment({L("A")});
    noRewards.Prepare();
    const auto [none, noneIsLast] = noRewards.GetRewardInfoByLevelIndex(0);
    EXPECT_FALSE(none);
    EXPECT_FALSE(noneIsLast);
}

// An item that gets hidden before any level shows it must have been on the field from the start,
// so Prepare adds it to the listed start items.
TEST(PreparationBalance, StartItemsAreThoseHiddenBeforeAnyShow) {
    struct Case {
        const char* name;
        SegmentBalance segment;
        std::vector<std::string> start;
    };
    // In the first case y is hidden by level 1, shown by 2 and hidden again by 3; only the first
    // hide makes it a start item. Two hides with no show between them add y twice, whereas a
    // hidden item already listed as a start item is not added again.
    const std::vector<Case> cases = {
        {"shown in between",
         Segment({L("1", Ids{"y"}), L("2", std::nullopt, Ids{"y"}), L("3", Ids{"y"})}, Ids{"s"}),
         {"s", "y"}},
        {"hidden twice", Segment({L("1", Ids{"y"}), L("2", Ids{"y"})}), {"y", "y"}},
        {"listed start item hidden", Segment({L("1", Ids{"s"})}, Ids{"s"}), {"s"}},
        {"finally hidden counts", Segment({L("1", std::nullopt, std::nullopt, Ids{"f"})}), {"f"}},
    };
    for (const Case& c : cases) {
        // Copied because the table is const and Prepare writes its results into the segment.
        SegmentBalance segment = c.segment;
        segment.Prepare();
        EXPECT_TRUE(segment.IsPrepared);
        EXPECT_EQ(segment.StartItemIds, c.start) << c.name;
    }
    // Prepared once: a later change of the levels is not seen.
    SegmentBalance segment = Segment({L("1", Ids{"y"})});
    segment.Prepare();
    segment.balance->push_back(L("2", Ids{"z"}));
    // This second call returns without recomputing, so z from the added level must not appear.
    segment.Prepare();
    EXPECT_EQ(segment.StartItemIds, std::vector<std::string>{"y"});
    SegmentBalance none;
    // Without a level list there is nothing to prepare, and the flag stays false.
    none.Prepare();
    EXPECT_FALSE(none.IsPrepared);
}

// The first match wins, so "b" gives 1 and not 2, and case matters, so "B" gives -1. An empty id
// finds nothing even though the level at index 3 has one, so levels without ids cannot be looked
// up by accident.
TEST(PreparationBalance, LevelIndexById) {
    const SegmentBalance segment = Segment({L("a"), L("b"), L("b"), L("")});
    struct Case {
        std::optional<std::string> id;
        std::int32_t index;
    };
    for (const Case& c :
         {Case{"a", 0}, Case{"b", 1}, Case{"B", -1}, Case{"", -1}, Case{std::nullopt, -1}, Case{"z", -1}})
        EXPECT_EQ(segment.GetLevelIndexById(c.id), c.index) << c.id.value_or("(none)");
    // An unset level list gives -1, like an unknown id.
    EXPECT_EQ(SegmentBalance{}.GetLevelIndexById("a"), -1);
}

}  // namespace
}  // namespace event_preparation
