#pragma once

#include <concepts>
#include <cstddef>
#include <memory>

#include "base/Exceptions.hpp"
#include "engine/core/EngineObject.hpp"

namespace engine {

// A weak handle to a scene object (a game object, a component, or an interface a component
// implements). It reads as empty once the object is destroyed: `Destroy` takes effect at the end
// of the frame, so a handle stays valid until then; `DestroyImmediate` empties it at once.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object), life_(TokenOf(object)) {}
    template <class U>
        requires(std::convertible_to<U*, T*> && !std::same_as<U, T>)
    Ref(const Ref<U>& other) : ptr_(other.Get()), life_(other.Get() ? other.life_ : nullptr) {}

    T* Get() const noexcept { return life_ && life_->alive ? ptr_ : nullptr; }
    explicit operator bool() const noexcept { return Get() != nullptr; }

    // Reaching through an empty handle is a programming error, reported rather than crashing.
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }

    void Reset() noexcept {
        ptr_ = nullptr;
        life_.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) noexcept { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) noexcept { return a.Get() == b; }

private:
    template <class U>
    friend class Ref;

    static std::shared_ptr<const detail::LifeState> TokenOf(T* object) {
        if (!object) return nullptr;
        if constexpr (std::derived_from<T, EngineObject>) {
            return static_cast<const EngineObject*>(object)->LifeToken();
        } else {
            const auto* owner = dynamic_cast<const EngineObject*>(object);
            if (!owner) throw base::ArgumentException("only scene objects can be held by a weak handle", "object");
            return owner->LifeToken();
        }
    }

    T* Checked() const {
        T* object = Get();
        if (!object) throw base::NullReferenceException("the scene object has been destroyed or was never set");
        return object;
    }

    T* ptr_ = nullptr;
    std::shared_ptr<const detail::LifeState> life_;
};

template <class T>
Ref<T> MakeRef(T* object) {
    return Ref<T>(object);
}

}  // namespace engine
