/*
 * Sizes a layout spacer to the room a bottom banner needs: CalculateHeight picks the height and
 * UpdateHeight hands it to the layout element or, lacking one, to the rectangle itself. Start
 * applies it once; a later change of the root or screen needs another UpdateHeight call, as
 * nothing here watches for one. Bind belongs before the first update.
 */
#include "game/ModulesImplementation/Ads/AdaptiveBannerLayoutSpacing.hpp"

#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/ModulesImplementation/Ads/AdaptiveBannerCalculator.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"

namespace game {

void AdaptiveBannerLayoutSpacing::Bind(engine::RectTransform* root, engine::RectTransform* safeAreaContent) {
    _root = engine::MakeRef(root);
    _safeAreaContent = engine::MakeRef(safeAreaContent);
}

void AdaptiveBannerLayoutSpacing::Start() { UpdateHeight(); }

float AdaptiveBannerLayoutSpacing::CalculateHeight() const {
    if (core::ScreenUtils::IsTablet()) return static_cast<float>(AdaptiveBannerCalculator::BannerHeightTabletPt);
    // Without its root (a template left it empty) the spacing keeps no room.
    const engine::RectTransform* root = _root.Get();
    if (root == nullptr) return 0;
    // The share is a fraction: a root 2000 units high and a share of 0.08 keep 160 units.
    return root->rect().height * AdaptiveBannerCalculator::GetAdaptiveBannerNormalizedRect().height;
}

void AdaptiveBannerLayoutSpacing::UpdateHeight() {
    if (!lookedUp_) {
        _rectTransform = dynamic_cast<engine::RectTransform*>(transform());
        _layoutElement = GetComponent<engine::LayoutElement>();
        lookedUp_ = true;
    }
    const float height = CalculateHeight();
    appliedHeight_ = height;
    // Minimum equals preferred, so a crowded layout group cannot squeeze the room.
    if (_layoutElement != nullptr) {
        _layoutElement->SetPreferredHeight(height);
        _layoutElement->SetMinHeight(height);
    } else if (_rectTransform != nullptr) {
        _rectTransform->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
    }
}

}  // namespace game
