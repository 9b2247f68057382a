#pragma once

#include <memory>

#include "base/Object.hpp"

namespace engine {

namespace detail {
struct Lifecycle;
// Outlives the object it describes, so a weak handle can tell a destroyed object from a live one
// without touching freed memory.
struct LifeState {
    bool alive = true;
};
}  // namespace detail

// The root of everything that lives in a scene: game objects and components. Such objects are
// owned by the scene tree and referenced elsewhere through `Ref<T>`.
class EngineObject : public virtual base::Object {
public:
    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;
    ~EngineObject() override { life_->alive = false; }

    // False once the object has been destroyed (its memory may linger until the end of the frame).
    bool IsAlive() const noexcept { return life_->alive; }

    const std::shared_ptr<const detail::LifeState>& LifeToken() const noexcept { return token_; }

protected:
    EngineObject() : life_(std::make_shared<detail::LifeState>()), token_(life_) {}

private:
    friend struct detail::Lifecycle;
    void MarkDestroyed() noexcept { life_->alive = false; }

    std::shared_ptr<detail::LifeState> life_;
    std::shared_ptr<const detail::LifeState> token_;
};

}  // namespace engine
