/*
 * Decides when a banner request reaches the animator. Enqueue keeps at most one request per banner
 * in activityRequests_, and TryProcessRequests hands over the head once processing is on and the
 * animator is idle. The animator's AnimationCompleted event calls TryProcessRequests again, so the
 * queue drains one request after another. Initialize has to supply the animator before
 * StartProcessing, which does nothing without it; until the start, shows and hides that still have
 * something to change only collect in the queue.
 */
#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "base/Object.hpp"
#include "modules/zellbanners/ActivityAdapter/ViewActivityRequest.hpp"
#include "modules/zellbanners/Animation/IBannersAnimator.hpp"
#include "modules/zellbanners/Banner/ViewStatus.hpp"

namespace zellbanners {

template <class TView, class TData>
class IBannersActivityStrategy : public virtual base::Object {
public:
    virtual void Initialize(std::shared_ptr<IBannersAnimator<TView, TData>> animator) = 0;
    virtual void StartProcessing(bool startAnimated) = 0;
    virtual void StopProcessing() = 0;
    virtual void OnBannerShowRequest(TView* view, bool withAnimation, std::function<void()> onComplete) = 0;
    virtual void OnBannerHideRequest(TView* view, bool withAnimation, std::function<void()> onComplete) = 0;
    virtual void OnBannerDestroyRequest(TView* view) = 0;
    virtual void OnOrientationChanged() = 0;
    virtual void OnFinalizeRequest(TView* view) = 0;
    virtual void Dispose() = 0;
    virtual bool IsProcessingStarted() const = 0;
};

// Queues show and hide requests first in, first out and feeds them to the animator: the ones
// that may go together as one batch at the start, then one at a time whenever it is idle. A
// newer request for a banner replaces its queued ones, whose callbacks never run; destroy and
// finalize act at once.
template <class TView, class TData>
class BannersActivityStrategy : public IBannersActivityStrategy<TView, TData> {
public:
    using Request = std::shared_ptr<ViewActivityRequest<TView, TData>>;

    // The handler captures `this`, and the shared animator may outlive the strategy, so the
    // handler has to come off here.
    ~BannersActivityStrategy() override { Unsubscribe(); }

    // Call it only while not subscribed: token_ belongs to the animator that issued it, and
    // Unsubscribe removes it from whichever animator is held at that time.
    void Initialize(std::shared_ptr<IBannersAnimator<TView, TData>> animator) final { animator_ = std::move(animator); }

    bool IsProcessingStarted() const override { return isProcessingStarted_; }
    // The queue, head first.
    const std::deque<Request>& Queue() const noexcept { return activityRequests_; }

    void StartProcessing(bool startAnimated) override {
        if (isProcessingStarted_ || !animator_) return;
        // Comes before Subscribe, so that a completion raised by ending old animations does not
        // pull a request from the queue before the batch is chosen.
        animator_->FinalizeAnimations();
        isProcessingStarted_ = true;
        Subscribe();
        SelectRequestsToShow(requestsToProcess_);
        if (requestsToProcess_.empty()) {
            TryProcessRequests();
            return;
        }
        // The batch leaves the member before the animator runs, because request callbacks can call
        // back into the strategy. What stayed queued follows when AnimationCompleted arrives after
        // the batch.
        const std::vector<Request> batch = std::move(requestsToProcess_);
        requestsToProcess_.clear();
        animator_->ShowBatch(batch, startAnimated);
    }

    void StopProcessing() override {
        if (!isProcessingStarted_) return;
        // The flag and the subscription go first; otherwise a completion raised by
        // FinalizeAnimations would start the next request. The queue is kept, so a later
        // StartProcessing resumes with it.
        isProcessingStarted_ = false;
        Unsubscribe();
        if (animator_) animator_->FinalizeAnimations();
    }

    void Dispose() override {
        isProcessingStarted_ = false;
        Unsubscribe();
        if (animator_) animator_->Dispose();
        activityRequests_.clear();
        requestsToProcess_.clear();
    }

