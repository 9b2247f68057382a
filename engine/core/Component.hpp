#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/EngineObject.hpp"
#include "engine/core/Routine.hpp"

namespace engine {

class GameObject;
class Transform;

namespace detail {
struct Lifecycle;
struct RoutineAccess;
}  // namespace detail

// A behaviour attached to a game object. The engine calls, in this order:
//   Awake      once, when the component exists on an active object (at AddComponent, or when
//              its object first becomes active);
//   OnEnable   each time it becomes enabled on an active object;
//   Start      once, before its first Update (in the start pass of the frame after it was enabled);
//   Update     every frame while enabled and active;
//   LateUpdate every frame after the updates, routines and tweens;
//   OnDisable  each time it stops being enabled on an active object (also when destroyed);
//   OnDestroy  once, when it is destroyed, if Awake ran.
// An error raised by one of them is logged and the frame goes on.
//
// The game object is already set while the constructor runs (`AddComponent` arranges that), so
// constructors may look at it; other components of the object may not exist yet.
class Component : public EngineObject {
public:
    ~Component() override;

    // Kinds the engine's per-frame passes tell apart without a cast; each kind's constructor
    // marks its components.
    enum class Kind : std::uint8_t { RectTransform = 1, UIBehaviour = 2 };
    bool Is(Kind kind) const noexcept { return (kinds_ & static_cast<std::uint8_t>(kind)) != 0; }

    GameObject* gameObject() const noexcept { return gameObject_; }
    Transform* transform() const noexcept;
    const std::string& name() const noexcept;

    bool enabled() const noexcept { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an active object, and not destroyed.
    bool isActiveAndEnabled() const noexcept;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Runs the routine's first step at once. Starting on an inactive or destroyed object logs an
    // error and returns an empty handle, and the routine never runs.
    RoutineHandle StartRoutine(Routine routine);
    // Stops a routine this component started; other handles are ignored.
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

protected:
    Component();
    void MarkKind(Kind kind) noexcept { kinds_ = static_cast<std::uint8_t>(kinds_ | static_cast<std::uint8_t>(kind)); }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The object (or one of its ancestors) was moved under another parent.
    virtual void OnTransformParentChanged() {}
    // A child of the object was added, removed, destroyed or moved among its siblings.
    virtual void OnTransformChildrenChanged() {}

private:
    friend class GameObject;
    friend struct detail::Lifecycle;
    friend struct detail::RoutineAccess;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    std::uint8_t kinds_ = 0;
    bool awoken_ = false;
    bool live_ = false;  // OnEnable ran without a matching OnDisable
    bool started_ = false;
    bool pendingStart_ = false;
    bool destroyRequested_ = false;
    bool destroying_ = false;
    std::size_t registryIndex_ = 0;
    int routines_ = 0;  // running routines hosted here, so stopping them can skip the search
};

}  // namespace engine

#include "engine/core/GameObject.hpp"
