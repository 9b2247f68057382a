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
    if (_isFinished || _contextToken.Connected() || _objToken.Connected()) return;
    auto context = _context.lock();
    if (!context) return;
    base::ObjectPtr obj;
    if (context->TryGetInstanceOfType(_type, obj)) {
        OnFound(obj);
        return;
    }
    // The subscription owns this wait until the type turns up or the wait is stopped.
    _contextToken =
        context->TypeBound.Connect([self = shared_from_this()](const base::TypeKey& key) { self->OnTypeBound(key); });
}

void ContextCallbackBase::OnTypeBound(const base::TypeKey& key) {
    // A raise calls the handlers of its start, so a wait stopped earlier in the same raise still
    // gets here.
    if (!_contextToken.Connected() || !(key == _type)) return;
    _contextToken.Disconnect();
    auto context = _context.lock();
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
            _objToken = initialize->Initialized.Connect(
                [self = shared_from_this()](IQInitialize& sender) { self->OnObjectInitialized(sender); });
            return;
        }
    }
    _isFinished = true;
    _obj.reset();
    OnObjectReady(obj);
}

void ContextCallbackBase::OnObjectInitialized(IQInitialize&) {
    if (!_objToken.Connected()) return;
    _objToken.Disconnect();
    auto keep = shared_from_this();
    base::ObjectPtr obj = _obj.lock();
    _isFinished = true;
    _obj.reset();
    OnObjectReady(obj);
}

void ContextCallbackBase::Unsubscribe() {
    _contextToken.Disconnect();
    _objToken.Disconnect();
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
