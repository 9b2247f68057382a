/*
 * Keeps the awards module in step with the player's monthly progress. Initialize connects to the
 * data controller and, if present, the resource manager. A finished migration or updated content
 * pushes the awards of all cached months that have a progress record, while a progress change
 * pushes just the month concerned. Both paths build a claim and a progress value, and hand over
 * the claim first.
 */
#include "modules/dailychallenge/Awards/DailyChallengeAwardsManager.hpp"

#include "modules/dailychallenge/DataControllers/DailyChallengeDataController.hpp"
#include "modules/dailychallenge/Resource/DailyChallengeResourceServices.hpp"
#include "modules/dailychallenge/Utilities/DateTimeExtensions.hpp"

namespace dailychallenge {

using DT = DateTimeExtensions;

// The controller and the resource manager are kept as plain pointers and must outlive this object.
// awards and resourceManager may be null.
DailyChallengeAwardsManager::DailyChallengeAwardsManager(std::shared_ptr<IDailyChallengeAwardsModule> awards,
                                                         DailyChallengeDataController& dataController,
                                                         DailyChallengeResourceManager* resourceManager)
    : awards_(std::move(awards)), data_(&dataController), resources_(resourceManager) {}

// Pushes nothing by itself; awards wait for the first signal. Call it once, as another call would
// connect the handlers again.
void DailyChallengeAwardsManager::Initialize() {
    auto addAll = [this] { AddAwardsToAwardModule(data_->CacheManagerData().CachedContent); };
    connections_.push_back(data_->MigrationCompleted.Connect(addAll));
    if (resources_) connections_.push_back(resources_->OnContentUpdated.Connect(addAll));
    connections_.push_back(
        data_->ProgressChanged.Connect([this](const DailyChallengeMonthDataModel& month, core::DateTime date) {
            OnMonthProgressChanged(month, date);
        }));
}

// A completed month counts as full whatever its done days say. For a 30-day month with 12 done
// days the result is 12 of 30, or 30 of 30 once completed.
awards::ChallengeAwardValueModel DailyChallengeAwardsManager::ValuesOf(const DailyChallengeMonthDataModel& month,
                                                                       std::uint32_t awardId) {
    const core::DateTime start = DT::FromUnixTimestamp(month.Key);
    const int days = DT::DaysInMonth(start.Year(), start.Month());
    const int current = month.IsCompletedMonth ? days : DailyChallengeDataController::DoneDays(month);
    return {awardId, current, days};
}

// An unfinished month also yields a claim, with its completed flag false.
std::optional<awards::ClaimAwardModel> DailyChallengeAwardsManager::GetClaimAwardModel(
    const DailyChallengeMonthDataModel* month, const DailyChallengeBackendContentModel& entry) {
    if (!month) return std::nullopt;
    return awards::ClaimAwardModel(entry.AwardId, awards::AwardType::Challenge, month->IsCompletedMonth);
}

void DailyChallengeAwardsManager::AddAwardsToAwardModule(const ContentTable& monthEntries) {
    if (!monthEntries || !awards_) return;
    const auto& months = data_->Data().Months;
    std::vector<awards::ClaimAwardModel> claims;
    std::vector<awards::ChallengeAwardValueModel> values;
    for (const auto& [key, entry] : *monthEntries) {
        // An AwardId of 0 marks a month without an award.
        if (entry.AwardId == 0 || !months) continue;
        auto it = months->find(entry.Date);
        if (it == months->end()) continue;
        auto claim = GetClaimAwardModel(&it->second, entry);
        if (!claim) continue;
        claims.push_back(*claim);
        // The month's length comes from the entry's month, the record's own key being the same.
        DailyChallengeMonthDataModel month = it->second;
        // Set on a copy, so the stored record stays untouched.
        month.Key = entry.Date;
        values.push_back(ValuesOf(month, entry.AwardId));
    }
    awards_->ClaimAwards(claims, true);
    awards_->SetChallengeAwardsValues(values);
}

void DailyChallengeAwardsManager::OnMonthProgressChanged(const DailyChallengeMonthDataModel& month,
                                                         const core::DateTime& date) {
    if (!awards_) return;
    const DailyChallengeBackendContentModel* entry = data_->GetContentByDate(date);
    if (!entry || entry->AwardId == 0) return;
    auto claim = GetClaimAwardModel(&month, *entry);
    if (!claim) return;
    awards_->ClaimAward(*claim);
    awards_->SetChallengeAwardValues(ValuesOf(month, entry->AwardId));
}

}  // namespace dailychallenge
