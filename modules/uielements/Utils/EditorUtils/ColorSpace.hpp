#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Color.hpp"
#include "engine/render/LineRenderer.hpp"

// Development aids that draw colours as points of the RGB space: a point's position is its red,
// green and blue times a scale. Nothing in the game's screens uses them.
namespace uielements::editor {

// One dot: a two-point line with round caps, both points where the object is.
class ColorPoint : public engine::Component {
public:
    void Init();
    void SetPosition(engine::Vector3 position, float size);
    void SetColor(engine::Color color);
    void SetScale(float scale) { _scale = scale; }
    float Scale() const noexcept { return _scale; }
    float Size() const noexcept { return _size; }
    engine::LineRenderer* Renderer();

protected:
    void Update() override;

private:
    engine::Ref<engine::LineRenderer> _lineRenderer;
    float _scale = 10;
    float _size = 1;
    engine::Vector3 _prevPosition;
};

// A line between two objects, shaded from the colour of one end's place to the other's.
class ColorLine : public engine::Component {
public:
    void Init();
    void SetLineWidth(float size);
    void SetTransformPoint1(engine::Transform* point) { _pointTransform1 = point; }
    void SetTransformPoint2(engine::Transform* point) { _pointTransform2 = point; }
    void SetScale(float scale) { _scale = scale; }
    engine::Transform* Point1() const { return _pointTransform1.Get(); }
    engine::Transform* Point2() const { return _pointTransform2.Get(); }
    engine::LineRenderer* Renderer();

protected:
    void Update() override;

private:
    void UpdateEnd(int end);

    engine::Ref<engine::Transform> _pointTransform1;
    engine::Ref<engine::Transform> _pointTransform2;
    engine::Ref<engine::LineRenderer> _lineRenderer;
    float _scale = 10;
    float _size = 1;
    std::optional<engine::Vector3> _prevPosition1, _prevPosition2;
};

// Four draggable corners; `ChangeEvent` is raised once a frame when any of them moved.
class Tetrahedron : public engine::Component {
public:
    static constexpr int VerticesCount = 4;

    base::Event<> ChangeEvent;

    static engine::GameObject* CreateTetrahedron(const std::vector<engine::Color>& colors, float scale, float lineSize);

    void SetTransforms(const std::vector<engine::Transform*>& transforms);
    engine::Vector3 GetVertex(int index) const;
    void SetVertex(int index, engine::Vector3 position);

protected:
    void Update() override;

private:
    static void CheckIndex(int index);

    std::array<engine::Ref<engine::Transform>, VerticesCount> _transforms;
    std::array<engine::Vector3, VerticesCount> _vertices{};
};

struct DrawUtils {
    // Named `name`, or "Point [x,y,z]" after the coordinates when none is given.
    static engine::GameObject* CreatePointObject(engine::Vector3 position, engine::Transform* parent, float scale,
                                                 const std::optional<std::string>& name = std::nullopt);
    static engine::GameObject* CreateLine(engine::Transform* startTransform, engine::Transform* endTransform,
                                          engine::Transform* parent, float scale, float lineSize);
    static engine::GameObject* CreateLine(engine::Color startColor, engine::Color endColor, engine::Transform* parent,
                                          float scale, float lineSize);
    static engine::GameObject* CreatePoint(engine::Vector3 position, engine::Color color, float diameter,
                                           engine::Transform* parent, float scale);
    static engine::GameObject* CreatePoint(engine::Color color, float diameter, engine::Transform* parent, float scale);
    // The twelve edges of the RGB cube; nothing when a "ColorCube" exists.
    static engine::GameObject* CreateColorCube(float scale, float lineSize);

    // How the names print numbers and colours.
    static std::string FormatNumber(float value);
    static std::string FormatColor(engine::Color color);
};

}  // namespace uielements::editor
