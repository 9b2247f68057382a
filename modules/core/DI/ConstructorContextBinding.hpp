#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "base/TypeKey.hpp"
#include "modules/core/DI/ConstructorResolver.hpp"
#include "modules/core/DI/IContext.hpp"
#include "modules/core/DI/IStoppable.hpp"

namespace core {

// Binds an object that is constructed once its constructor arguments are bound: under its own
// class and every key given through `As`, the class last.
class ConstructorContextBinding : public virtual IContextBinding,
                                  public virtual IStoppable,
                                  public std::enable_shared_from_this<ConstructorContextBinding> {
public:
    // Creates the binding and its resolver, which may construct and bind before this returns.
    // Errors of the resolver (ArgumentException) propagate.
    static std::shared_ptr<ConstructorContextBinding> Create(const std::shared_ptr<IOpenContext>& context,
                                                             const base::TypeKey& type,
                                                             std::optional<std::vector<base::TypeKey>> args);

    // Before construction the key is bound with the others; afterwards at once (ArgumentException
    // "{0} is not instanceOfType {1}" when the object is not an instance of it).
    IContextBinding& As(const base::TypeKey& type) override;
    using IContextBinding::As;
    // Cancels a pending construction.
    void Stop() override;

    // Public for std::make_shared only; bindings are made through Create.
    ConstructorContextBinding(const std::shared_ptr<IOpenContext>& context, const base::TypeKey& type);

private:
    void OnResolved(const base::ObjectPtr& obj);
    void BindTo(const base::TypeKey& type);

    // Weak: the container keeps its bindings, not the reverse.
    std::weak_ptr<IOpenContext> _context;
    std::vector<base::TypeKey> _targetTypes;
    base::ObjectPtr _target;
    // Weak: a pending resolver is kept alive by what it waits for, and keeps this binding.
    std::weak_ptr<ConstructorResolver> _resolver;
};

// Binds an existing object under its own type key at once and under every key given through `As`.
class ContextBinding : public virtual IContextBinding, public virtual IStoppable {
public:
    // Throws ArgumentNullException("obj") for a null object.
    ContextBinding(std::shared_ptr<IOpenContext> context, base::ObjectPtr obj);

    // ArgumentException "{0} is not instanceOfType {1}" when the object is not an instance of it.
    IContextBinding& As(const base::TypeKey& type) override;
    using IContextBinding::As;
    void Stop() override {}

private:
    std::shared_ptr<IOpenContext> _context;
    base::ObjectPtr _target;
};

}  // namespace core
