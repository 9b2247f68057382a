#pragma once

#include <memory>

namespace tournaments {

// Anything that shows an avatar. Loads answer later, so a view hands out a shared token that
// outlives it and reads as destroyed once the view is gone.
class ITournamentsAvatarSubscriber {
public:
    virtual ~ITournamentsAvatarSubscriber() = default;
    virtual bool WasDestroyed() const = 0;
};

using AvatarSubscriber = std::shared_ptr<ITournamentsAvatarSubscriber>;

// The token a view keeps and marks in its destroy step.
class TournamentsAvatarSubscriberToken final : public ITournamentsAvatarSubscriber {
public:
    bool WasDestroyed() const override { return destroyed_; }
    void MarkDestroyed() noexcept { destroyed_ = true; }

private:
    bool destroyed_ = false;
};

}  // namespace tournaments
