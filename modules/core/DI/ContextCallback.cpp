#include "modules/core/DI/ContextCallback.hpp"

namespace core {

ContextCallbackBase::ContextCallbackBase(const std::shared_ptr<IContext>& context, const base::TypeKey& type,
                                         bool onlyBind)
    : _type(type), _onlyBind(onlyBind), _context(context) {
    if (!context) throw base::ArgumentNullException("context");
    if (!type) throw base::ArgumentNullException("type");
}

ContextCallbackBase::~ContextCallbackBase() = default;

void ContextCallbackBase::StartResolving() {
    if (_isFinished || _contextSubscribed || _objSubscribed) return;
    auto context = _context.lock();
    if (!context) return;
    base::ObjectPtr obj;
    if (context->TryGetInstanceOfType(_type, obj)) {
        OnFound(obj);
        return;
    }
    // The subscription owns this wait until the type turns up or the wait is stopped.
    _contextToken =
        context->TypeBound.Add([self = shared_from_this()](const base::TypeKey& key) { self->OnTypeBound(key); });
    _contextSubscribed = true;
}

void ContextCallbackBase::OnTypeBound(const base::TypeKey& key) {
    // A raise calls the handlers of its start, so a wait stopped earlier in the same raise still
    // gets here.
    if (!_contextSubscribed || !(key == _type)) return;
    _contextSubscribed = false;
    auto context = _context.lock();
    if (context) context->TypeBound.Remove(std::exchange(_contextToken, {}));
    // Keeps this wait alive while the lookup and the hand-over run; the subscription that owned
    // it is gone.
    auto keep = shared_from_this();
    OnFound(context ? context->GetInstanceOfType(_type) : nullptr);
}

void ContextCallbackBase::OnFound(const base::ObjectPtr& obj) {
    if (!_onlyBind) {
        if (auto initialize = std::dynamic_pointer_cast<IQInitialize>(obj);
            initialize && !initialize->IsInitialized()) {
            _obj = initialize;
            _objToken = initialize->Initialized.Add(
                [self = shared_from_this()](IQInitialize& sender) { self->OnObjectInitialized(sender); });
            _objSubscribed = true;
            return;
        }
    }
    _isFinished = true;
    _obj.reset();
    OnObjectReady(obj);
}

void ContextCallbackBase::OnObjectInitialized(IQInitialize& sender) {
    if (!_objSubscribed) return;
    _objSubscribed = false;
    sender.Initialized.Remove(std::exchange(_objToken, {}));
    auto keep = shared_from_this();
    base::ObjectPtr obj = _obj.lock();
    _isFinished = true;
    _obj.reset();
    OnObjectReady(obj);
}

void ContextCallbackBase::Unsubscribe() {
    if (_contextSubscribed) {
        _contextSubscribed = false;
        if (auto context = _context.lock()) context->TypeBound.Remove(std::exchange(_contextToken, {}));
    }
    if (_objSubscribed) {
        _objSubscribed = false;
        if (auto obj = _obj.lock()) obj->Initialized.Remove(std::exchange(_objToken, {}));
    }
}

void ContextCallbackBase::Stop() {
    if (_isFinished) return;
    // Unsubscribing may drop the last owner of this wait.
    auto keep = weak_from_this().lock();
    Unsubscribe();
    _obj.reset();
    OnStopResolving();
}

}  // namespace core
