#include "modules/core/DI/DependencyResolver.hpp"

#include <algorithm>

#include "modules/core/DI/ContextDependency.hpp"
#include "modules/core/DI/GlobalContext.hpp"
#include "modules/core/DI/QExceptions.hpp"

namespace core {

DependencyResolver::DependencyResolver(std::function<void()> allComplete, DependencyResolved oneComplete)
    : _allComplete(std::move(allComplete)), _oneComplete(std::move(oneComplete)) {}
DependencyResolver::DependencyResolver(std::function<void()> allComplete)
    : DependencyResolver(std::move(allComplete), nullptr) {}
DependencyResolver::DependencyResolver(DependencyResolved oneComplete)
    : DependencyResolver(nullptr, std::move(oneComplete)) {}

DependencyResolver& DependencyResolver::AddDependency(std::shared_ptr<IDependencyHandler> handler) {
    if (!handler) throw QDependencyException("dependency is null");
    IDependencyHandler* identity = handler.get();
    base::TypeKey type = handler->Type();
    _list.push_back({handler, handler, identity, type});
    return *this;
}

void DependencyResolver::Start() {
    if (_list.empty()) {
        if (auto allComplete = _allComplete) allComplete();
        return;
    }
    auto self = shared_from_this();
    // Handlers may complete, and leave the list, while it is walked.
    std::vector<std::shared_ptr<IDependencyHandler>> snapshot;
    for (auto& entry : _list) snapshot.push_back(std::exchange(entry.held, nullptr));
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        if (!*it) continue;  // started before
        (*it)->Resolve([self](IDependencyHandler& handler, const base::ObjectPtr& dependency) {
            self->OnHandlerComplete(handler, dependency);
        });
    }
}

void DependencyResolver::OnHandlerComplete(IDependencyHandler& handler, const base::ObjectPtr& dependency) {
    auto it = std::find_if(_list.begin(), _list.end(), [&](const Entry& entry) { return entry.identity == &handler; });
    if (it == _list.end()) return;
    _list.erase(it);
    if (auto oneComplete = _oneComplete) oneComplete(dependency);
    if (_list.empty())
        if (auto allComplete = _allComplete) allComplete();
}

void DependencyResolver::Stop() {
    auto keep = weak_from_this().lock();
    // A stopped handler never completes, so it is safe to walk a copy.
    auto entries = _list;
    for (auto& entry : entries) {
        auto handler = entry.held ? entry.held : entry.handler.lock();
        if (handler) handler->Stop();
    }
    _allComplete = nullptr;
    _oneComplete = nullptr;
}

std::vector<base::TypeKey> DependencyResolver::PendingTypes() const {
    std::vector<base::TypeKey> types;
    for (const auto& entry : _list) types.push_back(entry.type);
    return types;
}

std::shared_ptr<DependencyResolver> DependencyResolver::OfType(const base::TypeKey& type,
                                                               DependencyResolved oneComplete) {
    return OfType(type, detail::ProcessGlobalContext(), nullptr, std::move(oneComplete));
}

std::shared_ptr<DependencyResolver> DependencyResolver::OfType(const base::TypeKey& type,
                                                               std::function<void()> allComplete) {
    return OfType(type, detail::ProcessGlobalContext(), std::move(allComplete), nullptr);
}

std::shared_ptr<DependencyResolver> DependencyResolver::OfType(const base::TypeKey& type,
                                                               std::function<void()> allComplete,
                                                               DependencyResolved oneComplete) {
    return OfType(type, detail::ProcessGlobalContext(), std::move(allComplete), std::move(oneComplete));
}

std::shared_ptr<DependencyResolver> DependencyResolver::OfType(const base::TypeKey& type,
                                                               const std::shared_ptr<IContext>& context,
                                                               std::function<void()> allComplete,
                                                               DependencyResolved oneComplete) {
    return OfDependencyAttributes(context, std::move(allComplete), std::move(oneComplete), type.Dependencies());
}

std::shared_ptr<DependencyResolver> DependencyResolver::OfDependencyAttributes(
    const std::shared_ptr<IContext>& context, std::function<void()> allComplete, DependencyResolved oneComplete,
    const std::vector<base::TypeKey>& attributes) {
    auto resolver = std::make_shared<DependencyResolver>(std::move(allComplete), std::move(oneComplete));
    for (const auto& type : attributes)
        resolver->AddDependency(std::make_shared<ContextDependency>(context, type, false));
    return resolver;
}

}  // namespace core
