/*
 * Translates layers to sorting orders by a linear search through one constant table, which also
 * yields the highest order in use.
 */
#include "game/SortingLayers/SortingOrdersConstants.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace game {

namespace {
using enum SortingElement;
// Orders do not follow the enum's numbering: ActiveDraggableNumber is 9 there but has order 21,
// one above InactiveDraggableNumber. Two layers may share an order, as GameFieldInnerLine and
// FlyingScoreCounter do with 10. The size must match the rows, since a missing row would become a
// second GameFieldBackground at 0.
constexpr std::array<std::pair<SortingElement, int>, 23> kOrders{{
    {GameFieldBackground, 0},
    {CellsIntersectionSelector, 1},
    {CellsComboHighlight, 2},
    {HintHighlight, 3},
    {ActiveCellSelector, 4},
    {GameFieldInnerLine, 10},
    {GameFieldOuterLine, 11},
    {GameFieldNumber, 13},
    {PlacedInFieldDraggableNumber, 14},
    {ActiveDraggableNumber, 21},
    {InactiveDraggableNumber, 20},
    {FlyingScoreCounter, 10},
    {GameFieldOpponentLetter, 9},
    {GameEndShine, 30},
    {GameFieldPopupsContainer, 70},
    {GameFieldLoadingBack, 100},
    {EmojiAnimations, 50},
    {TutorialLabel, 101},
    {TutorialBlackout, 102},
    {TutorialElements, 104},
    {TutorialDraggableLetter, 103},
    {TutorialCombinationHighlight, 12},
    {TutorialScreenLocker, 105},
}};
}  // namespace

int SortingOrdersConstants::GetSortingOrderForElement(SortingElement element) {
    for (const auto& [listed, order] : kOrders)
        if (listed == element) return order;
    return 0;
}

int SortingOrdersConstants::HighestOrder() {
    // With the present rows the result is 105, from TutorialScreenLocker.
    int highest = 0;
    for (const auto& [listed, order] : kOrders) highest = std::max(highest, order);
    return highest;
}

}  // namespace game
