#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>

#include "base/TypeKey.hpp"
#include "modules/core/DI/ContextBase.hpp"
#include "modules/core/DI/ContextCallback.hpp"

namespace wrappers {

// The wrappers' own container, where each wrapper binds itself when it is made, so wrappers can
// find and wait for each other before (and apart from) the app's contexts. It is never
// initialized: binding an initializable wrapper here does not start it; the app's project
// context does. Used on the main thread during start-up.
class WrapperContext {
public:
    WrapperContext() = delete;

    static constexpr std::string_view LogTag = "[wrapper]";

    // Binds under T and, when the object's own class differs, under that class too. A second
    // binding of a type is the container's QMultipleInstanceException; null is an
    // argument-null error.
    template <class T, class U>
    static void Bind(const std::shared_ptr<U>& obj) {
        Context()->BindWithImplementation<T>(obj);
    }
    static void Bind(const base::TypeKey& type, const base::ObjectPtr& obj) { Context()->Bind(type, obj); }

    // The object bound under T, or null.
    template <class T>
    static std::shared_ptr<T> GetInstance() {
        return std::dynamic_pointer_cast<T>(Context()->GetInstanceOfType(base::TypeKey::Of<T>()));
    }
    template <class T>
    [[nodiscard]] static bool TryGetInstance(std::shared_ptr<T>& instance) {
        instance = GetInstance<T>();
        return instance != nullptr;
    }

    // Calls `callback` once with the object as soon as T is bound and, when it is initializable,
    // initialized; at once when both hold already. `Stop` on the handle cancels the wait.
    template <class T>
    static std::shared_ptr<core::IContextCallback> AddCallback(std::function<void(std::shared_ptr<T>)> callback) {
        auto waiter = std::make_shared<core::ContextCallback<T>>(Context(), std::move(callback), false);
        waiter->StartResolving();
        return waiter;
    }

    // The container itself.
    static std::shared_ptr<core::ContextBase> Context();
    // For tests: a fresh, empty container in place of the current one.
    static void Reset();
};

}  // namespace wrappers
