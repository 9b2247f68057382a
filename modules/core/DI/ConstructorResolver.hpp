#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "base/TypeKey.hpp"
#include "modules/core/DI/IDependencyHandler.hpp"
#include "modules/core/DI/IStoppable.hpp"

namespace core {

// Called once with the object a constructor binding has made.
using ResultDelegate = std::function<void(const base::ObjectPtr& result)>;

// Makes an object of a class once every constructor argument is bound somewhere in the global
// context. Arguments only wait for a binding, not for initialization.
//
// Always owned by a std::shared_ptr; while it waits, its pending arguments keep it alive.
class ConstructorResolver : public virtual IStoppable, public std::enable_shared_from_this<ConstructorResolver> {
public:
    // Decides the argument types: `args` absent, the parameterless constructor; empty, the
    // parameters of the class's one public constructor (ArgumentException "{0} has no public
    // constructors" or "{0} has multiple public constructors" otherwise); else `args` in order.
    ConstructorResolver(const base::TypeKey& targetType, std::optional<std::vector<base::TypeKey>> args,
                        ResultDelegate onResolved);

    // Looks the arguments up and constructs at once when all are there, else waits for the rest.
    void Start();
    void Stop() override;

private:
    void OnDependency(IDependencyHandler& handler, const base::ObjectPtr& dependency);
    void TryConstruct();
    base::ObjectPtr Construct() const;
    [[noreturn]] void ThrowNoMatchingConstructor() const;

    std::vector<std::weak_ptr<IDependencyHandler>> _dependencyHandlers;
    std::vector<IDependencyHandler*> _handlerSlots;
    std::vector<base::ObjectPtr> _argsValues;
    std::size_t _count = 0;
    base::TypeKey _targetType;
    ResultDelegate _onResolved;
    std::vector<base::TypeKey> _argTypes;
    std::vector<base::ConstructorInfo> _constructors;
    // Set when the class's single constructor was chosen up front.
    std::optional<std::size_t> _chosen;
    bool _started = false;
};

}  // namespace core
