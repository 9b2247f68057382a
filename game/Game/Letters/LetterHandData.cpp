#include "game/Game/Letters/LetterHandData.hpp"

#include <algorithm>
#include <cstddef>

namespace game {

// A negative length gives an empty hand; cast unclamped, it would become a huge size.
LetterHandData::LetterHandData(int length) : _letters(static_cast<std::size_t>(std::max(length, 0)), 0) {}

std::uint8_t LetterHandData::Item(int index) const {
    if (index < 0 || index >= Length()) return 0;
    return _letters[static_cast<std::size_t>(index)];
}

void LetterHandData::SetItem(int index, std::uint8_t number) {
    if (index < 0 || index >= Length()) return;
    // Written before the event, so a listener reading Item sees the new number.
    _letters[static_cast<std::size_t>(index)] = number;
    LetterChanged(index, number);
}

}  // namespace game
