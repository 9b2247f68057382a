#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "base/Object.hpp"
#include "engine/render/Sprite.hpp"

namespace events_core {

// Award thumbnails as the reward pages take them: each provided sprite is one use, given back
// with ReleaseSprite.
class IEventsAwardSprites : public virtual base::Object {
public:
    using SpritePtr = std::shared_ptr<engine::Sprite>;
    virtual void ProvideSprite(std::uint32_t awardId, std::function<void(const SpritePtr&)> callback,
                               std::function<void()> onFailed) = 0;
    virtual void ReleaseSprite(const SpritePtr& sprite) = 0;
};

// The awards manager's thumbnails by default; tests put their own.
class EventsAwardSprites {
public:
    EventsAwardSprites() = delete;
    static std::shared_ptr<IEventsAwardSprites> Instance();
    // Null restores the awards manager's.
    static void SetInstance(std::shared_ptr<IEventsAwardSprites> sprites);
};

}  // namespace events_core
