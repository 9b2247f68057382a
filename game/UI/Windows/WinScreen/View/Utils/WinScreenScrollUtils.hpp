#pragma once

namespace engine {
class ScrollRect;
}

namespace game {

class WinScreenScrollUtils {
public:
    WinScreenScrollUtils() = delete;

    // How far the content has been scrolled down from its top, in the viewport's units: with
    // viewport height v and content height c (times the content's vertical scale), (c - v) times
    // (1 - the vertical normalized position) when the content is taller, else 0. Without a scroll
    // view or content, 0.
    static float GetScrollOffset(const engine::ScrollRect* scrollRect);
    // Whether the content (times its vertical scale) is taller than the viewport.
    static bool IsContentTallerThanViewport(const engine::ScrollRect* scrollRect);
};

}  // namespace game
