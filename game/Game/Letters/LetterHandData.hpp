#pragma once

#include <cstdint>
#include <vector>

#include "base/Event.hpp"

namespace game {

// One player's hand: a number per slot, 0 for an empty slot.
class LetterHandData {
public:
    // A new hand of `length` empty slots.
    explicit LetterHandData(int length);

    // Raised with (slot, number) by every write through `SetItem`, also when the number stays.
    base::Event<int, std::uint8_t> LetterChanged;

    int Length() const { return static_cast<int>(_letters.size()); }

    // The number in the slot; 0 for an index outside the hand.
    std::uint8_t Item(int index) const;
    std::uint8_t operator[](int index) const { return Item(index); }
    // Ignored for an index outside the hand.
    void SetItem(int index, std::uint8_t number);

    // The slot values in slot order, empty slots included.
    auto begin() const { return _letters.cbegin(); }
    auto end() const { return _letters.cend(); }

private:
    std::vector<std::uint8_t> _letters;
};

}  // namespace game
