/*
 * Keeps the awards catalog and answers lookups by award id. The constructor restores the saved
 * catalog, Initialize requests a fresh one, and each readable answer is saved, indexed and
 * announced. Lookups that find everything are answered at once; the others wait in a one-time list
 * for the running or a newly started update. isUpdating_ allows one update at a time, and is
 * cleared before handlers run so that they can start another.
 */
#include "modules/awards/Catalog/AwardsMetaManager.hpp"

#include <algorithm>
#include <cctype>

#include "modules/awards/Constants.hpp"
#include "modules/awards/Serialization/AwardsSystemSerializer.hpp"

namespace awards {

namespace {

// HTTP header names ignore case, so "ETag" and "etag" must match. The casts are needed because
// tolower is undefined for negative char values.
bool SameHeaderName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

AwardsMetaManager::AwardsMetaManager(std::shared_ptr<AwardsBackendController> backend,
                                     std::shared_ptr<AwardsDataManager> dataManager,
                                     std::shared_ptr<core::IDataProvider> dataProvider)
    : _awardsBackendController(std::move(backend)),
      _dataManager(std::move(dataManager)),
      _dataProvider(std::move(dataProvider)) {
    // The tag is loaded only together with a catalog. Sending it without one could bring a 304 and
    // leave nothing to show.
    if (auto saved = _dataManager->GetSavedCatalogFile()) {
        ApplyCatalog(std::move(*saved));
        _catalogEtag = _dataProvider->GetValue<std::string>(Constants::SavedCatalogEtagKey, "");
    }
}

// Requests can outlast this object, and their callbacks test the flag before touching any member.
AwardsMetaManager::~AwardsMetaManager() { *alive_ = false; }

// Call it after OnUpdated has its listeners, since a refused request reports its failure before
// this returns.
void AwardsMetaManager::Initialize() {
    needUpdateConnection_ = _awardsBackendController->OnNeedUpdateCatalog.Connect([this] { UpdateAwardsCatalog(); });
    UpdateAwardsCatalog();
}

void AwardsMetaManager::RaiseUpdated(bool success) {
    // One-time handlers first leave the list, so one that starts a new lookup is not run twice.
    auto once = std::exchange(oneTimeHandlers_, {});
    // Lasting listeners hear the result first, then the lookups that were waiting for it.
    OnUpdated.Raise(success);
    for (auto& handler : once) handler(success);
}

void AwardsMetaManager::UpdateAwardsCatalog() {
    if (isUpdating_) {
        // Only the lasting listeners are told. The waiting lookups stay in their list, because the
        // running update will still answer them.
        OnUpdated.Raise(false);
        return;
    }
    // Set before the request, because a refused one runs its failure inside the call, and that has
    // to find the flag set and clear it.
    isUpdating_ = true;
    std::weak_ptr<bool> alive = alive_;
    auto success = [this, alive](const network::QNetworkRequestSucceedResult& result) {
        // The backend controller may live longer than this manager, so its own guard does not
        // cover this case. The result is already handed over here, so its handler must be disposed
        // of.
        if (auto a = alive.lock(); !a || !*a) {
            if (result.DownloadHandler) result.DownloadHandler->Dispose();
            return;
        }
        // The server confirmed the catalog we hold, so this counts as success and nothing is
        // replaced.
        if (result.ResponseCode == 304) {
            if (result.DownloadHandler) result.DownloadHandler->Dispose();
            isUpdating_ = false;
            RaiseUpdated(true);
            return;
        }
        std::vector<std::uint8_t> body;
        if (result.DownloadHandler && !result.DownloadHandler->IsDisposed()) body = result.DownloadHandler->TakeData();
        std::optional<AwardsCatalogResponseModel> catalog;
        // An unreadable answer leaves the previous catalog, its saved file and its tag untouched.
        if (body.empty() || !AwardsSystemSerializer::TryDeserialize(body, catalog)) {
            isUpdating_ = false;
            RaiseUpdated(false);
            return;
        }
        // The raw bytes are saved, and only after they have parsed, so a bad answer never replaces
        // the saved file.
        _dataManager->SetSavedCatalogFile(body);
        if (!result.ResponseHeaders.empty()) {
            const auto it = std::find_if(result.ResponseHeaders.begin(), result.ResponseHeaders.end(),
                                         [](const auto& h) { return SameHeaderName(h.first, Constants::EtagHeader); });
            if (it != result.ResponseHeaders.end()) {
                _catalogEtag = it->second;
                _dataProvider->SetValue(Constants::SavedCatalogEtagKey, it->second);
            } else {
                // The tag held so far described the replaced catalog; without one the next request
                // is unconditional.
                _catalogEtag.reset();
            }
        }
        // Applied before the update is announced, because waiting lookups read the new index from
        // their handlers.
        ApplyCatalog(std::move(*catalog));
        isUpdating_ = false;
        RaiseUpdated(true);
    };
    auto failure = [this, alive](const network::QNetworkRequestFailedResult&) {
        if (auto a = alive.lock(); !a || !*a) return;
        isUpdating_ = false;
        RaiseUpdated(false);
    };
    _awardsBackendController->GetAwardMetas(_catalogEtag, std::move(success), std::move(failure));
}

void AwardsMetaManager::ForceLastAttemptUpdateAwardsCatalog() {
    if (isUpdating_) _awardsBackendController->ForceLastAttemptGetAwardMetas();
}

void AwardsMetaManager::ApplyCatalog(AwardsCatalogResponseModel catalog) {
    awardsCatalog_ = std::move(catalog);
    // Pointers returned earlier by ProvideResponseAwardModel and the one-argument ProvideMeta end
    // here, so callers must not keep them across updates.
    cachedAwards_.clear();
    // If an id occurs twice, the first entry stays and later ones are ignored.
    for (const auto& entry : awardsCatalog_->Content()) cachedAwards_.try_emplace(entry.meta.award_id, entry);
}

const AwardsCatalogResponseAwardModel* AwardsMetaManager::ProvideResponseAwardModel(std::uint32_t id) const {
    // Id 0 never names an award, even if the catalog had such an entry.
    if (id == 0) return nullptr;
    const auto it = cachedAwards_.find(id);
    return it == cachedAwards_.end() ? nullptr : &it->second;
}

const AwardsCatalogAwardMetaModel* AwardsMetaManager::ProvideMeta(std::uint32_t id) const {
    const auto* entry = ProvideResponseAwardModel(id);
    return entry ? &entry->meta : nullptr;
}

// Empty both when there is no catalog and when the catalog has no list.
std::vector<std::string> AwardsMetaManager::ProvideCdns() const {
    if (!awardsCatalog_ || !awardsCatalog_->cdn) return {};
    return *awardsCatalog_->cdn;
}

void AwardsMetaManager::ProvideMeta(std::uint32_t id, std::function<void(Entries)> onSuccess,
                                    std::function<void()> onInternetRequiredError,
                                    base::CancellationToken cancellationToken) {
    ProvideMetas({id}, std::move(onSuccess), std::move(onInternetRequiredError), std::move(cancellationToken));
}

// Results follow the order of ids. For {5, 9} with only 5 known, 5 is copied and 9 waits for an
// update; if the new catalog lacks 9 too, onSuccess gets just the entry for 5. When all ids are
// known, onSuccess runs before this method returns.
void AwardsMetaManager::ProvideMetas(const std::vector<std::uint32_t>& ids, std::function<void(Entries)> onSuccess,
                                     std::function<void()> onInternetRequiredError,
                                     base::CancellationToken cancellationToken) {
    // Copies, not pointers, because an update may replace the index while the lookup waits.
    std::vector<std::optional<AwardsCatalogResponseAwardModel>> slots;
    slots.reserve(ids.size());
    bool missing = false;
    for (const auto id : ids) {
        const auto* entry = ProvideResponseAwardModel(id);
        if (entry) slots.emplace_back(*entry);
        else {
            slots.emplace_back();
            missing = true;
        }
    }
    if (!missing) {
        // A cancelled lookup calls neither callback.
        if (cancellationToken.IsCancellationRequested()) return;
        Entries entries;
        for (auto& slot : slots) entries.push_back(std::move(*slot));
        if (onSuccess) onSuccess(std::move(entries));
        return;
    }
    // Queued before an update is started below, since a refused request announces its failure
    // inside that call and would miss a handler added later.
    oneTimeHandlers_.push_back([this, ids, slots = std::move(slots), onSuccess, onInternetRequiredError,
                                cancellationToken](bool success) mutable {
        if (cancellationToken.IsCancellationRequested()) return;
        // Entries found at the start are not delivered on failure; the caller gets only the error.
        if (!success) {
            if (onInternetRequiredError) onInternetRequiredError();
            return;
        }
        Entries entries;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (!slots[i])
                if (const auto* entry = ProvideResponseAwardModel(ids[i])) slots[i] = *entry;
            if (slots[i]) entries.push_back(std::move(*slots[i]));
        }
        if (onSuccess) onSuccess(std::move(entries));
    });
    // A request already running answers this lookup too.
    if (!isUpdating_) UpdateAwardsCatalog();
}

}  // namespace awards
