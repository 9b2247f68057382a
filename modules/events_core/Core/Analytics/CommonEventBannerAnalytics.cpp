/*
 * Decides when an event's banner and onboarding steps are reported and passes them to
 * EventsCoreAnalytics. The banner half joins two inputs, focus changes and session starts, through
 * one flag that limits the reports. The onboarding half is a small state machine packed into one
 * number: a player action moves it only from the steps that allow it, and a move first hands the
 * new number to the callback and then sends the step.
 */
#include "modules/events_core/Core/Analytics/CommonEventBannerAnalytics.hpp"

#include "modules/events_core/Core/Analytics/EventsCoreAnalytics.hpp"

namespace events_core {

CommonEventBannerAnalytics::CommonEventBannerAnalytics(std::shared_ptr<AnalyticsEventMeta> analyticsEventMeta,
                                                       std::function<std::uint32_t()> getSegment,
                                                       std::function<wrappers::AnalyticsArgs()> getAdditional)
    : meta_(std::move(analyticsEventMeta)),
      getSegment_(std::move(getSegment)),
      getAdditional_(std::move(getAdditional)) {}

void CommonEventBannerAnalytics::ResetSessionFlag() {
    // A banner already in focus gets no further focus change, so its report for the new session
    // goes out here.
    if (IsFocus) {
        SendBannerShow();
        IsSendBannerFocusOnCurrentSession = true;
    } else {
        IsSendBannerFocusOnCurrentSession = false;
    }
}

void CommonEventBannerAnalytics::OnFocusChanged(bool isFocus) {
    if (isFocus == IsFocus) return;
    IsFocus = isFocus;
    if (!IsSendBannerFocusOnCurrentSession && IsFocus) {
        IsSendBannerFocusOnCurrentSession = true;
        SendBannerShow();
    }
}

void CommonEventBannerAnalytics::SendBannerShow() {
    if (!meta_) return;
    const std::uint32_t segment = getSegment_ ? getSegment_() : 0;
    std::optional<wrappers::AnalyticsArgs> additions;
    // Kept in a local so the pointer passed below stays valid during the call.
    if (getAdditional_) additions = getAdditional_();
    EventsCoreAnalytics::ShowBanner(State, meta_->AnalyticsId, meta_->EventId, meta_->EventTypeName, segment,
                                    BannerType, meta_->ModuleVersion, additions ? &*additions : nullptr);
}

CommonEventOnboardingController::CommonEventOnboardingController(std::shared_ptr<AnalyticsEventMeta> analyticsMeta,
                                                                 std::uint32_t onboardingProgress,
                                                                 std::function<void(std::uint32_t)> changed)
    : meta_(std::move(analyticsMeta)), value_(onboardingProgress), changed_(std::move(changed)) {}

void CommonEventOnboardingController::SetGeneral(std::uint32_t step) {
    // Replaces the low half and keeps the slide: 0x00020003 with step 4 becomes 0x00020004.
    value_ = (value_ & 0xFFFF0000u) | (step & 0xFFFFu);
    Changed(std::to_string(step));
}

void CommonEventOnboardingController::Changed(const std::string& step) {
    if (changed_) changed_(value_);
    if (meta_)
        EventsCoreAnalytics::Onboarding(meta_->AnalyticsId, meta_->EventId, meta_->EventTypeName, step, TotalSteps,
                                        meta_->ModuleVersion);
}

void CommonEventOnboardingController::BannerClick() {
    if (GeneralStep() == 0) SetGeneral(Banner);
}
void CommonEventOnboardingController::OpenEventScreen() {
    if (GeneralStep() == Banner) SetGeneral(GeScreen);
    else if (GeneralStep() == GameFinish) SetGeneral(GeScreenAgain);
}
void CommonEventOnboardingController::OpenTutorial() {
    if (GeneralStep() == GeScreen) SetGeneral(Tutorial);
}
void CommonEventOnboardingController::ChangeTutorialSlide(std::uint32_t index) {
    // Slides only move forward, and index + 1 must fit in 16 bits. At slide 2, index 1 is refused
    // (2 >= 2), while index 2 stores 3 and sends "3.3".
    if (GeneralStep() != Tutorial || index >= 0xFFFFu || TutorialStep() >= index + 1) return;
    value_ = (value_ & 0xFFFFu) | ((index + 1) << 16);
    Changed(std::to_string(Tutorial) + "." + std::to_string(index + 1));
}
void CommonEventOnboardingController::LevelStarted() {
    // Comparing with < lets a player who skipped the tutorial jump from step 1 straight to 4,
    // while a later level start at step 5 changes nothing.
    if (GeneralStep() < GameStart) SetGeneral(GameStart);
}
void CommonEventOnboardingController::LevelFinished() {
    if (GeneralStep() < GameFinish) SetGeneral(GameFinish);
}

}  // namespace events_core
