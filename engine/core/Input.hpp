#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Math.hpp"

namespace engine {

// The keys the game and its debug tools read. Escape is the phone's back key.
enum class Key {
    None,
    Escape,
    Return,
    Space,
    Backspace,
    Tab,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
};

// This frame's input, read by game code. One pointer (the mouse, or the first touch) at index 0;
// positions are screen pixels from the bottom-left corner.
class Input {
public:
    static Vector2 mousePosition();
    // Held now / pressed this frame / released this frame. Only button 0 exists.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // 1 while the pointer is held, else 0.
    static int touchCount();
    // The mouse wheel's movement this frame in notches: y > 0 away from the user, x > 0 to the right.
    static Vector2 mouseScrollDelta();
    static bool GetKeyDown(Key key);
    // The text typed this frame (UTF-8), without line breaks or deletions (those are keys).
    static const std::string& inputString();
};

// What backends feed the input with. Events queue up and apply, in order, in the input phase of
// the next frame; the "this frame" states are cleared at the start of each frame.
class InputFeed {
public:
    static void PointerDown(Vector2 position);
    static void PointerMove(Vector2 position);
    static void PointerUp(Vector2 position);
    // Wheel notches; several in one frame add up. Non-finite values are dropped.
    static void Scroll(Vector2 notches);
    static void KeyDown(Key key);
    // Typed text from the platform's text input. Bytes that are not UTF-8 and control characters
    // are dropped, and at most kMaxTextPerFrame bytes are kept per frame.
    static constexpr std::size_t kMaxTextPerFrame = 1024;
    static void Text(std::string_view utf8);
};

// The keyboard a text field brings up while it is focused. On the desktop it is the physical
// keyboard: the hook (the window's backend) turns the platform's text input on and off. The area
// a soft keyboard covers is the native side's answer (the safe area without the keyboard).
class TouchScreenKeyboard {
public:
    static bool visible();
    static void Open();
    static void Close();
    static void SetTextInputHook(std::function<void(bool)> hook);
};

}  // namespace engine
