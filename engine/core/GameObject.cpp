/*
 * Keeps the tree of game objects and drives the callbacks of their components. A tree change goes
 * through Detach or TakeFrom, moves ownership to a new list, then calls UpdateActive, which works
 * down the tree and lets Refresh send Awake, OnEnable and OnDisable. Refresh queues newly enabled
 * components for StartPass, and only started, live ones get Update and LateUpdate. Destroying
 * unlinks an object but parks its memory in the dead lists until ReleaseDead, because callbacks
 * and snapshots may still hold pointers to it. Callbacks can change the tree at any point, so the
 * walks copy their lists first and recheck each entry.
 */
#include "engine/core/GameObject.hpp"

#include <algorithm>
#include <deque>

#include "base/Exceptions.hpp"
#include "engine/core/Debug.hpp"
#include "engine/core/detail/EngineState.hpp"

namespace engine {
namespace detail {
namespace {

// The object whose component is being constructed. Component's constructor takes its owner from
// here, which lets a component reach its game object before its constructor has finished.
GameObject* constructingOwner = nullptr;

// Runs one component callback and logs what it throws, so the remaining callbacks of a walk still
// run.
template <class F>
void Call(F&& fn, std::string_view what, const Component* component) {
    try {
        fn();
    } catch (...) { LogCurrentException(what, component); }
}

// Lists parents before their children, the order in which DestroyObjectNow then sends its
// callbacks.
void CollectSubtree(GameObject* object, std::vector<GameObject*>& out) {
    out.push_back(object);
    for (GameObject* child : object->children()) CollectSubtree(child, out);
}

std::vector<Component*> ComponentsOf(const GameObject* object) {
    std::vector<Component*> list;
    list.reserve(object->components().size());
    for (const auto& component : object->components()) list.push_back(component.get());
    return list;
}

// Hands ownership to the caller and keeps the order of the remaining entries. Returns null when
// the object is not in the list.
std::unique_ptr<GameObject> TakeFrom(std::vector<std::unique_ptr<GameObject>>& list, GameObject* object) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.get() == object; });
    if (it == list.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    return owned;
}

// Depth-first search that skips an inactive object together with its whole subtree, as nothing
// below it can be active.
GameObject* FindActiveByName(GameObject* object, std::string_view name) {
    if (!object->activeInHierarchy()) return nullptr;
    if (object->name() == name) return object;
    for (std::size_t i = 0; i < object->childCount(); ++i)
        if (GameObject* found = FindActiveByName(object->GetChild(i), name)) return found;
    return nullptr;
}

}  // namespace

// Saves the previous owner so scopes can nest: a component constructor may itself add components
// to another object.
ConstructionScope::ConstructionScope(GameObject* owner) : previous(constructingOwner) { constructingOwner = owner; }
ConstructionScope::~ConstructionScope() { constructingOwner = previous; }

// Entries can be null, since Unregister leaves holes until CompactComponents runs.
std::span<Component* const> AllComponents() { return TheState().components; }

// ---- Lifecycle -------------------------------------------------------------------------------

void Lifecycle::Register(Component* component) {
    auto& components = TheState().components;
    // Remembering the slot lets Unregister clear it without a search.
    component->registryIndex_ = components.size();
    components.push_back(component);
    ++componentsVersion;
}

void Lifecycle::Unregister(Component* component) {
    State& state = TheState();
    const std::size_t index = component->registryIndex_;
    if (index < state.components.size() && state.components[index] == component) {
        // The slot is nulled rather than erased so that a pass running over the list by index
        // neither skips nor repeats a component.
        state.components[index] = nullptr;
        ++state.componentHoles;
        ++componentsVersion;
    }
}

void Lifecycle::RemovePendingStart(Component* component) {
    if (!component->pendingStart_) return;
    component->pendingStart_ = false;
    // Entries are nulled in place because StartPass may be walking this list by index.
    for (Component*& entry : TheState().pendingStart)
        if (entry == component) entry = nullptr;
}

