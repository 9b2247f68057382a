#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class RectTransform;
}

namespace ui {

// Keeps its rect vertically centred between a top and a bottom border.
class CenterRectTransform : public engine::Component {
public:
    // Template settings.
    void SetBorders(engine::RectTransform* topBorder, engine::RectTransform* bottomBorder);

protected:
    void Awake() override;
    void Update() override;

private:
    void Center();

    engine::Ref<engine::RectTransform> topBorder_;
    engine::Ref<engine::RectTransform> bottomBorder_;
    engine::Ref<engine::RectTransform> rt_;
    engine::Ref<engine::RectTransform> parentRt_;
    float previousTop_ = 0;
    float previousBottom_ = 0;
    bool measured_ = false;
};

}  // namespace ui
