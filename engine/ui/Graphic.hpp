#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/Color.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/ui/UIBehaviour.hpp"

namespace engine {

class Camera;
class Canvas;
class Texture;

// Rewrites a graphic's geometry (colours, positions) before it is drawn; put one on the same
// object as the graphic.
class IMeshModifier : public virtual base::Object {
public:
    virtual void ModifyMesh(Mesh& mesh) = 0;
};

// Something a canvas draws inside its element's rectangle. The drawn colour is the graphic's
// colour times its cross-fade colour, the material's "Tint" and the canvas groups' alpha.
class Graphic : public UIBehaviour {
public:
    Color color() const noexcept { return color_; }
    virtual void SetColor(Color color) { color_ = color; }
    bool raycastTarget() const noexcept { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }
    const std::shared_ptr<Material>& material() const noexcept { return material_; }
    void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

    // Fades the cross-fade colour (which multiplies `color`) to `target` over `duration` seconds
    // of scaled or unscaled time; 0 sets it at once. Without `useAlpha` the alpha is kept, without
    // `useRGB` the channels are.
    virtual void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    Color crossFadeColor() const noexcept { return fadeColor_; }
    bool isFading() const noexcept { return fading_; }

    // The nearest canvas above (or on) the element.
    Canvas* canvas() const;
    // Whether a screen point falls on the graphic, seen through `eventCamera` (null: overlay).
    virtual bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;

    // The geometry in the element's space, after the modifiers on the object.
    void BuildMesh(Mesh& mesh);
    // Asks for the geometry to be built again before the next drawing. The geometry is built on
    // every drawn frame anyway; the flag tells whether a rebuild was asked since the last build.
    void SetVerticesDirty() noexcept { verticesDirty_ = true; }
    bool verticesDirty() const noexcept { return verticesDirty_; }
    virtual const Texture* mainTexture() const;
    // Appends the graphic to a canvas's frame.
    virtual void Draw(DrawList& list, const Matrix2D& worldToScreen, float alpha);

    // Steps every running cross-fade (the UI's update hook calls it once a frame).
    static void StepFades();

    // Under a multiply-then-overlay material the graphic draws a copy of its texture with the
    // material's colours applied, made on the CPU (so every drawing target shows the same pixels)
    // and made again only when the texture or the colours change. How many copies were made since
    // the program started.
    static std::uint64_t LitCompositions() noexcept;
    // The texture drawn this frame: the main texture, or its lit copy.
    const Texture* DrawnTexture();

protected:
    Graphic() = default;
    // The default geometry: the rectangle in one colour.
    virtual void OnPopulateMesh(Mesh& mesh);
    void OnDestroy() override;

private:
    Color color_ = Color::White();
    bool raycastTarget_ = true;
    std::shared_ptr<Material> material_;
    Color fadeColor_ = Color::White();
    Color fadeFrom_ = Color::White(), fadeTo_ = Color::White();
    float fadeDuration_ = 0, fadeElapsed_ = 0;
    bool fadeUnscaled_ = false;
    bool fading_ = false;
    bool verticesDirty_ = true;
    Mesh mesh_;
    struct LitCopy;
    std::shared_ptr<LitCopy> lit_;
};

}  // namespace engine
