/*
 * Looks up the text of Key and puts it on the label beside it, again on each language change.
 * Start captures scale and alignment before the first UpdateText, which derives both directions
 * from that capture.
 */
#include "modules/localization/Components/LocalizedTextField.hpp"

#include "engine/core/Transform.hpp"
#include "modules/localization/Arabic/ArabicFixer.hpp"

namespace localization {

void LocalizedTextField::Start() {
    // A second run could capture an already mirrored scale as the default.
    if (started_) return;
    started_ = true;
    localizationController_ = LocalizationControllerBase::Instance();
    textField_ = GetComponent<engine::Label>();
    defaultScale_ = transform()->localScale();
    if (textField_) defaultAnchor_ = textField_->alignment();
    UpdateText();
    if (localizationController_)
        connection_ = localizationController_->OnLanguageChange.Connect([this] { UpdateText(); });
}

void LocalizedTextField::UpdateText() {
    // Before Start both pointers are null, so an early call changes nothing.
    if (!textField_ || !localizationController_) return;
    std::string text = localizationController_->GetValueByKey(Key);
    const bool rtl = localizationController_->Provider()->IsArabic();
    if (NeedArabicScaleInverse) {
        // The label's nine alignments are the nine text anchors, in the same order.
        textField_->SetAlignment(rtl ? static_cast<engine::TextAlignment>(ArabicTextHelper::InvertHorizontalTextAnchor(
                                           static_cast<int>(defaultAnchor_)))
                                     : defaultAnchor_);
        transform()->SetLocalScale(rtl ? engine::Vector3{-defaultScale_.x, defaultScale_.y, defaultScale_.z}
                                       : defaultScale_);
    }
    // Only the local copy is shaped, so the next update starts from the unshaped text again.
    if (rtl && NeedArabicFix) text = ArabicFixer::Fix(text, false, true, true);
    textField_->SetText(std::move(text));
}

}  // namespace localization
