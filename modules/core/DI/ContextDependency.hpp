#pragma once

#include <memory>

#include "base/TypeKey.hpp"
#include "modules/core/DI/ContextCallback.hpp"
#include "modules/core/DI/IContext.hpp"
#include "modules/core/DI/IDependencyHandler.hpp"

namespace core {

// A one-shot wait for one type in a context: `Resolve` starts it and the resolved delegate is
// called once with this handler and the object found.
//
// Always owned by a std::shared_ptr; while it waits, the wait it started keeps it alive.
class ContextDependency : public virtual IDependencyHandler, public std::enable_shared_from_this<ContextDependency> {
public:
    // Throws ArgumentNullException("type") or ("context") when either is missing.
    ContextDependency(std::shared_ptr<IContext> context, const base::TypeKey& type, bool onlyBinding);
    // Waits in the process-wide global context.
    ContextDependency(const base::TypeKey& type, bool onlyBinding);

    void Resolve(DependencyHandlerResolvedDelegate resolved) override;
    void Stop() override;
    base::TypeKey Type() const override { return _type; }

private:
    void OnObjectReady(const base::ObjectPtr& obj);

    base::TypeKey _type;
    // Held until `Resolve` hands it to the wait, so an unresolved handler keeps its context.
    std::shared_ptr<IContext> _context;
    DependencyHandlerResolvedDelegate _callback;
    std::weak_ptr<ContextCallback<>> _contextCallback;
    bool _onlyBinding;
};

}  // namespace core
