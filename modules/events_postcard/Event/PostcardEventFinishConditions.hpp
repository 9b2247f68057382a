#pragma once

#include <cstdint>
#include <functional>

#include "base/Event.hpp"
#include "modules/events_core/Core/_CommonSubmodules/Timers/EventsTimerBehaviour.hpp"
#include "modules/events_postcard/Data/PostcardRecords.hpp"

namespace events_postcard {

class IPostcardEventProgress;

class PostcardEventFinishConditionBase {
public:
    virtual ~PostcardEventFinishConditionBase() = default;
    base::Event<PostcardFinishReason> OnFinish;
    virtual PostcardFinishReason Reason() const = 0;

protected:
    void InvokeFinish() { OnFinish.Raise(Reason()); }
};

// Fires at the finish date on the framework's timer host, which re-checks it whenever the app
// comes back, so a date passed in the background or a clock set back is handled there.
class PostcardEventFinishConditionTimeout final : public PostcardEventFinishConditionBase {
public:
    ~PostcardEventFinishConditionTimeout() override { Stop(); }
    PostcardFinishReason Reason() const override { return PostcardFinishReason::Timeout; }
    // Local-clock seconds; a target already reached fires inside the call.
    void Start(std::uint64_t targetTime);
    void Stop();
    bool IsRunning() const { return _timerData != nullptr; }

private:
    events_core::EventsTimerBehaviour::Timer _timerData;
};

// Fires when the progress completes, at once when it already has.
class PostcardEventFinishConditionComplete final : public PostcardEventFinishConditionBase {
public:
    ~PostcardEventFinishConditionComplete() override { Stop(); }
    PostcardFinishReason Reason() const override { return PostcardFinishReason::Complete; }
    void Start(IPostcardEventProgress* progress);
    void Stop();

private:
    IPostcardEventProgress* _progress = nullptr;
    base::EventToken token_;
};

class PostcardEventFinishConditions {
public:
    void Initialize(std::function<void(PostcardFinishReason)> callback);
    void StartCheckTimeout(std::uint64_t finishDate) { _conditionTimeout.Start(finishDate); }
    void StartCheckComplete(IPostcardEventProgress* progress) { _conditionComplete.Start(progress); }
    void StopCheckTimeout() { _conditionTimeout.Stop(); }
    void StopAll() {
        _conditionTimeout.Stop();
        _conditionComplete.Stop();
    }
    bool IsTimeoutRunning() const { return _conditionTimeout.IsRunning(); }

private:
    void OnReached(PostcardFinishReason reason) {
        if (_callback) _callback(reason);
    }

    PostcardEventFinishConditionTimeout _conditionTimeout;
    PostcardEventFinishConditionComplete _conditionComplete;
    std::function<void(PostcardFinishReason)> _callback;
    base::EventToken timeoutToken_;
    base::EventToken completeToken_;
};

}  // namespace events_postcard
