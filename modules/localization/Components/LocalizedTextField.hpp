#pragma once

#include <string>

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/Label.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"

namespace localization {

// The text of a key on a plain label, without fonts: mirrored by the nine-anchor table and, in a
// right-to-left language, always shaped with Eastern Arabic digits.
class LocalizedTextField : public engine::Component {
public:
    std::string Key;
    bool NeedArabicScaleInverse = true;
    bool NeedArabicFix = true;

    void Start() override;
    void UpdateText();

protected:
    void OnDestroy() override { connection_.Disconnect(); }

private:
    LocalizationControllerBase* localizationController_ = nullptr;
    engine::Label* textField_ = nullptr;
    engine::Vector3 defaultScale_{1, 1, 1};
    engine::TextAlignment defaultAnchor_ = engine::TextAlignment::TopLeft;
    bool started_ = false;
    base::ScopedConnection connection_;
};

}  // namespace localization
