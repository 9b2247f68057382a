#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

#include "base/Exceptions.hpp"

namespace core::detail {

template <class T>
struct IsNullableHandle : std::false_type {};
template <class T>
struct IsNullableHandle<std::shared_ptr<T>> : std::true_type {};
template <class T, class D>
struct IsNullableHandle<std::unique_ptr<T, D>> : std::true_type {};
template <class T>
struct IsNullableHandle<std::optional<T>> : std::true_type {};
template <class R, class... A>
struct IsNullableHandle<std::function<R(A...)>> : std::true_type {};

// Whether a value stands for "null": an empty pointer, smart pointer, optional or function.
// Values of other types are never null.
template <class T>
bool IsNull(const T& value) {
    if constexpr (std::is_pointer_v<T> || std::is_member_pointer_v<T>) return value == nullptr;
    else if constexpr (IsNullableHandle<T>::value) return !value;
    else return false;
}

// Raises the argument-null error for a callable that can be empty and is.
template <class F>
void ThrowIfNullArgument(const F& fn, const char* name) {
    if (IsNull(fn)) throw base::ArgumentNullException(name);
}

}  // namespace core::detail
