#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.hpp"
#include "modules/localdatastorage/LocalStorage.hpp"
#include "modules/tournaments/Data/LeaderboardData.hpp"
#include "modules/tournaments/Data/TournamentsRecords.hpp"
#include "modules/tournaments/TournamentEvent/PlayerEntryData.hpp"
#include "modules/tournaments/TournamentEvent/TournamentEventData.hpp"

namespace tournaments {

class TournamentEvent;
class TournamentsController;

// An avatar prize on offer; the avatar controller reads it.
struct TournamentsAvatarInfo {
    std::uint32_t Id = 0;
    LeaderboardType BoardType = LeaderboardType::None;
    std::int32_t MaxPlace = 0;
    std::int32_t MinScore = 0;
    TournamentsAvatarGiveType GiveType = TournamentsAvatarGiveType::None;

    // Whether the 0-based place wins it on its board; a minimum-score prize is never won by place.
    bool IsAvailableFor(std::int32_t place) const noexcept {
        switch (GiveType) {
            case TournamentsAvatarGiveType::PrizePlace: return place >= 0 && place < MaxPlace;
            case TournamentsAvatarGiveType::FirstPlace: return place == 0;
            default: return false;
        }
    }
};

// An avatar prize won.
struct TournamentsAchievementAvatarInfo {
    std::uint32_t Id = 0;
    LeaderboardType BoardType = LeaderboardType::None;
    std::int64_t ClaimedAt = 0;
    TournamentsAvatarGiveType GiveType = TournamentsAvatarGiveType::None;
};

// What the tournament model takes from the module root: its files, the server clock and the
// statistics and banner hooks. Only `Storage` is required.
struct TournamentEventHost {
    localdatastorage::LocalStorage* Storage = nullptr;
    // Server unix seconds now; the device clock when not set.
    std::function<std::int64_t()> ServerTime;
    TournamentsEventProgressDataWrapper::GetEventProgressData LegacyProgress;
    // The statistics' participant check after every update, and its finish check once.
    std::function<void(TournamentEvent&)> ProceedTournamentUpdated;
    std::function<void(TournamentEvent&)> ProceedTournamentFinished;
    // The first banner display, for the UI record.
    std::function<void()> OnFirstBannerShown;
};

// The one tournament the player is in, built from the saved or fresh answers.
class TournamentEvent {
public:
    TournamentEvent(const TournamentsResponseData& singleResponse, TournamentEventHost host);
    // Over the module root's storage, clock, statistics and UI record.
    TournamentEvent(const TournamentsResponseData& singleResponse, TournamentsController& controller);
    static TournamentEventHost HostOf(TournamentsController& controller);
    TournamentEvent(const TournamentEvent&) = delete;
    TournamentEvent& operator=(const TournamentEvent&) = delete;

    void UpdateWithResponse(const TournamentsResponseTournamentData* response, bool isUpdatedFromServer);
    void UpdateWithResponse_Finished(const TournamentsResponseTournamentData* response);
    // Recomputes the state from the server clock unless locked, then raises the update.
    void TryCalculateState();
    void AddPendingScore(std::int32_t score);
    bool LeaderboardProgressDiffers(int pos) const;
    void OnLeaderboardVisited(int index);
    void OnBannerShown();
    // Drops every subscriber and deletes the saved progress.
    void OnDestroyed();

