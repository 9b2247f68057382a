#pragma once

#include "engine/core/Ref.hpp"
#include "game/UI/Windows/WinScreen/Config/WinScreenColorsConfig.hpp"
#include "game/UI/Windows/WinScreen/WinGameFieldRoot.hpp"
#include "game/WidgetProvider/IWidgetWrappersProvider.hpp"

namespace game {

// What a configured result screen is assembled from. Its buttons come from the game mode's
// `WinScreenButtonConfig`s.
struct WinScreenViewConfig {
    WinScreenColorsConfig ColorsConfig;
    WinScreenWidgetWrappers WidgetWrappers;
    // The finished grid's picture.
    engine::Ref<IWinGameFieldRoot> WinGameFieldRoot;
    bool NeedAnimation = false;
};

}  // namespace game
