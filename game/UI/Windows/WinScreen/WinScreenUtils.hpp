#pragma once

#include <memory>

#include "game/UI/Windows/WinScreen/EventWinScreenData.hpp"

namespace game {

class WinScreenUtils {
public:
    WinScreenUtils() = delete;

    // The blue palette every game mode paints its result page with.
    static std::shared_ptr<const EventWinScreenData> GetEventData();
};

}  // namespace game