// Only queues the object, which stays alive and active until ProcessPendingDestroys. The flag
// makes repeated requests for the same object do nothing.
void Lifecycle::RequestDestroy(GameObject* object) {
    if (!object || !object->IsAlive() || object->destroyRequested_ || object->destroying_) return;
    object->destroyRequested_ = true;
    TheState().pendingObjectDestroys.emplace_back(object);
}

void Lifecycle::RequestDestroy(Component* component) {
    if (!component || !component->IsAlive() || component->destroyRequested_ || component->destroying_) return;
    // Throws at the request, where the caller can see it, rather than later at the end of the
    // frame.
    if (component == component->gameObject_->transform_)
        throw base::InvalidOperationException(
            "a transform cannot be destroyed on its own; destroy its game object instead");
    component->destroyRequested_ = true;
    TheState().pendingComponentDestroys.emplace_back(component);
}

// Works on the root, so keeping a child keeps its whole tree. A staged root belongs to no scene
// yet and is only flagged; Unstage reads the flag when it places the root.
void Lifecycle::Keep(GameObject* object) {
    if (!object || !object->IsAlive() || object->destroying_) return;
    GameObject* root = object;
    while (root->parent_) root = root->parent_;
    if (IsStaged(root)) {
        root->keep_ = true;
        return;
    }
    SceneData& kept = TheState().Kept();
    if (root->scene_ == &kept) return;
    std::unique_ptr<GameObject> owned = TakeFrom(root->scene_->roots, root);
    // The scene changes without passing through null, so the active state stays the same and no
    // callbacks are needed.
    root->scene_ = &kept;
    kept.roots.push_back(std::move(owned));
}

// Brings a component in line with its enabled flag and its object's active state, and does nothing
// if they already agree. Awake runs once, the first time the object is active, even if the
// component is disabled; OnEnable and OnDisable then follow each change of live_.
void Lifecycle::Refresh(Component* c) {
    GameObject* object = c->gameObject_;
    if (c->destroying_ || !c->IsAlive()) return;
    if (object->activeInHierarchy_ && !c->awoken_) {
        c->awoken_ = true;
        Call([&] { c->Awake(); }, "Awake", c);
        // Awake may have destroyed this component. It may also have disabled it or switched off
        // its object, so the wanted state is worked out only afterwards.
        if (c->destroying_ || !c->IsAlive()) return;
    }
    const bool wanted = c->awoken_ && object->activeInHierarchy_ && c->enabled_ && !c->destroying_;
    if (wanted && !c->live_) {
        // Set before the callback, so that a SetEnabled(false) inside OnEnable sees a live
        // component and sends OnDisable.
        c->live_ = true;
        Call([&] { c->OnEnable(); }, "OnEnable", c);
        // OnEnable may have switched the component off again, or a nested Refresh may have queued
        // it already, so both are checked before queueing.
        if (c->live_ && !c->started_ && !c->pendingStart_ && c->IsAlive()) {
            c->pendingStart_ = true;
            TheState().pendingStart.push_back(c);
        }
    } else if (!wanted && c->live_) {
        c->live_ = false;
        Call([&] { c->OnDisable(); }, "OnDisable", c);
    }
}

namespace {
// A snapshot list borrowed for one walk and kept for the next, one per depth of nesting, so the
// walks below allocate nothing once warm (pooled rows switch on and off all the time). A deque,
// because a deeper borrow made while an outer walk runs must not move the outer list.
template <class T>
class Borrowed {
public:
    // Clearing keeps the capacity, which is what makes later walks free of allocations.
    Borrowed() : list_(Acquire()) { list_.clear(); }
    // Lists are given back by lowering the depth alone, so borrows must end in reverse order, as
    // they do for local variables.
    ~Borrowed() { --Depth(); }
    Borrowed(const Borrowed&) = delete;
    Borrowed& operator=(const Borrowed&) = delete;
    std::vector<T>& operator*() noexcept { return list_; }

private:
    static std::size_t& Depth() {
        static std::size_t depth = 0;
        return depth;
    }
    static std::vector<T>& Acquire() {
        // Never destroyed: objects still alive at exit are let go during static destruction.
        static auto* levels = new std::deque<std::vector<T>>();
        // Depth 0 uses the first list and a borrow nested inside it uses the second; a level is
        // added only the first time that depth is reached.
        if (levels->size() <= Depth()) levels->emplace_back();
        return (*levels)[Depth()++];
    }
    std::vector<T>& list_;
};
}  // namespace

