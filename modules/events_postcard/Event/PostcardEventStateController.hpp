#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "base/Event.hpp"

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

// Moves one event through Idle, Active and Finished and tears it down at the end. Its triggers
// are the event's start conditions, terminator and finish conditions (timers of the framework's
// host, which re-checks them when the app comes back, so a clock set back finds them not yet due
// and they stay armed), the package registrations, the banner and the finish popup.
class PostcardEventStateController {
public:
    PostcardEventStateController(PostcardController& controller, PostcardEvent& ev);

    void Initialize(std::function<void()> onStateChanged);
    // The event's start conditions are reached.
    void OnConditionsReached();
    // After each package registration.
    void TryLaunch();
    void OnFinishReached(PostcardFinishReason reason);
    void OnBannerShown();
    void OnBannerHide();
    void OnFinishPopupOpen();
    void OnFinishPopupClosed();
    void SetOpenState(bool isOpen) { _isOpen = isOpen; }
    void SetCanShowFullUi();
    // A configuration update cleared the way for an event that waited on the server.
    void ProceedAfterSync();

    bool IsTerminated() const { return _isTerminated; }
    bool IsTimeoutArmed() const;
    bool IsCanShowBanner() const { return canShowBanner_; }
    bool IsCanShowFullUi() const { return canShowFullUi_; }
    bool IsOpen() const { return _isOpen; }
    bool IsOpenFinishPopup() const { return _isOpenFinishPopup; }

private:
    PostcardEventMetaData& Meta();
    void Save();
    void InitializeIdle();
    void InitializeActive();
    void InitializeFinished();
    void AfterConditionsReached(bool isOnInitialize);
    // False when the termination time has passed (the event is then torn down).
    bool LaunchTerminator();
    bool IsTerminatorFired() const;
    void OnTerminated();
    void FinishByTimeout();
    void FinishUnwatchedEvent();
    void FinishEventWithoutPackages();
    void TerminateInternal();
    void StateChanged();
    void StateWait();
    void RequestBanner();
    void SubscribeConditions();
    std::uint32_t OpenStage();
    std::shared_ptr<PostcardEvent> Keep();

    PostcardController& _controller;
    PostcardEvent& _ev;
    std::function<void()> _onStateChanged;
    bool _isOpen = false;
    bool _isOpenFinishPopup = false;
    bool _isTerminated = false;
    bool canShowBanner_ = false;
    bool canShowFullUi_ = false;
    base::EventToken conditionsToken_;
};

}  // namespace events_postcard
