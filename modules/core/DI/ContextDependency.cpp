#include "modules/core/DI/ContextDependency.hpp"

#include "base/Exceptions.hpp"
#include "modules/core/DI/GlobalContext.hpp"

namespace core {

ContextDependency::ContextDependency(std::shared_ptr<IContext> context, const base::TypeKey& type, bool onlyBinding)
    : _type(type), _context(std::move(context)), _onlyBinding(onlyBinding) {
    if (!_type) throw base::ArgumentNullException("type");
    if (!_context) throw base::ArgumentNullException("context");
}

ContextDependency::ContextDependency(const base::TypeKey& type, bool onlyBinding)
    : ContextDependency(detail::ProcessGlobalContext(), type, onlyBinding) {}

void ContextDependency::Resolve(DependencyHandlerResolvedDelegate resolved) {
    if (!_context || _callback) return;  // finished, stopped or already waiting
    _callback = std::move(resolved);
    auto context = std::exchange(_context, nullptr);
    auto callback = std::make_shared<ContextCallback<>>(
        context, _type, [self = shared_from_this()](const base::ObjectPtr& obj) { self->OnObjectReady(obj); },
        _onlyBinding);
    _contextCallback = callback;
    callback->StartResolving();
}

void ContextDependency::OnObjectReady(const base::ObjectPtr& obj) {
    auto callback = std::exchange(_callback, nullptr);
    Stop();
    if (callback) callback(*this, obj);
}

void ContextDependency::Stop() {
    _context = nullptr;
    if (!_callback) return;
    _callback = nullptr;
    if (auto callback = _contextCallback.lock()) callback->Stop();
}

}  // namespace core
