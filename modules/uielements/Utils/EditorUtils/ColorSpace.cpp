/*
 * Draws points, lines, a tetrahedron and a cube in a space where position stands for colour: x, y
 * and z divided by the scale give red, green and blue. The factories in DrawUtils build the
 * objects and set up their components, whose Update methods then compare positions with the last
 * ones seen and redraw what moved. Lines follow the transforms of their two ends, so moving a
 * corner reshapes and recolours the edges that meet there. Scale, width and end points must be set
 * before a line's Init, which reads them.
 */
#include "modules/uielements/Utils/EditorUtils/ColorSpace.hpp"

#include <charconv>
#include <cstdio>

#include "base/Exceptions.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Material.hpp"

namespace uielements::editor {

namespace {

constexpr int kCapVertices = 8;
// Places the corners of both solids. With a line scale of 10 as well, corner {1, 0, 0} sits at
// (10, 0, 0) and divides back to pure red.
constexpr float kCornerScale = 10;

// Compares squared lengths, which avoids a square root; the limit equals a distance of 0.00001. A
// shift of 0.001 on one axis gives 0.000001 and counts as a move, while 0.000001 gives 1e-12 and
// is ignored.
bool Moved(engine::Vector3 a, engine::Vector3 b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz >= 1e-10f;
}

// Position (10, 5, 0) at scale 10 becomes (1, 0.5, 0) with full alpha. Nothing is clamped, so
// places outside the cube give components outside 0 to 1, and the scale must not be zero.
engine::Color ColorAt(engine::Vector3 position, float scale) {
    return {position.x / scale, position.y / scale, position.z / scale, 1};
}

// Finds the renderer once and remembers it: first the cached one, then one already on the object,
// and a new one only as a last resort. Callers use the result without a null check.
engine::LineRenderer* LookUp(engine::Component& owner, engine::Ref<engine::LineRenderer>& cached) {
    if (!cached) {
        auto* renderer = owner.GetComponent<engine::LineRenderer>();
        cached = renderer ? renderer : owner.gameObject()->AddComponent<engine::LineRenderer>();
    }
    return cached.Get();
}

void Prepare(engine::LineRenderer* renderer) {
    // The engine's default sprite look, a copy of its own.
    renderer->SetSharedMaterial(std::make_shared<engine::Material>("Sprites/Default"));
    // One position for each end; the points and lines below write to index 0 and 1.
    renderer->SetPositionCount(2);
    renderer->SetNumCapVertices(kCapVertices);
}

}  // namespace

// ---- point -------------------------------------------------------------------------------------

engine::LineRenderer* ColorPoint::Renderer() { return LookUp(*this, _lineRenderer); }

void ColorPoint::Init() {
    Prepare(Renderer());
    // Makes the present place the baseline, so Update does nothing until the point really moves.
    _prevPosition = transform()->localPosition();
}

// Redraws and recolours a point that was moved from outside. A colour given through SetColor
// therefore lasts only until the next move.
void ColorPoint::Update() {
    const engine::Vector3 position = transform()->localPosition();
    if (!Moved(position, _prevPosition)) return;
    _prevPosition = position;
    engine::LineRenderer* renderer = Renderer();
    renderer->SetPosition(0, position);
    // Both ends share one spot: a point is a line of no length, made visible by its width and
    // caps.
    renderer->SetPosition(1, position);
    SetColor(ColorAt(position, _scale));
}

void ColorPoint::SetPosition(engine::Vector3 position, float size) {
    transform()->SetLocalPosition(position);
    _size = size;
    engine::LineRenderer* renderer = Renderer();
    renderer->SetWidth(size);
    // Allows a call before Init, when the renderer may not have its two positions yet.
    if (renderer->positionCount() < 2) renderer->SetPositionCount(2);
    renderer->SetPosition(0, position);
    renderer->SetPosition(1, position);
    // Without this the next Update would see a move and replace the point's colour with the one
    // derived from its place.
    _prevPosition = position;
}

void ColorPoint::SetColor(engine::Color color) {
    engine::LineRenderer* renderer = Renderer();
    renderer->SetStartColor(color);
    renderer->SetEndColor(color);
}

// ---- line --------------------------------------------------------------------------------------

engine::LineRenderer* ColorLine::Renderer() { return LookUp(*this, _lineRenderer); }

// Prepares the renderer and draws both ends at once, without waiting for the first Update. Ends
// that were not supplied get child objects of their own, so supply them beforehand to avoid extra
// ones.
void ColorLine::Init() {
    engine::LineRenderer* renderer = Renderer();
    Prepare(renderer);
    renderer->SetWidth(_size);
    if (!_pointTransform1) _pointTransform1 = engine::GameObject::Create("Point1", gameObject())->transform();
    if (!_pointTransform2) _pointTransform2 = engine::GameObject::Create("Point2", gameObject())->transform();
    UpdateEnd(1);
    UpdateEnd(2);
}

// Brings one end of the line in step with its transform. The end is 1 or 2, matching renderer
// positions 0 and 1.
void ColorLine::UpdateEnd(int end) {
    engine::Transform* point = (end == 1 ? _pointTransform1 : _pointTransform2).Get();
    if (!point) return;
    std::optional<engine::Vector3>& stored = end == 1 ? _prevPosition1 : _prevPosition2;
    const engine::Vector3 position = point->localPosition();
    engine::LineRenderer* renderer = Renderer();
    if (renderer->positionCount() < 2) renderer->SetPositionCount(2);
    const int index = end - 1;
    if (!(renderer->GetPosition(index) == position)) renderer->SetPosition(index, position);
    // Remembered even for a first call where the renderer already had the right position;
    // otherwise Update would keep treating this end as new.
    if (!stored || !(*stored == position)) stored = position;
    if (end == 1) renderer->SetStartColor(ColorAt(position, _scale));
    else renderer->SetEndColor(ColorAt(position, _scale));
}

void ColorLine::Update() {
    for (int end = 1; end <= 2; ++end) {
        engine::Transform* point = (end == 1 ? _pointTransform1 : _pointTransform2).Get();
        const std::optional<engine::Vector3>& stored = end == 1 ? _prevPosition1 : _prevPosition2;
        // An end with no stored position counts as moved. A missing transform is skipped, and that
        // end stays where it was last drawn.
        if (point && (!stored || Moved(point->localPosition(), *stored))) UpdateEnd(end);
    }
}

void ColorLine::SetLineWidth(float size) {
    // Kept as well as applied, because Init sets the width from this field.
    _size = size;
    Renderer()->SetWidth(size);
}

// ---- tetrahedron -------------------------------------------------------------------------------

void Tetrahedron::CheckIndex(int index) {
    if (index < 0 || index >= VerticesCount)
        throw base::ArgumentException(
            "Index is out of valid range. Must be in range [0, " + std::to_string(VerticesCount) + ")", "index");
}

// Takes over the corner transforms and reads their world positions. The count is checked before
// anything is changed, so a wrong list leaves the object as it was. A null entry is accepted: that
// corner loses its transform but keeps its stored vertex.
void Tetrahedron::SetTransforms(const std::vector<engine::Transform*>& transforms) {
    if (static_cast<int>(transforms.size()) != VerticesCount)
        throw base::ArgumentException(
            "Expected " + std::to_string(VerticesCount) + " transforms, but got " + std::to_string(transforms.size()),
            "transforms");
    for (int i = 0; i < VerticesCount; ++i) {
        _transforms[i] = transforms[i];
        if (transforms[i]) _vertices[i] = transforms[i]->position();
    }
    // Called once after the loop, so listeners see the complete new set.
    ChangeEvent();
}

// Returns the stored position. A corner moved through its transform shows up here only after the
// next Update.
engine::Vector3 Tetrahedron::GetVertex(int index) const {
    CheckIndex(index);
    return _vertices[index];
}

void Tetrahedron::SetVertex(int index, engine::Vector3 position) {
    CheckIndex(index);
    _vertices[index] = position;
    // Moves the corner along with the stored value; if it stayed behind, Update would copy its old
    // position back over the new one. ChangeEvent is not called from here.
    if (engine::Transform* corner = _transforms[index].Get()) corner->SetPosition(position);
}

// Copies moved corners into the stored vertices, then calls ChangeEvent once however many of them
// moved. Corners without a transform keep their stored value.
void Tetrahedron::Update() {
    bool changed = false;
    for (int i = 0; i < VerticesCount; ++i) {
        engine::Transform* corner = _transforms[i].Get();
        if (!corner) continue;
        const engine::Vector3 position = corner->position();
        if (!(position == _vertices[i])) {
            _vertices[i] = position;
            changed = true;
        }
    }
    if (changed) ChangeEvent();
}

// Builds the solid with a corner at each colour's place. Returns null when there are too few
// colours or an object named "Tetrahedron" already exists; colours beyond the needed count are
// ignored.
engine::GameObject* Tetrahedron::CreateTetrahedron(const std::vector<engine::Color>& colors, float scale,
                                                   float lineSize) {
    if (colors.size() < VerticesCount || engine::GameObject::Find("Tetrahedron")) return nullptr;
    auto* root = engine::GameObject::Create("Tetrahedron");
    std::vector<engine::Transform*> corners;
    for (int i = 0; i < VerticesCount; ++i) {
        const engine::Color c = colors[i];
        corners.push_back(DrawUtils::CreatePointObject({c.r, c.g, c.b}, root->transform(), kCornerScale)->transform());
    }
    root->AddComponent<Tetrahedron>()->SetTransforms(corners);
    // Starting j after i takes each pair once. Four corners give six edges: 0-1, 0-2, 0-3, 1-2,
    // 1-3 and 2-3.
    for (int i = 0; i < VerticesCount; ++i)
        for (int j = i + 1; j < VerticesCount; ++j)
            DrawUtils::CreateLine(corners[i], corners[j], root->transform(), scale, lineSize);
    return root;
}

// ---- factories -----------------------------------------------------------------------------------

std::string DrawUtils::FormatNumber(float value) {
    char buffer[32];
    // Writes the shortest text that reads back as the same float, whatever the locale: 0.5 gives
    // "0.5" and 1 gives "1".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // std::to_chars adds no terminating zero, so the end has to come from result.ptr.
    return std::string(buffer, result.ptr);
}

// Three decimals for each component; opaque red becomes "RGBA(1.000, 0.000, 0.000, 1.000)". The
// text is used in object names.
std::string DrawUtils::FormatColor(engine::Color c) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "RGBA(%.3f, %.3f, %.3f, %.3f)", static_cast<double>(c.r),
                  static_cast<double>(c.g), static_cast<double>(c.b), static_cast<double>(c.a));
    return buffer;
}

