/*
 * Claims tournament medals through the awards manager, reports each claim as an award record, and
 * passes medal images to and from that manager. Initialize has to set the reward callback before
 * ApplyAchievements runs, or the records go nowhere. The manager and the tournaments controller
 * may each be absent, and the steps that need them are then skipped.
 */
#include "modules/tournaments/SubController/TournamentsAwardsController.hpp"

#include <chrono>

#include "modules/awards/Manager/AwardsManager.hpp"
#include "modules/awards/Manager/AwardsManagerTypes.hpp"
#include "modules/tournaments/SubController/TournamentsEventController.hpp"
#include "modules/tournaments/TournamentsController.hpp"

namespace tournaments {

// The cast yields null when the data holds no manager or one of another type; claims then reach
// only ClaimOverride, and no images are loaded.
TournamentsAwardsController::TournamentsAwardsController(TournamentsController& controller,
                                                         const TournamentsInitializationData& data)
    : _controller(&controller), _awardsManager(std::dynamic_pointer_cast<awards::AwardsManager>(data.AwardsManager)) {}

// Leaves the controller null, so TryLoadTrophyAssets does nothing on an object built this way.
TournamentsAwardsController::TournamentsAwardsController(std::shared_ptr<awards::AwardsManager> awardsManager)
    : _awardsManager(std::move(awardsManager)) {}

awards::ClaimAwardModel TournamentsAwardsController::GetClaimAwardModel(const AchievementInfo& achievement) {
    return awards::ClaimAwardModel(achievement.AwardResourceId, awards::AwardType::Event, true);
}

awards::AwardEvent TournamentsAwardsController::CreateAward(const AchievementInfo& achievement) {
    using namespace std::chrono;
    // Flooring, unlike truncation, keeps the time of day non-negative for dates before 1970 too.
    const auto day = floor<days>(achievement.ClaimedDate);
    const year_month_day date{day};
    const hh_mm_ss time{achievement.ClaimedDate - day};
    // Packs the date as decimal digits: 5 March 2024, 14:07:09 becomes 20240305140709. That needs
    // 64 bits, hence the widening before each multiplication.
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
        // Runs inside the loop, right after the claim call and without looking at any result, so
        // the callback must not change the list being walked.
        if (_rewardAppliedCallback) _rewardAppliedCallback(CreateAward(achievement));
    }
}

void TournamentsAwardsController::ApplyAchievedAvatars(const std::vector<TournamentsAchievementAvatarInfo>&) {}

void TournamentsAwardsController::LoadMedalSprite(std::uint32_t medalId, awards::AwardResourceType type,
                                                  std::function<void(const awards::SpritePtr&)> onLoaded) {
    // Without a manager onLoaded is dropped uncalled, so callers must not depend on it to go on.
    if (!_awardsManager) return;
    _awardsManager->ProvideSprite(medalId, type, std::move(onLoaded), {});
}

void TournamentsAwardsController::UnloadMedalSprite(const awards::SpritePtr& sprite) {
    if (_awardsManager && sprite) _awardsManager->ReleaseSprite(sprite);
}

void TournamentsAwardsController::TryLoadTrophyAssets(const TournamentsResponseTournamentData& tournament) {
    const TournamentsResponseTournamentInfoData* info = tournament.Info();
    if (!_awardsManager || !info || ItemsOf(info->Trophies).empty() || !_controller) return;
    const std::shared_ptr<TournamentEvent> current = _controller->CurrentTournament();
    // The test is on the controller's current tournament, not on the one passed in; with none, or
    // a silent one, nothing is cached.
    if (!current || current->Silent()) return;
    for (const TournamentsResponseTournamentTrophyData& trophy : ItemsOf(info->Trophies))
        if (trophy.AwardResourceId != 0)
            _awardsManager->CacheSprite(trophy.AwardResourceId, awards::AwardResourceType::Thumbnail);
}

}  // namespace tournaments