    const std::string& Id() const noexcept { return Id_; }
    const std::string& Name() const noexcept { return Name_; }
    std::int64_t StartDate() const noexcept { return StartDate_; }
    std::int64_t FinishDate() const noexcept { return FinishDate_; }
    bool Silent() const noexcept { return Silent_; }
    bool ForceShowFinishPopUp() const noexcept { return ForceShowFinishPopUp_; }
    void SetForceShowFinishPopUp(bool value) noexcept { ForceShowFinishPopUp_ = value; }
    bool SkipTournamentUpdate() const noexcept { return SkipTournamentUpdate_; }
    void SetSkipTournamentUpdate(bool value) noexcept { SkipTournamentUpdate_ = value; }
    std::int32_t Score() const noexcept { return Score_; }
    bool HasPoints() const noexcept { return HasPoints_; }
    bool IsFinished() const noexcept { return IsFinished_; }
    bool HasMaxScoreLeaderboard() const noexcept { return hasMaxScoreLeaderboard_; }
    bool HasTotalScoreLeaderboard() const noexcept { return hasTotalScoreLeaderboard_; }
    std::int32_t CalibrationGamesLeft() const noexcept { return CalibrationGamesLeft_; }
    TournamentState State() const noexcept { return State_; }
    const std::vector<LeaderboardData>& Leaderboards() const noexcept { return Leaderboards_; }
    const std::vector<AchievementInfo>& Achievements() const noexcept { return Achievements_; }
    const std::vector<TournamentsAchievementAvatarInfo>& AchievedAvatars() const noexcept { return AchievedAvatars_; }
    const std::map<LeaderboardType, std::vector<TrophyInfo>>& AvailableTrophies() const noexcept {
        return AvailableTrophies_;
    }
    const std::map<LeaderboardType, std::vector<TournamentsAvatarInfo>>& AvailableAvatars() const noexcept {
        return AvailableAvatars_;
    }
    bool WaitingForUpdate() const noexcept { return WaitingForUpdate_; }
    TournamentEventData& Data() noexcept { return *Data_; }
    const TournamentEventData& Data() const noexcept { return *Data_; }
    const std::optional<PlayerEntryData>& PlayerData() const noexcept { return playerData_; }

    bool IsCalibrated() const noexcept { return CalibrationGamesLeft_ == 0; }
    std::int32_t LocalTotalScore() const { return Score_ + Data_->Progress().PendingScore; }
    std::int32_t LocalMaxScore() const noexcept { return Score_; }
    bool HasAchievements() const noexcept { return !Achievements_.empty(); }
    bool HasAchievedAvatars() const noexcept { return !AchievedAvatars_.empty(); }
    bool NeedShowBannerBadge() const { return LeaderboardProgressDiffers(-1); }
    std::int32_t GetPlayerRank(int index) const { return playerData_ ? playerData_->GetPlayerRank(index) : -1; }
    std::int32_t GetPlayerScore(int index) const { return playerData_ ? playerData_->GetPlayerScore(index) : -1; }
    std::int32_t GetRankDelta(int index) const { return playerData_ ? playerData_->GetRankDelta(index) : -1; }

    // The leaderboards screen and the widget set it the first time a board is shown.
    void SetVisitedLeaderboards(bool value);
    // The event controller holds time-driven changes while the bundle loads.
    bool IsStateLocked() const noexcept { return isStateLocked_; }
    void SetStateLocked(bool value) noexcept { isStateLocked_ = value; }

    base::Event<> OnTournamentUpdated;

private:
    std::int64_t Now() const;
    void RetrieveInfo(const TournamentsResponseTournamentData& response);
    void RetrieveLeaderBoards(const TournamentsResponseTournamentData& response);
    void RetrieveAchievements(const TournamentsResponseTournamentData& response);
    void UpdateState();
    void SendCalibrationAnalytics(const TournamentsResponseTournamentData& response);
    void FinishTournament();

    TournamentEventHost host_;
    std::string Id_;
    std::string Name_;
    std::int64_t StartDate_ = 0;
    std::int64_t FinishDate_ = 0;
    bool Silent_ = false;
    bool ForceShowFinishPopUp_ = false;
    bool SkipTournamentUpdate_ = false;
    std::int32_t Score_ = 0;
    bool HasPoints_ = false;
    bool IsFinished_ = false;
    bool hasMaxScoreLeaderboard_ = false;
    bool hasTotalScoreLeaderboard_ = false;
    std::int32_t CalibrationGamesLeft_ = 0;
    TournamentState State_ = TournamentState::Pending;
    std::vector<LeaderboardData> Leaderboards_;
    std::vector<AchievementInfo> Achievements_;
    std::vector<TournamentsAchievementAvatarInfo> AchievedAvatars_;
    std::map<LeaderboardType, std::vector<TrophyInfo>> AvailableTrophies_;
    std::map<LeaderboardType, std::vector<TournamentsAvatarInfo>> AvailableAvatars_;
    bool WaitingForUpdate_ = false;
    std::unique_ptr<TournamentEventData> Data_;
    std::optional<PlayerEntryData> playerData_;
    bool isStateLocked_ = false;
};

}  // namespace tournaments
