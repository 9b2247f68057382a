#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace game {

// A multiset of numbers: number -> count, kept in the order the numbers were first added.
// That order is part of the rules: the bag is unpacked in it before a random draw, so a seeded
// draw depends on it.
class LetterCounts {
public:
    struct Entry {
        std::uint8_t Number;
        int Count;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    LetterCounts() = default;
    LetterCounts(std::initializer_list<Entry> entries);

    // 0 when the number is absent.
    int Count(std::uint8_t number) const;
    bool Contains(std::uint8_t number) const { return Find(number) != nullptr; }
    // Stores the count; a new number goes last.
    void Set(std::uint8_t number, int count);
    // Adds to the count; a new number goes last.
    void Add(std::uint8_t number, int count);
    bool Remove(std::uint8_t number);

    std::size_t Size() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    auto begin() const { return _entries.cbegin(); }
    auto end() const { return _entries.cend(); }

    friend bool operator==(const LetterCounts&, const LetterCounts&) = default;

private:
    const Entry* Find(std::uint8_t number) const;
    Entry* Find(std::uint8_t number);

    std::vector<Entry> _entries;
};

}  // namespace game
