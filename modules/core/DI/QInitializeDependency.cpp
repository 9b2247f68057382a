#include "modules/core/DI/QInitializeDependency.hpp"

#include "base/Exceptions.hpp"

namespace core {

QInitializeDependency::QInitializeDependency(std::shared_ptr<IQInitialize> dependency) : _held(std::move(dependency)) {
    if (!_held) throw base::ArgumentNullException("dependency");
    _dependency = _held;
    _type = base::TypeKey::OfObject(*_held);
}

QInitializeDependency::QInitializeDependency(std::shared_ptr<IQInitialize> dependency, const base::TypeKey& type)
    : _held(std::move(dependency)), _type(type) {
    if (!_held) throw base::ArgumentNullException("dependency");
    if (!_type) throw base::ArgumentNullException("type");
    if (!_type.IsInstance(_held.get()))
        throw base::ArgumentException(base::TypeKey::OfObject(*_held).FullName() +
                                      " is not an instance of type: " + _type.FullName());
    _dependency = _held;
}

void QInitializeDependency::Resolve(DependencyHandlerResolvedDelegate resolved) {
    auto dependency = _dependency.lock();
    if (!dependency || _callback) return;  // stopped, finished or already waiting
    if (dependency->IsInitialized()) {
        if (resolved) resolved(*this, dependency);
        return;
    }
    _callback = std::move(resolved);
    _token = dependency->Initialized.Connect(
        [self = shared_from_this()](IQInitialize& sender) { self->OnInitialized(sender); });
    _held = nullptr;
}

void QInitializeDependency::OnInitialized(IQInitialize&) {
    if (!_callback) return;
    auto callback = std::exchange(_callback, nullptr);
    base::ObjectPtr obj = _dependency.lock();
    _token.Disconnect();
    _dependency.reset();
    callback(*this, obj);
}

void QInitializeDependency::Stop() {
    if (!_callback) return;
    auto keep = weak_from_this().lock();
    _callback = nullptr;
    _token.Disconnect();
    _dependency.reset();
    _held = nullptr;
}

}  // namespace core
