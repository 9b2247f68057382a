#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "base/Exceptions.hpp"
#include "base/TypeKey.hpp"
#include "modules/core/Contexts/ComponentContextBase.hpp"
#include "modules/core/DI/GlobalContext.hpp"
#include "modules/core/DI/IContext.hpp"
#include "modules/core/DI/IStoppable.hpp"

namespace core {

// The app-wide context: one per process, from the first scene to the end, kept across scene
// loads; its container is always the first one registered with the global context. Everything
// else in the app reaches services through its static operations.
class ProjectContext : public ComponentContextBase {
public:
    // Makes sure a project context exists and is initialized: the one among the loaded scene
    // objects, else one made from the "ProjectContext" template of the built-in resources (whose
    // absence is the engine's error).
    static void InitializeStatic();
    // Whether a project context has been initialized and at least one container is registered.
    static bool IsProjectContext();

    // Create the project context first if there is none.
    static base::ObjectPtr GetInstance(const base::TypeKey& type);
    // Null when there is none or it is not a T.
    template <class T>
    static std::shared_ptr<T> GetInstance() {
        return base::ObjectCast<T>(GetInstance(base::TypeKey::Of<T>()));
    }

    // Never create the project context.
    [[nodiscard]] static bool TryGetInstance(const base::TypeKey& type, base::ObjectPtr& obj);
    // Whether an object was found; one bound under T that is not a T throws InvalidCastException.
    template <class T>
    [[nodiscard]] static bool TryGetInstance(std::shared_ptr<T>& obj) {
        base::ObjectPtr found;
        // What was found decides: a type bound to null counts as none.
        (void)TryGetInstance(base::TypeKey::Of<T>(), found);
        obj = nullptr;
        if (found) {
            obj = std::dynamic_pointer_cast<T>(found);
            if (!obj) throw base::InvalidCastException();
        }
        return obj != nullptr;
    }

    // The object bound as T, or null when there is no project context or nothing bound; never
    // creates the context. One bound under T that is not a T throws InvalidCastException.
    template <class T>
    static std::shared_ptr<T> FindInstance() {
        std::shared_ptr<T> found;
        if (IsProjectContext()) (void)TryGetInstance(found);
        return found;
    }

    // Calls back once with the object bound as T, once it is bound and (unless `onlyBind`)
    // initialized; at once when it already is. Creates the project context first if there is none.
    template <class T>
    static std::shared_ptr<IStoppable> AddCallback(std::function<void(std::shared_ptr<T>)> callback, bool onlyBind) {
        InitializeStatic();
        return detail::ProcessGlobalContext()->AddCallback<T>(std::move(callback), onlyBind);
    }
    // Calls `delegate`, whose parameters are std::shared_ptr<X>..., once every X is available.
    // Does not create the project context.
    template <class F>
    static std::shared_ptr<IStoppable> AddCallback(F&& delegate, bool onlyBind) {
        return detail::ProcessGlobalContext()->AddCallback(std::forward<F>(delegate), onlyBind);
    }

    static std::shared_ptr<IContext> GetGlobalContext();

    // Throws ArgumentNullException("context") for null and QMultipleContextException (its short
    // type name) when it is registered already; creates the project context first if there is none.
    static void RegisterContext(const std::shared_ptr<IContext>& context);
    static bool UnregisterContext(const std::shared_ptr<IContext>& context);
    static bool IsContextRegistered(const std::shared_ptr<IContext>& context);

    // The first project context registers and starts its container and is kept across scene
    // loads; a later copy destroys its scene object without filling its container.
    void InitializeContext();

    // For tests only: forgets every registered container and every wait on the global context, and
    // that a project context was initialized, so a test starts from a fresh process. Reset the
    // engine first, so the scene objects of the previous test are gone too.
    static void ResetForTests();

protected:
    ProjectContext();

    // The scene object's creation.
    void Awake() override;

private:
    static inline bool IsInitialized_ = false;
};

}  // namespace core
