/*
 * Combines the balance with the event's saved progress into level records, counters and one
 * pending step at a time. A balance has to be applied first; that can recount the open stage from
 * its records and finish it at once. After that, play requests create missing records, level
 * results update them through SetProgress, and a new completion moves the counters, saves, fills
 * the unwatched fields and claims what they hold. The pending step stays flagged in the saved data
 * until ApplyWatchedStep clears it, so its fields can be rebuilt from the counters when a balance
 * is applied again.
 */
#include "modules/events_postcard/Progress/PostcardEventProgressController.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Exceptions.hpp"
#include "modules/events_core/Core/Analytics/EventsCoreAnalytics.hpp"
#include "modules/events_core/Core/_SubControllers/Rewards/SubControllerRewards.hpp"
#include "modules/events_postcard/Analytics/PostcardAnalytics.hpp"
#include "modules/events_postcard/Data/PostcardDataProviders.hpp"
#include "modules/events_postcard/Event/PostcardEvent.hpp"
#include "modules/events_postcard/PostcardController.hpp"

namespace events_postcard {

namespace {

// Gives Stages() an object to refer to when there is no balance or no stage list; being static, it
// keeps that reference valid after the call.
const std::vector<PostcardEventBalanceStage>& NoStages() {
    static const std::vector<PostcardEventBalanceStage> none;
    return none;
}

std::uint32_t LevelCount(const PostcardEventBalanceStage& stage) {
    return stage.Levels ? static_cast<std::uint32_t>(stage.Levels->size()) : 0;
}

bool SameId(const std::optional<std::string>& a, const std::optional<std::string>& b) { return a == b; }

}  // namespace

// The context captures the controller and the event by reference and keeps the two raw pointers,
// so it must not be used after any of them is gone.
PostcardProgressContext PostcardProgressContext::Of(PostcardController& controller, PostcardEvent& ev,
                                                    PostcardEventAwardsController* awards,
                                                    PostcardEventAvatarsController* avatars) {
    PostcardProgressContext context;
    const std::uint32_t eventId = ev.EventId();
    // The provider is looked up on each access instead of being held. The id is copied into the
    // lambda, while the controller is captured by reference.
    auto provider = [&controller, eventId]() {
        return PostcardEventDataProvider::GetOrCreate(*controller.InitializationData().LocalStorage, eventId,
                                                      controller.AppController());
    };
    if (controller.InitializationData().LocalStorage) {
        context.EventData = [provider]() -> PostcardEventData& { return provider()->Data(); };
        context.Save = [provider] { (void)provider()->WriteAsync(); };
    } else {
        // A type without storage keeps the progress of this run only.
        auto memory = std::make_shared<PostcardEventData>();
        // The lambda shares ownership of the record, so the record lives as long as a copy of
        // EventData does. Save is left empty here, and the controller's Save() skips an empty
        // callback.
        context.EventData = [memory]() -> PostcardEventData& { return *memory; };
    }
    context.Meta = [&ev]() -> const PostcardEventMetaData& { return ev.MetaData(); };
    context.AnalyticsMeta = ev.AnalyticsEventMeta();
    context.Rewards = controller.CoreInitializationData().Rewards;
    context.Awards = awards;
    context.Avatars = avatars;
    context.NowLocal = [&controller] { return controller.NowLocal(); };
    return context;
}

PostcardEventProgressController::PostcardEventProgressController(PostcardProgressContext context)
    : context_(std::move(context)) {}

PostcardEventProgressController::~PostcardEventProgressController() = default;

std::unique_ptr<PostcardEventProgressController> PostcardEventProgressController::Create(PostcardController& controller,
                                                                                         PostcardEvent& ev) {
    auto awards =
        std::make_unique<PostcardEventAwardsController>(controller.CoreInitializationData().Awards, ev.Config().Awards);
    auto avatars = std::make_unique<PostcardEventAvatarsController>(ev.Config().Avatars);
    // The context takes the raw pointers before ownership moves into the progress object. Moving a
    // unique_ptr does not move the object it points to, so these pointers stay valid.
    auto progress = std::make_unique<PostcardEventProgressController>(
        PostcardProgressContext::Of(controller, ev, awards.get(), avatars.get()));
    progress->ownedAwards_ = std::move(awards);
    progress->ownedAvatars_ = std::move(avatars);
    const auto provider = ev.DataProvider();
    // Without a provider the onboarding starts from 0 and its changes stay in memory.
    progress->onboarding_ = std::make_unique<PostcardEventOnboarding>(
        ev.AnalyticsEventMeta(), provider ? provider->Data().Onboarding : 0, [provider](std::uint32_t value) {
            if (provider) provider->SetOnboarding(value);
        });
    return progress;
}

void PostcardEventAwardsPart::SetConfig(const events_core::MasterConfigEvent& config) {
    // UseNewAwards also caches, so a new configuration needs no separate Cache call.
    if (auto* awards = Awards()) awards->UseNewAwards(config.Awards);
}

void PostcardEventAwardsPart::Cache() {
    if (auto* awards = Awards()) awards->Cache();
}

PostcardEventAwardsController* PostcardEventAwardsPart::Awards() const {
    // The cast gives null when the event has no progress or a different implementation of it; the
    // callers above then do nothing.
    auto* progress = dynamic_cast<PostcardEventProgressController*>(ev_.Progress());
    return progress ? progress->Awards() : nullptr;
}

// Reads a missing progress record as stage 0 without creating it, unlike CurrentStageIndex, which
// goes through ProgressData().
std::uint32_t PostcardEventProgressController::OpenStageIndex() const {
    const auto& data = context_.EventData();
    return data.ProgressData ? data.ProgressData->CurrentStageIndex : 0;
}

std::vector<events_core::EventsReward> PostcardEventProgressController::GetUnwatchedRewards() {
    std::vector<events_core::EventsReward> rewards;
    if (UnwatchedRewards)
        for (const auto& reward : *UnwatchedRewards) {
            events_core::EventsReward item;
            item.RewardType = static_cast<events_core::EventsRewardType>(reward.RewardType);
            item.Amount = reward.Amount;
            rewards.push_back(item);
        }
    return rewards;
}

// Creates the progress record on first use, so callers get a reference into the event's data and
// need no check of their own.
PostcardEventProgressData& PostcardEventProgressController::ProgressData() {
    auto& data = context_.EventData();
    if (!data.ProgressData) data.ProgressData.emplace();
    return *data.ProgressData;
}

std::uint32_t PostcardEventProgressController::CurrentStageIndex() { return ProgressData().CurrentStageIndex; }
std::uint32_t PostcardEventProgressController::CurrentLevelIndexGlobal() {
    return ProgressData().CompletedLevelGlobalCounter;
}
void PostcardEventProgressController::SetCurrentLevelIndexGlobal(std::uint32_t value) {
    ProgressData().CompletedLevelGlobalCounter = value;
}
std::uint32_t PostcardEventProgressController::CurrentStageCompletedCounter() {
    return ProgressData().CurrentStageCompletedCounter;
}
bool PostcardEventProgressController::ProgressHasUnwatchedStep() { return ProgressData().HasUnwatchedStep; }
// A missing progress record counts as not complete and is not created by asking.
bool PostcardEventProgressController::IsComplete() const {
    const auto& data = context_.EventData();
    return data.ProgressData && data.ProgressData->IsCompleted;
}

void PostcardEventProgressController::Save() {
    if (context_.Save) context_.Save();
}

const std::vector<PostcardEventBalanceStage>& PostcardEventProgressController::Stages() const {
    return balance_ && balance_->Stages ? *balance_->Stages : NoStages();
}

std::uint32_t PostcardEventProgressController::StagesCount() const {
    return static_cast<std::uint32_t>(Stages().size());
}

// Sums the levels of the stages ahead of the given one, which is also the global index of that
// stage's first level. With stages of 4, 9 and 16 levels, stage 2 gives 13. A stage past the end
// gives the full total, which CountAllLevels uses.
std::uint32_t PostcardEventProgressController::LevelsBefore(std::uint32_t stage) const {
    std::uint32_t before = 0;
    const auto& stages = Stages();
    for (std::uint32_t s = 0; s < stage && s < stages.size(); ++s) before += LevelCount(stages[s]);
    return before;
}

std::uint32_t PostcardEventProgressController::CountAllLevels() const { return LevelsBefore(StagesCount()); }

serializer::List<PostcardLevelProgressData>& PostcardEventProgressController::Records() {
    auto& progress = ProgressData();
    if (!progress.LevelsProgress) progress.LevelsProgress.emplace();
    return *progress.LevelsProgress;
}

// A stage outside the balance counts as 0 levels, so a record whose stage no longer exists can
// still be passed in.
int PostcardEventProgressController::LevelsByStages(std::uint32_t stage) const {
    const auto& stages = Stages();
    return stage < stages.size() ? static_cast<int>(LevelCount(stages[stage])) : 0;
}

void PostcardEventProgressController::ApplyBalance(const PostcardEventBalanceData& balance, bool forceUpdate) {
    balance_ = balance;
    FillCommonData(forceUpdate);
}

// The stored progress is recomputed only while the event is unfinished, and only when forced, when
// no total was cached, or when the level total changed. A balance that rearranges levels but keeps
// the same total needs forceUpdate to be picked up.
void PostcardEventProgressController::FillCommonData(bool forceUpdate) {
    MedalsByLevels.clear();
    AvatarsByLevels.clear();
    // Award levels count from 1 and are kept from 0, so level 5 becomes 4. A level of 0 stays 0,
    // because subtracting 1 from an unsigned 0 would wrap.
    if (balance_->Awards)
        for (const auto& award : *balance_->Awards) MedalsByLevels.push_back(award.Level == 0 ? 0 : award.Level - 1);
    if (balance_->Avatars)
        for (const auto& avatar : *balance_->Avatars) AvatarsByLevels.push_back(avatar.Level);

    auto& progress = ProgressData();
    // The stage count must not be 0 here, since the clamp below subtracts 1 from it.
    if (!progress.IsCompleted && StagesCount() != 0) {
        LevelsTotal = CountAllLevels();
        if (forceUpdate || progress.LevelsTotalCached == 0 || progress.LevelsTotalCached != LevelsTotal) {
            if (progress.LevelsProgress) {
                auto& records = *progress.LevelsProgress;
                for (const auto& stage : Stages()) {
                    if (!stage.Levels) continue;
                    for (std::uint32_t j = 0; j < stage.Levels->size(); ++j) {
                        const auto& id = (*stage.Levels)[j].LevelId;
                        // Matching by id lets a level that moved inside its stage keep its
                        // progress: an id now at position 3 gets LocalLevelIndex 3, which is where
                        // the recount looks for it.
                        auto it = std::find_if(records.begin(), records.end(),
                                               [&](const auto& record) { return SameId(record.LevelId, id); });
                        if (it != records.end()) it->LocalLevelIndex = j;
                    }
                }
            }
            // A stored stage beyond the balance is held at the last one.
            if (progress.CurrentStageIndex >= StagesCount()) progress.CurrentStageIndex = StagesCount() - 1;
            // Has to follow the reindexing and the clamp, because it finds records by stage and
            // local index.
            CalculateLocalGlobalIndex(progress.CurrentStageIndex);
            progress.LevelsTotalCached = LevelsTotal;
            const std::uint32_t open = progress.CurrentStageIndex;
            // The recount can show the open stage already full, for example when the balance cut
            // it from 9 levels to 4 and all 4 are complete. No further level completion would come
            // to finish it, so it is finished here, with a time of 0. One call advances at most
            // one stage.
            if (progress.CurrentStageCompletedCounter >= static_cast<std::uint32_t>(LevelsByStages(open))) {
                StageFinished(open, 0);
                bool justCompleted = false;
                if (open + 1 == StagesCount()) {
                    progress.IsCompleted = true;
                    justCompleted = true;
                } else {
                    // Only the stage counter restarts. The global counter keeps its value and so
                    // still names the level whose rewards are due.
                    progress.CurrentStageCompletedCounter = 0;
                    progress.CurrentStageIndex = open + 1;
                }
                // Must be set before the next two calls, as both return at once without it.
                progress.HasUnwatchedStep = true;
                FillUnwatchedParams();
                ClaimUnwatched(justCompleted ? std::optional<std::uint32_t>(open) : std::nullopt);
            }
            // Saves even when no stage was finished, since the recount may have changed the
            // counters and the cached total.
            Save();
            // Raised last, after the claims and the save call, so listeners find the progress
            // already updated.
            if (ProgressData().IsCompleted) Complete.Raise();
            return;
        }
    }
    // Reached when the event is complete, the balance has no stages, or nothing called for a
    // recount. A step still pending from before gets its fields back for display and is not
    // claimed a second time.
    FillUnwatchedParams();
}

// Rebuilds both counters from the completed records and overwrites the stored numbers. With stages
// of 4 and 9 levels, stage 1 open and three of its levels complete, the stage counter becomes 3
// and the global counter 4 + 3 = 7. Earlier stages count in full, whatever their records say.
void PostcardEventProgressController::CalculateLocalGlobalIndex(std::uint32_t currentStage) {
    LevelsTotal = CountAllLevels();
    const std::uint32_t before = LevelsBefore(currentStage);
    std::uint32_t completed = 0;
    const auto& stages = Stages();
    if (currentStage < stages.size() && stages[currentStage].Levels) {
        auto& records = Records();
        const auto& levels = *stages[currentStage].Levels;
        for (std::uint32_t i = 0; i < levels.size(); ++i) {
            auto it = std::find_if(records.begin(), records.end(), [&](const auto& record) {
                return record.LocalLevelIndex == i && record.StageIndex == currentStage &&
                       record.State() == PostcardLevelState::Complete;
            });
            if (it == records.end()) continue;
            ++completed;
            // Position wins over id here: when the balance puts another level in a completed cell,
            // the record takes the new id, so later lookups by id find the cell complete.
            if (!SameId(it->LevelId, levels[i].LevelId)) it->LevelId = levels[i].LevelId;
        }
    }
    auto& progress = ProgressData();
    progress.CurrentStageCompletedCounter = completed;
    progress.CompletedLevelGlobalCounter = before + completed;
}

// Returns copies in the order of the balance and adds a record for a cell that has none. Nothing
// here saves, so added records reach storage with a later Save. An unknown stage, or one without
// levels, gives an empty list.
std::vector<PostcardLevelProgressData> PostcardEventProgressController::GetStageLevelProgressDatas(
    std::uint32_t stage) {
    std::vector<PostcardLevelProgressData> result;
    const auto& stages = Stages();
    if (stage >= stages.size() || !stages[stage].Levels) return result;
    auto& records = Records();
    const std::uint32_t offset = LevelsBefore(stage);
    const std::uint32_t open = ProgressData().CurrentStageIndex;
    const auto& levels = *stages[stage].Levels;
    result.reserve(levels.size());
    for (std::uint32_t i = 0; i < levels.size(); ++i) {
        const auto& level = levels[i];
        // The integers first, so the id is compared only for the record of this cell.
        auto it = std::find_if(records.begin(), records.end(), [&](const auto& record) {
            return record.LocalLevelIndex == i && record.StageIndex == stage && SameId(record.LevelId, level.LevelId);
        });
        if (it == records.end()) {
            PostcardLevelProgressData made;
            made.Difficulty = level.Difficulty;
            made.LevelId = level.LevelId;
            made.BackgroundId = level.BackgroundId;
            made.LevelProgress = 0;
            made.LocalLevelIndex = i;
            made.SetState(PostcardLevelState::Unlocked);
            made.GlobalLevelIndex = offset + i;
            made.StageIndex = stage;
            records.push_back(std::move(made));
            // The search ended at end(), so the iterator is set to the new record before the
            // shared steps below use it.
            it = records.end() - 1;
        } else {
            // A stored record takes its background from the current balance; its difficulty and
            // progress stay as stored.
            it->BackgroundId = level.BackgroundId;
        }
        // A stage before the open one has been passed, so its cells are marked complete even if
        // their records were created just now, as can happen after levels were added to it.
        if (stage < open && it->State() != PostcardLevelState::Complete) it->SetState(PostcardLevelState::Complete);
        result.push_back(*it);
    }
    return result;
}

std::optional<events_core::EventPlayRequest> PostcardEventProgressController::GetPlayRequest(std::uint32_t globalIndex,
                                                                                             std::uint32_t stageIndex,
                                                                                             std::uint32_t localIndex) {
    const auto& stages = Stages();
    // LevelCount gives 0 for a stage without a level list, so this check also protects the
    // dereference below.
    if (stageIndex >= stages.size() || localIndex >= LevelCount(stages[stageIndex])) return std::nullopt;
    const auto& level = (*stages[stageIndex].Levels)[localIndex];
    auto& records = Records();
    // Matches by stage and id, not by position. An existing record is left untouched, even one
    // still in the Unlocked state; only a missing record is created, as Played.
    const bool present = std::any_of(records.begin(), records.end(), [&](const auto& record) {
        return record.StageIndex == stageIndex && SameId(record.LevelId, level.LevelId);
    });
    if (!present) {
        PostcardLevelProgressData made;
        made.LevelProgress = 0;
        made.StageIndex = stageIndex;
        made.LevelId = level.LevelId;
        made.LocalLevelIndex = localIndex;
        made.SetState(PostcardLevelState::Played);
        made.Difficulty = level.Difficulty;
        made.GlobalLevelIndex = globalIndex;
        made.BackgroundId = level.BackgroundId;
        records.push_back(std::move(made));
    }
    events_core::EventPlayRequest request;
    // No check of balance_ is needed: without a balance Stages() is empty, and the range check
    // above has already returned.
    request.LevelMode =
        balance_->Meta.IsUniversal ? events_core::EventLevelMode::Universal : events_core::EventLevelMode::Self;
    // Level numbers in the request count from 1, so global index 6 becomes level 7.
    request.LevelNum = globalIndex + 1;
    request.LevelId = level.LevelId;
    request.Difficulty = level.Difficulty;
    request.Progress = GetProgress(stageIndex, level.LevelId.value_or(""));
    return request;
}

// The result 0 means either that the level has no record or that it has no progress.
float PostcardEventProgressController::GetProgress(std::uint32_t stage, const std::string& levelId) {
    const auto& progress = ProgressData();
    if (!progress.LevelsProgress) return 0;
    for (const auto& record : *progress.LevelsProgress)
        if (record.StageIndex == stage && record.LevelId && *record.LevelId == levelId) return record.LevelProgress;
    return 0;
}

// Returns true only when this call turns the level complete, from another state or from having no
// record; LevelCompleted moves its counters on that result alone. Both paths save before they
// return.
bool PostcardEventProgressController::SetProgress(std::uint32_t stage, const std::string& levelId, float value,
                                                  bool isComplete) {
    auto& records = Records();
    const auto state = isComplete ? PostcardLevelState::Complete : PostcardLevelState::Played;
    auto it = std::find_if(records.begin(), records.end(), [&](const auto& record) {
        return record.StageIndex == stage && record.LevelId && *record.LevelId == levelId;
    });
    if (it == records.end()) {
        // The indexes come from the level's place in the balance: behind a first stage of 4
        // levels, position 2 of the second stage gives local 2 and global 6.
        std::uint32_t local = 0, global = 0;
        const auto& stages = Stages();
        if (stage < stages.size() && stages[stage].Levels) {
            const auto& levels = *stages[stage].Levels;
            for (std::uint32_t i = 0; i < levels.size(); ++i)
                if (levels[i].LevelId && *levels[i].LevelId == levelId) {
                    local = i;
                    global = LevelsBefore(stage) + i;
                    break;
                }
        }
        PostcardLevelProgressData made;
        made.LevelProgress = value;
        made.StageIndex = stage;
        made.LevelId = levelId;
        made.LocalLevelIndex = local;
        made.GlobalLevelIndex = global;
        made.SetState(state);
        records.push_back(std::move(made));
        Save();
        return isComplete;
    }
    // Has to be read before SetState. Afterwards it would equal isComplete, and no completion of
    // an existing record would be counted.
    const bool wasComplete = it->State() == PostcardLevelState::Complete;
    it->LevelProgress = value;
    it->SetState(state);
    Save();
    return isComplete && !wasComplete;
}

void PostcardEventProgressController::LevelProgressChanged(const events_core::EventPlayRequest& request,
                                                           float progress) {
    if (!balance_) return;
    // The negated comparison catches NaN, for which progress < 0 would be false. Together with the
    // next line, -0.2 becomes 0 and 1.4 becomes 1.
    if (!(progress >= 0)) progress = 0;  // NaN reads as no progress
    progress = std::min(progress, 1.0f);
    const std::uint32_t stage = CurrentStageIndex();
    const std::string id = request.LevelId.value_or("");
    // denorm_min is the smallest positive float, so only an equal value returns here, and a
    // repeated report costs no save. A level without a record reads as 0, so a first report of 0
    // creates none.
    if (std::fabs(GetProgress(stage, id) - progress) < std::numeric_limits<float>::denorm_min()) return;
    (void)SetProgress(stage, id, progress, false);
    Save();
}

// Puts the level's progress back to 0. The result of SetProgress can be dropped, since a failure
// passes false and so never completes a level.
void PostcardEventProgressController::LevelFailed(const events_core::EventPlayRequest& request) {
    if (!balance_) return;
    (void)SetProgress(CurrentStageIndex(), request.LevelId.value_or(""), 0, false);
    Save();
}

// The segment is read at the moment of the report and is 0 when the context has no metadata.
void PostcardEventProgressController::StageFinished(std::uint32_t stage, std::uint32_t timeSec) {
    const std::uint32_t segment = context_.Meta ? context_.Meta().Segment : 0;
    events_core::EventsCoreAnalytics::StageFinish(context_.AnalyticsMeta, segment, stage, timeSec);
}

// Counts a new completion and opens the step it earns. With stages of 4 and 9 levels, the fourth
// completion in stage 0 brings the stage counter to 4, opens stage 1 with a counter of 0 and
// leaves the global counter at 4, which then selects the rewards of level 4.
void PostcardEventProgressController::LevelCompleted(events_core::EventPlayRequest request, std::uint32_t timeSec) {
    if (!balance_ || StagesCount() == 0) return;
    auto& progress = ProgressData();
    if (progress.IsCompleted) return;
    // Written as a negation so that NaN also becomes 1; a completed level is stored with a
    // progress of at least 1.
    if (!(request.Progress >= 1)) request.Progress = 1;
    const std::uint32_t open = progress.CurrentStageIndex;
    if (!SetProgress(open, request.LevelId.value_or(""), request.Progress, true)) {
        // A level completed again earns nothing more: the step it opened was claimed then.
        return;
    }
    // SetProgress has added records and run the save callback by now, so the progress is fetched
    // again.
    auto& counters = ProgressData();
    ++counters.CurrentStageCompletedCounter;
    ++counters.CompletedLevelGlobalCounter;
    if (counters.CurrentStageCompletedCounter == static_cast<std::uint32_t>(LevelsByStages(open))) {
        StageFinished(open, timeSec);
        // The last stage is not advanced: the stored index stays inside the balance, and the stage
        // counter stays above 0, so the step is not taken for a stage change.
        if (open + 1 >= StagesCount()) {
            counters.IsCompleted = true;
            // Set before the save, so a stop right after keeps the step whose rewards are claimed.
            counters.HasUnwatchedStep = true;
            Save();
            FillUnwatchedParams();
            ClaimUnwatched(open);
            Complete.Raise();
            return;
        }
        // FillUnwatchedParams reads this 0 as the sign that a new stage has opened.
        counters.CurrentStageCompletedCounter = 0;
        counters.CurrentStageIndex = open + 1;
    }
    counters.HasUnwatchedStep = true;
    Save();
    // Filling comes before claiming, because ClaimUnwatched grants whatever the unwatched fields
    // hold.
    FillUnwatchedParams();
    ClaimUnwatched(std::nullopt);
}

// Leaves IsUnwatchedStageChange alone: FillUnwatchedParams sets it just before this call and would
// lose it, and ApplyWatchedStep resets it separately.
void PostcardEventProgressController::ClearUnwatched() {
    IsUnwatchedReward = false;
    IsUnwatchedAward = false;
    IsUnwatchedAvatar = false;
    UnwatchedRewards.reset();
    UnwatchedAward.reset();
    UnwatchedAvatar.reset();
}

// Finds what the pending step earned, using only the saved counters and the balance, so the same
// step gives the same result after a restart. All rewards of the level are taken, but only the
// first matching award and avatar. Without a pending step or a balance the fields are left as they
// were.
void PostcardEventProgressController::FillUnwatchedParams() {
    auto& progress = ProgressData();
    if (!progress.HasUnwatchedStep || !balance_) return;
    IsUnwatchedStageChange = progress.CurrentStageCompletedCounter == 0;
    ClearUnwatched();
    // Balance levels count from 1, as the counter does once a level is done: after the seventh
    // completion it is 7 and matches Level 7.
    const std::uint32_t required = progress.CompletedLevelGlobalCounter;
    if (balance_->Rewards) {
        std::vector<PostcardEventBalanceReward> matched;
        for (const auto& reward : *balance_->Rewards)
            if (reward.Level == required) matched.push_back(reward);
        if (!matched.empty()) {
            UnwatchedRewards = std::move(matched);
            IsUnwatchedReward = true;
        }
    }
    if (balance_->Awards)
        for (const auto& award : *balance_->Awards)
            if (award.Level == required) {
                // A value that is not in the configuration comes back as 0. That still counts as a
                // pending award here, but ClaimAwardId ignores it. A context without an awards
                // controller gives the same 0.
                UnwatchedAward =
                    context_.Awards ? context_.Awards->SelectValue(award.AwardValue) : std::optional<std::uint32_t>(0);
                break;
            }
    IsUnwatchedAward = UnwatchedAward.has_value();
    if (balance_->Avatars)
        for (const auto& avatar : *balance_->Avatars)
            if (avatar.Level == required) {
                UnwatchedAvatar = context_.Avatars ? context_.Avatars->SelectValue(avatar.AvatarValue)
                                                   : std::optional<std::uint32_t>(0);
                break;
            }
    IsUnwatchedAvatar = UnwatchedAvatar.has_value();
}

// Grants what FillUnwatchedParams found and leaves the flag set, so the step can still be shown
// afterwards. A second call would grant it all again; the callers therefore use it only right
// after opening a new step.
void PostcardEventProgressController::ClaimUnwatched(std::optional<std::uint32_t> stage) {
    if (!ProgressData().HasUnwatchedStep) return;
    (void)stage;  // the award claimed is the one shown, found through the balance's award value
    std::vector<events_core::EventsReward> claimed;
    if (UnwatchedRewards)
        for (const auto& reward : *UnwatchedRewards) {
            events_core::EventsReward item;
            item.RewardType = static_cast<events_core::EventsRewardType>(reward.RewardType);
            item.Amount = reward.Amount;
            // Collected whether or not there is a rewards service, so the report below lists the
            // same rewards either way.
            claimed.push_back(item);
            if (context_.Rewards) context_.Rewards->ClaimReward(item);
        }
    std::optional<std::uint32_t> awardId;
    if (UnwatchedAward) {
        awardId = *UnwatchedAward;
        if (context_.Awards) context_.Awards->ClaimAwardId(*awardId);
    }
    // The avatar id is only reported here; no avatar is granted.
    if (context_.Meta)
        PostcardAnalytics::RewardsClaim(context_.Meta(), context_.NowLocal ? context_.NowLocal() : 0, awardId, claimed,
                                        UnwatchedAvatar);
}

// Clears the saved flag along with the fields. If only the fields were cleared, the next balance
// would fill them again from the counters.
void PostcardEventProgressController::ApplyWatchedStep() {
    ProgressData().HasUnwatchedStep = false;
    Save();
    ClearUnwatched();
    IsUnwatchedStageChange = false;
}

// Completed records keep their progress; those in the Played state go back to 0 and stay Played.
void PostcardEventProgressController::ClearLevelsProgress(bool) {
    auto& progress = ProgressData();
    if (!progress.LevelsProgress) return;
    for (auto& record : *progress.LevelsProgress)
        if (record.State() == PostcardLevelState::Played) record.LevelProgress = 0;
    Save();
}

// Searches the open stage only, so the id of a level in another stage gives nothing.
std::optional<PostcardEventBalanceLevel> PostcardEventProgressController::GetLevel(const std::string& levelId) const {
    const auto& stages = Stages();
    if (!balance_) return std::nullopt;
    // Reads the data directly because ProgressData() may create a record and is not const.
    const std::uint32_t open =
        context_.EventData().ProgressData ? context_.EventData().ProgressData->CurrentStageIndex : 0;
    if (open >= stages.size() || !stages[open].Levels) return std::nullopt;
    for (const auto& level : *stages[open].Levels)
        if (level.LevelId && *level.LevelId == levelId) return level;
    return std::nullopt;
}

// Treats the stage as a square grid and gives column, then row, both from 1. In a stage of 9
// levels the side is 3, so local index 5 lies in row 1, column 2 counted from 0, and the text is
// "3, 2". A level without a record gives "0, 0".
std::string PostcardEventProgressController::GetLevelAnalyticsLoc(const std::string& levelId) {
    const auto& progress = ProgressData();
    if (progress.LevelsProgress)
        for (const auto& record : *progress.LevelsProgress) {
            if (!record.LevelId || *record.LevelId != levelId) continue;
            const auto side =
                static_cast<std::uint32_t>(std::sqrt(static_cast<double>(LevelsByStages(record.StageIndex))));
            // A record of a stage that has no levels in the balance gives a side of 0, which the
            // division below cannot take.
            if (side == 0) break;
            const std::uint32_t row = record.LocalLevelIndex / side;
            const std::uint32_t column = record.LocalLevelIndex - row * side;
            return std::to_string(column + 1) + ", " + std::to_string(row + 1);
        }
    return "0, 0";
}

// Both outputs are set to 0, so a caller that ignores the result still reads defined values.
bool PostcardEventProgressController::GetCurrentAvatarProgress(std::uint32_t& avatarId, float& avatarProgress) const {
    avatarId = 0;
    avatarProgress = 0;
    return false;
}

}  // namespace events_postcard
