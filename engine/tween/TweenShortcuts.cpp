/*
 * Makes ready-built tweens for transforms, UI rectangles and material colors. Each shortcut pairs
 * a getter, which supplies the start value, with a setter that writes the property back as the
 * tween runs. Plain moves go through Tweens::To or ToAngle, punches and shakes add a returning
 * offset to the captured start, and paths travel a sampled curve. Targets are checked for null
 * before a tween is made, because the getters and setters use the captured pointer without testing
 * it. The finished tween is then tied to its target, so that it can be found by that object.
 */
#include "engine/tween/TweenShortcuts.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "base/Exceptions.hpp"
#include "engine/core/Random.hpp"
#include "engine/tween/detail/TweenCore.hpp"

namespace engine {
namespace detail {

void CheckTarget(const void* target) {
    if (!target) throw base::ArgumentNullException("target");
}

// Stores the address that the global operations compare with an object key. The handle must not be
// empty, as its core is used at once. A null life means that no object's lifetime is watched
// through this field.
void BindTarget(const TweenBase& tween, const void* address, std::shared_ptr<const LifeState> life) {
    TweenCore& core = *TweenCoreAccess::CoreOf(tween);
    core.target = address;
    core.targetLife = std::move(life);
}

namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180;

// Works in double because PathCore adds up many short spans, where float rounding would build up.
double Distance(Vector3 a, Vector3 b) {
    const double x = a.x - b.x;
    const double y = a.y - b.y;
    const double z = a.z - b.z;
    return std::sqrt(x * x + y * y + z * z);
}

// A value that wanders off its start and comes back: the start is read when the tween starts and
// the offset at each eased moment is added to it.
template <class T, class Offsets>
class OffsetCore final : public ValueCoreBase {
public:
    OffsetCore(std::function<T()> getter, std::function<void(T)> setter, Offsets offsets)
        : getter_(std::move(getter)), setter_(std::move(setter)), offsets_(std::move(offsets)) {}

    // Dropping the functions frees whatever they captured, even while a handle still holds the
    // core. The base method must still be called for what the base class holds.
    void ReleaseCallbacks() override {
        getter_ = nullptr;
        setter_ = nullptr;
        ValueCoreBase::ReleaseCallbacks();
    }

protected:
    void Startup() override { start_ = getter_(); }
    // Adds to the captured start rather than to the current value, so offsets do not pile up from
    // step to step. The clamp is needed because some eases leave the range 0 to 1, and Shake would
    // turn a negative moment into an invalid index. Since the result is absolute, another tween
    // writing the same property is overwritten.
    void ApplyEased(float eased, std::int64_t) override {
        setter_(TweenValue<T>::Add(start_, offsets_(std::clamp(eased, 0.0f, 1.0f))));
    }

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    Offsets offsets_;
    T start_{};
};

// A sine wave that dies away linearly, with swings counting its half waves. Those against the
// punch are scaled by elasticity, so 0 never goes behind the start. With 2 swings and elasticity
// 0.5, t = 0.25 gives 0.75 of the punch and t = 0.75 gives 0.25 * -1 * 0.5 = -0.125 of it.
template <class T>
struct Punch {
    T punch;
    int swings;
    float elasticity;

    T operator()(float t) const {
        float swing = std::sin(static_cast<float>(swings) * std::numbers::pi_v<float> * t);
        if (swing < 0) swing *= elasticity;
        return TweenValue<T>::Scale(punch, (1 - t) * swing);
    }
};

template <class T>
struct Shake {
    std::vector<T> points;  // offsets at even times; the first and last are zero

