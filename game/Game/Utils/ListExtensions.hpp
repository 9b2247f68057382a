#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "base/Exceptions.hpp"
#include "engine/core/Random.hpp"

namespace game {

class ListExtensions {
public:
    ListExtensions() = delete;

    // Takes a uniformly chosen element out of the list, drawing from the engine's shared
    // generator so that a seeded run repeats its draws.
    template <class T>
    static T GetRandomElementAndRemoveFromList(std::vector<T>& list) {
        if (list.empty()) throw base::ArgumentException("The list is empty.", "list");
        const int index = engine::Random::Range(0, static_cast<int>(list.size()));
        T element = std::move(list[static_cast<std::size_t>(index)]);
        list.erase(list.begin() + index);
        return element;
    }
};

}  // namespace game
