#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Color.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/SortingLayers/BaseSortingComponent.hpp"

namespace game {

// A tinted sprite over one cell: selection tints, and the backs of frames and hints.
class CellHighlightView final : public engine::Component {
public:
    void Bind(engine::SpriteRenderer* spriteRenderer, SpriteSortingComponent* sortingComponent) {
        _spriteRenderer = spriteRenderer;
        _sortingComponent = sortingComponent;
    }

    engine::SpriteRenderer* Renderer() const { return _spriteRenderer.Get(); }
    SpriteSortingComponent* SortingComponent() const { return _sortingComponent.Get(); }

    // Scale 1, sized to the cell, coloured, on the layer.
    void Init(engine::Vector2 size, engine::Color color, SortingElement sortingElement) {
        transform()->SetLocalScale({1, 1, 1});
        if (auto* renderer = _spriteRenderer.Get()) {
            renderer->SetSize(size);
            renderer->SetColor(color);
        }
        if (auto* sorting = _sortingComponent.Get()) sorting->SetSortingElement(sortingElement);
    }

private:
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    engine::Ref<SpriteSortingComponent> _sortingComponent;
};

}  // namespace game