    void OnBannerShowRequest(TView* view, bool withAnimation, std::function<void()> onComplete) override {
        Enqueue(view, withAnimation, std::move(onComplete), RequestType::Show, ViewStatus::Shown);
    }
    void OnBannerHideRequest(TView* view, bool withAnimation, std::function<void()> onComplete) override {
        Enqueue(view, withAnimation, std::move(onComplete), RequestType::Hide, ViewStatus::Hidden);
    }
    void OnBannerDestroyRequest(TView* view) override {
        // Works even while processing is stopped, and does not wait for a running animation.
        ForgetRequestsAbout(view);
        if (!animator_) return;
        animator_->ProcessRequest(
            std::make_shared<ViewActivityRequest<TView, TData>>(view, nullptr, RequestType::Destroy, false), false);
    }
    void OnOrientationChanged() override {
        if (animator_) animator_->OnOrientationChange();
    }
    void OnFinalizeRequest(TView* view) final {
        ForgetRequestsAbout(view);
        if (animator_) animator_->Finalize(view);
    }

protected:
    // Moves out of the queue every show that may join the start batch: not animated, or of a
    // banner that does not track an earlier showing, or one shown before.
    virtual void SelectRequestsToShow(std::vector<Request>& container) {
        // Hides stay queued, as does an animated show of a banner that tracks showings and has had
        // none. Batch members may overtake requests for other banners; no banner has two queued,
        // so its own order cannot break.
        for (auto it = activityRequests_.begin(); it != activityRequests_.end();) {
            const Request& request = *it;
            bool joins = false;
            if (request->RequestType == RequestType::Show) {
                const TData* meta = request->Target ? request->Target->MetaData() : nullptr;
                joins = !request->WithAnimation || !meta || !meta->SupportsWasShownBefore() || meta->WasShownBefore();
            }
            if (!joins) {
                ++it;
                continue;
            }
            container.push_back(request);
            it = activityRequests_.erase(it);
        }
    }

    virtual void TryProcessRequests() {
        if (!isProcessingStarted_ || !animator_ || animator_->IsPlaying() || activityRequests_.empty()) return;
        const Request request = activityRequests_.front();
        // Popped before the call, since the animator can finish within ProcessRequest and re-enter
        // here through AnimationCompleted.
        activityRequests_.pop_front();
        bool forceScroll = false;
        if (request->RequestType == RequestType::Show) {
            const TData* meta = request->Target ? request->Target->MetaData() : nullptr;
            const bool shownBefore = meta && meta->SupportsWasShownBefore() && meta->WasShownBefore();
            // An animated show scrolls, and so does an unanimated one unless the banner is known
            // to have been shown before; hides pass false.
            forceScroll = request->WithAnimation || !shownBefore;
        }
        animator_->ProcessRequest(request, forceScroll);
    }

    // Drops the queued requests for the view without running their callbacks.
    virtual void ForgetRequestsAbout(TView* view) {
        std::erase_if(activityRequests_, [view](const Request& request) { return request->Target == view; });
    }

private:
    void Enqueue(TView* view, bool withAnimation, std::function<void()> onComplete, RequestType type, ViewStatus goal) {
        if (!view) return;
        ForgetRequestsAbout(view);
        // Checked after the old requests are dropped: if a shown banner has a hide queued and a
        // show is requested, the hide goes, the show's callback runs at once and nothing is
        // queued.
        if (view->Status() == goal) {
            if (onComplete) onComplete();
            return;
        }
        activityRequests_.push_back(
            std::make_shared<ViewActivityRequest<TView, TData>>(view, std::move(onComplete), type, withAnimation));
        TryProcessRequests();
    }
    void Subscribe() {
        if (subscribed_ || !animator_) return;
        subscribed_ = true;
        token_ = animator_->AnimationCompleted.Add([this] { TryProcessRequests(); });
    }
    void Unsubscribe() {
        if (!subscribed_) return;
        subscribed_ = false;
        if (animator_) animator_->AnimationCompleted.Remove(token_);
    }

    std::deque<Request> activityRequests_;
    std::vector<Request> requestsToProcess_;
    std::shared_ptr<IBannersAnimator<TView, TData>> animator_;
    bool isProcessingStarted_ = false;
    bool subscribed_ = false;
    base::EventToken token_{};
};

}  // namespace zellbanners
