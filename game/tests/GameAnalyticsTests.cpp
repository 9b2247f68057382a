/*
 * Checks the ids, parameters and parameter order of the events that the analytics classes leave in
 * the desktop host's log. A test clears the log, calls the senders and reads the result back
 * through SentEvents, which turns a JSON payload into an ordered list of pairs. The milestone
 * rules are tested directly on given totals and once more through totals kept in the saves. The
 * last test compares, hashes and prints failure reports without sending them.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/android/DesktopAnalyticsHost.hpp"
#include "game/Analytics/AnalyticsConstants.hpp"
#include "game/Analytics/GameHandledExceptionData.hpp"
#include "game/Analytics/PendraAnalytics.hpp"
#include "game/tests/SaveTestSupport.hpp"

namespace {

using game::GameHandledExceptionData;
using game::GameHandledExceptionReason;

// One sent event with its parameters in the order they were written.
struct Sent {
    std::string id;
    // A list of pairs and not a JSON object, because nlohmann::json sorts its keys and would lose
    // the order that the tests check.
    std::vector<std::pair<std::string, nlohmann::json>> params;
};

std::vector<Sent> SentEvents() {
    std::vector<Sent> sent;
    for (const auto& event : engine::android::DesktopAnalyticsHost::Events()) {
        Sent one{event.eventId, {}};
        // The parser throws on an empty string, so an event without a payload keeps an empty list.
        // A payload of {} gives the same result.
        if (!event.json.empty()) {
            const nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(event.json);
            // ordered_json keeps the written order while walking the keys. Each value is then
            // dumped and parsed again to become plain json, the type that the expected parameters
            // use.
            for (auto it = parsed.begin(); it != parsed.end(); ++it)
                one.params.emplace_back(it.key(), nlohmann::json::parse(it.value().dump()));
        }
        sent.push_back(std::move(one));
    }
    return sent;
}

std::vector<std::string> SentIds() {
    std::vector<std::string> ids;
    for (const auto& event : SentEvents()) ids.push_back(event.id);
    return ids;
}

class GameAnalyticsEvents : public ::testing::Test {
protected:
    // The host's log is static and outlives a test, so tests clear it before the calls they check.
    // Whatever Initialize or an earlier test logged then does not count.
    GameAnalyticsEvents() { analytics->Initialize(); }
    // Must stay above analytics, whose initializer reads saves.saves: members are built in the
    // order they are declared.
    gametest::SavesFixture saves;
    std::shared_ptr<game::PendraAnalytics> analytics = std::make_shared<game::PendraAnalytics>(saves.saves);
};

using Params = std::vector<std::pair<std::string, nlohmann::json>>;

TEST_F(GameAnalyticsEvents, EachEventCarriesItsParametersInOrder) {
    // The two halves of the key differ, so the cases show which one is reported: the events carry
    // 12 and medium, not 3 and easy.
    const game::LevelKey key(3, game::LevelDifficulty::Easy, 12, game::LevelDifficulty::Medium);
    const struct {
        std::function<void()> send;
        std::string id;
        Params params;
    } cases[] = {
        {[&] { analytics->SendStart("main_screen", key); },
         "g_game_start",
         {{"placement", "main_screen"}, {"level_id", 12}, {"difficulty", "medium"}}},
        {[&] { analytics->SendContinue("tutorial", key); },
         "g_game_continue",
         {{"placement", "tutorial"}, {"level_id", 12}, {"difficulty", "medium"}}},
        {[&] { analytics->Hint.SendNeeded(key); }, "g_hint_needed", {{"level_id", 12}, {"difficulty", "medium"}}},
        {[&] { analytics->Hint.SendAdd(key, "ad"); },
         "g_hint_add",
         {{"level_id", 12}, {"difficulty", "medium"}, {"reason", "ad"}}},
        {[&] { analytics->Hint.SendUse(key); }, "g_hint_use", {{"level_id", 12}, {"difficulty", "medium"}}},
        {[&] { analytics->SendScreenAction("are_you_sure_popup", "cancel"); },
         "g_screen_action",
         {{"screen", "are_you_sure_popup"}, {"action", "cancel"}}},
        {[&] {
             // An extra parameter with an empty value is left out, and the others follow screen
             // and placement.
             analytics->Screen.SendScreen("main_screen", "settings", {{"empty", ""}, {"kept", "x"}});
         },
         "g_screen",
         {{"screen", "main_screen"}, {"placement", "settings"}, {"kept", "x"}}},
        {[&] { analytics->Tutorial.SendDisplay(4); }, "g_tutorial_display", {{"screen", 4}}},
        {[&] { analytics->Tutorial.SendAction(2, "drop"); }, "g_tutorial_action", {{"screen", 2}, {"action", "drop"}}},
        {[&] { analytics->Tutorial.SendFinish(); }, "g_tutorial_finish", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        engine::android::DesktopAnalyticsHost::Clear();
        c.send();
        const auto sent = SentEvents();
        // Asserted because the next lines read sent[0]. It also catches a sender that logs two
        // events for one call.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].id, c.id);
        EXPECT_EQ(sent[0].params, c.params);
    }
}

TEST_F(GameAnalyticsEvents, AScreenIsReportedOnlyWhenItIsReportedNewAndNotTheFirst) {
    // (reported id, the window's own id): an empty reported id is a window of no reported kind.
    const std::vector<std::pair<std::string, std::string>> shown = {
        {"main_screen", "main_screen"},  // the first window of the run
        {"", "settings"},                // not reported, but the next placement
        {"main_screen", "main_screen"},  // back from the settings
        {"main_screen", "main_screen"},  // the same window again
        {"", "game_screen"},
        {"win_screen", "win_screen"},
    };
    engine::android::DesktopAnalyticsHost::Clear();
    // A new tracker, so main_screen at the head of the list is its first window and is not sent.
    // Settings is not reported but becomes the placement for the return to main_screen, which is
    // the first event. The repeated main_screen sends nothing, and win_screen then goes out with
    // game_screen as its placement.
    game::ScreenAnalytics screens;
    for (const auto& [reported, own] : shown) screens.OnScreenShown(reported, own);
    const auto sent = SentEvents();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].params, (Params{{"screen", "main_screen"}, {"placement", "settings"}}));
    EXPECT_EQ(sent[1].params, (Params{{"screen", "win_screen"}, {"placement", "game_screen"}}));
}

TEST(GameAnalyticsMilestones, MatchAndMoveCountsEarnTheirListedMilestones) {
    // A solved event belongs to one exact total, an every event to the multiples of its number.
    // 150 divides by 5, 10, 30, 50 and 75 but has no solved event, while 100 has both kinds. Zero
    // divides by all of them and still earns nothing.
    const struct {
        std::uint32_t total;
        std::vector<std::string> events;
    } matches[] = {
        {0, {}},
        {1, {"solved1"}},
        {4, {}},
        {5, {"solved5", "every5game"}},
        {30, {"solved30", "every5game", "every10game", "every30game"}},
        {100, {"solved100", "every5game", "every10game", "every50game", "every100game"}},
        {150, {"every5game", "every10game", "every30game", "every50game", "every75game"}},
        {151, {}},
    };
    for (const auto& c : matches) {
        SCOPED_TRACE(c.total);
        EXPECT_EQ(game::MarketingAnalytics::MatchMilestones(c.total), c.events);
    }
    // Moves have exact milestones without a repeating kind, so 100 earns one and 200 does not.
    const struct {
        std::uint32_t moves;
        std::optional<std::string> event;
    } moves[] = {{0, std::nullopt}, {1, "move1"},     {4, std::nullopt},
                 {75, "move75"},    {100, "move100"}, {200, std::nullopt}};
    for (const auto& c : moves) {
        SCOPED_TRACE(c.moves);
        EXPECT_EQ(game::MarketingAnalytics::MoveMilestone(c.moves), c.event);
    }
}

TEST_F(GameAnalyticsEvents, MilestonesReadTheSavedTotals) {
    // The totals are written straight into the saves, and the senders use them as they stand
    // without adding the current match or move. That is why 10 gives the events for 10 and 3 gives
    // move3.
    saves.saves->ProgressAnalytics().SetTotalMatches(10);
    saves.saves->ProgressAnalytics().SetUserMovesAmount(3);
    engine::android::DesktopAnalyticsHost::Clear();
    analytics->TryToSendMatchCompleted();
    analytics->TryToSendSubmittedMoves();
    EXPECT_EQ(SentIds(), (std::vector<std::string>{"solved10", "every5game", "every10game", "move3"}));
}

TEST_F(GameAnalyticsEvents, AnEmptyFailureReportSendsNothingAndAReasonAloneDoes) {
    engine::android::DesktopAnalyticsHost::Clear();
    game::PendraAnalytics::SendGameHandledException(GameHandledExceptionData::Empty());
    // A default-built report counts as empty too, just like the one from Empty().
    game::PendraAnalytics::SendGameHandledException(GameHandledExceptionData{});
    EXPECT_TRUE(SentEvents().empty());

    GameHandledExceptionData reasonOnly;
    reasonOnly.Reason = GameHandledExceptionReason::logic_error;
    EXPECT_FALSE(reasonOnly.IsEmpty());
    game::PendraAnalytics::SendGameHandledException(reasonOnly);
    game::PendraAnalytics::SendGameHandledException(
        GameHandledExceptionData("T", GameHandledExceptionReason::read_exception, "file", "broken"));
    const auto sent = SentEvents();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].id, "game_handled_exception");
    // The source is written even when it is empty, whereas an empty object or message is left out.
    // The second report has both and so carries all five parameters.
    EXPECT_EQ(sent[0].params, (Params{{"module", "game"}, {"source", ""}, {"reason", "logic_error"}}));
    EXPECT_EQ(sent[1].params, (Params{{"module", "game"},
                                      {"source", "T"},
                                      {"reason", "read_exception"},
                                      {"object", "file"},
                                      {"message", "broken"}}));
}

TEST(GameHandledExceptionValues, CompareHashAndPrintByAllFourMembers) {
    const GameHandledExceptionData a("src", GameHandledExceptionReason::no_file, "obj", "msg");
    // Each entry departs from a in one respect. The first differs in the case of a single letter,
    // so the comparison is case-sensitive.
    const GameHandledExceptionData differents[] = {
        {"Src", GameHandledExceptionReason::no_file, "obj", "msg"},
        {"src", GameHandledExceptionReason::no_data, "obj", "msg"},
        {"src", GameHandledExceptionReason::no_file, "obj2", "msg"},
        {"src", GameHandledExceptionReason::no_file, "msg"},
    };
    const GameHandledExceptionData same("src", GameHandledExceptionReason::no_file, "obj", "msg");
    EXPECT_EQ(a, same);
    // Equal reports must hash alike. The differing ones are not compared by hash, since two
    // unequal values may share one.
    EXPECT_EQ(std::hash<GameHandledExceptionData>{}(a), std::hash<GameHandledExceptionData>{}(same));
    for (const auto& other : differents) EXPECT_NE(a, other) << other.ToString();
    EXPECT_EQ(a.ToString(), "GameHandledException: \nSource: src\nReason: no_file\nObject: obj\nMessage: msg");
}

}  // namespace