// Creates a bare marker with no renderer. The default name uses the position before scaling: {1,
// 0, 0} at scale 10 is named "Point [1,0,0]" but sits at (10, 0, 0).
engine::GameObject* DrawUtils::CreatePointObject(engine::Vector3 position, engine::Transform* parent, float scale,
                                                 const std::optional<std::string>& name) {
    const std::string objectName = name ? *name
                                        : "Point [" + FormatNumber(position.x) + "," + FormatNumber(position.y) + "," +
                                              FormatNumber(position.z) + "]";
    auto* object = engine::GameObject::Create(objectName, parent ? parent->gameObject() : nullptr);
    object->transform()->SetLocalPosition(position * scale);
    return object;
}

// Joins two existing transforms, which must not be null; the parent may be. The line keeps
// following them, so they are shared with every other line that ends there.
engine::GameObject* DrawUtils::CreateLine(engine::Transform* startTransform, engine::Transform* endTransform,
                                          engine::Transform* parent, float scale, float lineSize) {
    auto* object = engine::GameObject::Create(
        "Line " + startTransform->gameObject()->name() + "-" + endTransform->gameObject()->name(),
        parent ? parent->gameObject() : nullptr);
    object->transform()->SetLocalPosition(startTransform->localPosition());
    // Added ahead of ColorLine, whose LookUp then finds it and adds no second one.
    object->AddComponent<engine::LineRenderer>();
    auto* line = object->AddComponent<ColorLine>();
    line->SetScale(scale);
    line->SetLineWidth(lineSize);
    line->SetTransformPoint1(startTransform);
    line->SetTransformPoint2(endTransform);
    line->Init();
    return object;
}