    // Needs at least two points; MakeShake supplies three or more. With 5 points, t = 0.6 gives x
    // = 2.4, so the result lies 0.4 of the way from point 2 to point 3.
    T operator()(float t) const {
        const auto segments = static_cast<float>(points.size() - 1);
        const float x = t * segments;
        // At t = 1 the plain index would be the last point, which has no successor. The cap keeps
        // the last segment and lets the fraction become 1, landing exactly on the final point.
        const std::size_t i = std::min(static_cast<std::size_t>(x), points.size() - 2);
        return TweenValue<T>::Lerp(points[i], points[i + 1], x - static_cast<float>(i));
    }
};

// One overload per value type, so that MakeShake can stay generic. A single number has only one
// axis, so the cosine sets both its sign and its size.
float Direction(float degrees, float strength) { return strength * std::cos(degrees * kDegrees); }
Vector2 Direction(float degrees, Vector2 strength) {
    return {strength.x * std::cos(degrees * kDegrees), strength.y * std::sin(degrees * kDegrees)};
}
// The offset stays in the XY plane: strength.z plays no part.
Vector3 Direction(float degrees, Vector3 strength) {
    return {strength.x * std::cos(degrees * kDegrees), strength.y * std::sin(degrees * kDegrees), 0};
}

// The points are drawn once, when the tween is made, so a restart or a further loop repeats the
// same shake.
template <class T>
Shake<T> MakeShake(float duration, T strength, int vibrato, float randomness, bool fadeOut) {
    // Vibrato counts segments per second: 10 over 0.5 seconds gives 5 segments and 6 points. Two
    // is the least, because one segment would have only its two zero ends and no movement.
    const int segments =
        std::max(2, static_cast<int>(std::lround(static_cast<float>(std::max(vibrato, 1)) * std::max(duration, 0.0f))));
    randomness = std::isfinite(randomness) ? std::clamp(randomness, 0.0f, 180.0f) : 90.0f;
    Shake<T> shake;
    shake.points.assign(static_cast<std::size_t>(segments) + 1, T{});
    float angle = Random::Range(0.0f, 360.0f);
    // The loop leaves out the first and last points, which stay zero so that the shake begins and
    // ends on the start value.
    for (int i = 1; i < segments; ++i) {
        // With 5 segments the fade runs 0.8, 0.6, 0.4, 0.2 over the inner points, reaching the
        // zero at the end in even steps.
        const float fade = fadeOut ? static_cast<float>(segments - i) / static_cast<float>(segments) : 1.0f;
        shake.points[static_cast<std::size_t>(i)] = TweenValue<T>::Scale(Direction(angle, strength), fade);
        // Half a turn sends the next point to the opposite side, and randomness bends that turn
        // either way. At 0 the shake goes back and forth along one line; at 180 the next direction
        // can be any.
        angle += 180 + Random::Range(-randomness, randomness);
    }
    return shake;
}

template <class T>
Punch<T> MakePunch(float duration, T punch, int vibrato, float elasticity) {
    // Vibrato is half waves per second, rounded to a whole number: 10 over 0.25 seconds is 2.5 and
    // gives 3. A whole number puts the sine at zero when the tween ends.
    const int swings =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(std::max(vibrato, 1)) * std::max(duration, 0.0f))));
    elasticity = std::isfinite(elasticity) ? std::clamp(elasticity, 0.0f, 1.0f) : 1.0f;
    return Punch<T>{punch, swings, elasticity};
}

// The three type parameters are deduced from the arguments, so the getter and setter must arrive
// as std::function objects; a bare lambda would not match. The caller has already checked the
// target.
template <class T, class Offsets, class Object>
Tween MakeOffsetTween(Object* target, std::function<T()> getter, std::function<void(T)> setter, Offsets offsets,
                      float duration) {
    auto core = std::make_shared<OffsetCore<T, Offsets>>(std::move(getter), std::move(setter), std::move(offsets));
    Register(core, duration);
    return Bound(target, TweenCoreAccess::Wrap<Tween>(std::move(core)));
}

// A path through points at an even speed: the curve is sampled once when the tween starts, and
// the distance travelled maps back to a point on the true curve.
class PathCore final : public ValueCoreBase {
public:
    PathCore(std::function<Vector3()> getter, std::function<void(Vector3)> setter, std::vector<Vector3> path,
             PathType type, int resolution)
        : getter_(std::move(getter)),
          setter_(std::move(setter)),
          given_(std::move(path)),
          type_(type),
          resolution_(std::max(resolution, 1)) {}

