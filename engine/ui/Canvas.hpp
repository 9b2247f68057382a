#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/UIBehaviour.hpp"

namespace engine {

class Graphic;
class CanvasGroup;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// One graphic of a canvas in drawing order, with what its ancestors impose on it.
struct CanvasGraphic {
    Graphic* graphic = nullptr;
    float alpha = 1;             // the product of the canvas groups above it
    bool blocksRaycasts = true;  // no group above it turns raycasts off
    bool interactable = true;
    std::optional<Rect> clip;  // screen pixels, from the masks above it
};

// The root of a UI tree. A root canvas in screen space covers the screen: its rectangle is the
// screen size divided by the scale factor, so children lay out in canvas units. Overlay canvases
// are drawn over everything, by sorting order; camera canvases are drawn by their camera like
// world renderers, as are world-space canvases. A nested canvas with override sorting is drawn
// on its own at its own order; without it, it is part of its parent's drawing.
class Canvas : public UIBehaviour, public IDrawItem {
public:
    RenderMode renderMode() const noexcept { return renderMode_; }
    void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
    Camera* worldCamera() const { return worldCamera_.Get(); }
    void SetWorldCamera(Camera* camera) { worldCamera_ = camera; }
    float planeDistance() const noexcept { return planeDistance_; }
    void SetPlaneDistance(float distance) { planeDistance_ = distance; }

    int sortingOrder() const noexcept { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool overrideSorting() const noexcept { return overrideSorting_; }
    void SetOverrideSorting(bool value) { overrideSorting_ = value; }
    const std::string& sortingLayerName() const noexcept { return sortingLayerName_; }
    void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }

    // Canvas units per screen pixel's inverse: a root screen-space canvas is screen/scaleFactor
    // units in size. Values at or below 0 are an argument error. Nested canvases use their root's.
    float scaleFactor() const;
    void SetScaleFactor(float factor);
    float referencePixelsPerUnit() const noexcept { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float ppu) { referencePixelsPerUnit_ = ppu > 0 ? ppu : 100; }

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // A nested canvas without override sorting draws inside its parent's.
    bool drawsOnItsOwn() const { return isRootCanvas() || overrideSorting_; }

    // The camera that sees this canvas (for raycasts and screen conversions): null for overlays
    // (and camera canvases without a camera, which behave as overlays).
    const Camera* eventCamera() const;
    // The map from world to screen pixels for this canvas.
    Matrix2D worldToScreen() const;

    // Places a root screen-space canvas over the screen (done in the layout phase each frame).
    void UpdatePlacement();

    // The graphics this canvas draws (nested canvases that draw on their own excluded), in order.
    void CollectGraphics(std::vector<CanvasGraphic>& out) const;

    void Emit(DrawList& list, const Matrix2D& worldToScreen) override;
    DrawEntry Entry();

    // Enabled canvases on active objects, in creation order.
    static std::vector<Canvas*> AllCanvases();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera_;
    float planeDistance_ = 100;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    std::string sortingLayerName_{"Default"};
    float scaleFactor_ = 1;
    float referencePixelsPerUnit_ = 100;
    std::vector<CanvasGraphic> scratch_;
};

}  // namespace engine
