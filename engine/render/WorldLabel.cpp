/*
 * Keeps a label's layout cached: setters that affect positions mark it dirty, and textInfo
 * rebuilds it on the next read or draw. Colour stays out of that and is applied while drawing.
 */
#include "engine/render/WorldLabel.hpp"

#include <cmath>

#include "engine/render/WorldMatrix.hpp"

namespace engine {

void WorldLabel::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    dirty_ = true;
}

void WorldLabel::SetFontSize(float size) {
    // NaN, infinite and negative sizes all become 0.
    settings_.fontSize = std::isfinite(size) ? std::max(size, 0.0f) : 0;
    dirty_ = true;
}

void WorldLabel::SetAlignment(TextAlignment alignment) {
    settings_.alignment = alignment;
    dirty_ = true;
}

void WorldLabel::SetFont(std::shared_ptr<Font> font) {
    settings_.font = std::move(font);
    dirty_ = true;
}

void WorldLabel::SetSize(Vector2 size) {
    size_ = size;
    dirty_ = true;
}

const TextInfo& WorldLabel::textInfo() {
    if (dirty_) {
        // Centres the box on the origin: a width of 1 runs from -0.5 to 0.5.
        info_ = TextLayout::Layout(text_, settings_, {-size_.x / 2, -size_.y / 2, size_.x, size_.y});
        dirty_ = false;
    }
    return info_;
}

void WorldLabel::Emit(DrawList& list, const Matrix2D& worldToScreen) {
    const Color tint = MaterialTint();
    if (settings_.color.a <= 0 || tint.a <= 0 || text_.empty()) return;
    const Matrix2D m = worldToScreen * WorldMatrix(transform());
    // The determinant is an area scale, so its root is the length scale: 2500 gives 50. Mirroring
    // makes it negative, hence abs.
    const float pixelsPerUnit = std::sqrt(std::abs(m.Determinant()));
    // Colour changes (fades) must not lay the text out again: untagged characters take it at draw time.
    TextLayout::Emit(textInfo(), list, m, pixelsPerUnit, tint, settings_.color);
}

}  // namespace engine
