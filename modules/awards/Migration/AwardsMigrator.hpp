#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "base/Event.hpp"
#include "modules/awards/Backend/AwardsBackendController.hpp"
#include "modules/awards/Data/AwardsDataManager.hpp"

namespace awards {

enum class MigrationExceptionMessage { missing_awards = 0, unknown_award = 1 };

// A three-part data version; text that does not read as one is 0.0.
struct AwardsDataVersion {
    std::array<int, 3> Parts{};

    static AwardsDataVersion Parse(const std::optional<std::string>& text);
    std::string ToString() const;
    auto operator<=>(const AwardsDataVersion&) const = default;
};

// Brings older award data up to date: month ids for legacy cups, then legacy ids mapped to award
// ids by the awards server and the mapped awards copied into the live record.
class AwardsMigrator {
public:
    static constexpr AwardsDataVersion Version160{{1, 6, 0}};
    static constexpr AwardsDataVersion Version200{{2, 0, 0}};
    static constexpr AwardsDataVersion ActualVersion{{2, 2, 0}};

    AwardsMigrator(std::shared_ptr<AwardsDataManager> dataManager,
                   std::shared_ptr<AwardsBackendController> awardsBackendController);
    ~AwardsMigrator();
    AwardsMigrator(const AwardsMigrator&) = delete;
    AwardsMigrator& operator=(const AwardsMigrator&) = delete;

    static std::string GetChallengeId(int month, int year);

    // `settingsOptions` are the tabs of the settings asset. True when anything changed.
    bool ActualizeFor160(ActiveOptions settingsOptions);
    void ActualizeFor200();

    bool MigrationCompleted() const { return migrationCompleted_; }
    base::Event<bool> OnMigrationCompleted;

    AwardsDataVersion GetDataVersion();

private:
    void OnAnswer(const std::vector<std::string>& sent, std::vector<AwardsMigrationResponseAwardModel> entries);
    void ReportMissing(const std::vector<std::string>& sent, std::vector<AwardsMigrationResponseAwardModel>& entries);
    Award* FindLegacy(const std::string& id);

    std::shared_ptr<AwardsDataManager> _dataManager;
    std::shared_ptr<AwardsBackendController> _awardsBackendController;
    bool migrationCompleted_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace awards
