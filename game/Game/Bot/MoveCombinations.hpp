/*
 * Stores the table as one flat array, candidate after candidate, with one position per slot. The
 * accessors check no bounds, so indices must lie within the two counts.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace game {

// A table of candidate moves [candidate, slot] of encoded positions, 0xFFFF for a slot that is
// not played.
class MoveCombinations {
public:
    MoveCombinations() = default;
    // The vector must hold candidatesCount * slotsCount entries; the sizes are taken as given.
    MoveCombinations(int candidatesCount, int slotsCount, std::vector<std::uint16_t> positions)
        : _candidatesCount(candidatesCount), _slotsCount(slotsCount), _positions(std::move(positions)) {}

    int CandidatesCount() const { return _candidatesCount; }
    int SlotsCount() const { return _slotsCount; }
    std::uint16_t At(int candidate, int slot) const {
        // With 3 slots, candidate 2 and slot 1 read entry 2 * 3 + 1 = 7. Both factors are widened
        // first, so the product is not computed in int.
        return _positions[static_cast<std::size_t>(candidate) * static_cast<std::size_t>(_slotsCount) +
                          static_cast<std::size_t>(slot)];
    }
    // The view points into this table's storage and must not outlive it.
    std::span<const std::uint16_t> Candidate(int candidate) const {
        return std::span<const std::uint16_t>(_positions)
            .subspan(static_cast<std::size_t>(candidate) * static_cast<std::size_t>(_slotsCount),
                     static_cast<std::size_t>(_slotsCount));
    }

private:
    int _candidatesCount = 0;
    int _slotsCount = 0;
    std::vector<std::uint16_t> _positions;
};

}  // namespace game
