#pragma once

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/RectTransform.hpp"
#include "modules/zellbanners/ActivityAdapter/IBannerActivityAdapter.hpp"
#include "modules/zellbanners/Banner/ViewStatus.hpp"

namespace zellbanners {

// Once a frame, after the updates: a banner with at least half its area inside the viewport has
// the focus. Only banners whose transform moved since the last look are measured again.
template <class TView, class TData>
class FocusStateController : public engine::Component {
public:
    using Adapter = IBannerActivityAdapter<TView, TData>;
    using Adapters = std::vector<std::shared_ptr<Adapter>>;

    float FocusIntersectVolume = 0.5f;

    bool IsInitialized() const noexcept { return isInitialized_; }

    // `adapters` is read live and must outlive the controller's use of it (the observer's
    // registry); ignored once initialized.
    void Initialize(const Adapters* adapters, engine::RectTransform* viewport) {
        if (isInitialized_) return;
        adapters_ = adapters;
        viewport_ = viewport;
        isInitialized_ = true;
    }
    void Dispose() {
        if (!isInitialized_) return;
        adapters_ = nullptr;
        isInitialized_ = false;
    }

    void UpdateFocusStates(bool force) {
        if (!isInitialized_ || !adapters_ || adapters_->empty()) return;
        auto* viewport = viewport_.Get();
        if (!viewport) {
            // The carousel went away: stop until initialized again.
            isInitialized_ = false;
            return;
        }
        viewportCorners_ = viewport->GetWorldCorners();
        // A focus change may register or unregister adapters: walk by index.
        for (std::size_t i = 0; i < adapters_->size(); ++i) {
            Adapter* adapter = (*adapters_)[i].get();
            UpdateFocusStateInternal(adapter, viewportCorners_, force);
            if (!adapters_) return;
        }
    }
    void UpdateFocusState(Adapter* adapter, bool force) {
        if (!isInitialized_ || !adapters_ || adapters_->empty()) return;
        auto* viewport = viewport_.Get();
        if (!viewport) {
            isInitialized_ = false;
            return;
        }
        viewportCorners_ = viewport->GetWorldCorners();
        UpdateFocusStateInternal(adapter, viewportCorners_, force);
    }

protected:
    void LateUpdate() override { UpdateFocusStates(false); }

    virtual void UpdateFocusStateInternal(Adapter* adapter, const std::array<engine::Vector3, 4>& viewportCorners,
                                          bool force) {
        if (!adapter) return;
        engine::RectTransform* content = adapter->ContentParent();
        if (!content) return;
        TView* view = adapter->View();
        const bool hiddenContent = !content->gameObject()->activeInHierarchy() && adapter->IsFocus();
        if (hiddenContent || !view || view->Status() == ViewStatus::Undefined || view->Status() == ViewStatus::Hidden) {
            adapter->SetIsFocus(false);
            return;
        }
        if (!force && !content->hasChanged()) return;
        bannerCorners_ = content->GetWorldCorners();
        // Corners: bottom-left, top-left, top-right, bottom-right.
        const float bannerLeft = bannerCorners_[0].x, bannerRight = bannerCorners_[2].x;
        const float bannerBottom = bannerCorners_[0].y, bannerTop = bannerCorners_[1].y;
        const float viewLeft = viewportCorners[0].x, viewRight = viewportCorners[2].x;
        const float viewBottom = viewportCorners[0].y, viewTop = viewportCorners[1].y;
        const float width = std::max(0.0f, std::min(viewRight, bannerRight) - std::max(bannerLeft, viewLeft));
        const float height = std::max(0.0f, std::min(viewTop, bannerTop) - std::max(bannerBottom, viewBottom));
        // A banner of no area gives no number and is never focused.
        const float fraction = width * height / ((bannerRight - bannerLeft) * (bannerTop - bannerBottom));
        adapter->SetIsFocus(FocusIntersectVolume <= fraction);
        content->SetHasChanged(false);
    }

private:
    const Adapters* adapters_ = nullptr;
    engine::Ref<engine::RectTransform> viewport_;
    bool isInitialized_ = false;
    std::array<engine::Vector3, 4> viewportCorners_{};
    std::array<engine::Vector3, 4> bannerCorners_{};
};

}  // namespace zellbanners
