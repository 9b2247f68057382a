#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/render/Material.hpp"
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

    // The material drawn with, possibly shared with other renderers; null draws as plain white.
    const std::shared_ptr<Material>& sharedMaterial() const noexcept { return sharedMaterial_; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copy of its material, made on first use (of the shared one, or a new
    // "Default" one), so fading it changes no other renderer.
    const std::shared_ptr<Material>& material();

    // This renderer's entry in the frame (with its sorting group's keys first, when under one).
    DrawEntry Entry() const;

protected:
    Renderer();
    void OnEnable() override;
    // What the material multiplies into the drawn colours (its "Tint"; white without one).
    Color MaterialTint() const;

private:
    std::string sortingLayerName_{"Default"};
    int sortingOrder_ = 0;
    std::shared_ptr<Material> sharedMaterial_;
    bool ownsMaterial_ = false;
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