// Recomputes whether an object is active from its own flag and its parent, or for a root from
// having a scene. A staged root is therefore inactive, and its components get no Awake until it is
// placed.
void Lifecycle::UpdateActive(GameObject* object) {
    const bool parentActive = object->parent_ ? object->parent_->activeInHierarchy_ : object->scene_ != nullptr;
    const bool now = object->activeSelf_ && parentActive && !object->destroying_;
    // When the result is unchanged the children cannot have changed either, so the walk stops
    // here.
    if (now == object->activeInHierarchy_) return;
    object->activeInHierarchy_ = now;
    // Snapshots: the callbacks below may add, destroy or move what we walk over.
    Borrowed<Component*> components;
    for (const auto& component : object->components()) (*components).push_back(component.get());
    // Routines end when the object goes inactive, before OnDisable is sent. Disabling just the
    // component goes through Refresh alone and does not stop them here.
    if (!now)
        for (Component* c : *components) StopRoutinesOf(c);
    // An earlier callback may have destroyed a component in the snapshot. Its memory stays until
    // ReleaseDead, so it can still be asked whether it is alive.
    for (Component* c : *components)
        if (c->IsAlive() && c->gameObject_ == object) Refresh(c);
    Borrowed<GameObject*> children;
    for (const auto& child : object->children_) (*children).push_back(child.get());
    for (GameObject* child : *children)
        if (child->IsAlive() && child->parent_ == object) UpdateActive(child);
}

void Lifecycle::StartPass() {
    auto& pending = TheState().pendingStart;
    // Components enabled by a Start start in this same pass.
    for (std::size_t i = 0; i < pending.size(); ++i) {
        Component* c = pending[i];
        if (!c) continue;
        // Slot and flag are cleared before Start runs, so the component is no longer listed as
        // waiting whatever Start does.
        pending[i] = nullptr;
        c->pendingStart_ = false;
        // A component disabled while it waited is skipped; as it is still not started, Refresh
        // queues it again when it is next enabled.
        if (c->started_ || !c->live_) continue;
        // Set before the call, so a Start that throws is logged once and not tried again.
        c->started_ = true;
        Call([&] { c->Start(); }, "Start", c);
    }
    pending.clear();
}

namespace {
// Runs one per-frame step over the components. Components added during the pass have not
// started, so the count taken at its start is enough.
template <class Step>
void RunFramePass(Step step, std::string_view what) {
    auto& components = TheState().components;
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Null entries are components unregistered since the last compaction.
        if (Component* c = components[i]) {
            try {
                step(*c);
            } catch (...) { LogCurrentException(what, c); }
        }
    }
}
}  // namespace

void Lifecycle::UpdatePass() {
    RunFramePass(
        [](Component& c) {
            // Checked at the moment of the call, so a component disabled by an earlier Update in
            // this pass is skipped.
            if (c.started_ && c.live_) c.Update();
        },
        "Update");
}

void Lifecycle::LateUpdatePass() {
    RunFramePass(
        [](Component& c) {
            if (c.started_ && c.live_) c.LateUpdate();
        },
        "LateUpdate");
}

// Staged roots have neither parent nor scene; they are owned by the staging list and wait there
// inactive.
bool Lifecycle::IsStaged(const GameObject* object) { return !object->parent_ && !object->scene_; }

// Only a root stores its scene, so the search climbs to the top. The result is null for a tree in
// staging.
SceneData* Lifecycle::RootScene(const GameObject* object) {
    while (object->parent_) object = object->parent_;
    return object->scene_;
}

