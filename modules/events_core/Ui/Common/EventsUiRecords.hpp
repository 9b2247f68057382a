#pragma once

#include <memory>

#include "engine/render/Color.hpp"

namespace events_core {

class IFastThemesAccess;

// The colours an event type gives the game's action sheet.
struct EventActionSheetData {
    engine::Color TextDefault;
    engine::Color TextDisabled;
    engine::Color SheetBackground;
    engine::Color BackgroundPressed;
    engine::Color Separator;
};

// The palette an event type gives the game's win screen, and its theme lookups.
struct EventWinScreenData {
    engine::Color GradientTop;
    engine::Color GradientCenter;
    engine::Color GradientBottom;
    engine::Color OverlayTop;
    engine::Color OverlayBottom;
    engine::Color ButtonFill;
    engine::Color Shadow;
    // The game's win screen reads only the colours.
    std::shared_ptr<IFastThemesAccess> ThemesAccess;
};

}  // namespace events_core
