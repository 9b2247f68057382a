/*
 * Stands between the module's views and the host's avatar store. A load is first looked up among
 * the sprites already held by the repository and goes to the store only on a miss; the store's
 * answer is then registered for the asking view and passed to its callback. Unloading goes through
 * the same repository, which decides when a sprite returns to the store. Separately, the offered
 * avatars are read through one source function, which serves both the leaderboard lookups and the
 * list of special ids sent ahead for caching.
 */
#include "modules/tournaments/Avatars/TournamentsAvatarController.hpp"

#include <algorithm>

#include "engine/core/Resources.hpp"
#include "modules/tournaments/TournamentsController.hpp"

namespace tournaments {

TournamentsAvatarController::TournamentsAvatarController(TournamentsController& controller,
                                                         std::shared_ptr<IPlayerAvatarController> store)
    : _controller(&controller), _store(store), repository_(store) {
    // Asked anew on every call, so a change of tournament needs no update here.
    offered_ = [this]() -> const OfferedAvatars* {
        const auto current = _controller->CurrentTournament();
        return current ? &current->AvailableAvatars() : nullptr;
    };
}

// Leaves _controller null, so Initialize connects nothing and CacheSpecialAvatars runs only when
// called directly.
TournamentsAvatarController::TournamentsAvatarController(OfferedSource offered,
                                                         std::shared_ptr<IPlayerAvatarController> store)
    : offered_(std::move(offered)), _store(store), repository_(store) {}

void TournamentsAvatarController::Initialize() {
    if (_controller) updated_ = _controller->TournamentUpdated.Connect([this] { CacheSpecialAvatars(); });
}

// The host's switches are read on each call rather than remembered, so flipping one takes effect
// at the next call.
bool TournamentsAvatarController::HasAvatars() const {
    return _store && _store->AreAvatarsEnabled() && _store->AreSpecialAvatarsEnabled();
}

TournamentsAvatarController::SpritePtr TournamentsAvatarController::GetDefaultAvatarSprite() const {
    return HasAvatars() ? _store->DefaultAvatarSprite() : nullptr;
}

std::string TournamentsAvatarController::GetAvatarViewTemplate() const {
    return HasAvatars() ? _store->AvatarViewTemplate() : std::string();
}

std::int32_t TournamentsAvatarController::GetUserStage(const std::string& userName, bool isPlayer) const {
    return HasAvatars() ? _store->GetUserStage(userName, isPlayer) : 0;
}

// On a repository hit onSuccess runs before this method returns; otherwise it runs whenever the
// store answers. Callers must be ready for both.
void TournamentsAvatarController::LoadAvatar(std::uint32_t avatarId, std::function<void(SpritePtr)> onSuccess,
                                             const AvatarSubscriber& subscriber, std::function<void()> onFailure) {
    if (!HasAvatars()) {
        if (onFailure) onFailure();
        return;
    }
    SpritePtr loaded;
    if (repository_.TryGetLoadedAvatar(avatarId, subscriber, loaded)) {
        if (onSuccess) onSuccess(loaded);
        return;
    }
    // The store may answer after this controller is gone. The weak pointer expires with alive_, so
    // the callback tests it before touching any member through this.
    std::weak_ptr<bool> alive = alive_;
    _store->LoadAvatar(avatarId, [this, alive, avatarId, subscriber, onSuccess = std::move(onSuccess),
                                  onFailure = std::move(onFailure)](bool success, SpritePtr sprite) {
        if (alive.expired()) return;
        if (subscriber && subscriber->WasDestroyed()) {
            // Nobody shows it: the store gets it back rather than keeping it loaded for ever.
            if (success && sprite && _store) _store->ReleaseAvatar(sprite);
            return;
        }
        // Success without a sprite counts as a failure. The sprite is registered before onSuccess
        // runs, so a view that unloads it from inside the callback is already listed as its user.
        if (success && sprite) {
            repository_.AddLoadedAvatar(avatarId, subscriber, sprite);
            if (onSuccess) onSuccess(sprite);
        } else if (onFailure) {
            onFailure();
        }
    });
}

void TournamentsAvatarController::LoadAvatar(const std::string& userName, bool isPlayer, std::uint32_t avatarId,
                                             const AvatarSubscriber& subscriber,
                                             std::function<void(SpritePtr)> onSuccess) {
    if (!HasAvatars()) return;
    SpritePtr loaded;
    // The player's own avatar skips the repository in both directions: it is neither looked up,
    // registered nor handed back here, so the store is asked each time.
    if (!isPlayer && repository_.TryGetLoadedAvatar(avatarId, subscriber, loaded)) {
        if (onSuccess) onSuccess(loaded);
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    _store->LoadAvatar(userName, isPlayer, avatarId,
                       [this, alive, isPlayer, avatarId, subscriber, onSuccess = std::move(onSuccess)](
                           bool success, SpritePtr sprite) {
                           if (alive.expired() || !success || !sprite) return;
                           // A null subscriber is treated as a destroyed view, so its callback
                           // does not run; the other overload still calls onSuccess for one.
                           if (!subscriber || subscriber->WasDestroyed()) {
                               if (!isPlayer && _store) _store->ReleaseAvatar(sprite);
                               return;
                           }
                           if (!isPlayer) repository_.AddLoadedAvatar(avatarId, subscriber, sprite);
                           if (onSuccess) onSuccess(sprite);
                       });
}

void TournamentsAvatarController::UnloadAvatarSprite(std::uint32_t avatarId, const AvatarSubscriber& subscriber,
                                                     const SpritePtr& sprite) {
    if (!HasAvatars()) return;
    repository_.RemoveLoadedAvatar(avatarId, subscriber, sprite);
}

void TournamentsAvatarController::UnloadAllAvatars() {
    if (!HasAvatars()) return;
    // Sprites are given up first, so that the sweep for unused assets comes after the repository
    // has dropped its references.
    repository_.UnloadAll();
    (void)engine::Resources::UnloadUnusedAssets();
}

// Does not check HasAvatars, so it can answer even without a store; TryGetAvatarForLeaderboard
// adds that check. When a board offers several avatars, the first one is taken.
std::optional<TournamentsAvatarInfo> TournamentsAvatarController::GetAvatarInfoForLeaderboard(
    LeaderboardType type) const {
    const OfferedAvatars* offered = offered_ ? offered_() : nullptr;
    if (!offered || offered->empty()) return std::nullopt;
    const auto list = offered->find(type);
    if (list == offered->end() || list->second.empty()) return std::nullopt;
    return list->second.front();
}

bool TournamentsAvatarController::TryGetAvatarForLeaderboard(LeaderboardType type, TournamentsAvatarInfo& info) const {
    if (!HasAvatars()) return false;
    const auto found = GetAvatarInfoForLeaderboard(type);
    if (!found) return false;
    info = *found;
    return true;
}

bool TournamentsAvatarController::TryGetAvatarToReceiveForUser(LeaderboardType type, std::int32_t rank,
                                                               TournamentsAvatarInfo& info) const {
    // The lookup must come first because it fills info, which the rank test then reads. If the
    // rank does not qualify, the result is false but info still holds the offered avatar.
    return TryGetAvatarForLeaderboard(type, info) && info.IsAvailableFor(rank);
}

void TournamentsAvatarController::ClaimAvatar(std::uint32_t avatarId) {
    if (HasAvatars()) _store->ClaimAvatar(avatarId, ClaimSource);
}

void TournamentsAvatarController::SetAvatar(std::uint32_t avatarId) {
    if (HasAvatars()) _store->SetAvatar(avatarId);
}

void TournamentsAvatarController::CacheSpecialAvatars() {
    if (!HasAvatars()) return;
    const OfferedAvatars* offered = offered_ ? offered_() : nullptr;
    if (!offered || offered->empty()) return;
    bool added = false;
    // The search runs over the list as it grows, so an id offered on two boards is added once.
    // With 3 and 5 cached and 5 and 7 offered, the store receives 3, 5, 7; the same offer again
    // sends nothing.
    for (const auto& [type, list] : *offered)
        for (const TournamentsAvatarInfo& avatar : list)
            if (std::find(cachedAvatars_.begin(), cachedAvatars_.end(), avatar.Id) == cachedAvatars_.end()) {
                cachedAvatars_.push_back(avatar.Id);
                added = true;
            }
    if (added) _store->CacheAvatars(cachedAvatars_);
}

}  // namespace tournaments
