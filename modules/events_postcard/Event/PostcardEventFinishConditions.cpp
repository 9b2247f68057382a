/*
 * Turns two triggers, a target date and completed progress, into one callback that receives the
 * reason. Each condition raises its own finish event, which the owning object forwards. Starting a
 * condition first stops its previous run.
 */
#include "modules/events_postcard/Event/PostcardEventFinishConditions.hpp"

#include <algorithm>
#include <limits>

#include "modules/events_core/Core/Extensions/DateTimeExt.hpp"
#include "modules/events_postcard/Event/PostcardEventParts.hpp"

namespace events_postcard {

void PostcardEventFinishConditionTimeout::Start(std::uint64_t targetTime) {
    Stop();
    // Clamping keeps a far date far: 5,000,000,000 becomes 4,294,967,295 instead of wrapping to
    // 705,032,704.
    const auto target =
        static_cast<std::uint32_t>(std::min<std::uint64_t>(targetTime, std::numeric_limits<std::uint32_t>::max()));
    // A date already come runs the callback inside the call and leaves no handle.
    _timerData = events_core::EventsTimerBehaviour::Instance()->SetupTimer(
        events_core::DateTimeExt::FromUnixTimestamp(target),
        [this] {
            // Cleared before listeners run, so IsRunning() is already false for them and a Stop()
            // from inside does nothing.
            _timerData.reset();
            InvokeFinish();
        },
        this);
}

void PostcardEventFinishConditionTimeout::Stop() {
    if (!_timerData) return;
    auto timer = std::move(_timerData);
    _timerData.reset();
    if (auto* host = events_core::EventsTimerBehaviour::Existing()) host->StopTimer(timer);
}

void PostcardEventFinishConditionComplete::Start(IPostcardEventProgress* progress) {
    Stop();
    if (!progress) return;
    if (progress->IsComplete()) InvokeFinish();
    _progress = progress;
    // Every later raise of Complete is forwarded too, until Stop(). The progress must outlive this
    // subscription, because Stop() dereferences it.
    token_ = progress->Complete.Add([this] { InvokeFinish(); });
}

void PostcardEventFinishConditionComplete::Stop() {
    if (_progress) _progress->Complete.Remove(token_);
    _progress = nullptr;
    token_ = {};
}

void PostcardEventFinishConditions::Initialize(std::function<void(PostcardFinishReason)> callback) {
    _callback = std::move(callback);
    // A repeated call swaps the callback only; subscribing again would deliver each reason twice.
    if (timeoutToken_) return;
    timeoutToken_ = _conditionTimeout.OnFinish.Add([this](PostcardFinishReason r) { OnReached(r); });
    completeToken_ = _conditionComplete.OnFinish.Add([this](PostcardFinishReason r) { OnReached(r); });
}

}  // namespace events_postcard
