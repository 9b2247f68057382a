#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/render/DrawList.hpp"
#include "engine/render/Matrix2D.hpp"

namespace engine {

class Camera;
class DrawTarget;
class Texture;

// What a camera last filmed into its texture: the frame loop films it again only when the picture
// would differ.
struct FilmedFrame {
    DrawList list;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> textures;  // id, version per batch
    Color clear;
    std::uint64_t targetVersion = 0;  // the texture's version right after; another means it was written since
};

// Something drawn as one unit in the frame's sorted order: a world renderer, or a canvas.
class IDrawItem {
public:
    virtual ~IDrawItem() = default;
    // Appends the item's geometry; `worldToScreen` maps the item's world plane to screen pixels.
    virtual void Emit(DrawList& list, const Matrix2D& worldToScreen) = 0;
};

// Where an item is drawn and how it is ordered.
struct DrawEntry {
    enum class Space { World, Camera, Overlay };
    Space space = Space::World;
    const Camera* camera = nullptr;  // Space::Camera only
    // Sorting keys, compared in order: the group's layer and order, then the item's own.
    int layer = 0;
    int order = 0;
    int subLayer = 0;
    int subOrder = 0;
    float depth = 0;  // larger z is farther: drawn first among equal keys
    std::uint64_t sequence = 0;
    IDrawItem* item = nullptr;
};

// The frame's drawing: every enabled camera draws the world items and its own camera items in
// sorting order, cameras by depth; overlay items come last, above everything. A Draw phase hook
// runs it when a target is set; without one (plain headless runs) nothing is drawn.
class RenderSystem {
public:
    // Hands the frame's items to the collector; UI canvases register one source at start-up.
    using Source = std::function<void(std::vector<DrawEntry>&)>;
    static void AddSource(Source source);

    // The target frames are drawn on (not owned); null stops drawing.
    static void SetTarget(DrawTarget* target);
    static DrawTarget* target();
    // Clear colour when no camera clears the screen.
    static void SetClearColor(Color color);

    // Installs the Draw hook (again after an engine reset); called by cameras and renderers.
    static void EnsureInstalled();

    // Collects, sorts and emits this frame's geometry (what the Draw hook submits).
    static void BuildFrame(DrawList& list);
    // Builds and submits a frame on the target now.
    static void DrawFrame();
    // What the Draw hook runs: builds the frame and submits it only when it would look different
    // from what the target shows (other geometry, a texture changed, another clear colour, the
    // target cleared, resized or replaced) or a redraw was asked for. True when it drew. A still
    // screen costs the building, never the drawing.
    static bool DrawFrameIfChanged();
    // The next frame is drawn even when nothing changed: the window's pixels were lost (exposed,
    // restored) or are about to be read back.
    static void RequestRedraw();
    // Frames submitted on any target since start-up: a backend compares it across a frame to learn
    // whether the frame drew (and so whether there is anything to present).
    static std::uint64_t framesDrawn();
    // Draws what `camera` sees (world items and its own camera items) on `target`, after clearing
    // it to the camera's background colour: how a camera with a target texture renders.
    static void RenderCamera(const Camera& camera, DrawTarget& target);
    // The same into `texture` (what `target` draws on) unless it would draw what `last` says the
    // texture already holds; marks the texture changed and remembers the picture when it draws.
    static bool RenderCameraIfChanged(const Camera& camera, DrawTarget& target, Texture& texture, FilmedFrame& last);

    // Items of the last collected frame, in drawing order (for tests and tools).
    static std::vector<DrawEntry> CollectSorted();
};

}  // namespace engine
