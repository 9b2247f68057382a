#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/Exceptions.hpp"
#include "base/TypeKey.hpp"
#include "modules/core/DI/IContext.hpp"
#include "modules/core/DI/IQInitialize.hpp"
#include "modules/core/DI/IStoppable.hpp"

namespace core {

class DependencyResolver;

// The container of one context: objects bound under type keys, lazy bindings made on first
// lookup, constructor bindings made once their arguments are bound; it starts and unloads the
// objects it holds.
//
// Always owned by a std::shared_ptr (its bound objects and bindings refer back to it weakly). It
// holds every bound object and factory and never destroys them; `Unload` only asks them to unload.
class ContextBase : public virtual IOpenContext,
                    public virtual IQUnload,
                    public virtual IQInitialize,
                    public std::enable_shared_from_this<ContextBase> {
public:
    ContextBase();
    ContextBase(const ContextBase&) = delete;
    ContextBase& operator=(const ContextBase&) = delete;
    ~ContextBase() override;

    // Binds `obj`, which must be an instance of `type` (ArgumentException "obj is not instance of
    // type: {0}"). Ignored once the container is unloaded. Throws ArgumentNullException("obj") for
    // null and QMultipleInstanceException when `type` already has an instance.
    void Bind(const base::TypeKey& type, const base::ObjectPtr& obj) override;

    // Binds under T; the object's static type is a T, so there is no instance test.
    template <class T, class U>
    void Bind(const std::shared_ptr<U>& obj) {
        static_assert(std::is_convertible_v<U*, T*>, "the object must be a T");
        // Naming the object's class makes its own declarations (Dependencies) known to its key.
        (void)base::TypeKey::Of<U>();
        BindInstance(base::TypeKey::Of<T>(), obj, true);
    }

    // Binds under T and, when the object's own class is another, under that as well.
    template <class T, class U>
    void BindWithImplementation(const std::shared_ptr<U>& obj) {
        static_assert(std::is_convertible_v<U*, T*>, "the object must be a T");
        (void)base::TypeKey::Of<U>();
        BindWithImplementation(base::TypeKey::Of<T>(), obj);
    }

    // Registers a factory, a callable returning std::shared_ptr<U> for a U that is a T, run on the
    // first lookup of T. Throws ArgumentNullException("getInstance") for an empty factory and
    // QMultipleInstanceException when T is bound or lazily bound already.
    template <class T, class F>
    void BindLazy(F getInstance) {
        using Made = typename std::invoke_result_t<F&>::element_type;
        static_assert(std::is_convertible_v<Made*, T*>, "the factory must make a T");
        if constexpr (std::is_constructible_v<bool, F&>)
            if (!static_cast<bool>(getInstance)) throw base::ArgumentNullException("getInstance");
        (void)base::TypeKey::Of<Made>();
        AddLazy(base::TypeKey::Of<T>(),
                [factory = std::move(getInstance)]() mutable -> base::ObjectPtr { return factory(); });
    }
    // Registers T to be made by its parameterless constructor on first lookup.
    template <class T>
    void BindLazy() {
        static_assert(std::is_default_constructible_v<T> && !std::is_abstract_v<T>,
                      "a lazy binding without a factory needs a parameterless constructor");
        AddLazy(base::TypeKey::Of<T>(), nullptr);
    }

    // Constructor binding of `type`: constructed once its arguments are bound in the global
    // context, then bound under `type` and every key given to the returned binding's `As`.
    // `args` absent: the parameterless constructor, at once; empty: the class's single public
    // constructor decides; else the argument types in order.
    std::shared_ptr<IContextBinding> Bind(const base::TypeKey& type, std::optional<std::vector<base::TypeKey>> args);
    template <class T>
    std::shared_ptr<IContextBinding> Bind(std::optional<std::vector<base::TypeKey>> args) {
        return Bind(base::TypeKey::Of<T>(), std::move(args));
    }

    // Instance keys in binding order, then lazy keys in binding order (a created lazy key appears
    // in both).
    std::vector<base::TypeKey> GetBoundTypes() override;
    // Creates a lazy binding's object on first lookup. An unloaded container answers nothing.
    base::ObjectPtr GetInstanceOfType(const base::TypeKey& type) override;
    [[nodiscard]] bool TryGetInstanceOfType(const base::TypeKey& type, base::ObjectPtr& obj) override;

    // Starts every bound IQInitialize in binding order, each once its `Dependencies` are ready,
    // then raises `Initialized` with the container. Objects bound afterwards start during the bind.
    void Initialize() override;
    bool IsInitialized() const override { return _isInitialized; }
    // Unloads the bound IQUnload objects in binding order, cancels pending waits and bindings, and
    // stops answering lookups. Nothing unless initialized and not yet unloaded.
    void Unload() override;
    bool IsUnloaded() const override { return _isUnloaded; }

private:
    template <class V>
    struct OrderedMap {
        std::vector<std::pair<base::TypeKey, V>> entries;
        std::unordered_map<base::TypeKey, std::size_t> index;

        const V* Find(const base::TypeKey& key) const {
            auto it = index.find(key);
            return it == index.end() ? nullptr : &entries[it->second].second;
        }
        void Add(const base::TypeKey& key, V value) {
            index.emplace(key, entries.size());
            entries.emplace_back(key, std::move(value));
        }
        void Clear() {
            entries.clear();
            index.clear();
        }
    };
    using Factory = std::function<base::ObjectPtr()>;

    void BindInstance(const base::TypeKey& type, const base::ObjectPtr& obj, bool newBinding);
    void BindWithImplementation(const base::TypeKey& type, const base::ObjectPtr& obj);
    void AddLazy(const base::TypeKey& type, Factory factory);
    std::shared_ptr<DependencyResolver> InitializeObject(const std::shared_ptr<IQInitialize>& obj);

    std::vector<std::shared_ptr<IQInitialize>> _initializes;
    OrderedMap<Factory> _lazy;
    OrderedMap<base::ObjectPtr> _map;
    std::vector<std::shared_ptr<IQUnload>> _unloads;
    std::vector<std::shared_ptr<IStoppable>> _stoppables;
    bool _isInitialized = false;
    bool _isUnloaded = false;
};

}  // namespace core
