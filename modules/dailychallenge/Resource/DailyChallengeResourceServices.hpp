#pragma once

#include <memory>
#include <string>

#include "base/Event.hpp"
#include "modules/core/Time/DateTime.hpp"
#include "modules/dailychallenge/DataModels/DailyChallengeModels.hpp"

namespace dailychallenge {

class DailyChallengeDataController;

// The pack cache. This form keeps no packs yet: nothing is on disk.
class DailyChallengeCacheManager {
public:
    explicit DailyChallengeCacheManager(DailyChallengeDataController& dataController) : data_(&dataController) {}
    bool IsFileExists(const DailyChallengeBackendFileModel&) const { return false; }
    // Both the file's record and its pack on disk.
    bool HasFile(const DailyChallengeBackendFileModel& file) const { return IsFileExists(file); }

private:
    DailyChallengeDataController* data_;
};

// Reads resources out of the month packs. This form has no packs to read: every answer is none.
class DailyChallengeResourcesProvider {
public:
    base::Event<const DailyChallengeBackendFileModel&> FileInvalidated;

    DailyChallengeResourcesProvider(DailyChallengeDataController& dataController, DailyChallengeCacheManager& cache)
        : data_(&dataController), cache_(&cache) {}
    std::string GetResourceString(const core::DateTime&, const std::string&) const { return {}; }

private:
    DailyChallengeDataController* data_;
    DailyChallengeCacheManager* cache_;
};

// Decides when content is asked for and packs fetched. This form asks for nothing yet.
class DailyChallengeResourceManager {
public:
    base::Event<> OnContentUpdated;

    void Initialize(base::Event<>& dateChanged);
    void OnFileInvalidated(const DailyChallengeBackendFileModel&) {}
    void DownloadContent() {}
    void ForceUpdateContentForMonth(const core::DateTime&) {}
    int DateChecks() const noexcept { return dateChecks_; }

private:
    base::ScopedConnection dateConnection_;
    int dateChecks_ = 0;
};

// The cups of completed months. This form claims none yet.
class DailyChallengeAwardsManager {
public:
    void Initialize() {}
};

class DailyChallengeCupsProvider {};

// Sync of the record with the player's profile. This form syncs nothing.
class DailyChallengeSyncController {};

}  // namespace dailychallenge