    void ReleaseCallbacks() override {
        getter_ = nullptr;
        setter_ = nullptr;
        ValueCoreBase::ReleaseCallbacks();
    }

protected:
    // Builds a table from distance travelled to curve parameter. For a straight path from (0,0)
    // through (3,0) to (3,1) the samples are (0,0), (3,1) and (4,2), as distance and parameter.
    // The clears let a repeated startup rebuild the table from the current position instead of
    // adding to it.
    void Startup() override {
        points_.clear();
        points_.push_back(getter_());
        points_.insert(points_.end(), given_.begin(), given_.end());
        // Bezier points come in threes, one segment each; otherwise each given point ends one
        // segment. MakePath refuses empty and incomplete paths, so there is at least one segment
        // and segments_ - 1 cannot wrap around.
        segments_ = type_ == PathType::CubicBezier ? given_.size() / 3 : given_.size();
        // A straight segment already has constant speed, so its corner is the only sample it
        // needs.
        const int perSegment = type_ == PathType::Linear ? 1 : resolution_;
        samples_.clear();
        double length = 0;
        Vector3 previous = PointOn(0, 0);
        for (std::size_t s = 0; s < segments_; ++s) {
            for (int k = 0; k < perSegment; ++k) {
                const double parameter = static_cast<double>(s) + static_cast<double>(k) / perSegment;
                const Vector3 at = PointOn(s, static_cast<float>(parameter - static_cast<double>(s)));
                length += Distance(at, previous);
                samples_.push_back({length, parameter});
                previous = at;
            }
        }
        // The loop samples only the beginning of each step, so the end of the last segment is
        // added here. Its distance is the total length.
        const Vector3 end = PointOn(segments_ - 1, 1);
        length += Distance(end, previous);
        samples_.push_back({length, static_cast<double>(segments_)});
    }

    void ApplyEased(float eased, std::int64_t) override { setter_(PointAt(std::clamp(eased, 0.0f, 1.0f))); }

private:
    struct Sample {
        double distance;
        double parameter;  // segment index plus the fraction inside it
    };

    // Turns a share of the length into a point. In the straight path of length 4 above, 0.5 means
    // distance 2, which lies between the samples at 0 and 3; the parameter is 2/3 and the result
    // is (2,0).
    Vector3 PointAt(float fraction) const {
        const double total = samples_.back().distance;
        // A path whose points all coincide has no length to share out, so only the start or end of
        // the last segment is chosen.
        if (!(total > 0)) return PointOn(segments_ - 1, fraction >= 1 ? 1.0f : 0.0f);
        const double distance = static_cast<double>(fraction) * total;
        // Finds the first sample strictly beyond the distance, so samples at equal distances are
        // passed over and the pair around it has a real span. At the full length there is none,
        // and the end point is returned.
        auto after = std::upper_bound(samples_.begin(), samples_.end(), distance,
                                      [](double d, const Sample& s) { return d < s.distance; });
        if (after == samples_.end()) return PointOn(segments_ - 1, 1);
        if (after == samples_.begin()) return PointOn(0, 0);
        const Sample& a = *(after - 1);
        const Sample& b = *after;
        const double span = b.distance - a.distance;
        const double parameter =
            span > 0 ? a.parameter + (b.parameter - a.parameter) * (distance - a.distance) / span : a.parameter;
        // Rounding may lift the parameter to segments_ itself. The cap then keeps the last
        // segment, and u comes out as 1 instead of reading past the points.
        const std::size_t segment = std::min(static_cast<std::size_t>(parameter), segments_ - 1);
        return PointOn(segment, static_cast<float>(parameter - static_cast<double>(segment)));
    }

    Vector3 PointOn(std::size_t segment, float u) const {
        switch (type_) {
            case PathType::Linear: return TweenValue<Vector3>::Lerp(points_[segment], points_[segment + 1], u);
            // The curve passes through p1 at u = 0 and p2 at u = 1, with p0 and p3 shaping the
            // tangents. The first and last segments have no outer neighbour, so the nearest end
            // point is used twice.
            case PathType::CatmullRom: {
                const std::size_t last = points_.size() - 1;
                const Vector3& p0 = points_[segment == 0 ? 0 : segment - 1];
                const Vector3& p1 = points_[segment];
                const Vector3& p2 = points_[segment + 1];
                const Vector3& p3 = points_[std::min(segment + 2, last)];
                const float u2 = u * u;
                const float u3 = u2 * u;
                return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 +
                        (p1 * 3 - p0 - p2 * 3 + p3) * u3) *
                       0.5f;
            }
            // Segment 0 runs from point 0 to point 1 with controls 2 and 3. Segment 1 starts at
            // point 1, the previous end, and runs to point 4 with controls 5 and 6.
            case PathType::CubicBezier: {
                // Points after the start come as (end, control near the start, control near the end).
                const Vector3& from = segment == 0 ? points_[0] : points_[3 * segment - 2];
                const Vector3& to = points_[3 * segment + 1];
                const Vector3& c1 = points_[3 * segment + 2];
                const Vector3& c2 = points_[3 * segment + 3];
                const float v = 1 - u;
                return from * (v * v * v) + c1 * (3 * v * v * u) + c2 * (3 * v * u * u) + to * (u * u * u);
            }
        }
        return points_[segment];
    }

    std::function<Vector3()> getter_;
    std::function<void(Vector3)> setter_;
    std::vector<Vector3> given_;
    PathType type_;
    int resolution_;
    std::vector<Vector3> points_;
    std::size_t segments_ = 0;
    std::vector<Sample> samples_;
};

