#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "base/TypeKey.hpp"
#include "modules/core/DI/IContext.hpp"
#include "modules/core/DI/IDependencyHandler.hpp"
#include "modules/core/DI/IStoppable.hpp"

namespace core {

// Called with each dependency as it becomes ready.
using DependencyResolved = std::function<void(const base::ObjectPtr& dependency)>;

// Waits for a set of dependency handlers: `oneComplete` runs as each completes, `allComplete` once
// the last one has.
//
// Always owned by a std::shared_ptr. Once started, the pending handlers' waits keep it alive; it
// holds the started handlers only weakly, so nothing it waits for is kept alive by it.
class DependencyResolver : public virtual IStoppable, public std::enable_shared_from_this<DependencyResolver> {
public:
    DependencyResolver(std::function<void()> allComplete, DependencyResolved oneComplete);
    explicit DependencyResolver(std::function<void()> allComplete);
    explicit DependencyResolver(DependencyResolved oneComplete);

    // Throws QDependencyException("dependency is null") for a null handler.
    DependencyResolver& AddDependency(std::shared_ptr<IDependencyHandler> handler);
    void Start();
    // Stops every pending handler; nothing completes afterwards.
    void Stop() override;

    // The types of the handlers that have not completed yet, in the order they were added.
    std::vector<base::TypeKey> PendingTypes() const;

    // Resolvers over the `Dependencies` list of `type`'s class, waiting in the global context
    // (or in `context`), each type bound and, where it is an IQInitialize, initialized.
    static std::shared_ptr<DependencyResolver> OfType(const base::TypeKey& type, DependencyResolved oneComplete);
    static std::shared_ptr<DependencyResolver> OfType(const base::TypeKey& type, std::function<void()> allComplete);
    static std::shared_ptr<DependencyResolver> OfType(const base::TypeKey& type, std::function<void()> allComplete,
                                                      DependencyResolved oneComplete);
    static std::shared_ptr<DependencyResolver> OfType(const base::TypeKey& type,
                                                      const std::shared_ptr<IContext>& context,
                                                      std::function<void()> allComplete,
                                                      DependencyResolved oneComplete);
    // One ContextDependency per listed type, in order; an empty key fails with
    // ArgumentNullException("type").
    static std::shared_ptr<DependencyResolver> OfDependencyAttributes(const std::shared_ptr<IContext>& context,
                                                                      std::function<void()> allComplete,
                                                                      DependencyResolved oneComplete,
                                                                      const std::vector<base::TypeKey>& attributes);

private:
    struct Entry {
        // Owns the handler until it is resolved; its own wait owns it from then on.
        std::shared_ptr<IDependencyHandler> held;
        std::weak_ptr<IDependencyHandler> handler;
        IDependencyHandler* identity;
        base::TypeKey type;
    };

    void OnHandlerComplete(IDependencyHandler& handler, const base::ObjectPtr& dependency);

    std::function<void()> _allComplete;
    DependencyResolved _oneComplete;
    std::vector<Entry> _list;
};

}  // namespace core
