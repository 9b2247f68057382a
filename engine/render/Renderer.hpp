#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/render/RenderSystem.hpp"

namespace engine {

class SortingGroup;

// A world-space drawable: drawn by every camera on its sorting layer, by order within the layer.
class Renderer : public Component, public IDrawItem {
public:
    const std::string& sortingLayerName() const noexcept { return sortingLayerName_; }
    // Unknown layer names draw on "Default".
    void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
    int sortingOrder() const noexcept { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // This renderer's entry in the frame (with its sorting group's keys first, when under one).
    DrawEntry Entry() const;

protected:
    Renderer();
    void OnEnable() override;

private:
    std::string sortingLayerName_{"Default"};
    int sortingOrder_ = 0;
};

// Draws a subtree of renderers as one block in the sort: its layer and order place the block,
// and the renderers inside sort among themselves.
class SortingGroup : public Component {
public:
    const std::string& sortingLayerName() const noexcept { return sortingLayerName_; }
    void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
    int sortingOrder() const noexcept { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

private:
    std::string sortingLayerName_{"Default"};
    int sortingOrder_ = 0;
};

}  // namespace engine