// The checks come before the core is made, since PathCore relies on having at least one whole
// segment. The points are copied out of the span, so the caller's array need not outlive the call.
Tween MakePath(Transform* target, std::span<const Vector3> path, float duration, PathType type, int resolution,
               bool local) {
    CheckTarget(target);
    if (path.empty()) throw base::ArgumentException("a path needs at least one point", "path");
    if (type == PathType::CubicBezier && path.size() % 3 != 0)
        throw base::ArgumentException(
            "a cubic-Bezier path takes its points in threes: the end, the control near the start, the control near the "
            "end",
            "path");
    // Declared as std::function because the two branches assign lambdas of different types.
    std::function<Vector3()> getter;
    std::function<void(Vector3)> setter;
    if (local) {
        getter = [target] { return target->localPosition(); };
        setter = [target](Vector3 p) { target->SetLocalPosition(p); };
    } else {
        getter = [target] { return target->position(); };
        setter = [target](Vector3 p) { target->SetPosition(p); };
    }
    auto core = std::make_shared<PathCore>(std::move(getter), std::move(setter),
                                           std::vector<Vector3>(path.begin(), path.end()), type, resolution);
    Register(core, duration);
    return Bound(target, TweenCoreAccess::Wrap<Tween>(std::move(core)));
}

// T is deduced from the end value, so one helper serves vectors and single numbers. The null check
// runs before the tween exists.
template <class T, class Object, class Getter, class Setter>
ValueTween<T> Make(Object* target, Getter getter, Setter setter, T endValue, float duration) {
    CheckTarget(target);
    return Bound(target, Tweens::To(std::move(getter), std::move(setter), endValue, duration));
}

// The world rotation is the parent's plus the local one.
float ParentRotation(const Transform* t) { return t->rotationZ() - t->localRotationZ(); }

}  // namespace
}  // namespace detail

using detail::Make;

// World positions are written at every step, so the end point stays fixed in the world even if the
// parent moves.
ValueTween<Vector3> DOMove(Transform* t, Vector3 endValue, float duration) {
    return Make(
        t, [t] { return t->position(); }, [t](Vector3 p) { t->SetPosition(p); }, endValue, duration);
}

ValueTween<float> DOMoveX(Transform* t, float endValue, float duration) {
    return Make(
        t, [t] { return t->position().x; },
        [t](float x) {
            // The position is read afresh and only x is replaced, so an x tween and a y tween can
            // run on one object together. The other single-axis shortcuts work the same way.
            Vector3 p = t->position();
            p.x = x;
            t->SetPosition(p);
        },
        endValue, duration);
}

ValueTween<float> DOMoveY(Transform* t, float endValue, float duration) {
    return Make(
        t, [t] { return t->position().y; },
        [t](float y) {
            Vector3 p = t->position();
            p.y = y;
            t->SetPosition(p);
        },
        endValue, duration);
}

// Works relative to the parent, so the object still follows a parent that moves during the tween.
ValueTween<Vector3> DOLocalMove(Transform* t, Vector3 endValue, float duration) {
    return Make(
        t, [t] { return t->localPosition(); }, [t](Vector3 p) { t->SetLocalPosition(p); }, endValue, duration);
}

ValueTween<float> DOLocalMoveX(Transform* t, float endValue, float duration) {
    return Make(
        t, [t] { return t->localPosition().x; },
        [t](float x) {
            Vector3 p = t->localPosition();
            p.x = x;
            t->SetLocalPosition(p);
        },
        endValue, duration);
}

ValueTween<float> DOLocalMoveY(Transform* t, float endValue, float duration) {
    return Make(
        t, [t] { return t->localPosition().y; },
        [t](float y) {
            Vector3 p = t->localPosition();
            p.y = y;
            t->SetLocalPosition(p);
        },
        endValue, duration);
}

ValueTween<Vector3> DOScale(Transform* t, Vector3 endValue, float duration) {
    return Make(
        t, [t] { return t->localScale(); }, [t](Vector3 s) { t->SetLocalScale(s); }, endValue, duration);
}

