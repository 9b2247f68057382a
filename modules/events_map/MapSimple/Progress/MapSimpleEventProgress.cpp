/*
 * Moves a player through an event's stages and levels, grants the rewards and awards reached on
 * the way, and records onboarding steps. SetBalance has to come before FillCommonData, which fits
 * the saved position to the current balance and claims awards passed since the last sync. After
 * that LevelCompleted advances one level at a time, FillUnwatchedParams works out what the new
 * position earned and ClaimUnwatched grants it. ApplyWatchedStep closes the cycle by lowering the
 * unwatched flag. The position lives in the event's data provider, so it is edited in place there
 * and then written by Save.
 */
#include "modules/events_map/MapSimple/Progress/MapSimpleEventProgress.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "modules/core/Utils/QTime.hpp"
#include "modules/events_core/Core/Analytics/EventsCoreAnalytics.hpp"
#include "modules/events_core/Core/Extensions/DateTimeExt.hpp"
#include "modules/events_core/Core/_SubControllers/Awards/SubControllerAwards.hpp"
#include "modules/events_core/Core/_SubControllers/Rewards/SubControllerRewards.hpp"
#include "modules/events_map/MapSimple/Analytics/MapSimpleAnalytics.hpp"
#include "modules/events_map/MapSimple/Event/MapSimpleEvent.hpp"
#include "modules/events_map/MapSimpleController.hpp"

