#pragma once

#include <concepts>
#include <memory>
#include <span>
#include <string>
#include <type_traits>

#include "engine/core/EngineObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Material.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

// Ready-made tweens of scene objects. Each takes its target as its target (so Tweens::Kill and
// Tweens::Complete find it by the object) and dies with it: once the target is destroyed the
// tween is killed without completing. A null target is an argument error.
//
// The UI's components plug in by shape rather than by type: anything with `alpha()` and
// `SetAlpha(float)` (a canvas group) fades its alpha; anything with `color()` and `SetColor(c)`
// of a ColorLike colour (graphics, sprite renderers, labels) fades the colour's alpha alone and
// tweens its whole colour; anything with `fillAmount()` and `SetFillAmount(float)` fills.

template <class T>
concept AlphaTarget = requires(T& t, float a) {
    { t.alpha() } -> std::convertible_to<float>;
    t.SetAlpha(a);
};

template <class T>
concept ColorTarget = requires(T& t) {
    requires ColorLike<std::remove_cvref_t<decltype(t.color())>>;
    t.SetColor(t.color());
};

template <class T>
concept FillTarget = requires(T& t, float f) {
    { t.fillAmount() } -> std::convertible_to<float>;
    t.SetFillAmount(f);
};

template <ColorTarget T>
using ColorOf = std::remove_cvref_t<decltype(std::declval<T&>().color())>;

namespace detail {
void CheckTarget(const void* target);
void BindTarget(const TweenBase& tween, const void* address, std::shared_ptr<const LifeState> life);

template <class T>
std::shared_ptr<const LifeState> LifeOf(const T* object) {
    if constexpr (std::derived_from<T, EngineObject>) {
        return object->LifeToken();
    } else if constexpr (std::is_polymorphic_v<T>) {
        const auto* owner = dynamic_cast<const EngineObject*>(object);
        return owner ? owner->LifeToken() : nullptr;
    } else {
        return nullptr;
    }
}

template <class T, class Handle>
Handle Bound(T* target, Handle tween) {
    BindTarget(tween, TweenId::AddressOf(target), LifeOf(target));
    return tween;
}
}  // namespace detail

// ---- fades, colours, fills -------------------------------------------------------------------

template <AlphaTarget T>
ValueTween<float> DOFade(T* target, float endValue, float duration) {
    detail::CheckTarget(target);
    return detail::Bound(target, Tweens::To([target] { return static_cast<float>(target->alpha()); },
                                            [target](float a) { target->SetAlpha(a); }, endValue, duration));
}

template <ColorTarget T>
    requires(!AlphaTarget<T>)
ValueTween<float> DOFade(T* target, float endValue, float duration) {
    detail::CheckTarget(target);
    return detail::Bound(target, Tweens::To([target] { return target->color().a; },
                                            [target](float a) {
                                                auto color = target->color();
                                                color.a = a;
                                                target->SetColor(color);
                                            },
                                            endValue, duration));
}

// All four channels, alpha included.
template <ColorTarget T>
ValueTween<ColorOf<T>> DOColor(T* target, ColorOf<T> endValue, float duration) {
    detail::CheckTarget(target);
    return detail::Bound(target, Tweens::To([target] { return ColorOf<T>(target->color()); },
                                            [target](ColorOf<T> c) { target->SetColor(c); }, endValue, duration));
}

template <FillTarget T>
ValueTween<float> DOFillAmount(T* target, float endValue, float duration) {
    detail::CheckTarget(target);
    return detail::Bound(target, Tweens::To([target] { return static_cast<float>(target->fillAmount()); },
                                            [target](float f) { target->SetFillAmount(f); }, endValue, duration));
}

// A colour property of a material (a lighting's "_Color1"). The tween holds the material, so it
// stays valid while the tween runs; the property is read at the tween's start (white when unset).
ValueTween<Color> DOColor(std::shared_ptr<Material> material, std::string property, Color endValue, float duration);

// ---- transforms ------------------------------------------------------------------------------