// Sets all three axes, z included, to the same scale.
ValueTween<Vector3> DOScale(Transform* t, float endValue, float duration) {
    return DOScale(t, Vector3{endValue, endValue, endValue}, duration);
}

ValueTween<float> DOScaleX(Transform* t, float endValue, float duration) {
    return Make(
        t, [t] { return t->localScale().x; },
        [t](float x) {
            Vector3 s = t->localScale();
            s.x = x;
            t->SetLocalScale(s);
        },
        endValue, duration);
}

ValueTween<float> DOScaleY(Transform* t, float endValue, float duration) {
    return Make(
        t, [t] { return t->localScale().y; },
        [t](float y) {
            Vector3 s = t->localScale();
            s.y = y;
            t->SetLocalScale(s);
        },
        endValue, duration);
}

// The tween runs in world degrees but the setter writes a local angle, taking the parent's share
// off at each step so that a turning parent is allowed for. With a parent at 30, a world angle of
// 90 is written as a local 60.
ValueTween<float> DORotate(Transform* t, float endDegrees, float duration, RotateMode mode) {
    detail::CheckTarget(t);
    return detail::Bound(t, Tweens::ToAngle([t] { return t->rotationZ(); },
                                            [t](float z) { t->SetLocalRotationZ(z - detail::ParentRotation(t)); },
                                            endDegrees, duration, mode));
}

ValueTween<float> DOLocalRotate(Transform* t, float endDegrees, float duration, RotateMode mode) {
    detail::CheckTarget(t);
    return detail::Bound(t, Tweens::ToAngle([t] { return t->localRotationZ(); },
                                            [t](float z) { t->SetLocalRotationZ(z); }, endDegrees, duration, mode));
}

// Animates the anchored position and not the transform's own position, so the end value is in the
// terms of the rectangle's anchors.
ValueTween<Vector2> DOAnchorPos(RectTransform* t, Vector2 endValue, float duration) {
    return Make(
        t, [t] { return t->anchoredPosition(); }, [t](Vector2 p) { t->SetAnchoredPosition(p); }, endValue, duration);
}

ValueTween<float> DOAnchorPosX(RectTransform* t, float endValue, float duration) {
    return Make(
        t, [t] { return t->anchoredPosition().x; },
        [t](float x) {
            Vector2 p = t->anchoredPosition();
            p.x = x;
            t->SetAnchoredPosition(p);
        },
        endValue, duration);
}

ValueTween<float> DOAnchorPosY(RectTransform* t, float endValue, float duration) {
    return Make(
        t, [t] { return t->anchoredPosition().y; },
        [t](float y) {
            Vector2 p = t->anchoredPosition();
            p.y = y;
            t->SetAnchoredPosition(p);
        },
        endValue, duration);
}

ValueTween<Vector2> DOSizeDelta(RectTransform* t, Vector2 endValue, float duration) {
    return Make(
        t, [t] { return t->sizeDelta(); }, [t](Vector2 s) { t->SetSizeDelta(s); }, endValue, duration);
}

// ---- punches and shakes ----------------------------------------------------------------------

namespace {

// These helpers name the std::function types outright, which lets MakeOffsetTween deduce its value
// type. They capture the raw pointer and do no null check, so the shortcuts check the target
// first.
std::function<Vector3()> LocalPositionOf(Transform* t) {
    return [t] { return t->localPosition(); };
}
std::function<void(Vector3)> SetLocalPositionOf(Transform* t) {
    return [t](Vector3 p) { t->SetLocalPosition(p); };
}
std::function<Vector3()> ScaleOf(Transform* t) {
    return [t] { return t->localScale(); };
}
std::function<void(Vector3)> SetScaleOf(Transform* t) {
    return [t](Vector3 s) { t->SetLocalScale(s); };
}
std::function<float()> RotationOf(Transform* t) {
    return [t] { return t->localRotationZ(); };
}
std::function<void(float)> SetRotationOf(Transform* t) {
    return [t](float z) { t->SetLocalRotationZ(z); };
}
std::function<Vector2()> AnchorOf(RectTransform* t) {
    return [t] { return t->anchoredPosition(); };
}
std::function<void(Vector2)> SetAnchorOf(RectTransform* t) {
    return [t](Vector2 p) { t->SetAnchoredPosition(p); };
}

}  // namespace

using detail::MakeOffsetTween;
using detail::MakePunch;
using detail::MakeShake;

