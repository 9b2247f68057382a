/*
 * Packs a column and row into 16 bits, with the column in the low byte, and offers that packing
 * both as a value type and as static helpers on raw integers. Both use 0xFFFF for no position, so
 * values pass between them unchanged.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace game {

// A cell position as one 16-bit value, column | row << 8: the form moves, saves and the grid
// view exchange. 0xFFFF (`Invalid`) is no position at all.
class GridPosition {
public:
    // The default is column 0, row 0, a real cell; code that means no position must use Invalid.
    constexpr GridPosition() = default;
    // Column 3, row 2 becomes 3 | 512 = 515.
    constexpr GridPosition(std::uint8_t x, std::uint8_t y) : _encoded(static_cast<std::uint16_t>(x | (y << 8))) {}
    constexpr explicit GridPosition(std::uint16_t encoded) : _encoded(encoded) {}

    static const GridPosition Invalid;

    constexpr std::uint8_t X() const { return static_cast<std::uint8_t>(_encoded & 0xFF); }
    constexpr std::uint8_t Y() const { return static_cast<std::uint8_t>(_encoded >> 8); }
    constexpr std::uint16_t Encoded() const { return _encoded; }
    // Keeps the high byte, so the row is untouched.
    constexpr void SetX(std::uint8_t x) { _encoded = static_cast<std::uint16_t>((_encoded & 0xFF00) | x); }
    constexpr void SetY(std::uint8_t y) { _encoded = static_cast<std::uint16_t>((_encoded & 0x00FF) | (y << 8)); }
    constexpr void SetEncoded(std::uint16_t encoded) { _encoded = encoded; }

    // The straight-line distance in cells.
    static float Distance(GridPosition pos1, GridPosition pos2);
    float Distance(GridPosition other) const { return Distance(*this, other); }

    friend constexpr bool operator==(GridPosition, GridPosition) = default;

private:
    std::uint16_t _encoded = 0;
};

// Defined after the class because a constexpr object needs its type to be complete.
inline constexpr GridPosition GridPosition::Invalid{static_cast<std::uint16_t>(0xFFFF)};

class EncodedPositionHelper {
public:
    EncodedPositionHelper() = delete;

    static constexpr std::uint16_t EncodedEmptyMove = 0xFFFF;

    static constexpr std::uint16_t Encode(std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint16_t>(x | (y << 8));
    }
    struct Decoded {
        std::uint8_t x;
        std::uint8_t y;
    };
    static constexpr Decoded Decode(std::uint16_t encoded) {
        return {static_cast<std::uint8_t>(encoded & 0xFF), static_cast<std::uint8_t>(encoded >> 8)};
    }
    static constexpr bool IsEmptyMove(std::uint16_t encoded) { return encoded == EncodedEmptyMove; }
};

}  // namespace game

// Different positions have different 16-bit values, so their hashes never collide before
// bucketing.
template <>
struct std::hash<game::GridPosition> {
    std::size_t operator()(game::GridPosition position) const noexcept { return position.Encoded(); }
};
