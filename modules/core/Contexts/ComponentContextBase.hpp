#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "base/TypeKey.hpp"
#include "engine/core/Component.hpp"
#include "modules/core/Contexts/AssetContext.hpp"
#include "modules/core/DI/ContextBase.hpp"
#include "modules/core/DI/IContext.hpp"

namespace core {

// A context that lives on a scene object: its container, filled by the subclass in
// `InitContainer()`, and the asset contexts its template lists, started after the container.
class ComponentContextBase : public engine::Component {
public:
    // The context's container, made with the component.
    const std::shared_ptr<ContextBase> InternalContext = std::make_shared<ContextBase>();

    // Fills and starts the container, then starts the listed asset contexts in list order.
    // Nothing when the container is already initialized.
    void Initialize();
    // Unloads the listed asset contexts from the last to the first, forgets them, then unloads the
    // container.
    virtual void Unload();

    // Search this context's container only. Before it is initialized they throw
    // QNotInitializedException with the short name of the context's class.
    virtual base::ObjectPtr GetInstanceOfType(const base::TypeKey& type);
    [[nodiscard]] virtual bool TryGetInstanceOfType(const base::TypeKey& type, base::ObjectPtr& obj);

    bool IsInitialized() const { return InternalContext->IsInitialized(); }
    bool IsUnloaded() const { return InternalContext->IsUnloaded(); }

    // The asset contexts of the template's data (entries may be missing); the template builder sets
    // them before the object wakes.
    const std::vector<std::shared_ptr<AssetContext>>& AssetContexts() const noexcept { return _assetContexts; }
    void SetAssetContexts(std::vector<std::shared_ptr<AssetContext>> assetContexts) {
        _assetContexts = std::move(assetContexts);
    }

protected:
    ComponentContextBase();

    virtual void InitContainer() = 0;

    void Bind(const base::TypeKey& type, const base::ObjectPtr& obj) { InternalContext->Bind(type, obj); }
    template <class T, class U>
    void Bind(const std::shared_ptr<U>& obj) {
        InternalContext->Bind<T>(obj);
    }
    std::shared_ptr<IContextBinding> Bind(const base::TypeKey& type, std::optional<std::vector<base::TypeKey>> args) {
        return InternalContext->Bind(type, std::move(args));
    }
    template <class T>
    std::shared_ptr<IContextBinding> Bind(std::optional<std::vector<base::TypeKey>> args) {
        return InternalContext->Bind<T>(std::move(args));
    }
    template <class T, class F>
    void BindLazy(F getInstance) {
        InternalContext->BindLazy<T>(std::move(getInstance));
    }
    template <class T>
    void BindLazy() {
        InternalContext->BindLazy<T>();
    }
    template <class T, class U>
    void BindWithImplementation(const std::shared_ptr<U>& obj) {
        InternalContext->BindWithImplementation<T>(obj);
    }

private:
    void EnsureInitialized() const;

    std::vector<std::shared_ptr<AssetContext>> _assetContexts;
};

}  // namespace core
