/*
 * Gathers input events as they arrive and turns them into one steady snapshot per frame. The
 * InputFeed functions append to a queue, with typed text in its own buffer, and ApplyQueuedInput
 * replays both into the state that the Input getters read. A getter's answer therefore holds until
 * the next ApplyQueuedInput or ResetInput. The touch keyboard's open flag and hook are separate:
 * they change at once, without the queue.
 */
#include "engine/core/Input.hpp"

#include <array>
#include <cmath>
#include <vector>

#include "engine/core/detail/EngineState.hpp"

namespace engine {
namespace {

// Relies on F12 being the last enumerator: a key added after it would fall outside the array and
// be ignored.
constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::F12) + 1;

enum class EventKind { PointerDown, PointerMove, PointerUp, KeyDown, Scroll };

// `position` carries the wheel notches for Scroll events, and `key` matters only for KeyDown.
struct QueuedEvent {
    EventKind kind;
    Vector2 position;
    Key key;
};

struct InputState {
    Vector2 position{};
    // Carries over from frame to frame, unlike `down`, `up`, `scroll` and `keysDown`, which start
    // afresh in each ApplyQueuedInput.
    bool held = false;
    bool down = false;
    bool up = false;
    Vector2 scroll{};
    std::array<bool, kKeyCount> keysDown{};
    std::vector<QueuedEvent> queue;
    std::string typedQueue, typed;
};

InputState& TheInput() {
    static InputState state;
    return state;
}

struct KeyboardState {
    bool open = false;
    std::function<void(bool)> hook;
};
KeyboardState& TheKeyboard() {
    static KeyboardState state;
    return state;
}

void Queue(EventKind kind, Vector2 position, Key key = Key::None) { TheInput().queue.push_back({kind, position, key}); }

}  // namespace

namespace detail {

void ApplyQueuedInput() {
    InputState& input = TheInput();
    input.down = input.up = false;
    input.scroll = {};
    input.keysDown.fill(false);
    // The text gathered since the last call becomes this frame's. The swap leaves the old text in
    // the queue buffer, so without the clear it would be typed again.
    input.typed.swap(input.typedQueue);
    input.typedQueue.clear();
    for (const QueuedEvent& event : input.queue) {
        switch (event.kind) {
            case EventKind::PointerDown:
                input.position = event.position;
                // A repeated press while held moves the pointer but is no new press. A press and
                // release in one batch set both `down` and `up` and leave `held` false, so a quick
                // tap is still seen.
                if (!input.held) input.down = true;
                input.held = true;
                break;
            case EventKind::PointerMove: input.position = event.position; break;
            case EventKind::PointerUp:
                input.position = event.position;
                if (input.held) input.up = true;
                input.held = false;
                break;
            case EventKind::Scroll: input.scroll = input.scroll + event.position; break;
            case EventKind::KeyDown: {
                const auto index = static_cast<std::size_t>(event.key);
                if (index < kKeyCount && event.key != Key::None) input.keysDown[index] = true;
                break;
            }
        }
    }
    input.queue.clear();
}

void ResetInput() {
    TheInput() = InputState{};
    // Only the flag is reset; the hook stays installed and is not called.
    TheKeyboard().open = false;
}

}  // namespace detail

Vector2 Input::mousePosition() { return TheInput().position; }
bool Input::GetMouseButton(int button) { return button == 0 && TheInput().held; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && TheInput().down; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && TheInput().up; }
int Input::touchCount() { return TheInput().held ? 1 : 0; }
Vector2 Input::mouseScrollDelta() { return TheInput().scroll; }

bool Input::GetKeyDown(Key key) {
    const auto index = static_cast<std::size_t>(key);
    return index < kKeyCount && TheInput().keysDown[index];
}

void InputFeed::PointerDown(Vector2 position) { Queue(EventKind::PointerDown, position); }
void InputFeed::PointerMove(Vector2 position) { Queue(EventKind::PointerMove, position); }
void InputFeed::PointerUp(Vector2 position) { Queue(EventKind::PointerUp, position); }
void InputFeed::Scroll(Vector2 notches) {
    // A broken device report must not turn every later position into not-a-number.
    if (!std::isfinite(notches.x) || !std::isfinite(notches.y)) return;
    if (notches.x == 0 && notches.y == 0) return;
    Queue(EventKind::Scroll, notches);
}
void InputFeed::KeyDown(Key key) { Queue(EventKind::KeyDown, {}, key); }

bool TouchScreenKeyboard::visible() { return TheKeyboard().open; }
void TouchScreenKeyboard::Open() {
    KeyboardState& keyboard = TheKeyboard();
    if (keyboard.open) return;
    // Set before the hook runs, so a hook that asks visible() or calls Open() again sees the new
    // state and does not recurse.
    keyboard.open = true;
    if (keyboard.hook) keyboard.hook(true);
}
void TouchScreenKeyboard::Close() {
    KeyboardState& keyboard = TheKeyboard();
    if (!keyboard.open) return;
    keyboard.open = false;
    if (keyboard.hook) keyboard.hook(false);
}
void TouchScreenKeyboard::SetTextInputHook(std::function<void(bool)> hook) { TheKeyboard().hook = std::move(hook); }

const std::string& Input::inputString() { return TheInput().typed; }

void InputFeed::Text(std::string_view utf8) {
    std::string& out = TheInput().typedQueue;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the sequence length: 0xC3 >> 5 is 6, so two bytes. A stray
        // continuation byte such as 0x80 gives 0.
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        bool valid = length != 0 && i + length <= utf8.size();
        for (std::size_t k = 1; valid && k < length; ++k)
            valid = (static_cast<unsigned char>(utf8[i + k]) & 0xC0) == 0x80;
        if (!valid) {
            // Skips one byte only, so the next character survives: in C3 41 the C3 is dropped and
            // the "A" kept.
            ++i;
            continue;
        }
        // Line breaks and deletions come as keys; other control characters are not text.
        const bool control = length == 1 && (lead < 0x20 || lead == 0x7F);
        // A character that does not fit is left out whole, never split: with 1022 bytes kept, a
        // three-byte one is dropped, yet a later one-byte one still fits.
        if (!control && out.size() + length <= kMaxTextPerFrame) out.append(utf8.substr(i, length));
        i += length;
    }
}

}  // namespace engine
