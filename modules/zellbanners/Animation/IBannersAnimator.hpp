/*
 * Sets the contract between the carousel and whatever plays its banners: once initialized with the
 * order, layout and position sources, an implementation takes view requests singly or in batches
 * and raises `AnimationCompleted` when it has run dry.
 */
#pragma once

#include <memory>
#include <vector>

#include "base/Event.hpp"
#include "base/Object.hpp"
#include "modules/zellbanners/ActivityAdapter/ViewActivityRequest.hpp"
#include "modules/zellbanners/BannersHolderSettings/BannersLayoutDataProvider.hpp"
#include "modules/zellbanners/BannersScroller/IBannersScrollController.hpp"
#include "modules/zellbanners/Order/IBannersCountProvider.hpp"

namespace zellbanners {

template <class TView, class TData>
class IBannersAnimator : public virtual base::Object {
public:
    using Request = std::shared_ptr<ViewActivityRequest<TView, TData>>;

    virtual bool IsPlaying() const = 0;
    // The three providers are shared, while the scroll controller comes as a plain pointer that
    // carries no ownership, so its owner has to keep it alive for as long as the animator may use
    // it.
    virtual void Initialize(std::shared_ptr<IBannersViewOrderProvider<TView, TData>> orderProvider,
                            std::shared_ptr<IBannersLayoutDataProvider> layoutDataProvider,
                            std::shared_ptr<IBannersPositionProvider> positionProvider,
                            IBannersScrollController* scrollController) = 0;
    // An unknown request type is an out-of-range argument.
    virtual void ProcessRequest(const Request& request, bool forceScroll) = 0;
    virtual void ShowBatch(const std::vector<Request>& requests, bool withAnimations) = 0;
    // Jumps every running animation to its end.
    virtual void FinalizeAnimations() = 0;
    virtual void OnOrientationChange() = 0;
    virtual void Finalize(TView* view) = 0;
    virtual void Dispose() = 0;

    // Raised whenever nothing is left to play.
    base::Event<> AnimationCompleted;
};

}  // namespace zellbanners
