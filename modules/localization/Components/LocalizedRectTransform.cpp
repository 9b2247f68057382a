/*
 * Captures a rectangle's scale, pivot and position once in Awake, then writes either those values
 * or their mirror image on each language change. Both directions are computed from the capture, so
 * repeated updates do not add up. The capture has to come before the first UpdateArabic, which
 * overwrites the same properties.
 */
#include "modules/localization/Components/LocalizedRectTransform.hpp"

#include "engine/core/Transform.hpp"
#include "engine/ui/RectTransform.hpp"

namespace localization {

void LocalizedRectTransform::Awake() {
    localizationController_ = LocalizationControllerBase::Instance();
    defaultScale_ = transform()->localScale();
    if (const engine::RectTransform* rt = rectTransform()) {
        pivots_ = rt->pivot();
        anchoredPosition_ = rt->anchoredPosition();
    }
    UpdateArabic();
    if (localizationController_)
        connection_ = localizationController_->OnLanguageChange.Connect([this] { UpdateArabic(); });
}

void LocalizedRectTransform::UpdateArabic() {
    if (!NeedArabicScaleInverse) return;
    const bool rtl = localizationController_ && localizationController_->Provider()->IsArabic();
    transform()->SetLocalScale(rtl ? engine::Vector3{-defaultScale_.x, defaultScale_.y, defaultScale_.z}
                                   : defaultScale_);
    if (engine::RectTransform* rt = rectTransform()) {
        // Reflects the pivot about the middle: x = 0.2 becomes 0.8, and 0.5 stays.
        rt->SetPivot(rtl ? engine::Vector2{1 - pivots_.x, pivots_.y} : pivots_);
        const bool invert = rtl && NeedInversePosition;
        rt->SetAnchoredPosition({invert ? -anchoredPosition_.x : anchoredPosition_.x, anchoredPosition_.y});
    }
}

}  // namespace localization
