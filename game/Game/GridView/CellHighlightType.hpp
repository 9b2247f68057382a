/*
 * Defines bit flags for cell tints, with operators to combine, mask and remove them and a list of
 * the values for generic enum helpers. Each tint has its own bit, so a set fits in one value:
 * Selected with SameNumber is 1 | 4 = 5.
 */
#pragma once

#include <array>
#include <cstdint>

#include "modules/core/Extensions/SystemEnumExt.hpp"

namespace game {

// The tints a cell can carry at once; it shows one of them, by priority.
enum class CellHighlightType : std::int32_t {
    None = 0,
    Selected = 1,
    LineColumnSector = 2,
    SameNumber = 4,
    DragTarget = 8,
};

constexpr CellHighlightType operator|(CellHighlightType a, CellHighlightType b) {
    return static_cast<CellHighlightType>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr CellHighlightType operator&(CellHighlightType a, CellHighlightType b) {
    return static_cast<CellHighlightType>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
// Used with & to drop a flag: 5 & ~1 leaves 4, which is SameNumber.
constexpr CellHighlightType operator~(CellHighlightType a) {
    return static_cast<CellHighlightType>(~static_cast<std::int32_t>(a));
}

}  // namespace game

template <>
struct core::EnumValues<game::CellHighlightType> {
    // This list is kept by hand, so a new flag has to be added here too.
    static constexpr std::array values{game::CellHighlightType::None, game::CellHighlightType::Selected,
                                       game::CellHighlightType::LineColumnSector, game::CellHighlightType::SameNumber,
                                       game::CellHighlightType::DragTarget};
};
