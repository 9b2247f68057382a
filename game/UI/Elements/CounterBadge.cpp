/*
 * Switches its whole game object with the count, so zero or a negative number hides the badge and
 * empties its text.
 */
#include "game/UI/Elements/CounterBadge.hpp"

#include <string>

#include "engine/core/GameObject.hpp"

namespace game {

void CounterBadge::Awake() {
    if (_autoDisableOnAwake && _text && _text->text().empty()) gameObject()->SetActive(false);
}

void CounterBadge::SetCount(int count) {
    gameObject()->SetActive(count > 0);
    if (_text) _text->SetText(count < 1 ? std::string() : std::to_string(count));
}

}  // namespace game
