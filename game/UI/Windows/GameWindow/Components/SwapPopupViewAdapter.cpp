/*
 * Lets the swap button drive a plain SwapPopupView through the ISwapPopup interface. Attach puts
 * the adapter on the view's object and wires the view's three button events to its own, so calls
 * go down to the view and requests come up to the listener. The adapter decides nothing itself: a
 * close click just raises CloseRequested, and hiding is left to the listener.
 */
#include "game/UI/Windows/GameWindow/Components/SwapPopupViewAdapter.hpp"

#include "engine/core/GameObject.hpp"

namespace game {

SwapPopupViewAdapter* SwapPopupViewAdapter::Attach(SwapPopupView& view) {
    auto* adapter = view.gameObject()->AddComponent<SwapPopupViewAdapter>();
    adapter->_view = &view;
    // The callbacks hold a plain adapter pointer, so their scoped connections are stored in the
    // adapter and end with it.
    adapter->_connections.push_back(view.OnCloseButtonClicked.Connect([adapter] { adapter->CloseRequested.Raise(); }));
    adapter->_connections.push_back(view.OnSwapButtonClicked.Connect(
        [adapter](std::vector<int> indexes) { adapter->SwapRequested.Raise(indexes); }));
    adapter->_connections.push_back(view.OnSwapAndPassButtonClicked.Connect(
        [adapter](std::vector<int> indexes) { adapter->SwapAndPassRequested.Raise(indexes); }));
    return adapter;
}

void SwapPopupViewAdapter::Initialize(GameInstance& gameInstance) {
    if (SwapPopupView* view = _view.Get()) view->Initialize(gameInstance);
}

bool SwapPopupViewAdapter::IsAnimating() const {
    const SwapPopupView* view = _view.Get();
    // A view that is gone counts as not animating.
    return view != nullptr && view->IsAnimating();
}

void SwapPopupViewAdapter::Show(const std::vector<std::string>& letters) {
    if (SwapPopupView* view = _view.Get()) view->Show(letters);
}

void SwapPopupViewAdapter::Hide() {
    if (SwapPopupView* view = _view.Get()) view->Hide();
}

void SwapPopupViewAdapter::SetLetters(const std::vector<std::string>& letters) {
    if (SwapPopupView* view = _view.Get()) view->SetLetters(letters);
}

void SwapPopupViewAdapter::SetIsSwapInProgress(bool value) {
    if (SwapPopupView* view = _view.Get()) view->SetIsSwapInProgress(value);
}

void SwapPopupViewAdapter::Back() {
    if (SwapPopupView* view = _view.Get()) view->Back();
}

}  // namespace game