// Duration is passed twice: once to work out the number of swings and once as the length of the
// tween. The offset is in the parent's space.
Tween DOPunchPosition(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    detail::CheckTarget(t);
    return MakeOffsetTween(t, LocalPositionOf(t), SetLocalPositionOf(t),
                           MakePunch(duration, punch, vibrato, elasticity), duration);
}

// The punch is added to the scale, not multiplied: a punch of 0.2 on a scale of 1 peaks below 1.2,
// since the wave is already fading.
Tween DOPunchScale(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    detail::CheckTarget(t);
    return MakeOffsetTween(t, ScaleOf(t), SetScaleOf(t), MakePunch(duration, punch, vibrato, elasticity), duration);
}

// Swings the local angle, so a parent's rotation is neither read nor changed.
Tween DOPunchRotation(Transform* t, float punchDegrees, float duration, int vibrato, float elasticity) {
    detail::CheckTarget(t);
    return MakeOffsetTween(t, RotationOf(t), SetRotationOf(t), MakePunch(duration, punchDegrees, vibrato, elasticity),
                           duration);
}

Tween DOPunchAnchorPos(RectTransform* t, Vector2 punch, float duration, int vibrato, float elasticity) {
    detail::CheckTarget(t);
    return MakeOffsetTween(t, AnchorOf(t), SetAnchorOf(t), MakePunch(duration, punch, vibrato, elasticity), duration);
}

Tween DOShakePosition(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    detail::CheckTarget(t);
    return MakeOffsetTween(t, LocalPositionOf(t), SetLocalPositionOf(t),
                           MakeShake(duration, strength, vibrato, randomness, fadeOut), duration);
}

// A single strength shakes x and y alike and leaves z at 0.
Tween DOShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return DOShakePosition(t, duration, Vector3{strength, strength, 0}, vibrato, randomness, fadeOut);
}

Tween DOShakeScale(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    detail::CheckTarget(t);
    return MakeOffsetTween(t, ScaleOf(t), SetScaleOf(t), MakeShake(duration, strength, vibrato, randomness, fadeOut),
                           duration);
}

Tween DOShakeScale(Transform* t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return DOShakeScale(t, duration, Vector3{strength, strength, 0}, vibrato, randomness, fadeOut);
}

// For an angle the random direction shrinks to its cosine, so a swing may fall well short of
// strengthDegrees.
Tween DOShakeRotation(Transform* t, float duration, float strengthDegrees, int vibrato, float randomness,
                      bool fadeOut) {
    detail::CheckTarget(t);
    return MakeOffsetTween(t, RotationOf(t), SetRotationOf(t),
                           MakeShake(duration, strengthDegrees, vibrato, randomness, fadeOut), duration);
}

Tween DOShakeAnchorPos(RectTransform* t, float duration, Vector2 strength, int vibrato, float randomness,
                       bool fadeOut) {
    detail::CheckTarget(t);
    return MakeOffsetTween(t, AnchorOf(t), SetAnchorOf(t), MakeShake(duration, strength, vibrato, randomness, fadeOut),
                           duration);
}

// Both axes get the same strength, so the random directions lie on a circle instead of an ellipse.
Tween DOShakeAnchorPos(RectTransform* t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return DOShakeAnchorPos(t, duration, Vector2{strength, strength}, vibrato, randomness, fadeOut);
}

// Path points are world positions here and parent-relative ones in DOLocalPath; the start is the
// object's position when the tween starts, not the first given point.
Tween DOPath(Transform* t, std::span<const Vector3> path, float duration, PathType type, int resolution) {
    return detail::MakePath(t, path, duration, type, resolution, false);
}

Tween DOLocalPath(Transform* t, std::span<const Vector3> path, float duration, PathType type, int resolution) {
    return detail::MakePath(t, path, duration, type, resolution, true);
}

// The getter and setter each share ownership of the material, so it stays alive while the tween
// holds them. That is why no life state is passed to BindTarget; the address still lets the tween
// be found by its material.
ValueTween<Color> DOColor(std::shared_ptr<Material> material, std::string property, Color endValue, float duration) {
    detail::CheckTarget(material.get());
    auto tween = Tweens::To([material, property] { return material->GetColor(property); },
                            [material, property](Color c) { material->SetColor(property, c); }, endValue, duration);
    detail::BindTarget(tween, material.get(), nullptr);
    return tween;
}

}  // namespace engine
