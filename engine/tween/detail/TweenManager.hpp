#pragma once

// Internal to engine_tween: the list of running root tweens and the frame hook that drives them.

#include <memory>
#include <vector>

#include "engine/tween/detail/TweenCore.hpp"

namespace engine::detail {

class TweenManager {
public:
    static TweenManager& Instance();

    // Registers a new root tween; the first one also plugs the manager into the frame loop.
    void Add(std::shared_ptr<TweenCore> tween);
    // A root was killed or moved into a sequence: the list is tidied at the end of the update.
    void NoteRemoved() noexcept { ++removed_; }

    void Update();
    // The engine was reset: every tween is dropped without running anything.
    void Drop();

    float timeScale = 1;
    // Roots in the order they were made, which is the order they update in; entries that are
    // dead or nested wait for the end of the update to be taken out.
    std::vector<std::shared_ptr<TweenCore>> roots;

private:
    void EnsureHooked();
    void Compact();

    bool hooked_ = false;
    bool updating_ = false;
    std::size_t removed_ = 0;
    std::vector<std::shared_ptr<TweenCore>> graveyard_;
};

}  // namespace engine::detail
