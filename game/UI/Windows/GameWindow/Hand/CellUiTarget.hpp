#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/RectTransform.hpp"

namespace game {

// Where a hand tile lands on one grid cell: a rect on the game window's canvas over the cell.
// A tile lying on the cell is parented to the centre rect and scaled to the target's width.
class CellUiTarget final : public engine::Component {
public:
    // A target under `parent` (a rect on the window's canvas) with a centre rect of its own,
    // `size` units wide and high.
    static CellUiTarget* Create(engine::GameObject* parent, const std::string& name, engine::Vector2 size);

    engine::RectTransform* CenterTransform() const { return _centerTransform.Get(); }
    void SetCenterTransform(engine::RectTransform* center) { _centerTransform = center; }
    // Its own rect.
    engine::RectTransform* RectTransform() const;

protected:
    void Awake() override;

private:
    engine::Ref<engine::RectTransform> _centerTransform;
    engine::Ref<engine::RectTransform> _rectTransform;
};

}  // namespace game
