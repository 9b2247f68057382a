/*
 * Provides the two bindings a container hands out: one for an object still to be constructed and
 * one for an object that exists. The first collects keys until its resolver delivers the object,
 * then binds them all; later keys go straight to the context. The second binds from its
 * constructor on. Both test that the object is an instance of a key before binding it.
 */
#include "modules/core/DI/ConstructorContextBinding.hpp"

#include "base/Exceptions.hpp"

namespace core {

namespace {
void TestInstance(const base::ObjectPtr& obj, const base::TypeKey& type) {
    if (!type.IsInstance(obj))
        throw base::ArgumentException(base::TypeKey::OfObject(*obj).FullName() + " is not instanceOfType " +
                                      type.FullName());
}
}  // namespace

ConstructorContextBinding::ConstructorContextBinding(const std::shared_ptr<IOpenContext>& context,
                                                     const base::TypeKey& type)
    : _context(context) {
    _targetTypes.reserve(2);
    _targetTypes.push_back(type);
}

std::shared_ptr<ConstructorContextBinding> ConstructorContextBinding::Create(
    const std::shared_ptr<IOpenContext>& context, const base::TypeKey& type,
    std::optional<std::vector<base::TypeKey>> args) {
    if (!context) throw base::ArgumentNullException("context");
    auto binding = std::make_shared<ConstructorContextBinding>(context, type);
    // The callback holds the binding strongly while the binding holds the resolver weakly, which
    // avoids an ownership cycle.
    auto resolver = std::make_shared<ConstructorResolver>(
        type, std::move(args), [binding](const base::ObjectPtr& obj) { binding->OnResolved(obj); });
    // Set before Start, which may construct and bind at once, so that a Stop made during it finds
    // the resolver.
    binding->_resolver = resolver;
    resolver->Start();
    return binding;
}

void ConstructorContextBinding::OnResolved(const base::ObjectPtr& obj) {
    _target = obj;
    if (!obj) return;
    // The constructed class is the first key, so it is bound last.
    auto types = _targetTypes;
    for (auto it = types.rbegin(); it != types.rend(); ++it) BindTo(*it);
    _targetTypes.clear();
}

void ConstructorContextBinding::BindTo(const base::TypeKey& type) {
    TestInstance(_target, type);
    // If the container is already gone, the object is simply not bound.
    if (auto context = _context.lock()) context->Bind(type, _target);
}

IContextBinding& ConstructorContextBinding::As(const base::TypeKey& type) {
    if (_target) BindTo(type);
    else _targetTypes.push_back(type);
    return *this;
}

void ConstructorContextBinding::Stop() {
    if (auto resolver = _resolver.lock()) resolver->Stop();
    _targetTypes.clear();
}

ContextBinding::ContextBinding(std::shared_ptr<IOpenContext> context, base::ObjectPtr obj)
    : _context(std::move(context)), _target(std::move(obj)) {
    if (!_context) throw base::ArgumentNullException("context");
    if (!_target) throw base::ArgumentNullException("obj");
    _context->Bind(base::TypeKey::OfObject(*_target), _target);
}

IContextBinding& ContextBinding::As(const base::TypeKey& type) {
    TestInstance(_target, type);
    _context->Bind(type, _target);
    return *this;
}

}  // namespace core
