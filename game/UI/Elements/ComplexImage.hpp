#pragma once

#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/ui/Image.hpp"
#include "modules/ui/Utils/EmptyGraphic.hpp"

namespace game {

// One colour and one enabled state for several images; draws nothing itself.
class ComplexImage : public ui::EmptyGraphic {
public:
    std::vector<engine::Ref<engine::Image>> _images;
    bool _autoApply = false;

    // Its own colour, then the same on every listed image.
    void SetColor(engine::Color color) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
