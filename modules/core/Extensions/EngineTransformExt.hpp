#pragma once

#include "engine/core/Transform.hpp"

namespace core {

// One component of a transform's world position or local scale, read and written back.
class EngineTransformExt {
public:
    EngineTransformExt() = delete;

    static void SetPositionX(engine::Transform* t, float value) { Position(t, 0, value, false); }
    static void SetPositionY(engine::Transform* t, float value) { Position(t, 1, value, false); }
    static void SetPositionZ(engine::Transform* t, float value) { Position(t, 2, value, false); }
    static void AddPositionX(engine::Transform* t, float value) { Position(t, 0, value, true); }
    static void AddPositionY(engine::Transform* t, float value) { Position(t, 1, value, true); }
    static void AddPositionZ(engine::Transform* t, float value) { Position(t, 2, value, true); }

    static void SetScaleX(engine::Transform* t, float value) {
        Scale(t, 0, [value](float) { return value; });
    }
    static void SetScaleY(engine::Transform* t, float value) {
        Scale(t, 1, [value](float) { return value; });
    }
    static void SetScaleZ(engine::Transform* t, float value) {
        Scale(t, 2, [value](float) { return value; });
    }
    static void FlipX(engine::Transform* t) {
        Scale(t, 0, [](float v) { return -v; });
    }
    static void FlipY(engine::Transform* t) {
        Scale(t, 1, [](float v) { return -v; });
    }
    static void FlipZ(engine::Transform* t) {
        Scale(t, 2, [](float v) { return -v; });
    }

private:
    static float& Axis(engine::Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
    static void Position(engine::Transform* t, int axis, float value, bool add) {
        engine::Vector3 p = t->position();
        Axis(p, axis) = add ? Axis(p, axis) + value : value;
        t->SetPosition(p);
    }
    template <class F>
    static void Scale(engine::Transform* t, int axis, F change) {
        engine::Vector3 s = t->localScale();
        Axis(s, axis) = change(Axis(s, axis));
        t->SetLocalScale(s);
    }
};

}  // namespace core
