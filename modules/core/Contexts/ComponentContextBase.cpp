/*
 * Runs a scene object's container together with its asset contexts, starting the container first
 * and unloading it last, and refuses lookups until the container is initialized.
 */
#include "modules/core/Contexts/ComponentContextBase.hpp"

#include "modules/core/DI/QExceptions.hpp"

namespace core {

ComponentContextBase::ComponentContextBase() = default;

void ComponentContextBase::Initialize() {
    if (InternalContext->IsInitialized()) return;
    InitContainer();
    InternalContext->Initialize();
    // Copied: a starting asset may run code that changes the list.
    auto assets = _assetContexts;
    // Missing entries are skipped. An asset listed twice throws on its second start, which leaves
    // the assets after it unstarted.
    for (const auto& asset : assets)
        if (asset) asset->Initialize();
}

void ComponentContextBase::Unload() {
    // Works on a copy, so an asset's Unload may change the list without breaking the reverse
    // iteration.
    auto assets = _assetContexts;
    for (auto it = assets.rbegin(); it != assets.rend(); ++it)
        if (*it) (*it)->Unload();
    _assetContexts.clear();
    InternalContext->Unload();
}

void ComponentContextBase::EnsureInitialized() const {
    if (!InternalContext->IsInitialized()) throw QNotInitializedException(base::TypeKey::OfObject(*this).ShortName());
}

base::ObjectPtr ComponentContextBase::GetInstanceOfType(const base::TypeKey& type) {
    EnsureInitialized();
    return InternalContext->GetInstanceOfType(type);
}

bool ComponentContextBase::TryGetInstanceOfType(const base::TypeKey& type, base::ObjectPtr& obj) {
    EnsureInitialized();
    return InternalContext->TryGetInstanceOfType(type, obj);
}

}  // namespace core
