#pragma once

#include <algorithm>
#include <memory>
#include <utility>

namespace core {

namespace detail {

// How a dictionary's value holds its list: a list in place (never null) or a shared pointer to
// one (null until a list is stored).
template <class L>
struct ListSlot {
    using List = L;
    static bool IsNull(const L&) { return false; }
    static L& Get(L& slot) { return slot; }
    static L& Fresh(L& slot) { return slot = L{}; }
    static L Holding() { return L{}; }
};

template <class L>
struct ListSlot<std::shared_ptr<L>> {
    using List = L;
    static bool IsNull(const std::shared_ptr<L>& slot) { return slot == nullptr; }
    static L& Get(std::shared_ptr<L>& slot) { return *slot; }
    static L& Fresh(std::shared_ptr<L>& slot) { return *(slot = std::make_shared<L>()); }
    static std::shared_ptr<L> Holding() { return std::make_shared<L>(); }
};

}  // namespace detail

// Helpers over dictionaries (std::map, std::unordered_map), including dictionaries of lists,
// whose values are either lists or shared pointers to lists.
class SystemCollectionsGenericIDictionaryExt {
public:
    SystemCollectionsGenericIDictionaryExt() = delete;

    // Replaces the key's value, or adds the pair.
    template <class Map>
    static void AddSafely(Map& dictionary, typename Map::key_type key, typename Map::mapped_type value) {
        dictionary.insert_or_assign(std::move(key), std::move(value));
    }

    // Appends to the key's list, storing a new list first when the key is absent or null.
    template <class Map, class V>
    static void AddSafelyToList(Map& dictionary, const typename Map::key_type& key, V&& value) {
        GetOrAddList(dictionary, key).push_back(std::forward<V>(value));
    }

    // The key's list; a new empty one is stored when the key is absent or its list is null.
    template <class Map>
    static auto& GetOrAddList(Map& dictionary, const typename Map::key_type& key) {
        using Slot = detail::ListSlot<typename Map::mapped_type>;
        auto it = dictionary.find(key);
        if (it == dictionary.end()) it = dictionary.try_emplace(key, Slot::Holding()).first;
        if (Slot::IsNull(it->second)) return Slot::Fresh(it->second);
        return Slot::Get(it->second);
    }

    // Removes the first occurrence of `value` from the key's list; false when the key is
    // absent, its list null or the value not in it. The key stays even when its list empties.
    template <class Map, class V>
    static bool RemoveSafelyFromList(Map& dictionary, const typename Map::key_type& key, const V& value) {
        using Slot = detail::ListSlot<typename Map::mapped_type>;
        const auto it = dictionary.find(key);
        if (it == dictionary.end() || Slot::IsNull(it->second)) return false;
        auto& list = Slot::Get(it->second);
        const auto found = std::find(list.begin(), list.end(), value);
        if (found == list.end()) return false;
        list.erase(found);
        return true;
    }
};

}  // namespace core