// Draws a line between the places of two colours. It makes its own end points as children, so no
// other line shares them.
engine::GameObject* DrawUtils::CreateLine(engine::Color startColor, engine::Color endColor, engine::Transform* parent,
                                          float scale, float lineSize) {
    const engine::Vector3 start{startColor.r * scale, startColor.g * scale, startColor.b * scale};
    const engine::Vector3 end{endColor.r * scale, endColor.g * scale, endColor.b * scale};
    auto* object = engine::GameObject::Create("Line " + FormatColor(startColor) + "-" + FormatColor(endColor),
                                              parent ? parent->gameObject() : nullptr);
    object->transform()->SetLocalPosition(start);
    object->AddComponent<engine::LineRenderer>();
    auto* line = object->AddComponent<ColorLine>();
    line->SetScale(scale);
    line->SetLineWidth(lineSize);
    auto* point1 = engine::GameObject::Create("Point1", object);
    point1->transform()->SetLocalPosition(start);
    auto* point2 = engine::GameObject::Create("Point2", object);
    point2->transform()->SetLocalPosition(end);
    line->SetTransformPoint1(point1->transform());
    line->SetTransformPoint2(point2->transform());
    line->Init();
    // Init has just coloured the ends from their positions with alpha 1. Writing the given colours
    // afterwards keeps their own alpha, for example 0.5, until an end moves.
    line->Renderer()->SetStartColor(startColor);
    line->Renderer()->SetEndColor(endColor);
    return object;
}

