#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "base/Object.hpp"

namespace base {

// Type lists a class declares about itself:
//   using Dependencies = base::TypeList<A, B>;          types it waits for before it starts
//   using Constructors = base::TypeList<base::Ctor<A>>;  its public constructors, each taking
//                                                        std::shared_ptr<A>... in that order
// Both are inherited by derived classes through ordinary name lookup. A class that declares no
// constructors has one parameterless constructor when it is default-constructible, else none.
template <class... T>
struct TypeList {};
template <class... A>
struct Ctor {};

template <class... L>
struct TypeListConcat;
template <class... A>
struct TypeListConcat<TypeList<A...>> {
    using type = TypeList<A...>;
};
template <class... A, class... B, class... Rest>
struct TypeListConcat<TypeList<A...>, TypeList<B...>, Rest...> : TypeListConcat<TypeList<A..., B...>, Rest...> {};
template <class... L>
using TypeListConcatT = typename TypeListConcat<L...>::type;

using ObjectPtr = std::shared_ptr<Object>;

class TypeKey;

struct ConstructorInfo {
    std::vector<TypeKey> parameters;
    std::function<ObjectPtr(std::span<const ObjectPtr>)> invoke;
};

namespace detail {
struct TypeNode;
struct TypeDescription {
    bool (*isInstance)(const Object*);
    std::vector<ConstructorInfo> (*constructors)();
    ObjectPtr (*createDefault)();
    std::vector<TypeKey> (*dependencies)();
};
const TypeNode* RegisterType(const std::type_info& info, const TypeDescription* description);
}  // namespace detail

// A key that stands for a class or an interface. Keys of one type are equal however they were
// obtained; the key of an object's own (most derived) type is `OfObject`.
class TypeKey {
public:
    TypeKey() = default;

    template <class T>
    static TypeKey Of();
    static TypeKey OfObject(const Object& obj);

    explicit operator bool() const noexcept { return node_ != nullptr; }
    friend bool operator==(const TypeKey& a, const TypeKey& b) noexcept { return a.node_ == b.node_; }

    // Namespace-qualified, as in messages ("core::ContextBase"), and without the namespaces.
    const std::string& FullName() const noexcept;
    const std::string& ShortName() const noexcept;

    // Whether `obj` is of this type, a type derived from it or a type implementing it.
    bool IsInstance(const Object* obj) const;
    bool IsInstance(const ObjectPtr& obj) const { return IsInstance(obj.get()); }

    std::vector<ConstructorInfo> Constructors() const;
    // A new object made by the parameterless constructor, or null when the type has none.
    ObjectPtr CreateDefault() const;
    std::vector<TypeKey> Dependencies() const;
    // Whether the type has been named through `Of<T>()`. A key taken from an object of a class
    // never named that way knows only its exact type: no constructors and no dependencies.
    bool IsDescribed() const noexcept;

    std::size_t Hash() const noexcept { return std::hash<const void*>{}(node_); }

private:
    explicit TypeKey(const detail::TypeNode* node) : node_(node) {}
    const detail::TypeNode* node_ = nullptr;
};

template <class T>
std::shared_ptr<T> ObjectCast(const ObjectPtr& obj) {
    return std::dynamic_pointer_cast<T>(obj);
}

namespace detail {

template <class... T>
std::vector<TypeKey> KeysOf(TypeList<T...>*) {
    return {TypeKey::Of<T>()...};
}

template <class T, class... A, std::size_t... I>
ObjectPtr Construct([[maybe_unused]] std::span<const ObjectPtr> args, std::index_sequence<I...>) {
    return std::make_shared<T>(ObjectCast<A>(args[I])...);
}

template <class T, class... A>
ConstructorInfo DescribeConstructor(Ctor<A...>*) {
    static_assert(std::is_constructible_v<T, std::shared_ptr<A>...>, "declared constructor does not exist");
    return {{TypeKey::Of<A>()...},
            [](std::span<const ObjectPtr> args) { return Construct<T, A...>(args, std::index_sequence_for<A...>{}); }};
}

template <class T, class... C>
std::vector<ConstructorInfo> DescribeConstructors(TypeList<C...>*) {
    return {DescribeConstructor<T>(static_cast<C*>(nullptr))...};
}

template <class T>
constexpr bool kDefaultConstructible = std::is_default_constructible_v<T> && !std::is_abstract_v<T>;

template <class T>
struct Describe {
    static bool IsInstance(const Object* obj) { return dynamic_cast<const T*>(obj) != nullptr; }

    static std::vector<ConstructorInfo> Constructors() {
        if constexpr (requires { typename T::Constructors; }) {
            return DescribeConstructors<T>(static_cast<typename T::Constructors*>(nullptr));
        } else if constexpr (kDefaultConstructible<T>) {
            return {ConstructorInfo{{}, [](std::span<const ObjectPtr>) -> ObjectPtr { return std::make_shared<T>(); }}};
        } else {
            return {};
        }
    }

    static ObjectPtr CreateDefault() {
        if constexpr (kDefaultConstructible<T>) return std::make_shared<T>();
        else return nullptr;
    }

    static std::vector<TypeKey> Dependencies() {
        if constexpr (requires { typename T::Dependencies; }) {
            return KeysOf(static_cast<typename T::Dependencies*>(nullptr));
        } else {
            return {};
        }
    }

    static constexpr TypeDescription kDescription{&IsInstance, &Constructors, &CreateDefault, &Dependencies};
};

}  // namespace detail

template <class T>
TypeKey TypeKey::Of() {
    static_assert(std::is_base_of_v<Object, T>, "type keys stand for classes derived from base::Object");
    static const detail::TypeNode* node = detail::RegisterType(typeid(T), &detail::Describe<T>::kDescription);
    return TypeKey(node);
}

// The parameter types of a callable whose parameters are all std::shared_ptr<X>, and a way to call
// it with objects in that order.
struct CallableInfo {
    std::vector<TypeKey> parameters;
    std::function<void(std::span<const ObjectPtr>)> invoke;
};

namespace detail {
template <class P>
struct SharedTarget;
template <class X>
struct SharedTarget<std::shared_ptr<X>> {
    using type = X;
};
template <class P>
using SharedTargetT = typename SharedTarget<std::remove_cvref_t<P>>::type;

template <class R, class... P, class F, std::size_t... I>
CallableInfo DescribeCallable(F&& f, std::function<R(P...)>*, std::index_sequence<I...>) {
    return {{TypeKey::Of<SharedTargetT<P>>()...},
            [fn = std::forward<F>(f)]([[maybe_unused]] std::span<const ObjectPtr> args) mutable {
                fn(ObjectCast<SharedTargetT<P>>(args[I])...);
            }};
}
}  // namespace detail

template <class F>
CallableInfo DescribeCallable(F&& f) {
    using Signature = decltype(std::function{f});
    return [&]<class R, class... P>(std::function<R(P...)>* tag) {
        return detail::DescribeCallable<R, P...>(std::forward<F>(f), tag, std::index_sequence_for<P...>{});
    }(static_cast<Signature*>(nullptr));
}

}  // namespace base

template <>
struct std::hash<base::TypeKey> {
    std::size_t operator()(const base::TypeKey& key) const noexcept { return key.Hash(); }
};