// Removes the object from whichever list owns it and returns that ownership. The caller must store
// it in a new list, or the object is freed when the pointer goes out of scope.
std::unique_ptr<GameObject> Lifecycle::Detach(GameObject* object) {
    std::unique_ptr<GameObject> owned;
    if (object->parent_) owned = TakeFrom(object->parent_->children_, object);
    else if (object->scene_) owned = TakeFrom(object->scene_->roots, object);
    else owned = TakeFrom(TheState().staging, object);
    object->parent_ = nullptr;
    object->scene_ = nullptr;
    return owned;
}

void Lifecycle::Stage(std::unique_ptr<GameObject> root) {
    State& state = TheState();
    GameObject* raw = root.get();
    state.staging.push_back(std::move(root));
    // Also noted in the innermost open batch, so that EndStaging can return the roots made since
    // its own BeginStaging.
    if (!state.stagedRoots.empty()) state.stagedRoots.back().push_back(raw);
}

// Opens a batch that can nest inside another. Each call needs one EndStaging, which takes the last
// batch off the stack.
void Lifecycle::BeginStaging() { TheState().stagedRoots.emplace_back(); }

// Returns the batch's roots that still need placing. Those destroyed or given a parent since are
// dropped, and a root staged twice, for example by gaining a parent and losing it again, is
// returned once.
std::vector<GameObject*> Lifecycle::EndStaging() {
    State& state = TheState();
    std::vector<GameObject*> mine = std::move(state.stagedRoots.back());
    state.stagedRoots.pop_back();
    std::vector<GameObject*> result;
    for (GameObject* root : mine)
        if (root->IsAlive() && IsStaged(root) && std::ranges::find(result, root) == result.end())
            result.push_back(root);
    // The outermost batch also collects everything else left in staging, such as roots an inner
    // batch returned but nobody placed.
    if (state.stagedRoots.empty()) {
        for (const auto& root : state.staging)
            if (std::ranges::find(result, root.get()) == result.end()) result.push_back(root.get());
    }
    return result;
}

// Moves a staged root to its final place, under the parent or into a scene. This is where its
// components can first become active and get Awake. The keep flag matters only without a parent.
void Lifecycle::Unstage(GameObject* root, GameObject* parent) {
    if (!root->IsAlive() || root->destroying_) return;
    if (parent) {
        root->SetParent(parent);
        return;
    }
    State& state = TheState();
    PlaceAsRoot(root, root->keep_ ? state.Kept() : *state.active);
}

void Lifecycle::PlaceAsRoot(GameObject* object, SceneData& scene) {
    GameObject* oldParent = object->parent_;
    std::unique_ptr<GameObject> owned = Detach(object);
    if (!owned) return;
    object->scene_ = &scene;
    scene.roots.push_back(std::move(owned));
    UpdateActive(object);
    // Listeners are told only if the object really had a parent; a root moving between scenes or
    // out of staging sends nothing.
    if (oldParent) {
        NotifyParentChanged(object);
        NotifyChildrenChanged(oldParent);
    }
}

// Every awoken component in the subtree is told, not just those of the moved object, since all of
// them have a new ancestor.
void Lifecycle::NotifyParentChanged(GameObject* object) {
    // Borrowed lists: pools re-parent views as a list scrolls, and that should allocate nothing.
    Borrowed<GameObject*> subtree;
    auto collect = [&](auto& self, GameObject* node) -> void {
        (*subtree).push_back(node);
        for (const auto& child : node->children_) self(self, child.get());
    };
    collect(collect, object);
    for (GameObject* node : *subtree) {
        Borrowed<Component*> components;
        for (const auto& component : node->components()) (*components).push_back(component.get());
        for (Component* c : *components)
            if (c->IsAlive() && c->awoken_ && !c->destroying_)
                Call([&] { c->OnTransformParentChanged(); }, "OnTransformParentChanged", c);
    }
}

