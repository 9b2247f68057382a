#pragma once

#include <functional>

#include "base/Event.hpp"
#include "base/Object.hpp"
#include "engine/ui/RectTransform.hpp"

namespace zellbanners {

// A feature's handle on its banner: it asks the carousel, through the observer it is registered
// with, to show, hide, destroy or finalize the banner.
template <class TView, class TData>
class IBannerActivityAdapter : public virtual base::Object {
public:
    using Completion = std::function<void()>;
    // The adapter's show and hide requests, and the observer's.
    using ActionRequest = base::Event<IBannerActivityAdapter*, bool, Completion>;
    using AdapterRequest = base::Event<IBannerActivityAdapter*>;

    virtual engine::RectTransform* ContentParent() const = 0;
    // Null once the view's scene object is gone.
    virtual TView* View() const = 0;
    virtual bool IsFocus() const = 0;
    virtual void SetIsFocus(bool value) = 0;
    virtual void Show(bool withAnimation, Completion onComplete) = 0;
    virtual void Hide(bool withAnimation, Completion onComplete) = 0;
    virtual void DoDestroy() = 0;
    virtual void DoFinalize() = 0;

    ActionRequest OnShowRequest;
    ActionRequest OnHideRequest;
    AdapterRequest OnDestroyRequest;
    AdapterRequest OnFinalizeRequest;
};

// Told when the user ends a drag of the carousel.
class IBannerAppStateSender : public virtual base::Object {
public:
    virtual void TrackUserAction() = 0;
};

}  // namespace zellbanners
