#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.hpp"
#include "base/Task.hpp"
#include "modules/awards/Backend/AwardsBackendController.hpp"
#include "modules/awards/Data/AwardsDataManager.hpp"

namespace awards {

// The award catalog: loaded from the saved file, updated from the awards server by ETag, and
// looked up by award id. Main thread only.
class AwardsMetaManager {
public:
    using Entries = std::vector<AwardsCatalogResponseAwardModel>;

    AwardsMetaManager(std::shared_ptr<AwardsBackendController> backend, std::shared_ptr<AwardsDataManager> dataManager,
                      std::shared_ptr<core::IDataProvider> dataProvider);
    ~AwardsMetaManager();
    AwardsMetaManager(const AwardsMetaManager&) = delete;
    AwardsMetaManager& operator=(const AwardsMetaManager&) = delete;

    void Initialize();
    void UpdateAwardsCatalog();
    void ForceLastAttemptUpdateAwardsCatalog();

    const AwardsCatalogResponseAwardModel* ProvideResponseAwardModel(std::uint32_t id) const;
    const AwardsCatalogAwardMetaModel* ProvideMeta(std::uint32_t id) const;
    std::vector<std::string> ProvideCdns() const;

    // Fetch the catalog once when an id is missing; a lookup made while a request runs waits for
    // that request's result. A cancelled token silences both callbacks.
    void ProvideMeta(std::uint32_t id, std::function<void(Entries)> onSuccess,
                     std::function<void()> onInternetRequiredError, base::CancellationToken cancellationToken = {});
    void ProvideMetas(const std::vector<std::uint32_t>& ids, std::function<void(Entries)> onSuccess,
                      std::function<void()> onInternetRequiredError, base::CancellationToken cancellationToken = {});

    const std::map<std::uint32_t, AwardsCatalogResponseAwardModel>& CachedAwards() const { return cachedAwards_; }
    const std::optional<AwardsCatalogResponseModel>& AwardsCatalog() const { return awardsCatalog_; }
    bool IsUpdating() const { return isUpdating_; }
    const std::optional<std::string>& CatalogEtag() const { return _catalogEtag; }

    // Lasting subscribers; one-time handlers of the lookups are kept apart and run once.
    base::Event<bool> OnUpdated;

private:
    void ApplyCatalog(AwardsCatalogResponseModel catalog);
    void RaiseUpdated(bool success);

    std::shared_ptr<AwardsBackendController> _awardsBackendController;
    std::shared_ptr<AwardsDataManager> _dataManager;
    std::shared_ptr<core::IDataProvider> _dataProvider;
    std::map<std::uint32_t, AwardsCatalogResponseAwardModel> cachedAwards_;
    bool isUpdating_ = false;
    std::optional<AwardsCatalogResponseModel> awardsCatalog_;
    std::optional<std::string> _catalogEtag = std::string();
    std::vector<std::function<void(bool)>> oneTimeHandlers_;
    base::ScopedConnection needUpdateConnection_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace awards