void Lifecycle::NotifyChildrenChanged(GameObject* object) {
    // Accepts null, so callers can pass the old or new parent of a root without testing it.
    if (!object || !object->IsAlive() || object->destroying_) return;
    Borrowed<Component*> components;
    for (const auto& component : object->components()) (*components).push_back(component.get());
    for (Component* c : *components)
        if (c->IsAlive() && c->awoken_ && !c->destroying_)
            Call([&] { c->OnTransformChildrenChanged(); }, "OnTransformChildrenChanged", c);
}

// Takes one component out of its object: OnDisable if it was live, OnDestroy if it ever awoke,
// then removal from every list. The flag set first keeps callbacks from destroying it a second
// time.
void Lifecycle::RetireComponent(Component* c) {
    c->destroying_ = true;
    StopRoutinesOf(c);
    if (c->live_) {
        c->live_ = false;
        Call([&] { c->OnDisable(); }, "OnDisable", c);
    }
    if (c->awoken_) Call([&] { c->OnDestroy(); }, "OnDestroy", c);
    // Stopped again because OnDisable or OnDestroy may have started new routines.
    StopRoutinesOf(c);
    RemovePendingStart(c);
    Unregister(c);
    c->MarkDestroyed();
    GameObject* object = c->gameObject_;
    auto& list = object->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.get() == c; });
    if (it != list.end()) {
        // Parked rather than freed, because the component may be destroying itself from one of its
        // own methods.
        TheState().deadComponents.push_back(std::move(*it));
        list.erase(it);
        object->ComponentsChanged();
    }
}

void Lifecycle::DestroyComponentNow(Component* c) {
    if (!c || !c->IsAlive() || c->destroying_) return;
    if (c == c->gameObject_->transform_)
        throw base::InvalidOperationException(
            "a transform cannot be destroyed on its own; destroy its game object instead");
    RetireComponent(c);
}

// Destroys an object with its whole subtree, one phase at a time. For a parent P with a child C
// the callbacks run as P.OnDisable, C.OnDisable, P.OnDestroy, C.OnDestroy, so each OnDisable comes
// before the first OnDestroy.
void Lifecycle::DestroyObjectNow(GameObject* object) {
    if (!object || !object->IsAlive() || object->destroying_) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    // Components already on their way out (destroyed from their own OnDestroy) finish there.
    std::vector<std::vector<Component*>> components;
    components.reserve(subtree.size());
    for (GameObject* node : subtree) {
        // The whole subtree is marked before any callback runs. From then on Create and SetParent
        // refuse these objects, and a nested destroy of one of them does nothing.
        node->destroying_ = true;
        auto& list = components.emplace_back();
        for (Component* c : ComponentsOf(node)) {
            if (c->destroying_) continue;
            c->destroying_ = true;
            list.push_back(c);
        }
    }
    for (auto& list : components)
        for (Component* c : list) StopRoutinesOf(c);
    for (auto& list : components)
        for (Component* c : list)
            if (c->live_) {
                c->live_ = false;
                Call([&] { c->OnDisable(); }, "OnDisable", c);
            }
    for (auto& list : components)
        for (Component* c : list)
            if (c->awoken_) Call([&] { c->OnDestroy(); }, "OnDestroy", c);
    // Marked as destroyed only now, so components could still find each other alive in their
    // OnDestroy.
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        for (Component* c : components[i]) {
            StopRoutinesOf(c);
            RemovePendingStart(c);
            Unregister(c);
            c->MarkDestroyed();
        }
        subtree[i]->activeInHierarchy_ = false;
        subtree[i]->MarkDestroyed();
    }
    // Read before Detach, which clears it. Only the top object is moved to the dead list; its
    // descendants stay owned by their parents and go with it.
    GameObject* parent = object->parent_;
    if (std::unique_ptr<GameObject> owned = Detach(object)) TheState().deadObjects.push_back(std::move(owned));
    NotifyChildrenChanged(parent);
}

