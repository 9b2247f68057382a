#pragma once

#include "game/SortingLayers/SortingElement.hpp"

namespace game {

class SortingOrdersConstants {
public:
    SortingOrdersConstants() = delete;
    // The sorting order of a layer; an element the table does not list draws at 0.
    static int GetSortingOrderForElement(SortingElement element);
    // The highest order of the table: what is drawn above it is drawn over the whole screen.
    static int HighestOrder();
};

}  // namespace game
