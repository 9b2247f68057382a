#pragma once

#include <memory>

#include "base/Event.hpp"
#include "base/TypeKey.hpp"
#include "modules/core/DI/IDependencyHandler.hpp"
#include "modules/core/DI/IQInitialize.hpp"

namespace core {

// A one-shot wait for one known object to report that it is initialized.
//
// Always owned by a std::shared_ptr; while it waits, the object's `Initialized` event keeps it
// alive, and it keeps the object only weakly from then on.
class QInitializeDependency : public virtual IDependencyHandler,
                              public std::enable_shared_from_this<QInitializeDependency> {
public:
    // Keyed by the object's own type. Throws ArgumentNullException("dependency") for null.
    explicit QInitializeDependency(std::shared_ptr<IQInitialize> dependency);
    // Throws ArgumentNullException("dependency") or ("type"), and ArgumentException "{0} is not an
    // instance of type: {1}" when the object is not an instance of `type`.
    QInitializeDependency(std::shared_ptr<IQInitialize> dependency, const base::TypeKey& type);

    void Resolve(DependencyHandlerResolvedDelegate resolved) override;
    void Stop() override;
    base::TypeKey Type() const override { return _type; }

private:
    void OnInitialized(IQInitialize& sender);

    // Held until `Resolve` subscribes; weak while subscribed, so the object and this wait do not
    // keep each other alive.
    std::shared_ptr<IQInitialize> _held;
    std::weak_ptr<IQInitialize> _dependency;
    DependencyHandlerResolvedDelegate _callback;
    base::ScopedConnection _token;
    base::TypeKey _type;
};

}  // namespace core