void Lifecycle::ProcessPendingDestroys() {
    State& state = TheState();
    // Destroys requested by OnDestroy handlers run in the same frame, within reason.
    for (int round = 0; round < 16; ++round) {
        if (state.pendingObjectDestroys.empty() && state.pendingComponentDestroys.empty()) return;
        // The lists are moved out because OnDestroy handlers add new requests to the ones in the
        // state. Those are handled in the next round, and what remains after 16 rounds stays
        // queued for the next frame.
        auto objects = std::move(state.pendingObjectDestroys);
        auto components = std::move(state.pendingComponentDestroys);
        state.pendingObjectDestroys.clear();
        state.pendingComponentDestroys.clear();
        for (const auto& ref : objects)
            if (GameObject* object = ref.Get()) DestroyObjectNow(object);
        for (const auto& ref : components)
            if (Component* c = ref.Get())
                Call([&] { DestroyComponentNow(c); }, "Destroy", nullptr);  // gone once it raised
    }
}

void Lifecycle::ReleaseDead() {
    State& state = TheState();
    // Releasing may run destructors that destroy more; loop until nothing is left.
    while (!state.deadObjects.empty() || !state.deadComponents.empty()) {
        // Moved into locals that are freed at the end of each turn, components before objects.
        // Destructors that add to the dead lists thus write to the emptied ones, not to those
        // being freed.
        auto objects = std::move(state.deadObjects);
        auto components = std::move(state.deadComponents);
        state.deadObjects.clear();
        state.deadComponents.clear();
    }
}

// Closes the holes while keeping the order: A, null, B becomes A, B, and B's stored index changes
// from 2 to 1. It must not run during a pass, which relies on positions staying put.
void Lifecycle::CompactComponents() {
    State& state = TheState();
    if (state.componentHoles == 0) return;
    auto& list = state.components;
    std::size_t write = 0;
    for (std::size_t read = 0; read < list.size(); ++read) {
        if (!list[read]) continue;
        list[read]->registryIndex_ = write;
        list[write++] = list[read];
    }
    list.resize(write);
    state.componentHoles = 0;
}

// Destroys the roots, repeating because OnDestroy handlers may create new ones in the same scene.
void Lifecycle::UnloadScene(SceneData& scene) {
    for (int round = 0; round < 16 && !scene.roots.empty(); ++round) {
        std::vector<GameObject*> roots;
        for (const auto& root : scene.roots) roots.push_back(root.get());
        for (GameObject* root : roots) DestroyObjectNow(root);
    }
    // Roots that remain are moved to staging, so that none keeps pointing to this scene. With no
    // scene they turn inactive and their components get OnDisable.
    while (!scene.roots.empty()) {
        GameObject* root = scene.roots.back().get();
        std::unique_ptr<GameObject> owned = Detach(root);
        UpdateActive(root);
        Stage(std::move(owned));
    }
}

void Lifecycle::DestroyEverything() {
    State& state = TheState();
    // OnDestroy handlers may create objects; a few rounds catch those too.
    for (int round = 0; round < 16; ++round) {
        std::vector<GameObject*> roots;
        for (const auto& scene : state.scenes)
            for (const auto& root : scene->roots) roots.push_back(root.get());
        for (const auto& root : state.staging) roots.push_back(root.get());
        if (roots.empty()) break;
        for (GameObject* root : roots) DestroyObjectNow(root);
    }
    state.staging.clear();
    state.stagedRoots.clear();
}

}  // namespace detail

// ---- Component ---------------------------------------------------------------------------------

Component::Component() : gameObject_(detail::constructingOwner) {
    // The owner is set only inside a ConstructionScope, so a component built in any other way is
    // refused.
    if (!gameObject_) throw base::InvalidOperationException("components are created with GameObject::AddComponent");
}

Component::~Component() = default;

Transform* Component::transform() const noexcept { return gameObject_->transform(); }
const std::string& Component::name() const noexcept { return gameObject_->name(); }

