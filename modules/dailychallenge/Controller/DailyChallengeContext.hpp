#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <type_traits>
#include <typeindex>

#include "base/Exceptions.hpp"
#include "modules/serializer/SerializationFacade.hpp"

namespace dailychallenge {

// The module's static service locator: one object per type. Screens fetch their services here
// when they are created.
class DailyChallengeContext {
public:
    DailyChallengeContext() = delete;

    // A type bound twice is an invalid operation.
    template <class T>
    static void Bind(std::shared_ptr<T> object) {
        std::lock_guard lock(Mutex());
        auto [it, added] = Map().try_emplace(std::type_index(typeid(T)),
                                             std::const_pointer_cast<std::remove_const_t<T>>(std::move(object)));
        if (!added)
            throw base::InvalidOperationException("DailyChallengeContext: type '" +
                                                  serializer::detail::TypeNameOf<T>() + "' is already bound");
    }
    template <class T>
    static std::shared_ptr<T> GetInstance() {
        std::lock_guard lock(Mutex());
        auto it = Map().find(std::type_index(typeid(T)));
        return it == Map().end() ? nullptr : std::static_pointer_cast<T>(it->second);
    }
    template <class T>
    static void Unbind() {
        std::lock_guard lock(Mutex());
        Map().erase(std::type_index(typeid(T)));
    }
    // The process keeps its bindings for good; tests start afresh.
    static void ResetForTests() {
        std::lock_guard lock(Mutex());
        Map().clear();
    }

private:
    static std::map<std::type_index, std::shared_ptr<void>>& Map() {
        static std::map<std::type_index, std::shared_ptr<void>> map;
        return map;
    }
    static std::mutex& Mutex() {
        static std::mutex mutex;
        return mutex;
    }
};

}  // namespace dailychallenge
