#pragma once

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Image.hpp"

namespace game {

class DraggableNumber;

// The soft shadow under a hand tile: shown while the tile is in the hand or in the finger,
// faded out while it lies on a cell.
class DraggableNumberShadow final : public engine::Component {
public:
    static constexpr float FadeDuration = 0.1f;

    void Bind(DraggableNumber* draggableLetter, engine::Image* shadowImage);
    // `shadowEnabled` is whether the tile lies on a cell, when the shadow goes.
    void UpdateVisual(bool shadowEnabled, bool animated);
    engine::Image* ShadowImage() const { return _shadowImage.Get(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnSlotChanged(DraggableNumber& tile);

    engine::Ref<DraggableNumber> _draggableLetter;
    engine::Ref<engine::Image> _shadowImage;
    engine::Tween _tween;
    base::ScopedConnection _slotChanged;
};

}  // namespace game
