#pragma once

#include <map>
#include <string>
#include <typeinfo>

#include <typeindex>
#include "base/Exceptions.hpp"

namespace rewarded {

// The module's registry from type to its one instance: the manager binds itself here and the
// popup finds it here. Entries are not owned. Main thread.
class RewardedManagerContext {
public:
    RewardedManagerContext() = delete;

    // A type bound twice is an invalid operation.
    template <class T>
    static void Bind(T* instance) {
        const std::type_index key(typeid(T));
        if (Entries().contains(key))
            throw base::InvalidOperationException(std::string("RewardedManagerContext: ") + typeid(T).name() +
                                                  " is already bound");
        Entries()[key] = instance;
    }

    // The bound instance, or null.
    template <class T>
    static T* GetInstance() {
        const auto found = Entries().find(std::type_index(typeid(T)));
        return found == Entries().end() ? nullptr : static_cast<T*>(found->second);
    }

    // Drops the entry only while it is this instance, so an instance that goes away never
    // leaves a dangling entry behind.
    template <class T>
    static void Unbind(T* instance) {
        const auto found = Entries().find(std::type_index(typeid(T)));
        if (found != Entries().end() && found->second == instance) Entries().erase(found);
    }

    // For tests: forgets every binding.
    static void Reset() { Entries().clear(); }

private:
    static std::map<std::type_index, void*>& Entries() {
        static std::map<std::type_index, void*> entries;
        return entries;
    }
};

}  // namespace rewarded
