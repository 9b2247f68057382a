/*
 * Looks up two theme colours by key and writes them to a circle mesh effect as its top and bottom.
 */
#include "modules/dailychallenge/UI/DailyThemedMeshEffectColor.hpp"

#include "engine/core/GameObject.hpp"
#include "modules/themes/ThemeManager.hpp"

namespace dailychallenge {

void DailyThemedMeshEffectColor::SelectItem() {
    if (!MeshEffect) MeshEffect = GetComponent<DailyChallengeCircleMeshEffect>();
}

void DailyThemedMeshEffectColor::OnApply() {
    DailyChallengeCircleMeshEffect* effect = MeshEffect.Get();
    if (!effect) return;
    // Both lookups go into locals first, so a failed second one has not yet touched the effect.
    themes::Color top, bottom;
    if (!themes::ThemeManager::GetColorStatic(ColorKeyTop, top) ||
        !themes::ThemeManager::GetColorStatic(ColorKeyBottom, bottom))
        return;
    effect->TopColor = top;
    effect->BottomColor = bottom;
    effect->SetVerticesDirty();
}

}  // namespace dailychallenge
