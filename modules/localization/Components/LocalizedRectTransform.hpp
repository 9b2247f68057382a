#pragma once

#include "base/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/UIBehaviour.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"

namespace localization {

// Mirrors a rectangle's pivot, horizontal scale and (with NeedInversePosition) its anchored x
// while the language is right to left. The defaults are captured when the component is added to
// an active object (or when that object first becomes active): set the rectangle up first, and
// call UpdateArabic after changing the flags.
class LocalizedRectTransform : public engine::UIBehaviour {
public:
    bool NeedArabicScaleInverse = true;
    bool NeedInversePosition = false;

    void UpdateArabic();

protected:
    void Awake() override;
    void OnDestroy() override { connection_.Disconnect(); }

private:
    LocalizationControllerBase* localizationController_ = nullptr;
    engine::Vector3 defaultScale_{1, 1, 1};
    engine::Vector2 pivots_{0.5f, 0.5f};
    engine::Vector2 anchoredPosition_{};
    base::ScopedConnection connection_;
};

}  // namespace localization
