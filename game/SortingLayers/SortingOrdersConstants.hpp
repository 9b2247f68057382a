#pragma once

#include "game/SortingLayers/SortingElement.hpp"

namespace game {

class SortingOrdersConstants {
public:
    SortingOrdersConstants() = delete;
    // The sorting order of a layer; an element the table does not list draws at 0.
    static int GetSortingOrderForElement(SortingElement element);
};

}  // namespace game