// Here colour and place are independent. The name shows the position before scaling, while the
// point itself sits at the scaled one.
engine::GameObject* DrawUtils::CreatePoint(engine::Vector3 position, engine::Color color, float diameter,
                                           engine::Transform* parent, float scale) {
    const engine::Vector3 placed = position * scale;
    auto* object = engine::GameObject::Create(
        "Point_(" + FormatNumber(position.x) + ", " + FormatNumber(position.y) + ", " + FormatNumber(position.z) + ")",
        parent ? parent->gameObject() : nullptr);
    object->AddComponent<engine::LineRenderer>();
    auto* point = object->AddComponent<ColorPoint>();
    point->SetScale(scale);
    point->Init();
    // Follows Init, which records the object's position from before the move. SetPosition stores
    // the new one, so the colour set next is not overwritten by Update.
    point->SetPosition(placed, diameter);
    point->SetColor(color);
    return object;
}

engine::GameObject* DrawUtils::CreatePoint(engine::Color color, float diameter, engine::Transform* parent,
                                           float scale) {
    // The colour's components are the point's place before scaling, so it sits where its colour is.
    return CreatePoint({color.r, color.g, color.b}, color, diameter, parent, scale);
}

// Draws the wire frame of the colour cube, from black at {0, 0, 0} to white at {1, 1, 1}. Returns
// null if an object named "ColorCube" is already there, so a second call adds nothing.
engine::GameObject* DrawUtils::CreateColorCube(float scale, float lineSize) {
    if (engine::GameObject::Find("ColorCube")) return nullptr;
    auto* cube = engine::GameObject::Create("ColorCube");
    const engine::Vector3 corners[8] = {{0, 0, 0}, {1, 1, 1}, {1, 0, 0}, {0, 1, 0},
                                        {0, 0, 1}, {0, 1, 1}, {1, 0, 1}, {1, 1, 0}};
    engine::Transform* points[8];
    for (int i = 0; i < 8; ++i) points[i] = CreatePointObject(corners[i], cube->transform(), kCornerScale)->transform();
    // Corners that differ in exactly one channel share an edge.
    for (int i = 0; i < 8; ++i)
        for (int j = i + 1; j < 8; ++j) {
            // From {1, 0, 0} to {1, 1, 0} the differences add up to 1, which makes an edge; from
            // {0, 0, 0} to {1, 1, 1} they add up to 3, which does not. The exact comparison holds
            // because the coordinates are whole numbers. Twelve pairs pass.
            const engine::Vector3 d = corners[i] - corners[j];
            if (std::abs(d.x) + std::abs(d.y) + std::abs(d.z) == 1)
                CreateLine(points[i], points[j], cube->transform(), scale, lineSize);
        }
    return cube;
}

}  // namespace uielements::editor
