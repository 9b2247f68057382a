/*
 * Searches a vector with one entry per number, which keeps first-added order where a sorted map
 * would lose it.
 */
#include "game/Game/Letters/LetterCounts.hpp"

#include <algorithm>

namespace game {

LetterCounts::LetterCounts(std::initializer_list<Entry> entries) {
    // A number listed twice keeps its first place and its last count, as Set overwrites.
    for (const Entry& entry : entries) Set(entry.Number, entry.Count);
}

const LetterCounts::Entry* LetterCounts::Find(std::uint8_t number) const {
    for (const Entry& entry : _entries)
        if (entry.Number == number) return &entry;
    return nullptr;
}

LetterCounts::Entry* LetterCounts::Find(std::uint8_t number) {
    for (Entry& entry : _entries)
        if (entry.Number == number) return &entry;
    return nullptr;
}

int LetterCounts::Count(std::uint8_t number) const {
    const Entry* entry = Find(number);
    return entry ? entry->Count : 0;
}

void LetterCounts::Set(std::uint8_t number, int count) {
    // A count of zero is stored like any other, so Contains stays true until Remove is called.
    if (Entry* entry = Find(number)) entry->Count = count;
    else _entries.push_back({number, count});
}

void LetterCounts::Add(std::uint8_t number, int count) {
    if (Entry* entry = Find(number)) entry->Count += count;
    else _entries.push_back({number, count});
}

bool LetterCounts::Remove(std::uint8_t number) {
    const auto it = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.Number == number; });
    if (it == _entries.end()) return false;
    // Erasing keeps the order of the rest; the same number added again later goes last.
    _entries.erase(it);
    return true;
}

}  // namespace game
