#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "base/TypeKey.hpp"
#include "modules/core/DI/ContextBase.hpp"
#include "modules/core/DI/IContext.hpp"
#include "modules/core/DI/InitState.hpp"

namespace core {

class DependencyResolver;

// A context that is a data asset rather than a scene object: a module's set-up, listed by a
// project or scene context and started after that context's own container. It waits for the types
// of its class's `Dependencies`, then registers its container with the global context, fills it in
// `InitContainer()` and starts it. It can be started once per process.
//
// Always owned by a std::shared_ptr. Make concrete asset contexts with `Create<T>()`, which makes
// their class (and so its `Dependencies`) known to the type keys before they are read.
class AssetContext : public virtual base::Object, public std::enable_shared_from_this<AssetContext> {
public:
    AssetContext(const AssetContext&) = delete;
    AssetContext& operator=(const AssetContext&) = delete;
    ~AssetContext() override;

    template <class T, class... Args>
    static std::shared_ptr<T> Create(Args&&... args) {
        static_assert(std::is_base_of_v<AssetContext, T>, "only asset contexts");
        (void)base::TypeKey::Of<T>();
        return std::make_shared<T>(std::forward<Args>(args)...);
    }

    // Throws QMultipleInitializationException (the full name of the asset's class) when it was
    // started before.
    void Initialize();
    // Only from Initialized: unloads the container, which stays registered but answers nothing.
    // A start still waiting for its dependencies is not affected and finishes when they arrive.
    virtual void Unload();
    bool IsInitialized() const noexcept { return _initState == InitState::Initialized; }

protected:
    AssetContext();

    virtual void InitContainer() = 0;

    void Bind(const base::TypeKey& type, const base::ObjectPtr& obj) { _context->Bind(type, obj); }
    template <class T, class U>
    void Bind(const std::shared_ptr<U>& obj) {
        _context->Bind<T>(obj);
    }
    std::shared_ptr<IContextBinding> Bind(const base::TypeKey& type, std::optional<std::vector<base::TypeKey>> args) {
        return _context->Bind(type, std::move(args));
    }
    template <class T>
    std::shared_ptr<IContextBinding> Bind(std::optional<std::vector<base::TypeKey>> args) {
        return _context->Bind<T>(std::move(args));
    }
    template <class T, class F>
    void BindLazy(F getInstance) {
        _context->BindLazy<T>(std::move(getInstance));
    }
    template <class T>
    void BindLazy() {
        _context->BindLazy<T>();
    }
    template <class T, class U>
    void BindWithImplementation(const std::shared_ptr<U>& obj) {
        _context->BindWithImplementation<T>(obj);
    }

private:
    void FinishInitialize();

    const std::shared_ptr<ContextBase> _context;
    InitState _initState = InitState::None;
    // Weak: a pending resolver is kept alive by what it waits for, and keeps this asset.
    std::weak_ptr<DependencyResolver> _dependencyResolver;
};

}  // namespace core
