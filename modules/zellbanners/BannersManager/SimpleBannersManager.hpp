#pragma once

#include "engine/core/Ref.hpp"
#include "modules/zellbanners/ActivityAdapter/SimpleBannerActivityAdapter.hpp"
#include "modules/zellbanners/BannersManager/BannersManagerBase.hpp"
#include "modules/zellbanners/BannersScroller/BannersScrollController.hpp"

namespace zellbanners {

class SimpleBannersManager final : public BannersManagerBase<SimpleBannerView, SimpleBannerMetaData> {
public:
    // Set on the template.
    engine::Ref<BannersScrollController> _scrollController;

    IBannersScrollController* ScrollController() const override { return _scrollController.Get(); }

protected:
    // During a scene's teardown the controller may be gone already.
    void SafeDisableScrollController() override {
        if (auto* scroll = _scrollController.Get()) scroll->SetEnabled(false);
    }
};

}  // namespace zellbanners
