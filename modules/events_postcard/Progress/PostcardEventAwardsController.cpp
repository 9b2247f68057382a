/*
 * Looks up award and avatar ids by configured value, claims awards, and advances the packed
 * onboarding word. Both lookups are linear scans in which 0 stands for no match, and the claim
 * step ignores that 0, so a missed lookup passes through without a check by the caller. The
 * onboarding half is a small state machine: its entry points test the current step before they
 * write a new one, and a change goes first to the progress callback and then to analytics.
 */
#include "modules/events_postcard/Progress/PostcardEventAwardsController.hpp"

#include "modules/events_core/Core/Analytics/EventsCoreAnalytics.hpp"
#include "modules/events_core/Core/_SubControllers/Awards/SubControllerAwards.hpp"

namespace events_postcard {

PostcardEventAwardsController::PostcardEventAwardsController(
    std::shared_ptr<events_core::SubControllerAwards> awards,
    std::optional<std::vector<events_core::MasterConfigEventAward>> configured)
    : awards_(std::move(awards)), configured_(std::move(configured)) {}

void PostcardEventAwardsController::UseNewAwards(
    std::optional<std::vector<events_core::MasterConfigEventAward>> configured) {
    configured_ = std::move(configured);
    Cache();
}

void PostcardEventAwardsController::Cache() {
    if (awards_) awards_->CacheAwards(configured_);
}

// An absent value stays absent, while a present value without a match gives 0, so a caller can
// tell the two apart.
std::optional<std::uint32_t> PostcardEventAwardsController::SelectValue(std::optional<std::uint32_t> value) const {
    if (!value) return std::nullopt;
    return GetAwardId(*value);
}

std::uint32_t PostcardEventAwardsController::GetAwardId(std::uint32_t value) const {
    if (!configured_) return 0;
    for (const auto& award : *configured_)
        if (award.Value == value) return award.AwardId;
    return 0;
}

void PostcardEventAwardsController::TryClaimAward(std::uint32_t value) { ClaimAwardId(GetAwardId(value)); }

void PostcardEventAwardsController::ClaimAwardId(std::uint32_t awardId) {
    if (awardId != 0 && awards_) awards_->ClaimAward(awardId, true);
}

std::optional<std::uint32_t> PostcardEventAvatarsController::SelectValue(std::optional<std::uint32_t> value) const {
    if (!value) return std::nullopt;
    return GetAvatarId(*value);
}

std::uint32_t PostcardEventAvatarsController::GetAvatarId(std::uint32_t value) const {
    if (!avatars_) return 0;
    for (const auto& avatar : *avatars_)
        if (avatar.Value == value) return avatar.AvatarId;
    return 0;
}

PostcardEventOnboarding::PostcardEventOnboarding(events_core::AnalyticsEventMeta analyticsMeta, std::uint32_t value,
                                                 std::function<void(std::uint32_t)> onProgress)
    : analyticsMeta_(std::move(analyticsMeta)), value_(value), onProgress_(std::move(onProgress)) {}

void PostcardEventOnboarding::SetGeneral(std::uint8_t step) {
    // Replaces the low byte and keeps the rest: with 0x030003 stored (page 3, step 3), step 4
    // gives 0x030004.
    value_ = (value_ & ~0xFFu) | step;
    Changed(std::to_string(step));
}

void PostcardEventOnboarding::Changed(const std::string& stepText) {
    if (onProgress_) onProgress_(value_);
    events_core::EventsCoreAnalytics::Onboarding(analyticsMeta_.AnalyticsId, analyticsMeta_.EventId,
                                                 analyticsMeta_.EventTypeName, stepText, TotalSteps,
                                                 analyticsMeta_.ModuleVersion);
}

void PostcardEventOnboarding::BannerClick() {
    if (GeneralStep() == 0) SetGeneral(Banner);
}

void PostcardEventOnboarding::OpenEventScreen() {
    // A word still at 0 stays there: the first visit counts only after the banner click, the
    // second only after a finished game.
    if (GeneralStep() == Banner) SetGeneral(GeScreen);
    else if (GeneralStep() == GameFinish) SetGeneral(GeScreenAgain);
}

void PostcardEventOnboarding::OpenTutorial() {
    if (GeneralStep() == GeScreen) SetGeneral(Tutorial);
}

void PostcardEventOnboarding::ChangeTutorialSlide(std::uint32_t index) {
    // Pages only move forward: with page 2 stored, index 1 is ignored and index 2 stores page 3.
    // Index 255 would make page 256, which does not fit in 8 bits.
    if (GeneralStep() != Tutorial || index >= 255 || TutorialStep() >= index + 1) return;
    const std::uint32_t page = index + 1;
    value_ = (value_ & ~0xFF0000u) | (page << 16);
    Changed(std::to_string(Tutorial) + "." + std::to_string(page));
}

void PostcardEventOnboarding::LevelStarted() {
    // Less-than rather than equality, so a player who skipped the banner or the tutorial still
    // reaches this step.
    if (GeneralStep() < GameStart) SetGeneral(GameStart);
}

void PostcardEventOnboarding::LevelFinished() {
    if (GeneralStep() < GameFinish) SetGeneral(GameFinish);
}

}  // namespace events_postcard
