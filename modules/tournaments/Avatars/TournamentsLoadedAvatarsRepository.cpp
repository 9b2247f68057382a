/*
 * Counts the views using each loaded sprite through three maps that change together: id to sprite,
 * view to its current sprite, and sprite to its views. Adding a view to a new sprite first
 * detaches it from its old one, so a view uses one sprite at a time. Removing the last view clears
 * the entries and returns the sprite to the store.
 */
#include "modules/tournaments/Avatars/TournamentsLoadedAvatarsRepository.hpp"

#include <vector>

namespace tournaments {

bool TournamentsLoadedAvatarsRepository::TryGetLoadedAvatar(std::uint32_t avatarId, const AvatarSubscriber& caller,
                                                            SpritePtr& sprite) {
    // Cleared up front, so a false result leaves the caller with null. Id 0 is never stored and so
    // never found.
    sprite.reset();
    if (avatarId == 0 || !caller) return false;
    const auto found = idSprite_.find(avatarId);
    if (found == idSprite_.end()) return false;
    sprite = found->second;
    // Registers the caller as one more user; without this the sprite could be released while this
    // view still shows it.
    AddLoadedAvatar(avatarId, caller, sprite);
    return true;
}

void TournamentsLoadedAvatarsRepository::AddLoadedAvatar(std::uint32_t avatarId, const AvatarSubscriber& caller,
                                                         const SpritePtr& sprite) {
    if (avatarId == 0 || !caller || !sprite) return;
    // A view that showed another sprite lets go of it first, or that one would never go back.
    if (const auto held = callerSprite_.find(caller.get());
        held != callerSprite_.end() && held->second.second != sprite) {
        // A copy, because the removal erases the map entry that held refers to.
        const SpritePtr old = held->second.second;
        RemoveOldCaller(caller, old);
    }
    idSprite_[avatarId] = sprite;
    callerSprite_[caller.get()] = {caller, sprite};
    // The keys are raw pointers; the callerSprite_ entry written just above keeps both the token
    // and the sprite alive behind them.
    spriteCallers_[sprite.get()].insert(caller.get());
}

void TournamentsLoadedAvatarsRepository::RemoveLoadedAvatar(std::uint32_t avatarId, const AvatarSubscriber& caller,
                                                            const SpritePtr& sprite) {
    if (avatarId == 0 || !caller || !sprite) return;
    const auto users = spriteCallers_.find(sprite.get());
    // A sprite with no listed users is ignored, so removing it again after its last view left does
    // not release it twice.
    if (users == spriteCallers_.end()) return;
    users->second.erase(caller.get());
    if (const auto held = callerSprite_.find(caller.get());
        held != callerSprite_.end() && held->second.second == sprite)
        callerSprite_.erase(held);
    // With views A and B on one sprite, removing A stops here; removing B empties the set and goes
    // on to the release.
    if (!users->second.empty()) return;
    spriteCallers_.erase(users);
    // The id may have been given another sprite since, and that newer entry must stay.
    if (const auto id = idSprite_.find(avatarId); id != idSprite_.end() && id->second == sprite) idSprite_.erase(id);
    Release(sprite);
}

void TournamentsLoadedAvatarsRepository::RemoveOldCaller(const AvatarSubscriber& caller, const SpritePtr& oldSprite) {
    // No map leads from sprite to id, so the id is searched for. The loop must end after the
    // removal, which may erase the entry it stands on.
    for (const auto& [id, sprite] : idSprite_)
        if (sprite == oldSprite) {
            const std::uint32_t oldId = id;
            RemoveLoadedAvatar(oldId, caller, oldSprite);
            return;
        }
    // Not listed under an id any more: only the view's own entries go.
    if (auto users = spriteCallers_.find(oldSprite.get()); users != spriteCallers_.end()) {
        users->second.erase(caller.get());
        if (users->second.empty()) spriteCallers_.erase(users);
    }
    callerSprite_.erase(caller.get());
}

void TournamentsLoadedAvatarsRepository::UnloadAll() {
    callerSprite_.clear();
    spriteCallers_.clear();
    // The sprites are copied out and the maps emptied before the store is called, so no release
    // happens while a map is being walked.
    std::vector<SpritePtr> sprites;
    for (const auto& [id, sprite] : idSprite_) sprites.push_back(sprite);
    idSprite_.clear();
    for (const SpritePtr& sprite : sprites) Release(sprite);
}

std::size_t TournamentsLoadedAvatarsRepository::UsersOf(const SpritePtr& sprite) const {
    const auto users = spriteCallers_.find(sprite.get());
    return users == spriteCallers_.end() ? 0 : users->second.size();
}

void TournamentsLoadedAvatarsRepository::Release(const SpritePtr& sprite) {
    if (store_ && sprite) store_->ReleaseAvatar(sprite);
}

}  // namespace tournaments
