#pragma once

#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/core/Ref.hpp"

namespace engine {

// What a tween can be known by: an object (compared by identity), an integer or enumeration
// member, or a string. The empty id matches nothing.
class TweenId {
public:
    TweenId() = default;
    TweenId(std::nullptr_t) {}
    template <class T>
    TweenId(T* object) {
        if (object) value_ = AddressOf(object);
    }
    template <class T>
    TweenId(const Ref<T>& object) : TweenId(object.Get()) {}
    template <class I>
        requires((std::integral<I> && !std::same_as<I, bool>) || std::is_enum_v<I>)
    TweenId(I value) : value_(static_cast<long long>(value)) {}
    TweenId(const char* text) {
        if (text) value_ = std::string(text);
    }
    TweenId(std::string_view text) : value_(std::string(text)) {}
    TweenId(std::string text) : value_(std::move(text)) {}

    bool empty() const noexcept { return std::holds_alternative<std::monostate>(value_); }
    // The object named, or null when the id is not an object.
    const void* object() const noexcept {
        const auto* address = std::get_if<const void*>(&value_);
        return address ? *address : nullptr;
    }

    friend bool operator==(const TweenId&, const TweenId&) = default;

    // One address per object, whichever of its bases the pointer is typed as.
    template <class T>
    static const void* AddressOf(T* object) {
        if constexpr (std::is_polymorphic_v<T>) return dynamic_cast<const void*>(object);
        else return static_cast<const void*>(object);
    }

private:
    std::variant<std::monostate, const void*, long long, std::string> value_;
};

}  // namespace engine
