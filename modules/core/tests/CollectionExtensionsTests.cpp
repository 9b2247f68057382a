/*
 * Checks the dictionary, sequence and list helpers: what they return, what they leave in the
 * container, and when and how often they call the function they are given. Lambdas count or record
 * those calls, because laziness and evaluation order are part of the tested behaviour. Tables
 * drive the extreme, removal and split cases. One random test reseeds the engine's shared
 * generator to replay its draws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Random.hpp"
#include "modules/core/Extensions/SystemCollectionsGenericIDictionaryExt.hpp"
#include "modules/core/Extensions/SystemCollectionsGenericIEnumerableExt.hpp"
#include "modules/core/Extensions/SystemCollectionsGenericIListExt.hpp"
#include "modules/core/Extensions/SystemCollectionsGenericListExt.hpp"

namespace {

using DictExt = core::SystemCollectionsGenericIDictionaryExt;
using SeqExt = core::SystemCollectionsGenericIEnumerableExt;
using IListExt = core::SystemCollectionsGenericIListExt;
using ListExt = core::SystemCollectionsGenericListExt;

template <class R>
auto Collect(R&& range) {
    // The element type is decayed, so a range that yields const references still gives a vector of
    // plain values. The copies stay valid after a lazy range has moved on.
    std::vector<std::decay_t<decltype(*std::ranges::begin(range))>> out;
    for (auto&& element : range) out.push_back(element);
    return out;
}

// ---- dictionaries ----

TEST(DictionaryExt, AddSafelyReplacesTheValueOfAPresentKey) {
    std::map<std::string, int> switches;
    DictExt::AddSafely(switches, "[GE]", 1);
    // The second add must overwrite; a plain map insert would keep the 1.
    DictExt::AddSafely(switches, "[GE]", 2);
    DictExt::AddSafely(switches, "[UI]", 3);
    EXPECT_EQ(switches, (std::map<std::string, int>{{"[GE]", 2}, {"[UI]", 3}}));
}

TEST(DictionaryExt, ANullListIsReplacedByOneThatLaterAddsReach) {
    std::unordered_map<int, std::shared_ptr<std::vector<std::string>>> lists{{1, nullptr}};
    // The new list has to be stored in the map and returned by reference. If the null stayed in
    // the map, the add below would go to another list and `list` would remain empty.
    auto& list = DictExt::GetOrAddList(lists, 1);
    EXPECT_TRUE(list.empty());
    ASSERT_NE(lists[1], nullptr);
    DictExt::AddSafelyToList(lists, 1, std::string("a"));
    EXPECT_EQ(&list, lists[1].get());  // the same list, not a newer one
    EXPECT_EQ(list, std::vector<std::string>{"a"});

    lists[2] = nullptr;
    // A null entry is treated like an absent key: a list is created and the element goes into it.
    DictExt::AddSafelyToList(lists, 2, std::string("b"));
    DictExt::AddSafelyToList(lists, 3, std::string("c"));  // absent: a new list holding it
    EXPECT_EQ(*lists[2], std::vector<std::string>{"b"});
    EXPECT_EQ(*lists[3], std::vector<std::string>{"c"});

    // Present and not null: that very list.
    EXPECT_EQ(&DictExt::GetOrAddList(lists, 3), lists[3].get());
    auto& added = DictExt::GetOrAddList(lists, 4);
    EXPECT_TRUE(added.empty());
    // The keys are 1 to 4; filling the nulls under 1 and 2 added no further key.
    EXPECT_EQ(lists.size(), 4u);
}

TEST(DictionaryExt, ListsHeldInPlaceWorkTheSameWay) {
    // Here the map holds the vectors themselves, with no pointer that could be null, and the same
    // helpers must accept it.
    std::map<std::string, std::vector<int>> lists;
    DictExt::AddSafelyToList(lists, "k", 1);
    DictExt::AddSafelyToList(lists, "k", 2);
    EXPECT_EQ(DictExt::GetOrAddList(lists, "k"), (std::vector<int>{1, 2}));
    EXPECT_TRUE(DictExt::RemoveSafelyFromList(lists, "k", 1));
    EXPECT_EQ(lists["k"], std::vector<int>{2});
}

TEST(DictionaryExt, RemoveSafelyFromListTakesOnlyTheFirstMatch) {
    std::map<int, std::shared_ptr<std::vector<int>>> lists{
        {1, std::make_shared<std::vector<int>>(std::vector{5, 6, 5})}, {2, nullptr}};
    // From 5, 6, 5 only the leading 5 goes; the later one stays and the order is kept.
    EXPECT_TRUE(DictExt::RemoveSafelyFromList(lists, 1, 5));
    EXPECT_EQ(*lists[1], (std::vector<int>{6, 5}));
    EXPECT_FALSE(DictExt::RemoveSafelyFromList(lists, 1, 7));
    EXPECT_FALSE(DictExt::RemoveSafelyFromList(lists, 2, 5));  // null list
    EXPECT_EQ(lists[2], nullptr);
    EXPECT_FALSE(DictExt::RemoveSafelyFromList(lists, 9, 5));  // absent: nothing added
    // Uses `count` because `lists[9]` would itself insert the key whose absence is being checked.
    EXPECT_EQ(lists.count(9), 0u);

    EXPECT_TRUE(DictExt::RemoveSafelyFromList(lists, 1, 6));
    EXPECT_TRUE(DictExt::RemoveSafelyFromList(lists, 1, 5));
    ASSERT_EQ(lists.count(1), 1u);  // the key stays with an empty list
    EXPECT_TRUE(lists[1]->empty());
}

// ---- sequences ----

std::string Lower(std::string text) {
    // `tolower` is undefined for negative values other than EOF, and a plain `char` can be
    // negative, hence the cast to unsigned first.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

TEST(SequenceExt, DistinctByKeepsTheFirstOfEachKeyInOrder) {
    const std::vector<std::string> words{"a", "b", "A", "c", "B", "a"};
    int keyCalls = 0;
    // Keys are compared in lower case, but the original elements come out: "A" is dropped because
    // "a" already took that key, and the last "a" is dropped for the same reason.
    auto distinct = SeqExt::DistinctBy(words, [&](const std::string& w) {
        ++keyCalls;
        return Lower(w);
    });
    static_assert(std::ranges::input_range<decltype(distinct)>);
    EXPECT_EQ(keyCalls, 0);  // nothing runs before it is iterated
    EXPECT_EQ(Collect(distinct), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(keyCalls, 6);  // one key per element
    // A second pass starts with no keys seen.
    EXPECT_EQ(Collect(distinct), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(keyCalls, 12);

    const std::vector<std::string> none;
    EXPECT_TRUE(Collect(SeqExt::DistinctBy(none, Lower)).empty());
    // An owned source works as well.
    EXPECT_EQ(Collect(SeqExt::DistinctBy(std::vector<int>{3, 1, 3, 2, 1}, [](int v) { return v; })),
              (std::vector<int>{3, 1, 2}));
}

TEST(SequenceExt, DistinctByStopsEarlyWhenAbandoned) {
    const std::vector<int> values{1, 2, 3, 4};
    int keyCalls = 0;
    // Nothing is read ahead. The loop leaves at the second element, so the key function has run
    // for 1 and 2 and never sees 3 or 4.
    for (int v : SeqExt::DistinctBy(values, [&](int x) {
             ++keyCalls;
             return x;
         })) {
        if (v == 2) break;
    }
    EXPECT_EQ(keyCalls, 2);
}

// The name tells elements apart when their keys are equal, so a test can see which of them was
// picked.
struct Keyed {
    std::string name;
    float key;
};

// The two indexes point into `keys` and say which element must win; `name` becomes the test's name
// suffix.
struct ExtremeCase {
    const char* name;
    std::vector<float> keys;
    std::size_t minIndex;
    std::size_t maxIndex;
};

class SequenceExtremes : public testing::TestWithParam<ExtremeCase> {};

TEST_P(SequenceExtremes, PickTheEarliestStrictlyBestElement) {
    const auto& c = GetParam();
    std::vector<Keyed> items;
    for (std::size_t i = 0; i < c.keys.size(); ++i) items.push_back({"item" + std::to_string(i), c.keys[i]});
    int calls = 0;
    auto key = [&](const Keyed& k) {
        ++calls;
        return k.key;
    };
    EXPECT_EQ(SeqExt::MinElement(items, key).name, items[c.minIndex].name);
    EXPECT_EQ(SeqExt::MaxElement(items, key).name, items[c.maxIndex].name);
    // Keys are not cached: each comparison computes the key of the current best and of the
    // candidate. Four elements need 3 comparisons of 2 keys in each of the two searches, 12 calls
    // in all, and a single element needs none. An expensive key function therefore costs about
    // twice what the element count suggests.
    EXPECT_EQ(calls, 2 * 2 * (static_cast<int>(items.size()) - 1));  // twice per later element, per call
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();

// An element replaces the best only when it compares strictly better, so ties keep the earlier
// one: in 3, 7, 7, 1 the maximum is at index 1. Ordered comparisons with NaN are false, so a NaN
// in the middle is passed over, while a NaN in first place stays the result of both searches.
INSTANTIATE_TEST_SUITE_P(Cases, SequenceExtremes,
                         testing::Values(ExtremeCase{"TiesKeepTheEarliest", {3, 7, 7, 1}, 3, 1},
                                         ExtremeCase{"MinOfTwoOnes", {2, 1, 1}, 1, 0}, ExtremeCase{"Single", {5}, 0, 0},
                                         ExtremeCase{"NaNNeverReplaces", {4, kNaN, 9, 2}, 3, 2},
                                         ExtremeCase{"NaNBestIsNeverReplaced", {kNaN, 1, 9}, 0, 0}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(SequenceExt, ExtremesAcceptIntegerAndComparableKeys) {
    const std::vector<std::string> words{"pear", "fig", "banana", "kiwi"};
    EXPECT_EQ(SeqExt::MaxElement(words, [](const std::string& w) { return static_cast<int>(w.size()); }), "banana");
    EXPECT_EQ(SeqExt::MinElement(words, [](const std::string& w) { return static_cast<int>(w.size()); }), "fig");
    // With the string itself as key the order is alphabetical, so "banana", the longest by size,
    // is now the smallest.
    EXPECT_EQ(SeqExt::MinElement(words, [](const std::string& w) { return w; }), "banana");
    EXPECT_EQ(SeqExt::MaxElement(words, [](const std::string& w) { return w; }), "pear");
}

TEST(SequenceExt, EmptySourcesAndMissingFunctionsRaise) {
    const std::vector<int> empty;
    const std::vector<int> some{1};
    // The unary plus turns each captureless lambda into a plain function pointer. Lambdas have
    // distinct types, and the braced list needs one common type.
    for (auto call :
         {+[](const std::vector<int>& s) { return SeqExt::MinElement(s, [](int v) { return v; }); },
          +[](const std::vector<int>& s) { return SeqExt::MaxElement(s, [](int v) { return v; }); },
          +[](const std::vector<int>& s) { return SeqExt::SelectByCondition(s, [](int, int) { return true; }); }}) {
        try {
            call(empty);
            FAIL() << "an empty source must raise";
        } catch (const base::ArgumentException& e) { EXPECT_EQ(e.Message(), "no elements"); }
    }
    try {
        // The source has one element, for which a search makes no key calls, so a missing function
        // is noticed only if it is checked before the search begins.
        SeqExt::MinElement(some, std::function<int(int)>());
        FAIL();
    } catch (const base::ArgumentNullException& e) { EXPECT_EQ(e.ParamName(), "predicate"); }
    try {
        SeqExt::SelectByCondition(some, std::function<bool(int, int)>());
        FAIL();
    } catch (const base::ArgumentNullException& e) { EXPECT_EQ(e.ParamName(), "condition"); }
}

TEST(SequenceExt, SelectByConditionIsARunningSelection) {
    const std::vector<int> values{4, 9, 2, 9, 11};
    std::vector<std::pair<int, int>> seen;
    // The first element starts as the selection, and each later one is offered against the current
    // selection. Here 9 replaces 4, 2 is refused, the second 9 replaces the first and 11 replaces
    // that, so four pairs are seen for five elements.
    const int last = SeqExt::SelectByCondition(values, [&](int selected, int candidate) {
        seen.emplace_back(selected, candidate);
        return candidate % 2 == 1;  // replace by every odd element
    });
    EXPECT_EQ(last, 11);
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{4, 9}, {9, 2}, {9, 9}, {9, 11}}));
}

// ---- indexed lists ----

TEST(IListExt, AddOnceRefusesNullsAndDuplicates) {
    std::vector<int> numbers{1, 2};
    EXPECT_FALSE(IListExt::AddOnce(numbers, 2));
    EXPECT_EQ(numbers, (std::vector<int>{1, 2}));
    EXPECT_TRUE(IListExt::AddOnce(numbers, 3));
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3}));

    std::vector<std::shared_ptr<int>> objects;
    EXPECT_FALSE(IListExt::AddOnce(objects, nullptr));
    auto one = std::make_shared<int>(1);
    EXPECT_TRUE(IListExt::AddOnce(objects, one));
    EXPECT_FALSE(IListExt::AddOnce(objects, one));
    EXPECT_TRUE(IListExt::AddOnce(objects, std::make_shared<int>(1)));  // equal value, other object
    EXPECT_EQ(objects.size(), 2u);
}

TEST(IListExt, RandomDrawsFromTheEngineGenerator) {
    const std::vector<std::string> empty;
    // The same seed replays the same numbers. `next` is drawn after two calls on an empty list; if
    // it equals the first number after a fresh seed, neither call used the generator.
    engine::Random::InitState(1234);
    EXPECT_EQ(IListExt::Random(empty, std::string("none")), "none");
    EXPECT_EQ(IListExt::Random(empty), "");
    const std::uint32_t next = engine::Random::NextUInt();
    engine::Random::InitState(1234);
    EXPECT_EQ(engine::Random::NextUInt(), next);  // the empty list drew nothing

    const std::vector<std::string> levels{"l1", "l2", "l3", "l4", "l5"};
    for (std::uint32_t seed : {1u, 2u, 3u, 99u}) {
        engine::Random::InitState(seed);
        // The pick must be exactly one draw of `Range(0, count)` used as an index. Making that
        // draw here and then seeding again predicts the element; an extra draw inside the helper
        // would shift the sequence.
        const int expected = engine::Random::Range(0, 5);
        engine::Random::InitState(seed);
        EXPECT_EQ(IListExt::Random(levels), levels[expected]);
    }
    EXPECT_EQ(IListExt::Random(std::vector<int>{8}), 8);
}

TEST(IListExt, RandomWithAPredicatePicksOnlyMatchingElements) {
    const std::vector<int> cells{1, 2, 3, 4, 5, 6};
    std::set<int> picked;
    // No seed is set, because the check holds for whatever is drawn: every pick must be an even
    // cell. It does not ask that all three even cells turn up.
    for (int i = 0; i < 200; ++i)
        picked.insert(IListExt::Random(
            cells, [](int v) { return v % 2 == 0; }, -1));
    const std::set<int> even{2, 4, 6};
    EXPECT_FALSE(picked.empty());
    EXPECT_TRUE(std::includes(even.begin(), even.end(), picked.begin(), picked.end()));
    EXPECT_EQ(IListExt::Random(
                  cells, [](int v) { return v > 100; }, -1),
              -1);
    // Without a given default, no match yields a value-initialized element, which is 0 for int.
    // That cannot be mistaken for a cell, since the cells run from 1 to 6.
    EXPECT_EQ(IListExt::Random(cells, [](int v) { return v > 100; }), 0);
    EXPECT_EQ(IListExt::Random(
                  cells, [](int v) { return v == 4; }, -1),
              4);
}

struct RemoveCase {
    const char* name;
    int index;  // -100: first, -200: last
    int expected;
    std::vector<int> left;
};

class IListRemoval : public testing::TestWithParam<RemoveCase> {};

TEST_P(IListRemoval, TakesTheElementOutOrGivesTheDefault) {
    const auto& c = GetParam();
    // No element equals the default -1, so a returned -1 can only mean that nothing was taken out.
    std::deque<int> list{10, 20, 30};
    int value;
    if (c.index == -100) value = IListExt::GetFirstAndRemove(list, -1);
    else if (c.index == -200) value = IListExt::GetLastAndRemove(list, -1);
    else value = IListExt::GetValueAndRemove(list, c.index, -1);
    EXPECT_EQ(value, c.expected);
    EXPECT_EQ(std::vector<int>(list.begin(), list.end()), c.left);
}

// Valid indexes run from 0 to count - 1. For three elements, -1 and 3 lie just outside: both give
// the default and leave the list as it was.
INSTANTIATE_TEST_SUITE_P(Cases, IListRemoval,
                         testing::Values(RemoveCase{"First", -100, 10, {20, 30}},
                                         RemoveCase{"Last", -200, 30, {10, 20}}, RemoveCase{"Middle", 1, 20, {10, 30}},
                                         RemoveCase{"IndexZero", 0, 10, {20, 30}},
                                         RemoveCase{"NegativeIndex", -1, -1, {10, 20, 30}},
                                         RemoveCase{"IndexIsCount", 3, -1, {10, 20, 30}}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(IListExt, RemovalFromAnEmptyListGivesTheDefault) {
    std::vector<std::string> empty;
    EXPECT_EQ(IListExt::GetFirstAndRemove(empty, std::string("d")), "d");
    // With no default passed, an empty list gives a value-initialized element, here the empty
    // string.
    EXPECT_EQ(IListExt::GetLastAndRemove(empty), "");
    EXPECT_EQ(IListExt::GetValueAndRemove(empty, 0, std::string("d")), "d");
}

// ---- resizable lists ----

TEST(ListExt, AddOnceWithAPredicateAsksTheExistingElementsOnly) {
    // The predicate judges what is already in the list, not the element offered. The 9 in the list
    // fails `v < 5`, so 1 is turned away although it would pass, while 7 joins 1 and 2 because
    // both of them pass.
    std::vector<int> list;
    std::vector<int> asked;
    auto smallerThanFive = [&](int v) {
        asked.push_back(v);
        return v < 5;
    };
    EXPECT_TRUE(ListExt::AddOnce(list, 9, smallerThanFive));  // an empty list always accepts
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(ListExt::AddOnce(list, 1, smallerThanFive));  // 9 fails the predicate
    EXPECT_EQ(list, std::vector<int>{9});

    std::vector<int> small{1, 2};
    EXPECT_TRUE(ListExt::AddOnce(small, 7, smallerThanFive));  // the new 7 is not asked
    EXPECT_EQ(small, (std::vector<int>{1, 2, 7}));

    std::vector<std::shared_ptr<int>> objects;
    // An empty list accepts whatever the predicate says, yet null is still refused, so the null
    // check comes ahead of that rule.
    EXPECT_FALSE(ListExt::AddOnce(objects, nullptr, [](const auto&) { return true; }));
    EXPECT_TRUE(objects.empty());
}

// `partSizes` lists the sizes expected in order; an empty vector means that no part is yielded.
struct SplitCase {
    int count;
    int partSize;
    std::vector<std::size_t> partSizes;
};

class ListSplit : public testing::TestWithParam<SplitCase> {};

TEST_P(ListSplit, YieldsConsecutiveCopiedParts) {
    const auto& c = GetParam();
    std::vector<int> list(c.count);
    // Each value is its own index, so comparing the joined parts with the list reveals a lost,
    // repeated or misplaced element.
    for (int i = 0; i < c.count; ++i) list[i] = i;
    std::vector<std::size_t> sizes;
    std::vector<int> joined;
    for (const auto& part : ListExt::SplitList(list, c.partSize)) {
        sizes.push_back(part.size());
        joined.insert(joined.end(), part.begin(), part.end());
    }
    EXPECT_EQ(sizes, c.partSizes);
    EXPECT_EQ(joined, list);
}

// Only the last part may be short: 10 elements in parts of 4 give 4, 4 and 2. A part size larger
// than the list gives one part holding everything.
INSTANTIATE_TEST_SUITE_P(Cases, ListSplit,
                         testing::Values(SplitCase{10, 4, {4, 4, 2}}, SplitCase{8, 4, {4, 4}}, SplitCase{3, 5, {3}},
                                         SplitCase{3, 1, {1, 1, 1}}, SplitCase{0, 4, {}}, SplitCase{0, 0, {}},
                                         SplitCase{0, -1, {}}));  // no step, no error

// The count is read at each step, not when `SplitList` is called. Five elements are present at the
// first step, giving {1, 2}; the removal leaves four, so the second part is {3, 4} and the split
// ends. A count fixed at the call would be 3 and give {1, 2} and {3}.
TEST(ListExt, SplitListIsLazyAndRereadsTheCount) {
    std::vector<int> list{1, 2, 3};
    auto parts = ListExt::SplitList(list, 2);
    static_assert(std::ranges::input_range<decltype(parts)>);
    list.push_back(4);
    list.push_back(5);  // added before the first step: seen
    std::vector<std::vector<int>> seen;
    for (auto it = parts.begin(); it != parts.end(); ++it) {
        seen.push_back(*it);
        if (seen.size() == 1) list.pop_back();  // shrinks between steps: seen too
    }
    EXPECT_EQ(seen, (std::vector<std::vector<int>>{{1, 2}, {3, 4}}));
}

TEST(ListExt, SplitListRefusesAPartSizeBelowOneOnTheFirstStep) {
    std::vector<int> list{1, 2};
    // The list must not be empty here, since splitting an empty one with a part size of 0 or -1
    // ends without an error.
    for (int partSize : {0, -3}) {
        auto parts = ListExt::SplitList(list, partSize);  // nothing runs yet
        try {
            // The first step of this loop is what raises. The split is created outside the `try`,
            // so an exception raised at the call itself would escape and fail the test.
            for (const auto& part : parts) (void)part;
            FAIL() << "part size " << partSize;
        } catch (const base::ArgumentOutOfRangeException& e) { EXPECT_EQ(e.ParamName(), "partSize"); }
    }
}

}  // namespace
