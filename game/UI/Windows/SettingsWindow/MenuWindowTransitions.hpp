#pragma once

#include "modules/ui/ZellUI/WindowContracts.hpp"

namespace game {

// The transitions the settings and about windows open and close with. The navigation stack keeps
// the transition it is given by address until its animation ends, so each is one object that
// lives as long as the app; they keep no state between runs.
struct MenuWindowTransitions {
    // Tablets: the modal panel.
    static ui::IWindowTransition* ModalOpenNew();      // Forward, New
    static ui::IWindowTransition* ModalOpenChange();   // Forward, Change
    static ui::IWindowTransition* ModalCloseNew();     // Back, New
    static ui::IWindowTransition* ModalCloseChange();  // Back, Change
    // Phones: the page.
    static ui::IWindowTransition* PageSlideUp();          // slide, Forward, DownToUp
    static ui::IWindowTransition* PageSlideDown();        // slide, Back, UpToDown
    static ui::IWindowTransition* PageFadeInFromRight();  // slide with fading, Forward, FromRightToLeft
    static ui::IWindowTransition* PageFadeOutToRight();   // slide with fading, Back, FromLeftToRight
};

}  // namespace game
