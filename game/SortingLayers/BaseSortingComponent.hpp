/*
 * Ties a drawable component to a named layer, so that callers choose a SortingElement and not a
 * number. Awake and SetSortingElement both lead to Apply, which finds the drawable, looks the
 * layer's order up in SortingOrdersConstants and hands both to UpdateSorting. The final classes
 * below differ only in the drawable type they pass that order to.
 */
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/WorldLabel.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/SortingLayers/SortingElement.hpp"
#include "game/SortingLayers/SortingOrdersConstants.hpp"

namespace game {

// Puts the drawable of its object on the sorting order of a named layer: when it wakes, and again
// whenever the layer is changed.
template <class T>
class BaseSortingComponent : public engine::Component {
public:
    SortingElement GetSortingElement() const noexcept { return _sortingElement; }
    // The element is stored even when there is no drawable yet, and a later Apply then uses it.
    void SetSortingElement(SortingElement element) {
        _sortingElement = element;
        Apply();
    }
    // Null until Awake or SetSortingElement has found a component of type T.
    T* Drawable() const { return _component.Get(); }

protected:
    // Only stores the element. Calling Apply here would reach UpdateSorting while it is still pure
    // virtual, because the derived part is not yet constructed.
    explicit BaseSortingComponent(SortingElement element = SortingElement::GameFieldBackground)
        : _sortingElement(element) {}

    void Awake() override {
        _component = GetComponent<T>();
        Apply();
    }

    // Called by Apply with a drawable that was found, so overrides need no null check. It takes
    // the looked-up order, not the element's enum value: GameFieldNumber is 7 in the enum but
    // arrives as 13.
    virtual void UpdateSorting(T& component, int sortingOrder) = 0;

private:
    void Apply() {
        // Looks again while the reference is empty. This covers a layer set before Awake, and a
        // drawable added after Awake, which is picked up at the next SetSortingElement.
        if (!_component) _component = GetComponent<T>();
        if (T* drawable = _component.Get())
            UpdateSorting(*drawable, SortingOrdersConstants::GetSortingOrderForElement(_sortingElement));
    }

    SortingElement _sortingElement;
    engine::Ref<T> _component;
};

class CanvasSortingComponent final : public BaseSortingComponent<engine::Canvas> {
public:
    explicit CanvasSortingComponent(SortingElement element = SortingElement::GameFieldBackground)
        : BaseSortingComponent(element) {}

protected:
    void UpdateSorting(engine::Canvas& canvas, int sortingOrder) override { canvas.SetSortingOrder(sortingOrder); }
};

class SortingGroupSortingComponent final : public BaseSortingComponent<engine::SortingGroup> {
public:
    explicit SortingGroupSortingComponent(SortingElement element = SortingElement::GameFieldBackground)
        : BaseSortingComponent(element) {}

protected:
    void UpdateSorting(engine::SortingGroup& group, int sortingOrder) override { group.SetSortingOrder(sortingOrder); }
};

class SpriteSortingComponent final : public BaseSortingComponent<engine::SpriteRenderer> {
public:
    explicit SpriteSortingComponent(SortingElement element = SortingElement::GameFieldBackground)
        : BaseSortingComponent(element) {}

protected:
    void UpdateSorting(engine::SpriteRenderer& renderer, int sortingOrder) override {
        renderer.SetSortingOrder(sortingOrder);
    }
};

class LabelTextSortingComponent final : public BaseSortingComponent<engine::WorldLabel> {
public:
    explicit LabelTextSortingComponent(SortingElement element = SortingElement::GameFieldBackground)
        : BaseSortingComponent(element) {}

protected:
    void UpdateSorting(engine::WorldLabel& label, int sortingOrder) override { label.SetSortingOrder(sortingOrder); }
};

}  // namespace game
