#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Object.hpp"

namespace engine {
class Sprite;
}

namespace tournaments {

// The host's avatar store. The module keeps no avatar images or ownership of its own; a host
// without avatars passes none and every avatar road of the module stays inert.
class IPlayerAvatarController : public virtual base::Object {
public:
    using LoadCallback = std::function<void(bool success, std::shared_ptr<engine::Sprite> sprite)>;

    virtual bool AreAvatarsEnabled() const = 0;
    virtual bool AreSpecialAvatarsEnabled() const = 0;
    // The builder name of the avatar view the leaderboard rows make.
    virtual std::string AvatarViewTemplate() const = 0;
    virtual std::shared_ptr<engine::Sprite> DefaultAvatarSprite() const = 0;
    virtual void LoadAvatar(std::uint32_t avatarId, LoadCallback callback) = 0;
    // The avatar a leaderboard user shows; for the player, the player's own.
    virtual void LoadAvatar(const std::string& userName, bool isPlayer, std::uint32_t avatarId,
                            LoadCallback callback) = 0;
    virtual std::int32_t GetUserStage(const std::string& userName, bool isPlayer) const = 0;
    // The module no longer uses the sprite.
    virtual void ReleaseAvatar(const std::shared_ptr<engine::Sprite>& sprite) = 0;
    // Every special avatar id offered so far, to fetch ahead.
    virtual void CacheAvatars(const std::vector<std::uint32_t>& cachedAvatars) = 0;
    virtual void ClaimAvatar(std::uint32_t avatarId, const std::string& source) = 0;
    virtual void SetAvatar(std::uint32_t avatarId) = 0;
};

}  // namespace tournaments
