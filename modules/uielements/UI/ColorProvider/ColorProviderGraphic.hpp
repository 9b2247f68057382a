#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Color.hpp"
#include "engine/ui/Graphic.hpp"

namespace uielements {

class IColorProvider {
public:
    virtual ~IColorProvider() = default;
    virtual engine::Color GetColor() = 0;
};

// The colour of the graphic on its own object; transparent black without one.
class ColorProviderGraphic : public engine::Component, public IColorProvider {
public:
    engine::Color GetColor() override {
        if (!lookedUp_) {
            _graphic = GetComponent<engine::Graphic>();
            lookedUp_ = true;
        }
        auto* graphic = _graphic.Get();
        return graphic ? graphic->color() : engine::Color::Clear();
    }

private:
    engine::Ref<engine::Graphic> _graphic;
    bool lookedUp_ = false;
};

}  // namespace uielements
