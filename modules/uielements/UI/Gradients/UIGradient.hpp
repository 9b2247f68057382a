#pragma once

#include "engine/core/Math.hpp"
#include "engine/render/Color.hpp"
#include "modules/uielements/UI/Gradients/MeshEffectBase.hpp"

namespace uielements {

// Two rows of an affine 2D map.
struct Matrix2x3 {
    float m00 = 0, m01 = 0, m02 = 0, m10 = 0, m11 = 0, m12 = 0;
};

struct UIGradientUtils {
    // (cos, sin) of the angle in degrees.
    static engine::Vector2 RotationDir(float angle);
    // The direction stretched for the rect's aspect, normalised; a vanishing one becomes zero.
    static engine::Vector2 CompensateAspectRatio(engine::Rect rect, engine::Vector2 dir);
    static Matrix2x3 LocalPositionMatrix(engine::Rect rect, engine::Vector2 dir);
};

// A two-colour gradient at any angle, multiplied into the graphic's own vertex colours.
class UIGradient : public MeshEffectBase {
public:
    engine::Color m_color1 = engine::Color::White();
    engine::Color m_color2 = engine::Color::White();
    float m_angle = 0;
    bool m_ignoreRatio = true;

    // Callers change the colours directly and then ask for a rebuild here.
    void ManualUpdate() { SetVerticesDirty(); }
    void ModifyMesh(engine::Mesh& mesh) override;
};

// Hands four colours to the graphic's shader through the spare texture channels 1 to 3.
class UIGradientImageEffect : public MeshEffectBase {
public:
    engine::Color ImageColor1() const noexcept { return imageColor1; }
    engine::Color ImageColor2() const noexcept { return imageColor2; }
    engine::Color ImageColor3() const noexcept { return imageColor3; }
    engine::Color ImageColor4() const noexcept { return imageColor4; }
    // A colour within 1e-10 (squared distance) of the current one changes nothing.
    void SetImageColor1(engine::Color color) { Store(imageColor1, color); }
    void SetImageColor2(engine::Color color) { Store(imageColor2, color); }
    void SetImageColor3(engine::Color color) { Store(imageColor3, color); }
    void SetImageColor4(engine::Color color) { Store(imageColor4, color); }

    void ModifyMesh(engine::Mesh& mesh) override;

private:
    void Store(engine::Color& field, engine::Color color);

    engine::Color imageColor1{1, 0, 0, 1};
    engine::Color imageColor2{0, 1, 0, 1};
    engine::Color imageColor3{0, 0, 1, 1};
    engine::Color imageColor4{1, 1, 1, 1};
};

}  // namespace uielements