// World position.
ValueTween<Vector3> DOMove(Transform* target, Vector3 endValue, float duration);
ValueTween<float> DOMoveX(Transform* target, float endValue, float duration);
ValueTween<float> DOMoveY(Transform* target, float endValue, float duration);
ValueTween<Vector3> DOLocalMove(Transform* target, Vector3 endValue, float duration);
ValueTween<float> DOLocalMoveX(Transform* target, float endValue, float duration);
ValueTween<float> DOLocalMoveY(Transform* target, float endValue, float duration);

// Local scale; the float form scales all three axes alike.
ValueTween<Vector3> DOScale(Transform* target, Vector3 endValue, float duration);
ValueTween<Vector3> DOScale(Transform* target, float endValue, float duration);
ValueTween<float> DOScaleX(Transform* target, float endValue, float duration);
ValueTween<float> DOScaleY(Transform* target, float endValue, float duration);

// Rotation about z in degrees, of the world rotation or the local one.
ValueTween<float> DORotate(Transform* target, float endDegrees, float duration, RotateMode mode = RotateMode::Fast);
ValueTween<float> DOLocalRotate(Transform* target, float endDegrees, float duration,
                                RotateMode mode = RotateMode::Fast);

// ---- rect transforms -------------------------------------------------------------------------

ValueTween<Vector2> DOAnchorPos(RectTransform* target, Vector2 endValue, float duration);
ValueTween<float> DOAnchorPosX(RectTransform* target, float endValue, float duration);
ValueTween<float> DOAnchorPosY(RectTransform* target, float endValue, float duration);
ValueTween<Vector2> DOSizeDelta(RectTransform* target, Vector2 endValue, float duration);

// ---- punches and shakes ----------------------------------------------------------------------

// A punch swings toward `punch` (an offset from where the value starts) and springs back,
// `vibrato` swings a second, fading to rest exactly where it began; `elasticity` (0 to 1) is how
// far it swings past the start on the way back.
Tween DOPunchPosition(Transform* target, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween DOPunchScale(Transform* target, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween DOPunchRotation(Transform* target, float punchDegrees, float duration, int vibrato = 10, float elasticity = 1);
Tween DOPunchAnchorPos(RectTransform* target, Vector2 punch, float duration, int vibrato = 10, float elasticity = 1);

// A shake jumps between offsets of up to `strength`, `vibrato` a second, each turned about
// 180° from the last give or take `randomness` degrees (0 to 180), shrinking to nothing when
// `fadeOut`, and ends where it began. Positions and scales shake in the xy plane. Directions
// come from the engine's shared random generator, so a seeded run repeats.
Tween DOShakePosition(Transform* target, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                      bool fadeOut = true);
Tween DOShakePosition(Transform* target, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                      bool fadeOut = true);
Tween DOShakeScale(Transform* target, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                   bool fadeOut = true);
Tween DOShakeScale(Transform* target, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                   bool fadeOut = true);
Tween DOShakeRotation(Transform* target, float duration, float strengthDegrees = 90, int vibrato = 10,
                      float randomness = 90, bool fadeOut = true);
Tween DOShakeAnchorPos(RectTransform* target, float duration, Vector2 strength, int vibrato = 10, float randomness = 90,
                       bool fadeOut = true);
Tween DOShakeAnchorPos(RectTransform* target, float duration, float strength = 100, int vibrato = 10,
                       float randomness = 90, bool fadeOut = true);

// ---- paths -----------------------------------------------------------------------------------

// Moves from where the target is when the tween starts through `path` (world or local
// positions) at an even speed along the way, measured with `resolution` samples per curved
// segment. A path needs at least one point, and a cubic-Bézier path its points in threes (see
// PathType); otherwise an argument error.
Tween DOPath(Transform* target, std::span<const Vector3> path, float duration, PathType type = PathType::Linear,
             int resolution = 10);
Tween DOLocalPath(Transform* target, std::span<const Vector3> path, float duration, PathType type = PathType::Linear,
                  int resolution = 10);

}  // namespace engine
