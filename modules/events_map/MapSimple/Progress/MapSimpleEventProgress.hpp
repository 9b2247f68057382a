/*
 * Declares three per-event helpers: one that turns award values into ids and claims them, one that
 * keeps the onboarding steps in a single packed number, and one that tracks the player's position
 * in the balance. The progress controller reads its position straight from the event's stored data
 * and keeps only derived values as fields. Those fields are filled by FillCommonData and
 * FillUnwatchedParams, so the getters for them are meaningful only after these have run.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.hpp"
#include "modules/events_core/Core/Analytics/AnalyticsEventMeta.hpp"
#include "modules/events_core/Core/MasterConfig/MasterConfig.hpp"
#include "modules/events_core/EventsCoreTypes.hpp"
#include "modules/events_map/MapSimple/Balance/MapSimpleBalance.hpp"
#include "modules/events_map/MapSimple/Data/MapSimpleRecords.hpp"

namespace events_map {

class MapSimpleController;
class MapSimpleEvent;

// Maps balance award values to the configuration's award ids and claims them.
class MapSimpleEventAwardsController {
public:
    MapSimpleEventAwardsController(MapSimpleController& controller,
                                   std::optional<std::vector<events_core::MasterConfigEventAward>> awards);

    void Cache();
    void UseNewAwards(std::optional<std::vector<events_core::MasterConfigEventAward>> awards);
    // 0 when no configured award has the value.
    std::uint32_t GetAwardId(std::uint32_t value) const;
    // Relies on an earlier SelectValue; before that the current value is 0.
    std::uint32_t GetAwardId() const { return GetAwardId(currentValue_); }
    std::optional<std::uint32_t> SelectValue(std::optional<std::uint32_t> awardValue);
    bool TryClaimAward(std::uint32_t& id);
    bool TryClaimAward(std::uint32_t value, std::uint32_t& id);

private:
    MapSimpleController& controller_;
    // When empty, every lookup gives 0 and no award can be claimed.
    std::optional<std::vector<events_core::MasterConfigEventAward>> awards_;
    std::uint32_t currentValue_ = 0;
};

// The first-use steps of one event, packed into one stored value.
class MapSimpleEventOnboarding {
public:
    // Equals the highest value GeneralStep reaches and is sent along with each onboarding report.
    static constexpr std::uint16_t TotalSteps = 6;
    struct OnboardingComboStruct {
        std::uint8_t GeneralStep = 0;
        std::uint8_t WelcomeStep = 0;
        std::uint8_t TutorialStep = 0;
        // One byte per step, GeneralStep lowest. General 3 with tutorial 2 gives 3 + 2 * 65536 =
        // 131075, and From splits that back into 3, 0 and 2.
        std::uint32_t Value() const { return std::uint32_t{GeneralStep} + 256u * WelcomeStep + 65536u * TutorialStep; }
        // Reverses Value; the top byte of the stored number is dropped.
        static OnboardingComboStruct From(std::uint32_t value) {
            return {static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>((value >> 8) & 0xFF),
                    static_cast<std::uint8_t>((value >> 16) & 0xFF)};
        }
    };

    MapSimpleEventOnboarding(std::shared_ptr<events_core::AnalyticsEventMeta> meta, std::uint32_t value,
                             std::function<void(std::uint32_t)> setter);

    // Counts only as the very first step, so later clicks on the banner leave the onboarding where
    // it is.
    void BannerClick() { Advance({0}, 1); }
    void OpenEventScreen();
    void OpenTutorial() { Advance({2}, 3); }
    void ChangeTutorialSlide(std::uint32_t index);
    // Uses AdvanceBelow because a player may start a level without having opened the tutorial.
    void LevelStarted() { AdvanceBelow(4); }
    void LevelFinished() { AdvanceBelow(5); }
    const OnboardingComboStruct& Steps() const { return steps_; }

private:
    void Advance(std::initializer_list<std::uint8_t> from, std::uint8_t to);
    void AdvanceBelow(std::uint8_t to);
    void Changed(const std::string& step);

    std::shared_ptr<events_core::AnalyticsEventMeta> meta_;
    OnboardingComboStruct steps_;
    // Receives the packed steps on each change; may be empty, in which case the steps stay in
    // memory only.
    std::function<void(std::uint32_t)> setter_;
};

// The player's walk over the stages of one event's balance.
class MapSimpleEventProgressController {
public:
    MapSimpleEventProgressController(MapSimpleController& controller, MapSimpleEvent& ev);

    // Only swaps the pointer. Totals, medals and the saved position still reflect the old balance
    // until FillCommonData is called.
    void SetBalance(std::shared_ptr<const MapSimpleEventBalanceData> balance) { balance_ = std::move(balance); }
    // Null until a balance is set. The controller keeps ownership, so don't hold the pointer
    // across SetBalance.
    const MapSimpleEventBalanceData* Balance() const { return balance_.get(); }
    void FillCommonData();
    void LevelCompleted(std::uint32_t timeSec);
    void LevelFailed();
    void LevelProgressChanged(float progress);
    events_core::EventPlayRequest GetPlayRequest() const;
    void FillUnwatchedParams();
    void ClaimUnwatched();
    void ApplyWatchedStep();
    void Save();

    bool IsComplete() const { return Data().IsCompleted; }
    // Returns a copy, empty as long as no level counts have been stored.
    std::vector<std::uint32_t> LevelsByStages() const {
        return Data().LevelsByStages.value_or(std::vector<std::uint32_t>{});
    }
    std::uint32_t CurrentStageIndex() const { return Data().CurrentStageIndex; }
    std::uint32_t CurrentLevelIndexLocal() const { return Data().CurrentLevelLocalIndex; }
    std::uint32_t CurrentLevelIndexGlobal() const { return Data().CurrentLevelGlobalIndex; }
    float CurrentLevelProgress() const { return Data().CurrentLevelProgress; }
    bool ProgressHasUnwatchedStep() const { return Data().HasUnwatchedStep; }
    std::uint32_t CurrentLevelIndexGlobalBeforeSync() const { return beforeSync_; }
    std::uint32_t LevelsTotal() const { return levelsTotal_; }
    const std::vector<std::uint32_t>& MedalsByLevels() const { return medalsByLevels_; }

    bool IsUnwatchedStageChange() const { return isUnwatchedStageChange_; }
    bool IsUnwatchedReward() const { return isUnwatchedReward_; }
    bool IsUnwatchedAward() const { return isUnwatchedAward_; }
    const std::optional<std::vector<MapSimpleEventBalanceReward>>& UnwatchedRewards() const {
        return unwatchedRewards_;
    }
    std::optional<std::uint32_t> UnwatchedAward() const { return unwatchedAward_; }

    // Raised when the last level is finished or when FillCommonData finds the saved position past
    // the end of the balance. An event already marked complete does not raise it again.
    base::Event<> Complete;

private:
    // Const, yet returns a mutable reference to the stored record, so changes through it need a
    // Save to be written.
    MapSimpleEventProgressData& Data() const;
    void ResetUnwatched();
    std::uint32_t StageLevels(std::uint32_t stage) const;

    // Both references are not owned and have to outlive this controller.
    MapSimpleController& controller_;
    MapSimpleEvent& ev_;
    std::shared_ptr<const MapSimpleEventBalanceData> balance_;
    // Global level index taken at construction and again after each full sync; awards above it are
    // still open for FillCommonData.
    std::uint32_t beforeSync_ = 0;
    std::uint32_t levelsTotal_ = 0;
    std::vector<std::uint32_t> medalsByLevels_;
    bool isUnwatchedStageChange_ = false;
    bool isUnwatchedReward_ = false;
    bool isUnwatchedAward_ = false;
    // Holds a value only when at least one reward matches the level; never an empty list.
    std::optional<std::vector<MapSimpleEventBalanceReward>> unwatchedRewards_;
    // An award id, possibly 0 when the balance names a value that the configuration lacks.
    std::optional<std::uint32_t> unwatchedAward_;
};

}  // namespace events_map
