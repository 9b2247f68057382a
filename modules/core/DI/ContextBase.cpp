/*
 * Implements a container that maps type keys to objects and runs their lifecycle. Bindings go
 * through BindInstance, which stores the object, announces the type and notes whether it can be
 * initialized or unloaded; lazy types are announced first and made on first lookup. Initialize
 * starts the noted objects, each waiting for its dependencies in the global context, and objects
 * bound later start at once. Unload unloads objects, cancels pending waits and closes the
 * container.
 */
#include "modules/core/DI/ContextBase.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Debug.hpp"
#include "modules/core/DI/ConstructorContextBinding.hpp"
#include "modules/core/DI/ContextDependency.hpp"
#include "modules/core/DI/DependencyResolver.hpp"
#include "modules/core/DI/GlobalContext.hpp"
#include "modules/core/DI/QExceptions.hpp"

namespace core {

ContextBase::ContextBase() = default;
ContextBase::~ContextBase() = default;

void ContextBase::Bind(const base::TypeKey& type, const base::ObjectPtr& obj) {
    // A null object is reported as such by the common path, not as a failed instance test.
    if (obj && !type.IsInstance(obj)) throw base::ArgumentException("obj is not instance of type: " + type.FullName());
    BindInstance(type, obj, true);
}

void ContextBase::BindWithImplementation(const base::TypeKey& type, const base::ObjectPtr& obj) {
    BindInstance(type, obj, true);
    // Reached with null only when the container is unloaded, because BindInstance throws on null
    // otherwise.
    if (!obj) return;
    const base::TypeKey own = base::TypeKey::OfObject(*obj);
    // Binding the same key twice would throw, so the object's own type is skipped when it was the
    // key given.
    if (!(own == type)) BindInstance(own, obj, true);
}

void ContextBase::BindInstance(const base::TypeKey& type, const base::ObjectPtr& obj, bool newBinding) {
    // After Unload a bind is ignored without an error, whatever its arguments.
    if (_isUnloaded) return;
    if (!obj) throw base::ArgumentNullException("obj");
    if (_map.Find(type)) throw QMultipleInstanceException(type.FullName());
    // Stored before the event is raised, so a listener can already look the object up.
    _map.Add(type, obj);
    if (newBinding) TypeBound.Raise(type);
    // An object bound under several types is listed once, so it is unloaded and initialized once.
    if (auto unload = std::dynamic_pointer_cast<IQUnload>(obj);
        unload && std::find(_unloads.begin(), _unloads.end(), unload) == _unloads.end())
        _unloads.push_back(unload);
    if (auto initialize = std::dynamic_pointer_cast<IQInitialize>(obj);
        initialize && std::find(_initializes.begin(), _initializes.end(), initialize) == _initializes.end()) {
        _initializes.push_back(initialize);
        // Initialize has already walked its list, so a latecomer has to be started here.
        if (_isInitialized) InitializeObject(initialize);
    }
}

void ContextBase::AddLazy(const base::TypeKey& type, Factory factory) {
    if (_map.Find(type) || _lazy.Find(type)) throw QMultipleInstanceException(type.FullName());
    _lazy.Add(type, std::move(factory));
    // Announced before the object exists; a listener that looks the type up causes it to be made.
    TypeBound.Raise(type);
}

std::shared_ptr<IContextBinding> ContextBase::Bind(const base::TypeKey& type,
                                                   std::optional<std::vector<base::TypeKey>> args) {
    // The binding keeps a weak link to this container, which must itself be owned by a shared_ptr.
    // If Create throws, nothing is recorded.
    auto binding = ConstructorContextBinding::Create(shared_from_this(), type, std::move(args));
    _stoppables.push_back(binding);
    return binding;
}

std::vector<base::TypeKey> ContextBase::GetBoundTypes() {
    std::vector<base::TypeKey> types;
    types.reserve(_map.entries.size() + _lazy.entries.size());
    for (const auto& entry : _map.entries) types.push_back(entry.first);
    // Lazy types are listed without making their objects.
    for (const auto& entry : _lazy.entries) types.push_back(entry.first);
    return types;
}

base::ObjectPtr ContextBase::GetInstanceOfType(const base::TypeKey& type) {
    base::ObjectPtr obj;
    TryGetInstanceOfType(type, obj);
    return obj;
}

bool ContextBase::TryGetInstanceOfType(const base::TypeKey& type, base::ObjectPtr& obj) {
    // Cleared first, so a failed lookup never leaves the caller's old value in place.
    obj = nullptr;
    if (_isUnloaded) return false;
    if (const auto* found = _map.Find(type)) {
        obj = *found;
        return true;
    }
    const auto* lazy = _lazy.Find(type);
    if (!lazy) return false;
    // Copied: the factory may bind, which may grow the lazy table.
    Factory factory = *lazy;
    base::ObjectPtr made = factory ? factory() : type.CreateDefault();
    // A null result leaves the lazy binding to be tried again on the next lookup.
    if (!made) return false;
    // From now on the table above answers for this type and the factory is not asked again. No
    // event is raised, since AddLazy has already announced the type.
    BindInstance(type, made, false);
    obj = std::move(made);
    return true;
}

// Returns a resolver only for an object that has dependencies to wait for; null means it was
// started here or had been started before.
std::shared_ptr<DependencyResolver> ContextBase::InitializeObject(const std::shared_ptr<IQInitialize>& obj) {
    if (obj->IsInitialized()) {
        // The object will not raise its own event again for a start that is past, so the container
        // reports it here.
        ObjectInitialized.Raise(*obj);
        return nullptr;
    }
    // Never removed: the container reports every later start of the object. Weak, because the
    // container owns the object.
    obj->Initialized.Add([weak = weak_from_this()](IQInitialize& sender) {
        if (auto self = weak.lock()) self->ObjectInitialized.Raise(sender);
    });
    const base::TypeKey own = base::TypeKey::OfObject(*obj);
    // Starting it without its dependencies would be silently wrong: refuse instead.
    if (!own.IsDescribed())
        throw base::InvalidOperationException(
            own.FullName() +
            " is unknown to the container: bind it through its own class so its dependencies are read");
    auto dependencies = own.Dependencies();
    if (dependencies.empty()) {
        obj->Initialize();
        return nullptr;
    }
    // Weak, so a wait that never completes does not keep the object alive.
    auto resolver = std::make_shared<DependencyResolver>([weak = std::weak_ptr<IQInitialize>(obj)] {
        if (auto target = weak.lock()) target->Initialize();
    });
    const auto& global = detail::ProcessGlobalContext();
    for (const auto& type : dependencies)
        resolver->AddDependency(std::make_shared<ContextDependency>(global, type, false));
    // Recorded before Start, so that an Unload triggered by it can still stop the resolver.
    _stoppables.push_back(resolver);
    resolver->Start();
    return resolver;
}

void ContextBase::Initialize() {
    if (_isInitialized || _isUnloaded) return;
    // Set before the loop, so objects bound while others start are started by BindInstance; the
    // snapshot leaves them out and keeps the iteration valid.
    _isInitialized = true;
    auto snapshot = _initializes;
    std::vector<std::pair<std::shared_ptr<IQInitialize>, std::shared_ptr<DependencyResolver>>> waiting;
    for (const auto& obj : snapshot)
        if (auto resolver = InitializeObject(obj)) waiting.emplace_back(obj, std::move(resolver));
    Initialized.Raise(*this);
#ifndef NDEBUG
    // Waits that never end (a dependency cycle, a type nobody binds) start nothing and raise
    // nothing; name them so they can be found.
    for (const auto& [obj, resolver] : waiting) {
        auto pending = resolver->PendingTypes();
        // Dependencies that were all met during Start leave a resolver with nothing pending, which
        // needs no warning.
        if (pending.empty()) continue;
        std::string message = base::TypeKey::OfObject(*obj).FullName() + " is still waiting for:";
        for (std::size_t i = 0; i < pending.size(); ++i) message += (i ? ", " : " ") + pending[i].FullName();
        engine::Debug::LogWarning(message);
    }
#else
    (void)waiting;
#endif
}

void ContextBase::Unload() {
    if (!_isInitialized || _isUnloaded) return;
    auto unloads = _unloads;
    for (const auto& obj : unloads)
        if (!obj->IsUnloaded()) obj->Unload();
    // Moved out first, so a Stop that leads to a new binding cannot disturb the loop.
    auto stoppables = std::move(_stoppables);
    _stoppables.clear();
    for (const auto& stoppable : stoppables) stoppable->Stop();
    _initializes.clear();
    _unloads.clear();
    _lazy.Clear();
    // Set last, so objects can still look up others while they unload; afterwards every lookup
    // fails, even though the type table keeps its entries.
    _isUnloaded = true;
}

}  // namespace core
