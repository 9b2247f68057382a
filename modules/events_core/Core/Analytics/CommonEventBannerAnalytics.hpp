#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "modules/events_core/Core/Analytics/AnalyticsEventMeta.hpp"
#include "modules/wrappers/Analytics/IAnalytics.hpp"

namespace events_core {

// Reports an event's banner as shown at most once per session, when it gains focus.
class CommonEventBannerAnalytics {
public:
    CommonEventBannerAnalytics(std::shared_ptr<AnalyticsEventMeta> analyticsEventMeta,
                               std::function<std::uint32_t()> getSegment,
                               std::function<wrappers::AnalyticsArgs()> getAdditional = {});
    virtual ~CommonEventBannerAnalytics() = default;

    // Called by the event type when a new session starts.
    virtual void ResetSessionFlag();
    virtual void OnFocusChanged(bool isFocus);
    virtual void SetBannerState(std::optional<std::string> state) { State = std::move(state); }
    virtual void SetBannerType(std::optional<std::string> bannerType) { BannerType = std::move(bannerType); }

    bool IsSendBannerFocusOnCurrentSession = false;
    bool IsFocus = false;
    std::optional<std::string> State;
    std::optional<std::string> BannerType;

protected:
    virtual void SendBannerShow();

private:
    std::shared_ptr<AnalyticsEventMeta> meta_;
    std::function<std::uint32_t()> getSegment_;
    std::function<wrappers::AnalyticsArgs()> getAdditional_;
};

// A player's first steps through an event as numbered onboarding steps. The stored value holds
// the general step in its low 16 bits and the tutorial slide in its high 16 bits.
class CommonEventOnboardingController {
public:
    static constexpr std::uint32_t Banner = 1;
    static constexpr std::uint32_t GeScreen = 2;
    static constexpr std::uint32_t Tutorial = 3;
    static constexpr std::uint32_t GameStart = 4;
    static constexpr std::uint32_t GameFinish = 5;
    static constexpr std::uint32_t GeScreenAgain = 6;
    static constexpr std::uint16_t TotalSteps = 6;

    CommonEventOnboardingController(std::shared_ptr<AnalyticsEventMeta> analyticsMeta, std::uint32_t onboardingProgress,
                                    std::function<void(std::uint32_t)> onboardingProgressChanged = {});

    void BannerClick();
    void OpenEventScreen();
    void OpenTutorial();
    void ChangeTutorialSlide(std::uint32_t index);
    void LevelStarted();
    void LevelFinished();

    std::uint32_t Value() const { return value_; }
    std::uint16_t GeneralStep() const { return static_cast<std::uint16_t>(value_ & 0xFFFFu); }
    std::uint16_t TutorialStep() const { return static_cast<std::uint16_t>(value_ >> 16); }

private:
    void SetGeneral(std::uint32_t step);
    void Changed(const std::string& step);

    std::shared_ptr<AnalyticsEventMeta> meta_;
    std::uint32_t value_;
    std::function<void(std::uint32_t)> changed_;
};

}  // namespace events_core
