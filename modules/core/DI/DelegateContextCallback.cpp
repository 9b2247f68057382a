#include "modules/core/DI/DelegateContextCallback.hpp"

#include "base/Exceptions.hpp"
#include "modules/core/DI/ContextDependency.hpp"
#include "modules/core/DI/GlobalContext.hpp"
#include "modules/core/DI/IQInitialize.hpp"

namespace core {

DelegateContextCallback::DelegateContextCallback(std::shared_ptr<IContext> context, base::CallableInfo target,
                                                 bool onlyBind)
    : _target(std::move(target)),
      _hasTarget(static_cast<bool>(_target.invoke)),
      _context(context),
      _onlyBind(onlyBind) {
    if (!context) throw base::ArgumentNullException("context");
}

void DelegateContextCallback::StartResolving() {
    if (_started || !_hasTarget) return;
    _started = true;
    auto self = shared_from_this();
    auto context = _context.lock();
    if (!context) return;
    const auto parameters = _target.parameters;
    _count = parameters.size();
    _argsValues.assign(parameters.size(), nullptr);
    _dependencyHandlers.assign(parameters.size(), {});
    _handlerSlots.assign(parameters.size(), nullptr);
    const auto& global = detail::ProcessGlobalContext();
    for (std::size_t i = 0; i < parameters.size() && _hasTarget; ++i) {
        base::ObjectPtr obj = global->GetInstanceOfType(parameters[i]);
        if (!obj || (!_onlyBind && std::dynamic_pointer_cast<IQInitialize>(obj))) {
            auto handler = std::make_shared<ContextDependency>(context, parameters[i], _onlyBind);
            _dependencyHandlers[i] = handler;
            _handlerSlots[i] = handler.get();
            handler->Resolve([self](IDependencyHandler& resolved, const base::ObjectPtr& dependency) {
                self->OnDependency(resolved, dependency);
            });
        } else {
            _argsValues[i] = std::move(obj);
            --_count;
        }
    }
    TryInvoke();
}

void DelegateContextCallback::OnDependency(IDependencyHandler& handler, const base::ObjectPtr& dependency) {
    if (!_hasTarget) return;
    for (std::size_t i = 0; i < _handlerSlots.size(); ++i) {
        if (_handlerSlots[i] != &handler) continue;
        if (!_argsValues[i]) {
            _argsValues[i] = dependency;
            --_count;
        }
        break;
    }
    TryInvoke();
}

void DelegateContextCallback::TryInvoke() {
    if (_count != 0 || !_hasTarget) return;
    auto args = std::move(_argsValues);
    auto target = std::move(_target);
    Stop();
    target.invoke(args);
}

void DelegateContextCallback::Stop() {
    if (!_hasTarget) return;
    auto keep = weak_from_this().lock();
    _hasTarget = false;
    _target = {};
    _context.reset();
    _argsValues.clear();
    auto handlers = std::move(_dependencyHandlers);
    _dependencyHandlers.clear();
    _handlerSlots.clear();
    for (auto& weak : handlers)
        if (auto handler = weak.lock()) handler->Stop();
}

}  // namespace core