// The flag is stored even when the object is inactive; Refresh then sends nothing but OnEnable
// follows once the object becomes active.
void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!destroying_ && IsAlive()) detail::Lifecycle::Refresh(this);
}

// ---- GameObject --------------------------------------------------------------------------------

GameObject::GameObject(Key, std::string name) : name_(std::move(name)) {}
GameObject::~GameObject() = default;

// Places the new object under the parent, into the open staging batch or into the active scene, in
// that order of preference. The Transform goes in first, so the object has one before any
// placement or callback.
GameObject* GameObject::Create(std::string name, GameObject* parent) {
    detail::State& state = detail::TheState();
    if (parent) parent->CheckNotDestroyed();
    auto owned = std::make_unique<GameObject>(Key{}, std::move(name));
    GameObject* object = owned.get();
    object->AddComponent<Transform>();
    if (parent) {
        object->parent_ = parent;
        parent->children_.push_back(std::move(owned));
    } else if (!state.stagedRoots.empty()) {
        detail::Lifecycle::Stage(std::move(owned));
    } else {
        object->scene_ = state.active;
        state.active->roots.push_back(std::move(owned));
    }
    detail::Lifecycle::UpdateActive(object);
    if (parent) detail::Lifecycle::NotifyChildrenChanged(parent);
    return object;
}

// Searches scene by scene in creation order and returns the first match. Inactive and staged
// objects are not found.
GameObject* GameObject::Find(std::string_view name) {
    detail::State& state = detail::TheState();
    for (const auto& scene : state.scenes) {
        std::vector<GameObject*> roots;
        for (const auto& root : scene->roots) roots.push_back(root.get());
        for (GameObject* root : roots)
            if (GameObject* found = detail::FindActiveByName(root, name)) return found;
    }
    return nullptr;
}

// Under an inactive parent only the object's own flag changes; no callbacks run until the parent
// becomes active.
void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroying_ || !IsAlive()) return;
    activeSelf_ = active;
    detail::Lifecycle::UpdateActive(this);
}

Scene GameObject::scene() const {
    detail::SceneData* scene = detail::Lifecycle::RootScene(this);
    return scene ? SceneAccess::Make(scene->handle) : Scene{};
}

void GameObject::SetParent(GameObject* parent) {
    CheckNotDestroyed();
    // Setting the same parent again sends no notifications and keeps the sibling order.
    if (parent == parent_) return;
    if (parent) {
        parent->CheckNotDestroyed();
        // IsChildOf also counts the object itself, so this one test rules out both self-parenting
        // and cycles.
        if (parent->IsChildOf(this))
            throw base::ArgumentException("a game object cannot become a child of itself or of its descendants",
                                          "parent");
    }
    GameObject* oldParent = parent_;
    // Read before Detach clears the links. An object whose parent is set to null becomes a root of
    // the scene it was already in, or of staging if its tree was staged.
    detail::SceneData* rootScene = detail::Lifecycle::RootScene(this);
    std::unique_ptr<GameObject> owned = detail::Lifecycle::Detach(this);
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(std::move(owned));
    } else if (rootScene) {
        scene_ = rootScene;
        rootScene->roots.push_back(std::move(owned));
    } else {
        detail::Lifecycle::Stage(std::move(owned));
    }
    // The active state is settled first, so the notified components already see the final state.
    detail::Lifecycle::UpdateActive(this);
    detail::Lifecycle::NotifyParentChanged(this);
    detail::Lifecycle::NotifyChildrenChanged(oldParent);
    detail::Lifecycle::NotifyChildrenChanged(parent);
}

GameObject* GameObject::GetChild(std::size_t index) const {
    if (index >= children_.size()) throw base::IndexOutOfRangeException();
    return children_[index].get();
}

std::vector<GameObject*> GameObject::children() const {
    std::vector<GameObject*> list;
    list.reserve(children_.size());
    for (const auto& child : children_) list.push_back(child.get());
    return list;
}

