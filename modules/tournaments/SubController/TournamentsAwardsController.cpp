#include "modules/tournaments/SubController/TournamentsAwardsController.hpp"

#include <chrono>

#include "modules/awards/Manager/AwardsManager.hpp"
#include "modules/awards/Manager/AwardsManagerTypes.hpp"

namespace tournaments {

TournamentsAwardsController::TournamentsAwardsController(TournamentsController& controller,
                                                         const TournamentsInitializationData& data)
    : _controller(&controller), _awardsManager(std::dynamic_pointer_cast<awards::AwardsManager>(data.AwardsManager)) {}

TournamentsAwardsController::TournamentsAwardsController(std::shared_ptr<awards::AwardsManager> awardsManager)
    : _awardsManager(std::move(awardsManager)) {}

awards::ClaimAwardModel TournamentsAwardsController::GetClaimAwardModel(const AchievementInfo& achievement) {
    return awards::ClaimAwardModel(achievement.AwardResourceId, awards::AwardType::Event, true);
}

awards::AwardEvent TournamentsAwardsController::CreateAward(const AchievementInfo& achievement) {
    using namespace std::chrono;
    const auto day = floor<days>(achievement.ClaimedDate);
    const year_month_day date{day};
    const hh_mm_ss time{achievement.ClaimedDate - day};
    const std::int64_t stamp = static_cast<std::int64_t>(static_cast<int>(date.year())) * 10'000'000'000LL +
                               static_cast<std::int64_t>(static_cast<unsigned>(date.month())) * 100'000'000LL +
                               static_cast<std::int64_t>(static_cast<unsigned>(date.day())) * 1'000'000LL +
                               time.hours().count() * 10'000LL + time.minutes().count() * 100LL +
                               time.seconds().count();
    awards::AwardEvent award;
    award.award_type = awards::AwardType::Event;
    award.id = achievement.Id;
    award.received_timestamp = stamp;
    award.state = awards::AwardState::Accepted;
    award.award_id = achievement.AwardResourceId;
    award.IsPostcard = false;
    award.EventState = awards::AwardEventState::Collected;
    award.EventType = awards::AwardEventType::Tournaments;
    return award;
}

void TournamentsAwardsController::ApplyAchievements(const std::vector<AchievementInfo>& achievements) {
    for (const AchievementInfo& achievement : achievements) {
        if (achievement.AwardResourceId == 0 || achievement.Medal == TrophyType::None) continue;
        const awards::ClaimAwardModel model = GetClaimAwardModel(achievement);
        if (ClaimOverride) ClaimOverride(model);
        else if (_awardsManager) _awardsManager->ClaimAward(model);
        if (_rewardAppliedCallback) _rewardAppliedCallback(CreateAward(achievement));
    }
}

void TournamentsAwardsController::ApplyAchievedAvatars(const std::vector<TournamentsAchievementAvatarInfo>&) {}

}  // namespace tournaments
