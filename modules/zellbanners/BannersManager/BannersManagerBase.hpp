/*
 * Connects the parts of a carousel and carries banner requests from an observer's events to an
 * activity strategy. Initialize builds the order, layout, positions, animator and strategy in that
 * sequence, because each later part is given earlier ones, and then subscribes to the events. A
 * show request for an undefined or hidden view has the view placed and sized before the strategy
 * gets it; the other requests go straight on. StartProcessing puts off the strategy's start to the
 * end of the frame, and StopProcessing cancels a start that still waits. The scroll controller
 * comes from the derived class and may be null, so it is tested before it is called.
 */
#pragma once

#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "modules/zellbanners/ActivityAdapter/BannersActivityObserver.hpp"
#include "modules/zellbanners/ActivityStrategy/BannersActivityStrategy.hpp"
#include "modules/zellbanners/Animation/BannersAnimatorBase.hpp"
#include "modules/zellbanners/BannersHolderSettings/BannersLayoutDataProvider.hpp"
#include "modules/zellbanners/BannersScroller/IBannersScrollController.hpp"
#include "modules/zellbanners/FocusControl/FocusStateController.hpp"
#include "modules/zellbanners/Order/BannersViewOrderProvider.hpp"

namespace zellbanners {

// The carousel on a screen: takes the requests of the banners registered with its observer,
// prepares their views and hands the requests to its strategy; creates and owns the order, the
// layout, the positions, the strategy and through it the animator.
template <class TView, class TData>
class BannersManagerBase : public engine::Component {
public:
    using Observer = BannersActivityObserver<TView, TData>;
    using Adapter = IBannerActivityAdapter<TView, TData>;

    // Set on the template; the shipped layouts when unset.
    const DeviceSpecificBannersLayoutSettings* _layoutSettings = nullptr;
    // Optional: its users take Get() and test the result, so a carousel without focus handling
    // works the same way otherwise.
    engine::Ref<FocusStateController<TView, TData>> _focusController;

    // Shared with the caller of Initialize and null until then. Completions made by Done hold it
    // weakly, so a pending animation does not keep it alive.
    std::shared_ptr<Observer> ActivityObserver;
    // This and the pointers below are filled by Initialize. Dispose calls into the strategy, the
    // layout and the order but leaves the pointers set.
    std::shared_ptr<IBannersViewOrderProvider<TView, TData>> OrderProvider;
    std::shared_ptr<IBannersLayoutDataProvider> LayoutDataProvider;
    std::shared_ptr<IBannersPositionProvider> PositionProvider;
    std::shared_ptr<IBannersActivityStrategy<TView, TData>> ActivityStrategy;

    bool IsInitialized() const noexcept { return isInitialized_; }
    // Still true after StopProcessing, which leaves the event handlers in place; false once
    // Dispose has removed them.
    bool AbleToProcessRequests() const noexcept { return isInitialized_ && isSubscribed_; }
    // Whether a start waits for the end of the frame.
    bool IsStartPending() const noexcept { return static_cast<bool>(delayedStartRoutine_); }
    // Asked afresh by each method instead of being kept in a field, so an override may start
    // returning null when its controller goes.
    virtual IBannersScrollController* ScrollController() const = 0;

    // Takes effect once; later calls return at the first test. The flag is set at the very end, so
    // OnOrientationChanged and StartProcessing do nothing while the parts are half built.
    virtual void Initialize(std::shared_ptr<Observer> observer, std::shared_ptr<IBannerAppStateSender> stateSender) {
        if (isInitialized_) return;
        ActivityObserver = std::move(observer);
        OrderProvider = std::make_shared<BannersViewOrderProvider<TView, TData>>(
            std::make_shared<BannersOrderComparer<TView, TData>>());
        // Without a controller or a scroll rect the viewport stays null and is handed on as null
        // to the layout and the focus controller.
        auto* scroll = ScrollController();
        auto* scrollRect = scroll ? scroll->ScrollRect() : nullptr;
        engine::RectTransform* viewport = scrollRect ? scrollRect->viewport() : nullptr;
        auto layout = std::make_shared<BannersLayoutDataProvider>();
        layout->Initialize(_layoutSettings ? _layoutSettings : &DeviceSpecificBannersLayoutSettings::Shipped(),
                           OrderProvider, viewport);
        LayoutDataProvider = layout;
        PositionProvider = std::make_shared<BannersPositionProvider>(LayoutDataProvider);
        // stateSender is moved from here, so nothing below this line may use it.
        if (scroll) scroll->Initialize(LayoutDataProvider, OrderProvider, PositionProvider, std::move(stateSender));
        auto animator = std::make_shared<BannersAnimatorBase<TView, TData>>();
        animator->Initialize(OrderProvider, LayoutDataProvider, PositionProvider, scroll);
        auto strategy = std::make_shared<BannersActivityStrategy<TView, TData>>();
        strategy->Initialize(animator);
        ActivityStrategy = strategy;
        // The focus controller receives a raw pointer to the registry inside the observer, so it
        // is set up only when there is an observer.
        if (auto* focus = _focusController.Get(); focus && ActivityObserver)
            focus->Initialize(&ActivityObserver->Registry(), viewport);
        SubscribeToObserver();
        // Called on the parts directly, because this class's own OnOrientationChanged still
        // returns early at this point. The layout goes first, as the scroll controller reads its
        // sizes from it.
        LayoutDataProvider->OnOrientationChanged();
        if (scroll) scroll->OnOrientationChanged();
        isInitialized_ = true;
    }

