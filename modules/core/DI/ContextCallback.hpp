#pragma once

#include <functional>
#include <memory>

#include "base/Event.hpp"
#include "base/Exceptions.hpp"
#include "base/TypeKey.hpp"
#include "modules/core/DI/IContext.hpp"
#include "modules/core/DI/IQInitialize.hpp"
#include "modules/core/DI/IStoppable.hpp"

namespace core {

// Waits until one type is bound in a context and, unless `onlyBind`, until the object found has
// reported that it is initialized; then hands the object to `OnObjectReady` once.
//
// Always owned by a std::shared_ptr. While it waits, the event it is subscribed to keeps it alive,
// so a caller may drop the handle; it holds its context and the awaited object only weakly, so a
// wait never keeps either alive.
class ContextCallbackBase : public virtual IContextCallback, public std::enable_shared_from_this<ContextCallbackBase> {
public:
    ~ContextCallbackBase() override;

    void StartResolving();
    // Cancels the wait; nothing once the object has been handed over.
    void Stop() override;

protected:
    // Throws ArgumentNullException("context") or ("type") when either is missing.
    ContextCallbackBase(const std::shared_ptr<IContext>& context, const base::TypeKey& type, bool onlyBind);

    virtual void OnStopResolving() = 0;
    virtual void OnObjectReady(const base::ObjectPtr& obj) = 0;

private:
    void OnTypeBound(const base::TypeKey& key);
    void OnFound(const base::ObjectPtr& obj);
    void OnObjectInitialized(IQInitialize& obj);
    void Unsubscribe();

    base::TypeKey _type;
    bool _onlyBind;
    std::weak_ptr<IContext> _context;
    std::weak_ptr<IQInitialize> _obj;
    base::ScopedConnection _contextToken;
    base::ScopedConnection _objToken;
    bool _isFinished = false;
};

template <class T = void>
class ContextCallback;

// The untyped wait: the callback takes the object as it was found (null when the binding that
// released the wait produced nothing).
template <>
class ContextCallback<void> : public ContextCallbackBase {
public:
    using Callback = std::function<void(const base::ObjectPtr&)>;

    ContextCallback(const std::shared_ptr<IContext>& context, const base::TypeKey& type, Callback callback,
                    bool onlyBind)
        : ContextCallbackBase(context, type, onlyBind), _callback(std::move(callback)) {}

protected:
    void OnStopResolving() override { _callback = nullptr; }
    void OnObjectReady(const base::ObjectPtr& obj) override {
        if (auto callback = std::exchange(_callback, nullptr)) callback(obj);
    }

private:
    Callback _callback;
};

// The wait for T: the callback takes the object as a T. An object bound under T that is not a T
// (possible through the untested bind) fails with InvalidCastException.
template <class T>
class ContextCallback : public ContextCallbackBase {
public:
    using Callback = std::function<void(std::shared_ptr<T>)>;

    ContextCallback(const std::shared_ptr<IContext>& context, Callback callback, bool onlyBind)
        : ContextCallbackBase(context, base::TypeKey::Of<T>(), onlyBind), _callback(std::move(callback)) {}

protected:
    void OnStopResolving() override { _callback = nullptr; }
    void OnObjectReady(const base::ObjectPtr& obj) override {
        auto callback = std::exchange(_callback, nullptr);
        if (!callback) return;
        std::shared_ptr<T> typed;
        if (obj) {
            typed = std::dynamic_pointer_cast<T>(obj);
            if (!typed) throw base::InvalidCastException();
        }
        callback(std::move(typed));
    }

private:
    Callback _callback;
};

}  // namespace core
