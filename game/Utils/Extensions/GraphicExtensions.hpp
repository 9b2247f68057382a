/*
 * Each setter reads the current colour, replaces its alpha and writes the whole colour back,
 * leaving red, green and blue as they were.
 */
#pragma once

#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Graphic.hpp"

namespace game {

// Alpha-only colour changes of UI graphics and sprite renderers.
struct GraphicExtensions {
    // The alpha is passed on as given, with no clamping here.
    static void SetAlpha(engine::Graphic& graphic, float alpha) { graphic.SetColor(graphic.color().WithAlpha(alpha)); }
    static void SetAlpha1(engine::Graphic& graphic) { SetAlpha(graphic, 1); }
    static void SetAlpha0(engine::Graphic& graphic) { SetAlpha(graphic, 0); }
};

// Mirrors the calls above for sprite renderers, which the Graphic overloads do not take.
struct SpriteRendererExtensions {
    static void SetAlpha(engine::SpriteRenderer& renderer, float alpha) {
        renderer.SetColor(renderer.color().WithAlpha(alpha));
    }
    static void SetAlpha1(engine::SpriteRenderer& renderer) { SetAlpha(renderer, 1); }
    static void SetAlpha0(engine::SpriteRenderer& renderer) { SetAlpha(renderer, 0); }
};

}  // namespace game
