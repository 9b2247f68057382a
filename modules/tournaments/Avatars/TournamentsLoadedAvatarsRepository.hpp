#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>

#include "modules/tournaments/Avatars/IPlayerAvatarController.hpp"
#include "modules/tournaments/Avatars/ITournamentsAvatarSubscriber.hpp"

namespace tournaments {

// Loaded avatar sprites with the views that use them: a sprite goes back to the store when its
// last view lets it go.
class TournamentsLoadedAvatarsRepository {
public:
    using SpritePtr = std::shared_ptr<engine::Sprite>;

    explicit TournamentsLoadedAvatarsRepository(std::shared_ptr<IPlayerAvatarController> store)
        : store_(std::move(store)) {}

    // A loaded sprite of the id, now also used by `caller` (which lets go of what it used before).
    [[nodiscard]] bool TryGetLoadedAvatar(std::uint32_t avatarId, const AvatarSubscriber& caller, SpritePtr& sprite);
    void AddLoadedAvatar(std::uint32_t avatarId, const AvatarSubscriber& caller, const SpritePtr& sprite);
    void RemoveLoadedAvatar(std::uint32_t avatarId, const AvatarSubscriber& caller, const SpritePtr& sprite);
    // Hands every sprite back and forgets every view.
    void UnloadAll();

    std::size_t LoadedCount() const noexcept { return idSprite_.size(); }
    std::size_t UsersOf(const SpritePtr& sprite) const;

private:
    using Key = const ITournamentsAvatarSubscriber*;
    void RemoveOldCaller(const AvatarSubscriber& caller, const SpritePtr& oldSprite);
    void Release(const SpritePtr& sprite);

    std::shared_ptr<IPlayerAvatarController> store_;
    // The token is kept so a key is never reused while it is listed.
    std::map<Key, std::pair<AvatarSubscriber, SpritePtr>> callerSprite_;
    std::map<const engine::Sprite*, std::set<Key>> spriteCallers_;
    std::map<std::uint32_t, SpritePtr> idSprite_;
};

}  // namespace tournaments
