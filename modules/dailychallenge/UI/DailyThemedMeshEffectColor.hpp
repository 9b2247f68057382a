#pragma once

#include <string>

#include "engine/core/Ref.hpp"
#include "modules/dailychallenge/UI/DailyChallengeCircleMeshEffect.hpp"
#include "modules/themes/Components/ThemedComponent.hpp"

namespace dailychallenge {

// Gives the circle strip on the same object the top and bottom colours of two theme keys, when
// it is enabled and after every theme change. A key the theme lacks leaves both colours as they
// were, so a strip never shows half of one theme and half of another.
class DailyThemedMeshEffectColor : public themes::ThemedComponent {
public:
    DailyThemedMeshEffectColor() = default;
    DailyThemedMeshEffectColor(std::string colorKeyTop, std::string colorKeyBottom,
                               DailyChallengeCircleMeshEffect* effect = nullptr)
        : ColorKeyTop(std::move(colorKeyTop)), ColorKeyBottom(std::move(colorKeyBottom)), MeshEffect(effect) {}

    std::string ColorKeyTop;
    std::string ColorKeyBottom;
    engine::Ref<DailyChallengeCircleMeshEffect> MeshEffect;

    // A target already set stays; otherwise the strip on this object.
    void SelectItem();

protected:
    void OnInitialize() override { SelectItem(); }
    void OnApply() override;
};

}  // namespace dailychallenge
