#pragma once

#include <string>

#include "engine/render/Renderer.hpp"
#include "engine/render/TextLayout.hpp"

namespace engine {

// Text in the world (the board's numbers): laid out in a box of `size` world units centred on
// the object, drawn on its sorting layer like a sprite.
class WorldLabel : public Renderer {
public:
    const std::string& text() const noexcept { return text_; }
    void SetText(std::string text);
    // World units.
    float fontSize() const noexcept { return settings_.fontSize; }
    void SetFontSize(float size);
    Color color() const noexcept { return settings_.color; }
    void SetColor(Color color) { settings_.color = color; }
    TextAlignment alignment() const noexcept { return settings_.alignment; }
    void SetAlignment(TextAlignment alignment);
    void SetFont(std::shared_ptr<Font> font);
    Vector2 size() const noexcept { return size_; }
    void SetSize(Vector2 size);

    const TextInfo& textInfo();
    void Emit(DrawList& list, const Matrix2D& worldToScreen) override;

private:
    static TextSettings Defaults() {
        TextSettings s;
        s.fontSize = 0.5f;
        s.alignment = TextAlignment::Center;
        s.wrap = false;
        return s;
    }

    std::string text_;
    TextSettings settings_ = Defaults();
    Vector2 size_{1, 1};
    TextInfo info_;
    bool dirty_ = true;
};

}  // namespace engine
