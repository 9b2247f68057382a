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
    std::function<void()> Save;
    std::function<const PostcardEventMetaData&()> Meta;
    events_core::AnalyticsEventMeta AnalyticsMeta{std::nullopt, 0, std::nullopt, std::nullopt};
    std::shared_ptr<events_core::SubControllerRewards> Rewards;
    PostcardEventAwardsController* Awards = nullptr;
    PostcardEventAvatarsController* Avatars = nullptr;
    std::function<std::uint32_t()> NowLocal;

    // The context of a live event: its stored record through the module's providers.
    static PostcardProgressContext Of(PostcardController& controller, PostcardEvent& ev,
                                      PostcardEventAwardsController* awards, PostcardEventAvatarsController* avatars);
};

// Applies the event's balance to its saved progress: level records, counters, finished stages,
// the unwatched step and what it earned, and play requests.
class PostcardEventProgressController {
public:
    explicit PostcardEventProgressController(PostcardProgressContext context);
    void Initialize() {}

    void ApplyBalance(const PostcardEventBalanceData& balance, bool forceUpdate);
    const std::optional<PostcardEventBalanceData>& Balance() const { return balance_; }

    int LevelsByStages(std::uint32_t stage) const;
    std::vector<PostcardLevelProgressData> GetStageLevelProgressDatas(std::uint32_t stage);
    // Indexes outside the balance are the caller's error (out of range).
    events_core::EventPlayRequest GetPlayRequest(std::uint32_t globalIndex, std::uint32_t stageIndex,
                                                 std::uint32_t localIndex);

    void LevelProgressChanged(const events_core::EventPlayRequest& request, float progress);
    void LevelFailed(const events_core::EventPlayRequest& request);
    void LevelCompleted(events_core::EventPlayRequest request, std::uint32_t timeSec);
    void ApplyWatchedStep();
    void ClearLevelsProgress(bool onlyLevelsInProgress);
    std::optional<PostcardEventBalanceLevel> GetLevel(const std::string& levelId) const;
    std::string GetLevelAnalyticsLoc(const std::string& levelId);
    bool GetCurrentAvatarProgress(std::uint32_t& avatarId, float& avatarProgress) const;
    void CompleteCall() { Complete.Raise(); }
    void SetSelectedLevel(std::optional<PostcardLevelProgressData> level) { selectedLevel_ = std::move(level); }
    const std::optional<PostcardLevelProgressData>& SelectedLevel() const { return selectedLevel_; }
    void Save();

    std::uint32_t CurrentStageIndex();
    std::uint32_t CurrentLevelIndexGlobal();
    void SetCurrentLevelIndexGlobal(std::uint32_t value);
    std::uint32_t CurrentStageCompletedCounter();
    bool ProgressHasUnwatchedStep();
    bool IsComplete();
    PostcardEventData& EventData() { return context_.EventData(); }
    PostcardEventProgressData& ProgressData();
    bool IsPreview() const { return balance_ && balance_->Meta.IsPreview; }
    bool IsAvatars() const { return balance_ && balance_->Avatars && !balance_->Avatars->empty(); }

    bool IsUnwatchedStageChange = false;
    bool IsUnwatchedReward = false;
    bool IsUnwatchedAward = false;
    bool IsUnwatchedAvatar = false;
    bool IsLastChance = false;
    std::optional<std::vector<PostcardEventBalanceReward>> UnwatchedRewards;
    std::optional<std::uint32_t> UnwatchedAward;
    std::optional<std::uint32_t> UnwatchedAvatar;
    std::vector<std::uint32_t> MedalsByLevels;
    std::vector<std::uint32_t> AvatarsByLevels;
    std::uint32_t LevelsTotal = 0;
    base::Event<> Complete;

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

    PostcardProgressContext context_;
    std::optional<PostcardEventBalanceData> balance_;
    std::optional<PostcardLevelProgressData> selectedLevel_;
};

}  // namespace events_postcard
