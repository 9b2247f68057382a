#pragma once

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/Label.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"

namespace localization {

// Mirrors an existing label's alignment and horizontal scale while the language is right to left,
// without touching its text. Mirrors once per change of direction.
class LabelArabicFixer : public engine::Component {
public:
    bool NeedArabicScaleInverse = true;
    bool AutomaticFirstUpdate = true;

    void Start() override;
    // Re-applies the mirroring for the current language.
    void UpdateTextValue();

protected:
    void OnDestroy() override { connection_.Disconnect(); }

private:
    LocalizationControllerBase* localizationController_ = nullptr;
    engine::Label* textField_ = nullptr;
    engine::Vector3 defaultScale_{1, 1, 1};
    engine::TextAlignment defaultAnchor_ = engine::TextAlignment::TopLeft;
    bool isInverted_ = false;
    bool isInitialized_ = false;
    base::ScopedConnection connection_;
};

}  // namespace localization
