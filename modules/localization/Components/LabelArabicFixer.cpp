/*
 * Flips a label's alignment and x scale for a right-to-left language and puts the saved values
 * back for others. Start saves the defaults once and then listens for language changes, and
 * UpdateTextValue works from those saved values.
 */
#include "modules/localization/Components/LabelArabicFixer.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "modules/localization/Arabic/ArabicFixer.hpp"

namespace localization {

void LabelArabicFixer::Start() {
    if (isInitialized_) return;
    isInitialized_ = true;
    localizationController_ = LocalizationControllerBase::Instance();
    textField_ = GetComponent<engine::Label>();
    if (!textField_ && !gameObject()->activeInHierarchy()) textField_ = GetComponentInChildren<engine::Label>(true);
    // Saved before the first update, because afterwards the live values may already be mirrored.
    defaultScale_ = transform()->localScale();
    if (textField_) defaultAnchor_ = textField_->alignment();
    if (AutomaticFirstUpdate) UpdateTextValue();
    if (localizationController_)
        connection_ = localizationController_->OnLanguageChange.Connect([this] { UpdateTextValue(); });
}

void LabelArabicFixer::UpdateTextValue() {
    if (!textField_) return;
    const bool rtl = localizationController_ && localizationController_->Provider()->IsArabic();
    if (rtl) {
        // The flag keeps repeated notifications from setting the same values again, and the branch
        // below restores only what was mirrored here.
        if (NeedArabicScaleInverse && !isInverted_) {
            isInverted_ = true;
            textField_->SetAlignment(ArabicLabelTextHelper::InvertHorizontalTextAlignment(defaultAnchor_));
            transform()->SetLocalScale({-defaultScale_.x, defaultScale_.y, defaultScale_.z});
        }
    } else if (NeedArabicScaleInverse && isInverted_) {
        isInverted_ = false;
        textField_->SetAlignment(defaultAnchor_);
        transform()->SetLocalScale(defaultScale_);
    }
}

}  // namespace localization
