#include "game/UI/Windows/PopUps/DcPopUpProvider.hpp"

namespace game {

bool DcPopUpProvider::TryShowPopUp() {
    if (_queue.empty()) return false;
    // Taken out first: a request that shows nothing is dropped, not retried.
    ShowPopUpAction request = std::move(_queue.front());
    _queue.pop_front();
    return request && request();
}

void DcPopUpProvider::AddRequestToShowPopUp(ShowPopUpAction showPopUpAction) {
    if (!_isSubscribed) {
        _queue.push_back(std::move(showPopUpAction));
        return;
    }
    if (showPopUpAction) (void)showPopUpAction();
}

}  // namespace game
