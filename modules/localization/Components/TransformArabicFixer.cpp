/*
 * Keeps one flag, alreadyReverted_, for whether the scale is flipped now, and flips when it
 * differs from the language's direction. On an inactive object the flip is only noted in isDirty_,
 * and OnEnable carries it out.
 */
#include "modules/localization/Components/TransformArabicFixer.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"

namespace localization {

void TransformArabicFixer::Awake() {
    if (auto* controller = LocalizationControllerBase::Instance())
        connection_ = controller->OnLanguageChange.Connect([this] { OnLocalizationChanged(); });
    OnLocalizationChanged();
}

void TransformArabicFixer::OnLocalizationChanged() {
    const auto* controller = LocalizationControllerBase::Instance();
    const bool rtl = controller && controller->Provider()->IsArabic();
    if (rtl != alreadyReverted_) {
        if (!gameObject()->activeInHierarchy()) {
            isDirty_ = true;
            return;
        }
        OnUpdateTransform();
    }
    // Also clears a waiting flip when the direction has gone back in the meantime, so OnEnable
    // then leaves the scale alone.
    isDirty_ = false;
}

void TransformArabicFixer::OnUpdateTransform() {
    alreadyReverted_ = !alreadyReverted_;
    engine::Vector3 scale = transform()->localScale();
    scale.x = -scale.x;
    transform()->SetLocalScale(scale);
}

void TransformArabicFixer::OnEnable() {
    if (!isDirty_) return;
    OnUpdateTransform();
    isDirty_ = false;
}

}  // namespace localization