    // Keeps the order of dependence: the layout is brought up to date before the scroll controller
    // and the strategy that work with it, and focus comes last, when the banners have their new
    // places.
    virtual void OnOrientationChanged() {
        if (!isInitialized_) return;
        if (LayoutDataProvider) LayoutDataProvider->OnOrientationChanged();
        if (auto* scroll = ScrollController()) scroll->OnOrientationChanged();
        if (ActivityStrategy) ActivityStrategy->OnOrientationChanged();
        if (auto* focus = _focusController.Get()) focus->UpdateFocusStates(true);
    }

    // After one end of frame; a second call before then changes nothing.
    virtual void StartProcessing(bool startAnimated) {
        // An inactive object schedules nothing and remembers nothing: the start has to be asked
        // for again once it is active.
        if (!isInitialized_ || !gameObject()->activeInHierarchy()) return;
        SubscribeToObserver();
        if (auto* scroll = ScrollController()) scroll->SetEnabled(true);
        // The first call's startAnimated wins: StartProcessing(true) followed by
        // StartProcessing(false) in the same frame starts animated.
        if (!delayedStartRoutine_) delayedStartRoutine_ = StartRoutine(DelayedStartProcessing(startAnimated));
    }

    // Requests keep queueing until the next start.
    virtual void StopProcessing() {
        if (!isInitialized_) return;
        // Must go first, or a start still waiting would run at the end of the frame and set the
        // stopped strategy going again.
        StopDelayedStart();
        if (auto* scroll = ScrollController()) scroll->SetEnabled(false);
        if (ActivityStrategy) ActivityStrategy->StopProcessing();
    }

    // Safe to repeat: it runs again when the scene object goes.
    virtual void Dispose() {
        if (!isInitialized_) return;
        StopDelayedStart();
        SafeDisableScrollController();
        // Done before the strategy is disposed, so that no late request reaches it.
        UnsubscribeFromObserver();
        if (ActivityStrategy) ActivityStrategy->Dispose();
        if (LayoutDataProvider) LayoutDataProvider->Dispose();
        if (OrderProvider) OrderProvider->Dispose();
        if (ActivityObserver) ActivityObserver->Dispose();
        // The focus step reads the observer's registry: it stops with the carousel.
        if (auto* focus = _focusController.Get()) focus->Dispose();
    }

protected:
    void OnDestroy() override { Dispose(); }

    // Kept apart from ScrollController() because Dispose also runs from OnDestroy; an override has
    // to cope with a scroll object that is already destroyed.
    virtual void SafeDisableScrollController() = 0;

    // The flag prevents a second registration, which would deliver each request twice and lose the
    // first tokens. The handlers capture this, so they have to be removed before the manager dies;
    // OnDestroy does so through Dispose.
    virtual void SubscribeToObserver() {
        if (isSubscribed_ || !ActivityObserver) return;
        isSubscribed_ = true;
        auto& o = *ActivityObserver;
        tokens_[0] = o.ShowRequest.Add([this](Adapter* a, bool animated, std::function<void()> done) {
            OnShowRequest(a, animated, std::move(done));
        });
        tokens_[1] = o.HideRequest.Add([this](Adapter* a, bool animated, std::function<void()> done) {
            OnHideRequest(a, animated, std::move(done));
        });
        tokens_[2] = o.DestroyRequest.Add([this](Adapter* a) { OnDestroyRequest(a); });
        tokens_[3] = o.FinalizeRequest.Add([this](Adapter* a) { OnFinalizeRequest(a); });
    }

    virtual void UnsubscribeFromObserver() {
        if (!isSubscribed_ || !ActivityObserver) return;
        auto& o = *ActivityObserver;
        // Each token must go back to the event that issued it: 0 show, 1 hide, 2 destroy, 3
        // finalize.
        o.ShowRequest.Remove(tokens_[0]);
        o.HideRequest.Remove(tokens_[1]);
        o.DestroyRequest.Remove(tokens_[2]);
        o.FinalizeRequest.Remove(tokens_[3]);
        isSubscribed_ = false;
    }

