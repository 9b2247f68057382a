#pragma once

#include <functional>
#include <vector>

#include "base/Event.hpp"
#include "base/TypeKey.hpp"
#include "modules/core/DI/IQInitialize.hpp"

namespace core {

// Raised with a type key that has just been bound.
using QTypeBound = std::function<void(const base::TypeKey&)>;

// A place where objects are found by type key.
class IContext : public virtual base::Object {
public:
    IContext() = default;
    IContext(const IContext&) = delete;
    IContext& operator=(const IContext&) = delete;

    // A bound object reported that it is initialized.
    base::Event<IQInitialize&> ObjectInitialized;
    // A type key has just been bound.
    base::Event<const base::TypeKey&> TypeBound;

    virtual std::vector<base::TypeKey> GetBoundTypes() = 0;
    // Null when nothing answers for `type`; never an error.
    virtual base::ObjectPtr GetInstanceOfType(const base::TypeKey& type) = 0;
    [[nodiscard]] virtual bool TryGetInstanceOfType(const base::TypeKey& type, base::ObjectPtr& obj) = 0;
};

// A context that objects can be bound into.
class IOpenContext : public virtual IContext {
public:
    // Binds `obj`, which must be an instance of `type`.
    virtual void Bind(const base::TypeKey& type, const base::ObjectPtr& obj) = 0;
};

// A binding that can be given further keys.
class IContextBinding : public virtual base::Object {
public:
    virtual IContextBinding& As(const base::TypeKey& type) = 0;

    template <class T>
    IContextBinding& As() {
        return As(base::TypeKey::Of<T>());
    }
};

}  // namespace core
