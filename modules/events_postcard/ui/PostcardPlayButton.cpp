/*
 * Picks the play button's text from the shown card's place relative to the play index, and passes
 * button clicks on as its own event.
 */
#include "modules/events_postcard/ui/PostcardPlayButton.hpp"

namespace events_postcard {

using States = PostcardMultiTextButtonThreeStates::States;

void PostcardPlayButton::SetCurrentIndex(std::int32_t currentIndex) {
    if (!_localizedButton) return;
    // With a play index of 2, card 1 gives GoNext, card 2 Current and card 3 GoBack.
    const States state = currentIndex == _playIndex  ? States::Current
                         : currentIndex < _playIndex ? States::GoNext
                                                     : States::GoBack;
    _localizedButton->SetState(state);
}

void PostcardPlayButton::SetWon() {
    if (_localizedButton) _localizedButton->SetState(States::GoNext);
}

void PostcardPlayButton::Subscribe() {
    // The flag keeps a repeated call from adding a second handler.
    if (subscribed_ || !_button) return;
    subscribed_ = true;
    click_ = _button->onClick.Add([this] { OnClick.Raise(); });
}

void PostcardPlayButton::Unsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    if (_button) _button->onClick.Remove(click_);
}

}  // namespace events_postcard
