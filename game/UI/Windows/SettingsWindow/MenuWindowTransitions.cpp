/*
 * Hands out shared transition objects as function-local statics: each is built on the first
 * request, and later requests return the same address. Callers must not delete them. Openings run
 * Forward and closings run Back, and a caller picks the pair that fits the device and how the
 * window was opened.
 */
#include "game/UI/Windows/SettingsWindow/MenuWindowTransitions.hpp"

#include "modules/ui/ZellUI/Animation/Transitions.hpp"

namespace game {

using ui::ModalOpenType;
using ui::ZellTransitionDirection;
using ui::ZellTransitionType;

// A window opened with this one is closed with ModalCloseNew, which keeps the New kind and
// reverses the direction.
ui::IWindowTransition* MenuWindowTransitions::ModalOpenNew() {
    static ui::ModalWindowTransition transition(ZellTransitionType::Forward, ModalOpenType::New);
    return &transition;
}
ui::IWindowTransition* MenuWindowTransitions::ModalOpenChange() {
    static ui::ModalWindowTransition transition(ZellTransitionType::Forward, ModalOpenType::Change);
    return &transition;
}
ui::IWindowTransition* MenuWindowTransitions::ModalCloseNew() {
    static ui::ModalWindowTransition transition(ZellTransitionType::Back, ModalOpenType::New);
    return &transition;
}
ui::IWindowTransition* MenuWindowTransitions::ModalCloseChange() {
    static ui::ModalWindowTransition transition(ZellTransitionType::Back, ModalOpenType::Change);
    return &transition;
}
// PageSlideDown is the counterpart: a page that came in DownToUp leaves UpToDown.
ui::IWindowTransition* MenuWindowTransitions::PageSlideUp() {
    static ui::ZellTransition transition(ZellTransitionType::Forward, ZellTransitionDirection::DownToUp);
    return &transition;
}
ui::IWindowTransition* MenuWindowTransitions::PageSlideDown() {
    static ui::ZellTransition transition(ZellTransitionType::Back, ZellTransitionDirection::UpToDown);
    return &transition;
}
ui::IWindowTransition* MenuWindowTransitions::PageFadeInFromRight() {
    static ui::ZellTransitionWithFading transition(ZellTransitionType::Forward,
                                                   ZellTransitionDirection::FromRightToLeft);
    return &transition;
}
ui::IWindowTransition* MenuWindowTransitions::PageFadeOutToRight() {
    static ui::ZellTransitionWithFading transition(ZellTransitionType::Back, ZellTransitionDirection::FromLeftToRight);
    return &transition;
}

}  // namespace game
