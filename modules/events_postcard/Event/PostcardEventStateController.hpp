#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "modules/events_postcard/Data/PostcardRecords.hpp"

namespace events_postcard {

class PostcardController;
class PostcardEvent;

// Finish and termination times of an event, in local-clock seconds, kept wide so that a start
// near the end of the u32 range never wraps round to a time in the past.
struct PostcardEventTimes {
    static constexpr std::uint64_t TerminationGraceSec = 172800;  // 48 hours after the finish
    static std::uint64_t FinishDate(const PostcardEventMetaData& meta) { return meta.FinishDate(); }
    static std::uint64_t TerminationTime(const PostcardEventMetaData& meta) {
        return meta.FinishDate() + TerminationGraceSec;
    }
    // Clamped for what takes u32 seconds.
    static std::uint32_t ToU32(std::uint64_t seconds) {
        return seconds > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(seconds);
    }
};

// Moves one event through Idle, Active and Finished and tears it down at the end. Its timers are
// checked against the clock on every `CheckTimers`, so a clock set back simply finds them not yet
// due and they stay armed for the next check.
class PostcardEventStateController {
public:
    PostcardEventStateController(PostcardController& controller, PostcardEvent& ev,
                                 std::function<std::uint32_t()> nowLocal);

    void Initialize(std::function<void()> onStateChanged);
    // The event's start conditions are reached.
    void OnConditionsReached();
    // After each package registration.
    void TryLaunch(bool bannerRegistered, bool allRegistered);
    void OnFinishReached(PostcardFinishReason reason);
    void OnBannerShown();
    void OnBannerHide();
    void OnFinishPopupOpen();
    // Runs the armed timeout and the terminator when their time has come.
    void CheckTimers();

    bool IsTerminated() const { return isTerminated_; }
    bool IsTerminatorFired() const { return terminatorFired_; }
    bool IsTimeoutArmed() const { return timeoutArmed_; }
    bool IsCanShowBanner() const { return canShowBanner_; }
    bool IsCanShowFullUi() const { return canShowFullUi_; }

private:
    PostcardEventMetaData& Meta();
    void Save();
    void AfterConditionsReached(bool isOnInitialize);
    // False when the termination time has passed (the event is then torn down).
    bool LaunchTerminator();
    void OnTerminated();
    void FinishByTimeout();
    void TerminateInternal();
    void StateChanged();

    PostcardController& controller_;
    PostcardEvent& ev_;
    std::function<std::uint32_t()> nowLocal_;
    std::function<void()> onStateChanged_;
    bool timeoutArmed_ = false;
    bool terminatorArmed_ = false;
    bool terminatorFired_ = false;
    bool isTerminated_ = false;
    bool canShowBanner_ = false;
    bool canShowFullUi_ = false;
    bool packagesDownloaded_ = false;
};

}  // namespace events_postcard
