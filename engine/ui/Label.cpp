#include "engine/ui/Label.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.hpp"

namespace engine {
namespace {
float Finite(float v, float fallback = 0) { return std::isfinite(v) ? v : fallback; }
}  // namespace

void Label::MarkDirty() {
    dirty_ = true;
    preferred_[0].width = preferred_[1].width = -1;
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void Label::SetText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text);
    MarkDirty();
}
void Label::SetFont(std::shared_ptr<Font> font) {
    settings_.font = std::move(font);
    MarkDirty();
}
void Label::SetFontSize(float size) {
    settings_.fontSize = std::max(Finite(size), 0.0f);
    MarkDirty();
}
void Label::SetFontStyle(int style) {
    settings_.fontStyle = style;
    MarkDirty();
}
void Label::SetEnableAutoSizing(bool value) {
    autoSize_ = value;
    MarkDirty();
}
void Label::SetFontSizeMin(float size) {
    sizeMin_ = std::max(Finite(size), 0.0f);
    MarkDirty();
}
void Label::SetFontSizeMax(float size) {
    sizeMax_ = std::max(Finite(size), 0.0f);
    MarkDirty();
}
void Label::SetAlignment(TextAlignment alignment) {
    settings_.alignment = alignment;
    MarkDirty();
}
void Label::SetEnableWordWrapping(bool value) {
    settings_.wrap = value;
    MarkDirty();
}
void Label::SetOverflowMode(TextOverflow mode) {
    settings_.overflow = mode;
    MarkDirty();
}
void Label::SetLineSpacing(float spacing) {
    settings_.lineSpacing = Finite(spacing);
    MarkDirty();
}
void Label::SetCharacterSpacing(float spacing) {
    settings_.characterSpacing = Finite(spacing);
    MarkDirty();
}
void Label::SetMargin(TextMargins margin) {
    margin_ = margin;
    MarkDirty();
}
void Label::SetRichText(bool value) {
    settings_.richText = value;
    MarkDirty();
}
void Label::SetIsRightToLeftText(bool value) {
    settings_.rightToLeft = value;
    MarkDirty();
}
// The colour is applied when drawing, so fading a label never lays it out again.
void Label::SetColor(Color color) { Graphic::SetColor(color); }

void Label::OnRectTransformDimensionsChange() { dirty_ = true; }

Rect Label::TextArea() const {
    const RectTransform* rt = rectTransform();
    const Rect r = rt ? rt->rect() : Rect{};
    return {r.x + margin_.left, r.y + margin_.bottom, std::max(0.0f, r.width - margin_.left - margin_.right),
            std::max(0.0f, r.height - margin_.top - margin_.bottom)};
}

TextSettings Label::SettingsAt(float size) const {
    TextSettings s = settings_;
    s.fontSize = size;
    s.color = color();
    return s;
}

void Label::ForceMeshUpdate() {
    const Rect area = TextArea();
    float size = settings_.fontSize;
    if (autoSize_) {
        // The largest size (in quarter steps) whose layout fits the area; the minimum when none does.
        const float lo = std::min(sizeMin_, sizeMax_), hi = std::max(sizeMin_, sizeMax_);
        const int steps = static_cast<int>(std::floor((hi - lo) * 4 + 0.001f));
        auto fits = [&](float s) {
            TextSettings probe = SettingsAt(s);
            probe.overflow = TextOverflow::Overflow;
            TextLayout::Layout(text_, probe, area, scratch_.measured, scratch_);
            const TextInfo& info = scratch_.measured;
            return info.textSize.y <= area.height + 0.001f && (probe.wrap || info.textSize.x <= area.width + 0.001f);
        };
        int best = 0, low = 0, high = steps;
        while (low <= high) {
            const int mid = (low + high) / 2;
            if (fits(lo + static_cast<float>(mid) * 0.25f)) {
                best = mid;
                low = mid + 1;
            } else {
                high = mid - 1;
            }
        }
        size = lo + static_cast<float>(best) * 0.25f;
    }
    TextLayout::Layout(text_, SettingsAt(size), area, info_, scratch_);
    laidOutSize_ = size;
    laidOutFor_ = {area.width, area.height};
    dirty_ = false;
}

const TextInfo& Label::textInfo() {
    const Rect area = TextArea();
    if (dirty_ || laidOutFor_ != Vector2{area.width, area.height}) ForceMeshUpdate();
    return info_;
}

float Label::currentFontSize() {
    textInfo();
    return laidOutSize_;
}

Vector2 Label::GetPreferredValues(float width, float height) const {
    (void)height;
    const float inner = width > 0 ? std::max(0.0f, width - margin_.left - margin_.right) : 0;
    PreferredCache& cache = preferred_[inner > 0 ? 1 : 0];
    if (cache.width == inner) return cache.value;
    const float size = autoSize_ ? std::max(sizeMin_, sizeMax_) : settings_.fontSize;
    const Vector2 text = TextLayout::PreferredSize(text_, SettingsAt(size), inner, scratch_);
    cache.width = inner;
    cache.value = {text.x + margin_.left + margin_.right, text.y + margin_.top + margin_.bottom};
    return cache.value;
}

Vector2 Label::GetPreferredValues() const { return GetPreferredValues(0, 0); }

float Label::preferredWidth() const { return GetPreferredValues().x; }

float Label::preferredHeight() const {
    const RectTransform* rt = rectTransform();
    const float width = rt ? rt->rect().width : 0;
    return GetPreferredValues(width > 0 ? width : 0, 0).y;
}

void Label::Draw(DrawList& list, const Matrix2D& worldToScreen, float alpha) {
    const RectTransform* rt = rectTransform();
    if (!rt || text_.empty()) return;
    Color tint = crossFadeColor();
    if (material() && material()->HasProperty(Material::kTint)) tint = tint * material()->GetColor(Material::kTint);
    tint.a *= alpha;
    if (tint.a <= 0) return;
    const Matrix2D m = worldToScreen * rt->localToWorldMatrix();
    const float pixelsPerUnit = std::sqrt(std::abs(m.Determinant()));
    const TextInfo& info = textInfo();
    const std::optional<Rect> outer = list.clip();
    if (settings_.overflow == TextOverflow::Masking) {
        const Rect r = rt->rect();
        const Vector2 a = m.Apply({r.x, r.y}), b = m.Apply({r.xMax(), r.yMax()});
        Rect own{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
        if (outer) {
            const float x0 = std::max(own.x, outer->x), y0 = std::max(own.y, outer->y);
            own = {x0, y0, std::max(0.0f, std::min(own.xMax(), outer->xMax()) - x0),
                   std::max(0.0f, std::min(own.yMax(), outer->yMax()) - y0)};
        }
        list.SetClip(own);
    }
    TextLayout::Emit(info, list, m, pixelsPerUnit, tint, color());
    list.SetClip(outer);
}

}  // namespace engine
