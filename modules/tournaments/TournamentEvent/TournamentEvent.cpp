/*
 * Keeps one tournament up to date: its dates, prizes, boards and state, and the player's progress
 * saved under its id. Answers enter through UpdateWithResponse while it runs and through
 * UpdateWithResponse_Finished at its end; both read the info first, because it says which boards
 * exist, and rebuild the boards before the listeners are told. Between answers the clock alone can
 * move the state through TryCalculateState. Flags in the saved progress keep the analytics events
 * from being sent twice, so a changed flag is followed by OnProgressChanged.
 */
#include "modules/tournaments/TournamentEvent/TournamentEvent.hpp"

#include <algorithm>
#include <string>

#include "base/Exceptions.hpp"
#include "modules/tournaments/Analytics/TournamentsAnalytics.hpp"
#include "modules/tournaments/ApiMigration/TournamentsLegacyProgressDataExtractor.hpp"
#include "modules/tournaments/Backend/TimeStampController.hpp"
#include "modules/tournaments/SubController/TournamentsUiController.hpp"
#include "modules/tournaments/TournamentsController.hpp"
#include "modules/tournaments/TournamentsStatsEventsController.hpp"

namespace tournaments {

namespace {

// Only 1 to 3 are converted, so an unknown number from the service cannot become an invalid enum
// value: 3 is kept, 4 becomes None.
TournamentsAvatarGiveType GiveTypeOf(std::int32_t value) {
    return value >= 1 && value <= 3 ? static_cast<TournamentsAvatarGiveType>(value) : TournamentsAvatarGiveType::None;
}

std::string MedalName(TrophyType medal) {
    switch (medal) {
        case TrophyType::Gold: return "gold";
        case TrophyType::Silver: return "silver";
        case TrophyType::Bronze: return "bronze";
        case TrophyType::Copper: return "copper";
        case TrophyType::None: break;
    }
    return "none";
}

}  // namespace

TournamentEvent::TournamentEvent(const TournamentsResponseData& singleResponse, TournamentEventHost host)
    : host_(std::move(host)) {
    // Storage is the one part of the host that must be present, as the progress data below is
    // built on it.
    if (!host_.Storage) throw base::ArgumentNullException("storage");
    if (const TournamentsResponseTournamentData* actual = singleResponse.GetActualTournamentResponse()) {
        Id_ = TextOf(actual->Uuid);
        RetrieveInfo(*actual);
    }
    // Built only after the id has been read from the answer, because it is handed that id.
    Data_ = std::make_unique<TournamentEventData>(*host_.Storage, Id_, host_.LegacyProgress);
    Data_->OnProgressChanged();

    TournamentsEventProgressData& progress = Data_->Progress();
    const std::int64_t now = Now();
    // Sent once per tournament and not after its end. With start 100 and finish 200, a first sight
    // at 50 reports "wait", at 150 "active", and at 200 nothing.
    if (now < FinishDate_ && !progress.NewTournamentEventSend) {
        TournamentsAnalytics::NewTournament(Name_, now < StartDate_ ? "wait" : "active");
        progress.NewTournamentEventSend = true;
        Data_->OnProgressChanged();
    }
}

// Reflects the controller as it is now: a part it does not have yet leaves its function unset. The
// stats and UI controllers are held weakly, so a tournament does not keep them alive and calls to
// them do nothing once they are gone.
TournamentEventHost TournamentEvent::HostOf(TournamentsController& controller) {
    TournamentEventHost host;
    host.Storage = controller.LocalStorage().get();
    if (const auto& clock = controller.TimeStampController())
        host.ServerTime = [clock] { return clock->ServerTimeStamp(); };
    if (controller.Data() && controller.Data()->LegacyProgressGetter) {
        GetLegacyProgress getter = controller.Data()->LegacyProgressGetter;
        host.LegacyProgress = [getter](const std::string& uuid) {
            return TournamentsLegacyProgressDataExtractor::Extract(getter, uuid);
        };
    }
    if (const auto& stats = controller.StatsEventsController()) {
        std::weak_ptr<TournamentsStatsEventsController> weak = stats;
        host.ProceedTournamentUpdated = [weak](TournamentEvent& event) {
            if (auto s = weak.lock()) s->ProceedTournamentUpdated(&event);
        };
        host.ProceedTournamentFinished = [weak](TournamentEvent& event) {
            if (auto s = weak.lock()) s->ProceedTournamentFinished(&event);
        };
    }
    if (const auto& ui = controller.UiController()) {
        std::weak_ptr<TournamentsUiController> weak = ui;
        host.OnFirstBannerShown = [weak] {
            if (auto u = weak.lock()) u->OnBannerShown();
        };
    }
    return host;
}

TournamentEvent::TournamentEvent(const TournamentsResponseData& singleResponse, TournamentsController& controller)
    : TournamentEvent(singleResponse, HostOf(controller)) {}

// Seconds, from the server's clock when the host has one and from the device's otherwise.
std::int64_t TournamentEvent::Now() const {
    return host_.ServerTime ? host_.ServerTime() : TimeStampController::DeviceUtcSeconds();
}

void TournamentEvent::RetrieveInfo(const TournamentsResponseTournamentData& response) {
    const TournamentsResponseTournamentInfoData* info = response.Info();
    // Without an info block the dates, name, flags and prizes all stay as they were.
    if (!info) return;
    StartDate_ = info->StartTime;
    FinishDate_ = info->EndTime;
    Silent_ = info->IsSilent;
    Name_ = TextOf(info->Name);
    hasMaxScoreLeaderboard_ = info->HasMaxScore;
    hasTotalScoreLeaderboard_ = info->HasTotalScore;

    // An empty list keeps the trophies already held, and a filled one replaces them all. Each
    // board's list ends ordered by MaxPlace: 10, 1, 3 becomes 1, 3, 10, and equal places keep the
    // service's order.
    if (!ItemsOf(info->Trophies).empty()) {
        AvailableTrophies_.clear();
        for (const auto& trophy : ItemsOf(info->Trophies))
            AvailableTrophies_[ParseLeaderboardType(TextOf(trophy.Type))].push_back(TrophyInfo::Create(trophy));
        for (auto& [type, list] : AvailableTrophies_)
            std::stable_sort(list.begin(), list.end(),
                             [](const TrophyInfo& a, const TrophyInfo& b) { return a.MaxPlace < b.MaxPlace; });
    }
    if (!ItemsOf(info->Avatars).empty()) {
        AvailableAvatars_.clear();
        for (const auto& avatar : ItemsOf(info->Avatars)) {
            const LeaderboardType board = ParseLeaderboardType(TextOf(avatar.BoardType));
            AvailableAvatars_[board].push_back(
                {avatar.Id, board, avatar.MaxPlace, avatar.MinScore, GiveTypeOf(avatar.GiveType)});
        }
    }
}

void TournamentEvent::UpdateWithResponse(const TournamentsResponseTournamentData* response, bool isUpdatedFromServer) {
    if (!response) return;
    // Data that did not come from the server leaves the tournament still waiting for a real
    // answer.
    WaitingForUpdate_ = !isUpdatedFromServer;
    RetrieveInfo(*response);
    CalibrationGamesLeft_ = response->GamesLeft;
    if (CalibrationGamesLeft_ > 0) {
        TournamentsEventProgressData& progress = Data_->Progress();
        // The first count seen is kept as the total: answers with 5, 3 and 1 games left in turn
        // leave 5 here.
        if (progress.InitialGamesToCalibrate == 0) {
            progress.InitialGamesToCalibrate = response->GamesLeft;
            Data_->OnProgressChanged();
        }
        // The state before this update: a tournament just created is still Pending here.
        Data_->SetNeedShowCalibration(State_ == TournamentState::Active);
    }
    // Needs the games left and the initial count set above. State and boards are settled before
    // the event is raised, so listeners see the new ones.
    SendCalibrationAnalytics(*response);
    RetrieveLeaderBoards(*response);
    UpdateState();
    OnTournamentUpdated.Raise();
    if (host_.ProceedTournamentUpdated) host_.ProceedTournamentUpdated(*this);
}

// The state is set outright and not taken from the clock, so a final answer ends the tournament
// even before FinishDate_. Boards and achievements are read before FinishTournament, which reports
// places and medals from them.
void TournamentEvent::UpdateWithResponse_Finished(const TournamentsResponseTournamentData* response) {
    if (!response) return;
    WaitingForUpdate_ = false;
    IsFinished_ = true;
    RetrieveInfo(*response);
    CalibrationGamesLeft_ = response->GamesLeft;
    SendCalibrationAnalytics(*response);
    RetrieveLeaderBoards(*response);
    RetrieveAchievements(*response);
    State_ = TournamentState::Finished;
    FinishTournament();
    OnTournamentUpdated.Raise();
}

void TournamentEvent::RetrieveAchievements(const TournamentsResponseTournamentData& response) {
    // Empty lists leave the earlier achievements and avatars in place. The stable sort groups them
    // by board type and keeps the service's order within a type.
    if (!ItemsOf(response.Achievements).empty()) {
        Achievements_.clear();
        for (const auto& achievement : ItemsOf(response.Achievements))
            Achievements_.push_back(AchievementInfo::Create(achievement));
        std::stable_sort(Achievements_.begin(), Achievements_.end(),
                         [](const AchievementInfo& a, const AchievementInfo& b) { return a.Type < b.Type; });
    }
    if (!ItemsOf(response.AchievedAvatars).empty()) {
        AchievedAvatars_.clear();
        for (const auto& avatar : ItemsOf(response.AchievedAvatars))
            AchievedAvatars_.push_back({avatar.Id, ParseLeaderboardType(TextOf(avatar.BoardType)), avatar.ClaimedAt,
                                        GiveTypeOf(avatar.GiveType)});
        std::stable_sort(AchievedAvatars_.begin(), AchievedAvatars_.end(),
                         [](const auto& a, const auto& b) { return a.BoardType < b.BoardType; });
    }
}

void TournamentEvent::RetrieveLeaderBoards(const TournamentsResponseTournamentData& response) {
    const auto& rows = ItemsOf(response.Scores);
    // Without rows or without a known board, the old boards, the score and the pending score all
    // stay.
    if (rows.empty() || (!hasTotalScoreLeaderboard_ && !hasMaxScoreLeaderboard_)) return;
    Data_->Progress().PendingScore = 0;
    Data_->OnProgressChanged();

    std::vector<LeaderboardData> boards;
    // A board without a player row leaves Score_ and HasPoints_ unchanged.
    const auto takeScore = [this](const LeaderboardData& board) {
        for (const LeaderboardUserData& row : board.data) {
            if (!row.IsPlayer()) continue;
            Score_ = row.Score();
            HasPoints_ = Score_ > 0;
            return;
        }
    };
    // The total board goes first, so with both kinds index 0 is total_score and index 1 is
    // max_score. Player ranks and seen ranks use the same indexes. The max board supplies Score_
    // only when there is no total board.
    if (hasTotalScoreLeaderboard_) {
        boards.push_back(LeaderboardData::FromRows(LeaderboardType::total_score, rows));
        boards.back().Sort();
        takeScore(boards.back());
    }
    if (hasMaxScoreLeaderboard_) {
        boards.push_back(LeaderboardData::FromRows(LeaderboardType::max_score, rows));
        boards.back().Sort();
        if (!hasTotalScoreLeaderboard_) takeScore(boards.back());
    }
    Leaderboards_ = std::move(boards);
    // Built from the sorted boards in a local first, because it still reads the old `playerData_`
    // to count the places gained.
    PlayerEntryData rebuilt(Leaderboards_, playerData_ ? &*playerData_ : nullptr);
    playerData_ = std::move(rebuilt);
}

void TournamentEvent::UpdateState() {
    const std::int64_t now = Now();
    // Both ends lie outside Active: with start 100 and finish 200, 100 is Pending, 101 to 199
    // Active and 200 Finished.
    if (now >= FinishDate_) State_ = TournamentState::Finished;
    else if (now <= StartDate_) State_ = TournamentState::Pending;
    else State_ = TournamentState::Active;
}

void TournamentEvent::TryCalculateState() {
    if (isStateLocked_) return;
    UpdateState();
    // Raised even when the state did not change.
    OnTournamentUpdated.Raise();
}

void TournamentEvent::AddPendingScore(std::int32_t score) {
    if (State_ != TournamentState::Active) return;
    // Set before the calibration check, so a game played during calibration also waits for an
    // answer although its score is not added.
    WaitingForUpdate_ = true;
    if (!IsCalibrated()) return;
    Data_->Progress().PendingScore += score;
    Data_->OnProgressChanged();
}

void TournamentEvent::SetVisitedLeaderboards(bool value) {
    TournamentsEventProgressData& progress = Data_->Progress();
    if (progress.VisitedLeaderboards == value) return;
    progress.VisitedLeaderboards = value;
    // Gets the number of boards held now; LeaderboardProgressDiffers later compares the size of
    // the seen list with the boards.
    progress.CreateSeenData(static_cast<int>(Leaderboards_.size()));
    Data_->OnProgressChanged();
}

void TournamentEvent::OnLeaderboardVisited(int index) {
    if (!playerData_) return;
    // Rank and score are -1 when the player has no row on this board.
    Data_->Progress().ModifySeenData(index, playerData_->GetPlayerRank(index), playerData_->GetPlayerScore(index));
    Data_->OnProgressChanged();
}

bool TournamentEvent::LeaderboardProgressDiffers(int pos) const {
    const TournamentsEventProgressData& progress = Data_->Progress();
    const auto& seen = ItemsOf(progress.SeenPlayerRanks);
    if (!progress.VisitedLeaderboards || seen.empty() || !playerData_) return false;
    const int boards = static_cast<int>(Leaderboards_.size());
    // A changed number of boards counts as a difference, which also keeps the indexing below
    // within the list.
    if (static_cast<int>(seen.size()) != boards) return true;
    const auto differs = [&](int index) {
        const std::int32_t seenRank = seen[static_cast<std::size_t>(index)];
        // A seen rank of -1 gives nothing to compare with: seen -1 and now 5 is no difference,
        // while seen 5 and now -1 is one.
        return seenRank >= 0 && seenRank != playerData_->GetPlayerRank(index);
    };
    // An index outside the boards, such as -1, asks about all of them.
    if (pos >= 0 && pos < boards) return differs(pos);
    for (int i = 0; i < boards; ++i)
        if (differs(i)) return true;
    return false;
}

void TournamentEvent::OnBannerShown() {
    // This flag belongs to the one tournament; the host's function leads to the UI controller,
    // which keeps its own flag in the UI record.
    if (Data_->IsBannerShown()) return;
    TournamentsAnalytics::ShowBannerFirst(Name_);
    Data_->SetIsBannerShown(true);
    if (host_.OnFirstBannerShown) host_.OnFirstBannerShown();
}

void TournamentEvent::SendCalibrationAnalytics(const TournamentsResponseTournamentData& response) {
    TournamentsEventProgressData& progress = Data_->Progress();
    // Relies on the caller having taken the games left from this same answer. Only exactly 0
    // counts as finished calibration.
    if (CalibrationGamesLeft_ != 0 || progress.CalibrationEventSend) return;
    TournamentsAnalytics::TournamentCalibrationFinish(Name_, progress.InitialGamesToCalibrate, response.ScoreGroup,
                                                      response.TimeZone);
    progress.CalibrationEventSend = true;
    Data_->OnProgressChanged();
}

void TournamentEvent::FinishTournament() {
    TournamentsEventProgressData& progress = Data_->Progress();
    // The flag is saved in the progress, so a repeated final answer neither notifies the host nor
    // sends the event again.
    if (progress.FinishEventSend) return;
    if (host_.ProceedTournamentFinished) host_.ProceedTournamentFinished(*this);

    std::string medalSum, placeSum, medalBest, placeBest;
    const std::size_t boards = Leaderboards_.size();
    // A single board fills the sum fields whatever its type; two boards are told apart by type.
    // Without calibration, or with no boards, the four texts stay empty.
    if (IsCalibrated() && boards == 1) {
        if (!Achievements_.empty()) medalSum = MedalName(Achievements_.front().Medal);
        // Ranks start at 0, so the first place is reported as "1" and a missing row, rank -1, as
        // "0".
        placeSum = std::to_string(GetPlayerRank(0) + 1);
    } else if (IsCalibrated() && boards == 2) {
        for (std::size_t i = 0; i < boards; ++i) {
            const std::string place = std::to_string(GetPlayerRank(static_cast<int>(i)) + 1);
            if (Leaderboards_[i].type == LeaderboardType::total_score) placeSum = place;
            else placeBest = place;
        }
        for (const AchievementInfo& achievement : Achievements_) {
            if (achievement.Type == LeaderboardType::total_score) medalSum = MedalName(achievement.Medal);
            else medalBest = MedalName(achievement.Medal);
        }
    }
    TournamentsAnalytics::TournamentFinish(Name_, medalSum, placeSum, medalBest, placeBest);
    progress.FinishEventSend = true;
    Data_->OnProgressChanged();
}

void TournamentEvent::OnDestroyed() {
    // Listeners are dropped before the progress is deleted, so none of them is called for a
    // tournament whose progress is gone.
    OnTournamentUpdated.Clear();
    Data_->DeleteProgress();
}

}  // namespace tournaments
