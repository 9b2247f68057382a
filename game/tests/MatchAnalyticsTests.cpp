/*
 * Plays short matches over test doubles and checks what the analytics report: which events with a
 * "g_" id go out, their keys in order, and their values. The match calls PendraAnalytics, which
 * posts to DesktopAnalyticsHost, and SentMatchEvents() reads the events back from there. That host
 * is reached through static calls and keeps its events until Clear(), so a later reading also
 * holds the earlier ones. The fixture builds the saves and the analytics before a test builds its
 * match, because the match is handed the analytics.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/android/DesktopAnalyticsHost.hpp"
#include "game/Analytics/PendraAnalytics.hpp"
#include "game/tests/MatchTestDoubles.hpp"
#include "game/tests/SaveTestSupport.hpp"

namespace gametest {
namespace {

using game::PlayerType;

struct Sent {
    std::string id;
    nlohmann::ordered_json params;
};

// Reads the whole list afresh at each call and parses each event's text. The ordered JSON type
// keeps the keys as they were written, which lets the tests compare their order as well as their
// names.
std::vector<Sent> SentMatchEvents() {
    std::vector<Sent> sent;
    for (const auto& event : engine::android::DesktopAnalyticsHost::Events()) {
        // The marketing milestones counted along are not the match's own events.
        if (event.eventId.rfind("g_", 0) != 0) continue;
        sent.push_back({event.eventId, nlohmann::ordered_json::parse(event.json)});
    }
    return sent;
}

std::vector<std::string> Keys(const nlohmann::ordered_json& params) {
    std::vector<std::string> keys;
    for (auto it = params.begin(); it != params.end(); ++it) keys.push_back(it.key());
    return keys;
}

// A match over the doubles whose events go through the game's analytics to the analytics plugin.
class MatchAnalytics : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        saves.emplace();
        pendra = std::make_shared<game::PendraAnalytics>(saves->saves);
        pendra->Initialize();
    }
    void TearDown() override {
        // The analytics were built over the saves, and a match may hold its own share of them
        // through gameAnalytics. The saves therefore go last, after the base teardown.
        pendra.reset();
        MatchTest::TearDown();
        saves.reset();
    }
    // Writes straight into the user's hand of the built match, so Build() must come first. A 0
    // empties its slot, and slots past the end of the list keep what they held.
    void SetHand(std::initializer_list<std::uint8_t> numbers) {
        auto& h = game::MatchRules::Hand(*match, PlayerType::User);
        int slot = 0;
        for (std::uint8_t n : numbers) h.SetItem(slot++, n);
    }
    void Move() {
        Press();
        RunUntilIdle();
    }
    // Scores `difference` apart, user minus bot, whatever the match scored so far.
    void LevelScores(int difference) {
        auto& scores = match->ScoreController();
        const int gap = scores.GetScore(PlayerType::User) - scores.GetScore(PlayerType::Opponent);
        // Points are only added, to whichever side is behind the wanted gap. Going from a gap of 3
        // to -2 gives the bot 3 - (-2) = 5; an equal gap adds 0.
        if (difference > gap) scores.AddScore(PlayerType::User, difference - gap);
        else scores.AddScore(PlayerType::Opponent, gap - difference);
    }

    std::optional<SavesFixture> saves;
    std::shared_ptr<game::PendraAnalytics> pendra;
};

const std::vector<std::string> kLevel{"level_id", "difficulty"};
const std::vector<std::string> kTurn{"level_id",     "difficulty",         "hints",       "swaps", "rewarded_swaps",
                                     "tiles_placed", "tiles_placed_right", "units_placed"};
const std::vector<std::string> kFinish{"level_id",     "difficulty", "hints",      "swaps",        "rewarded_swaps",
                                       "moves",        "clears",     "skips",      "tiles_placed", "tiles_placed_right",
                                       "units_placed", "time_1s",    "user_score", "bot_score"};

TEST_F(MatchAnalytics, AWrongTileSendsItsMistakeAndTheSecondMoveItsFirstMove) {
    // A wrong 4 at column 5, row 3 (sector 5, cell 3): row 3 shows a 4 outside the sector and the
    // sector shows one; the other open cells keep the bot busy without touching those reasons.
    ASSERT_EQ(SolutionAt(2, 3), 4);
    ASSERT_EQ(SolutionAt(5, 5), 4);
    // The set holds 12 cells, not 13: (5,3) is itself the sixth cell of number 7.
    game::LevelData level = LevelWithOpenCells(Union({{{5, 3}}, FirstCellsOf(9, 6), FirstCellsOf(7, 6)}));
    // The key carries two level and difficulty pairs, and the events are expected to report the
    // second: 21 and hard, not 3 and easy.
    level.LevelKey = game::LevelKey(3, game::LevelDifficulty::Easy, 21, game::LevelDifficulty::Hard);
    Build({.level = level, .gameAnalytics = pendra});
    SetHand({4, 0, 0, 0, 0});
    Start();
    Lay(0, 5, 3);
    Move();

    auto sent = SentMatchEvents();
    ASSERT_EQ(sent.size(), 1u) << "no first move yet: the first turn only marks itself";
    EXPECT_EQ(sent[0].id, "g_mistake");
    std::vector<std::string> mistakeKeys = kTurn;
    for (const char* key : {"tiles_placed_this_turn", "mistakes_this_turn", "mistake_type"}) mistakeKeys.push_back(key);
    EXPECT_EQ(Keys(sent[0].params), mistakeKeys);
    EXPECT_EQ(sent[0].params["level_id"], 21);
    EXPECT_EQ(sent[0].params["difficulty"], "hard");
    EXPECT_EQ(sent[0].params["tiles_placed"], 1);
    EXPECT_EQ(sent[0].params["tiles_placed_right"], 0);
    EXPECT_EQ(sent[0].params["tiles_placed_this_turn"], 1);
    EXPECT_EQ(sent[0].params["mistakes_this_turn"], 1);
    // The 4 at (5,5) also stands in column 5, yet no column is named: it lies inside the sector
    // and is reported as the block's. Counted from 1, column 5, row 3 is cell 3 of sector 5.
    EXPECT_EQ(sent[0].params["mistake_type"], R"({"5_3": "row, block"})") << "the text, not a nested object";

    // A pass: the second move sends the first move, once.
    Move();
    Move();
    sent = SentMatchEvents();
    // The mistake is still in the list, so two events after two more moves mean that the third
    // move sent nothing.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].id, "g_first_move");
    EXPECT_EQ(Keys(sent[1].params), kTurn);
    EXPECT_EQ(sent[1].params["tiles_placed"], 1);
    EXPECT_TRUE(progress->progress.WasFirstMoveSent);
}

TEST_F(MatchAnalytics, FinishAndQuitReportTheCountersAndTheResultIncludingATie) {
    game::LevelData level = LevelWithOpenCells(Union({FirstCellsOf(9, 6), FirstCellsOf(7, 6)}));
    level.LevelKey = game::LevelKey(5, game::LevelDifficulty::Medium);
    Build({.level = level, .gameAnalytics = pendra});
    Start();
    Move();  // a pass
    ASSERT_EQ(saver->data.Moves, 1);

    struct Case {
        int difference;
        const char* result;
    };
    for (const Case& c : {Case{0, "tie"}, Case{3, "win"}, Case{-2, "lose"}}) {
        SCOPED_TRACE(c.result);
        engine::android::DesktopAnalyticsHost::Clear();
        LevelScores(c.difference);
        // The finish is sent by hand while the match is still open, so one match serves all three
        // results and its counters stay at the single pass.
        pendra->SendFinish(*match, match->AnalyticsData());
        const auto sent = SentMatchEvents();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].id, "g_game_finish");
        std::vector<std::string> keys = kFinish;
        keys.emplace_back("result");
        EXPECT_EQ(Keys(sent[0].params), keys);
        EXPECT_EQ(sent[0].params["result"], c.result);
        EXPECT_EQ(sent[0].params["moves"], 1);
        EXPECT_EQ(sent[0].params["skips"], 1);
        EXPECT_EQ(sent[0].params["user_score"].get<int>() - sent[0].params["bot_score"].get<int>(), c.difference);
    }

    // Quitting: the same counters with no result; a match without a saved record reports zeros.
    for (const bool withRecord : {true, false}) {
        SCOPED_TRACE(withRecord);
        engine::android::DesktopAnalyticsHost::Clear();
        // Level and difficulty are still expected without a record, since they come from the
        // match; only the counters fall back to 0.
        pendra->SendQuit(*match, withRecord ? match->AnalyticsData() : nullptr);
        const auto sent = SentMatchEvents();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].id, "g_game_quit");
        EXPECT_EQ(Keys(sent[0].params), kFinish);
        EXPECT_EQ(sent[0].params["level_id"], 5);
        EXPECT_EQ(sent[0].params["difficulty"], "medium");
        EXPECT_EQ(sent[0].params["moves"], withRecord ? 1 : 0);
        EXPECT_EQ(sent[0].params["skips"], withRecord ? 1 : 0);
    }
}

}  // namespace
}  // namespace gametest
