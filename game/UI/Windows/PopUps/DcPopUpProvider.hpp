#pragma once

#include <deque>
#include <functional>

#include "game/UI/Windows/PopUps/IPopUpProvider.hpp"

namespace game {

// The daily challenge's popups over the main menu: shown at once while the menu listens, else
// queued in arrival order and shown one per walk of the chain.
class DcPopUpProvider final : public IPopUpProvider {
public:
    // Shows a popup and tells whether it did.
    using ShowPopUpAction = std::function<bool()>;

    bool TryShowPopUp() override;
    void Unsubscribe() override { _isSubscribed = false; }
    void Subscribe() override { _isSubscribed = true; }

    void AddRequestToShowPopUp(ShowPopUpAction showPopUpAction);

    bool IsSubscribed() const noexcept { return _isSubscribed; }
    std::size_t QueuedCount() const noexcept { return _queue.size(); }

private:
    std::deque<ShowPopUpAction> _queue;
    bool _isSubscribed = false;
};

}  // namespace game
