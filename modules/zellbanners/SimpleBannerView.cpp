/*
 * Looks up a banner's content container afresh on each call, so `_content` may change later.
 */
#include "modules/zellbanners/SimpleBannerView.hpp"

#include "engine/core/GameObject.hpp"

namespace zellbanners {

engine::RectTransform* SimpleBannerView::ContentContainer() const {
    if (_content) return _content.Get();
    return gameObject()->GetComponent<engine::RectTransform>();
}

}  // namespace zellbanners
