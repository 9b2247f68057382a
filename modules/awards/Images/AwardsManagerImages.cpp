// The award image caches of the manager.

#include <exception>
#include <utility>

#include "modules/awards/Images/AwardsManagerSpriteProvider.hpp"
#include "modules/awards/Manager/AwardsManager.hpp"
#include "modules/core/Extensions/EngineSpriteExt.hpp"
#include "modules/qvcs/QVCSContentProvider.hpp"
#include "modules/qvr/AssetArchive/QvrAssetArchive.hpp"

namespace awards {

// The path names the content to request and is also the key of both sprite maps, so requests for
// the same `Res` and kind share one load and one sprite.
std::string AwardsManager::GetContentRelativePath(const AwardsCatalogResponseAwardModel& entry,
                                                  std::string_view resourceType) {
    return entry.Res() + "/" + std::string(resourceType);
}

void AwardsManager::ProvideSprite(std::uint32_t awardId, AwardResourceType resourceType, SpriteCallback callback,
                                  std::function<void()> onFailed) {
    const auto part = ResourcePathPart(resourceType);
    const auto index = ResourceCrcIndex(resourceType);
    if (!part || !index) return;
    ProvideSprite(awardId, *part, *index, std::move(callback), std::move(onFailed), true);
}

// Tries a loaded sprite first, then joins a running load, and only then starts a new one. Each
// subscriber that gets the sprite holds one use of it, to be given back through ReleaseSprite. The
// first case counts that use here, the other two through Subscribers once the archive is
// delivered.
void AwardsManager::ProvideSprite(std::uint32_t awardId, std::string_view resourceType, std::size_t crcIndex,
                                  SpriteCallback callback, std::function<void()> onFailed, bool isForceSingleRequest) {
    const AwardsCatalogResponseAwardModel* entry =
        awardsMetaManager_ && !resourceType.empty() ? awardsMetaManager_->ProvideResponseAwardModel(awardId) : nullptr;
    if (entry == nullptr) {
        if (onFailed) onFailed();
        return;
    }
    const std::string path = GetContentRelativePath(*entry, resourceType);
    if (const auto loaded = _loadedSprites.find(path); loaded != _loadedSprites.end()) {
        // The map holds weak references. A sprite that ReleaseSprite has destroyed may still be
        // locked while someone holds its pointer, so it counts as loaded only if it also has a
        // usage entry. Otherwise the stale path entry is erased and the image is loaded again.
        const SpritePtr sprite = loaded->second.lock();
        const auto usage = sprite ? _loadedSpritesUsages.find(sprite.get()) : _loadedSpritesUsages.end();
        if (usage != _loadedSpritesUsages.end()) {
            // Counted before the callback: if the callback releases the sprite at once, the count
            // goes from 1 to 2 and back to 1, and the other user keeps the image.
            ++usage->second.Count;
            if (callback) callback(sprite);
            return;
        }
        _loadedSprites.erase(loaded);
    }
    if (const auto loading = _loadingSprites.find(path); loading != _loadingSprites.end()) {
        SpriteRequest& request = *loading->second;
        if (callback) request.OnSuccess.push_back(std::move(callback));
        if (onFailed) request.OnFailed.push_back(std::move(onFailed));
        // Joining a preload raises its count from 0 to 1, which makes OnArchiveDelivered build a
        // sprite instead of dropping the archive.
        ++request.Subscribers;
        if (isForceSingleRequest) qvcsContentProvider_->ForceUseLastAttemptRequestContent(path);
        return;
    }
    auto request = std::make_shared<SpriteRequest>();
    if (callback) request->OnSuccess.push_back(std::move(callback));
    if (onFailed) request->OnFailed.push_back(std::move(onFailed));
    request->Subscribers = 1;
    LoadSpriteFromAssetArchive(path, entry->GetCrc(crcIndex), std::move(request), isForceSingleRequest);
}

void AwardsManager::GetAwardSpriteAsync(const AbstractAwardModel& award, AwardResourceType resourceType,
                                        AwardSpriteCallback callback, bool) {
    const auto part = ResourcePathPart(resourceType);
    const auto index = ResourceCrcIndex(resourceType);
    if (!part || !index) return;
    GetAwardSpriteAsync(award, *part, *index, std::move(callback), true);
}

void AwardsManager::GetAwardSpriteAsync(const AbstractAwardModel& award, std::string_view resourceType,
                                        std::size_t crcIndex, AwardSpriteCallback callback, bool) {
    // The record may move while the image loads: the callbacks carry its identity only.
    const AwardKey key{award.Type(), award.AwardId()};
    std::weak_ptr<bool> alive = alive_;
    ProvideSprite(
        key.AwardId, resourceType, crcIndex,
        [key, callback](const SpritePtr& sprite) {
            if (callback) callback(key, sprite);
        },
        [this, alive, key, callback] {
            // The event needs a living manager, while the callback is answered with a null sprite
            // either way.
            if (auto a = alive.lock(); a && *a) AwardLoadFail.Raise(key.Type, key.AwardId);
            if (callback) callback(key, nullptr);
        },
        true);
}

void AwardsManager::CacheSprite(std::uint32_t awardId, AwardResourceType resourceType) {
    const auto part = ResourcePathPart(resourceType);
    const auto index = ResourceCrcIndex(resourceType);
    if (!part || !index) return;
    CacheSprite(awardId, *part, *index);
}

void AwardsManager::CacheSprite(std::uint32_t awardId, std::string_view resourceType, std::size_t crcIndex) {
    if (awardId == 0 || resourceType.empty() || !awardsMetaManager_) return;
    // The catalog counter is noted now, so a failure can later tell whether a newer catalog has
    // come since.
    SpriteRequest::PreloadOrigin preload{awardId, std::string(resourceType), crcIndex, catalogUpdates_};
    // An entry waiting for the next catalog is dropped, since this call takes its place;
    // RetryPreload puts it back if needed.
    _preloadsAfterCatalog.erase({awardId, preload.ResourceType});
    const auto* entry = awardsMetaManager_->ProvideResponseAwardModel(awardId);
    if (entry == nullptr) {
        // A start before any catalog came (offline, or its download failed) may learn the award
        // from the next one.
        RetryPreload(preload);
        return;
    }
    const std::string path = GetContentRelativePath(*entry, resourceType);
    if (const auto loading = _loadingSprites.find(path); loading != _loadingSprites.end()) {
        // The running load serves the preload too, and its failure is the preload's.
        if (!loading->second->Preload) loading->second->Preload = std::move(preload);
        return;
    }
    auto request = std::make_shared<SpriteRequest>();
    // Subscribers stays 0, so unless a real request joins, the content is fetched but no sprite is
    // built.
    request->Preload = std::move(preload);
    LoadSpriteFromAssetArchive(path, entry->GetCrc(crcIndex), std::move(request), false);
}

// Decides when a failed preload runs again. One started under catalog update 3 that fails after
// update 4 is repeated at once and now carries 4; if that fails as well, it waits in the map. So
// one catalog update brings no endless repeats.
void AwardsManager::RetryPreload(const SpriteRequest::PreloadOrigin& preload) {
    // A catalog that came while it loaded may name other CDNs: it is asked for again at once.
    if (preload.CatalogUpdate != catalogUpdates_) {
        CacheSprite(preload.AwardId, preload.ResourceType, preload.CrcIndex);
        return;
    }
    _preloadsAfterCatalog[{preload.AwardId, preload.ResourceType}] = preload.CrcIndex;
}

void AwardsManager::OnCatalogUpdateFinished(bool success) {
    if (success) {
        // Raised before the retries, so the new preloads carry the new number and a failure among
        // them waits for the next catalog.
        ++catalogUpdates_;
        // The map is emptied before the loop because CacheSprite may put back awards that the new
        // catalog does not list either.
        for (const auto& [key, crcIndex] : std::exchange(_preloadsAfterCatalog, {}))
            CacheSprite(key.first, key.second, crcIndex);
    }
    OnCatalogUpdated.Raise(success);
}

// Gives back one use and destroys the sprite with its texture at the last one. A null sprite, or
// one with no usage entry, is ignored. The weak entry in _loadedSprites stays until the next
// request for that path removes it.
void AwardsManager::ReleaseSprite(const SpritePtr& sprite) {
    if (!sprite) return;
    const auto usage = _loadedSpritesUsages.find(sprite.get());
    if (usage == _loadedSpritesUsages.end()) return;
    if (usage->second.Count > 0) --usage->second.Count;
    if (usage->second.Count != 0) return;
    // The reference is moved out before the erase, which would otherwise drop the manager's hold
    // on the sprite before it is destroyed.
    SpritePtr owned = std::move(usage->second.Sprite);
    _loadedSpritesUsages.erase(usage);
    core::EngineSpriteExt::DestroyWithTexture(owned);
}

int AwardsManager::SpriteUseCount(const SpritePtr& sprite) const {
    if (!sprite) return 0;
    const auto usage = _loadedSpritesUsages.find(sprite.get());
    return usage == _loadedSpritesUsages.end() ? 0 : usage->second.Count;
}

std::shared_ptr<IAwardSpriteProvider> AwardsManager::SpriteProvider() {
    return std::make_shared<AwardsManagerSpriteProvider>(*this, alive_);
}

// The request is compared as well as the path, because a newer load of the same path may have
// replaced it; a late answer to the old one must not end the new one.
bool AwardsManager::IsRegistered(const std::string& path, const std::shared_ptr<SpriteRequest>& request) const {
    const auto it = _loadingSprites.find(path);
    return it != _loadingSprites.end() && it->second == request;
}

void AwardsManager::FailRequest(const std::string& path, const std::shared_ptr<SpriteRequest>& request) {
    if (!IsRegistered(path, request)) return;
    // Erased before the callbacks run, so one that asks for the same image again starts a new load
    // instead of joining the failed one.
    _loadingSprites.erase(path);
    // A callback may destroy the manager, so the flag is looked at again before the preload is
    // retried.
    std::weak_ptr<bool> alive = alive_;
    for (const auto& failed : request->OnFailed)
        if (failed) failed();
    if (auto a = alive.lock(); a && *a && request->Preload) RetryPreload(*request->Preload);
}

void AwardsManager::LoadSpriteFromAssetArchive(const std::string& path, std::uint32_t crc,
                                               std::shared_ptr<SpriteRequest> request, bool isForceSingleRequest) {
    // Registered before the request goes out, because FailRequest and OnArchiveDelivered act only
    // on a registered request and an answer may come within the call.
    _loadingSprites[path] = request;
    if (!qvcsContentProvider_) {
        FailRequest(path, request);
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    std::optional<std::vector<std::int32_t>> retries;
    if (isForceSingleRequest) retries.emplace();
    // A path the catalog names badly fails inside the content service, before any traffic.
    qvcsContentProvider_->RequestContent(
        path, {},
        [this, alive, path, request](const qvcs::QVCSArchive& archive) {
            if (auto a = alive.lock(); !a || !*a) return;
            OnArchiveDelivered(path, request, archive);
        },
        [this, alive, path, request] {
            if (auto a = alive.lock(); !a || !*a) return;
            FailRequest(path, request);
        },
        crc, awardsMetaManager_->ProvideCdns(), {}, 0, true, true, 0, std::move(retries));
}

void AwardsManager::OnArchiveDelivered(const std::string& path, const std::shared_ptr<SpriteRequest>& request,
                                       const std::shared_ptr<qvr::QvrAssetArchive>& archive) {
    // The load was ended or replaced in the meantime, so the archive is only unloaded.
    if (!IsRegistered(path, request)) {
        if (archive) archive->Unload(false);
        return;
    }
    // A pure preload ends here: its content has been fetched and nobody waits for a sprite.
    if (request->Subscribers == 0 || request->OnSuccess.empty()) {
        if (archive) archive->Unload(false);
        _loadingSprites.erase(path);
        return;
    }
    try {
        SpritePtr sprite;
        if (archive) {
            const auto names = archive->GetAllAssetNames();
            if (names.size() != 1) {
                archive->Unload(true);
                // One image per archive; anything else is a broken upload, fetched again next time.
                qvcsContentProvider_->InvalidateContent(path);
                FailRequest(path, request);
                return;
            }
            sprite = archive->LoadSprite(names.front());
            archive->Unload(false);
        }
        if (!sprite) {
            qvcsContentProvider_->InvalidateContent(path);
            FailRequest(path, request);
            return;
        }
        sprite->SetName(path);
        _loadedSprites[path] = sprite;
        // Moved from loading to loaded before the callbacks, so a callback asking for the same
        // path gets this sprite.
        _loadingSprites.erase(path);
        auto& usage = _loadedSpritesUsages[sprite.get()];
        usage.Sprite = sprite;
        // All uses are counted before the first callback. With three subscribers the count starts
        // at 3, and an early release leaves 2 for the others instead of destroying the sprite.
        usage.Count += request->Subscribers;
        for (const auto& success : request->OnSuccess)
            if (success) success(sprite);
    } catch (const std::exception&) {
        qvcsContentProvider_->InvalidateContent(path);
        if (archive) archive->Unload(false);
        FailRequest(path, request);
    }
}

}  // namespace awards
