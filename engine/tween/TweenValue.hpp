#pragma once

#include <cmath>
#include <concepts>
#include <type_traits>

#include "engine/core/Math.hpp"

namespace engine {

// A colour type of four float channels (r, g, b, a) built from them in that order: the UI's
// colours tween through this without the tweens knowing the type.
template <class C>
concept ColorLike = requires(C c) {
    requires std::same_as<std::remove_cvref_t<decltype(c.r)>, float>;
    requires std::same_as<std::remove_cvref_t<decltype(c.g)>, float>;
    requires std::same_as<std::remove_cvref_t<decltype(c.b)>, float>;
    requires std::same_as<std::remove_cvref_t<decltype(c.a)>, float>;
    C{1.0f, 1.0f, 1.0f, 1.0f};
};

// How a value type moves between two values: `Lerp` (unclamped, so overshooting eases
// overshoot), `Add` and `Sub` (for relative and incremental tweens) and `Scale`.
template <class T>
struct TweenValue;

template <std::floating_point F>
struct TweenValue<F> {
    static F Lerp(F a, F b, float t) { return a + (b - a) * t; }
    static F Add(F a, F b) { return a + b; }
    static F Sub(F a, F b) { return a - b; }
    static F Scale(F a, double k) { return static_cast<F>(static_cast<std::common_type_t<F, double>>(a) * k); }
};

// Integers round to the nearest value on the way.
template <class I>
    requires(std::integral<I> && !std::same_as<I, bool>)
struct TweenValue<I> {
    static I Lerp(I a, I b, float t) {
        return static_cast<I>(
            std::llround(static_cast<double>(a) + (static_cast<double>(b) - a) * static_cast<double>(t)));
    }
    static I Add(I a, I b) { return static_cast<I>(a + b); }
    static I Sub(I a, I b) { return static_cast<I>(a - b); }
    static I Scale(I a, double k) { return static_cast<I>(std::llround(a * k)); }
};

template <>
struct TweenValue<Vector2> {
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
    static Vector2 Add(Vector2 a, Vector2 b) { return a + b; }
    static Vector2 Sub(Vector2 a, Vector2 b) { return a - b; }
    static Vector2 Scale(Vector2 a, double k) { return a * static_cast<float>(k); }
};

template <>
struct TweenValue<Vector3> {
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 Add(Vector3 a, Vector3 b) { return a + b; }
    static Vector3 Sub(Vector3 a, Vector3 b) { return a - b; }
    static Vector3 Scale(Vector3 a, double k) { return a * static_cast<float>(k); }
};

template <ColorLike C>
struct TweenValue<C> {
    static C Lerp(const C& a, const C& b, float t) {
        return C{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    static C Add(const C& a, const C& b) { return C{a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
    static C Sub(const C& a, const C& b) { return C{a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
    static C Scale(const C& a, double k) {
        const auto f = static_cast<float>(k);
        return C{a.r * f, a.g * f, a.b * f, a.a * f};
    }
};

template <class T>
concept Tweenable = std::copyable<T> && requires(const T& a, const T& b) {
    { TweenValue<T>::Lerp(a, b, 0.5f) } -> std::convertible_to<T>;
    { TweenValue<T>::Add(a, b) } -> std::convertible_to<T>;
    { TweenValue<T>::Sub(a, b) } -> std::convertible_to<T>;
    { TweenValue<T>::Scale(a, 2.0) } -> std::convertible_to<T>;
};

}  // namespace engine
