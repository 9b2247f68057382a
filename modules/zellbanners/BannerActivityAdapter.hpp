#pragma once

#include <functional>

#include "base/Event.hpp"
#include "base/Object.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/RectTransform.hpp"

namespace zellbanners {

// One banner as the carousel drives it: the banner asks to be shown, hidden, destroyed or
// finalized, and the observer it is registered with relays each request to the carousel.
template <class TView, class TMeta>
class BannerActivityAdapter : public virtual base::Object {
public:
    using Completion = std::function<void()>;

    explicit BannerActivityAdapter(TView* view) : view_(view) {}

    // Null once the view is destroyed.
    TView* View() const { return view_.Get(); }
    TMeta* MetaData() const { return view_ ? view_->MetaData() : nullptr; }
    engine::RectTransform* ContentParent() const { return view_ ? view_->ContentContainer() : nullptr; }

    virtual void Show(bool withAnimation, Completion onComplete) {
        ShowRequested.Raise(this, withAnimation, std::move(onComplete));
    }
    virtual void Hide(bool withAnimation, Completion onComplete) {
        HideRequested.Raise(this, withAnimation, std::move(onComplete));
    }
    // Drops the focus and destroys the view, after everyone listening has let go of it.
    virtual void DoDestroy() {
        OnDestroyRequest.Raise(this);
        SetFocus(false);
        if (auto* view = view_.Get()) engine::Destroy(view->gameObject());
    }
    // The carousel completes what it runs for this banner.
    virtual void DoFinalize() { FinalizeRequested.Raise(this); }

    bool IsFocus() const noexcept { return isFocus_; }
    // Called by the carousel; the hook runs only on a change.
    void SetFocus(bool hasFocus) {
        if (hasFocus == isFocus_) return;
        isFocus_ = hasFocus;
        OnFocusChange(hasFocus);
    }

    base::Event<BannerActivityAdapter*> OnDestroyRequest;
    base::Event<BannerActivityAdapter*, bool, Completion> ShowRequested;
    base::Event<BannerActivityAdapter*, bool, Completion> HideRequested;
    base::Event<BannerActivityAdapter*> FinalizeRequested;

protected:
    virtual void OnFocusChange(bool) {}

private:
    engine::Ref<TView> view_;
    bool isFocus_ = false;
};

}  // namespace zellbanners