namespace events_map {

namespace {

std::uint32_t ProgressNowUnix() { return events_core::DateTimeExt::ToUnixTimestamp(core::QTime::Now()); }

}  // namespace

// --- awards ---

MapSimpleEventAwardsController::MapSimpleEventAwardsController(
    MapSimpleController& controller, std::optional<std::vector<events_core::MasterConfigEventAward>> awards)
    : controller_(controller), awards_(std::move(awards)) {}

void MapSimpleEventAwardsController::Cache() {
    // Skipped when the controller has no awards object. UseNewAwards runs this again so that the
    // cache follows a replaced list.
    if (const auto& awards = controller_.Awards()) awards->CacheAwards(awards_);
}

void MapSimpleEventAwardsController::UseNewAwards(
    std::optional<std::vector<events_core::MasterConfigEventAward>> awards) {
    awards_ = std::move(awards);
    Cache();
}

std::uint32_t MapSimpleEventAwardsController::GetAwardId(std::uint32_t value) const {
    if (!awards_) return 0;
    // With duplicate values the first configured award wins. An id of 0 means no match, which is
    // why TryClaimAward refuses it.
    const auto it = std::find_if(awards_->begin(), awards_->end(), [value](const auto& a) { return a.Value == value; });
    return it == awards_->end() ? 0 : it->AwardId;
}

// Remembers the value for the overloads that take none. An empty input leaves the earlier value
// selected, and a value without a configured award returns an engaged 0, not nullopt.
std::optional<std::uint32_t> MapSimpleEventAwardsController::SelectValue(std::optional<std::uint32_t> awardValue) {
    if (!awardValue) return std::nullopt;
    currentValue_ = *awardValue;
    return GetAwardId(*awardValue);
}

bool MapSimpleEventAwardsController::TryClaimAward(std::uint32_t& id) { return TryClaimAward(currentValue_, id); }

bool MapSimpleEventAwardsController::TryClaimAward(std::uint32_t value, std::uint32_t& id) {
    id = GetAwardId(value);
    if (id == 0) return false;
    // The return value tells only that a configured id was found; it is true even when there is no
    // awards object to pass the claim to.
    if (const auto& awards = controller_.Awards()) awards->ClaimAward(id, true);
    return true;
}

// --- onboarding ---

MapSimpleEventOnboarding::MapSimpleEventOnboarding(std::shared_ptr<events_core::AnalyticsEventMeta> meta,
                                                   std::uint32_t value, std::function<void(std::uint32_t)> setter)
    : meta_(std::move(meta)), steps_(OnboardingComboStruct::From(value)), setter_(std::move(setter)) {}

// A step outside the from list is ignored, so repeated or late calls neither change the stored
// value nor send analytics twice.
void MapSimpleEventOnboarding::Advance(std::initializer_list<std::uint8_t> from, std::uint8_t to) {
    if (std::find(from.begin(), from.end(), steps_.GeneralStep) == from.end()) return;
    steps_.GeneralStep = to;
    Changed(std::to_string(to));
}

// Jumps over steps the player skipped but never goes back: starting a level at step 1 gives 4,
// while starting one at step 5 changes nothing.
void MapSimpleEventOnboarding::AdvanceBelow(std::uint8_t to) {
    if (steps_.GeneralStep >= to) return;
    steps_.GeneralStep = to;
    Changed(std::to_string(to));
}

// Opening the screen counts twice in the flow: 1 to 2 on the way to the tutorial, and 5 to 6 after
// a finished level. At other steps it has no effect.
void MapSimpleEventOnboarding::OpenEventScreen() {
    if (steps_.GeneralStep == 1) Advance({1}, 2);
    else if (steps_.GeneralStep == 5) Advance({5}, 6);
}

void MapSimpleEventOnboarding::ChangeTutorialSlide(std::uint32_t index) {
    // Slides count only during step 3 and only forwards. Index 2 stores 3 and reports "3.3"; going
    // back to index 0 is then ignored. The limit of 255 keeps index + 1 within the 8-bit field.
    if (steps_.GeneralStep != 3 || index >= 255 || steps_.TutorialStep >= index + 1) return;
    steps_.TutorialStep = static_cast<std::uint8_t>(index + 1);
    Changed("3." + std::to_string(steps_.TutorialStep));
}

void MapSimpleEventOnboarding::Changed(const std::string& step) {
    // The packed value is handed to the setter before analytics are sent. Both the setter and the
    // meta may be empty; without a meta the event is reported with blank details.
    if (setter_) setter_(steps_.Value());
    const events_core::AnalyticsEventMeta meta =
        meta_ ? *meta_ : events_core::AnalyticsEventMeta(std::nullopt, 0, std::nullopt, std::nullopt);
    events_core::EventsCoreAnalytics::Onboarding(meta.AnalyticsId, meta.EventId, meta.EventTypeName, step, TotalSteps,
                                                 meta.ModuleVersion);
}

// --- progress ---

MapSimpleEventProgressController::MapSimpleEventProgressController(MapSimpleController& controller, MapSimpleEvent& ev)
    : controller_(controller), ev_(ev) {
    // Gives the first FillCommonData its lower bound, so awards at or below the level already
    // saved are not claimed again.
    beforeSync_ = Data().CurrentLevelGlobalIndex;
}

MapSimpleEventProgressData& MapSimpleEventProgressController::Data() const {
    // Without a data provider the callers still get a usable record, one per thread, so they need
    // no null check. Save writes nothing in that case.
    static thread_local MapSimpleEventProgressData none;
    if (!ev_.HasDataProvider()) return none;
    return ev_.DataProvider().Data().ProgressData;
}

void MapSimpleEventProgressController::Save() {
    if (ev_.HasDataProvider()) (void)ev_.DataProvider().WriteAsync();
}

std::uint32_t MapSimpleEventProgressController::StageLevels(std::uint32_t stage) const {
    // A missing balance, an unknown stage and a stage without a level list all count as 0 levels,
    // which lets callers compare indexes without checking first.
    if (!balance_ || !balance_->Stages || stage >= balance_->Stages->size()) return 0;
    const auto& levels = (*balance_->Stages)[stage].Levels;
    return levels ? static_cast<std::uint32_t>(levels->size()) : 0;
}

void MapSimpleEventProgressController::FillCommonData() {
    if (!balance_ || !balance_->Stages || balance_->Stages->empty()) return;
    medalsByLevels_.clear();
    // Award levels count from 1 and medals from 0, so level 5 gives 4. Level 0 stays 0 because
    // subtracting would wrap the unsigned value.
    if (balance_->Awards)
        for (const auto& award : *balance_->Awards) medalsByLevels_.push_back(award.Level == 0 ? 0 : award.Level - 1);
    auto& data = Data();
    // A completed event only has its unwatched values rebuilt; no position is recalculated, no
    // award claimed and Complete is not raised again.
    if (data.IsCompleted) {
        FillUnwatchedParams();
        return;
    }
    const auto stages = static_cast<std::uint32_t>(balance_->Stages->size());
    levelsTotal_ = 0;
    // The saved stage no longer exists in this balance. The walk restarts at stage 0 with the
    // larger of the two level indexes, and the loop below spreads it over the stages. With stages
    // of 3, 4 and 5 levels, a global index of 5 and a local index of 1, it starts as local 5 and
    // ends in stage 1 at local 2.
    if (data.CurrentStageIndex >= stages) {
        data.CurrentStageIndex = 0;
        data.CurrentLevelLocalIndex = std::max(data.CurrentLevelLocalIndex, data.CurrentLevelGlobalIndex);
    }
    std::vector<std::uint32_t> byStages;
    for (std::uint32_t i = 0; i < stages; ++i) {
        const std::uint32_t count = StageLevels(i);
        byStages.push_back(count);
        levelsTotal_ += count;
        // Carries surplus levels into the next stage, and since the stage index moves to i + 1,
        // the next pass can carry again. Local 8 in stages of 3, 4 and 5 becomes 5, then 1 in the
        // third stage. The last stage keeps its surplus, which marks the event complete below.
        if (i == data.CurrentStageIndex && i + 1 < stages && data.CurrentLevelLocalIndex >= count) {
            data.CurrentStageIndex = i + 1;
            data.CurrentLevelLocalIndex -= count;
        }
    }
    data.LevelsByStages = byStages;
    const bool complete = data.CurrentStageIndex >= stages ||
                          data.CurrentLevelLocalIndex >= StageLevels(data.CurrentStageIndex) ||
                          data.CurrentLevelGlobalIndex >= levelsTotal_;
    if (complete) {
        data.CurrentStageIndex = stages - 1;
        // The max with 1 keeps an empty stage or an empty balance from wrapping below zero.
        data.CurrentLevelLocalIndex = std::max<std::uint32_t>(StageLevels(stages - 1), 1) - 1;
        data.CurrentLevelGlobalIndex = std::max<std::uint32_t>(levelsTotal_, 1) - 1;
        data.IsCompleted = true;
    }
    if (balance_->Awards)
        for (const auto& award : *balance_->Awards) {
            // Claims awards above the last synced level and up to the current one: going from 2 to
            // 5 claims levels 3, 4 and 5. Completion lifts the upper bound, because the index has
            // just been clamped below the total.
            if (award.Level <= beforeSync_) continue;
            if (data.CurrentLevelGlobalIndex < award.Level && !data.IsCompleted) continue;
            std::uint32_t id = 0;
            ev_.EventAwardsController().TryClaimAward(award.AwardValue, id);
            MapSimpleAnalytics::RewardsClaim(ev_.MetaData(), ProgressNowUnix(), id, {});
        }
    // Moves the lower bound up only after the loop has used it.
    beforeSync_ = data.CurrentLevelGlobalIndex;
    FillUnwatchedParams();
    Save();
    if (data.IsCompleted) Complete.Raise();
}

void MapSimpleEventProgressController::LevelCompleted(std::uint32_t timeSec) {
    auto& data = Data();
    // The completed check makes extra calls after the last level harmless to the indexes.
    if (data.IsCompleted || !balance_ || !balance_->Stages || balance_->Stages->empty()) return;
    data.CurrentLevelProgress = 0;
    data.CurrentLevelGlobalIndex += 1;
    const auto stages = static_cast<std::uint32_t>(balance_->Stages->size());
    // With a first stage of 3 levels, finishing local index 2 gives 2 + 1 >= 3, so the stage
    // closes and the player moves to stage 1, local 0, while the global index becomes 3. Stage
    // analytics go out before the index moves, so they name the finished stage.
    if (data.CurrentLevelLocalIndex + 1 >= StageLevels(data.CurrentStageIndex)) {
        events_core::EventsCoreAnalytics::StageFinish(ev_.AnalyticsEventMeta(), ev_.MetaData().Segment,
                                                      data.CurrentStageIndex, timeSec);
        if (data.CurrentStageIndex + 1 >= stages) {
            data.IsCompleted = true;
            Save();
            data.HasUnwatchedStep = true;
            FillUnwatchedParams();
            ClaimUnwatched();
            Complete.Raise();
            return;
        }
        data.CurrentLevelLocalIndex = 0;
        data.CurrentStageIndex += 1;
    } else {
        data.CurrentLevelLocalIndex += 1;
    }
    data.HasUnwatchedStep = true;
    Save();
    // Must run before ClaimUnwatched, which grants only what is selected here, and after the flag
    // is raised, since both return at once without it.
    FillUnwatchedParams();
    ClaimUnwatched();
}

void MapSimpleEventProgressController::LevelFailed() {
    Data().CurrentLevelProgress = 0;
    Save();
}

void MapSimpleEventProgressController::LevelProgressChanged(float progress) {
    if (std::isnan(progress)) return;
    progress = std::clamp(progress, 0.0f, 1.0f);
    auto& data = Data();
    // The bound is the smallest positive float, so only an exactly equal value skips the write.
    if (std::fabs(data.CurrentLevelProgress - progress) < std::numeric_limits<float>::denorm_min()) return;
    data.CurrentLevelProgress = progress;
    Save();
}

events_core::EventPlayRequest MapSimpleEventProgressController::GetPlayRequest() const {
    events_core::EventPlayRequest request;
    const auto& data = Data();
    request.LevelMode = balance_ && balance_->Meta.IsUniversal ? events_core::EventLevelMode::Universal
                                                               : events_core::EventLevelMode::Self;
    // Level numbers count from 1. The id and difficulty below keep their defaults when the saved
    // position has no matching level in the balance.
    request.LevelNum = data.CurrentLevelGlobalIndex + 1;
    if (balance_ && balance_->Stages && data.CurrentStageIndex < balance_->Stages->size()) {
        const auto& levels = (*balance_->Stages)[data.CurrentStageIndex].Levels;
        if (levels && data.CurrentLevelLocalIndex < levels->size()) {
            request.LevelId = (*levels)[data.CurrentLevelLocalIndex].LevelId;
            request.Difficulty = (*levels)[data.CurrentLevelLocalIndex].Difficulty;
        }
    }
    request.Progress = data.CurrentLevelProgress;
    return request;
}

void MapSimpleEventProgressController::ResetUnwatched() {
    isUnwatchedStageChange_ = isUnwatchedReward_ = isUnwatchedAward_ = false;
    unwatchedRewards_.reset();
    unwatchedAward_.reset();
}

void MapSimpleEventProgressController::FillUnwatchedParams() {
    const auto& data = Data();
    if (!data.HasUnwatchedStep) return;
    ResetUnwatched();
    // Local index 0 after a completed level means that a new stage has just been entered.
    isUnwatchedStageChange_ = data.CurrentLevelLocalIndex == 0;
    const std::uint32_t required = data.CurrentLevelGlobalIndex;
    if (!balance_) return;
    if (balance_->Rewards && !balance_->Rewards->empty()) {
        std::vector<MapSimpleEventBalanceReward> rewards;
        // The global index equals the number of levels finished, so a reward with Level 3 matches
        // right after the third level. Several rewards may share a level; for awards only the
        // first match is used.
        for (const auto& reward : *balance_->Rewards)
            if (reward.Level == required) rewards.push_back(reward);
        isUnwatchedReward_ = !rewards.empty();
        if (isUnwatchedReward_) unwatchedRewards_ = std::move(rewards);
    }
    if (balance_->Awards && !balance_->Awards->empty()) {
        const auto it = std::find_if(balance_->Awards->begin(), balance_->Awards->end(),
                                     [required](const auto& award) { return award.Level == required; });
        // Also sets the awards controller's current value, which ClaimUnwatched relies on when it
        // claims without naming one.
        unwatchedAward_ = ev_.EventAwardsController().SelectValue(
            it == balance_->Awards->end() ? std::nullopt : std::optional(it->AwardValue));
        isUnwatchedAward_ = unwatchedAward_.has_value();
    }
}

void MapSimpleEventProgressController::ClaimUnwatched() {
    // The flag is not lowered here, so a second call for the same step would claim again;
    // ApplyWatchedStep is what ends the step.
    if (!Data().HasUnwatchedStep) return;
    std::vector<events_core::EventsReward> rewards;
    if (unwatchedRewards_)
        for (const auto& reward : *unwatchedRewards_)
            rewards.push_back(
                {static_cast<events_core::EventsRewardType>(reward.RewardType), reward.Amount, std::nullopt});
    if (!rewards.empty())
        if (const auto& game = controller_.Rewards()) game->ClaimReward(rewards);
    std::optional<std::uint32_t> awardId;
    if (unwatchedAward_) {
        std::uint32_t id = 0;
        ev_.EventAwardsController().TryClaimAward(id);
        awardId = id;
    }
    MapSimpleAnalytics::RewardsClaim(ev_.MetaData(), ProgressNowUnix(), awardId, rewards);
}

void MapSimpleEventProgressController::ApplyWatchedStep() {
    Data().HasUnwatchedStep = false;
    Save();
    ResetUnwatched();
}

}  // namespace events_map
