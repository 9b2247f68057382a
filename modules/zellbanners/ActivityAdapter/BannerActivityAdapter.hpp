/*
 * Ties a banner's view to the requests its feature makes: Show, Hide and DoFinalize change nothing
 * here but raise events for a listener to act on. The destroy request comes either from DoDestroy
 * or from the view announcing its own end, and one flag keeps it to a single raise.
 */
#pragma once

#include "engine/core/Ref.hpp"
#include "modules/zellbanners/ActivityAdapter/IBannerActivityAdapter.hpp"

namespace zellbanners {

template <class TView, class TData>
class BannerActivityAdapter : public IBannerActivityAdapter<TView, TData> {
public:
    using Base = IBannerActivityAdapter<TView, TData>;
    using typename Base::Completion;

    explicit BannerActivityAdapter(TView* view) : view_(view) {
        // A null view is accepted and gets no subscription; watching_ stays true, so DoDestroy
        // still raises its request.
        if (view) viewDestroyed_ = view->OnBeforeDestroy.Add([this] { HandleViewDestruction(); });
    }
    // The view's handler captures this, so it must be removed first; no destroy request is raised.
    ~BannerActivityAdapter() override { StopWatchingView(); }
    BannerActivityAdapter(const BannerActivityAdapter&) = delete;
    BannerActivityAdapter& operator=(const BannerActivityAdapter&) = delete;

    engine::RectTransform* ContentParent() const override {
        auto* view = view_.Get();
        return view ? view->ContentContainer() : nullptr;
    }
    TView* View() const override { return view_.Get(); }
    // The view's metadata, or null.
    auto* MetaData() const {
        auto* view = view_.Get();
        return view ? view->MetaData() : nullptr;
    }
    bool IsFocus() const override { return isFocus_; }
    // The hook runs only on a change.
    void SetIsFocus(bool value) override {
        if (value == isFocus_) return;
        isFocus_ = value;
        OnFocusChange(value);
    }
    void Show(bool withAnimation, Completion onComplete) override {
        this->OnShowRequest.Raise(this, withAnimation, std::move(onComplete));
    }
    void Hide(bool withAnimation, Completion onComplete) override {
        this->OnHideRequest.Raise(this, withAnimation, std::move(onComplete));
    }
    void DoDestroy() override {
        HandleViewDestruction();
        if (isFocus_) {
            // Cleared before the hook, so IsFocus already answers false inside it.
            isFocus_ = false;
            OnFocusChange(false);
        }
        // Looked up again because a request handler may have destroyed the view. The adapter has
        // stopped listening by now, so the view's own announcement raises no second request.
        if (auto* view = view_.Get()) view->DoDestroy();
    }
    void DoFinalize() override { this->OnFinalizeRequest.Raise(this); }

protected:
    virtual void OnFocusChange(bool) {}

private:
    // Raises the destroy request once, however the view goes.
    void HandleViewDestruction() {
        if (!watching_) return;
        // Ends the watch before raising, so a handler that calls DoDestroy again finds nothing
        // left to raise.
        StopWatchingView();
        this->OnDestroyRequest.Raise(this);
    }
    void StopWatchingView() {
        if (!watching_) return;
        watching_ = false;
        if (auto* view = view_.Get()) view->OnBeforeDestroy.Remove(viewDestroyed_);
    }

    engine::Ref<TView> view_;
    base::EventToken viewDestroyed_{};
    bool watching_ = true;
    bool isFocus_ = false;
};

}  // namespace zellbanners