    virtual void OnShowRequest(Adapter* adapter, bool withAnimation, std::function<void()> onComplete) {
        TView* view = adapter ? adapter->View() : nullptr;
        if (!view || !ActivityStrategy) return;
        // A view in any other state keeps its place: PrepareView switches it off and moves it to
        // the content's start, which would make a visible banner vanish and jump.
        if (view->Status() == ViewStatus::Undefined || view->Status() == ViewStatus::Hidden) PrepareView(view);
        ActivityStrategy->OnBannerShowRequest(view, withAnimation, Done(adapter, std::move(onComplete)));
    }

    virtual void OnHideRequest(Adapter* adapter, bool withAnimation, std::function<void()> onComplete) {
        TView* view = adapter ? adapter->View() : nullptr;
        if (!view || !ActivityStrategy) return;
        ActivityStrategy->OnBannerHideRequest(view, withAnimation, Done(adapter, std::move(onComplete)));
    }

    // Destroy and finalize requests carry no completion, so they bypass Done and its focus update.
    virtual void OnDestroyRequest(Adapter* adapter) {
        if (adapter && ActivityStrategy) ActivityStrategy->OnBannerDestroyRequest(adapter->View());
    }

    virtual void OnFinalizeRequest(Adapter* adapter) {
        if (adapter && ActivityStrategy) ActivityStrategy->OnFinalizeRequest(adapter->View());
    }

    virtual engine::Routine DelayedStartProcessing(bool startAnimated) {
        co_await endOfFrame_;
        // Sizes are worked out again after the wait, so the strategy starts from the layout as it
        // stands at the end of the frame.
        OnOrientationChanged();
        // Cleared before the strategy starts, so that a stop or a new start requested from inside
        // that call does not mistake this routine for one still waiting.
        delayedStartRoutine_ = {};
        if (ActivityStrategy) ActivityStrategy->StartProcessing(startAnimated);
    }

    // Puts the view into the carousel's content, inactive, at the content's start, sized.
    virtual void PrepareView(TView* view) {
        // Switched off before it is moved and resized; nothing in this method switches it on
        // again.
        view->SetIsActive(false);
        auto* transform = view->Transform();
        auto* scroll = ScrollController();
        auto* scrollRect = scroll ? scroll->ScrollRect() : nullptr;
        auto* content = scrollRect ? scrollRect->content() : nullptr;
        if (!transform) return;
        if (content && transform->parent() != content) transform->SetParent(content, false);
        // Hung from the content's left edge at its middle: a banner keeps its own height when the
        // carousel's height changes (a turned screen), where one stretched over it would not.
        transform->SetAnchorMin({0, 0.5f});
        transform->SetAnchorMax({0, 0.5f});
        // Position and scale are relative to the parent, so they are reset after SetParent.
        transform->SetLocalPosition({0, 0, 0});
        transform->SetLocalScale({1, 1, 1});
        if (LayoutDataProvider) {
            const engine::Vector2 size = LayoutDataProvider->BannerSize();
            transform->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, size.x);
            transform->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size.y);
        }
    }

private:
    // The caller's completion, after the banner's focus is brought up to date.
    std::function<void()> Done(Adapter* adapter, std::function<void()> onComplete) {
        // The completion may run long after the request, so it holds a Ref and a weak pointer
        // instead of this. The raw adapter pointer is merely compared with the registry's entries
        // until one matches.
        engine::Ref<FocusStateController<TView, TData>> focus = _focusController;
        std::weak_ptr<Observer> observer = ActivityObserver;
        return [focus, observer, adapter, onComplete = std::move(onComplete)] {
            // The adapter is only trusted while its observer still holds it.
            if (auto* live = focus.Get(); live && adapter)
                if (auto held = observer.lock())
                    for (const auto& registered : held->Registry())
                        if (registered.get() == adapter) {
                            live->UpdateFocusState(adapter, true);
                            break;
                        }
            // Runs whether or not the adapter was found, so the caller is told even when the
            // banner has left the registry meanwhile.
            if (onComplete) onComplete();
        };
    }
    void StopDelayedStart() {
        // The handle is emptied after the stop because StartProcessing takes a set handle for a
        // pending start and would ignore later calls.
        if (delayedStartRoutine_) StopRoutine(delayedStartRoutine_);
        delayedStartRoutine_ = {};
    }

    engine::WaitForEndOfFrame endOfFrame_;
    engine::RoutineHandle delayedStartRoutine_;
    bool isInitialized_ = false;
    bool isSubscribed_ = false;
    std::array<base::EventToken, 4> tokens_{};
};

}  // namespace zellbanners
