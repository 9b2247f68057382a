/*
 * Drives a TournamentEvent through its life: built from a server answer, updated by later answers,
 * finished, saved and destroyed. The fixture supplies the host callbacks and a server clock that a
 * test moves by setting now; the event notices the move only when it is next called. Results are
 * read from the event's state, its boards, its saved progress and the analytics events sent. Flush
 * followed by OpenStorage stands for an application restart, so progress that must survive has to
 * be flushed first.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "modules/tournaments/TournamentEvent/TournamentEvent.hpp"
#include "modules/tournaments/tests/TournamentModelKit.hpp"

namespace tournaments {
namespace {

using testing::OpenTournament;
using testing::ResponseWith;
using testing::Row;

constexpr std::int64_t kEventStart = 1'780'000'000;
// Seven days of 86'400 s, so the event lasts 604'800 s.
constexpr std::int64_t kEventFinish = kEventStart + 7 * 86'400;

class TournamentEventTest : public testing::TournamentModelStorage {
protected:
    // The callbacks capture the fixture, so no event may outlive it. The storage pointer is taken
    // at each call, so an event works with the storage that was open when it was made; after
    // OpenStorage a new event is needed.
    TournamentEventHost Host() {
        TournamentEventHost host;
        host.Storage = storage.get();
        host.ServerTime = [this] { return now; };
        host.ProceedTournamentUpdated = [this](TournamentEvent&) { ++participantChecks; };
        host.ProceedTournamentFinished = [this](TournamentEvent&) { ++finishChecks; };
        host.OnFirstBannerShown = [this] { ++firstBanners; };
        return host;
    }
    // The storage's manual workers run queued writes first, as real workers would have by then.
    std::unique_ptr<TournamentEvent> Make(const TournamentsResponseTournamentData& t) {
        Flush();
        return std::make_unique<TournamentEvent>(ResponseWith(t), Host());
    }

    // By default the clock stands 100 s into the event, so a first update makes it Active unless a
    // test moves the time.
    std::int64_t now = kEventStart + 100;
    int participantChecks = 0;
    int finishChecks = 0;
    int firstBanners = 0;
};

// Both edges are checked: the start second itself is still Pending and the finish second is
// already Finished, so Active covers start + 1 to finish - 1.
TEST_F(TournamentEventTest, StateFollowsTheServerClockAtItsEdges) {
    struct Case {
        std::int64_t at;
        TournamentState state;
    };
    const Case cases[] = {
        {kEventStart - 1, TournamentState::Pending}, {kEventStart, TournamentState::Pending},
        {kEventStart + 1, TournamentState::Active},  {kEventFinish - 1, TournamentState::Active},
        {kEventFinish, TournamentState::Finished},   {kEventFinish + 1000, TournamentState::Finished},
    };
    const auto t = OpenTournament("t1", kEventStart, kEventFinish);
    auto event = Make(t);
    EXPECT_EQ(event->State(), TournamentState::Pending) << "a new event waits for its first update";
    for (const Case& c : cases) {
        now = c.at;
        event->TryCalculateState();
        EXPECT_EQ(event->State(), c.state) << "at start + " << (c.at - kEventStart);
    }
    // Locked while the bundle loads: time changes nothing.
    now = kEventStart - 5;
    // The clock goes back from after the finish to before the start and the state follows it back
    // to Pending. The lock is set only then, so that a change is due while it holds.
    event->TryCalculateState();
    event->SetStateLocked(true);
    now = kEventStart + 5;
    int updates = 0;
    auto connection = event->OnTournamentUpdated.Connect([&] { ++updates; });
    event->TryCalculateState();
    EXPECT_EQ(event->State(), TournamentState::Pending);
    EXPECT_EQ(updates, 0);
    event->SetStateLocked(false);
    event->TryCalculateState();
    EXPECT_EQ(event->State(), TournamentState::Active);
    // Subscribers hear one update for the one change from Pending to Active; the locked call gave
    // none.
    EXPECT_EQ(updates, 1);
}

TEST_F(TournamentEventTest, NewTournamentIsReportedOncePerTournament) {
    struct Case {
        std::int64_t at;
        const char* state;  // nullptr: nothing sent
    };
    // The start second is reported as "active" here, although State() is still Pending at that
    // second: the report does not share the edge of the state check.
    const Case cases[] = {{kEventStart - 10, "wait"}, {kEventStart, "active"}, {kEventStart + 10, "active"}, {kEventFinish, nullptr}};
    int index = 0;
    for (const Case& c : cases) {
        engine::android::DesktopAnalyticsHost::Clear();
        now = c.at;
        // A fresh id for each case keeps the progress saved by the case before from counting as
        // already reported.
        const auto t = OpenTournament("n" + std::to_string(index++), kEventStart, kEventFinish);
        auto event = Make(t);
        const auto sent = Sent("tournaments_new");
        if (!c.state) {
            EXPECT_TRUE(sent.empty()) << "an ended tournament is not new";
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]["state"], c.state);
        EXPECT_EQ(sent[0]["id"], "weekly-" + TextOf(t.Uuid));
        EXPECT_EQ(sent[0]["module_ver"], "2.4.2");
        // The same tournament at the next start sends nothing.
        event.reset();
        Flush();
        OpenStorage();
        auto again = Make(t);
        // The count is still the one from the first start, because the analytics were not cleared
        // in between.
        EXPECT_EQ(Sent("tournaments_new").size(), 1u);
    }
}

// Games left run 3, 1, 0, 0 over four answers. The report goes out on the step to zero, and the
// repeated zero sends nothing.
TEST_F(TournamentEventTest, CalibrationFinishGoesOutOnceWithNumbers) {
    auto t = OpenTournament("c1", kEventStart, kEventFinish, 3);
    t.ScoreGroup = 4;
    t.TimeZone = -7;
    auto event = Make(t);
    event->UpdateWithResponse(&t, true);
    EXPECT_EQ(event->Data().Progress().InitialGamesToCalibrate, 3);
    EXPECT_TRUE(Sent("tournaments_calibration_finish").empty());
    t.GamesLeft = 1;
    event->UpdateWithResponse(&t, true);
    EXPECT_EQ(event->Data().Progress().InitialGamesToCalibrate, 3) << "the first count is kept";
    t.GamesLeft = 0;
    event->UpdateWithResponse(&t, true);
    event->UpdateWithResponse(&t, true);
    const auto sent = Sent("tournaments_calibration_finish");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0]["loc"].is_number());
    // loc carries the first count of games to calibrate, not the games left, which are zero by
    // now. It must be sent as a number, not as text.
    EXPECT_EQ(sent[0]["loc"], 3);
    EXPECT_EQ(sent[0]["skill_group"], 4);
    EXPECT_EQ(sent[0]["time_zone"], -7);
    EXPECT_EQ(sent[0]["id"], "weekly-c1");
    EXPECT_EQ(sent[0]["module_ver"], "2.4.2");
}

// The first answer finds the event Pending and turns it Active; only the second finds it Active
// with calibration games left and sets the flag. Two identical answers are therefore needed.
TEST_F(TournamentEventTest, NeedShowCalibrationUsesTheStateBeforeTheUpdate) {
    auto t = OpenTournament("nc", kEventStart, kEventFinish, 2);
    auto event = Make(t);
    event->UpdateWithResponse(&t, true);
    EXPECT_FALSE(event->Data().NeedShowCalibration()) << "the event was still pending";
    EXPECT_EQ(event->State(), TournamentState::Active);
    event->UpdateWithResponse(&t, true);
    EXPECT_TRUE(event->Data().NeedShowCalibration());
    // The stored value is the tournament's id rather than a yes or no, which ties the flag to this
    // tournament.
    EXPECT_EQ(event->Data().Progress().TryGetCustomValue("NeedShowCalibration"), "nc");
}

TEST_F(TournamentEventTest, PendingScoreGrowsOnlyWhileActiveAndCalibrated) {
    auto t = OpenTournament("p1", kEventStart, kEventFinish, 2);
    t.Scores.emplace({Row("rival", 50, 10), Row("me", 20, 10, true)});
    now = kEventStart - 100;
    auto event = Make(t);
    event->UpdateWithResponse(&t, true);
    ASSERT_EQ(event->State(), TournamentState::Pending);
    event->AddPendingScore(5);
    EXPECT_FALSE(event->WaitingForUpdate()) << "pending: nothing happens";
    EXPECT_EQ(event->Data().Progress().PendingScore, 0);

    now = kEventStart + 100;
    // Moving now does not change the stored state; this call does, and AddPendingScore depends on
    // it.
    event->TryCalculateState();
    event->AddPendingScore(5);
    EXPECT_TRUE(event->WaitingForUpdate()) << "calibrating still waits for the answer";
    EXPECT_EQ(event->Data().Progress().PendingScore, 0);

    t.GamesLeft = 0;
    // This answer ends calibration and also clears the wait, as its second argument marks it as
    // fresh.
    event->UpdateWithResponse(&t, true);
    EXPECT_FALSE(event->WaitingForUpdate());
    event->AddPendingScore(5);
    event->AddPendingScore(2);
    // Points from several games add up until an answer with rows arrives: 5 + 2 = 7.
    EXPECT_EQ(event->Data().Progress().PendingScore, 7);
    // The total is the server's 20 plus the pending 7. The best score is not a sum, so it stays at
    // 20.
    EXPECT_EQ(event->LocalTotalScore(), 27);
    EXPECT_EQ(event->LocalMaxScore(), 20);

    // An answer without rows keeps it; the next with rows resets it.
    auto noRows = t;
    noRows.Scores.reset();
    event->UpdateWithResponse(&noRows, false);
    EXPECT_TRUE(event->WaitingForUpdate()) << "a saved answer is older than the last game";
    EXPECT_EQ(event->Data().Progress().PendingScore, 7);
    // Fresh rows replace the local points, so keeping the 7 as well would count them twice.
    event->UpdateWithResponse(&t, true);
    EXPECT_EQ(event->Data().Progress().PendingScore, 0);

    now = kEventFinish;
    event->TryCalculateState();
    event->AddPendingScore(5);
    EXPECT_EQ(event->Data().Progress().PendingScore, 0) << "finished: nothing more counts";
}

// Equal totals are ordered by the second number of the row, lower first, which puts b (40) before
// a (50). On a full tie the player goes below the others, so c comes before me at zero.
TEST_F(TournamentEventTest, BoardsAreSortedAndThePlayerRowsFollowThem) {
    auto t = OpenTournament("b1", kEventStart, kEventFinish);
    // Totals 10@50, 10@40, 0, 0 (player last); bests make another order.
    t.Scores.emplace({Row("a", 10, 50, false, 3, 5), Row("b", 10, 40, false, 9, 5), Row("c", 0, 0, false, 0, 0),
                      Row("me", 0, 0, true, 7, 1)});
    auto event = Make(t);
    event->UpdateWithResponse(&t, true);
    ASSERT_EQ(event->Leaderboards().size(), 2u);
    const auto names = [](const LeaderboardData& board) {
        std::vector<std::string> out;
        for (const auto& row : board.data) out.push_back(row.Name());
        return out;
    };
    EXPECT_EQ(event->Leaderboards()[0].type, LeaderboardType::total_score);
    EXPECT_EQ(names(event->Leaderboards()[0]), (std::vector<std::string>{"b", "a", "c", "me"}));
    // By best score the order is 9, 7, 3, 0, so the same player is last on one board and second on
    // the other.
    EXPECT_EQ(names(event->Leaderboards()[1]), (std::vector<std::string>{"b", "me", "a", "c"}));
    // Positions count from zero, so the last of four rows has 3.
    EXPECT_EQ(event->Leaderboards()[0].data[3].Pos, 3);
    EXPECT_EQ(event->Score(), 0) << "the total board gives the score";
    EXPECT_FALSE(event->HasPoints());
    EXPECT_EQ(event->GetPlayerRank(0), 3);
    EXPECT_EQ(event->GetPlayerRank(1), 1);
    EXPECT_EQ(event->GetPlayerScore(1), 7);
    // After the first answer there is no earlier rank to compare with, so the delta is zero.
    EXPECT_EQ(event->GetRankDelta(0), 0);
    EXPECT_EQ(event->GetPlayerRank(2), -1) << "outside the boards";

    // The player climbs to the top of the total board: three places.
    (*t.Scores)[3].Ts = 99;
    event->UpdateWithResponse(&t, true);
    EXPECT_EQ(event->GetPlayerRank(0), 0);
    // The delta is old rank minus new rank, 3 - 0 = 3, so a climb is positive. The best scores did
    // not change, so board 1 stays at zero.
    EXPECT_EQ(event->GetRankDelta(0), 3);
    EXPECT_EQ(event->GetRankDelta(1), 0);
    EXPECT_EQ(event->Score(), 99);
    EXPECT_TRUE(event->HasPoints());
}

// With the total board switched off, the best score board takes index 0 and Score() reads it: 25,
// not the total of 300 in the same row.
TEST_F(TournamentEventTest, OneBestScoreBoardGivesTheScore) {
    auto t = OpenTournament("m1", kEventStart, kEventFinish, 0, false, true);
    t.Scores.emplace({Row("rival", 500, 1, false, 40, 1), Row("me", 300, 1, true, 25, 1)});
    auto event = Make(t);
    event->UpdateWithResponse(&t, true);
    ASSERT_EQ(event->Leaderboards().size(), 1u);
    EXPECT_EQ(event->Leaderboards()[0].type, LeaderboardType::max_score);
    EXPECT_EQ(event->Score(), 25);
    event->AddPendingScore(4);
    // Pending points are added to the score of the first board, even though that board holds best
    // scores: 25 + 4 = 29.
    EXPECT_EQ(event->LocalTotalScore(), 29);
    EXPECT_EQ(event->LocalMaxScore(), 25);
}

// The trophies are given out of order on purpose. The total board must come out by MaxPlace as 1,
// 3, 10, and a board name that is not known lands under None instead of being dropped.
TEST_F(TournamentEventTest, PrizesAreGroupedByBoardAndSortedByPlace) {
    auto t = OpenTournament("tr", kEventStart, kEventFinish);
    auto trophy = [](const char* board, const char* medal, std::int32_t maxPlace, std::uint32_t id) {
        TournamentsResponseTournamentTrophyData data;
        data.Type = board;
        data.Medal = medal;
        data.MaxPlace = maxPlace;
        data.AwardResourceId = id;
        return data;
    };
    t.Info()->Trophies.emplace({trophy("total_score", "bronze", 10, 3), trophy("max_score", "gold", 1, 4),
                                trophy("total_score", "gold", 1, 1), trophy("total_score", "silver", 3, 2),
                                trophy("weird", "gold", 1, 9)});
    auto event = Make(t);
    // Trophies are already there after construction; no update is needed first.
    const auto& total = event->AvailableTrophies().at(LeaderboardType::total_score);
    ASSERT_EQ(total.size(), 3u);
    EXPECT_EQ(total[0].MaxPlace, 1);
    EXPECT_EQ(total[1].MaxPlace, 3);
    EXPECT_EQ(total[2].Type, TrophyType::Bronze);
    EXPECT_EQ(event->AvailableTrophies().at(LeaderboardType::max_score).size(), 1u);
    EXPECT_EQ(event->AvailableTrophies().at(LeaderboardType::None).size(), 1u);
    // A later answer without trophies keeps them.
    auto later = t;
    later.Info()->Trophies.reset();
    event->UpdateWithResponse(&later, true);
    EXPECT_EQ(event->AvailableTrophies().at(LeaderboardType::total_score).size(), 3u);
}

// By total the player is second (50 against 90), by best score first (60 against 1), so the places
// show which board each field came from. They are sent as text counted from one, unlike
// GetPlayerRank.
TEST_F(TournamentEventTest, FinishReportNamesMedalsAndPlacesPerBoard) {
    struct Case {
        const char* name;
        bool total, best;
        std::int32_t gamesLeft;
        std::vector<std::pair<const char*, const char*>> medals;  // board, medal
        const char *awardSum, *placeSum, *awardBest, *placeBest;
    };
    // The sum fields belong to the first board, whichever it is: a lone best score board reports
    // place 1 as place_sum and leaves place_best empty. A board without a medal still reports its
    // place, and an uncalibrated player reports nothing even with a medal.
    const Case cases[] = {
        {"two boards, total medal only", true, true, 0, {{"total_score", "gold"}}, "gold", "2", "", "1"},
        {"two boards, both medals",
         true,
         true,
         0,
         {{"max_score", "silver"}, {"total_score", "copper"}},
         "copper",
         "2",
         "silver",
         "1"},
        {"one board", true, false, 0, {{"total_score", "bronze"}}, "bronze", "2", "", ""},
        {"one board, no medal", false, true, 0, {}, "", "1", "", ""},
        {"not calibrated", true, true, 2, {{"total_score", "gold"}}, "", "", "", ""},
    };
    int index = 0;
    for (const Case& c : cases) {
        engine::android::DesktopAnalyticsHost::Clear();
        auto t = OpenTournament("f" + std::to_string(index++), kEventStart, kEventFinish, c.gamesLeft, c.total, c.best);
        t.Scores.emplace({Row("rival", 90, 1, false, 1, 1), Row("me", 50, 1, true, 60, 1)});
        for (const auto& [board, medal] : c.medals) {
            TournamentsResponseTournamentAchievementData a;
            a.Type = board;
            a.Medal = medal;
            a.Award = 2000;
            // Created on first use, so the case without medals has no list at all rather than an
            // empty one.
            if (!t.Achievements) t.Achievements.emplace();
            t.Achievements->push_back(a);
        }
        // The counter runs on over all cases, so each case compares with its value from before.
        const int checksBefore = finishChecks;
        auto event = Make(t);
        // The clock is still inside the event, so it is this call and not the time that finishes
        // it. The second call must neither send the report nor notify the host again.
        event->UpdateWithResponse_Finished(&t);
        event->UpdateWithResponse_Finished(&t);
        EXPECT_EQ(event->State(), TournamentState::Finished);
        EXPECT_TRUE(event->IsFinished());
        EXPECT_EQ(finishChecks, checksBefore + 1) << c.name;
        const auto sent = Sent("tournaments_finish");
        ASSERT_EQ(sent.size(), 1u) << c.name;
        EXPECT_EQ(sent[0]["award_sum"], c.awardSum) << c.name;
        EXPECT_EQ(sent[0]["place_sum"], c.placeSum) << c.name;
        EXPECT_EQ(sent[0]["award_best"], c.awardBest) << c.name;
        EXPECT_EQ(sent[0]["place_best"], c.placeBest) << c.name;
        // The two-medal case lists max_score first, which shows that the event sorts them.
        if (c.medals.size() == 2) {
            EXPECT_EQ(event->Achievements()[0].Type, LeaderboardType::total_score) << "total board first";
        }
    }
}

// The badge compares the current rank with the rank last seen on each board. A board that was
// never opened has -1 and never raises it.
TEST_F(TournamentEventTest, SeenProgressDrivesTheBadge) {
    auto t = OpenTournament("s1", kEventStart, kEventFinish);
    t.Scores.emplace({Row("a", 90, 1, false, 90, 1), Row("b", 80, 1, false, 80, 1), Row("c", 70, 1, false, 70, 1),
                      Row("me", 60, 1, true, 60, 1)});
    auto event = Make(t);
    event->UpdateWithResponse(&t, true);
    EXPECT_FALSE(event->NeedShowBannerBadge()) << "never visited";
    event->SetVisitedLeaderboards(true);
    event->SetVisitedLeaderboards(true);
    // One -1 is stored for each of the two boards, and the second call must not add more.
    EXPECT_EQ(ItemsOf(event->Data().Progress().SeenPlayerRanks), (std::vector<std::int32_t>{-1, -1}));
    EXPECT_FALSE(event->NeedShowBannerBadge()) << "nothing seen yet";
    event->OnLeaderboardVisited(0);
    EXPECT_EQ(ItemsOf(event->Data().Progress().SeenPlayerRanks), (std::vector<std::int32_t>{3, -1}));
    EXPECT_FALSE(event->NeedShowBannerBadge());
    // The player climbs on both boards; only board 0 was seen.
    (*t.Scores)[3].Ts = 100;
    (*t.Scores)[3].Ms = 100;
    event->UpdateWithResponse(&t, true);
    // Rank 3 was seen on board 0 and the player is now at 0, so it differs. Board 1 changed in the
    // same way but has no seen rank to differ from.
    EXPECT_TRUE(event->LeaderboardProgressDiffers(0));
    EXPECT_FALSE(event->LeaderboardProgressDiffers(1));
    EXPECT_TRUE(event->NeedShowBannerBadge());
    // Visiting stores the new rank, which clears the badge again.
    event->OnLeaderboardVisited(0);
    EXPECT_FALSE(event->NeedShowBannerBadge());
}

// The first showing is remembered in the progress, so a second one neither sends the event nor
// calls the host.
TEST_F(TournamentEventTest, BannerFirstShownOnce) {
    auto event = Make(OpenTournament("bn", kEventStart, kEventFinish));
    event->OnBannerShown();
    event->OnBannerShown();
    EXPECT_EQ(Sent("tournaments_show_banner_first").size(), 1u);
    EXPECT_EQ(firstBanners, 1);
    EXPECT_TRUE(event->Data().IsBannerShown());
}

TEST_F(TournamentEventTest, ProgressBelongsToOneTournamentAndDiesWithIt) {
    {
        auto first = Make(OpenTournament("old", kEventStart, kEventFinish));
        first->Data().SetIsParticipant(true);
        first->Data().Progress().PendingScore = 12;
        // Writing to the Progress() fields directly saves nothing by itself; this call asks for
        // the save and Flush carries it out.
        first->Data().OnProgressChanged();
        Flush();
    }
    OpenStorage();
    {
        auto same = Make(OpenTournament("old", kEventStart, kEventFinish));
        EXPECT_TRUE(same->Data().IsParticipant());
        EXPECT_EQ(same->Data().Progress().PendingScore, 12);
    }
    OpenStorage();
    // The record on disk still belongs to "old"; the differing id is what makes the event discard
    // it.
    auto other = Make(OpenTournament("new", kEventStart, kEventFinish));
    EXPECT_FALSE(other->Data().IsParticipant()) << "another tournament starts afresh";
    EXPECT_EQ(other->Data().Progress().PendingScore, 0);
    EXPECT_EQ(TextOf(other->Data().Progress().TournamentId), "new");
    int updates = 0;
    auto connection = other->OnTournamentUpdated.Connect([&] { ++updates; });
    Flush();
    other->OnDestroyed();
    // The clock is past the start, so this call would normally move Pending to Active and announce
    // it.
    other->TryCalculateState();
    EXPECT_EQ(updates, 0) << "subscribers are dropped";
    // Runs the queued removal before the storage is reopened; otherwise the record could still be
    // on disk.
    Flush();
    OpenStorage();
    EXPECT_FALSE(TournamentsEventProgressDataWrapper::Create(*storage)->IsExistsOnDisk());
}

// Progress from the older format is taken over when the host offers some for this tournament's id.
TEST_F(TournamentEventTest, LegacyProgressSeedsANewRecord) {
    TournamentEventHost host = Host();
    host.LegacyProgress = [](const std::string& uuid) -> std::optional<TournamentsEventProgressData> {
        if (uuid != "legacy") return std::nullopt;
        TournamentsEventProgressData data;
        data.SeenPlayerRanks.emplace({4, 2});
        data.VisitedLeaderboards = true;
        return data;
    };
    // Make() is bypassed because the host has an extra callback, so its flush has to be done by
    // hand.
    Flush();
    TournamentEvent event(ResponseWith(OpenTournament("legacy", kEventStart, kEventFinish)), host);
    EXPECT_TRUE(event.Data().VisitedLeaderboards());
    // Missing seen scores are filled with one zero for each seen rank, which keeps both lists
    // equally long.
    EXPECT_EQ(ItemsOf(event.Data().Progress().SeenPlayerScores), (std::vector<std::int32_t>{0, 0}))
        << "older files kept only ranks";
}

}  // namespace
}  // namespace tournaments
