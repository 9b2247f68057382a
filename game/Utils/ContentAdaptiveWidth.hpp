#pragma once

#include "engine/core/Component.hpp"

namespace game {

// Narrows an element to the root canvas's width less its paddings, never below a minimum and
// never wider than it already is.
class ContentAdaptiveWidth final : public engine::Component {
public:
    explicit ContentAdaptiveWidth(float minWidth = 288, float paddingLeft = 16, float paddingRight = 16)
        : _minWidth(minWidth), _paddingLeft(paddingLeft), _paddingRight(paddingRight) {}

    void Apply();
    bool Applied() const noexcept { return _applied; }

protected:
    void Start() override {
        if (!_applied) Apply();
    }

private:
    float _minWidth;
    float _paddingLeft;
    float _paddingRight;
    bool _applied = false;
};

}  // namespace game
