#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <random>
#include <ranges>
#include <utility>
#include <vector>

#include "engine/core/Random.hpp"
#include "modules/core/Extensions/NullableValue.hpp"

namespace core {

// Helpers over indexed lists (std::vector, std::deque).
class SystemCollectionsGenericIListExt {
public:
    SystemCollectionsGenericIListExt() = delete;

    // Appends `obj` unless it is null or already in the list (by ==).
    template <class L>
    static bool AddOnce(L& list, typename L::value_type obj) {
        if (detail::IsNull(obj)) return false;
        if (std::find(list.begin(), list.end(), obj) != list.end()) return false;
        list.push_back(std::move(obj));
        return true;
    }

    // An element at an index from the engine's shared generator; `defaultValue` for an empty
    // list, without drawing.
    template <class L>
    static typename L::value_type Random(const L& list, typename L::value_type defaultValue = {}) {
        if (list.empty()) return defaultValue;
        const int index = engine::Random::Range(0, static_cast<int>(list.size()));
        return *std::next(list.begin(), index);
    }

    // An element among those satisfying `predicate`, drawn by a generator made for this call
    // (its own fresh seed, not the engine's state); `defaultValue` when none does.
    template <class L, class P>
        requires std::predicate<P&, const typename L::value_type&>
    static typename L::value_type Random(const L& collection, P predicate, typename L::value_type defaultValue = {}) {
        detail::ThrowIfNullArgument(predicate, "predicate");
        std::vector<const typename L::value_type*> matching;
        for (const auto& element : collection) {
            if (std::invoke(predicate, element)) matching.push_back(&element);
        }
        if (matching.empty()) return defaultValue;
        std::mt19937 generator{std::random_device{}()};
        std::uniform_int_distribution<std::size_t> pick(0, matching.size() - 1);
        return *matching[pick(generator)];
    }

    template <class L>
    static typename L::value_type GetFirstAndRemove(L& collection, typename L::value_type defaultValue = {}) {
        if (collection.empty()) return defaultValue;
        auto value = std::move(collection.front());
        collection.erase(collection.begin());
        return value;
    }

    template <class L>
    static typename L::value_type GetLastAndRemove(L& collection, typename L::value_type defaultValue = {}) {
        if (collection.empty()) return defaultValue;
        auto value = std::move(collection.back());
        collection.pop_back();
        return value;
    }

    // `defaultValue`, removing nothing, when `index` is not inside the list.
    template <class L>
    static typename L::value_type GetValueAndRemove(L& collection, int index,
                                                    typename L::value_type defaultValue = {}) {
        if (index < 0 || static_cast<std::size_t>(index) >= collection.size()) return defaultValue;
        const auto at = std::next(collection.begin(), index);
        auto value = std::move(*at);
        collection.erase(at);
        return value;
    }
};

}  // namespace core
