#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "base/Event.hpp"
#include "base/TypeKey.hpp"
#include "modules/core/DI/ContextCallback.hpp"
#include "modules/core/DI/IContext.hpp"
#include "modules/core/DI/IStoppable.hpp"

namespace core {

// Chains the registered contexts: a lookup sees every one of them, the first registered first, and
// their `TypeBound` and `ObjectInitialized` events are raised again here.
//
// Always owned by a std::shared_ptr (its callbacks wait on it). It holds its contexts.
class GlobalContext : public virtual IContext, public std::enable_shared_from_this<GlobalContext> {
public:
    GlobalContext();
    explicit GlobalContext(std::shared_ptr<IContext> context);
    GlobalContext(const GlobalContext&) = delete;
    GlobalContext& operator=(const GlobalContext&) = delete;
    ~GlobalContext() override;

    // Throws ArgumentNullException("context") for null, QMultipleContextException (the context's
    // short type name) when it is already registered. Raises `TypeBound` for each of its bound
    // types, so waiters here see what was bound before registration.
    void RegisterContext(std::shared_ptr<IContext> context);
    // Whether it was registered. Throws ArgumentNullException("context") for null.
    bool UnregisterContext(const std::shared_ptr<IContext>& context);
    bool IsContextRegistered(const std::shared_ptr<IContext>& context) const;
    std::size_t ContextCount() const noexcept { return _contexts.size(); }

    std::vector<base::TypeKey> GetBoundTypes() override;
    base::ObjectPtr GetInstanceOfType(const base::TypeKey& type) override;
    [[nodiscard]] bool TryGetInstanceOfType(const base::TypeKey& type, base::ObjectPtr& obj) override;

    // Calls back once with the object bound as T, once it is bound in a registered context and
    // (unless `onlyBind`) initialized; before returning when that already holds. Stopping the
    // handle before then means it never calls back.
    template <class T>
    std::shared_ptr<IStoppable> AddCallback(std::function<void(std::shared_ptr<T>)> callback, bool onlyBind) {
        auto waiter = std::make_shared<ContextCallback<T>>(shared_from_this(), std::move(callback), onlyBind);
        waiter->StartResolving();
        return waiter;
    }

    // Calls `delegate`, whose parameters are std::shared_ptr<X>..., once every X is available; a
    // callable without parameters at once.
    template <class F>
    std::shared_ptr<IStoppable> AddCallback(F&& delegate, bool onlyBind) {
        return AddCustomCallback(base::DescribeCallable(std::forward<F>(delegate)), onlyBind);
    }
    std::shared_ptr<IStoppable> AddCustomCallback(base::CallableInfo delegate, bool onlyBind);

private:
    // The forwarding handlers point at this object: they go with their registration.
    struct Registration {
        std::shared_ptr<IContext> context;
        base::ScopedConnection typeBound;
        base::ScopedConnection objectInitialized;
    };

    std::vector<std::shared_ptr<IContext>> Snapshot() const;

    std::vector<Registration> _contexts;
};

namespace detail {
// The one process-wide global context. The app reaches it through ProjectContext::GetGlobalContext().
const std::shared_ptr<GlobalContext>& ProcessGlobalContext();
// Replaces it with an empty one, dropping every registration and every wait on the old one.
// For tests only, which must each start from a clean process.
void ResetProcessGlobalContext();
}  // namespace detail

}  // namespace core
