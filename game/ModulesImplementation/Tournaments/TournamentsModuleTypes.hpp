#pragma once

#include <functional>
#include <memory>

#include "base/Object.hpp"

namespace game {

// What the shell uses of the tournaments module; the module implements it, tests use doubles.
class TournamentsController : public virtual base::Object {
public:
    // Shows the popup the module holds back, if any; `onClosed` (may be empty) runs when it closes.
    virtual bool TryShowPendingPopUp(std::function<void()> onClosed) = 0;
};

// The tournaments' side of the main menu's popup chain. The module asks for its popup through the
// UI adapter: shown at once while the menu listens (`RequestToShowPopup` set), else held as
// pending for the menu's next walk of the chain.
class TournamentsScreenPopupProvider {
public:
    explicit TournamentsScreenPopupProvider(std::shared_ptr<TournamentsController> controller)
        : _controller(std::move(controller)) {}

    const std::function<void()>& RequestToShowPopup() const noexcept { return _requestToShowPopup; }
    void SetRequestToShowPopup(std::function<void()> action) { _requestToShowPopup = std::move(action); }

    bool IsNeedToShowPopup() const noexcept { return _hasPendingPopUp; }
    bool TryShowPopup() { return _controller && _controller->TryShowPendingPopUp(nullptr); }

    void RequestShowPopUp() {
        if (_requestToShowPopup) _requestToShowPopup();
        else _hasPendingPopUp = true;
    }
    void CancelRequestShowPopup() { _hasPendingPopUp = false; }

private:
    std::function<void()> _requestToShowPopup;
    bool _hasPendingPopUp = false;
    std::shared_ptr<TournamentsController> _controller;
};

}  // namespace game
