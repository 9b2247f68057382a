#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/EngineObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

namespace detail {
struct Lifecycle;
struct SceneData;
// Sets the owner a component's constructor sees, for the duration of an AddComponent.
struct ConstructionScope {
    explicit ConstructionScope(GameObject* owner);
    ~ConstructionScope();
    GameObject* previous;
};
// Every live component in creation order; destroyed ones leave null slots until the frame ends.
std::span<Component* const> AllComponents();

// Names a type without a cast or a string: the address of a variable made once per type (not a
// constant, so no two can share an address).
template <class T>
inline char typeTag = 0;

// Changes whenever a component joins or leaves the registry, so lists made from it know when
// they are stale.
inline std::uint64_t componentsVersion = 0;

// The registered components that are a T, in creation order, with their T pointers: made from
// the registry once per change of it, so finding objects by type casts nothing in between.
struct TypedComponent {
    Component* component;
    void* typed;
};
template <class T>
const std::vector<TypedComponent>& ComponentsOfType() {
    // Never destroyed: components still alive at exit unregister during static destruction.
    static auto* list = new std::vector<TypedComponent>();
    static std::uint64_t madeAt = ~std::uint64_t{0};
    if (madeAt != componentsVersion) {
        list->clear();
        for (Component* component : AllComponents())
            if (component)
                if (T* match = dynamic_cast<T*>(component))
                    list->push_back({component, const_cast<void*>(static_cast<const void*>(match))});
        madeAt = componentsVersion;
    }
    return *list;
}
}  // namespace detail

// A node of the scene tree. The scene owns its root objects; a game object owns its components
// (its transform first) and its children. Create objects with `GameObject::Create` and let them
// go with `Destroy`; hold them elsewhere through `Ref<GameObject>`.
class GameObject final : public EngineObject {
    struct Key {
        explicit Key() = default;
    };

public:
    // Only the engine can name the key: use Create.
    GameObject(Key, std::string name);
    ~GameObject() override;

    // A new active object under `parent`, or a root of the active scene. During a scene build or
    // a template instantiation new roots are kept aside (inactive) until the build is complete,
    // so their components wake once the whole hierarchy exists.
    static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);
    // The first active object with this name, searching every loaded scene and the kept objects.
    static GameObject* Find(std::string_view name);

    const std::string& name() const noexcept { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool activeSelf() const noexcept { return activeSelf_; }
    bool activeInHierarchy() const noexcept { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform* transform() const noexcept { return transform_; }
    Scene scene() const;

    // Hierarchy. Moving an object under one of its descendants (or itself) is an argument error.
    GameObject* parent() const noexcept { return parent_; }
    void SetParent(GameObject* parent);
    std::size_t childCount() const noexcept { return children_.size(); }
    // Out-of-range indices throw an index error.
    GameObject* GetChild(std::size_t index) const;
    std::vector<GameObject*> children() const;
    // A direct child by name, or a path of names separated by '/' ("Panel/Button").
    GameObject* FindChild(std::string_view path) const;
    std::size_t GetSiblingIndex() const;
    // Clamped to the sibling range.
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // True when `ancestor` is this object or one of its ancestors.
    bool IsChildOf(const GameObject* ancestor) const noexcept;

    // Components. Adding to a destroyed object is an invalid operation.
    template <class T, class... Args>
        requires std::derived_from<T, Component>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object first, then its descendants depth-first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object, then its ancestors.
    template <class T>
    T* GetComponentInParent() const;
    std::span<const std::unique_ptr<Component>> components() const noexcept { return components_; }

private:
    friend struct detail::Lifecycle;
    friend class Component;

    Component* Attach(std::unique_ptr<Component> component, bool isTransform);
    void CheckNotDestroyed() const;
    // Forgets the typed lookups: called whenever a component joins or leaves the object.
    void ComponentsChanged() const noexcept { lookups_.clear(); }

    // GetComponent's answers by type (null included), so a frame's repeated lookups cast once.
    struct Lookup {
        const void* type;
        void* found;
    };
    mutable std::vector<Lookup> lookups_;

    std::string name_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyRequested_ = false;
    bool destroying_ = false;
    bool keep_ = false;  // asked to survive scene loads while it was still being built
    GameObject* parent_ = nullptr;
    // For root objects, the scene listing them; a root with no scene is still being built.
    detail::SceneData* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
};

// Destroys the object (with its components and children) or the component at the end of the
// frame; until then it stays alive and its handles stay valid. Null is ignored. A transform cannot
// be destroyed on its own (invalid operation): destroy its game object.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Destroys at once: OnDisable and OnDestroy run now and handles read empty on return (the memory
// is released at the end of the frame, so a component may destroy its own object safely).
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);
// Keeps the object's whole hierarchy (from its root) across scene loads.
void DontDestroyOnLoad(GameObject* object);

// The first live, enabled component of type T on an active object, in creation order, among the
// loaded scene and the kept objects; null when there is none. T may be an interface.
template <class T>
T* FindObjectOfType();
template <class T>
std::vector<T*> FindObjectsOfType();

// ---- templates ---------------------------------------------------------------------------------

template <class T, class... Args>
    requires std::derived_from<T, Component>
T* GameObject::AddComponent(Args&&... args) {
    CheckNotDestroyed();
    std::unique_ptr<T> component;
    {
        detail::ConstructionScope scope(this);
        component = std::make_unique<T>(std::forward<Args>(args)...);
    }
    T* raw = component.get();
    Attach(std::move(component), std::derived_from<T, Transform>);
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    const void* type = &detail::typeTag<T>;
    for (const Lookup& lookup : lookups_)
        if (lookup.type == type) return static_cast<T*>(lookup.found);
    T* found = nullptr;
    for (const auto& component : components_)
        if (auto* match = dynamic_cast<T*>(component.get())) {
            found = match;
            break;
        }
    lookups_.push_back({type, const_cast<void*>(static_cast<const void*>(found))});
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_)
        if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
    return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : children_)
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    auto visit = [&](const GameObject& node, auto& self) -> void {
        if (!includeInactive && !node.activeInHierarchy_) return;
        for (const auto& component : node.components_)
            if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
        for (const auto& child : node.children_) self(*child, self);
    };
    visit(*this, visit);
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* node = this; node; node = node->parent_)
        if (T* found = node->GetComponent<T>()) return found;
    return nullptr;
}

inline bool Component::isActiveAndEnabled() const noexcept {
    return enabled_ && !destroying_ && IsAlive() && gameObject_->activeInHierarchy_;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

template <class T>
T* FindObjectOfType() {
    for (const detail::TypedComponent& entry : detail::ComponentsOfType<T>())
        if (entry.component->isActiveAndEnabled()) return static_cast<T*>(entry.typed);
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType() {
    std::vector<T*> found;
    for (const detail::TypedComponent& entry : detail::ComponentsOfType<T>())
        if (entry.component->isActiveAndEnabled()) found.push_back(static_cast<T*>(entry.typed));
    return found;
}

}  // namespace engine
