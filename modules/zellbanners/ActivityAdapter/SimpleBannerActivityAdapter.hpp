/*
 * Fixes the adapter and observer templates to the simple banner's view and metadata, adding no
 * behaviour of its own.
 */
#pragma once

#include "modules/zellbanners/ActivityAdapter/BannerActivityAdapter.hpp"
#include "modules/zellbanners/ActivityAdapter/BannersActivityObserver.hpp"
#include "modules/zellbanners/Banner/SimpleBannerMetaData.hpp"
#include "modules/zellbanners/Banner/SimpleBannerView.hpp"

namespace zellbanners {

class SimpleBannerActivityAdapter : public BannerActivityAdapter<SimpleBannerView, SimpleBannerMetaData> {
public:
    // The view may be null; the base then skips its subscription.
    explicit SimpleBannerActivityAdapter(SimpleBannerView* view) : BannerActivityAdapter(view) {}
};

using SimpleBannersActivityObserver = BannersActivityObserver<SimpleBannerView, SimpleBannerMetaData>;

}  // namespace zellbanners
