#pragma once

#include <memory>
#include <vector>

#include "base/TypeKey.hpp"
#include "modules/core/DI/IContext.hpp"
#include "modules/core/DI/IDependencyHandler.hpp"
#include "modules/core/DI/IStoppable.hpp"

namespace core {

// Calls a callable once every one of its parameter types is available: looked up in the global
// context and, for the missing ones (and, unless `onlyBind`, for every IQInitialize found), waited
// for in `context`.
//
// Always owned by a std::shared_ptr; while it waits, its pending dependencies keep it alive.
class DelegateContextCallback : public virtual IContextCallback,
                                public std::enable_shared_from_this<DelegateContextCallback> {
public:
    DelegateContextCallback(std::shared_ptr<IContext> context, base::CallableInfo target, bool onlyBind);

    void StartResolving();
    void Stop() override;

private:
    void OnDependency(IDependencyHandler& handler, const base::ObjectPtr& dependency);
    void TryInvoke();

    std::vector<std::weak_ptr<IDependencyHandler>> _dependencyHandlers;
    std::vector<IDependencyHandler*> _handlerSlots;
    std::vector<base::ObjectPtr> _argsValues;
    std::size_t _count = 0;
    base::CallableInfo _target;
    bool _hasTarget;
    // Weak: the waits it starts on the context keep this callback alive, not the reverse.
    std::weak_ptr<IContext> _context;
    bool _onlyBind;
    bool _started = false;
};

}  // namespace core
