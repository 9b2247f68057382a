/*
 * Collects constructor arguments from the global context and invokes a constructor when the last
 * one arrives. Start takes what is already bound and leaves a handler waiting for each missing
 * type; the handlers report to OnDependency, which fills the slot and counts down. TryConstruct
 * acts at zero and gives the result to the callback. Emptying that callback is what marks the
 * resolver as finished or stopped.
 */
#include "modules/core/DI/ConstructorResolver.hpp"

#include "base/Exceptions.hpp"
#include "modules/core/DI/ContextDependency.hpp"
#include "modules/core/DI/GlobalContext.hpp"

namespace core {

ConstructorResolver::ConstructorResolver(const base::TypeKey& targetType,
                                         std::optional<std::vector<base::TypeKey>> args, ResultDelegate onResolved)
    : _targetType(targetType), _onResolved(std::move(onResolved)), _constructors(targetType.Constructors()) {
    if (!targetType) throw base::ArgumentNullException("type");
    // An empty list asks for the parameters to be read from the class, so there must be exactly
    // one constructor. An absent list leaves the argument types empty and thus matches only a
    // constructor without parameters.
    if (args && args->empty()) {
        if (_constructors.empty()) throw base::ArgumentException(targetType.FullName() + " has no public constructors");
        if (_constructors.size() > 1)
            throw base::ArgumentException(targetType.FullName() + " has multiple public constructors");
        _chosen = 0;
        _argTypes = _constructors[0].parameters;
    } else if (args) {
        _argTypes = std::move(*args);
    }
    // Fail at the bind, not at some later bind that releases the last argument, when no
    // constructor can take that many arguments.
    bool arity = false;
    for (const auto& constructor : _constructors) arity = arity || constructor.parameters.size() == _argTypes.size();
    if (!arity) ThrowNoMatchingConstructor();
}

void ConstructorResolver::ThrowNoMatchingConstructor() const {
    std::string types;
    for (const auto& type : _argTypes) types += (types.empty() ? "" : ", ") + type.FullName();
    throw base::ArgumentException(_targetType.FullName() + " has no public constructor taking (" + types + ")");
}

void ConstructorResolver::Start() {
    if (_started) return;
    _started = true;
    // Each waiting handler's callback holds this pointer, so the resolver lives on after the
    // caller lets go of it.
    auto self = shared_from_this();
    _count = _argTypes.size();
    _argsValues.assign(_argTypes.size(), nullptr);
    _dependencyHandlers.assign(_argTypes.size(), {});
    _handlerSlots.assign(_argTypes.size(), nullptr);
    const auto& global = detail::ProcessGlobalContext();
    // An emptied callback ends the loop early, so no further handlers are made after a Stop.
    for (std::size_t i = 0; i < _argTypes.size() && _onResolved; ++i) {
        if (auto obj = global->GetInstanceOfType(_argTypes[i])) {
            _argsValues[i] = std::move(obj);
            --_count;
            continue;
        }
        auto handler = std::make_shared<ContextDependency>(global, _argTypes[i], true);
        _dependencyHandlers[i] = handler;
        // Recorded before Resolve, so a callback made during that call already finds its slot.
        _handlerSlots[i] = handler.get();
        handler->Resolve([self](IDependencyHandler& resolved, const base::ObjectPtr& dependency) {
            self->OnDependency(resolved, dependency);
        });
    }
    TryConstruct();
}

void ConstructorResolver::OnDependency(IDependencyHandler& handler, const base::ObjectPtr& dependency) {
    for (std::size_t i = 0; i < _handlerSlots.size(); ++i) {
        if (_handlerSlots[i] != &handler) continue;
        // A slot is counted once only; a repeated report for it must not lower the count again.
        if (!_argsValues[i]) {
            _argsValues[i] = dependency;
            --_count;
        }
        break;
    }
    TryConstruct();
}

void ConstructorResolver::TryConstruct() {
    // With three arguments and one already bound the count starts at 2, and only the second report
    // gets past this line.
    if (_count != 0 || !_onResolved) return;
    base::ObjectPtr obj = Construct();
    // Taken out before the call, so that a nested TryConstruct returns early and the result is
    // delivered once.
    auto onResolved = std::exchange(_onResolved, nullptr);
    _argsValues.clear();
    onResolved(obj);
}

base::ObjectPtr ConstructorResolver::Construct() const {
    if (_chosen) return _constructors[*_chosen].invoke(_argsValues);
    // The constructor whose parameter types are exactly the argument types, else the first one
    // whose parameters accept the argument values.
    const base::ConstructorInfo* match = nullptr;
    for (const auto& constructor : _constructors)
        if (constructor.parameters == _argTypes) {
            match = &constructor;
            break;
        }
    for (std::size_t c = 0; !match && c < _constructors.size(); ++c) {
        const auto& parameters = _constructors[c].parameters;
        if (parameters.size() != _argsValues.size()) continue;
        bool accepts = true;
        // A null value fits any parameter, since it has no type to test.
        for (std::size_t i = 0; accepts && i < parameters.size(); ++i)
            accepts = !_argsValues[i] || parameters[i].IsInstance(_argsValues[i]);
        if (accepts) match = &_constructors[c];
    }
    if (!match) ThrowNoMatchingConstructor();
    return match->invoke(_argsValues);
}

void ConstructorResolver::Stop() {
    // Dropping the callback and stopping the handlers may release the last owner, so this object
    // is held until the method ends.
    auto keep = weak_from_this().lock();
    _onResolved = nullptr;
    auto handlers = _dependencyHandlers;
    for (auto it = handlers.rbegin(); it != handlers.rend(); ++it)
        if (auto handler = it->lock()) handler->Stop();
}

}  // namespace core
