#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.hpp"
#include "modules/tournaments/Avatars/IPlayerAvatarController.hpp"
#include "modules/tournaments/Avatars/ITournamentsAvatarSubscriber.hpp"
#include "modules/tournaments/Avatars/TournamentsLoadedAvatarsRepository.hpp"
#include "modules/tournaments/TournamentEvent/TournamentEvent.hpp"

namespace tournaments {

class TournamentsController;

// The module's side of the host's avatar store, which may be absent: without a store that has
// avatars and special avatars on, getters answer nothing and every other call does nothing
// (an award page's load reports failure at once).
class TournamentsAvatarController {
public:
    using SpritePtr = std::shared_ptr<engine::Sprite>;
    using OfferedAvatars = std::map<LeaderboardType, std::vector<TournamentsAvatarInfo>>;
    // The current tournament's avatars on offer; null without a tournament.
    using OfferedSource = std::function<const OfferedAvatars*()>;

    static constexpr const char* ClaimSource = "Tournaments";

    TournamentsAvatarController(TournamentsController& controller, std::shared_ptr<IPlayerAvatarController> store);
    // Over a plain source of the offered avatars, without a module root.
    TournamentsAvatarController(OfferedSource offered, std::shared_ptr<IPlayerAvatarController> store);

    // Follows the tournament updates, caching the special avatars each one offers.
    void Initialize();
    bool HasAvatars() const;

    SpritePtr GetDefaultAvatarSprite() const;
    std::string GetAvatarViewTemplate() const;
    std::int32_t GetUserStage(const std::string& userName, bool isPlayer) const;

    // For award pages and popovers. A sprite arriving for a view destroyed meanwhile goes back.
    void LoadAvatar(std::uint32_t avatarId, std::function<void(SpritePtr)> onSuccess,
                    const AvatarSubscriber& subscriber, std::function<void()> onFailure);
    // For leaderboard rows; failures are silent and the player's own avatar is never kept.
    void LoadAvatar(const std::string& userName, bool isPlayer, std::uint32_t avatarId,
                    const AvatarSubscriber& subscriber, std::function<void(SpritePtr)> onSuccess);
    void UnloadAvatarSprite(std::uint32_t avatarId, const AvatarSubscriber& subscriber, const SpritePtr& sprite);
    void UnloadAllAvatars();

    [[nodiscard]] bool TryGetAvatarForLeaderboard(LeaderboardType type, TournamentsAvatarInfo& info) const;
    std::optional<TournamentsAvatarInfo> GetAvatarInfoForLeaderboard(LeaderboardType type) const;
    // Whether the 0-based rank on the board wins the avatar it offers.
    [[nodiscard]] bool TryGetAvatarToReceiveForUser(LeaderboardType type, std::int32_t rank,
                                                    TournamentsAvatarInfo& info) const;
    void ClaimAvatar(std::uint32_t avatarId);
    void SetAvatar(std::uint32_t avatarId);

    // Adds the ids the current tournament offers that are new and, when any was new, hands the
    // whole list to the store. The list only grows.
    void CacheSpecialAvatars();
    const std::vector<std::uint32_t>& CachedAvatars() const noexcept { return cachedAvatars_; }
    const TournamentsLoadedAvatarsRepository& Repository() const noexcept { return repository_; }

private:
    TournamentsController* _controller = nullptr;
    OfferedSource offered_;
    std::shared_ptr<IPlayerAvatarController> _store;
    std::vector<std::uint32_t> cachedAvatars_;
    TournamentsLoadedAvatarsRepository repository_;
    base::ScopedConnection updated_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tournaments
