/*
 * Both queries read the engine's current safe area directly, so neither `force` nor the pause flag
 * affects the answer.
 */
#include "modules/core/Screen/SafeAreaDetectorEngine.hpp"

#include "engine/core/Screen.hpp"

namespace core {

engine::Rect SafeAreaDetectorEngine::SafeArea(bool) { return engine::Screen::safeArea(); }
engine::Rect SafeAreaDetectorEngine::SafeAreaWithoutKeyboard() { return engine::Screen::safeArea(); }

}  // namespace core
