/*
 * Binds the focus template to the simple banner's view and metadata; all behaviour stays in the
 * base.
 */
#pragma once

#include "modules/zellbanners/Banner/SimpleBannerMetaData.hpp"
#include "modules/zellbanners/Banner/SimpleBannerView.hpp"
#include "modules/zellbanners/FocusControl/FocusStateController.hpp"

namespace zellbanners {

class SimpleBannerFocusStateController final : public FocusStateController<SimpleBannerView, SimpleBannerMetaData> {};

}  // namespace zellbanners
