/*
 * Carries out requests and batches, and reports through AnimationCompleted when nothing is running
 * any more. A show or hide changes the order provider, from which slots and positions follow, then
 * builds tween sequences and hands them to the banner's ViewWrap. Wraps with running sequences are
 * listed in activeWraps_; they report to OnWrapAnimationCompleted, and the last one to finish
 * triggers the event. The times returned by scroll calls delay the motion that follows them.
 * Initialize must come before the first request, since the providers are used throughout.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "base/Exceptions.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/tween/Tweens.hpp"
#include "modules/ui/ZellUI/Animation/AnimationUtils.hpp"
#include "modules/zellbanners/Animation/IBannersAnimator.hpp"
#include "modules/zellbanners/Animation/ViewWrap.hpp"
#include "modules/zellbanners/Banner/ViewStatus.hpp"

namespace zellbanners {

// Turns the carousel's requests into motion: a banner slides in or out at an edge, grows or
// shrinks in its slot, or changes at once, while the others move to their slots; the scroll
// controller brings the change into view.
template <class TView, class TData>
class BannersAnimatorBase : public IBannersAnimator<TView, TData> {
public:
    using Request = typename IBannersAnimator<TView, TData>::Request;

    // Used by AnimateMoveToPosition when the caller passes no positive duration, as with the -1 in
    // many calls.
    static constexpr float MoveDuration = 0.4f;
    static constexpr float ScaleAnimationDuration = 0.4f;
    // Local units per second: a slide over 985 units takes 2 seconds, one over 197 takes 0.4.
    static constexpr float SlideSpeed = 492.5f;
    // A sliding or growing show waits this long after the scroll before it.
    static constexpr float ShowDelay = 0.3f;
    // A shrinking hide holds the faded banner this long before it completes.
    static constexpr float HideHold = 0.4f;

    BannersAnimatorBase()
        : scaleCurve_(ui::AnimationUtils::CreateCurve(0.23f, 1.56f, 0.57f, 1.24f)),
          moveCurve_(ui::AnimationUtils::CreateCurve(0.13f, 0.63f, 0.12f, 1.21f)),
          moveReverseCurve_(ui::AnimationUtils::CreateCurve(0.13f, -0.63f, 0.12f, 1.21f)) {}
    // During destruction this call resolves to this class's DisposeAndUnsubAll; an override in a
    // subclass is not reached.
    ~BannersAnimatorBase() override { DisposeAndUnsubAll(); }

    // Neighbours moving to their slots count too, so a caller that waits for idle waits for them
    // as well as for the banner itself.
    bool IsPlaying() const override { return !activeWraps_.empty(); }

    void Initialize(std::shared_ptr<IBannersViewOrderProvider<TView, TData>> orderProvider,
                    std::shared_ptr<IBannersLayoutDataProvider> layoutDataProvider,
                    std::shared_ptr<IBannersPositionProvider> positionProvider,
                    IBannersScrollController* scrollController) override {
        orderProvider_ = std::move(orderProvider);
        layoutDataProvider_ = std::move(layoutDataProvider);
        positionProvider_ = std::move(positionProvider);
        scrollController_ = scrollController;
        // Tracks the lifetime of the controller's component. A controller that is not an engine
        // Component leaves this empty, and Scroll() then returns null as if there were none.
        scrollLife_ = dynamic_cast<engine::Component*>(scrollController);
    }

    void ProcessRequest(const Request& request, bool forceScroll) override {
        if (!request) throw base::ArgumentNullException("request");
        // Held for the whole dispatch, so a completion inside it is announced only after the
        // handler returns, and only if nothing was left running.
        Busy busy(*this);
        switch (request->RequestType) {
            case RequestType::Show: ProcessShowRequest(request, forceScroll); return;
            case RequestType::Hide: ProcessHideRequest(request, forceScroll); return;
            case RequestType::Destroy: ProcessDestroyRequest(request); return;
        }
        throw base::ArgumentOutOfRangeException("request");
    }

    void ShowBatch(const std::vector<Request>& requests, bool withAnimations) override {
        Busy busy(*this);
        if (requests.empty()) {
            // An empty batch still completes, because a listener may be waiting for the event
            // before it sends its next request.
            RaiseCompleted();
            return;
        }
        if (withAnimations) {
            ShowBatchAnimated(requests);
            return;
        }
        ShowBatchNonAnimated(requests);
        // The event goes out when `busy` is destroyed at the end of this method, unless an outer
        // call is still busy or something is running.
        RaiseCompleted();
    }

    void FinalizeAnimations() override {
        Busy busy(*this);
        // Ends what runs, callbacks included, so a show under way ends as Shown and a hide as
        // Hidden, and their requesters are called.
        for (const auto& entry : Snapshot()) entry.wrap->ForceKill(true);
    }

    void OnOrientationChange() final {
        Busy busy(*this);
        UpdateSize();
        AnimateMoveToDesiredPositions(moveCurve_, 0, -1);
    }

    void Finalize(TView* view) final {
        Busy busy(*this);
        if (auto wrap = TryGetWrap(view)) wrap->ForceKill(true);
    }

    void Dispose() override {
        DisposeAndUnsubAll();
        allWraps_.clear();
        // Holds raw pointers to the wraps just released, so it has to be emptied too; clearing it
        // directly raises no AnimationCompleted.
        activeWraps_.clear();
    }

protected:
    // Ties a banner to its wrap. The token is the subscription on that wrap's event, needed to
    // take the handler off before disposal.
    struct Entry {
        engine::Ref<TView> view;
        std::shared_ptr<ViewWrap> wrap;
        base::EventToken token;
    };

    // ---- batches -------------------------------------------------------------------------

    virtual void ShowBatchAnimated(const std::vector<Request>& requests) {
        FinalizeAnimations();
        // The whole batch joins the order before a position is read, since each added banner can
        // change the slots and the content width.
        for (const auto& request : requests) orderProvider_->Add(request->Target);
        if (auto* scroll = Scroll()) {
            scroll->UpdateWidth();
            scroll->ResetScrollPosition();
        }
        // Runs before the loop marks the new banners Showing, so those still hidden are skipped
        // here and the ones already in view make room.
        AnimateMoveToDesiredPositions(moveCurve_, 0, -1);
        for (const auto& request : requests) {
            TView* view = request->Target;
            if (!view) continue;
            GetOrCreateWrap(view);
            ApplySize(view, layoutDataProvider_->BannerSize());
            SetInPosition(view);
            view->SetStatus(ViewStatus::Showing);
            engine::Ref<TView> ref(view);
            AnimateUpScaleShow(
                view,
                [ref, request] {
                    // The view may be gone by the time the tween ends; the requester is called
                    // either way.
                    if (auto* live = ref.Get()) live->SetStatus(ViewStatus::Shown);
                    if (request->OnComplete) request->OnComplete();
                },
                0);
        }
    }

    virtual void ShowBatchNonAnimated(const std::vector<Request>& requests) {
        FinalizeAnimations();
        for (const auto& request : requests) orderProvider_->Add(request->Target);
        if (auto* scroll = Scroll()) {
            scroll->UpdateWidth();
            scroll->ResetScrollPosition();
        }
        for (const auto& request : requests) {
            TView* view = request->Target;
            if (!view) continue;
            GetOrCreateWrap(view);
            ApplySize(view, layoutDataProvider_->BannerSize());
            view->SetStatus(ViewStatus::Shown);
            if (auto* group = view->CanvasGroup()) group->SetAlpha(1);
            view->SetIsActive(true);
            if (request->OnComplete) request->OnComplete();
        }
        // Placed last, from the final order: banners shown earlier jump to their new slots along
        // with the new ones, without a tween.
        for (const auto& entry : Snapshot())
            if (auto* view = entry.view.Get()) SetInPosition(view);
    }

    // ---- showing -------------------------------------------------------------------------

    virtual void ProcessShowRequest(const Request& request, bool forceScroll) {
        TView* view = request->Target;
        if (!view) return;
        view->SetStatus(ViewStatus::Showing);
        orderProvider_->Add(view);
        ApplySize(view, layoutDataProvider_->BannerSize());
        // Read after Add, so it includes this banner. With three active banners, index 2 slides in
        // from the right, index 0 from the left, and index 1 grows in its slot; a lone banner
        // grows too.
        const int count = orderProvider_->ActiveBannersCount();
        if (!request->WithAnimation) return ShowNonAnimated(request);
        if (count <= 1) return ShowUpScale(request, forceScroll);
        const int index = IndexOf(view);
        if (index == count - 1) return ShowSlideRight(request, forceScroll);
        if (index == 0) return ShowSlideLeft(request, forceScroll);
        ShowUpScale(request, forceScroll);
    }

    virtual void ShowNonAnimated(const Request& request) {
        TView* view = request->Target;
        // What still runs for the banner ends first, its callbacks included.
        if (auto wrap = TryGetWrap(view)) wrap->ForceKill(true);
        // Set again because the callback of a killed hide may just have marked the banner Hidden
        // and switched it off.
        view->SetStatus(ViewStatus::Showing);
        view->SetIsActive(true);
        if (auto* group = view->CanvasGroup()) group->SetAlpha(1);
        if (auto* transform = view->Transform()) transform->SetLocalScale({1, 1, 1});
        if (auto* scroll = Scroll()) scroll->UpdateWidth();
        SetInPosition(view);
        AnimateMoveToDesiredPositions(moveCurve_, 0, -1);
        // Created only after the neighbours were set moving, so a first-time banner sits in its
        // slot without a tween; from now on the wrap includes it in later moves.
        GetOrCreateWrap(view);
        view->SetStatus(ViewStatus::Shown);
        if (request->OnComplete) request->OnComplete();
        RaiseCompletedIfIdle();
    }

    virtual void ShowSlideLeft(const Request& request, bool forceScroll) {
        TView* view = request->Target;
        auto* scroll = Scroll();
        if (scroll) scroll->UpdateWidth();
        const int index = IndexOf(view);
        float expected = 0;
        if (orderProvider_->ActiveBannersCount() > 1 && forceScroll && scroll) expected = scroll->SnapToBanner(index);
        if (auto* group = view->CanvasGroup()) group->SetAlpha(1);
        view->SetIsActive(true);
        // With spacing 10, width 100 and pivot 0.5, EdgeOffset is 10 + 100 * 0.5 = 60, and the
        // banner starts at x = -120.
        const float startX = -2 * EdgeOffset(view);
        JumpX(view, startX);
        SlideIn(request, forceScroll, startX, expected, index, false);
    }

    virtual void ShowSlideRight(const Request& request, bool forceScroll) {
        TView* view = request->Target;
        auto* scroll = Scroll();
        if (scroll) scroll->UpdateWidth();
        const int index = IndexOf(view);
        float expected = 0;
        // Applies from index 2 on: the scroll aims at the right corner of the banner before this
        // one, plus padding. A banner at index 1 slides in without this first scroll.
        if (forceScroll && index - 1 > 0 && scroll)
            expected = scroll->SnapRightToPosition(positionProvider_->GetRightCornerPosition(index - 1) +
                                                   layoutDataProvider_->DynamicPadding());
        if (auto* group = view->CanvasGroup()) group->SetAlpha(1);
        view->SetIsActive(true);
        // Content 300 wide and an edge offset of 60 give a start at x = 420. The width is read
        // after UpdateWidth above.
        const float startX = ContentWidth() + 2 * EdgeOffset(view);
        JumpX(view, startX);
        SlideIn(request, forceScroll, startX, expected, index, true);
    }

    virtual void ShowUpScale(const Request& request, bool forceScroll) {
        TView* view = request->Target;
        auto* scroll = Scroll();
        if (scroll) scroll->UpdateWidth();
        const int count = orderProvider_->ActiveBannersCount();
        const int index = IndexOf(view);
        float expected = 0;
        if (count > 1 && forceScroll && scroll) {
            if (index == 0) expected = scroll->SnapLeftTo(0);
            else if (index == count - 1) expected = scroll->SnapRightTo(index);
            else {
                // Aims at the middle of the gap in which the banner grows: corners at 210 and 220
                // give 215.
                const float right = positionProvider_->GetRightCornerPosition(index - 1);
                const float left = positionProvider_->GetLeftCornerPosition(index);
                expected = scroll->FocusOnPosition(right + (left - right) * 0.5f);
            }
        }
        // The banner jumps to its slot; its entrance is made of scale and alpha alone. If the
        // scroll takes 0.2 seconds, the neighbours start at 0.2 and the banner grows from 0.5 to
        // 0.9.
        SetInPosition(view);
        AnimateMoveToDesiredPositions(moveCurve_, expected, -1);
        view->SetIsActive(true);
        auto wrap = GetOrCreateWrap(view);
        engine::Ref<TView> ref(view);
        AnimateUpScaleShow(
            view,
            [ref, request] {
                if (auto* live = ref.Get()) live->SetStatus(ViewStatus::Shown);
                if (request->OnComplete) request->OnComplete();
            },
            expected + ShowDelay);
        if (!forceScroll || index <= 0 || index >= count - 1) return;
        auto* scrollObject = scrollLife_.Get();
        // Half of one slot step, spacing plus width, per 0.4 seconds: spacing 10 and width 190
        // give 200 / 0.4 * 0.5 = 250.
        const float speed = (layoutDataProvider_->Spacing() + layoutDataProvider_->BannerSize().x) / 0.4f * 0.5f;
        // Tied to the scroll view, the call may outlive the animator.
        std::weak_ptr<bool> alive = alive_;
        auto delayed = engine::Tweens::DelayedCall(
            expected,
            [this, alive, index, speed] {
                if (alive.expired()) return;
                if (auto* live = Scroll(); live && layoutDataProvider_)
                    live->FocusOnBanner(index, false, nullptr, speed);
            },
            true);
        if (scrollObject) delayed.SetLink(scrollObject->gameObject());
        else delayed.Kill();
        // The sequence has not played a step yet, so it still takes callbacks.
        if (auto animation = wrap->AnimationSequence(); animation && animation.IsActive())
            animation.AppendCallback([this] {
                if (auto* live = Scroll()) live->DoSnap();
            });
    }

    // ---- hiding --------------------------------------------------------------------------

    virtual void ProcessHideRequest(const Request& request, bool forceScroll) {
        TView* view = request->Target;
        if (!view) return;
        // Count and index are read while the banner is still in the order; the handlers below
        // remove it.
        const int count = orderProvider_->ActiveBannersCount();
        view->SetStatus(ViewStatus::Hiding);
        if (!request->WithAnimation) return HideNonAnimated(request);
        const TData* meta = view->MetaData();
        const bool shownBefore = meta && meta->WasShownBefore();
        const int index = IndexOf(view);
        // An end banner slides out only if it is not marked as shown before. With three active,
        // index 2 then goes right and index 0 left; a banner that was shown before, sits in the
        // middle or is alone shrinks instead.
        if (count >= 2 && !shownBefore && index == count - 1) return HideSlideRight(request, forceScroll);
        if (count >= 2 && !shownBefore && index == 0) return HideSlideLeft(request, forceScroll);
        HideDownScaled(request, forceScroll);
    }

    virtual void HideNonAnimated(const Request& request) {
        TView* view = request->Target;
        // Comes before the changes below: killing a show runs its callback, which would otherwise
        // mark the banner Shown after it was hidden.
        if (auto wrap = TryGetWrap(view)) wrap->ForceKill(true);
        orderProvider_->Remove(view);
        if (auto* scroll = Scroll()) scroll->UpdateWidth();
        view->SetIsActive(false);
        // Must precede the move pass, which picks banners by status and would take this one along
        // if a killed show had left it Shown.
        view->SetStatus(ViewStatus::Hidden);
        AnimateMoveToDesiredPositions(moveCurve_, 0, -1);
        if (request->OnComplete) request->OnComplete();
        RaiseCompletedIfIdle();
    }

    virtual void HideSlideLeft(const Request& request, bool forceScroll) {
        TView* view = request->Target;
        const float targetX = -2 * EdgeOffset(view);
        SlideOut(request, forceScroll, targetX);
    }

    virtual void HideSlideRight(const Request& request, bool forceScroll) {
        TView* view = request->Target;
        const float targetX = ContentWidth() + 2 * EdgeOffset(view);
        SlideOut(request, forceScroll, targetX);
    }

    virtual void HideDownScaled(const Request& request, bool forceScroll) {
        TView* view = request->Target;
        auto* scroll = Scroll();
        float expected = 0;
        if (forceScroll && scroll) expected = scroll->FocusOnBanner(view->Transform());
        orderProvider_->Remove(view);
        auto wrap = GetOrCreateWrap(view);
        // A move still under way would carry the banner along while it shrinks, so it is dropped
        // without completing.
        if (auto move = wrap->MoveSequence(); move && move.IsActive()) move.Kill(false);
        // With a scroll of 0.2 seconds, the banner fades from 0.2 to 0.6, the neighbours close the
        // gap from 0.6 to 1.0, and the hold ends at 1.0, so the hide completes as they arrive.
        AnimateMoveToDesiredPositions(moveCurve_, expected + HideHold, -1);
        engine::Ref<TView> ref(view);
        AnimateDownScaleHide(
            view,
            [this, ref, request, forceScroll] {
                if (forceScroll)
                    if (auto* live = Scroll()) live->DoSnap();
                if (auto* live = ref.Get()) {
                    live->SetStatus(ViewStatus::Hidden);
                    live->SetIsActive(false);
                }
                if (auto* live = Scroll()) live->UpdateWidth();
                if (request->OnComplete) request->OnComplete();
            },
            expected, HideHold);
    }

    // ---- destroying ----------------------------------------------------------------------

    virtual void ProcessDestroyRequest(const Request& request) {
        TView* view = request->Target;
        // Drops the wrap first, so the move pass below leaves the view alone. This may empty
        // activeWraps_ and report completion; the guard in ProcessRequest holds that back until
        // the neighbours' moves are set up.
        DisposeView(view);
        orderProvider_->Remove(view);
        if (auto* scroll = Scroll()) scroll->UpdateWidth();
        AnimateMoveToDesiredPositions(moveCurve_, 0, -1);
        if (request->OnComplete) request->OnComplete();
        RaiseCompletedIfIdle();
    }

    // ---- wraps ---------------------------------------------------------------------------

    virtual void OnWrapAnimationCompleted(ViewWrap* wrap) {
        std::erase(activeWraps_, wrap);
        if (activeWraps_.empty()) RaiseCompleted();
    }

    // Keeps one wrap per banner, which stays after a hide until the banner is destroyed or the
    // animator disposed. The move and size passes walk these wraps, so a banner without one is not
    // touched by them.
    virtual std::shared_ptr<ViewWrap> GetOrCreateWrap(TView* view) {
        if (auto wrap = TryGetWrap(view)) return wrap;
        auto wrap = std::make_shared<ViewWrap>();
        const base::EventToken token =
            wrap->AnimationCompleted.Add([this](ViewWrap* w) { OnWrapAnimationCompleted(w); });
        allWraps_.push_back({engine::Ref<TView>(view), wrap, token});
        return wrap;
    }

    virtual std::shared_ptr<ViewWrap> TryGetWrap(const TView* view) {
        // Needed because an entry whose view is gone also gives null and would match.
        if (!view) return nullptr;
        for (const auto& entry : allWraps_)
            if (entry.view.Get() == view) return entry.wrap;
        return nullptr;
    }

    virtual void DisposeAndUnsubAll() {
        // The list is emptied before disposal, so code called back meanwhile finds no wraps. Each
        // handler comes off before its wrap is disposed, so no completion is reported.
        const std::vector<Entry> entries = std::move(allWraps_);
        allWraps_.clear();
        for (const auto& entry : entries) {
            entry.wrap->AnimationCompleted.Remove(entry.token);
            entry.wrap->Dispose();
        }
    }

    virtual void DisposeView(TView* view) {
        const auto found = std::find_if(allWraps_.begin(), allWraps_.end(),
                                        [view](const Entry& entry) { return entry.view.Get() == view; });
        if (found == allWraps_.end()) return;
        // The copy keeps the wrap alive after the erase, until its pointer has been taken out of
        // activeWraps_.
        const Entry entry = *found;
        allWraps_.erase(found);
        entry.wrap->AnimationCompleted.Remove(entry.token);
        entry.wrap->Dispose();
        // Called by hand because the handler is already off; without it, a running wrap's pointer
        // would stay in activeWraps_ and IsPlaying would remain true.
        OnWrapAnimationCompleted(entry.wrap.get());
    }

    // ---- positions -----------------------------------------------------------------------

    virtual void SetInPosition(TView* view) {
        if (auto* transform = view->Transform()) transform->SetLocalPosition(GetDesiredPosition(view));
    }

    virtual engine::Vector3 GetDesiredPosition(TView* view) {
        auto* transform = view->Transform();
        const engine::Vector3 local = transform ? transform->localPosition() : engine::Vector3{};
        const TData* meta = view->MetaData();
        // A banner without an index gets the slot after the last. The resulting x is where the
        // pivot lies: left corner 220, width 100 and pivot 0.5 give 270.
        const int slot = meta && meta->Index() ? *meta->Index() : orderProvider_->ActiveBannersCount();
        const float pivot = transform ? transform->pivot().x : 0.5f;
        return {positionProvider_->GetLeftCornerPosition(slot) + layoutDataProvider_->BannerSize().x * pivot, local.y,
                local.z};
    }

    virtual void AnimateUpScaleShow(TView* view, std::function<void()> onComplete, float delay) {
        if (view->Status() != ViewStatus::Showing) return;
        auto* transform = view->Transform();
        auto* group = view->CanvasGroup();
        if (!transform || !group) return;
        // The start state is set now, not after the delay, so the banner waits invisible at three
        // quarters of its size.
        transform->SetLocalScale(downscaledStateSize_);
        group->SetAlpha(0);
        view->SetIsActive(true);
        engine::Ref<TView> ref(view);
        engine::Sequence sequence = engine::Tweens::Sequence();
        if (delay > 0) sequence.SetDelay(delay);
        // Activates once more when the delay is over, in case the banner was switched off
        // meanwhile.
        sequence.AppendCallback([ref] {
            if (auto* live = ref.Get()) live->SetIsActive(true);
        });
        sequence.Append(engine::DOFade(group, 1.0f, ScaleAnimationDuration).SetEase(scaleCurve_));
        sequence.Join(
            engine::DOScale(transform, engine::Vector3{1, 1, 1}, ScaleAnimationDuration).SetEase(scaleCurve_));
        if (onComplete) sequence.OnComplete(std::move(onComplete));
        sequence.SetLink(view->gameObject());
        auto wrap = GetOrCreateWrap(view);
        wrap->Animate(sequence, true);
        // Follows Animate, because a completion reported while the wrap takes the new sequence
        // would remove it from the list.
        AddActive(wrap.get());
    }

    virtual void AnimateDownScaleHide(TView* view, std::function<void()> onComplete, float delay,
                                      float completionDelay) {
        if (view->Status() != ViewStatus::Hiding) return;
        auto* transform = view->Transform();
        auto* group = view->CanvasGroup();
        if (!transform || !group) return;
        engine::Sequence sequence = engine::Tweens::Sequence();
        if (delay > 0) sequence.SetDelay(delay);
        // Starts from the current alpha and scale, so a banner caught halfway through growing
        // shrinks from where it is.
        sequence.Append(engine::DOFade(group, 0.0f, ScaleAnimationDuration).SetEase(scaleCurve_));
        sequence.Join(engine::DOScale(transform, downscaledStateSize_, ScaleAnimationDuration).SetEase(scaleCurve_));
        if (completionDelay > 0) sequence.AppendInterval(completionDelay);
        if (onComplete) sequence.OnComplete(std::move(onComplete));
        sequence.SetLink(view->gameObject());
        auto wrap = GetOrCreateWrap(view);
        wrap->Animate(sequence, true);
        AddActive(wrap.get());
    }

    virtual void AnimateMoveToDesiredPositions(const engine::AnimationCurve& curve, float delay,
                                               float durationOverride) {
        for (const auto& entry : Snapshot()) {
            TView* view = entry.view.Get();
            if (!view) continue;
            // Hiding and hidden banners keep their wraps, so this filter is what stops the pass
            // from pulling them back to a slot.
            const ViewStatus status = view->Status();
            if (status != ViewStatus::Shown && status != ViewStatus::Showing) continue;
            AnimateMoveToDesiredPosition(view, nullptr, curve, delay, durationOverride);
        }
    }

    virtual void AnimateMoveToDesiredPosition(TView* view, std::function<void()> onComplete,
                                              const engine::AnimationCurve& curve, float delay,
                                              float durationOverride) {
        const ViewStatus status = view->Status();
        if (status != ViewStatus::Shown && status != ViewStatus::Showing) return;
        AnimateMoveToPosition(view, GetDesiredPosition(view), std::move(onComplete), curve, delay, durationOverride);
    }

    // Does not look at the status, which lets SlideOut move a banner that is Hiding;
    // AnimateMoveToDesiredPosition would refuse it.
    virtual void AnimateMoveToPosition(TView* view, engine::Vector3 position, std::function<void()> onComplete,
                                       const engine::AnimationCurve& curve, float delay, float durationOverride) {
        auto* transform = view->Transform();
        if (!transform) return;
        engine::Sequence sequence = engine::Tweens::Sequence();
        if (delay > 0) sequence.SetDelay(delay);
        const float duration = durationOverride > 0 ? durationOverride : MoveDuration;
        sequence.Append(engine::DOLocalMove(transform, position, duration).SetEase(curve));
        if (onComplete) sequence.OnComplete(std::move(onComplete));
        sequence.SetLink(view->gameObject());
        auto wrap = GetOrCreateWrap(view);
        wrap->Move(sequence, true);
        AddActive(wrap.get());
    }

    virtual void UpdateSize() {
        const engine::Vector2 size = layoutDataProvider_->BannerSize();
        for (const auto& entry : Snapshot())
            if (auto* view = entry.view.Get()) ApplySize(view, size);
    }

    virtual void ApplySize(TView* view, engine::Vector2 size) {
        auto* transform = view->Transform();
        if (!transform) return;
        transform->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, size.x);
        transform->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size.y);
    }

    // Gives the raw pointer only while the component behind it lives. Delayed callbacks ask again,
    // since the scroll view may go in between.
    IBannersScrollController* Scroll() const { return scrollLife_ ? scrollController_ : nullptr; }

    std::vector<Entry> allWraps_;
    // Not owned: the wraps belong to allWraps_, and code that drops an entry there has to clear
    // its pointer here.
    std::vector<ViewWrap*> activeWraps_;
    engine::AnimationCurve scaleCurve_;
    engine::AnimationCurve moveCurve_;
    engine::AnimationCurve moveReverseCurve_;
    std::shared_ptr<IBannersViewOrderProvider<TView, TData>> orderProvider_;
    std::shared_ptr<IBannersPositionProvider> positionProvider_;
    std::shared_ptr<IBannersLayoutDataProvider> layoutDataProvider_;
    IBannersScrollController* scrollController_ = nullptr;
    engine::Ref<engine::Component> scrollLife_;
    engine::Vector3 downscaledStateSize_{0.75f, 0.75f, 0.75f};

private:
    // Completion is held back while a request is carried out, so that a sequence killed on the
    // way never starts the next request in the middle of this one.
    struct Busy {
        explicit Busy(BannersAnimatorBase& owner) : owner_(owner) { ++owner_.busy_; }
        ~Busy() {
            // Only the outermost guard raises, and once, however many completions were held. If
            // something is running by then, the held one is dropped, as the last running wrap
            // reports again.
            if (--owner_.busy_ == 0 && owner_.completionHeld_) {
                // Cleared before raising, since a listener can start the next request from inside
                // the event.
                owner_.completionHeld_ = false;
                if (!owner_.IsPlaying()) owner_.AnimationCompleted.Raise();
            }
        }
        BannersAnimatorBase& owner_;
    };

    void RaiseCompleted() {
        if (busy_ > 0) {
            completionHeld_ = true;
            return;
        }
        this->AnimationCompleted.Raise();
    }
    void RaiseCompletedIfIdle() {
        if (!IsPlaying()) RaiseCompleted();
    }
    void AddActive(ViewWrap* wrap) {
        if (std::find(activeWraps_.begin(), activeWraps_.end(), wrap) == activeWraps_.end())
            activeWraps_.push_back(wrap);
    }
    // Callbacks may add or drop wraps while the caller walks them.
    std::vector<Entry> Snapshot() const { return allWraps_; }
    int IndexOf(const TView* view) const {
        const TData* meta = view ? const_cast<TView*>(view)->MetaData() : nullptr;
        // The fallback is the count, one past the last index, so while banners are active one
        // without an index matches neither end and is scaled rather than slid.
        return meta && meta->Index() ? *meta->Index() : orderProvider_->ActiveBannersCount();
    }
    float EdgeOffset(TView* view) {
        auto* transform = view->Transform();
        const float pivot = transform ? transform->pivot().x : 0.5f;
        return layoutDataProvider_->Spacing() + layoutDataProvider_->BannerSize().x * pivot;
    }
    float ContentWidth() const {
        auto* scroll = Scroll();
        // Without a scroll view, the layout's own content size is used.
        return scroll ? scroll->ContentWidth() : layoutDataProvider_->ContentSize();
    }
    void JumpX(TView* view, float x) {
        auto* transform = view->Transform();
        if (!transform) return;
        const engine::Vector3 local = transform->localPosition();
        transform->SetLocalPosition({x, local.y, local.z});
    }
    void SlideIn(const Request& request, bool forceScroll, float startX, float expected, int index, bool right) {
        TView* view = request->Target;
        const float delay = expected + ShowDelay;
        // From x = -120 to a slot at 77 is 197 units, which takes 0.4 seconds. The neighbours get
        // the same delay and duration, so they arrive together with the banner.
        const float duration = std::abs(GetDesiredPosition(view).x - startX) / SlideSpeed;
        AnimateMoveToDesiredPositions(moveCurve_, delay, duration);
        auto wrap = GetOrCreateWrap(view);
        engine::Ref<TView> ref(view);
        AnimateMoveToDesiredPosition(
            view,
            [ref, request] {
                if (auto* live = ref.Get()) live->SetStatus(ViewStatus::Shown);
                if (request->OnComplete) request->OnComplete();
            },
            moveCurve_, delay, duration);
        if (!forceScroll) return;
        // The scroll that follows the banner in, `delay` seconds after its move starts.
        if (auto move = wrap->MoveSequence(); move && move.IsActive())
            move.InsertCallback(delay, [this, ref, index, right] {
                auto* live = ref.Get();
                auto* scroll = Scroll();
                // The banner may have been destroyed or have lost its index while the scroll was
                // pending; then there is nothing to follow.
                if (!live || !live->MetaData() || !live->MetaData()->Index() || !scroll) return;
                if (right) scroll->SnapRightTo(index);
                else scroll->SnapLeftTo(index);
            });
        (void)wrap;
    }
    void SlideOut(const Request& request, bool forceScroll, float targetX) {
        TView* view = request->Target;
        auto* scroll = Scroll();
        float expected = 0;
        // The scroll's time becomes the delay, so the banner starts to leave only once the scroll
        // is over.
        if (forceScroll && scroll) expected = scroll->ScrollToBanner(view->Transform());
        auto* transform = view->Transform();
        const engine::Vector3 local = transform ? transform->localPosition() : engine::Vector3{};
        const engine::Vector3 target{targetX, local.y, local.z};
        // From here the neighbours' slots close over the banner, which is itself Hiding and so
        // left out of the pass below.
        orderProvider_->Remove(view);
        const float duration = std::abs(local.x - target.x) / SlideSpeed;
        AnimateMoveToDesiredPositions(moveReverseCurve_, expected, duration);
        engine::Ref<TView> ref(view);
        AnimateMoveToPosition(
            view, target,
            [this, ref, request, forceScroll] {
                if (auto* live = Scroll()) live->UpdateWidth();
                if (auto* live = ref.Get()) {
                    live->SetIsActive(false);
                    live->SetStatus(ViewStatus::Hidden);
                }
                if (forceScroll)
                    if (auto* live = Scroll()) live->DoSnap();
                if (request->OnComplete) request->OnComplete();
            },
            moveReverseCurve_, expected, duration);
    }

    int busy_ = 0;
    bool completionHeld_ = false;
    // Owned by the animator alone, so the weak copy in a delayed call expires with it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace zellbanners
