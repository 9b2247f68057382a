#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "modules/awards/Data/AwardsDataModels.hpp"
#include "modules/awards/Images/AwardImageTypes.hpp"
#include "modules/tournaments/Data/LeaderboardData.hpp"
#include "modules/tournaments/Data/TournamentsRecords.hpp"
#include "modules/tournaments/TournamentsInitializationData.hpp"

namespace awards {
class AwardsManager;
class ClaimAwardModel;
}  // namespace awards

namespace tournaments {

class TournamentsController;
struct TournamentsAchievementAvatarInfo;

// Claims the medals a tournament gives.
class TournamentsAwardsController {
public:
    TournamentsAwardsController(TournamentsController& controller, const TournamentsInitializationData& data);
    // Over an awards manager alone (none: claims go only to `ClaimOverride`).
    explicit TournamentsAwardsController(std::shared_ptr<awards::AwardsManager> awardsManager);

    void Initialize(std::function<void(const awards::AwardEvent&)> rewardAppliedCallback) {
        _rewardAppliedCallback = std::move(rewardAppliedCallback);
    }
    // Each medal with a resource id and a kind is claimed, then handed to the reward relay.
    void ApplyAchievements(const std::vector<AchievementInfo>& achievements);
    // Avatars are the avatar controller's; it claims nothing yet.
    void ApplyAchievedAvatars(const std::vector<TournamentsAchievementAvatarInfo>& avatars);

    // A medal's image through the awards manager; nothing is called back when it fails.
    void LoadMedalSprite(std::uint32_t medalId, awards::AwardResourceType type,
                         std::function<void(const awards::SpritePtr&)> onLoaded);
    void UnloadMedalSprite(const awards::SpritePtr& sprite);
    // Warms the thumbnails of the answer's trophies while a visible tournament is current.
    void TryLoadTrophyAssets(const TournamentsResponseTournamentData& tournament);

    // The award record of a claimed medal: an accepted, collected tournament event award dated
    // yyyyMMddHHmmss by the local claim date.
    static awards::AwardEvent CreateAward(const AchievementInfo& achievement);
    static awards::ClaimAwardModel GetClaimAwardModel(const AchievementInfo& achievement);

    // Claims go here in place of the awards manager (tests).
    std::function<void(const awards::ClaimAwardModel&)> ClaimOverride;

private:
    TournamentsController* _controller = nullptr;
    std::shared_ptr<awards::AwardsManager> _awardsManager;
    std::function<void(const awards::AwardEvent&)> _rewardAppliedCallback;
};

}  // namespace tournaments
