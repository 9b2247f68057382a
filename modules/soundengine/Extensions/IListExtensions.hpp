#pragma once

#include <utility>

#include "engine/core/Random.hpp"

namespace soundengine {

struct IListExtensions {
    // Shuffles in place by swapping each position from the last down to 1 with one strictly
    // before it, so every element leaves its place (the result is one cycle). The bot's
    // randomised play and the shuffled playlists both depend on this exact order of draws.
    template <class List>
    static void Shuffle(List* list) {
        if (!list || list->empty()) return;
        for (int i = static_cast<int>(list->size()) - 1; i >= 1; --i) {
            const int j = engine::Random::Range(0, i);
            using std::swap;
            swap((*list)[i], (*list)[j]);
        }
    }
    template <class List>
    static void Shuffle(List& list) {
        Shuffle(&list);
    }
};

}  // namespace soundengine
