// The postcard balance: its checks, and which resource an event plays.
#include <gtest/gtest.h>

#include <map>

#include "modules/events_postcard/Balance/PostcardBalance.hpp"

namespace events_postcard {
namespace {

// The levels are default-constructed, since these checks look at how many there are.
PostcardEventBalanceStage Stage(std::size_t levels) {
    PostcardEventBalanceStage stage;
    stage.Levels = std::vector<PostcardEventBalanceLevel>(levels);
    return stage;
}

// Stages of the given sizes with the awards at the right positions.
PostcardEventBalanceData Balance(const std::vector<std::size_t>& sizes) {
    // Both lists are created even for empty sizes, so they are present but empty rather than
    // absent. Each award sits at the running total of levels: sizes 9 and 16 put the awards at 9
    // and 25.
    PostcardEventBalanceData balance;
    balance.Stages.emplace();
    balance.Awards.emplace();
    std::uint32_t total = 0;
    for (std::size_t size : sizes) {
        balance.Stages->push_back(Stage(size));
        total += static_cast<std::uint32_t>(size);
        balance.Awards->push_back({1, total});
    }
    return balance;
}

// A serialization failure marks the test as failed but does not stop it, so the caller may still
// receive incomplete bytes.
std::vector<std::uint8_t> Bytes(const PostcardEventBalanceData& balance) {
    std::vector<std::uint8_t> bytes;
    std::optional<base::Error> error;
    EXPECT_TRUE(
        serializer::GeneratedContainerV2<PostcardEventBalanceData>::SerializeContainerSafe(balance, bytes, error));
    return bytes;
}

// Each row changes a valid balance and names the exact error text, where an empty text means the
// balance must pass.
TEST(PostcardBalance, ChecksGiveTheirTexts) {
    struct Case {
        const char* name;
        // Either edits the valid balance in place or replaces it as a whole.
        std::function<void(PostcardEventBalanceData&)> change;
        std::string error;
    };
    // Being a square number is not enough for a level count: 9, 16 and 225 pass, while 4 and 256
    // are refused along with 12. Rewards are optional, so an absent or empty list passes, unlike
    // stages and awards.
    const std::vector<Case> cases{
        {"valid 9 and 16",
         [](auto& b) {
             b = Balance({9, 16});
         },
         ""},
        {"225 levels pass", [](auto& b) { b = Balance({225}); }, ""},
        {"12 levels", [](auto& b) { b = Balance({12}); }, "stage[0]-wrong-levels-count"},
        {"256 levels", [](auto& b) { b = Balance({256}); }, "stage[0]-wrong-levels-count"},
        {"4 levels", [](auto& b) { b = Balance({4}); }, "stage[0]-wrong-levels-count"},
        {"no level list", [](auto& b) { (*b.Stages)[1].Levels.reset(); }, "stage[1]-list-is-null"},
        {"award at 17", [](auto& b) { (*b.Awards)[1].Level = 17; }, "award[1]-wrong-position"},
        {"awards absent", [](auto& b) { b.Awards.reset(); }, "awards-list-is-null-or-empty"},
        {"awards empty", [](auto& b) { b.Awards->clear(); }, "awards-list-is-null-or-empty"},
        {"stages absent", [](auto& b) { b.Stages.reset(); }, "stages-list-is-null-or-empty"},
        {"one award short", [](auto& b) { b.Awards->pop_back(); }, "wrong-awards-count"},
        {"rewards absent pass", [](auto& b) { b.Rewards.reset(); }, ""},
        {"rewards empty pass", [](auto& b) { b.Rewards.emplace(); }, ""},
        {"zero amounts",
         [](auto& b) {
             // The third number is the amount. Entries 1 and 2 are zero, counted from 0, and both
             // are reported, joined by a comma.
             b.Rewards = std::vector<PostcardEventBalanceReward>{{2, 1, 5}, {1, 2, 0}, {3, 3, 0}};
         },
         "reward-1-amount-is-zero,reward-2-amount-is-zero"},
        {"rewards and stage",
         [](auto& b) {
             // Two faults of different kinds show that checking goes on after the first one, and
             // that reward errors come before stage errors.
             b.Rewards = std::vector<PostcardEventBalanceReward>{{2, 1, 0}};
             (*b.Stages)[0] = Stage(12);
         },
         "reward-0-amount-is-zero,stage[0]-wrong-levels-count"},
    };
    for (const Case& c : cases) {
        // Two stages of 9 put the awards at 9 and 18, so the row that moves the second award to 17
        // is off by one.
        PostcardEventBalanceData balance = Balance({9, 9});
        c.change(balance);
        const PostcardCheck check = PostcardEventBalanceDataExt::IsValid(&balance);
        // Valid and Error must agree: the flag is true exactly when the text is empty.
        EXPECT_EQ(check.Valid, c.error.empty()) << c.name;
        EXPECT_EQ(check.Error, c.error) << c.name;
    }
    EXPECT_EQ(PostcardEventBalanceDataExt::IsValid(nullptr).Error, "balance-is-null");
    // The index passed in is the one printed, even when there is no stage to look at.
    EXPECT_EQ(PostcardEventBalanceDataExt::IsStageValid(nullptr, 4).Error, "stage[4]-is-null");
}

// Segment 0 is the default and gets no suffix, while segment 3 gives "postcard_balance_3".
TEST(PostcardBalance, PathNamesTheSegment) {
    EXPECT_EQ(BalanceHelper::GetBalancePath(0).Name, "postcard_balance");
    EXPECT_TRUE(BalanceHelper::GetBalancePath(0).IsDefault);
    EXPECT_EQ(BalanceHelper::GetBalancePath(3).Name, "postcard_balance_3");
    EXPECT_FALSE(BalanceHelper::GetBalancePath(3).IsDefault);
}

// A segment other than 0 is tried under its own name first and then under the default name.
// Segment 0 has just one name to try.
TEST(PostcardBalance, ChoiceTriesTheSegmentThenTheDefault) {
    const auto good = Bytes(Balance({9, 9}));
    // Valid in itself, so it can be refused only for its number of stages.
    const auto fiveStages = Bytes(Balance({9, 9, 9, 9, 9}));
    auto broken = good;
    // The first byte is read as the required version, as the expected message "required 7" shows.
    // The rest of the data stays intact.
    broken[0] = 7;
    struct Case {
        const char* name;
        std::uint8_t segment;
        // Zero means no expectation: the same five-stage file is accepted with 0 and refused with
        // 4.
        std::uint32_t expectedStages;
        // File name to contents. A name that is not listed is read as missing.
        std::map<std::string, std::vector<std::uint8_t>> files;
        bool found;
        // Falling back from segment 2 to the default gives 0 here and sets the changed flag. When
        // both tries fail, the segment stays at 2 and the flag stays false.
        std::uint8_t segmentAfter;
        bool changed;
        std::vector<std::string> tried;  // the failures' messages, in order
    };
    const std::vector<Case> cases{
        {"segment 0 good", 0, 0, {{"postcard_balance", good}}, true, 0, false, {}},
        {"segment 0 one try only",
         0,
         0,
         {{"postcard_balance_0", good}},
         false,
         0,
         false,
         {"balance bytes are null. path: postcard_balance"}},
        {"own segment good", 2, 0, {{"postcard_balance_2", good}, {"postcard_balance", good}}, true, 2, false, {}},
        {"broken segment falls back",
         2,
         0,
         {{"postcard_balance_2", broken}, {"postcard_balance", good}},
         true,
         0,
         true,
         {"cant deserialize. path: postcard_balance_2 e: [Serializer] Required version not equal to supported. "
          "required 7"}},
        {"both fail",
         2,
         0,
         {},
         false,
         2,
         false,
         {"balance bytes are null. path: postcard_balance_2", "balance bytes are null. path: postcard_balance"}},
        {"active expects its stage count",
         0,
         4,
         {{"postcard_balance", fiveStages}},
         false,
         0,
         false,
         {"path: postcard_balance. error: wrong-stages-count"}},
        {"no expectation takes five", 0, 0, {{"postcard_balance", fiveStages}}, true, 0, false, {}},
        {"invalid content",
         0,
         0,
         {{"postcard_balance", Bytes(Balance({12}))}},
         false,
         0,
         false,
         {"path: postcard_balance. error: stage[0]-wrong-levels-count"}},
    };
    for (const Case& c : cases) {
        // The reader stands in for file access: it returns the bytes for a name, or an empty
        // optional when the row has no such file.
        const auto choice = BalanceHelper::Choose(c.segment, c.expectedStages, [&](const std::string& name) {
            auto it = c.files.find(name);
            return it == c.files.end() ? std::nullopt : std::optional(it->second);
        });
        EXPECT_EQ(choice.Balance.has_value(), c.found) << c.name;
        EXPECT_EQ(choice.Segment, c.segmentAfter) << c.name;
        EXPECT_EQ(choice.SegmentChanged, c.changed) << c.name;
        std::vector<std::string> tried;
        // Failed tries alone are listed, so an own segment that loads at once must leave this
        // empty, even though a default file exists too.
        for (const auto& failure : choice.Failures) tried.push_back(failure.Message);
        EXPECT_EQ(tried, c.tried) << c.name;
    }
}

// Cuts a valid file at every length from 0 bytes to one byte short. Each piece must come back as a
// failed result and must not throw out of the call.
TEST(PostcardBalance, HostileBytesFailWithoutThrowing) {
    const auto good = Bytes(Balance({9}));
    for (std::size_t cut = 0; cut < good.size(); ++cut) {
        const auto r = PostcardBalanceSerializer::TryDeserialize(serializer::ConstBytes(good.data(), cut));
        EXPECT_FALSE(r.Success) << cut;
        EXPECT_TRUE(r.Exception) << cut;
    }
    // The uncut bytes do load, which proves that the failures above come from the cutting.
    EXPECT_TRUE(PostcardBalanceSerializer::TryDeserialize(good).Success);
}

}  // namespace
}  // namespace events_postcard