// Walks one name per step: "Panel/Title" takes the child "Panel", leaves "Title" and looks for it
// there. Inactive children are found too. Where siblings share a name only the first is followed,
// even if the rest of the path exists under another.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* node = this;
    while (node) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : node->children_)
            if (child->name_ == part) {
                next = child.get();
                break;
            }
        if (!next || slash == std::string_view::npos) return const_cast<GameObject*>(next);
        node = next;
        path.remove_prefix(slash + 1);
    }
    return nullptr;
}

std::size_t GameObject::GetSiblingIndex() const {
    const std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (parent_) list = &parent_->children_;
    else if (scene_) list = &scene_->roots;
    else list = &detail::TheState().staging;
    for (std::size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == this) return i;
    return 0;
}

void GameObject::SetSiblingIndex(std::size_t index) {
    std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (parent_) list = &parent_->children_;
    else if (scene_) list = &scene_->roots;
    else list = &detail::TheState().staging;
    const std::size_t current = GetSiblingIndex();
    // Indexes past the end mean the last place. The list holds at least this object, so the
    // subtraction does not wrap.
    index = std::min(index, list->size() - 1);
    if (index == current) return;
    auto first = list->begin();
    // Shifts the siblings in between by one. In A, B, C, D, moving D to 1 gives A, D, B, C; moving
    // A to 2 gives B, C, A, D.
    if (index < current) std::rotate(first + index, first + current, first + current + 1);
    else std::rotate(first + current, first + current + 1, first + index + 1);
    detail::Lifecycle::NotifyChildrenChanged(parent_);
}

// The largest possible index, which SetSiblingIndex cuts down to the last place.
void GameObject::SetAsLastSibling() { SetSiblingIndex(static_cast<std::size_t>(-1)); }

// True for the object itself as well as for its ancestors.
bool GameObject::IsChildOf(const GameObject* ancestor) const noexcept {
    if (!ancestor) return false;
    for (const GameObject* node = this; node; node = node->parent_)
        if (node == ancestor) return true;
    return false;
}

void GameObject::CheckNotDestroyed() const {
    // The first flag covers the time in which OnDisable and OnDestroy run, when the object still
    // counts as alive.
    if (destroying_ || !IsAlive())
        throw base::InvalidOperationException("the game object '" + name_ + "' has been destroyed");
}

// Stores a constructed component, registers it and lets Refresh wake it. A new transform takes
// over the position, scale and rotation of the one it replaces and goes to the front of the list.
Component* GameObject::Attach(std::unique_ptr<Component> component, bool isTransform) {
    Component* raw = component.get();
    Transform* previous = nullptr;
    if (isTransform) {
        auto* transform = static_cast<Transform*>(raw);
        previous = transform_;
        if (previous) {
            transform->localPosition_ = previous->localPosition_;
            transform->localScale_ = previous->localScale_;
            transform->localRotationZ_ = previous->localRotationZ_;
        }
        components_.insert(components_.begin(), std::move(component));
        transform_ = transform;
    } else {
        components_.push_back(std::move(component));
    }
    ComponentsChanged();
    detail::Lifecycle::Register(raw);
    // The old transform is retired only after transform_ points to the new one, so its callbacks
    // find a valid transform on the object.
    if (previous) detail::Lifecycle::RetireComponent(previous);
    detail::Lifecycle::Refresh(raw);
    return raw;
}

// ---- free functions ----------------------------------------------------------------------------

void Destroy(GameObject* object) { detail::Lifecycle::RequestDestroy(object); }
void Destroy(Component* component) { detail::Lifecycle::RequestDestroy(component); }
// Runs the callbacks before returning instead of at the end of the frame; the memory still stays
// until ReleaseDead.
void DestroyImmediate(GameObject* object) { detail::Lifecycle::DestroyObjectNow(object); }
void DestroyImmediate(Component* component) { detail::Lifecycle::DestroyComponentNow(component); }
void DontDestroyOnLoad(GameObject* object) { detail::Lifecycle::Keep(object); }

}  // namespace engine
