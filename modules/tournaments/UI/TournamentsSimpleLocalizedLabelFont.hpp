#pragma once

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Label.hpp"

namespace tournaments {

// Keeps a label readable in a window mirrored for right-to-left languages: it mirrors the label
// back (scale and pivot), mirrors its alignment, and restores all of it for other languages.
class TournamentsSimpleLocalizedLabelFont : public engine::Component {
public:
    bool NeedArabicScaleInverse = true;
    bool NeedInversePosition = false;

    void Init();
    virtual void OnLanguageChange();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Label> _textField;
    bool _isInitialized = false;
    engine::Vector3 _defaultScale{1, 1, 1};
    engine::Vector2 _pivots{0.5f, 0.5f};
    engine::Vector2 _anchoredPosition{};
    engine::TextAlignment _defaultAnchor = engine::TextAlignment::Left;
    base::ScopedConnection language_;
};

}  // namespace tournaments
