/*
 * Declares the object that keeps an event's progress in step with its balance, and the small part
 * that passes new awards configuration to it. The context supplies the saved record, the save
 * call, the time and the services, so the controller reads the record through it and holds no
 * copy. The public unwatched fields describe the one pending step; they are filled when a step
 * opens or a balance is applied, and stay until ApplyWatchedStep. The awards part asks the event
 * for its progress on each call instead of holding it.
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
#include "modules/events_core/EventsCoreTypes.hpp"
#include "modules/events_postcard/Balance/PostcardBalance.hpp"
#include "modules/events_postcard/Data/PostcardRecords.hpp"
#include "modules/events_postcard/Event/PostcardEventParts.hpp"
#include "modules/events_postcard/Progress/PostcardEventAwardsController.hpp"

namespace events_core {
class SubControllerRewards;
}

namespace events_postcard {

class PostcardController;
class PostcardEvent;

// What the progress controller works on, so it stands without the event object.
struct PostcardProgressContext {
    // The event's saved record, read afresh at every access, and its asynchronous write.
    std::function<PostcardEventData&()> EventData;
    // May be empty; progress then lives in memory only.
    std::function<void()> Save;
    // May be empty; the stage report then uses segment 0, and claims are not reported.
    std::function<const PostcardEventMetaData&()> Meta;
    events_core::AnalyticsEventMeta AnalyticsMeta{std::nullopt, 0, std::nullopt, std::nullopt};
    // May be null; rewards are then listed in the report but not granted.
    std::shared_ptr<events_core::SubControllerRewards> Rewards;
    // Not owned, and may be null: award ids then come out as 0 and nothing is claimed.
    PostcardEventAwardsController* Awards = nullptr;
    PostcardEventAvatarsController* Avatars = nullptr;
    // May be empty; the claim report then carries a time of 0.
    std::function<std::uint32_t()> NowLocal;

    // The context of a live event: its stored record through the module's providers.
    static PostcardProgressContext Of(PostcardController& controller, PostcardEvent& ev,
                                      PostcardEventAwardsController* awards, PostcardEventAvatarsController* avatars);
};

// Applies the event's balance to its saved progress: level records, counters, finished stages,
// the unwatched step and what it earned, and play requests.
class PostcardEventProgressController final : public IPostcardEventProgress {
public:
    explicit PostcardEventProgressController(PostcardProgressContext context);
    // The progress of a live event, with the awards, avatars and onboarding it owns.
    static std::unique_ptr<PostcardEventProgressController> Create(PostcardController& controller, PostcardEvent& ev);
    ~PostcardEventProgressController() override;
    void Initialize() {}

    void ApplyBalance(const PostcardEventBalanceData& balance, bool forceUpdate);
    // Not forced, so a balance with an unchanged level total keeps the stored counters as they
    // are.
    void SetBalance(const PostcardEventBalanceData& balance) override { ApplyBalance(balance, false); }
    const std::optional<PostcardEventBalanceData>& Balance() const { return balance_; }

    int LevelsByStages(std::uint32_t stage) const;
    std::vector<PostcardLevelProgressData> GetStageLevelProgressDatas(std::uint32_t stage);
    // None for indexes outside the balance.
    std::optional<events_core::EventPlayRequest> GetPlayRequest(std::uint32_t globalIndex, std::uint32_t stageIndex,
                                                                std::uint32_t localIndex) override;

    // This call and the next two look the level up by its id in the open stage, not by the
    // request's level number. They do nothing before a balance is applied.
    void LevelProgressChanged(const events_core::EventPlayRequest& request, float progress);
    void LevelFailed(const events_core::EventPlayRequest& request);
    void LevelCompleted(events_core::EventPlayRequest request, std::uint32_t timeSec);
    // Meant for after the step has been shown. Its rewards were claimed when the step opened, so
    // this grants nothing.
    void ApplyWatchedStep() override;
    std::uint32_t OpenStageIndex() const override;
    std::vector<events_core::EventsReward> GetUnwatchedRewards() override;
    std::optional<std::uint32_t> GetUnwatchedAwardId() override { return UnwatchedAward; }
    std::optional<std::uint32_t> GetUnwatchedAvatarId() override { return UnwatchedAvatar; }
    void ClearLevelsProgress(bool onlyLevelsInProgress);
    std::optional<PostcardEventBalanceLevel> GetLevel(const std::string& levelId) const;
    std::string GetLevelAnalyticsLoc(const std::string& levelId);
    bool GetCurrentAvatarProgress(std::uint32_t& avatarId, float& avatarProgress) const;
    // Raises the event only; the saved completion flag is not touched.
    void CompleteCall() override { Complete.Raise(); }
    void SetSelectedLevel(std::optional<PostcardLevelProgressData> level) { selectedLevel_ = std::move(level); }
    const std::optional<PostcardLevelProgressData>& SelectedLevel() const { return selectedLevel_; }
    void Save();

    std::uint32_t CurrentStageIndex();
    std::uint32_t CurrentLevelIndexGlobal();
    void SetCurrentLevelIndexGlobal(std::uint32_t value);
    std::uint32_t CurrentStageCompletedCounter();
    bool ProgressHasUnwatchedStep();
    bool IsComplete() const override;
    PostcardEventData& EventData() { return context_.EventData(); }
    PostcardEventProgressData& ProgressData();
    bool IsPreview() const { return balance_ && balance_->Meta.IsPreview; }
    bool IsAvatars() const { return balance_ && balance_->Avatars && !balance_->Avatars->empty(); }

    // True when the pending step left the open stage with no completed levels, as happens when a
    // new stage opens.
    bool IsUnwatchedStageChange = false;
    bool IsUnwatchedReward = false;
    bool IsUnwatchedAward = false;
    bool IsUnwatchedAvatar = false;
    bool IsLastChance = false;
    // Absent, not empty, when the level earns no rewards.
    std::optional<std::vector<PostcardEventBalanceReward>> UnwatchedRewards;
    // Absent when the level has no award; 0 when its value is not in the configuration.
    std::optional<std::uint32_t> UnwatchedAward;
    std::optional<std::uint32_t> UnwatchedAvatar;
    // Award levels counted from 0, in the order of the balance.
    std::vector<std::uint32_t> MedalsByLevels;
    std::vector<std::uint32_t> AvatarsByLevels;
    // Levels of all stages together; worked out only while the event is unfinished.
    std::uint32_t LevelsTotal = 0;

    // Owned when made by Create; null otherwise.
    PostcardEventAwardsController* Awards() const { return ownedAwards_.get(); }
    // Null unless the object was made by Create.
    PostcardEventOnboarding* Onboarding() const { return onboarding_.get(); }

private:
    const std::vector<PostcardEventBalanceStage>& Stages() const;
    std::uint32_t StagesCount() const;
    std::uint32_t LevelsBefore(std::uint32_t stage) const;
    std::uint32_t CountAllLevels() const;
    serializer::List<PostcardLevelProgressData>& Records();
    void FillCommonData(bool forceUpdate);
    void CalculateLocalGlobalIndex(std::uint32_t currentStage);
    void FillUnwatchedParams();
    void ClearUnwatched();
    void ClaimUnwatched(std::optional<std::uint32_t> stage);
    float GetProgress(std::uint32_t stage, const std::string& levelId);
    bool SetProgress(std::uint32_t stage, const std::string& levelId, float value, bool isComplete);
    void StageFinished(std::uint32_t stage, std::uint32_t timeSec);

    // Declared before the controllers owned below, so it is destroyed after them; its Awards and
    // Avatars pointers must not be used during destruction.
    PostcardProgressContext context_;
    // Empty until the first ApplyBalance, which stores a copy.
    std::optional<PostcardEventBalanceData> balance_;
    std::optional<PostcardLevelProgressData> selectedLevel_;
    std::unique_ptr<PostcardEventAwardsController> ownedAwards_;
    std::unique_ptr<PostcardEventAvatarsController> ownedAvatars_;
    std::unique_ptr<PostcardEventOnboarding> onboarding_;
};

// The event's awards part: the configuration's awards, kept by its progress.
class PostcardEventAwardsPart final : public IPostcardEventAwards {
public:
    // Keeps a reference, so the event must outlive this part.
    explicit PostcardEventAwardsPart(PostcardEvent& ev) : ev_(ev) {}
    void SetConfig(const events_core::MasterConfigEvent& config) override;
    void Cache() override;

private:
    // Null when the event's progress is of another type or was not made by Create.
    PostcardEventAwardsController* Awards() const;
    PostcardEvent& ev_;
};

}  // namespace events_postcard
