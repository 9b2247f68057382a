/*
 * Binds the generic banner adapter and activity observer to the carousel's own view and meta data
 * types; the adapter adds nothing and takes over the base's constructors.
 */
#pragma once

#include "modules/zellbanners/BannerActivityAdapter.hpp"
#include "modules/zellbanners/BannersActivityObserver.hpp"
#include "modules/zellbanners/SimpleBannerMetaData.hpp"
#include "modules/zellbanners/SimpleBannerView.hpp"

namespace zellbanners {

class SimpleBannerActivityAdapter : public BannerActivityAdapter<SimpleBannerView, SimpleBannerMetaData> {
public:
    using BannerActivityAdapter::BannerActivityAdapter;
};

using SimpleBannersActivityObserver = BannersActivityObserver<SimpleBannerView, SimpleBannerMetaData>;

}  // namespace zellbanners
