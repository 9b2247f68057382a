#include "modules/core/DI/GlobalContext.hpp"

#include <algorithm>

#include "base/Exceptions.hpp"
#include "modules/core/DI/DelegateContextCallback.hpp"
#include "modules/core/DI/QExceptions.hpp"

namespace core {

GlobalContext::GlobalContext() = default;

GlobalContext::GlobalContext(std::shared_ptr<IContext> context) { RegisterContext(std::move(context)); }

GlobalContext::~GlobalContext() = default;

void GlobalContext::RegisterContext(std::shared_ptr<IContext> context) {
    if (!context) throw base::ArgumentNullException("context");
    if (IsContextRegistered(context)) throw QMultipleContextException(base::TypeKey::OfObject(*context).ShortName());
    Registration registration{context, {}, {}};
    registration.typeBound = context->TypeBound.Connect([this](const base::TypeKey& key) { TypeBound.Raise(key); });
    registration.objectInitialized =
        context->ObjectInitialized.Connect([this](IQInitialize& obj) { ObjectInitialized.Raise(obj); });
    _contexts.push_back(std::move(registration));
    for (const auto& key : context->GetBoundTypes()) TypeBound.Raise(key);
}

bool GlobalContext::UnregisterContext(const std::shared_ptr<IContext>& context) {
    if (!context) throw base::ArgumentNullException("context");
    auto it = std::find_if(_contexts.begin(), _contexts.end(),
                           [&](const Registration& registration) { return registration.context == context; });
    if (it == _contexts.end()) return false;
    it->typeBound.Disconnect();
    it->objectInitialized.Disconnect();
    _contexts.erase(it);
    return true;
}

bool GlobalContext::IsContextRegistered(const std::shared_ptr<IContext>& context) const {
    return context && std::any_of(_contexts.begin(), _contexts.end(),
                                  [&](const Registration& registration) { return registration.context == context; });
}

std::vector<std::shared_ptr<IContext>> GlobalContext::Snapshot() const {
    // A lookup can run arbitrary code (lazy factories, waiters) that registers or unregisters.
    std::vector<std::shared_ptr<IContext>> contexts;
    contexts.reserve(_contexts.size());
    for (const auto& registration : _contexts) contexts.push_back(registration.context);
    return contexts;
}

std::vector<base::TypeKey> GlobalContext::GetBoundTypes() {
    std::vector<base::TypeKey> types;
    for (const auto& context : Snapshot()) {
        auto bound = context->GetBoundTypes();
        types.insert(types.end(), bound.begin(), bound.end());
    }
    return types;
}

base::ObjectPtr GlobalContext::GetInstanceOfType(const base::TypeKey& type) {
    for (const auto& context : Snapshot())
        if (auto obj = context->GetInstanceOfType(type)) return obj;
    return nullptr;
}

bool GlobalContext::TryGetInstanceOfType(const base::TypeKey& type, base::ObjectPtr& obj) {
    obj = nullptr;
    for (const auto& context : Snapshot())
        if (context->TryGetInstanceOfType(type, obj)) return true;
    obj = nullptr;
    return false;
}

std::shared_ptr<IStoppable> GlobalContext::AddCustomCallback(base::CallableInfo delegate, bool onlyBind) {
    auto waiter = std::make_shared<DelegateContextCallback>(shared_from_this(), std::move(delegate), onlyBind);
    waiter->StartResolving();
    return waiter;
}

namespace detail {

namespace {
std::shared_ptr<GlobalContext>& Slot() {
    static std::shared_ptr<GlobalContext> global = std::make_shared<GlobalContext>();
    return global;
}
}  // namespace

const std::shared_ptr<GlobalContext>& ProcessGlobalContext() { return Slot(); }

void ResetProcessGlobalContext() { Slot() = std::make_shared<GlobalContext>(); }

}  // namespace detail

}  // namespace core
